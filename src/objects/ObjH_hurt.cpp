/*
 * Carries a struck character through its fall until it lies on the ground or breaks out of the
 * fall. The airborne methods choose a pose from the vertical speed and end in the landing test of
 * CheckFall5. A hard landing or one out of a spin bounces into the second fall, which always ends
 * lying; a softer one lies down at once. Poses are mostly requested through `nextAti` and
 * `nextAi`, so a later request in the same step replaces an earlier one, which is why landing is
 * tested after the pose.
 */
#include <algorithm>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "stage/Story.h"
#include "world/Bt_troop.h"
#include "world/World.h"

// Between being struck and lying: flinches, the falls with their poses,
// landing, rebound and second fall, spins and the breakfall.

namespace {

bool OneOf(const std::string& s, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* k) { return s == k; });
}

// Fall poses by the vertical speed: rising, turning, coming down, dropping.
int PoseBand(double vy) {
  if (vy < ObjH::fall1y) return 0;
  if (vy < ObjH::fall2y) return 1;
  if (vy < ObjH::fall3y) return 2;
  return 3;
}

}  // namespace

bool ObjH::IceArmoured() const { return sfxGuard == World::sfxTypeIceGuard; }

// Applies only to an ice-guarded character without health: it skips the rest of the fall and runs
// its first lying step at once. True tells the caller to stop, as the action has already changed.
bool ObjH::ShatterInAir() {
  if (!IceArmoured() || hp > 0) return false;
  stun = selfStun = 0;
  SetA(C::_nor, C::_hurt, C::_lie);
  A_lie();
  return true;
}

void ObjH::A_hit1() {}
void ObjH::A_hit2() {}
void ObjH::A_hit1_back() {}
void ObjH::A_hit2_back() {}

void ObjH::A_hit3() {
  if (!FinalTick()) return;
  // Falls back to the `_nor` group when the current one has no dizzy action.
  if (!ActionOf(ag.get(), C::_hurt, C::_dizzy)) nextAgi = C::_nor;
  nextAti = C::_hurt;
  nextAi = C::_dizzy;
}

void ObjH::A_hit3_back() { A_hit3(); }

void ObjH::A_fall1_4() {
  if (ShatterInAir()) return;
  // Reset every step, so that speed and not the frame's time decides when the pose changes.
  dur = 0;
  if (float_ > 0) {
    // Carried by a vortex: lifted against gravity, slowed in the plane.
    if (y > landY - 400 && vy > -30) vy -= 14;
    vx /= 1.05;
    vz /= 1.05;
  }
  // Relies on the four fall poses having consecutive codes and on the speed limits rising from
  // `fall1y` to `fall3y`.
  const int pose = C::_fall1 + PoseBand(vy);
  if (pose != ai) {
    nextAti = C::_hurt;
    nextAi = pose;
  }
  // A strong vortex, `float_` 30 or more, allows no breakfall.
  if (float_ < 30) CheckBreakFall();
  CheckFall5();
}

void ObjH::A_fall_back1_2() {
  if (ShatterInAir()) return;
  dur = 0;
  static constexpr int poses[] = {C::_fall_back1, C::_fall_back2, C::_fall3, C::_fall4};
  const int pose = poses[PoseBand(vy)];
  if (pose != ai) {
    nextAti = C::_hurt;
    nextAi = pose;
  }
  CheckBreakFall();
  CheckFall5();
}

void ObjH::A_fall5() {
  if (ShatterInAir()) return;
  dur = 0;
  if (vy > fall6y) {
    nextAti = C::_hurt;
    nextAi = C::_fall6;
  }
}

void ObjH::A_fall6() {
  dur = 0;
  if (!IfLandSetATo(C::_hurt, C::_lie)) return;
  if (LieProtected()) invC = 40;
  o = 0;
  EndFallCounters();
  Sound(G::sfxFall);
}

void ObjH::A_fall7() {}
void ObjH::A_fall8() {}

void ObjH::A_fall_spin1() {
  CheckFall5();
  if (vy > spin2y) {
    nextAti = C::_hurt;
    nextAi = C::_fall_spin2;
  }
}

void ObjH::A_fall_spin2() { CheckFall5(); }
void ObjH::A_fall_spin3() { CheckFall5(); }

void ObjH::A_breakfall() {
  // Only the depth can be steered, a tenth of `j` per step up to half of it: with j 10, vz grows
  // by 1 until it reaches 5.
  const double j = spt->jumpSpeedX * (ag ? ag->speedXRate : 1) * 0.7;
  if (pD && vz < j / 2) {
    vz += j / 10;
  } else if (pU && vz > -j / 2) {
    vz -= j / 10;
  }
  if (IfLandSetATo(C::_basic, C::_jump_land)) Sound(G::sfxRun2);
}

