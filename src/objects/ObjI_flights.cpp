#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "sprite/Frame.h"
#include "world/World.h"

namespace {

// The owner that steers or aims: a character still in the match.
ObjH* SteeringOwner(Obj* owner) {
  auto* h = dynamic_cast<ObjH*>(owner);
  return h && !h->deleted ? h : nullptr;
}

// A step toward `to` along one axis; none when already there.
void StepToward(double& v, double by, double from, double to) {
  if (to > from) {
    v += by;
  } else if (to < from) {
    v -= by;
  }
}

}  // namespace

void ObjI::SpecialFlight() {
  switch (f->fSpec) {
    case C::_fSpec_upDownArrows: ArrowRain(); break;
    case C::_fSpec_boomerang: Boomerang(); break;
    case C::_fSpec_chaseball: HomingBall(1); break;
    case C::_fSpec_chaseball2: HomingBall(2); break;
    case C::_fSpec_chaseball3: HomingBall(3); break;
    case C::_fSpec_chasebat: HomingBat(); break;
    case C::_fSpec_easonball: GrowingBall(1); break;
    case C::_fSpec_easonball2: GrowingBall(2); break;
    case C::_fSpec_easonball3: GrowingBall(3); break;
    case C::_fSpec_easonball4: GrowingBall(4); break;
    default: break;
  }
}

// A castle is aimed at before its gate; any other target at itself.
void ObjI::AimAt(const Obj& t) {
  if (t.ite_type == C::_itemType_castle) {
    tgx = ToInt32(t.facing == 0 ? t.x - 748 : t.x + 748);
    tgz = ToInt32(t.z + 306);
  } else {
    tgx = ToInt32(t.x);
    tgz = ToInt32(t.z);
  }
}

void ObjI::ArrowRain() {
  if (ObjH* h = SteeringOwner(aOwner)) {
    if (!h->tg) {
      if (h->pR) {
        if (vx < 16) vx += 4;
      } else if (h->pL) {
        if (vx > -16) vx -= 4;
      }
      if (h->pU) {
        if (vz > -6) vz -= 1;
      } else if (h->pD) {
        if (vz < 6) vz += 1;
      }
    } else {
      const Obj& t = *h->tg;
      AimAt(t);
      // The scatter spreads wider along the stage, or in depth before a castle.
      if (t.ite_type == C::_itemType_castle) {
        tgx = ToInt32(tgx + bvz * 60);
        tgz = ToInt32(tgz + bvx * 80);
      } else {
        tgx = ToInt32(tgx + bvx * 80);
        tgz = ToInt32(tgz + bvz * 60);
      }
      if (tgx > x + 100) {
        if (vx < 16) vx += 2;
      } else if (tgx < x - 100) {
        if (vx > -16) vx -= 2;
      } else {
        vx = (tgx - x) / 6.25;
      }
      if (tgz > z + 60) {
        if (vz < 6) vz += 1;
      } else if (tgz < z - 60) {
        if (vz > -6) vz -= 1;
      } else {
        vz = (tgz - z) / 10;
      }
    }
    x += bvx;
    z += bvz;
  }
  if (vy < 0 && bvx == 0 && bvz == 0) {
    bvx = Global::NextRandom() * 6 - 3;
    bvz = Global::NextRandom() * 3 - 1.5;
    vx = facing == 0 ? 14 : -14;
  }
  if (vy > 0 && o < 90) o = 90;  // it points down
}

void ObjI::Boomerang() {
  vy = 0;
  --lifeTime;
  if (lifeTime < -35) {
    Obj* owner = aOwner;
    if (!owner) return;
    // Caught by its owner, deleted or not.
    if (std::fabs(x - owner->x) < 50 && std::fabs(z - owner->z) < 50 && std::fabs(y - owner->y) < 160) {
      owner->mp = std::min(owner->mMp, owner->mp + 200);
      if (world) world->PlaySfx(G::sfxSwingSword3, ix, iy, iz, true);
      useAb = false;
      CheckClearAedList();
      Delete();
      return;
    }
    vx = std::clamp(owner->x - x, -75.0, 75.0);
    vz = std::clamp(owner->z - z, -35.0, 35.0);
    vy = owner->y < y - 150 ? -20 : owner->y > y + 150 ? 20 : 0;
  } else if (lifeTime < -20) {
    vx /= 1.2;
    vz /= 1.2;
    if (lifeTime == -33) facing = 1 - facing;
  }
}

// Balls cycle between the two frames of their pair instead of restarting.
void ObjI::CycleBallFrames() {
  if (!EndOfAction()) return;
  nextAi = -1;
  dur = -1;
  ShowFrame(fi - 1);
}

void ObjI::GrowingBall(int size) {
  const bool right = facing == 0;
  vx += right ? 2.2 : -2.2;
  static constexpr double kGrowAt[] = {20, 35, 50};
  if (size < 4) {
    const double at = kGrowAt[size - 1];
    if (right ? vx >= at : vx <= -at) ShowFrame(fi + 2);  // the same place in the next size's pair
  }
  vx = right ? std::min(vx, 60.0) : std::max(vx, -60.0);
  CycleBallFrames();
}

// Homes in on the owner's target while the flight clock allows, else speeds on
// along the facing. `bat`: a player's unlimited mana runs the clock faster.
void ObjI::HomeOrSpeedOn(int homingSteps, double step, double stepZ, double capZ, double climb, bool bat) {
  --lifeTime;
  ObjH* h = SteeringOwner(aOwner);
  if (lifeTime > -homingSteps && h && h->tg && dura > 1) {
    if (bat && h->team == 0 && (h->mpu > 330 || h->mp_add > 9999)) lifeTime -= 10;
    const Obj& t = *h->tg;
    AimAt(t);
    StepToward(vx, step, x, tgx);
    StepToward(vz, stepZ, z, tgz);
    vz = std::clamp(vz, -capZ, capZ);
    vy = t.y < y - 100 ? -climb : t.y > y + 100 ? climb : 0;
  } else {
    vx += facing == 0 ? step : -step;
  }
}

void ObjI::HomingBall(int level) {
  HomeOrSpeedOn(90, 1.5, 0.5, 10, 2, false);
  // One speed level per step at most, by the speed along the way it moves.
  const bool right = vx > 0;
  const double speed = right ? vx : -vx;
  if (level == 3 && speed <= 27) {
    ShowFrame(fi - 2);
  } else if (level == 1 && speed >= 18) {
    ShowFrame(fi + 2);
  } else if (level < 3 && speed > 36) {
    ShowFrame(fi + 2);
  } else if (level > 1 && speed < 18) {
    ShowFrame(fi - 2);
  }
  facing = right ? 0 : 1;
  vx = right ? std::min(vx, 40.0) : std::max(vx, -40.0);
  CycleBallFrames();
}

void ObjI::HomingBat() {
  HomeOrSpeedOn(120, 2.3, 1, 8, 3, true);
  const bool right = vx > 0;
  facing = right ? 0 : 1;
  vx = right ? std::min(vx, 35.0) : std::max(vx, -35.0);
}
