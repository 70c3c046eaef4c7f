/*
 * Turns the current hit into stun, fall, guard damage, HP loss and velocity on the victim.
 * SetVictimCounters chooses between an item, an open, a guarded and a parried hit; for the open
 * and guarded ones it runs EffectiveStrength, sets hpDeducted, lets HitStunDecay cut it and ends
 * in ApplyDamage, which can go on to Drains and KillOrHoldBoss. The steps pass their results
 * through members such as effStr and hpDeducted, so their order must stay as it is. SetVictimVs
 * handles the knock-back and changes evx in place, so evx has to be set afresh for each hit.
 */
#include <algorithm>
#include <string>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "stage/Story.h"
#include "world/Bt_troop.h"
#include "world/ManList.h"
#include "world/World.h"

// What one hit does to the numbers: fall points, hit stop, guard break, HP,
// drains and knock-back, on the current hit.

namespace {

void RaiseTo(int& v, int to) {
  if (v < to) v = to;
}

bool IsBlast(const Obj& o) { return o.ite_type == C::_itemType_blast; }

std::string Word(const std::string& key) { return Global::GetWord(key).value_or(""); }
std::string ShortName(const Obj& o) { return o.spt ? Global::GetWordSN(o.spt->id).value_or("") : ""; }

// Guards the bt_atk_def lookups; a team outside the table leaves the strength unscaled.
bool ValidArmy(int a) { return a >= 0 && a < static_cast<int>(World::bt_atk_def.size()); }

// One five-hundredth of the base maximum per point, capped at the maximum.
void GainHp(Obj& o, double points) { o.hp = std::min(o.mHp, o.hp + o.mHpRed / 500 * points); }

}  // namespace

void World::SetVictimCounters() {
  Obj& atk = *attacker;
  Obj& v = *victim;
  if (v.type == Spt::ITEM) {
    v.fall = 0;
    if (v.team != atk.aTeam) {
      RaiseTo(v.stun, a1->stun - 1);
      if (vhdr) {
        // The holder of a held item shares its stun and takes the guard damage.
        vhdr->stun = v.stun;
        vhdr->brk += a1->brk;
      }
    }
    RaiseTo(atk.selfStun, a1->selfStun - 1);
    // Structures lose durability instead.
    if (v.ite_type < C::_itemType_castle) v.hp = std::max(0.0, v.hp - a1->hp);
  } else {
    if (victimG == 0) {
      const double f = hero_victim_protect ? a1->fall * 0.6 : a1->fall;
      // A light hit on a victim still below fallhit2 can raise fall to fallhit3 at most, while a
      // heavier one adds its points without this cap. With hero_victim_protect a hit of 50 counts
      // as 30.
      if (a1->fall < noFallBeforeHit2 && v.fall < fallhit2) {
        v.fall = std::min(ToInt32(v.fall + f), fallhit3);
      } else {
        v.fall = ToInt32(v.fall + f);
      }
      RaiseTo(v.stun, a1->stun - 1);
      EffectiveStrength();
      TieredDamage();
      HitStunDecay();
      // This has to follow the RaiseTo above, which would set the stun again. The damage is
      // already 0, because effStr is 0 while invC2 runs.
      if (v.invC2 > 0) v.stun = 0;
      ApplyDamage(false);
    } else if (!(a2 && a2->fall >= fallSuperAtk)) {
      const int fSpec = v.f ? v.f->fSpec : 0;
      if (fSpec == C::_fSpec_halfBrk || fSpec == C::_fSpec_no_aaa_breakhurt) {
        if (v.type == Spt::HUMAN) {
          if (IsBlast(atk)) {
            brk_to_add = a1->brk / 2;
            stun_to_set = a1->stun / 2;
          } else {
            brk_to_add = a1->brk;
            stun_to_set = a1->stun - 1;
          }
        } else {
          brk_to_add = 0;
          stun_to_set = a1->stun / 2;
        }
      } else if (v.ati == C::_basic && v.ai == C::_run) {
        brk_to_add = a1->brk + 40;
        stun_to_set = a1->stun + 2;
      } else if (v.ati == C::_basic && v.ai == C::_walk) {
        brk_to_add = a1->brk + 20;
        stun_to_set = a1->stun + 1;
      } else {
        stun_to_set = a1->stun + 1;
        const int oc = OwnerOf(atk)->classlevel;
        if (!a2) {
          brk_to_add = a1->brk;
        } else if (v.classlevel >= oc + 900) {
          brk_to_add = 0;
        } else if (v.classlevel >= oc + 30) {
          brk_to_add = a1->brk / 2;
        } else {
          brk_to_add = a1->brk;
        }
      }
      EffectiveStrength();
      hpDeducted = ToInt32(a1->hp * 0.1 * effStr);
      // If both sides are attacking and the attacker's brkin0 is above 0, the guard takes neither
      // damage nor stun from this hit, but the HP loss below still applies.
      if (!(a2 && atk.brkin0 > 0)) {
        v.brk += brk_to_add;
        RaiseTo(v.stun, stun_to_set);
      }
      HitStunDecay();
      ApplyDamage(true);
    } else if (v.stun < a1->stun - 1) {
      // Parried by the victim's super attack: hit stop only.
      if (a1->fall >= fallSuperAtk) {
        RaiseTo(v.stun, a1->stun + 1);
      } else {
        v.stun = std::min(a1->stun, 2);
      }
    }
    if (!(IsBlast(atk) && atk.aTeam == v.team)) RaiseTo(atk.selfStun, a1->selfStun - 1);
    if (v.type == Spt::HUMAN) {
      v.fall = std::min(v.fall, fallUpLim);
      v.dizzy += a1->dizzy;
      // A guard-broken victim is released one tick before its attacker.
      if (!vcau && atk.type == Spt::HUMAN && v.brkin0 > 0 && (atk.brkin0 == 0 || !a2)) {
        if (atk.selfStun > 0) {
          v.stun = atk.selfStun - 1;
        } else {
          // With no self stun to count down from, 1 and 0 keep the same one-tick gap.
          atk.selfStun = 1;
          v.stun = 0;
        }
      }
    }
  }
  // Comes last so that the holder gets the final selfStun, including the change made for a
  // guard-broken victim.
  if (ahdr) ahdr->selfStun = atk.selfStun;
}

