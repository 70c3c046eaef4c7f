/*
 * Turns held keys and recent key letters into jumps, rolls and somersaults, and handles the spin
 * of something held. A take-off sets the speeds and moves the character in the same step; the
 * airborne methods then steer or attack until the landing test asks for a landing action. On
 * landing the dash is tried before the roll, so one set of keys starts only one of them. Most
 * moves charge stamina as they start, and the letters behind a move may be consumed with a dummy
 * letter so that they don't fire twice.
 */
#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "world/World.h"

namespace {

// The somersault's leap: fixed numbers, not sprite fields.
constexpr double kSomersaultVy = -27;
constexpr double kSomersaultVx = 1.3;

bool OneOf(const std::string& s, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* k) { return s == k; });
}

// A leap from the ground at (vx, vy): dust and the jump sound; held up or down
// it turns by `dia` and goes into the depth at `zdiv` of its speed; it moves at once.
void Leap(ObjH& h, double vx, double vy, bool up, bool down, double dia, double zdiv) {
  h.vx = vx;
  h.vy = vy;
  h.MakeDustNow();
  h.Sound(G::sfxJump);
  // The depth speed comes from the already reduced `vx`: 20 with dia 0.7 and zdiv 0.5 gives vx 14
  // and vz 7. Without a depth key `vz` keeps its old value.
  if (up || down) {
    h.vx *= dia;
    h.vz = (up ? -1 : 1) * std::fabs(h.vx) * zdiv;
  }
  h.x += h.vx;
  h.z += h.vz;
  h.y += h.vy;
}

}  // namespace

// ---- After-landing key tests

bool ObjH::CheckRoll() {
  if (!ActionOf(normalAg.get(), C::_basic, C::_roll) || dizzy < 0) return false;
  // The guard letter must be newer than `lastGuard`, so a guard already acted on doesn't also
  // start a roll. Holding a character or item rules it out.
  if (keyS1 != "g" || keyL[9] <= lastGuard || cat || ite) return false;
  nextAgi = C::_nor;
  Ask(C::_basic, C::_roll);
  ChargeStamina(stRollDeducted);
  return true;
}

bool ObjH::CheckRollAfterLand() {
  if (!GroupHas(C::_basic, C::_roll)) return false;
  const bool tap = keyS1 == "g" && keyL[9] > lastGuard;
  // With a direction typed after it, the guard letter is the last but one, so its time is at
  // position 8.
  const bool tapAndKey = OneOf(keyS2, {"gu", "gd", "gl", "gr"}) && keyL[8] > lastGuard;
  if (!tap && !tapAndKey) return false;
  // The group and type stay: a lying character's turn asks for the type itself.
  nextAi = C::_roll;
  ChargeStamina(stRollDeducted);
  TurnToHeldKey();
  return true;
}

bool ObjH::CheckDashAfterLand() {
  if (st < stDashDeducted * spt->st_rate || !GroupHas(C::_basic, C::_dash)) return false;
  const bool fires = JumpPress() || OneOf(keyS2, {"uu", "dd", "rr", "ll"}) ||
                     (OneOf(keyS3, {"rur", "rdr", "lul", "ldl"}) && RecentCommand()) ||
                     OneOf(keyS3, {"rru", "rrd", "llu", "lld"});
  if (!fires) return false;
  ChargeStamina(stDashDeducted);
  // Letters are relative to the facing, so "r" means forward and no turn is needed. `pR` and `pL`
  // are real directions, which is why those branches set `facing`.
  if (keyS1 == "r" || keyS2 == "ru" || keyS2 == "rd") {
    DashStarted();
  } else if (keyS1 == "l" || keyS2 == "lu" || keyS2 == "ld") {
    DashBackStarted();
  } else if (pR) {
    facing = 0;
    DashStarted();
  } else if (pL) {
    facing = 1;
    DashStarted();
  } else if ((facing == 0 && landVx > -3) || (facing == 1 && landVx < 3)) {
    DashStarted();
  } else {
    DashBackStarted();
  }
  return true;
}

void ObjH::SkyRollStart(bool up, bool down) {
  Leap(*this, facing == 0 ? DashSpeedX() : -DashSpeedX(), DashSpeedY(), up, down, diaDivDash, zDivDash);
}

