/*
 * Applies contact effects that change state instead of landing a normal blow: linking two
 * characters, using an item, healing, recruiting and lifting. ImplementAttack sets attacker,
 * victim and a1 before calling in, and the methods read those members instead of taking arguments.
 * Links come as pairs of pointers, cat with cau, rid with rod, ite with hdr, so both ends must be
 * set together.
 */
#include <algorithm>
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
#include "world/World.h"

// Records that do something other than strike: a grab or a ride found by the
// contact test, a pick-up, a heal, a hire and the levitation circle.

namespace {

// Raises and never lowers, so repeated grants of the same kind do not add up: the largest one
// wins.
void RaiseTo(double& v, double to) {
  if (v < to) v = to;
}
void RaiseTo(int& v, int to) {
  if (v < to) v = to;
}

bool SpriteIs(const Obj* o, const char* id) { return o && o->spt && o->spt->id == id; }

bool TeamHasHuman(int team) {
  return team >= 0 && team < static_cast<int>(World::teamHasHuman.size()) && World::teamHasHuman[team];
}

}  // namespace

// The catch pose follows the action the attacker is in if catchAg has a match for it; otherwise
// the basic stand is used. Both sides are stunned for the same count.
void World::CatchVictim() {
  auto* c = dynamic_cast<ObjH*>(attacker);
  auto* v = dynamic_cast<ObjH*>(victim);
  if (!c || !v) return;
  v->CheckIceBreak();
  if (ObjH::ActionOf(c->catchAg.get(), c->ati, c->ai)) {
    c->SetA(C::_cat, c->ati, c->ai);
  } else {
    c->SetA(C::_cat, C::_basic, C::_stand);
  }
  v->stun = 2;
  c->selfStun = 2;
  v->o = c->o = 0;
  // Without fall actions the victim is stunned but no cat/cau link is made.
  if (v->have_fall_action) {
    c->cat = v;
    v->cau = c;
    v->fall = 0;
    v->brkin = brkStart3;
    v->useAb = false;
  }
  PlaySfx(G::sfxCatch, v->ix, v->iy, v->iz, !(c->quiet && v->quiet));
}

void World::MountVictim() {
  auto* r = dynamic_cast<ObjH*>(attacker);
  auto* m = dynamic_cast<ObjH*>(victim);
  if (!r || !m) return;
  // A rider falling faster than 5 lands straight in the saddle and skips the get-on action; one
  // who holds a victim keeps holding it while mounted.
  if (!r->cat) {
    r->SetA(C::_rid, C::_basic, r->vy > 5 ? C::_stand : C::_rid_get_on);
  } else {
    r->SetA(C::_rid, C::_basic, C::_basic_catch);
  }
  r->o = m->o = 0;
  m->facing = r->facing;
  m->SetA(C::_nor, C::_hurt, C::_getup);
  r->rid = m;
  m->rod = r;
  m->str = r->str;
  // The mount takes over the rider's side, strength and facing, so its own contacts count for the
  // rider.
  m->team = m->aTeam = r->team;
  PlaySfx(G::sfxRun_stop, m->ix, m->iy, m->iz, !r->quiet);
}

void World::PickOrDrink() {
  auto* p = dynamic_cast<ObjH*>(attacker);
  auto* item = dynamic_cast<ObjI*>(victim);
  // An item in someone's hands cannot be taken, and picking up one's own item again does nothing.
  if (!p || !item || item->hdr || p->ite == item) return;
  if (item->ite_type == C::_itemType_potion) {
    if (item->dura < 1) return;
    if (item->sfxBreak >= 0) PlaySfx(item->sfxBreak, ToInt32(item->x), ToInt32(item->y), ToInt32(item->z), true);
    switch (item->sfxGuard) {
      case C::_potion_MP:
        p->mp = p->mMp;
        RaiseTo(p->mpu, item->dura);
        break;
      case C::_potion_HP:
        // Only the part above 25 heals at once, in units of 1/500 of mHpRed; the last 25 go to
        // hp_add. With dura 125 and mHpRed 1000, 200 hp come now and 25 units later.
        if (item->dura > 25) {
          p->hp = std::min(p->mHp, p->hp + (item->dura - 25) * p->mHpRed / 500);
          p->hp_add += 25;
        } else {
          p->hp_add += item->dura;
        }
        break;
      case C::_potion_puppet:
        GetPotionPuppet(*item, p->team);
        break;
      case C::_potion_puppet_hp:
        GetPotionPuppetHp(*item, p->team);
        break;
      default:
        break;
    }
    // Cleared only after the puppet calls, which read dura. Zero stops a second drinker, and
    // repair above 0 stops OfferPickUp from offering it again.
    item->dura = 0;
    item->repair = 1;
    return;
  }
  p->SetA(C::_hea, C::_basic, C::_picked_item);
  // Let go of the old item only if it still names this character as holder; someone else may have
  // it by now.
  if (p->ite && p->ite->hdr == p) p->ite->hdr = nullptr;
  p->ite = item;
  item->hdr = p;
  item->str = p->str;
  p->brk = p->brk0;
  p->brkin = 0;
  PlaySfx(G::sfxCatch, item->ix, item->iy, item->iz, true);
}

