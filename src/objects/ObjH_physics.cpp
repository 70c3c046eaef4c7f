/*
 * Moves a character by one tick and then pins whatever it carries to points of its current frame.
 * Physics turns the frame's speeds into vx, vy and vz, moves y and settles the body on landY.
 * PosRider, PosCatchee and PosItem place the rider, the caught character and the held item, each
 * after checking that the link holds in both directions. A point with a vy other than 0 is a
 * throw: it gives the carried object its speed and cuts both ends of the link.
 */
#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "world/GamePlay.h"
#include "world/World.h"

namespace {

// Raises v to `wanted` in the wanted direction; never slows it.
void RaiseToward(double& v, double wanted) {
  // With 12 wanted, 5 becomes 12, 20 stays and -8 turns round to 12. A wanted 0 changes nothing,
  // so a frame without a depth part keeps the old vz.
  if ((wanted > 0 && v < wanted) || (wanted < 0 && v > wanted)) v = wanted;
}

// An object placed on a carrier's point stands still and is whole at once.
void PlaceAt(Obj& o, double x, double y, double z) {
  o.x = x;
  o.y = y;
  o.z = z;
  o.ix = ToInt32(x);
  o.iy = ToInt32(y);
  o.iz = ToInt32(z);
  // The callers set throw speeds after this call, since it would wipe them.
  o.vx = o.vy = o.vz = 0;
}

void Disarm(Obj& o) {
  if (!o.aedList.empty()) o.aedList.clear();
  if (!o.aedListT.empty()) o.aedListT.clear();
  o.aEnd = false;
  o.useAb = false;
}

struct Throw {
  double vx = 0, vz = 0;
};

// A throw of speed v: up or down held sends it into the depth at 0.35 v and
// forward at 0.7 v.
Throw ThrowSpeed(const ObjH& holder, double v) {
  const double d = holder.facing == 0 ? 1 : -1;
  if (holder.pU || holder.keyS1 == "u") return {ObjH::diaDiv * d * v, -ObjH::zDiaDiv * v};
  if (holder.pD || holder.keyS1 == "d") return {ObjH::diaDiv * d * v, ObjH::zDiaDiv * v};
  return {d * v, 0};
}

}  // namespace

void ObjH::Physics() {
  if (!f) return;
  // Frame speeds count once, on the frame's first tick, and not when another action is already
  // waiting.
  if (dur == 0 && stunAi == -1 && nextAi == -1) {
    const double fv = f->vx, fw = f->vy;
    if (fv != 0 && (!a || a->special != C::_spec_runVx)) {
      if (fv > 10 && !wasHorse) MakeDustNow();
      const double d = facing == 0 ? 1 : -1;
      double xx = d * fv, zz = 0;
      if (f->fSpec != C::_fSpec_notDz && (pU || pD)) {
        const bool rising = fw < 0;
        xx = d * fv * (rising ? diaDivDash : diaDiv);
        zz = std::fabs(fv * (rising ? zDiaDivDash : zDiaDiv));
        if (pU) zz = -zz;
      }
      RaiseToward(vx, xx);
      RaiseToward(vz, zz);
    }
    if (fw > 0) {
      if (vy < fw) vy = fw;
    } else if (fw < 0) {
      if (vy > fw) vy = fw;
      // A rising frame takes half of a backward slide above 10.
      if (facing == 1 && vx > 10) {
        // With facing 1 a vx of 30 becomes 20.
        vx = (vx - 10) / 2 + 10;
      } else if (facing == 0 && vx < -10) {
        vx = (vx + 10) / 2 - 10;
      }
    }
    if (f->fSpec == C::_fSpec_halfDx) {
      vx /= 2;
      vz /= 2;
    } else if (f->fSpec == C::_fSpec_stopVxy) {
      vx = vz = 0;
    }
  }
  // Sideways and depth motion is only added to ax and az, as A_walk does, while y moves at once.
  ax += vx;
  az += vz;
  y += vy;
  if (vy < 0) {
    // Those standing on this body are carried only while it rises.
    for (Obj* o : standedBy) {
      if (o) o->y += vy;
    }
  }
  const double ground = landY;
  if (y + foot < ground) vy += world->gravity;
  // Friction needs exact ground contact. A body that has just sunk below the ground skips it and
  // loses two thirds of its speed further down instead.
  if (y + foot == ground && f->fSpec != C::_fSpec_noFriction) {
    vx = Brake(vx, world->friction);
    vz = Brake(vz, world->frictionZ);
  }
  if (y + foot >= ground) {
    y = ground - foot;
    if (vy > 0) {
      if (f->onGround) {
        vy = 0;
      } else {
        // An airborne frame keeps vy and remembers the speed before the cut: at a vx of 30, landVx
        // is 30 and vx becomes 10.
        landVx = vx;
      }
      vx /= 3;
      vz /= 3;
    }
  }
}

