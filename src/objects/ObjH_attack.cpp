/*
 * Turns the recent key letters and held keys into requests for the next action. The Check members
 * match the letters, mostly test that an action group holds the wanted action, and then leave the
 * request in nextAgi, nextAti and nextAi instead of starting it. Accepted letter commands are used
 * up through InsertDummyKeyS or InsertDummyKeyA so that one press does not fire twice. Since a
 * later request overwrites an earlier one, the order of the calls matters. The A_ handlers run on
 * the same fields: they chain combos, end air attacks on the ground and finish picking up and
 * kneeling.
 */
#include <algorithm>

#include "core/C.h"
#include "core/G.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "world/World.h"

namespace {

bool OneOf(const std::string& s, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* k) { return s == k; });
}

// A mount that runs carries its rider's attacks into the riding run attacks.
bool MountRuns(const ObjH& m) {
  if (m.ati == C::_basic) return m.ai == C::_run || m.ai == C::_jump_forward_start || m.ai == C::_jump_forward;
  return m.ati == C::_attack && m.ai == C::_run_attack;
}

bool HoldsHeavy(const ObjH& h) { return h.ite && h.ite->ite_type == C::_itemType_heavy; }

// Asks for the attack and uses up the command.
bool Strike(ObjH& h, int index) {
  // Makes no test that the group holds the index, and its answer is always true so that a caller
  // can return it directly.
  h.Ask(C::_attack, index);
  h.InsertDummyKeyS();
  return true;
}

// A mount rears into its up attack on "dua", unless its rider holds someone.
bool MountRears(const ObjH& h) {
  return h.keyS3 == "dua" && h.GroupHas(C::_attack, C::_up_attack) && (!h.rod || !h.rod->cat);
}

// An air attack comes from the current group, else from the normal group.
bool AirAttackGroup(ObjH& h, int index) {
  // Falling back sets nextAgi as a side effect, so this test belongs after the ones that can still
  // refuse the press.
  if (h.GroupHas(C::_attack, index)) return true;
  if (!ObjH::ActionOf(h.normalAg.get(), C::_attack, index)) return false;
  h.nextAgi = C::_nor;
  return true;
}

// The very same action stands at both indexes of the group (two missing ones count as the same).
bool SameAction(const ActionGroup* g, int type, int i, int j) {
  // Compares addresses, not contents: two separate actions that look alike count as different.
  return ObjH::ActionOf(g, type, i) == ObjH::ActionOf(g, type, j);
}

}  // namespace

// ---- Terms

bool ObjH::AttackPress() const {
  // A bare "a" is refused when the longer letters form a sequence listed in uks, which leaves the
  // press for that sequence. The pairs with a direction skip this test.
  if (keyS1 == "a" && !uks.count(keyS3) && !uks.count(keyS4)) return true;
  return OneOf(keyS2, {"au", "ad", "al", "ar"});
}

bool ObjH::JumpPress() const { return keyS1 == "j" && !uks.count(keyS3) && !uks.count(keyS4); }

// With left and right both held, this and HoldingBackward are both true, so the order in which a
// caller asks decides.
bool ObjH::HoldingForward() const { return (facing == 0 && pR) || (facing == 1 && pL); }

bool ObjH::HoldingBackward() const { return (facing == 0 && pL) || (facing == 1 && pR); }

bool ObjH::AnyDirection() const { return pU || pD || pL || pR; }

void ObjH::TurnToHeldKey() {
  // Left wins when both keys are held; with neither, the facing stays.
  if (pL) {
    facing = 1;
  } else if (pR) {
    facing = 0;
  }
}

bool ObjH::RecentCommand() const {
  if (!world) return false;
  // At clock 100 a keyL[7] of 86 still counts and 85 does not. A character with con below 0 fails
  // here, though a mount can still pass on its rider's letters.
  if (con >= 0 && keyL[7] > world->clock - 15) return true;
  return type == Spt::HORSE && rod && rod->con >= 0 && rod->keyL[7] > world->clock - 15;
}

