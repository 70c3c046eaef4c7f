/*
 * Holds the helpers that the state handlers share: starting runs and dashes, landing, running out
 * of hp, switching actions, and the dust, smoke and ice effects. Most switches are only requested,
 * through nextAgi, nextAti and nextAi, while speeds and positions change at once. Dust and burn
 * smoke share the counter dust, so a puff of one delays the other.
 */
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjE.h"
#include "objects/ObjH.h"
#include "platform/api/Numeric.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "world/World.h"

namespace {

struct Plane {
  double x = 0, z = 0;
};

// Speed `s` toward the facing, into the depth by `up`/`down`; a diagonal
// keeps `dia` of both parts.
Plane PlaneVelocity(int facing, double s, bool up, bool down, double zDivisor, double dia) {
  // Up wins when both depth keys are held, and negative z is up.
  Plane v{facing == 0 ? s : -s, 0};
  if (up) {
    v.z = -s * zDivisor;
  } else if (down) {
    v.z = s * zDivisor;
  }
  if (v.x != 0 && v.z != 0) {
    v.x *= dia;
    v.z *= dia;
  }
  return v;
}

double SpeedXRate(const ObjH& h) { return h.ag ? h.ag->speedXRate : 1; }
double SpeedYRate(const ObjH& h) { return h.ag ? h.ag->speedYRate : 1; }

bool MonsterMount(const Spt& s) { return s.id == "horse_monster" || s.id == "horse_triceratops"; }

}  // namespace

void ObjH::Run_Displace() { Plane_Displace(spt->runSpeedX * SpeedXRate(*this)); }

void ObjH::Plane_Displace(double speed) {
  const Plane v = PlaneVelocity(facing, speed, pU, pD, zDiv, diaDiv);
  vx = v.x;
  vz = v.z;
}

void ObjH::DashStarted() { StartDash(C::_dash, facing); }

// The side is passed apart from facing, so a backward dash moves away from the facing without
// turning the body.
void ObjH::DashBackStarted() { StartDash(C::_dash_back, 1 - facing); }

// A dash toward `side` (0 right, 1 left): its depth by the held key or the last letter.
void ObjH::StartDash(int index, int side) {
  nextAti = C::_basic;
  nextAi = index;
  const Plane v = PlaneVelocity(side, spt->dashSpeedX * SpeedXRate(*this), pU || keyS1 == "u", pD || keyS1 == "d",
                                zDivDash, diaDivDash);
  vx = v.x;
  vz = v.z;
  vy = spt->dashSpeedY * SpeedYRate(*this);
  // The first step is taken here already, so the body leaves the ground on the tick the dash is
  // requested.
  x += vx;
  z += vz;
  y += vy;
  MakeDustNow();
  if (world) world->PlaySfx(G::sfxJump, ix, iy, iz, !quiet);
}

bool ObjH::IfLandSetATo(int type_, int index) {
  lfooty = !f || f->onGround ? 0 : f->footY;
  // A rising body never lands, even when it is still at ground level.
  if (vy < 0 || y + lfooty < landY) return false;
  y = landY - lfooty;
  // The normal group takes over when the current one lacks the landing, or when it is a catching
  // or holding group whose victim or item is gone.
  if (!ActionOf(ag.get(), type_, index) || (agi == C::_cat && !cat) || (agi == C::_hea && !ite)) nextAgi = C::_nor;
  nextAti = type_;
  nextAi = index;
  MakeDustNow();
  return true;
}

void ObjH::CheckHP0() {
  if (hp > 0) return;
  hp = 0;
  if (type == Spt::HUMAN) {
    nextAgi = C::_nor;
    nextAti = C::_hurt;
    nextAi = have_fall_action ? C::_fall1 : C::_lie;
  } else if (type == Spt::HORSE) {
    // A mount passes here twice. The first time it drops its rider and rolls; when hp is still 0
    // later, it runs off with an invC of -50, and A_run ends it once invC is no longer negative.
    if (!die) {
      nextAti = C::_basic;
      nextAi = C::_roll;
      vx = vy = vz = 0;
      rod = nullptr;
      ClearSteering();
      if (Global::storyMode && horseOwner && MonsterMount(*spt)) {
        // An owned monster fights on by itself.
        type = Spt::HUMAN;
        hp = mHp;
        horseLife = 0;
        LabelBig = 0;
        displayName = spt->name;
      } else {
        die = true;
        if (world) world->RemoveObjFromObj(this);
      }
    } else {
      nextAti = C::_basic;
      nextAi = C::_run;
      invC = -50;
      rod = nullptr;
    }
  }
}