void ObjH::CalcGuard() {
  g0 = ag ? ag->shield0 : 0;
  g1 = ag ? ag->shield1 : 0;
  if (f && !f->UseDefBody && !f->body.empty() && f->body.front()) {
    // The first body of a frame can raise the guard values of the action group but not lower them.
    g0 = std::max(g0, f->body.front()->g0);
    g1 = std::max(g1, f->body.front()->g1);
  }
}

void ObjH::PosRider() {
  ObjH* r = rod;
  if (!r || r->deleted || r->rid != this || !f || !f->rid || !r->f || !r->f->rid) return;
  const Pt& m = *f->rid;
  const Pt& p = *r->f->rid;
  r->facing = facing;
  // The rider's point is laid over the mount's, mirrored by facing. With x 100, m.x 10 and p.x 4
  // the rider is at 106 for facing 0 and at 94 for facing 1.
  const double rx = facing == 0 ? x - p.x + m.x : x + p.x - m.x;
  PlaceAt(*r, rx, y - p.y + m.y, z - p.z);
}

void ObjH::PosCatchee() {
  ObjH* v = cat;
  if (!v) return;
  if (v->deleted || v->cau != this) {
    cat = nullptr;
    return;
  }
  if (!f || !f->cat) return;
  const Pt& c = *f->cat;
  if (!(v->agi == C::_nor && v->ati == C::_hurt && v->ai == c.ai)) v->SetA(C::_nor, C::_hurt, c.ai);
  v->facing = c.facing == 0 ? facing : 1 - facing;
  // A height in spite of its name; it is limited so that the victim's feet don't go below landY.
  double vy_ = y + c.y;
  if (v->f && v->f->onGround) {
    if (vy_ > landY) vy_ = landY;
  } else if (v->f && vy_ + v->f->footY > landY) {
    vy_ = landY - v->f->footY;
  }
  PlaceAt(*v, facing == 0 ? x + c.x : x - c.x, vy_, z + c.z);
  if (dur != 0) return;
  // The point's codes act on the first tick of a frame only. Above 0 the victim's body is armed in
  // the name of its catcher, -1 undoes that, and -3 clears invC.
  if (c.int1 > 0) {
    v->o = ToInt32(c.o);
    if (v->f && !v->f->body.empty() && v->f->body.front()) {
      v->aOwner = this;
      v->aTeam = team;
      ArmBody(*v, *v->f->body.front(), Global::atk_catcheeThrown);
    }
  } else if (c.int1 == -1) {
    Disarm(*v);
    v->aTeam = v->team;
    v->aOwner = v;
  } else if (c.int1 == -3) {
    v->invC = 0;
  }
  if (c.int1 == -2 || c.int2 == -2) v->invC = f->duration + 2;
  if (c.vy == 0) {
    v->o = ToInt32(c.o);
    return;
  }
  v->fall = World::fallhit3 + 30;
  v->o = 0;
  v->vy = c.vy;
  const Throw t = ThrowSpeed(*this, c.vx);
  v->vx = t.vx;
  v->vz = t.vz;
  // The draw from matchRandom is made only for a victim with a hurt sound, so swapping the tests
  // would shift the later draws.
  if (v->sfxHurt > -1 && GamePlay::matchRandom.Next() < 0.5) world->PlaySfx(v->sfxHurt, ix, iy, iz, !quiet);
  v->cau = nullptr;
  cat = nullptr;
}

void ObjH::PosItem() {
  ObjI* item = ite;
  if (!item || item->deleted || item->hdr != this || !f || !f->ite) return;
  const Pt& p = *f->ite;
  if (p.vy == 0 && item->ai != p.ai) item->SetA(item->agi, C::_basic, p.ai);
  item->facing = p.facing == 0 ? facing : 1 - facing;
  PlaceAt(*item, facing == 0 ? x + p.x : x - p.x, y + p.y, z + p.z);
  if (dur != 0) return;
  if (p.int1 > 0 && item->f && !item->f->body.empty() && item->f->body.front()) {
    item->aOwner = this;
    item->aTeam = team;
    const int ref = item->ag ? (p.int1 == 1 ? item->ag->ite_atk1 : item->ag->ite_atk2) : -1;
    ArmBody(*item, *item->f->body.front(), ref);
  }
  item->o = ToInt32(p.o);
  if (p.int1 == -1) Disarm(*item);
  if (p.vy == 0) return;
  item->SetA(item->agi, C::_basic, C::_throw);
  item->aOwner = this;
  item->aTeam = team;
  item->fall = 200;
  item->o = ToInt32(p.o);
  // A weight from the data of 0 or below counts as 1 wherever it divides.
  const double w = item->weight > 0 ? item->weight : 1;
  // A weight of 3 halves the upward speed and leaves a third of the forward and depth speeds; a
  // weight of 1 changes neither.
  item->vy = p.vy / ((w + 1) / 2);
  const Throw t = ThrowSpeed(*this, p.vx);
  item->vx = t.vx / w;
  item->vz = t.vz / w;
  item->hdr = nullptr;
  ite = nullptr;
}