void ObjH::ChargeStamina(double n) {
  // The cost is scaled by the sprite's rate: 30 at a rate of 0.5 takes 15. Too little stamina does
  // not refuse the charge, it only stops at 0, so a minimum has to be tested beforehand.
  st -= n * spt->st_rate;
  st_s = 0;
  if (st < 0) st = 0;
}

bool ObjH::GroupHas(int type_, int index) const { return ActionOf(ag.get(), type_, index) != nullptr; }

// True for a single value of dur, on the last frame only, whereas FrameEndTick holds at the end of
// any frame.
bool ObjH::FinalTick() const { return f && dur == f->duration && f->last; }

bool ObjH::FrameEndTick() const { return f && dur == f->duration; }

// Leaves nextAgi alone: a change of group has to be asked for separately.
void ObjH::Ask(int type_, int index) {
  nextAti = type_;
  nextAi = index;
}

void ObjH::Sound(int sfx) {
  if (world) world->PlaySfx(sfx, ix, iy, iz, !quiet);
}

// Without a current group the sprite's own speeds apply unscaled, here and in the members below.
double ObjH::WalkSpeed() const { return spt->walkSpeedX * (ag ? ag->speedXRate : 1); }
double ObjH::RunSpeed() const { return spt->runSpeedX * (ag ? ag->speedXRate : 1); }
double ObjH::JumpSpeedX() const { return spt->jumpSpeedX * (ag ? ag->speedXRate : 1); }
double ObjH::JumpSpeedY() const { return spt->jumpSpeedY * (ag ? ag->speedYRate : 1); }
double ObjH::DashSpeedX() const { return spt->dashSpeedX * (ag ? ag->speedXRate : 1); }
double ObjH::DashSpeedY() const { return spt->dashSpeedY * (ag ? ag->speedYRate : 1); }

// ---- Key tests: each asks for an action and answers true, or changes nothing

bool ObjH::CheckRun() {
  if (!GroupHas(C::_basic, C::_run) || (type == Spt::HUMAN && st < 50)) return false;
  // The plain pair is enough by itself; the forms with up or down in between also need a fresh
  // command.
  if (keyS2 == "rr" || (OneOf(keyS3, {"rur", "rdr"}) && RecentCommand())) {
    InsertDummyKeyS();
    Ask(C::_basic, C::_run);
    const bool guardLetters = keyS3 == "grr" || keyS4 == "grur" || keyS4 == "grdr";
    if (guardLetters && agi == C::_nor && GroupHas(C::_basic, C::_basic_guard) &&
        ActionOf(guardAg.get(), ati, C::_run)) {
      nextAgi = C::_gua;
    }
    return true;
  }
  if (keyS2 == "ll" || (OneOf(keyS3, {"lul", "ldl"}) && RecentCommand())) {
    if (wasHorse) {
      // A mount turns on the spot, and only while its rider is at ease.
      const bool riderAtEase = !rod || (rod->ati == C::_basic && (rod->ai == C::_stand || rod->ai == C::_walk ||
                                                                  rod->ai == C::_basic_guard ||
                                                                  rod->ai == C::_basic_catch));
      // Refusing before InsertDummyKeyS leaves the letters in place, so the turn can still be
      // taken once the rider is at ease.
      if (!riderAtEase) return false;
      InsertDummyKeyS();
      Ask(C::_basic, C::_rotate_end);
      return true;
    }
    InsertDummyKeyS();
    // The flip ignores which side key is held: "ll" runs the opposite way to the current facing,
    // "rr" the way already faced.
    facing = 1 - facing;
    Ask(C::_basic, C::_run);
    return true;
  }
  return false;
}