// Beyond four times or below a quarter of the victim's str only a tenth of the excess counts. With
// v.str at 100, a raw 600 becomes 420 and a raw 5 becomes 23. The army ratio and the side
// multipliers come after this softening, so it does not limit them.
void World::EffectiveStrength() {
  Obj& o = *OwnerOf(*attacker);
  Obj& v = *victim;
  double raw = o.str * o.x_str / v.x_def;
  const double hi = 4 * v.str, lo = v.str / 4;
  if (raw > hi) {
    raw = hi + (raw - hi) / 10;
  } else if (raw < lo) {
    raw = lo - (lo - raw) / 10;
  }
  if (Global::battleMode && ValidArmy(o.bt_team) && ValidArmy(v.bt_team) &&
      (!v.bt_troop || v.bt_troop->troop_type == C::_troopType_soldier)) {
    raw = raw * bt_atk_def[o.bt_team] / bt_atk_def[v.bt_team];
  }
  if (o.con >= 0) {
    raw *= hac;
  } else if (o.type == Spt::HUMAN && v.con < 0) {
    raw *= o.team == 0 ? tac : cat;
  } else {
    raw *= cah;
  }
  effStr = v.invC2 > 0 ? 0 : raw;
}

// Outside story mode a victim 900 classes above the attacker's owner is protected when low: with
// mHp 500 and hp 70 the factor is 0.6, so a hit of 40 at effStr 1 takes 24. In story mode team 0
// gets the relief below 30 percent, less of it as diff rises.
void World::TieredDamage() {
  const Obj& o = *OwnerOf(*attacker);
  const Obj& v = *victim;
  double factor = 1;
  if (!Global::storyMode) {
    if (v.classlevel >= o.classlevel + 900) {
      if (v.hp < 0.15 * v.mHp) {
        factor = 0.6;
      } else if (v.hp < 0.4 * v.mHp) {
        factor = 0.8;
      }
    }
  } else if (v.team == 0 && v.hp < 0.3 * v.mHp) {
    factor = 0.8 - 0.1 * Global::diff;
  }
  hpDeducted = ToInt32(a1->hp * factor * effStr);
}

