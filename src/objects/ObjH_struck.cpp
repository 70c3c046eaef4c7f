#include <algorithm>

#include "core/C.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "world/GamePlay.h"
#include "world/World.h"

// The entry points through which the world's hit resolution tells a struck
// character how to react, and the frozen, burning and electrified falls.

int ObjH::ReactionGroup(int index) const {
  if (ActionOf(ag.get(), C::_hurt, index)) return agi;
  if (ActionOf(normalAg.get(), C::_hurt, index)) return C::_nor;
  return -1;
}

void ObjH::LetGoOfCatcher() {
  if (!cau) return;
  if (cau->cat == this && !cau->deleted) cau->cat = nullptr;
  cau = nullptr;
}

void ObjH::LeaveMountAndItem() {
  rid = nullptr;  // the mount notices by itself
  if (!ite) return;
  if (ite->hdr == this && !ite->deleted) ite->hdr = nullptr;
  ite = nullptr;
}

void ObjH::StartHurt(int group, int index) {
  nextAgi = group;
  nextAti = C::_hurt;
  nextAi = index;
  SetA(group, C::_hurt, index);
}

void ObjH::HurtSound(double p) {
  if (sfxHurt > -1 && world && GamePlay::matchRandom.Next() < p) world->PlaySfx(sfxHurt, ix, iy, iz, !quiet);
}

void ObjH::CheckIceBreak() {
  if (IceArmoured()) CreateIcePieces2();
  if (ati == C::_hurt && ai == C::_fall_ice) {
    CreateIcePieces();
    ice = 50;  // a new freeze soon after lasts only 10 ticks
  }
}

void ObjH::ToActionHit(int index) {
  CheckIceBreak();
  int group = ReactionGroup(index);
  if (group < 0) return;
  if (group == agi && ((agi == C::_cat && !cat) || (agi == C::_hea && !ite))) group = C::_nor;
  if (!cau) {
    StartHurt(group, index);
  } else {
    // Held: the catcher keeps it where it is.
    vx = vy = vz = 0;
  }
  HurtSound(0.2);
}

void ObjH::ToActionFall(int index) {
  CheckIceBreak();
  if (ati == C::_hurt && ai == C::_lie) {
    SetA(agi, C::_hurt, C::_fall5);  // bounced off the ground
    return;
  }
  const int group = ReactionGroup(index);
  if (group < 0) return;
  if (cau) {
    LetGoOfCatcher();
    stunAgi = group;
    stunAti = C::_hurt;
    stunAi = index;
  } else {
    LeaveMountAndItem();
    StartHurt(group, index);
  }
  fall = World::fallhit3 + 1;
  HurtSound(0.5);
}

void ObjH::ToActionIce() {
  ice = ice > 0 || fire > 0 ? 10 : 80;
  if (hsd > 220) {
    if (invC >= -40 && hp > 1.5) invC = 40;
    ice = 10;
  }
  if (!EnterElementalFall(C::_fall_ice)) return;
  HurtSound(0.5);
}

bool ObjH::EnterElementalFall(int index) {
  const int group = ReactionGroup(index);
  if (group < 0) return false;
  if (cau) {
    LetGoOfCatcher();  // it keeps its action
  } else {
    LeaveMountAndItem();
    o = 0;
    StartHurt(group, index);
  }
  return true;
}

void ObjH::ElementalStruck() {
  if (hsd > 220 && invC >= -40 && hp > 1.5) invC = 40;
  FaceAgainstMotion(2);
}

void ObjH::ToActionFire(int count) {
  CheckIceBreak();
  ElementalStruck();
  if (fire == 0) MakeBurnSmoke3();
  fire = std::max(fire, count);
  if (!EnterElementalFall(C::_fall_fire)) return;
  fall = World::fallhit3 + 1;
  HurtSound(0.5);
}

void ObjH::ToActionThunder(int level) {
  CheckIceBreak();
  ElementalStruck();
  thunder = std::max(thunder, level);
  if (!EnterElementalFall(C::_fall_thunder)) return;
  fall = World::fallhit3 + 1;
  HurtSound(0.5);
}

void ObjH::ToActionGuard(int index) {
  const int group = ReactionGroup(index);
  if (group < 0) return;
  // Shown once the hit-stop ends; any action entered before replaces it.
  stunAgi = group;
  stunAti = C::_hurt;
  stunAi = index;
  HurtSound(0.2);
  vx = facing == 0 ? std::min(vx, -20.0) : std::max(vx, 20.0);
}

void ObjH::A_fall_ice() {
  if (ice > 0 && hp > 0) return;
  if (hp < 0) hp = 0;
  o = 0;
  vy = std::min(vy, -40.0);
  nextAti = C::_hurt;
  nextAi = have_fall_action ? C::_fall1 : hp <= 0 ? C::_lie : C::_hit1;
  ice = 30;
  CreateIcePieces();
}

void ObjH::ElementalFallBody(int index) {
  if (!useAb && f && !f->body.empty() && f->body.front()) {
    // The body itself strikes with the attack the world set in ab.ref.
    ArmBody(*this, *f->body.front(), ab.ref);
  }
  if (FinalTick()) {
    nextAti = C::_hurt;
    nextAi = index;
  }
  o = vy < fall1y ? 0 : vy < fall2y ? -15 : vy < fall3y ? -30 : -45;
}

void ObjH::A_fall_fire() {
  ElementalFallBody(C::_fall_fire);
  MakeBurnSmoke();
  CheckBreakFall();
  if (fire == 0) {
    MakeBurnSmoke3();  // a breakfall put the fire out
    return;
  }
  CheckFall5();
  if (fire == 0) MakeBurnSmoke3Land();
}

void ObjH::A_fall_thunder() {
  ElementalFallBody(C::_fall_thunder);
  CheckBreakFall();
  if (thunder > 0) CheckFall5();
}
