#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "world/World.h"

// Contacts of one pair: pushes go to the pending push that the step applies
// after hit resolution; standing, stuck counters, targets and a fence's stop
// are written at once; grabs and rides become hit records.

namespace {

constexpr int kStuckSteps = 10;
constexpr int kSideCap = 50;
constexpr int kDepthCap = 35;

bool CharOrMount(const Obj& o) { return o.type == Spt::HUMAN || o.type == Spt::HORSE; }
bool Structure(const Obj& o) { return o.ite_type >= C::_itemType_castle; }
// Mines, camps, gates and fences: what a character bumps into and sticks at.
bool Blocking(const Obj& o) { return o.ite_type > C::_itemType_castle; }
bool GateOrFence(const Obj& o) { return o.ite_type == C::_itemType_gate || o.ite_type == C::_itemType_fence; }
bool DashAttack(const Obj& o) {
  return o.ati == C::_attack && o.ai >= C::_dash_attack && o.ai <= C::_dash_back_attack;
}
int BodyCentreX(const Obj& o, const Body& b) { return o.facing == 0 ? o.ix + b.cx : o.ix - b.cx; }
// A weight of 0 or below would divide by nothing or push the wrong way.
double Weight(const Obj& o) { return o.weight > 0 ? o.weight : 1; }

void MarkStuck(Obj& o) {
  o.stucking = kStuckSteps;
  if (o.rod) o.rod->stucking = kStuckSteps;
}

// A computer character that bumps into an enemy gate or fence takes it as
// its target: the rider of a mount before the mount.
void TargetBlocker(Obj& bumper, Obj& blocker) {
  Obj* who = nullptr;
  if (bumper.rod && bumper.rod->con < 0) {
    who = bumper.rod;
  } else if (bumper.con < 0) {
    who = &bumper;
  }
  if (auto* h = dynamic_cast<ObjH*>(who)) h->tg = &blocker;
}

// A runner that meets a gate or fence stops; a fence also takes its speed.
void StopAtBlocker(Obj& blocker, Obj& runner) {
  if (blocker.ite_type == C::_itemType_fence) {
    runner.vx = 0;
    runner.vz = 0;
  }
  const bool toward = (runner.facing == 0 && blocker.x > runner.x) || (runner.facing == 1 && blocker.x < runner.x);
  if (runner.ati != C::_basic || runner.ai != C::_run || !toward) return;
  if (runner.type == Spt::HORSE && runner.HQ > 0) {
    runner.SetA(C::_nor, C::_hurt, C::_getup);
  } else {
    runner.SetA(runner.agi, C::_basic, C::_run_stop);
  }
}

bool RunsFree(const Obj& o) {
  return (o.a && o.a->special == C::_spec_runVx) || (o.f && o.f->fSpec == C::_fSpec_noFriction);
}

// A mount carrying its rider on open ground, not against a gate or fence.
bool RiddenOnGround(const Obj& o, const Obj& other) { return o.rod && !o.standOn && o.vy == 0 && !GateOrFence(other); }

bool Standable(const Obj& platform, const Obj& lander) {
  return platform.standable && !lander.hdr && (platform.ai == C::_ground || platform.ai == C::_held);
}

}  // namespace

