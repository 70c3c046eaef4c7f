/*
 * Steers a computer-played character by turning the offsets to its target (tgdx and tgdz, with
 * absolute values tgdxA and tgdzA) into held keys and inserted key sequences. Each approach gives
 * way to AiRegionWalk while the target is far off in another region. Apart from riders in the
 * melee and range members, a 0.33 draw then gates the steering, so about two calls in three leave
 * the keys as they were. The item, horse, castle and camp members return nothing and report a
 * dropped target by clearing tg.
 */
#include <cmath>
#include <cstdlib>

#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "sprite/Spt.h"
#include "stage/Bg.h"
#include "world/World.h"

// How the computer player closes in on (or, at range, keeps its distance
// from) its target: one member per kind of target. Conditions are read left
// to right and a draw is made only where its test is reached.

namespace {

double Rand() { return Global::NextRandom(); }

// num / den above k, with a depth of 0 making the ratio infinite (or no
// number when both are 0, which compares false).
bool RatioAbove(int num, int den, double k) {
  if (den == 0) return num > 0;
  // The cast comes before the division so that the fraction survives: 500 over 200 is 2.5 and not
  // above 2.5, while 501 over 200 is.
  return static_cast<double>(num) / den > k;
}

bool RatioBelow(int num, int den, double k) {
  if (den == 0) return false;
  return static_cast<double>(num) / den < k;
}

bool Hurt(const Obj& o) { return o.ati == C::_hurt; }

bool BasicRun(const Obj& o) { return o.ati == C::_basic && o.ai == C::_run; }

}  // namespace

// True means that the walk toward the target's region has taken over and the caller must press
// nothing more. Another region alone is not enough: at exactly 1200 across and 800 deep the normal
// approach already applies.
bool ObjH::AiRegionWalk() {
  if (tg->bt_region == bt_region || !(tgdxA > 1200 || tgdzA > 800)) return false;
  AiApproachRegion(tg->bt_region);
  return true;
}

// Leaves a dead band of d on both sides: with d 45, a tgdz of 46 presses down, -46 presses up, and
// -45 to 45 releases both keys.
void ObjH::AiLineUp(int d) {
  if (tgdz > d) {
    AiPressDown();
  } else if (tgdz < -d) {
    AiPressUp();
  } else {
    AiReleaseUD();
  }
}

void ObjH::AiStepOff() {
  const Bg* bg = world->bg.get();
  // Up leads away from a target at greater z, but needs more than 200 of room beyond topY2. Within
  // 200 of botY2 up is taken whatever side the target is on. With no background, down is pressed.
  if (bg && ((z > bg->topY2 + 200 && tgdz > 0) || z > bg->botY2 - 200)) {
    AiPressUp();
  } else {
    AiPressDown();
  }
}

bool ObjH::AiLiningUpTest() const { return tgRQ <= myRQ || tgdxA < 900 || tg->mp < 50 || Hurt(*tg); }

bool ObjH::AiTowardTarget() const { return (facing == 0 && tgdx > 0) || (facing == 1 && tgdx < 0); }

// Needs rid to be set. The answer tells the caller whether it may still choose up or down: it is
// false only when the mount is being sent back toward the target.
bool ObjH::AiRiderNotFacing(bool ranged) {
  ObjH& mount = *rid;
  // A pending obsx outranks the target. It is cleared once answered, so one value gives one key
  // sequence.
  if (mount.obsx > 0) {
    AiPressRight();
    AiInsertKey("rr");
    mount.obsx = 0;
    return true;
  }
  if (mount.obsx < 0) {
    AiPressLeft();
    AiInsertKey("ll");
    mount.obsx = 0;
    return true;
  }
  const World& w = *world;
  // With 400 deep and 350 across, a melee rider turns back but a ranged one does not, since it
  // wants more than 500 across. With 400 deep and 600 across it is the other way round.
  const bool crossing = ranged ? (tgdzA > 300 && tgdxA > 500) : (tgdzA > 300 && tgdzA > tgdxA);
  if (mount.ai != C::_rotate_end && (tgdxA > 1200 || x < w.left + 200 || x > w.right - 200 || crossing ||
                                     (tg->facing != facing && tgdxA > 700))) {
    if (tgdx < 0) {
      AiInsertKey("ll");
      AiPressLeft();
    } else {
      AiInsertKey("rr");
      AiPressRight();
    }
    return false;
  }
  // Only a melee soldier never hops; a ranged rider hops whoever it is.
  if ((ranged || !isSoldier) && mount.ai == C::_run && tg->facing == facing && Rand() < 0.03) {
    AiInsertKey("j");
  } else if (facing == 0) {
    // With no reason to turn back, the rider keeps on the way it faces, even away from the target,
    // and a walking mount is urged into a run.
    AiPressRight();
    if (mount.ati == C::_basic && mount.ai == C::_walk) AiInsertKey("rr");
  } else {
    AiPressLeft();
    if (mount.ati == C::_basic && mount.ai == C::_walk) AiInsertKey("ll");
  }
  return true;
}

