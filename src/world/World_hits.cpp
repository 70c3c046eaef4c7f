/*
 * Resolves what one attacker touched in a step. ImplementAttack orders the contact records, loads
 * each into shared members (ainfo, a1, a2, victim, sfxType) and dispatches on the attack's effect;
 * Hit and its helpers then work on those members, so none of them stands alone. Hit goes in a
 * fixed order: push and guard first, then wear on a striking item, then the bookkeeping that ends
 * the attack, and last the victim's reaction. A null a2 means no opposing attack, and victimG 0
 * means the blow is not guarded.
 */
#include <cmath>
#include <string>

#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Trace.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "world/World.h"

// Attack resolution: the records of one attacker, nearest victim first, each
// turned into its effect. The victim operations read the current hit.

namespace {

bool IsBlast(const Obj& o) { return o.ite_type == C::_itemType_blast; }
bool Heavy(const Obj& o) { return o.weight >= 3; }
// Zero or negative weight counts as 1, because Hit divides by the result.
double Weight(const Obj& o) { return o.weight > 0 ? o.weight : 1; }

bool InHurt(const Obj& o, std::initializer_list<int> actions) {
  if (o.ati != C::_hurt) return false;
  for (int a : actions) {
    if (o.ai == a) return true;
  }
  return false;
}

// At this horizontal distance or more a guard can be neither broken open nor beaten in a clash.
constexpr int kFarClash = 400;

}  // namespace

void World::ImplementAttack(Obj& atk) {
  // Holds a share of the attacker for the whole loop, so an effect that drops it from the lists
  // cannot destroy it midway.
  auto keep = atk.shared_from_this();
  attacker = &atk;
  std::vector<AttackingInfo>& list = atk.aList;
  // The count is taken once, so records added during the loop are not resolved in this pass; the
  // second bound in the loop covers a list that shrinks.
  const int n = static_cast<int>(list.size());
  if (n > 1) {
    if (atk.facing0 == 0) {
      Global::AInfoSortOnX1(list, 0, n - 1);
    } else {
      Global::AInfoSortOnX2Desc(list, 0, n - 1);
    }
  }
  for (iai = 0; iai < n && iai < static_cast<int>(list.size()); ++iai) {
    // Works on a copy, since effects may change the list.
    ainfo = list[iai];
    // Once the attack has ended only clashes met before are still resolved.
    if (atk.aEnd && ainfo.a2 == -1) return;
    a1 = AttackAt(ainfo.a1);
    a2 = ainfo.a2 == -1 ? nullptr : AttackAt(ainfo.a2);
    if (!a1 || (ainfo.a2 != -1 && !a2) || !ainfo.o) {
      trace::Write("hit record of " + atk.id + " names attack " + std::to_string(ainfo.a1) + "/" +
                   std::to_string(ainfo.a2) + " missing from the attack table; dropped");
      continue;
    }
    victim = ainfo.o;
    vhdr = victim->hdr;
    vrid = victim->rid;
    vcau = victim->cau;
    ahdr = atk.hdr;
    sfxType = a1->type;
    if (SkipRecord()) continue;
    if (IsBlast(atk) && a2 && victim->type == Spt::HUMAN &&
        (a2->type == sfxTypeFireInfect || a2->type == sfxTypeThunderInfect)) {
      // A spreading fire or shock on a character does not parry a blast, so the hit goes on as if
      // there were no clash.
      a2 = nullptr;
    }
    switch (a1->effect) {
      case Attack::effectNormal:
      case Attack::effectAttackItemOnly:
      case Attack::effectAttackNonBlastOnly:
        Hit();
        break;
      case Attack::effectAttackToCatch:
        if (!atk.cat) Hit();
        break;
      case Attack::effectCanBePicked:
        OfferPickUp();
        break;
      case Attack::effectCatch:
        CatchVictim();
        break;
      case Attack::effectRide:
        MountVictim();
        break;
      case Attack::effectPick:
        PickOrDrink();
        break;
      case Attack::effectHeal:
        Heal();
        break;
      case Attack::effectBeHired:
        BeHired();
        break;
      case Attack::effectSinanCircle: {
        const int many = atk.f ? atk.f->attackMany : 5;
        // The limit is on the record's index, so skipped records use it up too: with attackMany 5,
        // only the five nearest records can lift.
        if (iai < many && victim->type == Spt::HUMAN && victim->float_ == 0) Levitate();
        break;
      }
      default:
        break;
    }
  }
}