void World::HitStunDecay() {
  Obj& v = *victim;
  // In story mode, computer victims outside team 0 and computer soldiers skip the decay and take
  // full damage.
  if (!(v.con >= 0 || !Global::storyMode || (v.team == 0 && !v.isSoldier))) return;
  if (v.hsd > 1500 && !v.isSoldier) {
    hpDeducted = 0;
    v.hsd = 0;
    v.invC = 60;
    v.stun = 0;
    return;
  }
  static constexpr DecayRow rows[] = {{450, 8, 200, true}, {320, 6, 200, true}, {220, 4, 140, false}, {120, 2, 140, false}};
  CutByHitStun(rows);
}

// The first matching row wins, so the rows must run from the highest limit down. At hsd 350 the
// 320 row turns a deduction of 60 into 10, zeroes the stun and lifts hsd to 550, which puts the
// next hit in the top row unless hsd has dropped.
void World::CutByHitStun(const DecayRow (&rows)[4]) {
  Obj& v = *victim;
  for (const DecayRow& r : rows) {
    if (v.hsd <= r.above) continue;
    hpDeducted /= r.divisor;
    v.hsd += r.hsdAdd;
    v.stun = r.stunZero ? 0 : v.stun / 2;
    return;
  }
}

void World::ApplyDamage(bool guarded, bool levitation) {
  Obj& o = *OwnerOf(*attacker);
  Obj& v = *victim;
  // A victim already at 0 is left alone, so a further hit cannot count as a second kill.
  if (v.hp <= 0) return;
  const double counted = guarded ? a1->hp * 0.1 : a1->hp;
  // hsd and the attacker's tally grow by the hit's own points, not by the scaled hpDeducted. From
  // hsd 100, a hit of 45 gives 145 when open and 104 when guarded. A horse gains hsd as well,
  // although its HP stays.
  v.hsd = ToInt32(v.hsd + (levitation ? a1->hp + 60 : counted));
  if (v.type != Spt::HORSE) v.hp -= hpDeducted;
  if (!guarded && v.type == Spt::HUMAN) Drains(o, v, levitation);
  if (o.ml) o.ml->hpattack = ToInt32(o.ml->hpattack + counted);
  if (v.hp <= 0) KillOrHoldBoss(guarded);
}

void World::Drains(Obj& o, Obj& v, bool levitation) {
  const int hp = a1->hp;
  // Stands before the has_drain_effect test, so that setting does not switch it off.
  if (!levitation && sfxType == sfxTypeBat && o.hp > 0) GainHp(o, hp / 2.0);
  if (!Global::has_drain_effect || o.hp <= 0) return;
  if (v.team == 0 && o.team > 0) {
    if (Global::enemy_drain_blood) {
      GainHp(o, hp / 2.0);
    } else if (Global::player_mp_lose_when_hit && v.con >= 0) {
      // With mMp 500 a hit of 40 costs 120 MP, and the result stops at 0.
      v.mp = std::max(0.0, v.mp - v.mMp / 500 * hp * 3);
    }
  } else if (v.team > 0 && o.con >= 0) {
    if (Global::player_mp_stop_and_gain_by_attack) {
      o.mp = std::min(o.mMp, o.mp + o.mMp / 500 * hp);
    } else if (Global::player_hp_lose_if_no_hit_for_7s || Global::player_mp_stop_if_no_hit_for_7s ||
               Global::player_mp_lose_if_no_hit_for_7s) {
      Global::time_count = 231;  // seven game seconds
    }
  }
  if (Global::gamesetup_card < 0 || o.con < 0) return;
  if (Global::gamesetup_card == C::card_6 && Global::card_counter > 0) {
    if (o.invC > -990) o.invC = -990;  // blinking, thirty game seconds
    Global::card_counter = 0;
    Global::card_timer = -1;
    const std::string card = std::to_string(C::card_6);
    G::AddGameLog(Word("fontcard") + Word("card_" + card) + "]</font> " + Word("font" + std::to_string(o.team)) +
                  ShortName(o) + Word("fontc") + " " + Word("card_desc_" + card + "_s"));
  } else if (Global::gamesetup_card == C::card_16) {
    GainHp(o, hp / (levitation ? 4.0 : 5.0));
  }
}

