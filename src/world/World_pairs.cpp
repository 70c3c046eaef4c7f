/*
 * Tests a pair of objects for attack meeting attack and attack meeting body, and records the
 * contacts in their aList. Interact starts the work, CheckAttackBody chooses the attack boxes of
 * one side, and the lower tests compare them with the boxes of the other. The current pair and
 * attack travel in the shared members pv, pa, pa_box, pa_atk and pa_placed, so these must be set
 * before a lower test runs. A lower test returns false once the contact is settled, which ends the
 * search.
 */
#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "platform/api/Numeric.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "world/World.h"

// The pair tests find what touches; resolution comes after every pair has
// been seen, so nothing here changes counters or hit lists.

namespace {

// Facing 0 adds the box to the position; any other facing mirrors it in x and swaps the ends, so
// that x1 stays the lower one. With ix 100, a box from 10 to 30 becomes 110 to 130, or 70 to 90
// when mirrored.
template <class B>
World::PlacedBox Place(const Obj& o, const B& box) {
  World::PlacedBox p;
  if (o.facing == 0) {
    p.x1 = o.ix + box.x1;
    p.x2 = o.ix + box.x2;
  } else {
    p.x1 = o.ix - box.x2;
    p.x2 = o.ix - box.x1;
  }
  p.y1 = o.iy + box.y1;
  p.y2 = o.iy + box.y2;
  p.z1 = o.iz + box.z1;
  p.z2 = o.iz + box.z2;
  return p;
}

bool IsBlast(const Obj& o) { return o.ite_type == C::_itemType_blast; }

bool InHitList(const Obj& o, const std::string& id) {
  for (const std::string& e : o.aedList) {
    if (e == id) return true;
  }
  return false;
}

// Effects that only pick, heal or hire touch nothing but characters; an
// item-only attack only projectiles, and the reverse.
bool Reaches(const Attack& atk, const Obj& o, bool clashTest) {
  const int e = atk.effect;
  // The comparison takes in every effect numbered from effectHeal up, so the value given to a new
  // effect decides whether it is limited to characters.
  const bool special = e == Attack::effectCanBePicked || e >= Attack::effectHeal ||
                       (clashTest && e == Attack::effectAttackToCatch);
  if (special && o.type != Spt::HUMAN) return false;
  if (e == Attack::effectAttackItemOnly && !IsBlast(o)) return false;
  if (e == Attack::effectAttackNonBlastOnly && IsBlast(o)) return false;
  return true;
}

// Ordinary attacks are the ones that invC and a body with negative g0 turn away in
// CheckAttackBody2.
bool Ordinary(const Attack& atk) { return atk.effect != Attack::effectCanBePicked && atk.effect < Attack::effectHeal; }

// `p` lies, by the positions of the step before, on the side `o` faces.
bool OnFacedSide(const Obj& p, const Obj& o) {
  // Taking off the velocity keeps a fast object on the side it came from: at x 105 with vx 10 it
  // counts as 95, still in front of a resting object at 100 that has facing 1.
  const double px = p.x - p.vx, ox = o.x - o.vx;
  return (o.facing == 1 && px <= ox) || (o.facing == 0 && px >= ox);
}

// Two attacks can meet only when they can face each other.
bool FacingRule(const Obj& v, const Obj& a, const Attack& atk1, const Attack& atk2) {
  // From here on each test is an exception for two objects with the same facing.
  if (v.facing != a.facing) return true;
  if ((v.f && v.f->atkXMirror) || (a.f && a.f->atkXMirror)) return true;
  if (atk1.vx < 0 || atk2.vx < 0) return true;
  if (IsBlast(v) && IsBlast(a)) return true;
  if (IsBlast(v) && OnFacedSide(v, a)) return true;
  return IsBlast(a) && OnFacedSide(a, v);
}

double Mid(int lo, int hi) { return (lo + hi) / 2.0; }

}  // namespace

bool World::Overlaps(const PlacedBox& p, const PlacedBox& q) {
  // The comparisons are strict, so boxes that merely share an edge, one ending at 50 and the other
  // starting there, do not overlap.
  return p.x1 < q.x2 && q.x1 < p.x2 && p.y1 < q.y2 && q.y1 < p.y2 && p.z1 < q.z2 && q.z1 < p.z2;
}