bool World::SkipRecord() const {
  const Obj& atk = *attacker;
  const Obj& v = *victim;
  if (a1->effect == Attack::effectAttackItemOnly && !IsBlast(v)) return true;
  if (a1->effect == Attack::effectAttackNonBlastOnly && IsBlast(v)) return true;
  // Spreading fire or shock needs a burning or shocked character and a
  // character victim that is not already down in that way.
  if (a1->type == sfxTypeFireInfect) {
    // The burning test applies to character attackers only; a non-character source spreads without
    // it.
    return (atk.type == Spt::HUMAN && atk.fire <= 1) ||
           InHurt(v, {C::_fall_fire, C::_fall5, C::_fall6, C::_lie}) || v.type != Spt::HUMAN;
  }
  if (a1->type == sfxTypeThunderInfect) {
    return (atk.type == Spt::HUMAN && atk.thunder <= 1) ||
           InHurt(v, {C::_fall_thunder, C::_fall5, C::_fall6, C::_lie}) || v.type != Spt::HUMAN;
  }
  return false;
}

void World::Hit() {
  Obj& atk = *attacker;
  Obj& v = *victim;
  const double weight = Weight(v);
  // Heavier victims are pushed less, and vertically the weight counts less: at weight 3, a vx of
  // 30 becomes 10 and a vy of -40 becomes -20.
  evx = a1->vx / weight;
  evy = a1->vy / ((weight + 1) / 2);
  evz = a1->vz / weight;

  // aFacing is the direction of the push, 0 to the right. A mirrored attack pushes away from the
  // attacker whichever way it faces.
  if (a1->dxMirror) {
    aFacing = v.ix > atk.ix ? 0 : 1;
  } else if (atk.facing0 == 0) {
    aFacing = evx >= 0 ? 0 : 1;
  } else {
    aFacing = evx >= 0 ? 1 : 0;
  }
  // A victim facing the way it is pushed was struck from behind, which also selects g1 over g0
  // below.
  backAdd = v.facing == aFacing ? 3 : 0;

  const int fSpec = v.f ? v.f->fSpec : 0;
  const bool near = std::fabs(atk.x - v.x) < kFarClash;
  // Two ways past a guard: the victim is already broken open and has no super attack to answer
  // with, or this attack is strong and its brk beats the opposing one. A half-break frame yields
  // only to a super attack.
  const bool brokenOpen = v.brkin0 > 0 && (!a2 || a2->fall < fallSuperAtk) && fSpec != C::_fSpec_no_aaa_breakhurt && near;
  const bool clashWon = a2 && a1->fall >= fallStrong && a1->brk > a2->brk &&
                        (fSpec != C::_fSpec_halfBrk || a1->fall >= fallSuperAtk) &&
                        fSpec != C::_fSpec_no_aaa_breakhurt && near;
  if (brokenOpen || clashWon) {
    victimG = 0;
  } else if (a2) {
    victimG = 1;  // the victim's own attack parries
  } else if (a1->dxMirror) {
    // A mirrored attack has no front or back, so the better of the two guards counts.
    victimG = v.g1 > v.g0 ? v.g1 : v.g0;
  } else if (backAdd) {
    victimG = v.g1;
  } else {
    victimG = v.g0;
  }

  victimInFallAct = victimInLieAct = false;
  if (v.type == Spt::HUMAN && v.ati == C::_hurt) {
    if (v.ai == C::_lie) {
      victimInFallAct = victimInLieAct = true;
      evx /= 2;
      evy /= 2;
    } else if ((v.ai >= C::_fall1 && v.ai <= C::_fall_spin3) || v.ai == C::_fall_hit_wall) {
      victimInFallAct = true;
    }
  }

  // Must run before the guard test below: it reads a2 for the wear and may still set victimG to 0.
  if (dynamic_cast<ObjI*>(&atk)) HitByItem();

  if (victimG > 0) {
    sfxType = v.sfxGuard;
    if (evy > 0) evy = 0;  // a guarded hit never pushes down
  } else {
    // An unguarded blow has no clash left, so later steps must not see the victim's attack.
    a2 = nullptr;
  }

  // A heavy victim fills three places of attackMany. With a limit of 5, two heavy ones (6 entries)
  // already end the attack.
  const int entries = Heavy(v) ? 3 : 1;
  for (int k = 0; k < entries; ++k) {
    atk.aedList.push_back(v.id);
    atk.aedListT.push_back(clock);
  }
  const int many = atk.f ? atk.f->attackMany : 5;
  if (static_cast<int>(atk.aedList.size()) >= many) {
    atk.aEnd = true;
    if (IsBlast(atk) && atk.useAb) {
      // A spent blast keeps 1 dura after an unguarded hit on something other than a blast, and 0
      // otherwise.
      static_cast<ObjI&>(atk).dura = victimG == 0 && !IsBlast(v) ? 1 : 0;
    }
  }

  // Compares classlevel less fall with the attacker's owner: 5 - 2 = 3 protects against a
  // classlevel of 2, but not 3.
  hero_victim_protect = v.classlevel - v.fall > OwnerOf(atk)->classlevel &&
                        (v.ati == C::_attack || v.ati == C::_custom) && !v.cat && sfxType < 100;

  SetVictimCounters();
  // A nonzero invC suppresses the reaction unless hp is gone; the counters and the rebound are
  // handled either way.
  if (v.invC == 0 || v.hp <= 0) SetVictimVs();
  ReboundAttacker();

  if (v.type == Spt::ITEM) {
    AttackItemVictim();
  } else if (v.type == Spt::HUMAN) {
    if (v.invC == 0 || v.hp <= 0) AttackHumanVictim();
  } else if (v.type == Spt::HORSE) {
    AttackHorseVictim();
  }

  // A ridden mount freezes with its rider, one count less, unless the victim is the one the rider
  // holds.
  if (atk.rid && &v != atk.cat && atk.rid->selfStun < atk.selfStun - 1) atk.rid->selfStun = atk.selfStun - 1;
}