void World::KillOrHoldBoss(bool guarded) {
  Obj& o = *OwnerOf(*attacker);
  Obj& v = *victim;
  const bool bossGroup = v.storyO && v.storyO->grp >= 0 && v.storyO->grp < static_cast<int>(grpForBoss.size()) &&
                         grpForBoss[v.storyO->grp];
  if (o.con >= 0 || v.team == 0 || !bossGroup) {
    v.hp = 0;
    v.fall = fallUpLim;
    if (guarded) {
      // Ends the guard, so knock-back worked out after this treats the killing hit as an open one.
      v.brkin = brkStart;
      victimG = 0;
    }
    Killed(&o, &v);
    return;
  }
  // A computer attacker leaves the last hit on a boss to the player.
  v.hp = 1;
  v.outerBound = false;
  auto* h = dynamic_cast<ObjH*>(&v);
  // lhw lets the near-death message through once per victim.
  if (h && !h->lhw) {
    h->lhw = true;
    G::AddGameLog(Word("boss") + Word("font" + std::to_string(v.team)) + ShortName(v) + Word("fontc") +
                  Word("neardie"));
  }
}

void World::SetVictimVs() {
  Obj& atk = *attacker;
  Obj& v = *victim;
  if (IsBlast(v) || v.type == Spt::HORSE) return;
  auto* h = dynamic_cast<ObjH*>(&v);
  if (&v != atk.standOn) {
    if (!h || h->have_fall_action) {
      // Negative vy is upward. The lift needs an open hit with enough fall or a victim already in
      // the air, and it never slows a faster rise.
      if (evy <= 0 && v.vy > evy &&
          ((victimG == 0 && v.fall >= fallhit3) || (v.y < v.landY && (!a2 || v.vy < 0) && !v.cat))) {
        v.vy = evy;
      }
      if (evy > 0 && v.vy < evy) v.vy = evy;
    }
    if (!atk.rid) {
      if (v.iz > atk.iz + mirThes) {
        v.vz = std::max(v.vz, evz);
      } else if (v.iz < atk.iz - mirThes) {
        v.vz = std::min(v.vz, -evz);
      }
    } else if (v.iz > atk.iz) {
      v.vz = std::max(v.vz, evz);
    } else {
      v.vz = std::min(v.vz, -evz);
    }
  }
  if (victimG > 0) {
    v.lastGuard = clock;
    evx /= 2;
  }
  if (h && !h->have_fall_action && evy > 0) evx /= 2;
  if (a1->dxMirror) {
    // The push goes away from the attacker on either side, and a victim within mirThes gets none.
    // Against an opposing speed evx is added, otherwise the larger speed stays: with evx 8, a vx
    // of -3 becomes 5 and a vx of 3 becomes 8.
    if (v.ix > atk.ix + mirThes) {
      if (v.vx < 0) {
        v.vx += evx;
      } else {
        v.vx = std::max(v.vx, evx);
      }
    } else if (v.ix < atk.ix - mirThes) {
      if (v.vx > 0) {
        v.vx -= evx;
      } else {
        v.vx = std::min(v.vx, -evx);
      }
    }
  } else {
    if (atk.facing0 == 1) evx = -evx;
    if (evx > 0) {
      if (v.vx < 0) {
        v.vx += evx;
      } else {
        v.vx = std::max(v.vx, evx);
      }
    } else if (v.vx > 0) {
      v.vx += evx;
    } else {
      v.vx = std::min(v.vx, evx);
    }
  }
  // A mount that stands or walks takes over its rider's speed, so the two move together.
  if (vrid && vrid->ati == C::_basic && (vrid->ai == C::_stand || vrid->ai == C::_walk)) {
    vrid->vx = v.vx;
    vrid->vz = v.vz;
  }
}