bool ObjH::CheckSomerSault() {
  if (st < stJumpDeducted * spt->st_rate) return false;
  // Forward includes a slight backward drift: at facing 0 a landing speed of -3 still counts, and
  // a held key ahead overrides any speed. This decides between sky roll and somersault for the
  // plain jump letters.
  faceFwdVx = (facing == 0 && (landVx >= -3 || pR)) || (facing == 1 && (landVx <= 3 || pL));
  const bool jumpLetters = OneOf(keyS2, {"uu", "dd", "ju", "jd"}) || keyS1 == "j";
  const bool up = pU || keyS1 == "u", down = pD || keyS1 == "d";
  if (GroupHas(C::_basic, C::_sky_roll) &&
      ((faceFwdVx && jumpLetters) || keyS2 == "rr" || (OneOf(keyS3, {"rur", "rdr"}) && RecentCommand()) ||
       OneOf(keyS3, {"rru", "rrd"}))) {
    // The sky roll pays the jump cost twice.
    ChargeStamina(stJumpDeducted);
    ChargeStamina(stJumpDeducted);
    nextAi = C::_sky_roll;
    SkyRollStart(up, down);
    InsertDummyKeyS();
    return true;
  }
  if (GroupHas(C::_basic, C::_somersault) &&
      ((!faceFwdVx && jumpLetters) || keyS2 == "ll" || (OneOf(keyS3, {"lul", "ldl"}) && RecentCommand()) ||
       OneOf(keyS3, {"llu", "lld"}))) {
    ChargeStamina(stJumpDeducted);
    nextAi = C::_somersault;
    // The somersault goes against the facing, faster than a plain jump by the fixed factor.
    const double s = kSomersaultVx * JumpSpeedX();
    Leap(*this, facing == 0 ? -s : s, kSomersaultVy, up, down, diaDiv, zDiv);
    InsertDummyKeyS();
    return true;
  }
  return false;
}

// ---- Jumps

void ObjH::A_jump_start() {
  if (type == Spt::HORSE) Run_Displace();
  // The leap waits for the last tick of the crouch and needs the ground underfoot.
  if (!FinalTick() || y < landY) return;
  Ask(C::_basic, C::_jump);
  const double j = JumpSpeedX();
  double hx = 0, hz = 0;
  if (ai == C::_jump_forward_start) {
    hx = facing == 0 ? j : -j;
  } else if (pR) {
    facing = 0;
    hx = j;
  } else if (pL) {
    facing = 1;
    hx = -j;
  }
  if (pU || keyS1 == "u") {
    hz = -j * zDiv;
  } else if (pD || keyS1 == "d") {
    hz = j * zDiv;
  }
  // Any movement, even pure depth, makes this a forward jump; only a jump straight up keeps the
  // plain action.
  if (hx != 0 || hz != 0) Ask(C::_basic, C::_jump_forward);
  if (hx != 0 && hz != 0) {
    hx *= diaDiv;
    hz *= diaDiv;
  }
  vx = hx;
  vz = hz;
  vy = JumpSpeedY();
  x += vx;
  z += vz;
  y += vy;
  MakeDustNow();
  Sound(G::sfxJump);
}

void ObjH::A_jump_forward_start() { A_jump_start(); }

void ObjH::A_jump() {
  if (type == Spt::HUMAN && hp <= 0) {
    // A character that dies in mid-jump leaves it here, going to the first fall pose or straight
    // to lying if it has no fall actions.
    hp = 0;
    nextAgi = C::_nor;
    Ask(C::_hurt, have_fall_action ? C::_fall1 : C::_lie);
    return;
  }
  if (FinalTick()) --dur;  // the last frame holds until landing
  if (IfLandSetATo(C::_basic, C::_jump_land)) {
    Sound(G::sfxRun2);
    return;
  }
  // Only a jump higher than 100 above the stage floor attacks, guards and steers.
  if (type == Spt::HORSE || y >= -100) return;
  if (!CheckJumpAttack()) CheckGuard();
  // Steering works only on the way down.
  if (vy <= 0) return;
  const double j = JumpSpeedX();
  // Adds speed only below half the jump speed, so it never slows a faster leap: with j 20, vx
  // climbs by 2 until it reaches 10, and 14 is left alone.
  if (pR && vx < j / 2) {
    vx += j / 10;
  } else if (pL && vx > -j / 2) {
    vx -= j / 10;
  }
  const double jz = j * diaDiv;
  if (pD && vz < jz / 2) {
    vz += jz / 10;
  } else if (pU && vz > -jz / 2) {
    vz -= jz / 10;
  }
}

void ObjH::A_jump_forward() { A_jump(); }

void ObjH::A_jump_land() {
  if (type == Spt::HORSE) {
    // A mount runs on after landing if forward is held or its rider is hurt; otherwise nothing is
    // asked for here.
    if (HoldingForward() || (rod && rod->ati == C::_hurt)) {
      Run_Displace();
      if (FinalTick()) Ask(C::_basic, C::_run);
    }
    return;
  }
  if (!FrameEndTick() || y < landY) return;
  if (!CheckDashAfterLand()) CheckRollAfterLand();
}

