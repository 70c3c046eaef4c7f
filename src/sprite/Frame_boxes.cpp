/*
 * Rebuilds a frame's body and attack boxes from its editable ones. Each edit box is centred on a
 * limb joint, shifted by its offset and stored as a new box with whole-number edges; a default
 * body sized by the Spt may follow. Last, bx1 to bz2 grow to enclose them all, so both lists must
 * be complete by then. The edit boxes keep their sizes and offsets, so a rebuild starts from the
 * same figures.
 */
#include <algorithm>

#include "core/C.h"
#include "data/Global.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"

namespace {

// Joint of an edit box's anchor; the anchor is rewritten to what was found, so a
// box on a missing joint stays on the root from then on.
template <class B>
JointCoordinates Anchor(const Frame& f, B& box) {
  JointCoordinates g = f.GetLimbJointCoordinates(box.l, box.j);
  box.l = g.limb;
  box.j = g.joint;
  // Each anchored box overwrites these globals, so after a rebuild they describe the last box that
  // was not null.
  Global::gL = g.limb;
  Global::gJ = g.joint;
  Global::gX = g.x;
  Global::gY = g.y;
  return g;
}

double Half(int32_t v) { return v / 2.0; }

}  // namespace

void Frame::ResetBoxes(const Spt& spt) {
  body = {};
  attack = {};
  const bool castle = fSpec == C::_fSpec_castleZ;
  for (const auto& e : editBody) {
    if (!e) continue;
    const JointCoordinates g = Anchor(*this, *e);
    // The copy carries over the fields that are not geometry, and comes after Anchor so that it
    // holds the joint actually found.
    auto b = std::make_shared<Body>(*e);
    // In an edit box x1 is an offset and x2 a width: with g.x 100, x1 5 and x2 30, the edges
    // become 90 and 120.
    b->x1 = ToInt32(g.x - Half(e->x2) + e->x1);
    // Added as doubles, since an int32_t sum could overflow before ToInt32 wraps it.
    b->x2 = ToInt32(static_cast<double>(b->x1) + e->x2);
    if (castle) {
      // For this spec y1 shifts the box in depth instead of height: y1 7 and z1 20 give z from -3
      // to 17, where other frames get -10 to 10.
      b->y1 = ToInt32(g.y - Half(e->y2));
      b->z1 = ToInt32(-Half(e->z1) + e->y1);
      b->z2 = ToInt32(Half(e->z1) + e->y1);
    } else {
      b->y1 = ToInt32(g.y - Half(e->y2) + e->y1);
      b->z1 = ToInt32(-Half(e->z1));
      b->z2 = ToInt32(Half(e->z1));
    }
    b->y2 = ToInt32(static_cast<double>(b->y1) + e->y2);
    b->cx = ToInt32((static_cast<double>(b->x1) + b->x2) / 2);
    b->cy = ToInt32((static_cast<double>(b->y1) + b->y2) / 2);
    b->w = e->x2;
    b->h = e->y2;
    b->t = e->z1;
    body.push_back(std::move(b));
  }

  for (const auto& a : editAttack) {
    if (!a) continue;
    // A box without a refName takes the same path as an unknown name: ref becomes -1 and a warning
    // is written.
    auto found = a->refName ? Global::attackHash.find(*a->refName) : Global::attackHash.end();
    if (found == Global::attackHash.end()) {
      a->ref = -1;
      trace::Write("Warning! attackHash of " + a->refName.value_or("null") + " not found! (frame index = " +
                   std::to_string(index) + ")");
    } else {
      a->ref = found->second;
    }
    const JointCoordinates g = Anchor(*this, *a);
    auto c = std::make_shared<Box>(*a);
    c->x1 = ToInt32(g.x - Half(a->x2) + a->x1);
    c->x2 = ToInt32(static_cast<double>(c->x1) + a->x2);
    c->y1 = ToInt32(g.y - Half(a->y2) + a->y1);
    c->y2 = ToInt32(static_cast<double>(c->y1) + a->y2);
    c->z1 = ToInt32(-Half(a->z1));
    c->z2 = ToInt32(Half(a->z1));
    attack.push_back(std::move(c));
  }

  const bool horse = spt.type == Spt::HORSE;
  double y1 = -Half(spt.defBodyH);
  double y2 = Half(spt.defBodyH);
  if (onGround && horse) {
    // With defBodyH 80 a grounded horse's default body runs from -70 to 10, while the enclosing
    // box below starts from -80 to 0.
    y1 = -spt.defBodyH + 10.0;
    y2 = 10;
  } else if (onGround) {
    // With footY 40 and defBodyH 60 the body runs from -70 to -10, centred on -footY.
    y1 = -footY - Half(spt.defBodyH);
    y2 = -footY + Half(spt.defBodyH);
  }
  if (UseDefBody) {
    auto d = std::make_shared<Body>();
    d->x1 = ToInt32(-Half(spt.defBodyW));
    d->x2 = ToInt32(Half(spt.defBodyW));
    d->y1 = ToInt32(y1);
    d->y2 = ToInt32(y2);
    d->z1 = ToInt32(-Half(spt.defBodyT));
    d->z2 = ToInt32(Half(spt.defBodyT));
    d->cx = 0;
    d->cy = ToInt32((static_cast<double>(d->y1) + d->y2) / 2);
    d->w = spt.defBodyW;
    d->h = spt.defBodyH;
    d->t = spt.defBodyT;
    d->g0 = 0;
    d->g1 = 0;
    body.push_back(std::move(d));
  }

  // The enclosing box starts from the default size even when UseDefBody is off, so a frame without
  // boxes still has an extent.
  bx1 = ToInt32(-Half(spt.defBodyW));
  bx2 = ToInt32(Half(spt.defBodyW));
  bz1 = ToInt32(-Half(spt.defBodyT));
  bz2 = ToInt32(Half(spt.defBodyT));
  by1 = onGround && horse ? -spt.defBodyH : ToInt32(y1);
  by2 = onGround && horse ? 0 : ToInt32(y2);
  auto widen = [this](int32_t x1, int32_t x2, int32_t y1_, int32_t y2_, int32_t z1, int32_t z2) {
    bx1 = std::min(bx1, x1);
    bx2 = std::max(bx2, x2);
    by1 = std::min(by1, y1_);
    by2 = std::max(by2, y2_);
    bz1 = std::min(bz1, z1);
    bz2 = std::max(bz2, z2);
  };
  for (const auto& b : body) widen(b->x1, b->x2, b->y1, b->y2, b->z1, b->z2);
  for (const auto& c : attack) widen(c->x1, c->x2, c->y1, c->y2, c->z1, c->z2);
}