const Attack* World::AttackAt(int ref) {
  if (ref < 0 || ref >= static_cast<int>(Global::attack.size())) return nullptr;
  return Global::attack[ref].get();
}

// An object without an owner counts as its own, which spares the owner comparisons a null case.
Obj* World::OwnerOf(Obj& o) { return o.aOwner ? o.aOwner : &o; }

void World::Interact(Obj& p1, Obj& p2) {
  CheckRepel(p1, p2);
  // The clash test already looks at the attacks of both sides, so it runs in the first direction
  // only. If attacks met, the body tests of both directions are dropped; a body hit returns true,
  // so both objects can still hit each other in one step.
  if (CheckAttackBody(p1, p2, true)) CheckAttackBody(p2, p1);
}

bool World::CheckAttackBody(Obj& v, Obj& a, bool clashTest) {
  const bool aFrameBoxes = a.f && !a.f->attack.empty();
  if (!a.useAb && !aFrameBoxes) return true;
  if (!v.f || (v.f->body.empty() && v.f->attack.empty())) return true;
  pv = &v;
  pa = &a;
  pv_team = v.hdr ? v.hdr->team : v.team;

  // Equal teams clash only when both are -1. An object does not clash with its owner or with
  // another object of the same owner.
  if (clashTest && (v.aTeam != a.aTeam || v.aTeam == -1) && &v != OwnerOf(a) && &a != OwnerOf(v) &&
      OwnerOf(a) != OwnerOf(v)) {
    if (a.useAb) {
      const Attack* atk = AttackAt(a.ab.ref);
      if (atk && atk->aaa) {
        pa_box = &a.ab;
        pa_atk = atk;
        if (!CheckAttackAttack2()) return false;
      }
    }
    if (aFrameBoxes) {
      // Boxes are tried from last to first, so the later one wins when several would touch.
      for (int k = static_cast<int>(a.f->attack.size()) - 1; k >= 0; --k) {
        const Box& box = *a.f->attack[k];
        const Attack* atk = AttackAt(box.ref);
        if (!atk || !atk->aaa || !Reaches(*atk, v, true)) continue;
        pa_box = &box;
        pa_atk = atk;
        if (!CheckAttackAttack2()) return false;
      }
    }
  }

  // Placed after the clash test: a horse can still take part in a clash, but its body is not
  // tested here.
  if (a.aEnd || v.type == Spt::HORSE) return true;
  if ((pv_team != a.aTeam || pv_team == -1 || v.cau) && &v != OwnerOf(a) && v.standOn != &a && a.standOn != &v) {
    if (a.useAb) {
      const Attack* atk = AttackAt(a.ab.ref);
      if (atk) {
        pa_box = &a.ab;
        pa_atk = atk;
        // A settled hit ends this attacker's search, yet the result is true so that Interact goes
        // on to the other direction.
        if (!CheckAttackBody2()) return true;
      }
    }
    if (aFrameBoxes) {
      for (int k = static_cast<int>(a.f->attack.size()) - 1; k >= 0; --k) {
        const Box& box = *a.f->attack[k];
        const Attack* atk = AttackAt(box.ref);
        if (!atk || !Reaches(*atk, v, false)) continue;
        pa_box = &box;
        pa_atk = atk;
        if (!CheckAttackBody2()) return true;
      }
    }
  }
  return true;
}

bool World::CheckAttackAttack2() {
  Obj& v = *pv;
  Obj& a = *pa;
  pa_placed = Place(a, *pa_box);
  if (v.useAb) {
    const Attack* atk1 = AttackAt(v.ab.ref);
    if (atk1 && atk1->aaa && FacingRule(v, a, *atk1, *pa_atk) && !CheckAttackAttack3(v.ab, *atk1)) return false;
  }
  if (!v.f) return true;
  for (int k = static_cast<int>(v.f->attack.size()) - 1; k >= 0; --k) {
    const Box& box = *v.f->attack[k];
    const Attack* atk1 = AttackAt(box.ref);
    if (!atk1 || !atk1->aaa || !Reaches(*atk1, a, true) || !FacingRule(v, a, *atk1, *pa_atk)) continue;
    if (!CheckAttackAttack3(box, *atk1)) return false;
  }
  return true;
}