bool ObjH::AiApproachMelee() {
  if (AiRegionWalk()) return false;
  const World& w = *world;
  // A soldier farther than 1500 away leaves up and down alone on the branches that test this;
  // other characters choose their depth at any distance.
  const bool filtered = !isSoldier || tgdxA < 1500;
  if (rid) {
    if (faceTg) {
      // The edge test stands beside the target test, so within 200 of the left edge right is
      // pressed even for a target on the left.
      if (tgdx > 200 || x < w.left + 200) {
        AiPressRight();
        if (RatioAbove(tgdxA, tgdzA, 2.5) && Rand() < 0.2) AiInsertKey("rr");
      } else if (tgdx < -200 || x > w.right - 200) {
        AiPressLeft();
        if (RatioAbove(tgdxA, tgdzA, 2.5) && Rand() < 0.2) AiInsertKey("ll");
      } else {
        AiReleaseLR();
      }
      if (filtered) {
        // tgDash still holds the last computation of any character.
        if (tgDash) {
          AiStepOff();
        } else {
          AiLineUp(45);
        }
      }
      if (!isSoldier && rid->ai == C::_run && Rand() < 0.1 && Rand() < 0.1) AiInsertKey("j");
      return true;
    }
    if (!AiRiderNotFacing(false)) return false;
    AiLineUp(45);
    return true;
  }
  if (!(Rand() < 0.33)) return true;
  const bool nearEnd = tg->x > w.right - 300 || tg->x < w.left + 300 || tgdx < tg->RQ;
  if (nearEnd && ati == C::_basic && (Lies(*tg) || tg->invC < -5 || invC > 5 || tg->invC2 > 5) && w.clock > 200) {
    // Backs away from a target that cannot be struck now, toward the side with room.
    if ((x > w.left + 700 && tgdx > 0) || x > w.right - 700) {
      AiPressLeft();
      if (st > 300 && ai != C::_run && Rand() < 0.4) AiInsertKey("ll");
    } else {
      AiPressRight();
      if (st > 300 && ai != C::_run && Rand() < 0.4) AiInsertKey("rr");
    }
    AiStepOff();
    return false;
  }
  // Between 20 and 200 the key is pressed only to turn round: at tgdx 50 a character with facing 1
  // presses right, one with facing 0 releases.
  if (tgdx > 200 || (tgdx > 20 && facing == 1)) {
    AiPressRight();
    if (st > 300 && (tgdx > 900 || Rand() < 0.03)) AiInsertKey("rr");
  } else if (tgdx < -200 || (tgdx < -20 && facing == 0)) {
    AiPressLeft();
    if (st > 300 && (tgdx < -900 || Rand() < 0.03)) AiInsertKey("ll");
  } else {
    AiReleaseLR();
  }
  if (filtered) {
    if (AiLiningUpTest()) {
      AiLineUp(45);
    } else if (tgdxA > 1000 && tgdzA < 280) {
      AiStepOff();
    } else {
      AiReleaseUD();
    }
  }
  // With little width but much depth left, such as 200 and 200, running on would carry the
  // character past before it lines up.
  if (BasicRun(*this) && tgdzA > 180 && tgdxA < 230) AiStopRun();
  // The second draw is made only when the first fails, so a runner with st above 150 passes at
  // 0.04 + 0.96 * 0.2, about 0.23, and others at 0.04.
  if ((Rand() < 0.04 || (Rand() < 0.2 && ai == C::_run && st > 150)) && tgdxA < 850 && tgdzA < 270) AiInsertKey("j");
  return true;
}

