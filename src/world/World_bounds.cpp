/*
 * Loads a stage's geometry and keeps moving objects inside it. SetBg replaces the shared region,
 * key point and route tables, which GetRegionFromPoint and the army code then read. ObsAndBounds
 * runs over the objects, first pushing each out of obstacles and then holding it within the stage
 * limits, so a push can't leave anything outside them. Projectiles take their own path through
 * both steps and may end where others are just stopped.
 */
#include <algorithm>

#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "world/ObsEdge.h"
#include "world/World.h"

std::vector<Bg_region> World::region;
std::vector<Bg_keypoint> World::keypoint;
std::vector<Bg_team_ai> World::team_ai;
Bg_team_ai World::ta;

namespace {

// The region of a stage without regions: every ground point lies in it.
Bg_region DefaultRegion() {
  Bg_region r;
  r.x = r.z = -9999;
  r.w = r.h = 999999;
  r.x2 = r.z2 = 999999;
  r.mx = r.mz = 100;
  r.near.assign(12, false);
  r.near[0] = true;
  r.to1.assign(12, -1);
  r.to2.assign(12, -1);
  return r;
}

bool IsProjectile(const Obj& o) { return o.ite_type == C::_itemType_blast; }

int FrameSpecial(const Obj& o) { return o.f ? o.f->fSpec : 0; }

void EndProjectile(Obj& o, int dura) {
  if (auto* item = dynamic_cast<ObjI*>(&o)) item->dura = dura;
}

void RepelProjectile(Obj& o, double ra) {
  if (auto* item = dynamic_cast<ObjI*>(&o)) item->repelVx = ra;
  o.vy = 0;
}

}  // namespace

// Old scenery is removed even when the new background is null, but the limits and tables then keep
// their former values. The loop runs backwards so that erasing doesn't shift entries still to be
// visited.
void World::SetBg(const std::shared_ptr<Bg>& b) {
  bg = b;
  for (int k = static_cast<int>(objZ.size()) - 1; k >= 0; --k) {
    Obj& o = *objZ[k];
    if (o.type != Spt::OBJBG && o.ite_type < C::_itemType_flag) continue;
    o.inObjZ = false;
    objZ.erase(objZ.begin() + k);
  }
  objBgGened = false;
  if (!bg) return;
  left = leftTarget = leftTarget2 = leftFrom = 0;
  right = rightTarget = rightTarget2 = rightFrom = ToInt32(bg->w * 2.0);
  topy2 = bg->topY2;
  boty2 = bg->botY2;
  bgh2 = ToInt32(bg->h * 2.0);
  for (Bg_region& r : bg->region) {
    r.x2 = r.x + r.w;
    r.z2 = r.z + r.h;
    r.mx = ToInt32(r.x + r.w / 2.0);
    r.mz = ToInt32(r.z + r.h / 2.0);
  }
  region = bg->region.empty() ? std::vector<Bg_region>{DefaultRegion()} : bg->region;
  keypoint = bg->keypoint;
  team_ai = bg->team_ai;
  // Obj holds its own copies of the three tables, so they have to be replaced together with
  // World's.
  Obj::region = region;
  Obj::keypoint = keypoint;
  Obj::team_ai = team_ai;
  bg->GenRealObjBg(*this);
  mapsyr = bg->h / 2296.0;
}

// Edges count as inside and the first match wins, so a point on a shared edge belongs to the lower
// index. A point outside them all gives region 0. The match is also left in tempreg, which each
// call may overwrite.
int World::GetRegionFromPoint(int x, int z) {
  for (size_t k = 0; k < region.size(); ++k) {
    const Bg_region& r = region[k];
    if (x >= r.x && x <= r.x2 && z >= r.z && z <= r.z2) {
      tempreg = r;
      return static_cast<int>(k);
    }
  }
  if (!region.empty()) tempreg = region[0];
  return 0;
}