bool ObjH::CheckJump() {
  if (type == Spt::HORSE || !GroupHas(C::_basic, C::_jump_start)) return false;
  if (keyS3 == "rjr" || (keyS3 == "rrj" && world && keyL[7] > world->clock - 10)) {
    // The dash opens at the cost of a jump. Below that, or without a dash in the group, a forward
    // jump takes its place and is still charged as a dash.
    if (st < stJumpDeducted * spt->st_rate || !GroupHas(C::_basic, C::_dash_start)) {
      if (!GroupHas(C::_basic, C::_jump_forward_start)) return false;
      Ask(C::_basic, C::_jump_forward_start);
    } else {
      Ask(C::_basic, C::_dash_start);
    }
    InsertDummyKeyS();
    vx /= 3;
    vz /= 3;
    ChargeStamina(stDashDeducted);
    return true;
  }
  const bool letters = keyS1 == "j" || OneOf(keyS2, {"ja", "aj", "ju", "jr", "jd", "jl"});
  // Letters listed in uks are refused before any stamina is charged, so a special command costs no
  // jump.
  if (!letters || uks.count(keyS3) || uks.count(keyS4)) return false;
  ChargeStamina(stJumpDeducted);
  if (keyS2 == "ja" || keyS2 == "aj") {
    InsertDummyKeyA();  // the attack waits for the jump
  } else {
    InsertDummyKeyS();
  }
  Ask(C::_basic, C::_jump_start);
  // Held keys set the facing outright here. Right wins when both are held, unlike in
  // TurnToHeldKey.
  if (pR) {
    facing = 0;
    Ask(C::_basic, C::_jump_forward_start);
  } else if (pL) {
    facing = 1;
    Ask(C::_basic, C::_jump_forward_start);
  }
  vx /= 3;
  vz /= 3;
  return true;
}

bool ObjH::CheckDash() {
  if (!(keyS1 == "j" || OneOf(keyS2, {"ja", "aj", "jl", "lj"}))) return false;
  if (uks.count(keyS3) || uks.count(keyS4)) return false;
  // The mount's letters are also checked against its rider's list, so the rider's own commands do
  // not make it leap.
  if (type == Spt::HORSE && rod && (rod->uks.count(keyS3) || rod->uks.count(keyS4))) return false;
  if (type != Spt::HORSE) {
    if (st < stJumpDeducted * spt->st_rate || !GroupHas(C::_basic, C::_dash_start)) {
      if (!GroupHas(C::_basic, C::_jump_forward_start)) return false;
      Ask(C::_basic, C::_jump_forward_start);
    } else {
      Ask(C::_basic, C::_dash_start);
    }
    if (keyS2 == "ja" || keyS2 == "aj") {
      InsertDummyKeyA();
    } else {
      InsertDummyKeyS();
    }
    vx /= 3;
    vz /= 3;
    ChargeStamina(stDashDeducted);
    return true;
  }
  // A mount leaps only with full stamina, which the leap empties.
  if (st < mSt || !GroupHas(C::_basic, C::_jump_forward_start)) return false;
  Ask(C::_basic, C::_jump_forward_start);
  InsertDummyKeyS();
  vx /= 3;
  vz /= 3;
  st = 0;
  return true;
}

bool ObjH::CheckDashAir() { return false; }

bool ObjH::CheckGuard() {
  if (!(keyP & C::_kG) || !world) return false;
  // Guarding has two forms. In the normal group with a guard group at hand, the same action goes
  // on in that group; otherwise it is an action of its own and the current group must hold it.
  if (agi != C::_nor || !guardAg) {
    if (!GroupHas(C::_basic, C::_basic_guard)) return false;
    Ask(C::_basic, C::_basic_guard);
    lastGuard = world->clock;
    return true;
  }
  // The guard group's version of what the character is doing.
  if (!ActionOf(guardAg.get(), ati, ai)) return false;
  nextAgi = C::_gua;
  Ask(ati, ai);
  // Renewed on each accepted guard; CheckReleaseGuard counts its delays from this time.
  lastGuard = world->clock;
  return true;
}