int ObjH::AiBeyondLimits() const {
  if (!outerBound) return 0;
  if (x > world->right - kInsideLimits) return 1;
  if (x < world->left + kInsideLimits) return -1;
  return 0;
}

bool ObjH::AiApproachRange() {
  if (AiRegionWalk()) return false;
  const World& w = *world;
  const bool filtered = !isSoldier || tgdxA < 1500;
  if (rid) {
    // Within 400 even a rider facing its target goes on to AiRiderNotFacing, which rides past
    // instead of halting in reach.
    if (faceTg && tgdxA > 400) {
      if (tgdx > 850) {
        AiPressRight();
        if ((tgdx > 2500 || x < w.left + 200) && RatioAbove(tgdxA, tgdzA, 2.5) && Rand() < 0.2) AiInsertKey("rr");
      } else if (tgdx < -850) {
        AiPressLeft();
        if ((tgdx < -2500 || x > w.right - 200) && RatioAbove(tgdxA, tgdzA, 2.5) && Rand() < 0.2) AiInsertKey("ll");
      } else {
        AiReleaseLR();
      }
      if (BasicRun(*rid) && tgdxA > 600 && tgdxA < 1600) AiStopRun();
      if (filtered) {
        if (AiLiningUpTest()) {
          AiLineUp(45);
        } else if (tgdxA > 1000 && tgdzA < 280) {
          AiStepOff();
        } else {
          AiReleaseUD();
        }
      }
      if (rid->ai == C::_run && Rand() < 0.1 && Rand() < 0.1) AiInsertKey("j");
      return true;
    }
    if (!AiRiderNotFacing(true)) return false;
    if (filtered) {
      if (ati != C::_basic && tgdxA > 400) {
        AiLineUp(45);
      } else if (!Hurt(*tg)) {
        if (tgdxA < 1000 && tgdzA < 350) {
          AiStepOff();
        } else {
          AiReleaseUD();
        }
      }
    }
    return true;
  }
  if (!(Rand() < 0.33)) return true;
  // escTg carries the backing away from one call to the next. An action of its own or a dash
  // attack by the target suspends it for this call without clearing it.
  if (!escTg || ati != C::_basic || tg->ai == C::_dash_attack) {
    const int farX = withFriend ? 1200 : 3000;
    // The world's limits are answered before the target, so near an edge the character walks
    // inward even if that brings it closer.
    const int beyond = AiBeyondLimits();
    if (beyond > 0) {
      AiPressLeft();
    } else if (beyond < 0) {
      AiPressRight();
    } else if (tgdx > kRangedStandOff || (tgdx > 20 && facing == 1)) {
      AiPressRight();
      if (st > 300 && (tgdx > farX || Rand() < 0.03)) AiInsertKey("rr");
    } else if (tgdx < -kRangedStandOff || (tgdx < -20 && facing == 0)) {
      AiPressLeft();
      if (st > 300 && (tgdx < -farX || Rand() < 0.03)) AiInsertKey("ll");
    } else {
      AiReleaseLR();
    }
    if (BasicRun(*this) && tgdxA > 350 && tgdxA < (withFriend ? 800 : 1600)) AiStopRun();
    if (Rand() < 0.04 && tgdxA < 850 && tgdzA < 270) AiInsertKey("j");
    // 350 across and 200 deep is a ratio of 1.75 and too near; 400 across and 200 deep is exactly
    // 2 and goes to the wide AiLineUp(250) instead.
    if (!Hurt(*tg) && tgdxA <= 400 && (tgdzA < 150 || RatioBelow(tgdxA, tgdzA, 2)) && !withFriend) {
      // Backing away only in the first half of every 6000 steps.
      if (st > 200 && w.clock % 6000 < 3000) {
        // Only the flag is set here; the keys for backing away come on a later call that passes
        // the draw.
        escTg = true;
      } else {
        AiStepOff();
      }
    } else if (tgdxA > 400 || Hurt(*tg)) {
      AiLineUp(45);
    } else {
      AiLineUp(250);
    }
    return true;
  }
  if ((x > w.left + 700 && tgdx > 0) || x > w.right - 700) {
    AiPressLeft();
    if (st > 300 && ai != C::_run && Rand() < 0.5) AiInsertKey("ll");
  } else {
    AiPressRight();
    if (st > 300 && ai != C::_run && Rand() < 0.5) AiInsertKey("rr");
  }
  if (Rand() < 0.2) {
    if (tgRQ <= myRQ) {
      if (tgdxA > tgdzA / 2.0) AiLineUp(20);
    } else {
      AiStepOff();
    }
  }
  if (Rand() < 0.2 && ai == C::_run) AiInsertKey("j");
  // The lower bound of 100 lies below the 200 needed to start, so st hovering around one value
  // does not flip the mode.
  if (tgdxA > 900 || st < 100 || withFriend || Hurt(*tg)) escTg = false;
  return true;
}

