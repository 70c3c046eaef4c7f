#include "core/C.h"
#include "core/G.h"
#include "objects/ObjH.h"
#include "sprite/Action.h"
#include "sprite/Spt.h"
#include "world/GamePlay.h"
#include "world/World.h"

void ObjH::A_stand() {
  if (type == Spt::HORSE && !rod) {
    if (horseOwner) hp = 0;
    Ask(C::_basic, C::_kneel);
  }
  CheckHP0();
  if (CheckRun() || CheckJump() || CheckAttack() || CheckReleaseGuard() || CheckGuard() || CheckRotate()) return;
  // A guard walk waits a few ticks after the guard began.
  if (nextAi == -1 && (agi != C::_gua || world->clock > lastGuard + 5) && AnyDirection() &&
      GroupHas(C::_basic, C::_walk)) {
    Ask(C::_basic, C::_walk);
  }
  if ((facing == 0 && vx < -7) || (facing == 1 && vx > 7)) MakeDust();
}

void ObjH::A_walk() {
  if (CheckRun() || CheckJump() || CheckAttack() || CheckReleaseGuard() || CheckGuard() || CheckRotate()) return;
  if (!AnyDirection()) {
    Ask(C::_basic, C::_stand);
    return;
  }
  // The walk follows the held keys, not the facing.
  const double s = WalkSpeed();
  xx = pR ? s : pL ? -s : 0;
  zz = pU ? -s * zDiv : pD ? s * zDiv : 0;
  if (xx != 0 && zz != 0) {
    xx *= diaDiv;
    zz *= diaDiv;
  }
  if (wasHorse && HoldingBackward()) {
    xx /= 3;
    zz /= 3;
    if (ridTurnC > ridTurnL || !rod) Ask(C::_basic, C::_rotate_end);
  }
  ax += xx;
  az += zz;
}

void ObjH::StopRun(bool mountRules) {
  if (!GroupHas(C::_basic, C::_run_stop)) nextAgi = C::_nor;
  Ask(C::_basic, C::_run_stop);
  if (mountRules && type == Spt::HORSE && HQ > 0) {
    if (rod) {
      Ask(C::_attack, C::_up_attack);
    } else if (GamePlay::matchRandom.Next() < 0.5) {
      Ask(C::_hurt, C::_getup);
    }
  }
  runstopTime = world->clock;
  Sound(G::sfxRun_stop);
  MakeDustNow();
}

void ObjH::A_run() {
  if (type != Spt::HORSE) {
    double cost = 2.5 * spt->st_rate + 2.5;
    if (ite) cost /= STQ;
    st -= cost;
    st_s = 0;
    if (st < 0) st = 0;
  } else if (die && invC >= 0) {
    dieCounter = 151;  // the death step takes the fallen mount over
    return;
  }
  MakeDust();
  Run_Displace();
  // Letters of a dash or roll backward keep the run going for their test.
  const bool rollLetters = keyS2 == "lj" || keyS2 == "jl" || keyS2 == "gl" || keyS3 == "gla" || keyS3 == "glj" ||
                           keyS4 == "gla-" || keyS4 == "glj-";
  const bool wantsStop = HoldingBackward() || (type == Spt::HORSE && !die && !rod);
  if (st == 0 || (!rollLetters && wantsStop)) {
    StopRun(true);
    return;
  }
  if (CheckDash() || CheckRunAttack()) return;
  const bool fired = agi == C::_gua || con >= 0 ? CheckRoll() : CheckGuard();
  if (!fired) CheckRotate();
}

void ObjH::A_run_drama_loop() {
  MakeDust();
  Plane_Displace(24);
  if (HoldingBackward()) StopRun(false);
}

void ObjH::A_run_stop() {
  MakeDust();
  if (world->clock < runstopTime + 3) {
    if (!CheckDash()) CheckAttack();
  } else if (!CheckJump()) {
    CheckAttack();
  }
}

void ObjH::A_dash_start() {
  if (!FinalTick() || y < landY) return;
  if (JumpPress() && GroupHas(C::_basic, C::_sky_roll)) {
    Ask(C::_basic, C::_sky_roll);
    SkyRollStart(pU, pD);
    InsertDummyKeyS();
    return;
  }
  DashStarted();
}

void ObjH::A_dash_back_start() {}

namespace {

// A dash touching the ground lands into its landing, with the landing sound.
bool DashLanded(ObjH& h) {
  if (!h.IfLandSetATo(C::_basic, C::_dash_land)) return false;
  h.Sound(G::sfxRun2);
  return true;
}

// A dash attack rises at least at defDashAttackVy.
bool DashAttackRising(ObjH& h) {
  if (!h.CheckDashAttack()) return false;
  if (h.vy > ObjH::defDashAttackVy) h.vy = ObjH::defDashAttackVy;
  return true;
}

// Holding backward turns a dash into its reverse (`into`), when the group has it.
void TurnDash(ObjH& h, int into) {
  if (!h.HoldingBackward() || !h.GroupHas(C::_basic, into)) return;
  h.facing = 1 - h.facing;
  h.Ask(C::_basic, into);
}

}  // namespace

void ObjH::A_dash() {
  if (FinalTick()) --dur;  // the last frame holds until the dash ends
  if (DashLanded(*this) || DashAttackRising(*this) || CheckGuard()) return;
  TurnDash(*this, C::_dash_back);
}

void ObjH::A_dash_back() {
  if (FinalTick()) --dur;
  if (DashLanded(*this) || CheckDashBackAttack() || CheckGuard()) return;
  TurnDash(*this, C::_dash);
}

void ObjH::A_dash_air() {
  if (DashLanded(*this) || DashAttackRising(*this)) return;
  CheckGuard();
}

void ObjH::A_dash_air_back() {
  if (DashLanded(*this) || CheckDashBackAttack()) return;
  CheckGuard();
}

void ObjH::A_dash_land() {
  if (!FrameEndTick() || y < landY) return;
  if (!CheckSomerSault()) CheckRollAfterLand();
}