bool ObjH::CheckReleaseGuard() {
  if (agi != C::_gua || (keyP & C::_kG) || !world) return false;
  // With lastGuard at 100, the guard can drop from clock 115 on, but only from 145 while a
  // direction is held.
  if (world->clock < lastGuard + 15) return false;
  if (world->clock < lastGuard + 45 && AnyDirection()) return false;
  nextAgi = C::_nor;
  // Fills in the current action only when nothing else was asked for, so an earlier request
  // survives the change of group.
  if (nextAi == -1) nextAi = ai;
  return true;
}

bool ObjH::CheckRotate() {
  // The only test here that yields to a request already made: it must not replace an action chosen
  // earlier.
  if (nextAi != -1 || agi == C::_nor || agi == C::_gua || agi == C::_rid) return false;
  if (!GroupHas(C::_attack, C::_rotate) || (ati == C::_basic && ai == C::_rotate_end)) return false;
  // The price is 20, yet exactly 20 is refused.
  if (keyS2 != "gg" || mp <= 20) return false;
  mp -= 20;
  rotateC = rotateC0;
  InsertDummyKeyS();
  Ask(C::_attack, C::_rotate);
  return true;
}

bool ObjH::CheckAttack() {
  if (!AttackPress()) return false;
  // Riding on a running mount is settled first, because the choice of attack there differs from
  // all the cases below.
  if (rid && MountRuns(*rid)) {
    if (keyS3 == "dua") return false;  // the mount copies these letters
    return Strike(*this, keyS2 == "ga"        ? C::_down_attack
                         : HoldingForward() ? C::_rid_run_forward_attack
                                            : C::_rid_run_attack);
  }
  if (type == Spt::HORSE) {
    if (MountRears(*this)) return Strike(*this, C::_up_attack);
    if (GroupHas(C::_attack, C::_attack1) && ati == C::_basic && (ai == C::_stand || ai == C::_walk))
      return Strike(*this, C::_attack1);
    return false;
  }
  if (rid && keyS3 == "dua") return false;
  // Comes before the directions are read, so a heavy item is thrown whichever way is held.
  if (HoldsHeavy(*this)) return Strike(*this, C::_forward_attack);  // the throw
  int index = C::_attack1;
  if (rid) {
    index = keyS2 == "ga" ? C::_down_attack : HoldingBackward() ? C::_back_attack : C::_attack1;
  } else if (HoldingForward()) {
    index = C::_forward_attack;
  } else if (pD) {
    index = C::_down_attack;
  } else if (pU) {
    index = C::_up_attack;
  } else if (!wasHorse) {
    TurnToHeldKey();  // backward and attack: about turn and attack 1
  }
  if (!GroupHas(C::_attack, index)) {
    if (agi != C::_gua) return false;
    // The guard group lacks the attack, so the normal group is asked for. The comparison below
    // still reads the guard group: if attack 1 is missing there too, both count as the same and
    // attack 1 is chosen.
    nextAgi = C::_nor;
  }
  // A rider's down attack keeps its own index even when it shares its action with attack 1.
  if (SameAction(ag.get(), C::_attack, index, C::_attack1) && (!rid || index != C::_down_attack)) {
    index = C::_attack1;
    if (!wasHorse) TurnToHeldKey();
  }
  return Strike(*this, index);
}

bool ObjH::CheckRunAttack() {
  if (!AttackPress()) return false;
  if (HoldsHeavy(*this)) {
    // The letters are used up only after the change is accepted, so a refused throw leaves the
    // press standing.
    if (!TryGotoAction(C::_attack, C::_forward_attack)) return false;
    InsertDummyKeyS();
    return true;
  }
  if (type == Spt::HORSE) {
    if (MountRears(*this)) return Strike(*this, C::_up_attack);
    return GroupHas(C::_attack, C::_run_attack) && Strike(*this, C::_run_attack);
  }
  if (!TryGotoAction(C::_attack, C::_run_attack)) return false;
  InsertDummyKeyS();
  // Has to follow TryGotoAction, since it corrects the request that call has made.
  if (SameAction(ag.get(), C::_attack, C::_run_attack, C::_attack1)) nextAi = C::_attack1;
  return true;
}