bool ObjH::AiApproachWithItem() {
  if (AiRegionWalk()) return false;
  if (!(Rand() < 0.33)) return true;
  if (tgdx > 30) {
    AiPressRight();
    if (st > 300 && tgdx < 400 && tgdzA < tgdxA / 1.5) AiInsertKey("rr");
  } else if (tgdx < -30) {
    AiPressLeft();
    if (st > 300 && tgdx > -400 && tgdzA < tgdxA / 1.5) AiInsertKey("ll");
  } else {
    AiReleaseLR();
  }
  if (AiLiningUpTest()) AiLineUp(45);
  if (BasicRun(*this) && tgdzA > 180 && tgdxA < 230) AiStopRun();
  if (Rand() < 0.04 && tgdxA < 550 && tgdzA < 170) AiInsertKey("j");
  return true;
}

void ObjH::AiApproachItem() {
  // Giving up shows only in tg, so a caller must test it again after the call.
  if (ite || tg->hdr) {
    tg = nullptr;
    return;
  }
  if (AiRegionWalk()) return;
  if (!(Rand() < 0.33)) return;
  // Releasing first keeps a key from an earlier call from staying down inside the dead zone of 60.
  AiReleaseLR();
  if (tgdx > 0) {
    if (tgdx > 60) AiPressRight();
    if (ai != C::_run && tgdxA > 600 && Rand() < 0.8 && tgdzA < tgdxA / 1.5) AiInsertKey("rr");
  } else {
    if (tgdx < -60) AiPressLeft();
    if (ai != C::_run && tgdxA > 600 && Rand() < 0.8 && tgdzA < tgdxA / 1.5) AiInsertKey("ll");
  }
  AiLineUp(20);
}

void ObjH::AiApproachHorse() {
  if (rid || tg->rod) {
    tg = nullptr;
    return;
  }
  if (AiRegionWalk()) return;
  if (!(Rand() < 0.33)) return;
  AiReleaseLR();
  if (tgdx > 0) {
    if (tgdx > 200) AiPressRight();
    // The ratio alone would refuse short distances: at 60 across it allows less than 40 deep, so a
    // depth under 60 passes by itself.
    if (ai != C::_run && Rand() < 0.8 && (tgdzA < tgdxA / 1.5 || tgdzA < 60)) AiInsertKey("rr");
  } else {
    if (tgdx < -200) AiPressLeft();
    if (ai != C::_run && Rand() < 0.8 && (tgdzA < tgdxA / 1.5 || tgdzA < 60)) AiInsertKey("ll");
  }
  AiLineUp(20);
}

