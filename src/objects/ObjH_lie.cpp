/*
 * Runs the per-tick handlers of a character on the ground. A_lie splits by hp into a death count
 * or a rest that ends in getting up, a turn or a roll. The handlers choose what follows by writing
 * nextAti and nextAi, so a later write in the same tick wins. A roll parks its invC in
 * invCwhenDoneRoll, and A_lie_roll applies it once the rolling frames are over. A_breakguard_sky
 * and A_dizzy likewise pick the state that follows them.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "stage/Story.h"
#include "world/ManList.h"
#include "world/World.h"

// On the ground: lying alive or beaten, the ways back up, guard breaks and
// dizziness.

void ObjH::A_lie() {
  if (hp <= 0) {
    LyingBeaten();
  } else {
    LyingAlive();
  }
}

void ObjH::LyingBeaten() {
  hp = 0;
  ++dieCounter;
  // Ice sends the count straight to 120, so the death work below runs and the body shatters in the
  // same tick, which leaves the count at 151.
  if (IceArmoured() && dieCounter < 150) dieCounter = 120;
  if (dieCounter >= 120) {
    if (dieCounter == 120) {
      invC = -30;
      // Its clones go down with it.
      if (world) {
        for (size_t k = world->obj.size(); k-- > 0;) {
          const std::shared_ptr<Obj> c = world->obj[k];
          if (!c || c->cloneParent != this) continue;
          c->hp = 0;
          if (c->ati == C::_hurt && c->ai == C::_lie) continue;
          c->SetA(C::_nor, C::_hurt, C::_fall1);
          c->vy = std::min(c->vy, -30.0);
        }
      }
    }
    if (IceArmoured() && dieCounter < 150) {
      CreateIcePieces();
      dieCounter = 151;
    }
  }
  if (dieCounter < 120) {
    // A finished fall jumps to 119, so the death work at 120 comes on the next tick; otherwise the
    // count climbs by one a tick.
    if (have_fall_action || (f && f->last)) dieCounter = 119;
    // A vs soldier with reserve lives waits its turn to come back, 24 ticks apart.
    if (world && Global::vsMode && isSoldier && team >= 0 && team <= 3 && ml && ml->reserved_remain > 0 &&
        world->winWaitC == 0) {
      // With the clock at 1000 and an old queue value of 900 this soldier gets 1024, and the next
      // one of its team 1048.
      int& queue = world->rebornQueueTime[static_cast<size_t>(team)];
      queue = queue < world->clock ? world->clock + 24 : queue + 24;
      rebornTime = queue;
    }
  }
  die = true;
  st = 0;
  mp = 0;
  if (FinalTick()) --dur;
}

void ObjH::LyingAlive() {
  if (st < mSt) st += 2;
  // Getting up is set first, so a key accepted further down overwrites it on the same tick.
  if (FinalTick()) {
    GetUpInvc();
    nextAti = C::_hurt;
    nextAi = C::_getup;
    hsd = 0;
    Sound(G::sfxRun_stop);
  }
  if (dizzy < 0 || !world) return;
  const bool recent = con >= 0 && keyL[7] > world->clock - 15;
  if (JumpPress()) {
    hsd = 0;
    TryGotoAction(C::_hurt, C::_lie_turn);
  } else if (keyS2 == "uu" || keyS2 == "dd") {
    if (TryGotoAction(C::_hurt, keyS2 == "uu" ? C::_lie_roll_up : C::_lie_roll_down)) {
      PayRoll();
      SetRollInvc();
    }
  } else if (keyS2 == "ll" || (recent && (keyS3 == "lul" || keyS3 == "ldl"))) {
    if (TryGotoAction(C::_basic, C::_roll)) {
      PayRoll();
      if (!rid) facing = 1 - facing;
      SetRollInvc();
    }
  } else if (keyS2 == "rr" || (recent && (keyS3 == "rur" || keyS3 == "rdr"))) {
    if (TryGotoAction(C::_basic, C::_roll)) {
      PayRoll();
      SetRollInvc();
    }
  }
}

void ObjH::PayRoll() {
  st = std::max(0.0, st - stRollDeducted * spt->st_rate);
  // Regenerate adds st_s squared / 800 to st each tick, so zero starts that growing bonus over.
  st_s = 0;
}

void ObjH::SetRollInvc() {
  if (isSoldier) return;
  invCwhenDoneRoll = hp < 1.5 ? 0 : con >= 0 ? -60 : 10;
}

void ObjH::ApplyRollInvc() {
  // A pending -60 replaces an invC of -30 but leaves -90 alone; a pending 10 replaces anything
  // lower, negative values included. It is cleared either way, so it can't carry over to a later
  // roll.
  const int pending = invCwhenDoneRoll;
  if (pending == 0) return;
  if (hp > 1.5 && (pending < 0 ? invC > pending : invC < pending)) invC = pending;
  invCwhenDoneRoll = 0;
  hsd = 0;
}

void ObjH::GetUpInvc() {
  // At an hp of 1.5 or less nothing is granted, and modes other than story, vs and battle leave
  // invC as it is.
  if (isSoldier || hp <= 1.5) return;
  const bool player = con >= 0;
  if (Global::storyMode) {
    const bool guarded = !player && !cloneParent && StorySpared();
    // A longer blinking of a player stays.
    invC = player ? std::min(invC, -60) : guarded ? 10 : 0;
  } else if (Global::vsMode || Global::battleMode) {
    invC = player ? std::min(invC, -30) : cloneParent ? 0 : 10;
  }
}

void ObjH::A_getup() { useAb = false; }

void ObjH::A_lie_roll() {
  MakeDust();
  if (f && f->allowKeyTrigger) {
    const double rate = ag ? ag->speedXRate : 1;
    double dx = 0;
    if (pR) {
      dx = spt->runSpeedX * rate;
    } else if (pL) {
      dx = -spt->runSpeedX * rate;
    }
    // The depth part comes from the roll chosen, while left and right need a held key. x and z are
    // written directly, so vx, friction and facing play no part.
    double dz = spt->walkSpeedX * rate * 0.5;
    if (ai == C::_lie_roll_up) dz = -dz;
    if (dx != 0 && dz != 0) {
      dx *= diaDiv;
      dz *= diaDiv;
    }
    x += dx;
    z += dz;
    return;
  }
  // The end of the roll.
  if (invC > 0) invC = 0;
  ApplyRollInvc();
}

void ObjH::A_lie_turn() {
  if (!f || !(f->allowKeyTrigger || (f->last && dur >= f->duration - 1))) return;
  if ((JumpPress() || keyS2 == "dd" || keyS2 == "uu") && ActionOf(ag.get(), C::_basic, C::_dash)) {
    if (pR) {
      facing = 0;
    } else if (pL) {
      facing = 1;
    }
    nextAti = C::_basic;
    DashStarted();
  } else if (CheckSomerSault() || CheckRollAfterLand()) {
    nextAti = C::_basic;
  }
}

void ObjH::A_lie_hit() {}
void ObjH::A_stepback() {}
void ObjH::A_caught() {}
void ObjH::A_caught_struggle() {}
void ObjH::A_caught_hit() {}
void ObjH::A_fall_hit_wall() {}

void ObjH::FaceAgainstMotion(double speed) {
  if (vx < -speed && facing == 1) {
    facing = 0;
  } else if (vx > speed && facing == 0) {
    facing = 1;
  }
}

void ObjH::A_breakguard() {
  FaceAgainstMotion(1);
  if (std::abs(vx) > 7) MakeDust();
}

void ObjH::A_breakguard_sky() {
  FaceAgainstMotion(1);
  if (!rid && FinalTick()) --dur;
  const int footY = f ? f->footY : 0;
  if (y + footY < landY || vy < 0) return;
  Sound(G::sfxRun2);
  MakeDustNow();
  // FaceAgainstMotion has already turned the body, so a drift above 5 is a backward one here. With
  // facing 0 a vx of -12 becomes -45, while -60 stays.
  if ((facing == 0 && vx < -5) || (facing == 1 && vx > 5)) {
    TryGotoAction(C::_hurt, C::_breakguard);
    vx = facing == 0 ? std::min(vx, -45.0) : std::max(vx, 45.0);
  } else if (TryGotoAction(C::_basic, C::_final_land)) {
    if ((agi == C::_cat && !cat) || (agi == C::_hea && !ite)) nextAgi = C::_nor;
  }
}

void ObjH::A_dizzy() {
  fall = 200;  // any hit knocks a dizzy character down
  // The 300 that DramaInstant sets is cut to 45 here. Only an exact 0 ends the state.
  dizzy = std::min(dizzy, 45);
  if (dizzy != 0) return;
  brk = brk0;
  brkin = 0;
  fall = 0;
  nextAti = C::_basic;
  nextAi = C::_stand;
}