bool ObjH::CheckJumpAttack() {
  if (!AttackPress() || !AirAttackGroup(*this, C::_jump_attack)) return false;
  // Turning before the directions are read makes either side key count as forward: facing 0 with
  // left held becomes facing 1, and the forward attack follows. One with wasHorse set does not
  // turn, so for it backward stays backward.
  if (!wasHorse) TurnToHeldKey();
  int index = C::_jump_attack;
  if (HoldingForward()) {
    index = C::_jump_forward_attack;
  } else if (pD) {
    index = C::_jump_down_attack;
  } else if (pU) {
    index = C::_jump_up_attack;
  }
  if (SameAction(ag.get(), C::_attack, index, C::_jump_attack)) index = C::_jump_attack;
  return Strike(*this, index);
}

bool ObjH::CheckDashAttack() {
  if (!AttackPress() || !AirAttackGroup(*this, C::_dash_attack)) return false;
  int index = C::_dash_attack;
  // Direction is judged against the movement, not the facing: at vx 8 right gives the forward
  // attack and left the back attack. From -5 to 5 the side keys are ignored and down or up may
  // decide.
  if ((vx > 5 && pR) || (vx < -5 && pL)) {
    TurnToHeldKey();
    index = C::_dash_forward_attack;
  } else if ((vx < -5 && pR) || (vx > 5 && pL)) {
    TurnToHeldKey();
    index = C::_dash_back_attack;
  } else if (pD) {
    index = C::_dash_down_attack;
  } else if (pU) {
    index = C::_dash_up_attack;
  }
  if (SameAction(ag.get(), C::_attack, index, C::_dash_attack)) index = C::_dash_attack;
  // Runs second so that it can also catch a dash attack chosen by the line above, when that shares
  // its action with the jump attack.
  if (SameAction(ag.get(), C::_attack, index, C::_jump_attack)) index = C::_jump_attack;
  return Strike(*this, index);
}

bool ObjH::CheckDashBackAttack() {
  if (!AttackPress()) return false;
  int index = C::_dash_back_attack;
  bool turn = false;
  if ((vx > 5 && pR) || (vx < -5 && pL)) {
    index = C::_dash_forward_attack;
    turn = true;
  } else if ((vx < -5 && pR) || (vx > 5 && pL)) {
    turn = true;
  }
  if (SameAction(ag.get(), C::_attack, index, C::_dash_attack)) index = C::_dash_attack;
  if (SameAction(ag.get(), C::_attack, index, C::_jump_attack)) index = C::_jump_attack;
  // Tested only once the index is final, and before turning, so a refused attack leaves the facing
  // and the letters untouched.
  if (!AirAttackGroup(*this, index)) return false;
  if (turn) TurnToHeldKey();
  return Strike(*this, index);
}

// ---- Attack handlers

namespace {

// The combo: an attack press in a key-trigger frame chains to `next`.
void ComboLink(ObjH& h, int next) {
  // A press outside a key-trigger frame is not used up, so it can still chain if its letters stand
  // when such a frame comes.
  if (!h.AttackPress() || !h.f || !h.f->allowKeyTrigger) return;
  if (h.rid && h.keyS2 == "ga") {
    h.Ask(C::_attack, C::_down_attack);
  } else {
    if (!h.wasHorse) h.TurnToHeldKey();
    // With cat set, the chain leaves the normal order and starts the catch group at its attack 1.
    // Someone riding, or already in that group, goes on to next.
    if (h.cat && h.agi != C::_cat && h.catchAg && !h.rid) {
      h.nextAgi = C::_cat;
      h.Ask(C::_attack, C::_attack1);
    } else {
      h.Ask(C::_attack, next);
    }
  }
  h.InsertDummyKeyS();
}

}  // namespace

void ObjH::A_attack1() { ComboLink(*this, C::_attack2); }
void ObjH::A_attack2() { ComboLink(*this, C::_attack3); }
void ObjH::A_attack3() { ComboLink(*this, C::_attack4); }
// The chain ends here: a press during attack 4 links to nothing.
void ObjH::A_attack4() {}
void ObjH::A_up_attack() {}
void ObjH::A_down_attack() {}
void ObjH::A_forward_attack() {}
void ObjH::A_run_attack() {}
void ObjH::A_back_attack() {}