void ObjH::AiApproachCastle() {
  if (tg->team == team) {
    tg = nullptr;
    return;
  }
  if (AiRegionWalk()) return;
  // Offsets to the door: the castle's front leans with the depth behind it.
  if (tg->facing == 0) {
    // Must run before tgdz is rewritten below. Example: tgdx 1000 and tgdz -700 give 79.5, and
    // about -20 after the shift of 100.
    if (tgdz < 0) tgdx = ToInt32(tgdx + tgdz * 1.315);
    tgdx -= 100;
  } else {
    if (tgdz < 0) tgdx = ToInt32(tgdx - tgdz * 1.315);
    tgdx += 100;
  }
  // Up to 600 of negative depth is forgiven and positive depth counts as 0: -700 becomes -100,
  // -500 becomes 0. The offsets are changed in place, so they must be computed afresh before the
  // next call.
  tgdz = tgdz < -600 ? tgdz + 600 : 0;
  tgdxA = std::abs(tgdx);
  tgdzA = std::abs(tgdz);
  if (!(Rand() < 0.33)) return;
  AiReleaseLR();
  if (tg->facing == 1) {
    // The castle's facing picks the key, not the sign of tgdx.
    AiPressRight();
    if (ai != C::_run && tgdx > 600 && Rand() < 0.8 && tgdzA < tgdxA / 1.5) AiInsertKey("rr");
  } else {
    AiPressLeft();
    if (ai != C::_run && tgdx < -600 && Rand() < 0.8 && tgdzA < tgdxA / 1.5) AiInsertKey("ll");
  }
  AiLineUp(20);
  if (rid && ((tgdx > 0 && facing == 1) || (tgdx < 0 && facing == 0))) {
    AiInsertKey(tgdx > 0 ? "rr" : "ll");
  } else if ((obsx != 0 && tgdxA < 550) || (tgdxA < meleeDx && tgdzA < 30) ||
             (rid && tgdxA < meleeDx * 3 && tgdzA < 30)) {
    AiInsertKey("a");
    obsx = 0;
  } else if (!rid && tgdzA >= 30 && Rand() < 0.05) {
    AiInsertKey("j");
  }
}

void ObjH::AiApproachCamp() {
  if (tg->team == team) {
    tg = nullptr;
    return;
  }
  if (AiRegionWalk()) return;
  // Widths below are in these stretched units: a limit of 60 is met at 40 of real distance.
  tgdx = ToInt32(tgdx * 1.5);
  tgdxA = ToInt32(tgdxA * 1.5);
  if (!(Rand() < 0.33)) return;
  AiLineUp(20);
  AiReleaseLR();
  const bool gateOrFence = tg->ite_type == C::_itemType_gate || tg->ite_type == C::_itemType_fence;
  if (const auto* gate = gateOrFence ? dynamic_cast<const ObjI*>(tg) : nullptr; gate && gate->attachO) {
    // A gate hands the target on to its structure once the character is past it.
    const Obj& owner = *gate->attachO;
    const bool freeMove = goAI == cmd_FreeMove;
    if ((tgdx > 0 && owner.x < x && (freeMove || gox < x)) || (tgdx < 0 && owner.x > x && (freeMove || gox > x))) {
      // The offsets still measure the gate for the rest of this call, while the type test below
      // already reads the new target.
      tg = gate->attachO;
    }
  }
  const bool gate = tg->ite_type == C::_itemType_gate;
  const int side = tgdx > 0 ? 1 : -1;
  const int dx = tgdx * side;  // distance toward the structure's side
  if (rn && tgdzA < 200) {
    // Keeps a band of distance, 150 to 250 for a gate and 350 to 450 otherwise. Being too near
    // ends the call, so no attack follows while stepping back.
    const int farX = gate ? 250 : 450, nearX = gate ? 150 : 350;
    if (dx > farX) {
      side > 0 ? AiPressRight() : AiPressLeft();
    } else if (dx < nearX) {
      side > 0 ? AiPressLeft() : AiPressRight();
      return;
    }
  } else if (dx > 60) {
    side > 0 ? AiPressRight() : AiPressLeft();
  }
  if (ai != C::_run && tgdxA > 600 && Rand() < 0.8 && tgdzA < tgdxA / 1.5) AiInsertKey(side > 0 ? "rr" : "ll");
  if ((tgdx > 0 && facing == 1) || (tgdx < 0 && facing == 0)) {
    if (rid) {
      AiInsertKey(tgdx > 0 ? "rr" : "ll");
    } else if (tgdx > 0) {
      AiPressRight();
    } else {
      AiPressLeft();
    }
  } else if (tgdxA < 325 + meleeDx && tgdzA < 148) {
    AiInsertKey("a");
  } else if (!rid && tgdzA >= 130 && Rand() < 0.05) {
    AiInsertKey("j");
  }
}