void World::HitByItem() {
  auto& p = static_cast<ObjI&>(*attacker);
  Obj& v = *victim;
  auto* vi = dynamic_cast<ObjI*>(&v);
  if (IsBlast(p) && vi && IsBlast(*vi)) {
    // Each blast loses half of the other's starting dura0, so the order does not matter: 100
    // against 60 costs 30 and 50. If both are spent they meet halfway.
    if (p.blastBreak) p.dura -= vi->dura0 / 2;
    if (vi->blastBreak) vi->dura -= p.dura0 / 2;
    if (p.dura <= 0 && vi->dura <= 0) p.x = vi->x = (p.x + vi->x) / 2;
  } else if (IsBlast(p)) {
    if (p.aEnd || !p.blastBreak) return;
    const int wear = Heavy(v) ? 3 * p.duraD : p.duraD;
    // The wear is duraD, tripled for a heavy victim, or the opposing attack's hp if that is
    // larger.
    p.dura -= a2 && a2->hp > wear ? a2->hp : wear;
    const bool superClash = a2 && a2->fall >= fallSuperAtk;
    if ((p.dura <= 0 && p.useAb) || superClash) {
      Obj* owner = OwnerOf(v);
      if (a2 && p.reboundable && owner->type == Spt::HUMAN && (v.brkin0 <= 0 || superClash)) {
        ReboundBlast(p, v);
      } else {
        p.aEnd = true;
        p.dura = victimG == 0 && !IsBlast(v) ? 1 : 0;
      }
    } else if (a1->brk >= brkNotGuardable) {
      // Reached only while the blast has strength left and meets no super clash: an unguardable
      // one then goes through the guard.
      victimG = 0;
    }
  } else if (p.ite_type >= C::_itemType_castle) {
    p.aEnd = true;
    p.dura = 0;
  } else {
    p.dura -= a1->hp / 2;
  }
}

void World::ReboundAttacker() {
  Obj& atk = *attacker;
  Obj& v = *victim;
  if (!atk.a || atk.a->special != C::_spec_reboundVx) return;
  // Turns back only if the victim was ahead and the attacker is not holding the key that way. At
  // vx 80 it becomes -80, then -40 below, with vy at -50 or higher up.
  if (v.type == Spt::HUMAN && atk.vx != 0) {
    // Ahead in the direction of motion, by the positions before this step's move.
    const double ax0 = atk.x - atk.vx, vx0 = v.x - v.vx;
    const bool right = atk.vx > 0;
    const bool ahead = right ? vx0 > ax0 : vx0 < ax0;
    const auto* h = dynamic_cast<const ObjH*>(&atk);
    const bool pushing = h && (right ? h->pR : h->pL);
    if (ahead && !pushing) atk.vx = -atk.vx;
  }
  if (std::fabs(atk.vx) > 70) {
    atk.vx /= 2;
    if (atk.vy > -50) atk.vy = -50;
  } else if (std::fabs(atk.vx) > 35) {
    atk.vx /= 2;
    if (atk.vy > -40) atk.vy = -40;
  }
}

// Roles are reversed here: the item is the attacker. Nothing changes hands yet; a pick record goes
// on the character's own list and takes effect when that list is resolved.
void World::OfferPickUp() {
  auto* item = dynamic_cast<ObjI*>(attacker);
  auto* v = dynamic_cast<ObjH*>(victim);
  if (!item || !v) return;
  if (v->standOn == item || item->repair > 0) return;
  const bool potion = item->ite_type == C::_itemType_potion;
  // Potions are offered only to a controlled character or to a mount whose rider is controlled.
  if (potion && v->con < 0 && !(v->rod && v->rod->con >= 0)) return;
  if (potion && item->sfxGuard == C::_potion_HP) {
    // On a mount the rider is the one who drinks, so the rider's hp decides whether a healing
    // potion is wanted.
    const Obj& drinker = v->rod ? static_cast<const Obj&>(*v->rod) : *v;
    if (drinker.hp == drinker.mHp) return;
  }
  ObjH& picker = v->rod && v->rod->con >= 0 ? *v->rod : *v;
  picker.aList.emplace_back(Global::atk_pick, item, picker.ix, picker.ix, picker.ix, picker.iz, picker.iy, -1);
}