bool World::CheckAttackAttack3(const Box& b1, const Attack& /*atk1*/) {
  Obj& v = *pv;
  Obj& a = *pa;
  const PlacedBox p1 = Place(v, b1);
  const PlacedBox& p2 = pa_placed;
  if (!Overlaps(p1, p2)) return true;
  const int hx = ToInt32((Mid(p1.x1, p1.x2) + Mid(p2.x1, p2.x2)) / 2);
  const int hy = ToInt32((Mid(p1.y1, p1.y2) + Mid(p2.y1, p2.y2)) / 2);
  const int hz = ToInt32((Mid(p1.z1, p1.z2) + Mid(p2.z1, p2.z2)) / 2);
  // Each side decides alone: a guard-broken side facing a sound one loses its
  // attack instead of scoring.
  auto record = [&](Obj& side, Obj& other, const Box& own, const PlacedBox& otherBox, const Box& otherOwn,
                    bool blastExempt) {
    // An active ab box normally spares the side from losing its attack; blastExempt removes that
    // protection, and is passed only for a v that is a blast.
    if (side.brkin0 > 0 && other.brkin0 == 0 && (!side.useAb || blastExempt)) {
      side.aEnd = true;
    } else if (!InHitList(side, other.id)) {
      // Depth comes before height in these arguments. All are integers, so a swap would compile
      // unnoticed.
      side.aList.emplace_back(own.ref, &other, otherBox.x1, otherBox.x2, hx, hz, hy, otherOwn.ref);
    }
  };
  record(v, a, b1, p2, *pa_box, IsBlast(v));
  record(a, v, *pa_box, p1, b1, false);
  // The overlap alone settles the clash, even when neither side gained an entry.
  return false;
}

bool World::CheckAttackBody2() {
  Obj& v = *pv;
  Obj& a = *pa;
  const PlacedBox& b2 = pa_placed = Place(a, *pa_box);
  const bool ordinary = Ordinary(*pa_atk);
  // invC stops ordinary attacks only, while hitable being false stops every effect.
  if ((v.invC != 0 && ordinary) || !v.hitable) return true;
  for (int k = static_cast<int>(v.f->body.size()) - 1; k >= 0; --k) {
    const Body& body = *v.f->body[k];
    if (body.g0 < 0 && ordinary) continue;
    const PlacedBox b = Place(v, body);
    if (!Overlaps(b, b2)) continue;
    // A target already in the list counts as settled, so the attacker's remaining boxes are not
    // tried on it.
    if (InHitList(a, v.id)) return false;
    int hx, hy, hz;
    if (a.useAb && IsBlast(a) && a.landBreak) {
      hx = ToInt32(a.x);
      hz = ToInt32(a.z);
      hy = ToInt32(a.y);
    } else if (v.ite_type < C::_itemType_castle) {
      // Leans toward the struck body in depth and height.
      hx = ToInt32((Mid(b.x1, b.x2) + Mid(b2.x1, b2.x2)) / 2);
      // The weights add up to 2, as in a plain average. With a body centre of 100 and an attack
      // centre of 200 the result is (130 + 140) / 2 = 135 instead of 150.
      hz = ToInt32((Mid(b.z1, b.z2) * 1.3 + Mid(b2.z1, b2.z2) * 0.7) / 2);
      hy = ToInt32((Mid(b.y1, b.y2) * 1.3 + Mid(b2.y1, b2.y2) * 0.7) / 2);
    } else {
      // A third of the attack box in from its leading edge.
      hx = a.facing == 1 ? ToInt32((2.0 * b2.x1 + b2.x2) / 3) : ToInt32((b2.x1 + 2.0 * b2.x2) / 3);
      hz = ToInt32(Mid(b2.z1, b2.z2));
      hy = ToInt32(Mid(b2.y1, b2.y2));
    }
    // The -1 stands where a clash entry carries the ref of the opposing attack; a body has none.
    a.aList.emplace_back(pa_box->ref, &v, b.x1, b.x2, hx, hz, hy, -1);
    return false;
  }
  return true;
}