bool ObjH::TryGotoAction(int type_, int index) {
  // The current group is tried before the normal one, and nextAgi changes only for the latter. On
  // false nothing has been touched, so the caller can test another move.
  if (ActionOf(ag.get(), type_, index)) {
    InsertDummyKeyS();
    nextAti = type_;
    nextAi = index;
    return true;
  }
  if (ActionOf(normalAg.get(), type_, index)) {
    InsertDummyKeyS();
    nextAgi = C::_nor;
    nextAti = type_;
    nextAi = index;
    return true;
  }
  return false;
}

void ObjH::MakeDust() {
  if (disableDust || !world) return;
  ++dust;
  // At most one puff appears per tick, but each call still raises the counter, so several calls in
  // a tick bring the next puff closer.
  if (lastDustTime == world->clock) return;
  if (dust > dustLimit) MakeDustNow();
}

void ObjH::MakeDustNow() {
  if (!world || lastDustTime == world->clock) return;
  lastDustTime = world->clock;
  dust = 0;
  world->AddObjT(World::dustF, ix, iz + 2, landY, 0, 1, World::dustBlend, World::dustZ);
}

void ObjH::MakeBurnSmoke() {
  if (isSoldier || !world) return;
  ++dust;
  if (lastSmokeTime == world->clock || dust <= smokeLimit) return;
  lastSmokeTime = world->clock;
  dust = 0;
  const double r1 = Global::NextRandom();
  const double r2 = Global::NextRandom();
  world->AddObjT(World::burnSmokeF, ToInt32(ix + 35 + (120 * r1 - 60) + vx), ToInt32(iz + 2 + vz),
                 ToInt32(iy + (100 * r2 - 50) + vy), 0, 1, World::dustBlend, World::dustZ);
}

void ObjH::MakeBurnSmoke3() {
  if (isSoldier || !world) return;
  dust = 0;
  const int z2 = ToInt32(iz + 2 + vz);
  const double dx[] = {60, 0, -60};
  const int dy[] = {-75, -150, -75};
  for (int k = 0; k < 3; ++k) {
    const double r = Global::NextRandom();
    world->AddObjT(World::burnSmokeF, ToInt32(ix + dx[k] + (60 * r - 30) + vx), z2, iy + dy[k], 0, 1,
                   World::dustBlend, World::dustZ);
  }
}

void ObjH::MakeBurnSmoke3Land() {
  if (!world) return;
  dust = 0;
  const int z2 = ToInt32(iz + 2 + vz);
  auto puff = [&](double x0, int height) {
    const double r = Global::NextRandom();
    world->AddObjT(World::burnSmokeF, ToInt32(x0 + (60 * r - 30) + 2 * vx), z2, height, 0, 1, World::dustBlend,
                   World::dustZ);
  };
  if (!isSoldier) {
    puff(ix + 60, landY - 75);
    puff(ix - 60, landY - 75);
  }
  // Soldiers get only these two puffs; the second lies 120 behind the body.
  puff(ix, landY - 100);
  puff(facing == 0 ? ix - 120 : ix + 120, landY - 100);
}

namespace {

// One ice piece of `frame`: three draws give its hop, then it starts a little
// along its path. `high` hops are steeper and narrower.
void IcePiece(ObjH& h, int frame, bool high) {
  std::shared_ptr<ObjE> e =
      h.world->AddObjT(frame, ToInt32(h.x), ToInt32(h.z), ToInt32(h.y), h.facing, 1, std::nullopt, true);
  // The three draws and the flip of dir happen even when no piece was made, so a failure doesn't
  // shift the random sequence or the alternation of sides.
  const double r1 = Global::NextRandom();
  const double r2 = Global::NextRandom();
  const double r3 = Global::NextRandom();
  const double d = ObjH::dir;
  ObjH::dir = -ObjH::dir;
  if (!e) return;
  e->gravitable = true;
  if (high) {
    // For draws from 0 to 1 a high hop starts with a vy of -60 to -40 and a vx within 15; a low
    // one with -35 to -20 and within 25.
    e->vy = r1 * 20 - 60;
    e->vx = (r2 * 30 - 15) * d;
  } else {
    e->vy = r1 * 15 - 35;
    e->vx = (r2 * 50 - 25) * d;
  }
  e->vo = (r3 * 5 + 1) * d;
  // The head start is uneven: two steps of height, eight of width and five of turning.
  e->y += e->vy * 2;
  e->x += e->vx * 8;
  e->o = ToInt32(e->o + e->vo * 5);
  e->landY = h.landY;
}

}  // namespace

void ObjH::CreateIcePieces() {
  if (!world) return;
  world->PlaySfx(G::sfxIce2, ix, iy, iz, !quiet);
  for (int k = 0; k < 3; ++k) {
    // Three frames with two low and two high hops each make twelve pieces.
    for (bool high : {false, false, true, true}) IcePiece(*this, World::icePieceF + k, high);
  }
}

void ObjH::CreateIcePieces2() {
  if (!world) return;
  for (int k = 1; k < 3; ++k) IcePiece(*this, World::icePieceF + k, Global::NextRandom() <= 0.5);
}
