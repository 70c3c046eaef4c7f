/*
 * Works out what a blow does once the attacker, the victim and the two attacks are known: it
 * places a spark, picks sounds and moves the victim into its reaction. The three Attack...Victim
 * methods do this for characters, mounts and items, reading state the World holds for the current
 * hit, such as ainfo, a1, a2, victimG and sfxType. Characters and mounts draw sfx_rand first,
 * because the sound pickers read it. A structure whose dura runs out goes on to StructureFalls,
 * which may spring an ambush and then hands over to CastleFalls or StructureCaptured for money,
 * messages and change of side.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "world/Bt_troop.h"
#include "world/GamePlay.h"
#include "world/World.h"

// What a struck item, structure, character or mount shows and does: sparks,
// hit sounds, reaction hooks, and the battle rules that hang on structures.

namespace {

// A negative number stands for no army. The bound is the size of bt_money alone, so code that
// indexes another bt_ list tests that list's size as well.
bool ValidArmy(int a) { return a >= 0 && a < static_cast<int>(World::bt_money.size()); }

// Rests on the order of the item type constants: the castle has the lowest number of the
// structures, so a type placed above it counts as one too.
bool IsStructure(const Obj& o) { return o.ite_type >= C::_itemType_castle; }

bool IsCharacter(const Obj* o) { return o && o->type == Spt::HUMAN; }

// The object credited with o's attacks.
Obj& Credited(Obj& o) { return o.aOwner ? *o.aOwner : o; }

// Money as the logs show it: whole amounts without a fraction.
std::string MoneyText(double m) {
  // The bound keeps the cast to long long in range; larger whole amounts take the decimal path
  // below.
  if (m == std::floor(m) && std::abs(m) < 1e15) return std::to_string(static_cast<long long>(m));
  std::string s = std::to_string(m);
  // std::to_string gives six decimals, so 12.5 arrives as "12.500000" and leaves as "12.5".
  s.erase(s.find_last_not_of('0') + 1);
  // A point is left over when all the decimals were zeros, as for a tiny amount: "0.000000"
  // becomes "0." and then "0".
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string Money(double m) { return "<font color='#FFFF00'>$" + MoneyText(m) + "</font>"; }

// An ambush marker's depth band: below 100 any depth, 100 to 199 the far
// half, above 200 the near half; 200 itself none.
bool DepthFits(int marker, double z, int boty2) {
  if (marker < 100) return true;
  if (marker < 200) return z < boty2 / 2.0;
  return marker > 200 && z > boty2 / 2.0;
}

// Halves only the part of the speed beyond 20, so 60 becomes 40 and -60 becomes -40, while speeds
// within 20 either way stay as they are. The result never drops below 20 or changes direction.
void HalveSlide(Obj& o) {
  if (o.vx < -20) {
    o.vx = (o.vx + 20) / 2 - 20;
  } else if (o.vx > 20) {
    o.vx = (o.vx - 20) / 2 + 20;
  }
}

}  // namespace

// ---- Sparks and sounds

void World::HitSpark(bool guard, double scale) {
  // The position goes in as x, z, y here, while PlaySfx takes x, y, z.
  AddObjT(guard ? guardF : hitF, ainfo.hx, ainfo.hz, ainfo.hy, 0, scale, guard ? guardBlend : hitBlend,
          guard ? guardZ : hitZ, true);
}

void World::QueueHitSfx(int id, bool loud) {
  PlaySfx(id, ainfo.hx, ainfo.hy, ainfo.hz, loud);
  // Fire rings on top of the chosen sound, not in place of it.
  if (sfxType == sfxTypeFire) PlaySfx(G::sfxFire3, ainfo.hx, ainfo.hy, ainfo.hz, loud);
}

// Reads the sfx_rand its caller has already drawn and takes no new number, so choosing a sound
// does not advance matchRandom. The attacker and the victim may be other things than characters.
int World::GuardSfx() const {
  const double r = sfx_rand;
  if (sfxType == sfxTypeSword) {
    if (!a2) return G::sfxGuard;
    const bool heroes = IsCharacter(attacker) && IsCharacter(victim) && !attacker->isSoldier && !victim->isSoldier;
    // The cling needs all three: the lower half of the roll, a sword in a2 too, and two characters
    // that are not soldiers.
    return r < 0.5 && a2->type == sfxTypeSword && heroes ? G::sfxCling : G::sfxSword_ching;
  }
  if (sfxType == sfxTypeIceGuard) return G::sfxIce4;
  // Characters get each of the four sounds a quarter of the time; other attackers always get the
  // first.
  if (!IsCharacter(attacker) || r < 0.25) return G::sfxFistGuard;
  if (r < 0.5) return G::sfxGuard_fist;
  if (r < 0.75) return G::sfxGuard_fist2;
  return G::sfxGuard_fist3;
}

int World::LightHitSfx() const {
  const double r = sfx_rand;
  // An ice guard on the victim decides the sound before the attack's own type is looked at. The
  // victim must not be null here.
  if (victim->sfxGuard == sfxTypeIceGuard) return G::sfxIce4;
  switch (sfxType) {
    case sfxTypeSword: return r < 0.33 ? G::sfxHit1 : r < 0.66 ? G::sfxSword_hit : G::sfxSword_hit2;
    case sfxTypeCatch: return G::sfxCatch;
    case sfxTypeIce: return G::sfxIce1;
    case sfxTypeFireInfect: return G::sfxFire3;
    case sfxTypeThunder:
    case sfxTypeThunderInfect: return G::sfxEle1;
    default:
      if (!IsCharacter(attacker)) return G::sfxFistHit1;
      // sfxHit_fist4 holds both ends of the range, so it comes up twice as often as each of the
      // other three: 0.4 against 0.2.
      if (r < 0.2) return G::sfxHit_fist4;
      if (r < 0.4) return G::sfxHit_fist;
      if (r < 0.6) return G::sfxHit_fist2;
      if (r < 0.8) return G::sfxHit_fist3;
      return G::sfxHit_fist4;
  }
}

int World::HeavyHitSfx(bool knockDown) const {
  const double r = sfx_rand;
  if (victim->sfxGuard == sfxTypeIceGuard) return G::sfxIce3;
  switch (sfxType) {
    case sfxTypeSword: return G::sfxHit2;
    case sfxTypeFist:
    case sfxTypeFire: {
      if (!IsCharacter(attacker)) return G::sfxFistHit2;
      // A long combo on a faller rings with the lighter punches too.
      const int h = victim->hsd;
      // A strong blow needs a longer combo to get the mixed sounds: at hsd 200 an attack with fall
      // 60 qualifies, but one with fall 150 has to wait until hsd passes 500.
      const bool combo = victimInFallAct && ((h > 120 && a1->fall < 120) || (h > 500 && a1->fall >= 120));
      if (!combo) return G::sfxHit_fist6;
      if (r < 0.15) return G::sfxHit_fist4;
      if (r < 0.3) return G::sfxHit_fist;
      if (r < 0.45) return G::sfxHit_fist2;
      if (r < 0.6) return G::sfxHit_fist3;
      if (r < 0.75) return G::sfxHit_fist4;
      return G::sfxHit_fist6;
    }
    case sfxTypeCatch: return G::sfxCatch;
    case sfxTypeIce: return G::sfxIce1;
    case sfxTypeFireInfect: return G::sfxFire3;
    case sfxTypeThunder:
    case sfxTypeThunderInfect: return G::sfxEle1;
    // The only place where knockDown matters; the cases above sound the same with or without it.
    default: return knockDown && IsCharacter(attacker) ? G::sfxHit_fist6 : G::sfxFistHit2;
  }
}

// ---- Guards and reactions

bool World::GuardHolds(const Obj& v) const {
  // Two ways to hold: brk is still within brkGuard and brkin0 is zero, or the attacker has a
  // brkin0 of its own and a2 has more brk than a1. The second way saves even a guard that fails
  // the first.
  return (v.brk <= brkGuard && v.brkin0 == 0) || (attacker->brkin0 > 0 && a2 && a2->brk > a1->brk);
}

void World::BreakGuard(ObjH& v, bool halve) {
  const int facing = v.facing;
  // The victim is turned against aFacing just while the action is chosen, and its own facing is
  // put back at the end. An attacker in an up/down-arrows frame leaves it unturned.
  if (!(attacker->f && attacker->f->fSpec == C::_fSpec_upDownArrows)) v.facing = 1 - aFacing;
  if (v.iy >= v.landY) {
    v.ToActionGuard(C::_breakguard);
    if (halve) HalveSlide(v);
  } else {
    // Up is negative, so the smaller value is the faster rise: a victim already rising faster than
    // defVy keeps its speed.
    v.vy = std::min(v.vy, static_cast<double>(defVy));
    v.ToActionGuard(C::_breakguard_sky);
  }
  v.facing = facing;
}

// Returns true when it has put the victim into an elemental action. On false nothing was changed,
// and the caller plays the ordinary reaction instead.
bool World::ElementalReaction(ObjH& v) {
  Obj& owner = Credited(*attacker);
  const bool blast = attacker->ite_type == C::_itemType_blast;
  if (sfxType == sfxTypeIce) {
    if (v.ati == C::_hurt && v.ai == C::_fall_ice) return false;  // a second freeze is an ordinary hit
    v.ToActionIce();
    return true;
  }
  const bool fire = sfxType == sfxTypeFire || sfxType == sfxTypeFireInfect;
  const bool shock = sfxType == sfxTypeThunder || sfxType == sfxTypeThunderInfect;
  if (!fire && !shock) return false;
  if (fire) {
    // Direct fire and blasts pass full strength, 3. Caught fire passes one less than the carrier
    // has, so a body at 3 hands on 2 and the next hands on 1; shocks fade in the same way.
    v.ToActionFire(sfxType == sfxTypeFire || blast ? 3 : attacker->fire - 1);
  } else {
    v.ToActionThunder(sfxType == sfxTypeThunder || blast ? 3 : attacker->thunder - 1);
  }
  if ((fire ? v.fire : v.thunder) > 0) {
    // The body burns (or shocks) others for the attacker's side.
    v.aOwner = &owner;
    // Only the owner is the credited object; the side comes from the attacker itself.
    v.aTeam = attacker->aTeam;
    v.ab.ref = fire ? Global::atk_burnOther : Global::atk_shockOther;
    v.useAb = false;
  }
  return true;
}

void World::AttackHumanVictim() {
  // Drawn before the checks below, so each call takes exactly one number here from matchRandom,
  // even a call that returns early.
  sfx_rand = GamePlay::matchRandom.Next();
  auto* v = dynamic_cast<ObjH*>(victim);
  if (!v || !attacker || !a1) return;
  Obj& owner = Credited(*attacker);
  const bool loud = !(owner.quiet && v->quiet);
  auto* catcher = dynamic_cast<ObjH*>(attacker);

  // A grab: the hit holds the victim instead of striking it.
  const bool grabbable = victimG == 0 || (!attacker->isSoldier && v->isSoldier && !a2);
  // Neither side may already be part of a grab, so the cat and cau links stay one to one. A victim
  // on guard can be grabbed only when it is a soldier, the attacker is not, and there is no a2.
  if (a1->effect == Attack::effectAttackToCatch && grabbable && catcher && !v->cau && !catcher->cat &&
      v->have_fall_action && v->invC2 == 0) {
    // With the guard cleared, control passes to the hit branches below, which still give the spark
    // and the sound.
    victimG = 0;
    sfxType = a1->type;
    catcher->cat = v;
    v->cau = catcher;
    v->fall = 0;
    v->useAb = false;
    v->brkin = brkStart3;
  }

  if (victimG != 0) {
    if (GuardHolds(*v)) {
      HitSpark(true, a2 ? 1.5 : 1.2);
      QueueHitSfx(GuardSfx(), loud);
    } else {
      HitSpark(true, 1.5);
      QueueHitSfx(GuardSfx(), loud);
      if (v->have_fall_action) {
        // The slide is halved for a character; AttackHorseVictim passes false and lets a mount
        // keep its full slide.
        BreakGuard(*v, true);
      } else {
        v->ToActionHit(C::_hit2);
      }
      // A standing or walking mount is pushed along and staggers.
      if (vrid && vrid->ati == C::_basic && vrid->ai <= C::_walk) {
        // Copied after BreakGuard, so the mount gets the slide as already halved.
        vrid->vx = v->vx;
        vrid->vz = v->vz;
        if (ObjH::ActionOf(vrid->normalAg.get(), C::_basic, C::_roll)) vrid->SetA(vrid->agi, C::_basic, C::_roll);
      }
      // A victim whose brkin0 is still running gets brkStart2 in place of brkStart.
      v->brkin = v->brkin0 != 0 ? brkStart2 : brkStart;
      v->brkOwn = attacker;
    }
  } else if (!v->have_fall_action) {
    // Victims without fall actions are never thrown: a heavy blow only changes the spark, the
    // sound and the choice of hit action.
    const bool heavy = a1->fall >= fallhit2;
    HitSpark(false, heavy ? 2.5 : 1.5);
    QueueHitSfx(heavy ? HeavyHitSfx(false) : LightHitSfx(), loud);
    if (v->hp <= 0) {
      v->invC = 30;
      v->ToActionHit(C::_lie);
    } else {
      v->ToActionHit(heavy ? C::_hit2 : C::_hit1);
    }
  } else if (v->fall <= fallhit3 && !victimInFallAct &&
             !(v->isSoldier && vrid && attacker->ite_type == C::_itemType_blast && a1->hp >= 10)) {
    // The light branch, for a victim not yet falling whose fall is at most fallhit3. A mounted
    // soldier struck by a blast of 10 hp or more is kept out of it and goes to the knock-down
    // branch.
    HitSpark(false, 1.5);
    QueueHitSfx(LightHitSfx(), loud);
    // ElementalReaction acts as well as answers, so it must be called once per hit; types below
    // 100 skip it.
    if (sfxType < 100 || !ElementalReaction(*v)) {
      // Under hero_victim_protect an attack with fall below fallhit3 sets off no first or second
      // hit action. The third is tested earlier and still plays.
      const bool withheld = hero_victim_protect && a1->fall < fallhit3;
      if (v->fall > fallhit2) {
        v->ToActionHit(C::_hit3 + backAdd);
      } else if (!withheld) {
        v->ToActionHit((v->fall <= fallhit1 ? C::_hit1 : C::_hit2) + backAdd);
      }
    }
  } else {
    HitSpark(false, 2.5);
    QueueHitSfx(HeavyHitSfx(true), loud);
    if (evy == 0) {
      const bool ground = v->y >= v->landY;
      // Used only when the hit brought no vertical speed of its own. A victim already lying gets
      // half the lift, and ground and air have separate values.
      const double up = victimInLieAct ? (ground ? defVy / 2.0 : defVy2 / 2.0) : (ground ? defVy : defVy2);
      v->vy = std::min(v->vy, up);
    }
    const bool elemental = sfxType >= 100 && ElementalReaction(*v);
    // A victim caught by this very hit stays with its catcher and must not be sent into a fall.
    const bool grabbed = sfxType < 100 && a1->effect == Attack::effectAttackToCatch && catcher && catcher->cat == v;
    if (!elemental && !grabbed) {
      // The order ranks the falls: a fast rise gives spin3, then a fast slide gives spin1, and
      // what is left gets a plain fall. A victim still rising in spin3 is left to finish it.
      if (v->vy < spin3Thes) {
        v->ToActionFall(C::_fall_spin3);
      } else if (std::abs(v->vx) > spin1Thes) {
        v->ToActionFall(C::_fall_spin1);
      } else if (!(v->ati == C::_hurt && v->ai == C::_fall_spin3 && v->vy < 0)) {
        if (backAdd == 0) {
          v->ToActionFall(C::_fall1);
        } else {
          v->ToActionFall(C::_fall_back1);
          // The back fall is played with the facing reversed.
          v->facing = 1 - v->facing;
        }
      }
    }
  }

  // The mount and the holder share the victim's hit-stop.
  if (vrid && !vrid->deleted && vrid->rod == v) {
    // The larger value wins, so a stop already running is never cut short. vrid becomes null when
    // the mount no longer carries the victim.
    vrid->selfStun = std::max(vrid->selfStun, v->stun);
  } else {
    vrid = nullptr;
  }
  // Read after the reaction, so a grab made by this hit is included and one that the reaction
  // ended is not.
  vcau = v->cau;
  if (vcau && !vcau->deleted && vcau->cat == v) {
    vcau->selfStun = std::max(vcau->selfStun, v->stun);
  } else {
    vcau = nullptr;
  }
}

void World::AttackHorseVictim() {
  sfx_rand = GamePlay::matchRandom.Next();
  auto* v = dynamic_cast<ObjH*>(victim);
  if (!v || !attacker || !a1) return;
  const Obj& owner = Credited(*attacker);
  if (GuardHolds(*v)) {
    HitSpark(true, 1.2);
    QueueHitSfx(GuardSfx(), !owner.quiet);  // the mount's own quiet does not count here
    return;
  }
  // Even a broken guard shows the guard spark and sound on a mount; there is no separate hit
  // branch as there is for characters.
  HitSpark(true, 1.5);
  QueueHitSfx(GuardSfx(), !(owner.quiet && v->quiet));
  if (v->have_fall_action) {
    BreakGuard(*v, false);
  } else {
    v->ToActionHit(C::_hit2);
  }
  v->brkin = v->brkin0 != 0 ? brkStart2 : brkStart;
  v->brkOwn = attacker;
}

void World::ReboundBlast(ObjI& blast, Obj& deflector) {
  if (ObjH::ActionOf(blast.ag.get(), C::_basic, C::_bla_explodeAttack)) {
    auto e = AddObjI(blast.agi, C::_bla_explodeAttack, ToInt32(blast.x), ToInt32(blast.z + 20), ToInt32(blast.y - 20),
                     blast.facing, blast.team);
    if (e) e->aEnd = true;  // the flash of the reflection hits nothing
  }
  if (blast.sfxBreak != -1) {
    PlaySfx(blast.sfxBreak, blast.ix, blast.iy, blast.iz, !(blast.aOwner && blast.aOwner->quiet));
  }
  // The returning blast starts a new flight: what marked it as spent and the lists kept from the
  // first one are cleared.
  blast.aEnd = false;
  blast.aedList.clear();
  blast.aedListT.clear();
  blast.dura = 1;
  // Taken from facing0, not from the present facing.
  blast.facing = 1 - blast.facing0;
  // Only vx turns round. The next lines then move the blast two steps along its new path: with vx
  // 15 it becomes -15 and x shifts by -30.
  blast.vx = -blast.vx;
  blast.x += 2 * blast.vx;
  blast.y += 2 * blast.vy;
  blast.z += 2 * blast.vz;
  // Two steps downward could carry it below the ground, so y is held at landY.
  blast.y = std::min(blast.y, static_cast<double>(blast.landY));
  blast.aOwner = deflector.aOwner ? deflector.aOwner : &deflector;
  blast.team = blast.aTeam = deflector.aTeam;
  blast.stun = blast.selfStun = 0;
}

// ---- Items and structures

void World::AttackItemVictim() {
  auto* item = dynamic_cast<ObjI*>(victim);
  if (!item || !attacker || !a1) return;
  Obj& owner = Credited(*attacker);
  // An hx of 0 is taken as no point of contact, and no spark is drawn.
  if (ainfo.hx != 0) HitSpark(victimG != 0, victimG != 0 ? 1.2 : 1.5);
  if (item->sfxHurt != -1) PlaySfx(item->sfxHurt, ainfo.hx, ainfo.hy, ainfo.hz, !owner.quiet);
  if (item->ite_type != C::_itemType_blast) {
    if (IsStructure(*item)) {
      const bool castle = item->ite_type == C::_itemType_castle;
      // Measured from the credited owner, not from the thing that struck. Hits from 2000 or more
      // away still do damage but give no alert and leave repair running.
      if (std::abs(item->x - owner.x) < 2000) {
        // Each near hit sets repair back to 0, so a steady attack warns once, at full dura, and
        // again only after repair has climbed past 3960.
        if (castle && item->bt_team == 0 && (item->dura == item->dura0 || item->repair > 3960)) {
          AlertPush(7099, WordOf("castleattacked"), 0xFFFFFF, true);
        }
        item->repair = 0;
      }
      const bool wall = item->ite_type == C::_itemType_gate || item->ite_type == C::_itemType_fence;
      const bool reduced = item->bt_team >= 0 && !wall && (owner.con >= 0 || attacker->cloneParent);
      // Gates and fences take the full hp, while mines, camps and castles of an army can take it
      // divided by 2.5. With dura 100 and hp 12 that is 95.2, stored as 95.
      item->dura = ToInt32(item->dura - (reduced ? a1->hp / 2.5 : a1->hp));
      if (castle) {
        owner.invading = item->bt_team;
        owner.invadingClock = clock;
        // The player's castle of the first two battle stages cannot fall.
        if (item->dura <= 0 && item->bt_team == Global::battleLocalTeam && Global::playing_act == 0 &&
            Global::playing_round <= 1) {
          // One point left also keeps the test below from calling StructureFalls.
          item->dura = 1;
        }
      }
    } else {
      item->dura -= a1->hp;
    }
    // CastleFalls sets mapC to -1, so a fallen castle is not brought down again; invC bars a
    // second fall by another hit of the same moment.
    if (IsStructure(*item) && item->dura <= 0 && item->mapC != -1 && item->invC == 0) StructureFalls(*item);
  }
  HolderGuardBreak();
}

void World::StructureFalls(ObjI& s) {
  const int k = s.bt_team;
  if (s.ite_type != C::_itemType_castle && ValidArmy(k) && k < static_cast<int>(bt_ambush.size()) && !bt_lose[k] &&
      bt_team[k] != 0 && bt_ambush[k] && k < static_cast<int>(bt_ambush_troop.size()) &&
      !bt_ambush_troop[k].empty() && std::holds_alternative<int>(bt_ambush_troop[k].front())) {
    // The last two digits give the place along the field in percent and the whole number gives the
    // depth band. For 130 in a field 4000 wide, x must lie between 1000 and 1400, in the far half.
    const int p = std::get<int>(bt_ambush_troop[k].front());
    const double at = (p % 100) / 100.0;
    if (clock > last_ambush + 3960 && s.x > (at - 0.05) * right && s.x < (at + 0.05) * right &&
        DepthFits(p, s.z, boty2)) {
      // Cleared so that the army springs this ambush only once.
      bt_ambush[k] = false;
      AmbushOut(k, false, ToInt32(s.x), ToInt32(s.z));
    }
  }
  Obj& owner = Credited(*attacker);
  const int army = owner.bt_team;
  // The callees index bt_money with this number unchecked, so it has to be valid here.
  if (ValidArmy(army) && army != s.bt_team) {
    s.invC = 10;  // falls once in a step
    if (s.ite_type == C::_itemType_castle) {
      CastleFalls(s, army, s.bt_team);
    } else if (s.ite_type == C::_itemType_mine || s.ite_type == C::_itemType_camp) {
      StructureCaptured(s, army, s.bt_team);
    }
  } else {
    s.dura = 1;  // never falls to its own side, nor to no side
  }
}

int World::JoiningArmy(int fallen, int army) const {
  // Returns -1 when nobody can take the fallen army in. With fallen kept to 1 to 3, at most two
  // others remain, which is all that c can hold.
  if (fallen <= 0 || fallen > 3) return -1;
  auto qualifies = [](int i) {
    const bool known = i < static_cast<int>(bt_exist.size()) && i < static_cast<int>(bt_team.size());
    return known && bt_exist[i] && bt_team[i] != 0;
  };
  int c[2], n = 0;
  for (int i = 1; i <= 3; ++i) {
    if (i != fallen && qualifies(i)) c[n++] = i;
  }
  if (n == 0) return -1;
  int r = n == 1 ? c[0] : GamePlay::matchRandom.Next() < 0.5 ? c[0] : c[1];
  // The conqueror comes before the draw. If 2 falls and both 1 and 3 qualify, a win by 3 gives 3
  // whatever was drawn, while a win by 0 leaves it to the even draw.
  if (army > 0 && army != fallen && qualifies(army)) r = army;
  return r;
}

void World::JoinArmy(int fallen, int into) {
  const size_t v = static_cast<size_t>(fallen), r = static_cast<size_t>(into);
  if (v < bt_hire_id.size() && r < bt_hire_id.size()) {
    // Hire entries and troops stay aligned; the records are shared.
    const size_t n = bt_hire_id[v].size();
    for (size_t i = 0; i < n; ++i) {
      bt_hire_id[r].push_back(bt_hire_id[v][i]);
      if (v < bt_hire_price.size() && r < bt_hire_price.size() && i < bt_hire_price[v].size()) {
        bt_hire_price[r].push_back(bt_hire_price[v][i]);
      }
      if (v < bt_hire_h.size() && r < bt_hire_h.size() && i < bt_hire_h[v].size()) {
        bt_hire_h[r].push_back(bt_hire_h[v][i]);
      }
      if (v < bt_troop.size() && r < bt_troop.size() && i < bt_troop[v].size()) {
        auto& list = bt_troop[r];
        // The troop goes in at the index of the hire entry just added. If the army had 3 entries
        // and 4 troops, the newcomer takes index 3 and the spare troop moves to 4.
        const size_t at = std::min(bt_hire_id[r].size() - 1, list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), bt_troop[v][i]);
      }
    }
  }
  const int alliance = r < bt_team.size() ? bt_team[r] : -1;
  static const char* letters[] = {"a", "b", "c", "d"};
  for (size_t n = objZ.size(); n-- > 0;) {
    const std::shared_ptr<Obj> o = objZ[n];
    if (!o) continue;
    // Structures keep the fallen army's number, so that CastleFalls can still find them and make
    // them neutral.
    if (o->bt_team == fallen && !IsStructure(*o)) {
      o->team = o->aTeam = alliance;
      o->bt_team = into;
      if (o->rod) o->rod->team = o->rod->aTeam = alliance;
      if (o->spt && o->spt->teamApp) o->SetApp(letters[r]);
    }
    if (o->aOwner && o->aOwner->bt_team == fallen) o->team = o->aTeam = alliance;
  }
  // The weaker army's factor rises to the mean, to one decimal with halves up.
  if (r < bt_atk_def.size() && v < bt_atk_def.size() && bt_atk_def[r] < bt_atk_def[v]) {
    // Factors 1.0 and 1.5 have the mean 1.25, which becomes 1.3. A joining army with a lower
    // factor changes nothing.
    bt_atk_def[r] = std::floor((bt_atk_def[r] + bt_atk_def[v]) / 2 * 10 + 0.5) / 10;
  }
}

void World::CastleFalls(ObjI& s, int army, int owner) {
  double booty = 100;  // a castle of no army
  if (ValidArmy(owner)) {
    // Army 0 takes at most 200 and the others take everything: from 350 it gets 200 and leaves
    // 150, where army 2 would get all 350.
    booty = army == 0 && bt_money[owner] > 200 ? 200 : bt_money[owner];
    bt_money[owner] -= booty;
  }
  bt_money[army] += booty;
  if (army == 0) PlaySfxNow(G::sfxMoney);
  std::string text = ArmyName(army) + WordOf("_destroyed_") + WordOf("_s_castle_1") + ArmyName(owner) +
                     WordOf("_s_castle_2") + WordOf("_stole_") + Money(booty) + ".";
  const int into = Global::enemy_die_join_remain ? JoiningArmy(owner, army) : -1;
  if (into >= 0) {
    text += "\n" + WordOf("die_join_remain" + std::to_string(into));
    // Must come before the loop below: members moved to the new army no longer carry the fallen
    // number and so escape being struck down.
    JoinArmy(owner, into);
  }
  G::AddGameLog(text);
  if (owner == 0 || army == 0) {
    AlertPush(into >= 0 ? 7264 : owner == 0 ? 7245 : 7099, text, ArmyAlertColour(army), true, true);
  }
  if (ValidArmy(owner) && owner < static_cast<int>(bt_lose.size())) {
    bt_lose[owner] = true;
    for (size_t n = obj.size(); n-- > 0;) {
      const std::shared_ptr<Obj> o = obj[n];
      if (!o || o->bt_team != owner) continue;
      if (o->type == Spt::HUMAN && o->hp > 0) {
        // The army's force drops where it stands: no kills are counted.
        o->hp = 0;
        auto* h = dynamic_cast<ObjH*>(o.get());
        const bool lying = o->ati == C::_hurt && o->ai == C::_lie;
        // Those already lying are not made to fall again, though they too get the upward push.
        if (h && h->have_fall_action && !lying) o->SetA(C::_nor, C::_hurt, C::_fall1);
        o->vy = std::min(o->vy, -30.0);
      } else if (IsStructure(*o) && o->ite_type != C::_itemType_castle) {
        o->team = o->aTeam = o->bt_team = -1;
        ObjI::ShowArmyFlag(*o, -1);
      }
    }
    if (static_cast<size_t>(owner) < bt_troop.size()) {
      for (const auto& troop : bt_troop[static_cast<size_t>(owner)]) {
        if (troop) troop->reserved = 0;
      }
    }
  }
  // Marks the castle as fallen for the test in AttackItemVictim.
  s.mapC = -1;
  s.team = s.aTeam = Credited(*attacker).aTeam;
  s.bt_team = -1;
  if (Global::event_enemy_earn_when_someone_out) {
    bool funded = false;
    // Starts at 1, so army 0 gets nothing. The fallen army was marked in bt_lose above and is
    // passed over as well.
    for (int i = 1; i < Global::battleTeamNo && ValidArmy(i); ++i) {
      if (i < static_cast<int>(bt_exist.size()) && bt_exist[i] && !bt_lose[i]) {
        bt_money[i] += Global::battleTeamNo > 3 ? 150 : 200;
        funded = true;
      }
    }
    if (funded) AlertPush(7159, WordOf("enemy_earn_when_someone_out"), 0xFFFFFF, false);
  }
}

void World::StructureCaptured(ObjI& s, int army, int owner) {
  const bool mine = s.ite_type == C::_itemType_mine;
  // Only a mine that no army held pays, and army 0 gets nothing from it under player_fix_money. A
  // mine taken from another army brings no money.
  const double gain = mine && owner < 0 && !(army == 0 && Global::player_fix_money) ? 50 : 0;
  bt_money[army] += gain;
  if (army == 0 && gain > 0) PlaySfxNow(G::sfxMoney);
  std::string text = ArmyName(army) + WordOf("_captured_");
  if (owner >= 0) {
    text += WordOf(mine ? "_s_gold_mine_1" : "_s_camp_1") + ArmyName(owner) +
            WordOf(mine ? "_s_gold_mine_2" : "_s_camp_2");
  } else {
    text += WordOf(mine ? "_a_gold_mine_" : "_a_camp_");
  }
  if (gain > 0) text += WordOf("_earn_") + Money(gain);
  text += ".";
  G::AddGameLog(text);
  if (owner == 0 || army == 0) AlertPush(7099, text, ArmyAlertColour(army), true);
  const int act = Global::playing_act;
  if (act >= 0 && act <= 4) {
    if (owner == 0 && army != 0) {
      struct Row {
        double by, catBy, cahBy, extra, catExtra, cahExtra, hiMax, catMin, cahMin;
      };
      static constexpr Row rows[] = {{1.05, 0.95, 0.9, 1.1, 0.85, 0.8, 3, 0.65, 0.5},
                                     {1.03, 0.97, 0.94, 1.07, 0.92, 0.9, 2, 0.65, 0.5},
                                     {1.015, 0.98, 0.97, 1.03, 0.96, 0.95, 1.2, 0.85, 0.8}};
      // Act 0 uses the strongest row, acts 1 and 2 the middle one, and acts 3 and 4 the mildest.
      const Row& w = rows[act == 0 ? 0 : act <= 2 ? 1 : 2];
      const bool leftCamp = !mine && bg && s.x < bg->w2 / 2.0;
      // A camp in the left half of the field is adjusted twice, and only the second call passes
      // the row's limits.
      if (leftCamp) {
        CatchUpAgainstPlayer(w.by, w.by, w.catBy, w.cahBy);
        CatchUpAgainstPlayer(w.extra, w.extra, w.catExtra, w.cahExtra, w.hiMax, w.catMin, w.cahMin);
      } else {
        CatchUpAgainstPlayer(w.by, w.by, w.catBy, w.cahBy, w.hiMax, w.catMin, w.cahMin);
      }
    } else if (owner != 0 && army == 0) {
      // Taking a neutral structure counts too, since only the loss of army 0's own is excluded.
      CatchUpForPlayer(act);
    }
  }
  s.team = s.aTeam = Credited(*attacker).aTeam;
  s.bt_team = army;
}

void World::HolderGuardBreak() {
  ObjH* h = vhdr;
  if (!h || !attacker || !a1) return;
  const bool parried = attacker->brkin0 > 0 && a2 && a2->brk > a1->brk;
  // The GuardHolds test turned round and applied to the holder. Here the holder keeps its facing
  // and its slide is not halved.
  if (!(h->brk > brkGuard || h->brkin0 != 0) || parried) return;
  if (h->iy >= h->landY) {
    h->ToActionGuard(C::_breakguard);
  } else {
    h->vy = std::min(h->vy, static_cast<double>(defVy));
    h->ToActionGuard(C::_breakguard_sky);
  }
  if (h->brkin0 != 0) {
    // Broken twice: the item drops.
    h->stunAgi = C::_nor;
    // Both ends of the link are cut together, so neither the holder nor the item keeps pointing at
    // the other.
    if (ObjI* item = h->ite) {
      h->ite = nullptr;
      item->o = 0;
      item->hdr = nullptr;
      item->stun = item->selfStun = 0;
    }
  }
  h->brkin = h->brkin0 != 0 ? brkStart2 : brkStart;
  h->brkOwn = attacker;
  // Both end with the longer of the two stops: 5 and 8 become 8 and 8.
  if (h->stun > attacker->selfStun) {
    attacker->selfStun = h->stun;
  } else {
    h->stun = attacker->selfStun;
  }
}
