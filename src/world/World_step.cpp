/*
 * Advances the world by one step. Run lets objects and effects act, sorts obj by left edge so that
 * pairs can be tested cheaply, resolves collected hits, applies pushes and sets carried objects in
 * place before the camera and the queued sounds. The mode directors follow, and DepthSort leaves
 * objZ ordered by depth. The order matters, since later stages read what earlier ones left in obj,
 * aList, ax and az.
 */
#include <cmath>

#include "core/C.h"
#include "core/QuickSort.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "platform/api/Numeric.h"
#include "sprite/Spt.h"
#include "world/World.h"

namespace {

// Nested standing stacks are a few objects high; the cap only keeps a corrupt
// link loop from recursing without end.
constexpr int kMaxStackDepth = 64;

// The comparisons are strict, so boxes that only touch at an edge do not overlap.
bool Overlap(const Obj& i, const Obj& j) {
  return j.b < i.bx2 && i.b < j.bx2 && i.bz1 < j.bz2 && j.bz1 < i.bz2 && i.by1 < j.by2 && j.by1 < i.by2;
}

int DepthKey(const Obj* o) { return o->iz + o->psz; }

void SortStacks(std::vector<Obj*>& list, int depth) {
  if (depth > kMaxStackDepth) return;
  if (list.size() >= 2) QuickSortBy(list, 0, static_cast<int>(list.size()) - 1, DepthKey, false);
  for (int k = static_cast<int>(list.size()) - 1; k >= 0; --k) {
    if (!list[k]->standedBy.empty()) SortStacks(list[k]->standedBy, depth + 1);
  }
}

// Adds the base's push to what stands on it, level by level. An object with hdr or rid set keeps
// its place, yet the objects standing on it still move.
void MoveStack(const Obj& base, std::vector<Obj*>& list, int depth) {
  if (depth > kMaxStackDepth) return;
  for (Obj* o : list) {
    if (!o->hdr && !o->rid) {
      o->x += base.ax;
      o->z += base.az;
    }
    if (!o->standedBy.empty()) MoveStack(base, o->standedBy, depth + 1);
  }
}

}  // namespace

void World::Run() {
  if (Global::storyMode) SceneKeys();
  StepCounters();
  if (Global::time_limit > 1 && winTeam < 0) TimeLimit();
  if (!playingDrama) NoHitCountdown();
  RunObjects();
  RunEffects();
  if (obj.size() >= 2) QuickSortBy(obj, 0, static_cast<int>(obj.size()) - 1, [](const auto& o) { return o->b; }, true);
  if (bg) ObsAndBounds();
  PairInteractions();
  ResolveHits();
  ApplyPushes();
  PlaceCarried();
  Camera();
  PlayQueuedSfx();
  if (Global::battleMode) MapFrame();
  // checkRuleC runs from 0 to 29, so the battle director works on every fifth step.
  checkRuleC = (checkRuleC + 1) % 30;
  if (Global::battleMode) {
    RunBattleTimeLimit();
    if (checkRuleC % 5 == 0) RunBattleDirector();
  }
  if (Global::vsMode || Global::battleMode) {
    AlertCountDown();
    RunWinCheck();
  } else if (Global::storyMode) {
    RunStoryDirector();
  }
  DepthSort();
  ++clock;
  if (storyEffect == 0 && alertT) AlertShift();
  if (Global::battleMode) RunGreenAlliance();
  if (Global::vsMode && Global::playing_mode == C::mode_duel && Global::playing_act <= 4) RunDuelCatchUp();
  if (Global::battleMode && clock % 1980 == 0) RunMinuteEvents();
  FillKeys();
}

// Turns key presses into scene signals. drama_hit_a lasts one step, while drama_hit_g is set here
// but not cleared here. The keys are wiped before RunObjects, so a press meant for the scene does
// not also act on the object.
void World::SceneKeys() {
  drama_hit_a = false;
  if (!playingDrama && !(storyEffect >= 4000 && storyEffect <= 4999)) return;
  for (int k = static_cast<int>(objZ_backup.size()) - 1; k >= 0; --k) {
    auto* h = dynamic_cast<ObjH*>(objZ_backup[k].get());
    if (!h || h->con < 0) continue;
    if (h->keyP_changed) {
      h->SetKeyP();
      h->keyP_changed = false;
    }
    if (h->keyS_changed) {
      h->SetKeyS();
      h->keyS_changed = false;
    } else {
      h->CheckKeySTimeout();
    }
    if (h->keyS1 == "a") drama_hit_a = true;
    if (h->keyS1 == "g") {
      if (storyEffect >= 0 && storyEffect <= 4999) {
        drama_hit_g = true;
        h->keyS1.clear();
      }
    } else {
      h->keyS1.clear();
    }
    h->keyS2.clear();
    h->keyS3.clear();
    h->keyS4.clear();
    h->keyS5.clear();
    h->keyP = 0;
    h->pU = h->pD = h->pL = h->pR = false;
  }
}

void World::StepCounters() {
  dig24 = (dig24 + 1) % 24;
  dig12 = dig24 % 12;
  dig6 = dig12 % 6;
  ObjH::mp_recover = (ObjH::mp_recover + 1) % 3;
}