void ObjH::CheckBreakFall() {
  if (dizzy < 0 || !world) return;
  // The three-letter commands count only for a player, and only if their first letter came within
  // the last 15 steps.
  const bool recent = con >= 0 && keyL[7] > world->clock - 15;
  const bool keys = JumpPress() || OneOf(keyS2, {"rr", "ll", "dd", "uu"}) ||
                    (recent && OneOf(keyS3, {"rul", "rdl", "lul", "ldl"}));
  if (hp <= 0 || stun != 0 || fall >= World::allowBreakFall || !keys) return;
  const bool floated = float_ > 0;
  if (TryGotoAction(C::_hurt, C::_breakfall)) {
    useAb = false;
    fire = thunder = 0;
    if (!floated) hsd = 0;
    float_ = 0;
    o = 0;
    const bool up = pU || keyS1 == "u";
    const bool down = !up && (pD || keyS1 == "d");
    // Away from the facing; a depth key turns part of it into depth.
    vx = facing == 0 ? std::min(vx, -bfVx) : std::max(vx, bfVx);
    if (up || down) {
      vx *= diaDiv;
      const double depth = vx * zDiv;
      // The sign of `vx` depends on the facing, so it is corrected here to make up always give a
      // negative `vz`.
      const bool negative = (facing == 0) == up;
      vz = negative ? depth : -depth;
    }
    vy = std::min(vy, bfVy);
    Sound(G::sfxJump);
    st = std::max(0.0, st - stJumpDeducted * spt->st_rate);
    st_s = 0;
  }
  // Runs even if the action was refused, so one press can't be tried again on the next step.
  InsertDummyKeyS();
}

bool ObjH::LieProtected() const {
  // A character with a negative `invC` or barely any health gets no protection, whatever the mode.
  if (invC < 0 || hp <= 1.5) return false;
  if (Global::storyMode) {
    return (!isSoldier && team == 0) || StorySpared();
  }
  if (Global::vsMode) return !isSoldier;
  if (Global::battleMode) return bt_troop && bt_troop->troop_type == C::_troopType_hero;
  return false;
}

bool ObjH::StorySpared() const {
  if (!storyO) return false;
  const int g = storyO->grp;
  const bool boss = world && g >= 0 && g < static_cast<int>(world->grpForBoss.size()) && world->grpForBoss[g];
  return storyO->lie_invincible || boss;
}

void ObjH::ShiftBoundsForLanding() {
  if (!world || (Global::playing_mode != C::mode_mission && Global::playing_mode != C::mode_training)) return;
  if (x >= world->left + 250) return;
  // Moves the bounds 1000 back to give room at the left, each only if it can spare it: left 1500
  // becomes 500, and right must stay beyond the view's right edge.
  if (world->left > 1000) world->left -= 1000;
  if (world->right > world->sclX2 + 1000) world->right -= 1000;
}

void ObjH::EndFallCounters() {
  brk = brk0;
  brkin = 0;
  fall = 0;
  // A negative `dizzy` is kept, since CheckBreakFall and CheckRoll read it as a ban.
  if (dizzy > 0) dizzy = 0;
}

void ObjH::CheckFall5() {
  const int footY = f ? f->footY : 0;
  // The feet are at `y + footY`. A rising character is never landed, even when its feet are still
  // below the ground line.
  if (y + footY < landY || vy < 0) return;
  // The slide beyond 20 either way is halved.
  if (vx < -20) {
    // The speed stays continuous at the limit: -60 becomes -40, while -20 is unchanged.
    vx = (vx + 20) / 2 - 20;
  } else if (vx > 20) {
    vx = (vx - 20) / 2 + 20;
  }
  y = landY - 1;
  useAb = false;
  fire = thunder = 0;
  o = 0;
  const bool spinning = ati == C::_hurt && ai >= C::_fall_spin1 && ai <= C::_fall_spin3;
  nextAti = C::_hurt;
  if (vy > rebThes || spinning) {
    // The fall counters are left alone on a bounce; A_fall6 clears them at the second landing.
    vy = rebVy;
    stun = rebStun;
    nextAi = C::_fall5;
    if (LieProtected()) {
      invC = 60;
      ShiftBoundsForLanding();
    }
  } else {
    EndFallCounters();
    nextAi = C::_lie;
    if (LieProtected()) {
      invC = 40;
      ShiftBoundsForLanding();
    }
  }
  Sound(G::sfxFall);
  MakeDustNow();
}