void World::CheckRepel(Obj& p1, Obj& p2) {
  if (!p1.repelable || !p2.repelable) return;
  if (p1.ite == &p2 || p2.ite == &p1) return;
  if ((p1.obstacle && p2.type != Spt::HUMAN) || (p2.obstacle && p1.type != Spt::HUMAN)) return;
  if (p1.isSoldier != p2.isSoldier && p1.team == p2.team) return;
  if (!p1.f || !p2.f || p1.f->body.empty() || p2.f->body.empty()) return;
  const Body& b1 = *p1.f->body[0];
  const Body& b2 = *p2.f->body[0];

  if (p1.type == Spt::HUMAN && p2.type == Spt::HUMAN) {
    if (p1.stun > 5 || p2.stun > 5 || b1.g0 < 0 || b2.g0 < 0) return;
  } else {
    // These act before any distance test.
    if (Blocking(p2) && CharOrMount(p1)) {
      MarkStuck(p1);
    } else if (Blocking(p1) && CharOrMount(p2)) {
      MarkStuck(p2);
    }
    if (GateOrFence(p1) || GateOrFence(p2)) {
      if (p1.team == p2.team) return;
      if (p1.ite_type >= C::_itemType_gate && p2.ite_type >= C::_itemType_gate) return;
      if (CharOrMount(p2)) {
        TargetBlocker(p2, p1);
      } else {
        TargetBlocker(p1, p2);
      }
    }
  }

  tw = ToInt32((b1.w + b2.w) * 0.425);
  tt = ToInt32((b1.t + b2.t) * 0.4);
  th = ToInt32((b1.h + b2.h) * 0.5);
  dx = BodyCentreX(p1, b1) - BodyCentreX(p2, b2);
  if (dx == 0) dx = 1;
  dy = (p1.iy + b1.cy) - (p2.iy + b2.cy);
  dz = p1.iz - p2.iz;
  if (!(std::abs(dx) < tw && std::abs(dz) < tt && std::abs(dy) < th)) return;
  // Only past the contact test: tt is 0 for bodies thinner than 2.
  s = std::fabs(static_cast<double>(dz) * tw / tt / dx);

  const bool bothItems = dynamic_cast<ObjI*>(&p1) && dynamic_cast<ObjI*>(&p2);
  if (std::abs(dz) < tt - 20 && (!bothItems || std::abs(dx) < 0.45 * tw)) {
    if (Standable(p2, p1) && CheckLand(p1, p2, b2.y1, b2.y2)) return;
    if (Standable(p1, p2) && CheckLand(p2, p1, b1.y1, b1.y2)) return;
  }

  auto* h1 = dynamic_cast<ObjH*>(&p1);
  auto* h2 = dynamic_cast<ObjH*>(&p2);
  if (h1 && h2) {
    if (!h2->wasHorse && CheckCatch(*h1, *h2)) return;
    if (!h1->wasHorse && CheckCatch(*h2, *h1)) return;
    if (h2->type == Spt::HORSE && CheckRide(*h1, *h2)) return;
    if (h1->type == Spt::HORSE && CheckRide(*h2, *h1)) return;
  }

  // The lighter object moves more.
  w1 = Weight(p2) / (Weight(p1) + Weight(p2));
  w2 = 1 - w1;

  const bool sideways = s < 1.42857 && (!DashAttack(p1) || Structure(p2)) && (!DashAttack(p2) || Structure(p1)) &&
                        (p1.team != p2.team || (!Structure(p1) && !Structure(p2)));
  if (sideways) {
    // A held object pushes only what lies on the side it faces.
    if (dx > 0) {
      const int d = std::min(tw - dx, kSideCap);
      if (!(p2.hdr && p2.facing == 1)) p1.ax += d * w1;
      if (!(p1.hdr && p1.facing == 0)) p2.ax -= d * w2;
    } else {
      const int d = std::max(-dx - tw, -kSideCap);
      if (!(p2.hdr && p2.facing == 0)) p1.ax += d * w1;
      if (!(p1.hdr && p1.facing == 1)) p2.ax -= d * w2;
      if (GateOrFence(p1) && CharOrMount(p2)) {
        StopAtBlocker(p1, p2);
      } else if (GateOrFence(p2) && CharOrMount(p1)) {
        StopAtBlocker(p2, p1);
      }
    }
  }

  const bool depth = s > 0.7 || p1.isSoldier || p2.isSoldier || (Global::storyMode && p1.team == 0 && p2.team == 0) ||
                     RiddenOnGround(p1, p2) || RiddenOnGround(p2, p1) || RunsFree(p1) || RunsFree(p2) ||
                     (Structure(p1) && !GateOrFence(p1)) || (Structure(p2) && !GateOrFence(p2));
  if (depth) {
    // At equal depth p1 goes deeper and p2 nearer.
    const int d = dz > 0 ? std::min(tt - dz, kDepthCap) : std::max(-dz - tt, -kDepthCap);
    p1.az += d * w1;
    p2.az -= d * w2;
  }

  if (p1.stucking > 0 && p2.stucking < 0) p2.stucking = kStuckSteps;
  if (p2.stucking > 0 && p1.stucking < 0) p1.stucking = kStuckSteps;
}