void World::TimeLimit() {
  int& t = Global::time_limit;
  --t;
  // 33 steps make one unit of time2 and 60 of those one of time1: t = 5000 gives 2 and 31.
  Global::time1 = t / 1980;
  Global::time2 = (t - Global::time1 * 1980) / 33;
  if (t != 1) return;
  for (int k = static_cast<int>(objZ.size()) - 1; k >= 0; --k) {
    Obj& o = *objZ[k];
    if (o.type != Spt::HUMAN || o.team != 0 || o.hp <= 0) continue;
    o.hp = 0;
    // Someone already lying is not put through the fall again; only the hp drops to 0.
    if (o.ati == C::_hurt && o.ai == C::_lie) continue;
    o.SetA(C::_nor, C::_hurt, C::_fall1);
    if (o.vy > -30) o.vy = -30;
  }
}

void World::NoHitCountdown() {
  int& t = Global::time_count;
  if (t > 1) {
    // Once the match is decided the countdown holds at 2 and never punishes.
    if (!(winTeam >= 0 && t <= 2)) --t;
    // Adding 31 rounds up, so the display reaches 0 just as t reaches its resting value of 1: t =
    // 2 gives 33 / 33 = 1, t = 1 gives 0. The card timer rests at 0 and therefore adds 32.
    Global::time1 = (t + 31) / 1980;
    Global::time2 = (t + 31 - Global::time1 * 1980) / 33;
  }
  int& c = Global::card_timer;
  if (c > 0) {
    --c;
    Global::cardtime1 = (c + 32) / 1980;
    Global::cardtime2 = (c + 32 - Global::cardtime1 * 1980) / 33;
  }
}

void World::RunObjects() {
  lotx = -999;
  ObjH::wobj = &obj;
  ObjH::wobjZ = &objZ;
  // Every object in the list when the stage starts runs exactly once, from the
  // last to the first, whatever the runs take out of the list; what a run adds
  // waits for the next step.
  runList_.assign(objZ.begin(), objZ.end());
  for (int k = static_cast<int>(runList_.size()) - 1; k >= 0; --k) {
    Obj& o = *runList_[k];
    r0 = k;
    o.Run();
    if (Global::battleMode) PaintMapDot(o);
  }
  runList_.clear();
}

void World::RunEffects() {
  for (int k = static_cast<int>(objT.size()) - 1; k >= 0; --k) {
    // Run may shorten objT, so the index is checked again before use, and a deleted effect is
    // looked up afresh below because its position may have shifted.
    if (k >= static_cast<int>(objT.size())) continue;
    auto o = objT[k];
    o->Run();
    if (!o->deleted) continue;
    for (int n = static_cast<int>(objT.size()) - 1; n >= 0; --n) {
      if (objT[n] == o) {
        objT.erase(objT.begin() + n);
        break;
      }
    }
  }
}

// Needs obj sorted by b beforehand, as Run does; in an unsorted list the early break would miss
// pairs. The size checks allow for Interact shortening the list.
void World::PairInteractions() {
  for (int i = static_cast<int>(obj.size()) - 1; i >= 1; --i) {
    if (i >= static_cast<int>(obj.size()) || obj[i]->hp == 0) continue;
    for (int j = i - 1; j >= 0; --j) {
      if (i >= static_cast<int>(obj.size())) break;
      if (j >= static_cast<int>(obj.size())) continue;
      // The list runs by left edge, largest first: once this left edge is
      // past p1's right edge, every earlier one is too.
      if (obj[j]->b >= obj[i]->bx2) break;
      if (obj[j]->hp == 0) continue;
      if (Overlap(*obj[i], *obj[j])) Interact(*obj[i], *obj[j]);
    }
  }
}

void World::ResolveHits() {
  for (int k = static_cast<int>(obj.size()) - 1; k >= 0; --k) {
    if (k >= static_cast<int>(obj.size())) continue;
    auto o = obj[k];
    if (o->aList.empty()) continue;
    ImplementAttack(*o);
    o->aList.clear();
  }
}

void World::ApplyPushes() {
  for (int k = static_cast<int>(obj.size()) - 1; k >= 0; --k) {
    Obj& o = *obj[k];
    if (o.ax == 0 && o.az == 0) continue;
    if (!o.hdr) {
      o.x += o.ax;
      o.z += o.az;
      o.ix = ToInt32(o.x);
      o.iz = ToInt32(o.z);
    }
    // The stack has to move before ax and az are zeroed, as MoveStack reads them from the base.
    // The zeroing makes a push count once.
    if (!o.standedBy.empty()) StandedAxy(o, o.standedBy);
    o.ax = 0;
    o.az = 0;
  }
}

void World::StandedAxy(const Obj& base, std::vector<Obj*>& list) { MoveStack(base, list, 0); }

// Runs after ApplyPushes, so that positions taken from another object already include this step's
// push.
void World::PlaceCarried() {
  for (int k = static_cast<int>(obj.size()) - 1; k >= 0; --k) {
    if (k >= static_cast<int>(obj.size())) continue;
    auto o = obj[k];
    if (o->cat) o->PosCatchee();
    if (o->rod) o->PosRider();
    if (o->ite) o->PosItem();
  }
}

void World::DepthSort() {
  if (objZ.size() >= 2) {
    QuickSortBy(objZ, 0, static_cast<int>(objZ.size()) - 1, [](const auto& o) { return DepthKey(o.get()); }, true);
  }
  for (int k = static_cast<int>(objZ.size()) - 1; k >= 0; --k) {
    Obj& o = *objZ[k];
    // Only the bottom of a stack starts a sort, since SortStacks goes on to the nested lists
    // itself.
    if (!o.standOn && !o.standedBy.empty()) SortStandedBy(o.standedBy);
  }
}

void World::SortStandedBy(std::vector<Obj*>& list) { SortStacks(list, 0); }
