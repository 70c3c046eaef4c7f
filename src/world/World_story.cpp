/*
 * Drives a story match from bar to bar. On each step RunStoryDirector moves the stage limits,
 * checks for a loss, counts the effect down and then takes one branch: wait for enemies, finish a
 * walk, skip or play a scene, or take the next bar. TakeBar sets up the effect, background, spawns
 * and limits, and the storyEffect, storyWalk and enemy_exist it leaves hold back the bar after it.
 * grpReserved feeds the limits, and grpAlive decides which followers of a boss may spawn or stay.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "stage/Story.h"
#include "world/ManList.h"
#include "world/World.h"

// The story director of story, mission and training matches: moving stage
// limits, the loss and end wait, the effect codes, and the bars with their
// spawns; the scenes themselves are in World_scene.cpp.

namespace {

// Marks a bar limit that was left out; TakeBar then keeps the present one.
constexpr int kNotSet = -1234;
constexpr int kWaitEnd = 80;

bool MissionLike() {
  return Global::playing_mode == C::mode_mission || Global::playing_mode == C::mode_training;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char p, char q) {
           return std::toupper(static_cast<unsigned char>(p)) == std::toupper(static_cast<unsigned char>(q));
         });
}

std::shared_ptr<Spt> LoadedSprite(const std::string& id) {
  auto it = Global::sptHash.find(id);
  return it == Global::sptHash.end() ? nullptr : it->second;
}

// Only 0 to 5 may index the group arrays; any other number means no group.
bool ValidGroup(int g) { return g >= 0 && g < 6; }

// Whether a sprite already fights for the player, or as a boss of the bar.
bool SpritePresent(const World& w, const std::string& id) {
  for (const auto& o : w.objZ) {
    if (o->type != Spt::HUMAN || !o->spt || o->spt->id != id || !dynamic_cast<ObjH*>(o.get())) continue;
    const bool bossMember = o->storyO && ValidGroup(o->storyO->grp) && w.grpForBoss[static_cast<size_t>(o->storyO->grp)];
    if (o->team == 0 || bossMember) return true;
  }
  for (const auto& slot : Global::manlist) {
    if (!slot || !slot->exist || slot->team != 0 || !slot->mlo) continue;
    if (slot->mlo->spt && slot->mlo->spt->id == id && slot->mlo->dieCounter == 0) return true;
  }
  return false;
}

}  // namespace

// The first item group whose name matches, or -1.
int World::ItemGroupNamed(const std::string& name) {
  auto item = LoadedSprite("item");
  if (!item) return -1;
  for (size_t g = 0; g < item->actionGroup.size(); ++g) {
    if (item->actionGroup[g] && EqualNoCase(item->actionGroup[g]->name, name)) return static_cast<int>(g);
  }
  return -1;
}

void World::AttachItem(ObjI& item, const std::string& actorId) {
  for (const auto& o : objZ) {
    if (!o->dramaId || *o->dramaId != actorId) continue;
    item.attachO2 = o.get();
    item.attachx = ToInt32(item.x - o->x);
    item.attachz = ToInt32(item.z - o->z);
    const bool ground = o->f && o->f->onGround;
    // On a ground frame the offset is taken from o->y - footY: with item.y 200, o->y 240 and footY
    // 80 it is 40, otherwise -40.
    item.attachy = ToInt32(ground ? item.y - (o->y - o->f->footY) : item.y - o->y);
    return;
  }
}

// ---- Spawns of a bar

void World::AddStoryObj(const std::shared_ptr<StoryObj>& entry) {
  if (!entry) return;
  const StoryObj& e = *entry;
  // An entry with a valid bossGrp needs that group alive already. TakeBar clears grpAlive before
  // spawning, so the boss must come earlier in the bar's list.
  if (ValidGroup(e.bossGrp) && !grpAlive[static_cast<size_t>(e.bossGrp)]) return;
  if (!e.id || e.id->empty()) return;
  const auto& ids = *e.id;
  std::shared_ptr<Spt> sprite;
  for (size_t k = 0; k < ids.size(); ++k) {
    auto s = LoadedSprite(ids[k]);
    if (!s) {
      trace::Write("Error! 2093152 Sprite: '" + ids[k] + "' undefined.");
      return;
    }
    // Takes the first listed sprite that is not yet present, and the last one regardless: with A,
    // B, C and only A present it is B, with all three present it is C.
    if (k + 1 == ids.size() || !SpritePresent(*this, ids[k])) {
      sprite = s;
      break;
    }
  }
  std::shared_ptr<ObjH> h;
  if (!objRecy.empty()) {
    h = objRecy.front();
    objRecy.erase(objRecy.begin());
    h->SetSpt(sprite);
    h->recy = h->deleted = false;
    obj.push_back(h);
    objZ.push_back(h);
    h->inObj = h->inObjZ = true;
    objHash[h->id] = h;
  } else {
    h = CreateObjH(sprite->id, 1, -1, -1, 0, 0, 0, "");
    if (!h) return;
  }
  h->storyO = entry;
  h->StoryObjReborn(true);
  // Marked at once, so that later entries of the same bar that depend on this group can spawn.
  if (ValidGroup(e.grp)) grpAlive[static_cast<size_t>(e.grp)] = true;
}

void World::AddDramaObj(const DramaObj& d) {
  if (d.ite) {
    const int group = ItemGroupNamed(*d.ite);
    if (group < 0) return;
    auto item = AddObjI(group, C::_sky, d.x, d.z, d.y, d.f, -1);
    if (!item) return;
    item->dramaId = d.id;
    item->con = -3;
    item->team = item->aTeam = d.t;
    if (d.att) AttachItem(*item, *d.att);
    return;
  }
  const std::string s = d.s ? *d.s : "";
  if (!LoadedSprite(s)) {
    trace::Write("Error! 20932427 Sprite: '" + s + "' undefined.");
    return;
  }
  auto h = CreateObjH(s, d.t, d.c, -1, d.x, d.z, d.f, "");
  if (!h) return;
  h->outerBound = true;
  h->x = h->ix = d.x;
  h->y = h->iy = d.y;
  h->z = h->iz = d.z;
  h->dramaId = d.id;
  if (d.a) h->SetApp(*d.a);
  if (!d.rid) return;
  // The horse must already be in objZ, so it has to be added before its rider; without a match the
  // actor is left unmounted. The link is set on both sides.
  for (const auto& o : objZ) {
    if (!o->dramaId || *o->dramaId != *d.rid || o->type != Spt::HORSE) continue;
    auto* mount = dynamic_cast<ObjH*>(o.get());
    if (!mount) continue;
    h->rid = mount;
    mount->rod = h.get();
    mount->team = mount->aTeam = h->team;
    h->SetA(C::_rid, C::_basic, C::_stand);
    return;
  }
}

void World::CheckEnemyAlive() {
  enemy_exist = false;
  grpAlive.fill(false);
  for (const auto& o : obj) {
    // A fallen enemy whose storyO is still set counts as present, so the bar is not over until
    // that link is gone.
    if (o->team != 1 || o->type != Spt::HUMAN || !(o->hp > 0 || o->storyO)) continue;
    enemy_exist = true;
    if (o->storyO && ValidGroup(o->storyO->grp)) grpAlive[static_cast<size_t>(o->storyO->grp)] = true;
  }
  grpReserved_total = 0;
  for (int r : grpReserved) grpReserved_total += r;
}

// Relies on grpAlive as CheckEnemyAlive has just filled it. Once a boss's group is gone, its
// followers' group loses its reserve, and in mode_story the followers are felled too; in other
// modes they fight on.
void World::CheckBossEffect() {
  for (size_t k = obj.size(); k-- > 0;) {
    Obj& o = *obj[k];
    if (o.team != 1 || o.type != Spt::HUMAN || o.hp <= 0 || !o.storyO) continue;
    const int boss = o.storyO->bossGrp;
    if (!ValidGroup(boss) || grpAlive[static_cast<size_t>(boss)]) continue;
    if (ValidGroup(o.storyO->grp)) grpReserved[static_cast<size_t>(o.storyO->grp)] = 0;
    if (Global::playing_mode != C::mode_story) continue;
    o.hp = 0;
    if (!(o.ati == C::_hurt && o.ai == C::_lie)) o.SetA(C::_nor, C::_hurt, C::_fall1);
    if (o.vy > -30) o.vy = -30;
  }
}

void World::ClearStoryO() {
  for (const auto& o : objZ) {
    if (o->team == 1 && o->type == Spt::HUMAN && o->storyO) o->storyO = nullptr;
  }
}

// ---- The director

void World::RunStoryDirector() {
  StoryLimits();
  StoryLossAndEndWait();
  StoryEffectCountdown();
  if (enemy_exist) {
    if (goGoGo > 0) --goGoGo;
    if (need_check_enemy) {
      CheckEnemyAlive();
      CheckBossEffect();
      need_check_enemy = false;
    }
  } else if (storyWalk != 0) {
    if (goGoGo > 0) --goGoGo;
    // Sideways walks count from 45 to 0 and vertical ones from 1045 to 1000, with the sign giving
    // the direction, so both last 45 steps.
    storyWalk += storyWalk > 0 ? -1 : 1;
    if (storyWalk == 1000 || storyWalk == -1000) storyWalk = 0;
    if (storyWalk == 0) {
      // A scene's actors move only while input is ignored: a walk that ends
      // inside a scene keeps it so, or the scene's moves would wait for ever.
      inputIgnored = playingDrama;
      goGoGo = 0;
    }
  } else if (drama_hit_g) {
    SkipDrama();
  } else if (actionPerforming) {
    DramaStep();
  } else if (storyEffect % 1000 == 0 || storyEffect >= 10000) {
    // A running effect blocks the next bar. A code at a round thousand is at rest, and codes from
    // 10000 up run alongside the bars.
    TakeBar();
  }
}

void World::StoryLimits() {
  const int B = grpReserved_total_begin, T = grpReserved_total;
  // The limit opens as the reserve shrinks. From 0 to 1330 with B = 100, a full reserve allows
  // 1330 * 33 / 133, about 330, and an empty one the whole 1330. Without a reserve at the start
  // the target is used as it is.
  auto allowed = [&](int from, int target) {
    if (B <= 0) return target;
    return ToInt32(from + (target - from) * (1.33 * B - T) / (1.33 * B));
  };
  leftTarget2 = allowed(leftFrom, leftTarget);
  rightTarget2 = allowed(rightFrom, rightTarget);
  if (leftTarget >= left) {
    // An edge closes in by at most 7 per step. In mission and training the left edge also waits
    // until the camera is more than 500 past it. Opening outward takes effect at once.
    if (!MissionLike() || sclX > left + 500) left = leftTarget2 > left + 7 ? left + 7 : leftTarget2;
  } else {
    left = leftTarget2;
  }
  if (rightTarget <= right) {
    right = rightTarget2 < right - 7 ? right - 7 : rightTarget2;
  } else {
    right = rightTarget2;
  }
}

void World::StoryMusicDown() {
  if (G::bgm_soundChannel && G::bgm_soundTransform && Global::soundVol / 5 < Global::musicVol) {
    G::bgm_soundTransform->volume = Global::soundVol / 5;
    if (Runtime::platform && Runtime::Get().sound) {
      Runtime::Get().sound->SetVolume(*G::bgm_soundChannel, G::bgm_soundTransform->volume, G::bgm_soundTransform->pan);
    }
  }
}

void World::StoryLossAndEndWait() {
  if (winWaitC == 0 && need_check_human) {
    bool alive = !mliOurBackup.empty();
    for (const auto& o : obj) {
      if (alive) break;
      // Only a fighter with con of 0 or more, or a non-empty mliOurBackup, keeps the match going;
      // once those are gone, the rest of team 0 is felled below.
      alive = o->type == Spt::HUMAN && o->team == 0 && o->hp > 0 && o->con >= 0;
    }
    if (!alive) {
      winWaitC = 1;
      for (size_t k = obj.size(); k-- > 0;) {
        auto* h = dynamic_cast<ObjH*>(obj[k].get());
        if (!h || h->type != Spt::HUMAN || h->team != 0 || h->hp <= 0 || h->con >= 0) continue;
        h->hp = 0;
        if (!(h->ati == C::_hurt && h->ai == C::_lie) && h->have_fall_action) h->SetA(C::_nor, C::_hurt, C::_fall1);
        if (h->vy > -30) h->vy = -30;
      }
      World::PlaySfxNow(G::sfxGameEnd);
      StoryMusicDown();
    }
    need_check_human = false;
  } else if (winWaitC > 0 && winWaitC < kWinWaitBooked) {
    // winWaitC is 0 during play, counts from 1 to 80 after a loss and then rests at
    // kWinWaitBooked, so ClearKey is called once.
    if (winWaitC < kWaitEnd) ++winWaitC;
    if (winWaitC == kWaitEnd) {
      winWaitC = kWinWaitBooked;
      ClearKey();
    }
  }
}

void World::StoryEffectCountdown() {
  int& e = storyEffect;
  if (e % 1000 == 0) return;
  if (e > 10000 && e < 11000) {
    --e;
    // This code loops by itself: 10260 goes back to 10500, so thunder comes at 10499 every 240
    // steps until another effect is set.
    if (e == 10260) e = 10500;
    if (e == 10499) StoryThunder();
    return;
  }
  if (e > 10000) return;
  // An effect waits until a walk is in its last 30 steps; the remainder makes 1045 and 45 count
  // alike.
  const int walked = std::abs(storyWalk) % 1000;
  if (storyWalk == 0 || walked <= 30) {
    --e;
    if (e == 0 || e == 2000 || e == 2100) quickSkip = false;
    auto drop = [](size_t slot) {
      if (slot < bmp.size()) bmp[slot] = nullptr;
    };
    if (e == 4000) drop(4);
    if (e == 6000) drop(6);
    if (e == 7000) drop(7);
    // 1000 and 3000 are not listed, so 1015 and 3015 come to rest there and keep that code until a
    // new effect, while the listed ones end at 0.
    if (e == 2000 || e == 2100 || e == 3100 || e == 4000 || e == 5000 || e == 6000 || e == 7000) e = 0;
  }
  if (drama_hit_a || drama_hit_g || quickSkip) {
    if (e > 4015 && e < 5000) {
      e = 4015;
    } else if (e % 100 > 9) {
      // Skipping takes 4 more per step, then lands on 1 above the hundred. It must not jump past
      // end codes such as 2100 and 3100, which are tested by equality.
      e -= 4;
    } else if (e % 100 > 0) {
      e = e / 100 * 100 + 1;
    }
  }
}

void World::StoryThunder() {
  World::PlaySfxNow(G::sfxEle1);
  const int group = ItemGroupNamed("AUTO_THUNDER");
  if (group < 0) return;
  for (size_t k = objZ.size(); k-- > 0;) {
    auto* h = dynamic_cast<ObjH*>(objZ[k].get());
    if (!h || h->type != Spt::HUMAN || h->team != 0) continue;
    auto bolt = AddObjI(group, 2, h->ix, h->iz, 0, 1 - h->facing, -1);
    if (!bolt) continue;
    bolt->con = -1;
    bolt->team = bolt->aTeam = 1;
  }
}

// The thousands of storyEffect name the effect and the rest is its length in steps: 3015 is a fade
// of 15 steps. An unknown name changes nothing.
void World::ApplyBarEffect(const std::string& effect) {
  if (effect == "shutterOpen") {
    storyEffect = effectdur;
  } else if (effect == "shutterClose") {
    storyEffect = 1015;
    AutoGetPuppetPotion();
  } else if (effect == "fadeFromBlack") {
    storyEffect = 2015;
  } else if (effect == "fadeToBlack") {
    storyEffect = 3015;
    AutoGetPuppetPotion();
  } else if (effect == "fadeFromBlackFast") {
    storyEffect = 2100 + effectdurfast;
  } else if (effect == "fadeToBlackFast") {
    storyEffect = 3105;
    AutoGetPuppetPotion();
  } else if (effect == "showTitle" || effect == "showTitleYellow") {
    storyEffect = 4120;
    inputIgnored = true;
    if (effect == "showTitleYellow") yellowEffect = true;
  } else if (effect == "clearCount") {
    storyEffect = 5125;
  } else if (effect == "blink") {
    storyEffect = 6025;
  } else if (effect == "cavalry_coming") {
    storyEffect = 7159;
    blinktext = Global::GetWord("cavalry_coming").value_or("");
    blinkcolor = 0xFFFFFF;
    blinkhtml = false;
  } else if (effect == "curse_of_thunder") {
    storyEffect = 10500;
  } else if (effect == "storyend") {
    drama_hit_g = false;
    ff = false;
    World::PlaySfxNow(G::sfxGameWinBoss);
    StoryMusicDown();
    winWaitC = kWinWaitBooked;
    winTeam = 0;
  }
}

void World::TakeBar() {
  static const std::vector<std::shared_ptr<StoryBar>> kNoBars;
  const auto& bars = Global::storyChosen ? Global::storyChosen->bar : kNoBars;
  curBar = bar_i >= 0 && bar_i < static_cast<int>(bars.size()) ? bars[static_cast<size_t>(bar_i)] : nullptr;
  // bar_i has not advanced yet, so this is the second to last bar, index 8 of 10.
  if (MissionLike() && bar_i == static_cast<int>(bars.size()) - 2) {
    G::AddGameLog(Global::GetWord("Thisislastwave").value_or(""));
  }
  inputIgnored = playingDrama;
  if (curBar) {
    const StoryBar& bar = *curBar;
    if (bar.walk) {
      const std::string& w = *bar.walk;
      if (w == "right" || w == "left") {
        storyWalk = w == "right" ? 45 : -45;
        goGoGo = 45;
        goGoGoRight = w == "right";
        goGoGoLeft = !goGoGoRight;
      } else if (w == "down") {
        storyWalk = 1045;
      } else if (w == "up") {
        storyWalk = -1045;
      }
      if (storyWalk != 0) inputIgnored = true;
    }
    if (bar.effect) ApplyBarEffect(*bar.effect);
    if (bar.drama) ApplyDramaWords(*bar.drama);
  }
  // The previous bar's groups and storyO links go before any spawn, or its fallen enemies would
  // still count in CheckEnemyAlive. Past the last bar this still runs, and the return below leaves
  // bar_i alone.
  grpReserved.fill(0);
  grpForBoss.fill(false);
  grpAlive.fill(false);
  ClearStoryO();
  if (!curBar) return;
  const StoryBar& bar = *curBar;
  ++bar_i;
  total_dragon = 0;
  if (bar.bgm) G::PlayBGM(*bar.bgm);
  bool bgChanged = false;
  if (bar.bg) {
    const StoryBg& sb = *bar.bg;
    auto it = sb.bgId ? Global::bg.find(*sb.bgId) : Global::bg.end();
    if (it == Global::bg.end() || !it->second) {
      trace::Write("Story background '" + sb.bgId.value_or("") + "' is not loaded; the background stays.");
    } else {
      bgChanged = true;
      SetBg(it->second);
      auto place = [&](std::vector<std::shared_ptr<Obj>>& list, bool refillMana) {
        for (size_t k = list.size(); k-- > 0;) {
          Obj& o = *list[k];
          if (o.team != 0 || o.con == -2 || o.con == -3) continue;
          o.x = o.ix = sb.x;
          o.y = o.iy = sb.y;
          o.z = o.iz = sb.z;
          o.facing = sb.facing;
          auto* h = dynamic_cast<ObjH*>(&o);
          if (h && h->type == Spt::HUMAN && h->storyO && h->storyO->toHire) h->goAI = ObjH::cmd_KeepClose;
          // Whoever is moved here has at least a quarter of mHp: with mHp 400, an hp of 60 becomes
          // 100, and so does 0.
          if (o.hp <= o.mHp * 0.25) o.hp = o.mHp * 0.25;
          if (refillMana) o.mp = o.mMp;
          if (o.dieCounter > 0) o.dieCounter = 9999;
        }
      };
      place(objZ, true);
      place(objZ_backup, false);
      sclX = NotDefined;
      RemoveSubStageObj();
    }
  }
  grpReserved_total = grpReserved_total_begin = 0;
  if (bar.obj) {
    for (const auto& e : *bar.obj) {
      // Boss groups are marked in a pass of their own, since SpritePresent reads grpForBoss while
      // the entries spawn.
      if (e && ValidGroup(e->bossGrp)) grpForBoss[static_cast<size_t>(e->bossGrp)] = true;
    }
    for (const auto& e : *bar.obj) {
      if (!e) continue;
      int n = 1;
      if (e->ratio) {
        n = 0;
        // Each share is rounded down on its own: ratios 1 and 0.5 with human_num 3 give 3 + 1 = 4.
        for (double r : *e->ratio) n += static_cast<int>(std::floor(r * human_num));
      }
      if (!e->toHire && ValidGroup(e->grp) && e->id && !e->id->empty()) {
        // An entry whose first sprite is not loaded spawns nothing: no reserve either.
        if (auto first = LoadedSprite(e->id->front())) {
          // The first n are spawned below, so only the repeats are reserve: times 3, n 4 and
          // soldierQ 1 give 8.
          grpReserved[static_cast<size_t>(e->grp)] += (e->times * n - n) * first->soldierQ;
        }
      }
      for (int k = 0; k < n; ++k) AddStoryObj(e);
    }
    enemy_exist = true;
    CheckEnemyAlive();
    // StoryLimits then starts with the full reserve, which is its narrowest opening.
    grpReserved_total_begin = grpReserved_total;
  }
  // Measured against the old limits, so this must come before limit() changes them. If both sides
  // open by more than 960, the larger gain wins and a tie points right.
  const bool farLeft = bar.left != kNotSet && bar.left < left - 960;
  const bool farRight = bar.right != kNotSet && bar.right > right + 960;
  if (farLeft || farRight) {
    goGoGo = goGoGoStart;
    bool showRight = farRight;
    if (farLeft && farRight) showRight = bar.right - right >= left - bar.left;
    goGoGoRight = showRight;
    goGoGoLeft = !showRight;
  }
  // A limit jumps with a change of place or inside a scene, else StoryLimits moves it.
  auto limit = [&](int want, int& from, int& now, int& target) {
    if (want == kNotSet) return;
    if (bgChanged || playingDrama) {
      from = now = target = want;
    } else {
      from = now;
      target = want;
    }
  };
  limit(bar.left, leftFrom, left, leftTarget);
  limit(bar.right, rightFrom, right, rightTarget);
  if (bar.bot != kNotSet) {
    boty2 = bar.bot - 60;
    bgh2 = bar.bot;
  }
  // curBar is left null, and the bar just taken stays reachable through prevBar.
  prevBar = curBar;
  curBar = nullptr;
}