bool World::CheckLand(Obj& l, Obj& p, int top, int /*bottom*/) {
  const int foot = l.iy + (l.f && !l.f->onGround ? l.f->footY : 0);
  if (!(foot - l.vy < p.iy)) return false;
  const int topY = p.iy + top;
  const bool stayed = l.standOn0 == &p;
  if (l.landY >= topY || stayed) {
    l.landY = topY;
    if (foot >= topY || stayed) {
      l.standOn = &p;
      if (l.ite) {
        l.ite->standOn = &p;
        p.standedBy.push_back(l.ite);
      }
      if (l.rod) {
        l.rod->standOn = &p;
        p.standedBy.push_back(l.rod);
      }
      p.standedBy.push_back(&l);
    }
  }
  return true;
}

bool World::CheckRide(ObjH& r, ObjH& m) {
  if (r.type != Spt::HUMAN || r.isSoldier || !r.rideAg || r.ati != C::_basic) return false;
  if (r.agi != C::_nor && r.agi != C::_gua && r.agi != C::_cat) return false;
  if (clock - r.lastRide <= 45) return false;
  if (m.rod || m.horseOwner) return false;
  const bool air = r.f && !r.f->onGround;
  const bool moving = r.ai == C::_run || r.ai == C::_sky_roll ||
                      (r.ai >= C::_jump_start && r.ai <= C::_dash_air_back && air) ||
                      (r.ai == C::_walk && r.con >= 0) || (r.z > m.z && r.keyS2 == "uu") ||
                      (r.z < m.z && r.keyS2 == "dd");
  if (!moving) return false;
  r.aList.emplace_back(Global::atk_ride, &m, r.ix, r.ix, r.ix, r.iz, r.iy, -1);
  return true;
}

bool World::CheckCatch(ObjH& c, ObjH& v) {
  const bool shaken = v.ati == C::_hurt &&
                      (v.ai == C::_dizzy || v.ai == C::_breakguard || v.ai == C::_hit3 || v.ai == C::_hit3_back);
  bool grabbable = shaken;
  if (!grabbable && v.invC == 0) {
    const bool falling = v.ati == C::_hurt && v.ai >= C::_fall1 && v.ai <= C::_lie;
    bool free = true;
    if (v.ati == C::_attack || v.ati == C::_custom) {
      // Facing test kept as the game has it: from the left only when both face
      // right; from the right whatever the soldier faces.
      free = (c.facing == 0 && v.facing == 0 && c.ix < v.ix) || (c.facing == 1 && c.ix > v.ix);
    }
    const bool walkInto = c.walkGrab && v.isSoldier && !falling && free;
    const bool weaker = v.brkin > c.brkin && v.ati == C::_basic && v.ai <= C::_walk;
    grabbable = walkInto || weaker;
  }
  if (!grabbable) return false;
  if (c.ati != C::_basic || (c.ai != C::_walk && c.ai != C::_run)) return false;
  if (c.agi != C::_nor && c.agi != C::_gua) return false;
  if (c.team == v.team && c.team != -1) return false;
  const bool toward = (c.pL && c.ix > v.ix) || (c.pR && c.ix < v.ix) || (c.pD && c.iz < v.iz) ||
                      (c.pU && c.iz > v.iz);
  if (!toward || !c.catchAg) return false;
  c.aList.emplace_back(Global::atk_catch, &v, c.ix, c.ix, c.ix, c.iz, c.iy, -1);
  return true;
}