void World::ObsAndBounds() {
  const bool missionLike =
      Global::playing_mode == C::mode_mission || Global::playing_mode == C::mode_training;
  for (int k = static_cast<int>(obj.size()) - 1; k >= 0; --k) {
    Obj& o = *obj[k];
    if (o.ite_type < C::_itemType_flag) PushOutOfObstacles(o);
    const bool projectile = IsProjectile(o);
    const double x0 = o.x, z0 = o.z;
    if (!projectile && o.outerBound) {
      if (o.x < left) {
        if (missionLike) {
          o.x = left;
        } else if (o.x < left - 1500) {
          o.x = left - 1500;
        }
      }
      if (o.x > right + 1500) o.x = right + 1500;
    } else if (!projectile) {
      // std::clamp needs a lower limit no greater than the upper one, hence the max for a right
      // limit below left.
      o.x = std::clamp<double>(o.x, left, std::max(left, right));
    } else if (o.x < left - 800 || o.x > right + 800) {
      o.x = o.x < left - 800 ? left - 800 : right + 800;
      if (FrameSpecial(o) != C::_fSpec_boomerang) EndProjectile(o, 0);
    }
    if (o.z < topy2) {
      // A projectile ends at the edge only when it is moving outwards faster than 4; a slower one
      // is held there like anything else.
      if (projectile && FrameSpecial(o) < 50 && o.vz < -4) {
        EndProjectile(o, 0);
      } else {
        o.z = topy2;
      }
    } else if (o.z > boty2) {
      if (projectile && FrameSpecial(o) < 50 && o.vz > 4) {
        EndProjectile(o, 0);
      } else {
        o.z = boty2;
      }
    }
    if (o.x != x0) o.ix = ToInt32(o.x);
    if (o.z != z0) o.iz = ToInt32(o.z);
  }
}

void World::PushOutOfObstacles(Obj& o) {
  const bool projectile = IsProjectile(o);
  const auto& obs = bg->obs;
  for (int n = static_cast<int>(obs.size()) - 1; n >= 0; --n) {
    const Bg_obs& ob = obs[n];
    // The early exit relies on the obstacles being stored from largest to smallest x, as the loop
    // runs from the last entry to the first.
    if (ob.x >= o.x) break;
    if (!(o.x < ob.x2 && ob.y < o.z && o.z < ob.y2 && (o.y >= -ob.h || ob.stand))) continue;
    // Projectiles pass edges of types 2 and 3, everything else those of type 3.
    const ObsEdgeHit hit = NearestObsEdge(ob, o.x, o.z, [projectile](const Bg_obsPt& p) {
      return projectile ? (p.t != 2 && p.t != 3) : p.t != 3;
    });
    if (hit.outside) continue;
    // Heights are negative upwards, so the top of an obstacle 200 high is at -200. An object above
    // -80 there gets that top as its landing height and isn't pushed out.
    if (ob.stand && o.y < -ob.h + 120) {
      o.landY = -ob.h;
      continue;
    }
    if (!hit.edge) continue;
    const Bg_obsPt* nearest = hit.edge;
    const double best = hit.value;
    if (!projectile) {
      // The push is applied at once, so the obstacles still to come are tested against the new
      // position.
      o.x -= best * nearest->ra;
      o.z -= best * nearest->rb;
      o.ix = ToInt32(o.x);
      o.iz = ToInt32(o.z);
      o.obsx = nearest->ra;
      const bool runner = (o.type == Spt::HUMAN || o.type == Spt::HORSE) && o.ati == C::_basic && o.ai == C::_run;
      const bool into = (o.facing == 0 && nearest->ra < 0) || (o.facing == 1 && nearest->ra > 0);
      if (nearest->xro && runner && into) {
        if (o.type == Spt::HORSE && o.HQ > 0) {
          o.SetA(C::_nor, C::_hurt, C::_getup);
        } else {
          o.SetA(o.agi, C::_basic, C::_run_stop);
        }
      }
      continue;
    }
    if (nearest->t == 1) {
      // The break from above, with vy over 10, has to be judged before RepelProjectile sets vy to
      // 0.
      if (o.blastBreak && FrameSpecial(o) != C::_fSpec_boomerang) EndProjectile(o, o.vy > 10 ? -100 : 0);
      RepelProjectile(o, nearest->ra);
    } else if (FrameSpecial(o) < 50) {
      const double d = best * nearest->rb;
      if ((d < -1 && o.vz < -4) || (d > 1 && o.vz > 4)) {
        EndProjectile(o, 0);
        RepelProjectile(o, nearest->ra);
      }
    }
  }
}