void World::Heal() {
  Obj& atk = *attacker;
  Obj& v = *victim;
  // The entry outlives a hit's by 40 steps.
  atk.aedList.push_back(v.id);
  atk.aedListT.push_back(clock + 40);
  // A brk of 1 limits the heal to the caster; a1->fall is the ceiling in percent of mHpRed, and
  // a1->hp the amount.
  const bool casterOnly = a1->brk == 1;
  if (v.type != Spt::HUMAN || v.team != atk.team || (casterOnly && &v != atk.brkOwn)) return;
  const int y = v.f && v.f->onGround ? -150 : v.iy;
  AddObjT(magicF, v.ix, v.iz, y, 0, 1, magicBlend, false);

  const Obj* caster = atk.brkOwn ? atk.brkOwn : &atk;
  const double ceiling = a1->fall / 100.0 * v.mHpRed;
  int k = a1->hp;
  if (casterOnly && TeamHasHuman(v.team)) k /= 2;
  if (v.hp >= ceiling) {
    if (SpriteIs(caster, "azrael")) {
      RaiseTo(v.mp_add, TeamHasHuman(v.team) ? 50 : 100);
    } else if (&v == caster) {
      RaiseTo(v.mp_add, 60);
    } else if (v.cloneParent == caster) {
      RaiseTo(v.mp_add, 100);
    }
  } else if (v.mHpRed <= 0) {
    // Heal ticks are measured in the base maximum; without one there is none.
  } else if (v.hp >= ceiling - v.mHpRed * k / 500) {
    // Close to the ceiling only the gap is granted. With mHpRed 1000, ceiling 500, k 40 and hp
    // 450, that is 250 - 225 + 1 = 26 instead of 40; the 1 keeps a tiny gap from giving nothing.
    RaiseTo(v.hp_add, ToInt32(ceiling / v.mHpRed * 500 - v.hp / v.mHpRed * 500 + 1));
  } else {
    RaiseTo(v.hp_add, k);
  }
  if (SpriteIs(caster, "vivian") && (SpriteIs(&v, "eason") || SpriteIs(&v, "eason0") || SpriteIs(&v, "eason2"))) {
    RaiseTo(v.mp_add, 100);
  }
}

void World::BeHired() {
  auto* h = dynamic_cast<ObjH*>(attacker);
  Obj& p = *victim;
  // Only a controlled character of team 0 can hire, and only someone not yet on its side.
  if (!h || p.team != 0 || p.con < 0 || h->aTeam == 0) return;
  if (G::keyC_hide) {
    G::keyC_hide = false;
    G::keyC_counter = 60;
  }
  G::PlaySfx(G::_sfx_hire, 0.75);
  h->LabelBig = 40;
  h->tg = nullptr;
  // A foe of a story bar that joins leaves the bar's foes to be counted again:
  // it may have been the last, and only a defeat would recount them otherwise.
  if (h->team > 0) need_check_enemy = true;
  h->team = h->aTeam = 0;
  h->SetA(C::_nor, C::_basic, C::_stand);
  h->o = 0;
  h->listenAllHuman = true;
  h->goAI = ObjH::cmd_KeepClose;
  h->commanderObj = &p;
  if (!h->spt || !h->spt->hasHorse) return;

  std::shared_ptr<ObjH> m;
  auto horse = Global::sptHash.find("horse");
  if (!objRecy.empty() && horse != Global::sptHash.end()) {
    // A recycled object has to be back in obj, objZ and objHash with its flags matching; m keeps
    // it alive while it leaves objRecy.
    m = objRecy.front();
    m->Reset();
    m->SetSpt(horse->second);
    m->recy = false;
    m->deleted = false;
    m->displayName = "";
    objRecy.erase(objRecy.begin());
    obj.push_back(m);
    objZ.push_back(m);
    m->inObj = m->inObjZ = true;
    objHash[m->id] = m;
  } else {
    m = CreateObjH("horse", -1, -1, -1, 0, 0, 0, "");
  }
  if (!m) return;
  m->SetApp("a");
  h->ownHorse = m.get();
  m->horseOwner = h;
  m->outerBound = true;
  m->HorseRebornBeneathOwner();
}

void World::Levitate() {
  auto* circle = dynamic_cast<ObjI*>(attacker);
  Obj& v = *victim;
  if (circle) circle->dura = std::max(0, circle->dura - circle->duraD);
  // ImplementAttack lifts only victims whose float_ is 0, so this count also spaces out the lifts.
  v.float_ = 75;
  auto* h = dynamic_cast<ObjH*>(&v);
  if (h && h->have_fall_action) v.ToActionFall(C::_fall1);
  v.vx /= 3;
  v.vz /= 3;
  if (v.vy > -50) v.vy = -50;

  EffectiveStrength();
  TieredDamage();
  // Soldiers get neither the release nor the cut. Others are let go without damage once hsd passes
  // 1500.
  if (!v.isSoldier) {
    if (v.hsd > 1500) {
      hpDeducted = 0;
      v.hsd = 0;
      v.invC = -165;  // blinking, five game seconds
      v.float_ = 0;
      v.stun = 0;
    } else {
      static constexpr DecayRow rows[] = {
          {450, 8, 500, true}, {320, 6, 500, true}, {220, 4, 500, false}, {120, 2, 300, false}};
      CutByHitStun(rows);
    }
  }
  ApplyDamage(false, true);
}
