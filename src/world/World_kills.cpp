/*
 * Settles the results of a fall and hands out extra lives. Killed credits the killer, moves the
 * balance factors hac, tac, cat and cah, and counts kills for the slot and for the army, each with
 * a bonus at every fiftieth in battle. The puppet methods walk objZ for team members and top up
 * horseLife or hp. Armies index the bt_ tables and are checked with ValidArmy, as a character may
 * belong to none.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "core/C.h"
#include "core/G.h"
#include "core/Sfx.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "stage/Story.h"
#include "world/Bt_troop.h"
#include "world/ManList.h"
#include "world/World.h"

// Kills and lives: what a fall costs and earns, and the hirelings' lives and
// puppet potions.

namespace {

std::string WordEn(const std::string& key) { return Global::GetWordEn(key).value_or(""); }

bool ValidArmy(int a) { return a >= 0 && a < static_cast<int>(World::bt_money.size()); }

// A hero here is a non-soldier whose sprite is listed in Global::pow; other non-soldiers do not
// move the balance.
bool IsHero(const Obj& o) { return !o.isSoldier && o.spt && Global::pow.count(o.spt->id) > 0; }

bool IsHireling(const Obj& o) { return o.storyO && o.storyO->toHire; }

// A row of the catch-up table against the player: factors, then bounds (hiMax 0: none).
struct CatchUp {
  // Multipliers for the World members of the same names. Factors above 1 raise hac and tac, those
  // below 1 lower cat and cah.
  double hac, tac, cat, cah;
  // The two minimums take effect only when hiMax is above 0.
  double hiMax = 0, catMin = 0, cahMin = 0;
};

// The row for a hero of the player's side that falls; false: nothing moves.
bool HeroFallRow(int act, int mode, bool byPlayer, CatchUp& out) {
  // Later acts use milder factors. Who controls the fallen hero matters only in story mode.
  const bool open = mode == C::mode_mission || mode == C::mode_training || mode == C::mode_tournament ||
                    mode == C::mode_vs;
  const bool story = mode == C::mode_story && byPlayer;
  const bool battle = mode == C::mode_battle;
  // Training keeps the row of acts 3 and 4 for every later act.
  if (mode == C::mode_training && act > 4) act = 4;
  if (act == 0) {
    if (open) out = {1.1, 1.1, 0.7, 0.6};
    else if (story) out = {1.1, 1.1, 0.85, 0.5};
    else if (battle) out = {1.2, 1.2, 0.85, 0.8, 3, 0.65, 0.5};
    else return false;
  } else if (act <= 2) {
    if (open) out = {1.1, 1.1, 0.8, 0.75};
    else if (story) out = {1.1, 1.1, 0.9, 0.5};
    else if (battle) out = {1.05, 1.05, 0.95, 0.9, 2, 0.65, 0.5};
    else return false;
  } else if (act <= 4) {
    if (open) out = {1.05, 1.05, 0.95, 0.95};
    else if (story) out = {1.1, 1.1, 0.9, 0.75};
    else if (battle) out = {1.015, 1.015, 0.98, 0.97, 1.2, 0.85, 0.8};
    else return false;
  } else if (act == 5 && story) {
    // Act 5 moves the balance only in story mode; training has already been folded into act 4
    // above.
    out = {1.05, 1.05, 0.95, 0.83};
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::string World::ArmyName(int army) {
  static const char* colours[] = {"4f9bff", "FF7777", "99FF99"};
  const std::string colour = army >= 0 && army < 3 ? colours[army] : "FFDD99";
  const int local = Global::battleLocalTeam;
  const char* side = "_enemy_";
  // The side is relative to the local army. Two armies are allies if their bt_team entries match;
  // an index outside the tables falls back to enemy.
  if (army == local) {
    side = "_you_";
  } else if (ValidArmy(local) && ValidArmy(army) && local < static_cast<int>(bt_team.size()) &&
             army < static_cast<int>(bt_team.size()) && bt_team[army] == bt_team[local]) {
    side = "_ally_";
  }
  return "<font color='#" + colour + "'>" + WordOf(side) + "</font>";
}

uint32_t World::ArmyAlertColour(int army) {
  // The same palette as in ArmyName, as numbers; the two must be changed together.
  static constexpr uint32_t colours[] = {0x4F9BFF, 0xFF7777, 0x99FF99};
  return army >= 0 && army < 3 ? colours[army] : 0xFFDD99;
}

std::string World::WordOf(const std::string& key) { return Global::GetWord(key).value_or(""); }

void World::PlaySfxNow(int id) {
  // Plays at full game volume with no position, and ignores an id outside the sound table.
  if (G::sfx_on && id >= 0 && id < static_cast<int>(G::sfx.size())) G::sfx[id].Play(Global::soundVol, 0);
}

void World::PlayHireSoundOnce() {
  // Several bonuses in one step share one sound.
  if (last_hire_t == clock) return;
  PlaySfxNow(G::sfxHireTroop);
  last_hire_t = clock;
}

void World::CatchUpAgainstPlayer(double hacBy, double tacBy, double catBy, double cahBy, double hiMax, double catMin,
                                 double cahMin) {
  hac *= hacBy;
  tac *= tacBy;
  cat *= catBy;
  cah *= cahBy;
  // Bounds apply after the factors. In battle act 3, hac 1.19 times 1.015 is 1.208 and is cut to
  // 1.2.
  if (hiMax > 0) {
    hac = std::min(hac, hiMax);
    tac = std::min(tac, hiMax);
    cat = std::max(cat, catMin);
    cah = std::max(cah, cahMin);
  }
}

// Eases the balance back toward neutral when the player's side brings down a hero. In act 0, hac
// 1.3 falls to about 1.262 and cat 0.95 rises to about 0.979.
void World::CatchUpForPlayer(int act) {
  struct Row {
    double hacAbove, hacDiv, catDiv, cahDiv;
  };
  static constexpr Row rows[] = {{1.2, 1.03, 0.97, 0.92}, {1.15, 1.025, 0.985, 0.97}, {1.1, 1.008, 0.99, 0.985}};
  if (act >= 0 && act <= 4) {
    // Act 0 uses the first row, 1 and 2 the second, 3 and 4 the third; past act 4 only the caps
    // below apply.
    const Row& r = rows[act == 0 ? 0 : act <= 2 ? 1 : 2];
    // tac follows the test on hac, not one of its own.
    if (hac > r.hacAbove) {
      hac /= r.hacDiv;
      tac /= r.hacDiv;
    }
    // The divisors are below 1, so this raises the values; the caps keep them from passing 1.
    cat /= r.catDiv;
    cah /= r.cahDiv;
  }
  cat = std::min(cat, 1.0);
  cah = std::min(cah, 1.0);
}

void World::ShowAtCharacter(int frame, const Obj& o, const std::optional<std::string>& blend) {
  // On the ground the effect is placed at the fixed height -150, in the air at the character's
  // own.
  AddObjT(frame, o.ix, o.iz, o.f && o.f->onGround ? -150 : o.iy, 0, 1, blend, false);
}

void World::Killed(Obj* killer, Obj* fallen) {
  if (!fallen) return;
  fallen->invC = -100;
  Obj* k = killer;
  // A clone's kills go to the character it was copied from.
  if (k && k->cloneParent) k = k->cloneParent;
  // Losses are counted before the filter below, so a fall that earns nobody a kill still counts
  // here.
  if (fallen->ml) ++fallen->ml->lost;
  if (fallen->type != Spt::HUMAN || fallen->cloneParent) return;

  // Steal card: at most what the fallen one's army holds.
  if (k && !fallen->isSoldier && Global::gamesetup_card == C::card_19 && k->bt_team == 0 && fallen->bt_team > 0 &&
      ValidArmy(fallen->bt_team) && bt_money[0] < bt_money[fallen->bt_team]) {
    const std::string id = k->spt ? k->spt->id : "";
    const std::string name = k->isSoldier ? WordOf(id) : WordEn(id);
    G::AddGameLog("<font color='#ff77ff'>" + name + WordOf("stealing") + "</font>");
    // At most 20 changes hands, or all there is if less: a purse of 12 gives 12. The lower bound
    // stops a negative purse from moving.
    const double moved = std::clamp(bt_money[fallen->bt_team], 0.0, 20.0);
    bt_money[fallen->bt_team] -= moved;
    bt_money[0] += moved;
    PlaySfxNow(G::sfxMoney);
  }

  if (IsHero(*fallen)) {
    // This comes before the killer check, so a hero of team 0 that falls without a killer still
    // shifts the balance.
    if (fallen->team == 0) {
      CatchUp row{};
      if (HeroFallRow(Global::playing_act, Global::playing_mode, fallen->con >= 0, row)) {
        CatchUpAgainstPlayer(row.hac, row.tac, row.cat, row.cah, row.hiMax, row.catMin, row.cahMin);
      }
    } else if (k && k->team == 0 && Global::battleMode) {
      CatchUpForPlayer(Global::playing_act);
    }
  }
  if (!k) return;

  if (k->ml) {
    ManList& ml = *k->ml;
    if (Global::storyMode) {
      // In story mode the group decides: a non-soldier outside a boss group counts as a soldier
      // kill.
      const bool boss = !fallen->isSoldier && fallen->storyO && fallen->storyO->grp >= 0 &&
                        fallen->storyO->grp < static_cast<int>(grpForBoss.size()) && grpForBoss[fallen->storyO->grp];
      ++(boss ? ml.herokill : ml.soldierkill);
    } else {
      ++(fallen->isSoldier ? ml.soldierkill : ml.herokill);
      const int total = ml.herokill + ml.soldierkill;
      // Tested right after the count went up, so each multiple of 50 pays once.
      if (Global::battleMode && total % 50 == 0 && k->bt_troop) KillBonus(*k, total);
    }
  }

  const int army = k->bt_team;
  if (Global::battleMode && ValidArmy(army)) {
    const int kills = ++bt_kill[army];
    // Bonuses stop after 1000 kills, so an army can earn 20 of them: 4.0 on bt_atk_def and 1000
    // money in all.
    if (kills % 50 == 0 && kills <= 1000) {
      bt_atk_def[army] += 0.2;
      bt_money[army] += 50;
      G::AddGameLog(ArmyName(army) + WordOf("teamkillbonus1") + std::to_string(kills) + WordOf("teamkillbonus2") +
                    WordOf("teamkillbonus3") + std::to_string(static_cast<long long>(std::round(bt_atk_def[army] * 100))) +
                    WordOf("teamkillbonus4"));
      showAD = showAD0;
      if (army == Global::battleLocalTeam) PlayHireSoundOnce();
    }
  }
}

void World::KillBonus(Obj& k, int total) {
  Bt_troop& troop = *k.bt_troop;
  // The reserve grows to 29 at most through this bonus.
  if (troop.reserved < 29) ++troop.reserved;
  // Lifts hp to the maximum less a tenth of mHpRed and never lowers it: with both at 500, hp
  // becomes at least 450.
  k.hp = std::max(k.hp, k.mHp - 0.1 * k.mHpRed);
  k.hp_add = std::max(k.hp_add, 50);
  if (k.mpu < 594 && k.mp_add < 200) k.mpu = 660;
  // Money, sound and log line are for controlled characters; the healing and the invC below go to
  // any killer with a troop.
  if (k.con >= 0) {
    if (ValidArmy(k.bt_team)) bt_money[k.bt_team] += 50;
    PlayHireSoundOnce();
    G::AddGameLog(WordOf("killbonus0") + WordEn(k.spt ? k.spt->id : "") + WordOf("killbonus1") + std::to_string(total) +
                  WordOf("killbonus2"));
  }
  k.invC = -60;
  ShowAtCharacter(magicF, k, magicBlend);
  PlaySfx(G::sfxHeal, k.ix, k.iy, k.iz, true);
}

void World::PlusLifesAfterDead(int team) {
  const bool sideStage = Global::playing_mode == C::mode_mission || Global::playing_mode == C::mode_training;
  for (size_t n = objZ.size(); n-- > 0;) {
    auto* h = dynamic_cast<ObjH*>(objZ[n].get());
    if (!h || h->type != Spt::HUMAN || h->team != team || !IsHireling(*h)) continue;
    if (h->horseLife == 0) {
      // One life brings a spent hireling back before the gain is added, so a soldier at 0 ends
      // with 6.
      h->horseLife = 1;
      if (sideStage) {
        // It re-enters from off screen on the left, never beyond the stage's limit.
        h->ix = std::max(std::min(h->ix, static_cast<int>(sclX) - 600), left + 200);
        h->x = h->ix;
      }
    }
    const bool soldier = h->isSoldier;
    const bool hero = !soldier && h->spt && Global::pow.count(h->spt->id) > 0;
    const int gain = soldier ? 5 : hero ? 1 : 3;
    h->horseLife += gain;
    // Going past 30 turns the surplus into full hp: 28 + 5 is cut to 30 and heals. Exactly 30 does
    // not heal.
    if (h->horseLife > 30) {
      h->horseLife = 30;
      h->hp = h->mHp;
      ShowAtCharacter(magicF, *h, magicBlend);
    } else {
      ShowAtCharacter(soldier ? plusfiveF : hero ? plusoneF : plusthreeF, *h, std::nullopt);
    }
  }
}

void World::GetPotionPuppet(ObjI& potion, int team) {
  for (size_t n = objZ.size(); n-- > 0;) {
    auto* h = dynamic_cast<ObjH*>(objZ[n].get());
    if (!h || h->type != Spt::HUMAN || h->team != team || !IsHireling(*h)) continue;
    if (h->horseLife == 0) h->horseLife = 1;
    // For this potion dura is a number of lives, and each hireling of the team gets all of it.
    h->horseLife += potion.dura;
    if (h->horseLife > 30) {
      h->horseLife = 30;
      h->hp = h->mHp;
      ShowAtCharacter(magicF, *h, magicBlend);
    } else {
      ShowAtCharacter(plusoneF, *h, std::nullopt);
    }
  }
}

void World::GetPotionPuppetHp(ObjI& potion, int team) {
  for (size_t n = objZ.size(); n-- > 0;) {
    auto* h = dynamic_cast<ObjH*>(objZ[n].get());
    // Reaches all uncontrolled characters of the team, hired or not, but no clones and none whose
    // dieCounter is running.
    if (!h || h->type != Spt::HUMAN || h->team != team || h->cloneParent || h->con >= 0 || h->dieCounter != 0) {
      continue;
    }
    if (potion.dura > 25) {
      // Splits the dose as PickOrDrink does: dura 75 with mHpRed 1000 gives 100 hp now and 25
      // units through hp_add.
      h->hp = std::min(h->mHp, h->hp + (potion.dura - 25) * h->mHpRed / 500);
      h->hp_add += 25;
    } else {
      h->hp_add += potion.dura;
    }
    ShowAtCharacter(magicF, *h, magicBlend);
  }
}