namespace {

// An air attack lands into its action's landing action, or into `fallback`.
void LandAirAttack(ObjH& h, int fallback) {
  if (h.a && h.a->landAi != -1) {
    // y grows downward, and footY is the reach below y. With landY 0 and footY 80, y -85 is still
    // in the air, while y -78 has landed and is set to -80. A frame marked onGround has no reach
    // to add.
    const int foot_ = !h.f || h.f->onGround ? 0 : h.f->footY;
    if (h.vy < 0 || h.y + foot_ < h.landY) return;
    h.y = h.landY - foot_;
    // The landing action brings its own group, so all three request fields are set together.
    h.nextAgi = h.a->landAgi;
    h.nextAti = h.a->landAti;
    h.nextAi = h.a->landAi;
    h.MakeDustNow();
    h.Sound(G::sfxRun2);
    return;
  }
  if (h.IfLandSetATo(C::_basic, fallback)) h.Sound(G::sfxRun2);
}

// Riding, attack indexes 7 to 14 are the riding attacks.
bool Riding(const ObjH& h) { return h.agi == C::_rid; }

}  // namespace

void ObjH::A_jump_attack() {
  if (!Riding(*this)) LandAirAttack(*this, C::_jump_land);
}

void ObjH::A_jump_up_attack() {
  if (!Riding(*this) && IfLandSetATo(C::_basic, C::_jump_land)) Sound(G::sfxRun2);
}

void ObjH::A_jump_down_attack() { A_jump_up_attack(); }
void ObjH::A_jump_forward_attack() { A_jump_up_attack(); }

void ObjH::A_dash_attack() {
  if (!Riding(*this)) {
    LandAirAttack(*this, C::_dash_land);
    return;
  }
  // The riding run attack chains on while the mount runs.
  if (!AttackPress() || !f || !f->allowKeyTrigger || !rid || !MountRuns(*rid)) return;
  // Only an attack press in a key-trigger frame gets here, and the mount must still be running;
  // otherwise the riding attack simply plays out.
  Ask(C::_attack, keyS2 == "ga" ? C::_down_attack : C::_rid_run_attack);
  InsertDummyKeyS();
}

void ObjH::A_dash_up_attack() {
  if (!Riding(*this) && IfLandSetATo(C::_basic, C::_dash_land)) Sound(G::sfxRun2);
}

void ObjH::A_dash_down_attack() { A_dash_up_attack(); }
void ObjH::A_dash_forward_attack() { A_dash_up_attack(); }

void ObjH::A_dash_back_attack() {
  if (IfLandSetATo(C::_basic, C::_dash_land)) Sound(G::sfxRun2);
}

// ---- Catch, pick and kneel

void ObjH::A_basic_catch() {
  if (!AttackPress() || !GroupHas(C::_attack, C::_rid_catch_attack)) return;
  InsertDummyKeyS();
  // Forward is tested first, then down, then up, so forward wins when several keys are held.
  Ask(C::_attack, HoldingForward() ? C::_rid_catch_forward_attack
                  : pD             ? C::_rid_catch_down_attack
                  : pU             ? C::_rid_catch_up_attack
                                   : C::_rid_catch_attack);
}

void ObjH::A_pick_item() {
  if (!FinalTick() || y < landY || !heavyAg) return;
  // The group changes only when the current one lacks the action; otherwise the character stays in
  // it.
  if (!GroupHas(C::_basic, C::_picked_item)) nextAgi = C::_nor;
  Ask(C::_basic, C::_picked_item);
}

void ObjH::A_picked_item() {}

void ObjH::A_kneel() {
  if (FinalTick() && !wasHorse) dur = 0;  // it stays kneeling
  // Called on each tick, not just the last, and after dur may have been reset.
  CheckHP0();
}