// ---- Rolls, somersaults and the last landing

void ObjH::A_roll() {
  MakeDust();
  if (f && f->allowKeyTrigger) {
    // The rolling frames move the position at once.
    double hx = facing == 0 ? RunSpeed() : -RunSpeed();
    double hz = pU ? -WalkSpeed() * zDiv : pD ? WalkSpeed() * zDiv : 0;
    if (hx != 0 && hz != 0) {
      hx *= diaDiv;
      hz *= diaDiv;
    }
    x += hx;
    z += hz;
    return;
  }
  // Frames that don't roll end any running protection first, then ApplyRollInvc decides on the
  // roll's own.
  if (invC > 0) invC = 0;
  useAb = false;
  ApplyRollInvc();
}

void ObjH::A_sky_roll() {
  if (IfLandSetATo(C::_basic, C::_final_land)) {
    Sound(G::sfxRun2);
    return;
  }
  // A dash attack out of the roll limits the falling speed, which leaves more time in the air for
  // it.
  if (CheckDashAttack() && vy > defDashAttackVy) vy = defDashAttackVy;
}

void ObjH::A_somersault() {
  if (FinalTick()) --dur;
  if (!f || y + f->footY < landY || vy < 0) return;
  useAb = false;
  MakeDustNow();
  Sound(G::sfxJump);
  // Puts the feet exactly on the ground before the second hop, so its height doesn't depend on how
  // far the last step sank in.
  y = landY - f->footY;
  // The second hop backward, whatever stamina is left.
  const double j = JumpSpeedX();
  vx = facing == 0 ? -kSomersaultVx * j : kSomersaultVx * j;
  vy = kSomersaultVy;
  if (pU || keyS1 == "u") {
    vx *= diaDiv;
    vz = -j * zDiv;
  } else if (pD || keyS1 == "d") {
    vx *= diaDiv;
    vz = j * zDiv;
  }
  ChargeStamina(stJumpDeducted);
  Ask(C::_basic, C::_somersault2);
  x += vx;
  z += vz;
  y += vy;
}

void ObjH::A_somersault2() {
  if (FinalTick()) --dur;
  if (IfLandSetATo(C::_basic, C::_final_land)) Sound(G::sfxRun2);
}

void ObjH::A_final_land() {
  if (CheckAttack()) return;
  if (!FrameEndTick() || y < landY) return;
  if (!CheckDashAfterLand()) CheckRollAfterLand();
}

void ObjH::A_basic_guard() {
  if (FinalTick()) --dur;
  if (CheckAttack()) return;
  // The guard outlasts the key: it ends only when the key is up and 15 steps have passed since
  // `lastGuard`.
  if ((keyP & C::_kG) || world->clock < lastGuard + 15) return;
  Ask(C::_basic, C::_stand);
}

// ---- The spin of a held character or item, and its end (a mount's turn)

void ObjH::A_rotate() {
  const bool holding = (cat && !cat->deleted) || (ite && !ite->deleted);
  if (FinalTick()) {
    // Turns left in `rotateC` go on by themselves and take up to 20 mp, even with less left. After
    // that each turn needs a new guard letter and more than 20 mp, until `rotateC` is down to
    // `rotateCmin`.
    if (rotateC > 0 && holding) {
      mp = std::max(0.0, mp - 20);
      --rotateC;
      Ask(C::_attack, C::_rotate);
    } else if (keyS1 == "g" && mp > 20 && rotateC > rotateCmin && holding) {
      mp -= 20;
      --rotateC;
      InsertDummyKeyS();
      Ask(C::_attack, C::_rotate);
    } else {
      Ask(C::_basic, C::_rotate_end);
    }
    return;
  }
  const double w = WalkSpeed();
  double hx = HoldingForward() ? (facing == 0 ? w : -w) : 0;
  double hz = pU ? -w * zDiv : pD ? w * zDiv : 0;
  if (hx != 0 && hz != 0) {
    hx *= diaDiv;
    hz *= diaDiv;
  }
  // The spinner walks at half speed, and only forward or in depth.
  x += hx / 2;
  z += hz / 2;
}

void ObjH::A_rotate_end() {
  rotateC = rotateC0;
  if (!wasHorse) return;
  if (pR) {
    ax += WalkSpeed() / 3;
  } else if (pL) {
    ax -= WalkSpeed() / 3;
  }
  // A mount turns round on the marked frame's last tick, unless its rider is in some action other
  // than a basic one.
  if (FrameEndTick() && f && f->allowKeyTrigger && (!rod || rod->ati == C::_basic)) facing = 1 - facing;
}
