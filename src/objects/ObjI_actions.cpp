/*
 * Gives each item type its set of per-step action functions and holds the bodies of those
 * functions. AssignFunc fills funcs by action index, and an action asks for a change by setting
 * nextAi, while SwitchDirect changes action at once. Ordinary items mostly watch their lifetime
 * and their holder, structures repair, earn and work their gates, and projectiles fly until dura
 * or aEnd marks them spent. Bla_HitLand and CheckBlastBreakAndExplode then turn a projectile into
 * an explosion or a tumbling wreck, depending on which actions its sprite has.
 */
#include <cmath>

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

namespace {

// Structures regain durability after these many ticks unhit; gates close by
// time only after the longer wait.
constexpr int kRepair1 = 300, kRepair2 = 600, kRepair3 = 900;
constexpr int kGateWait = 990;
constexpr int kGateBlink = -33;

}  // namespace

// Growing the table fills the gaps with nullptr, so an index that the item's type doesn't set may
// hold no function.
void ObjI::AssignFunc() {
  auto set = [this](int index, ActionFn fn) {
    if (static_cast<int>(funcs.size()) <= index) funcs.resize(static_cast<size_t>(index) + 1, nullptr);
    funcs[static_cast<size_t>(index)] = fn;
  };
  if (ite_type == C::_itemType_blast) {
    set(C::_bla_explodeGround, &ObjI::A_bla_explodeGround);
    set(C::_bla_explodeAttack, &ObjI::A_bla_explodeAttack);
    set(C::_bla_sky, &ObjI::A_bla_sky);
    set(C::_bla_breakGround, &ObjI::A_bla_breakGround);
    set(C::_bla_breakAttack, &ObjI::A_bla_breakAttack);
    set(C::_bla_breakHit, &ObjI::A_bla_breakHit);
  } else if (ite_type == C::_itemType_effect) {
    set(C::_bla_sky, &ObjI::A_bla_effect);
  } else {
    set(C::_ground, &ObjI::A_ground);
    set(C::_drop, &ObjI::A_drop);
    set(C::_sky, &ObjI::A_hea_sky);
    set(C::_throw, &ObjI::A_throw);
    set(C::_held, &ObjI::A_held);
    set(C::_45, &ObjI::A_45);
    set(C::_90, &ObjI::A_90);
  }
}

// ---- Shared pieces

bool ObjI::Has(int index) const {
  // SwitchDirect dereferences its entry without a test, so callers ask here first.
  if (!ag || ag->action.empty()) return false;
  const auto& list = ag->action[C::_basic];
  return index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)];
}

bool ObjI::EndOfAction() const { return f && f->last && dur == f->duration; }

void ObjI::ShowFrame(int index) {
  // A missing frame leaves the old one showing. The action and dur are untouched, so the tick
  // count runs on across the change.
  if (!spt || index < 0 || index >= static_cast<int>(spt->frame.size()) || !spt->frame[static_cast<size_t>(index)])
    return;
  fi = index;
  f = spt->frame[static_cast<size_t>(index)];
}

void ObjI::Sound(int sfx) {
  if (sfx != -1 && world) world->PlaySfx(sfx, ix, iy, iz, !(aOwner && aOwner->quiet));
}

void ObjI::LeaveContactList() {
  if (inObj && world) world->RemoveObjFromObj(this);
}

// The lifetime runs only while above 0; an expired one stays at 1 and
// expires again every step.
bool ObjI::CountLifeTime(bool blinks) {
  if (lifeTime <= 0) return false;
  --lifeTime;
  if (lifeTime <= 1) {
    lifeTime = 1;
    return true;
  }
  // Tested after the decrement: a lifetime of 61 drops to 60 and starts the blink, while one that
  // begins at 60 never meets it.
  if (blinks && lifeTime == 60 && !obstacle) invC = -60;
  return false;
}

void ObjI::Follow(bool inFlight) {
  Obj* o = attachO2;
  if (!o) return;
  // Letting go leaves the item at its last position. In flight, a target that has left inObjZ is
  // dropped as well.
  if (o->deleted || (inFlight && !o->inObjZ)) {
    attachO2 = nullptr;
    return;
  }
  x = o->x + attachx;
  if (o->f && o->f->onGround) {
    // On a grounded object only a large change of height is followed.
    const int t = ToInt32(o->y - o->f->footY + attachy);
    // With y at 100, a target height of 125 is ignored and one of 131 is taken over whole.
    if (t > y + 30 || t < y - 30) y = t;
  } else {
    y = o->y + attachy;
  }
  if (y + foot >= landY) y = landY - foot;
  z = o->z + attachz;
}

void ObjI::Spin() {
  o = ToInt32(o + ite_vo);
  if (ite_lo != 0 && o > ite_lo) o = ToInt32(ite_lo);
}

// ---- Ordinary items

void ObjI::A_ground() {
  if (CountLifeTime(true)) {
    Delete();
    return;
  }
  // y grows downward, so this means more than 100 above the ground.
  if (y + foot < landY - 100) nextAi = C::_sky;  // what it lay on has gone
}

void ObjI::A_drop() {
  if (CountLifeTime(true)) {
    if (obstacle) CreatePieces();
    Delete();
    return;
  }
  if (!EndOfAction()) return;
  nextAi = C::_ground;
  LetGoOfHolder();
}

void ObjI::A_throw() { Spin(); }

void ObjI::A_hea_sky() {
  // The comparisons rely on the order of the type constants: ordinary items below flag, flags
  // below castle, structures from castle on.
  if (ite_type < C::_itemType_flag) {
    Spin();
  } else if (ite_type < C::_itemType_castle) {
    if (EndOfAction()) nextAi = ai;  // a flag's animation loops
  } else {
    RunStructure();
  }
}

void ObjI::A_held() {
  // The link must hold from both ends; a holder that now has another item no longer counts.
  if (!hdr || hdr->ite != this) {
    nextAi = C::_sky;
    return;
  }
  // The body attack the holder gave lasts only while the holder runs.
  if (!(hdr->ati == C::_basic && hdr->ai == C::_run)) useAb = false;
}

void ObjI::A_45() {
  if (!hdr || hdr->ite != this) nextAi = C::_sky;
}

void ObjI::A_90() { A_45(); }

// ---- Battle structures

void ObjI::RunStructure() {
  ++repair;
  // Works only on ticks where dig6 is 0, and never revives a structure at 0. Far below dura0 the
  // gain is 1 after 300 ticks, 2 after 600 and 4 after 900. The extra points stop at dura0: from
  // dura0 - 4 the steps are 1, 1 and 2, landing exactly on it. Above dura0 it grows by 1 up to
  // duraFull.
  if (repair > kRepair1 && World::dig6 == 0 && dura < duraFull && dura0 > 0 && dura > 0) {
    dura += 1;
    if (repair > kRepair2 && dura < dura0) dura += 1;
    if (repair > kRepair3 && dura < dura0 - 1) dura += 2;
  }
  // Pays on whole multiples of the earning time, not at clock 0. The bt_team tests also guard the
  // index into bt_money.
  if (world && world->clock >= World::bt_earn_time && world->clock % World::bt_earn_time == 0 && bt_team >= 0 &&
      bt_team < static_cast<int>(World::bt_money.size())) {
    double earn = 0;
    if (ite_type == C::_itemType_mine) {
      earn = World::bt_mine_earn * World::bt_battle_scale;
    } else if (ite_type == C::_itemType_castle && dura0 > 0) {
      // A ruin keeps its army (the time limit ruins the player's castle) but earns nothing.
      earn = World::bt_castle_earn * World::bt_battle_scale;
    }
    if (earn > 0 && (bt_team != 0 || !Global::player_fix_money)) World::bt_money[static_cast<size_t>(bt_team)] += earn;
  }
  if (ite_type == C::_itemType_gate || ite_type == C::_itemType_fence) {
    if (auto* structure = dynamic_cast<ObjI*>(attachO)) RunGate(*structure);
  }
}

// The gate is closed while it is inObj. Once open, it closes immediately if the structure s has
// passed to another team; otherwise both its own dur and the structure's repair count must exceed
// 990, so a recent hit on the structure keeps it open.
void ObjI::RunGate(ObjI& s) {
  if (inObj) {
    if (s.bt_team != bt_team) dura = 0;  // opens at the end of this step
  } else if (s.bt_team >= 0 && (s.bt_team != bt_team || (dur > kGateWait && s.repair > kGateWait))) {
    bt_team = s.bt_team;
    aTeam = s.aTeam;
    team = s.team;
    if (world) world->AddObjToObj(this);
    // Team 0 shows frame attachf + 3, team 1 attachf + 5.
    ShowFrame(attachf + 2 + bt_team * 2 + 1);
    dur = 0;
    invC = kGateBlink;
  }
  if (invC < 0) ++invC;
}

// ---- Projectiles

void ObjI::TumbleVelocities() {
  vy = -(Global::NextRandom() * 20) - 15;
  vx = Global::NextRandom() * 51 - 25;
  // The spin runs against the sign of vx. A random value of 0.5 throughout gives vy -25, vx 0.5
  // and vo -22.5.
  vo = vx < 0 ? Global::NextRandom() * 25 + 10 : -(Global::NextRandom() * 25) - 10;
  vz = 0;
}

// The tick count goes on from the flight frame's; no frame sound, no height fix.
void ObjI::SwitchDirect(int index) {
  const auto& act = ag->action[C::_basic][static_cast<size_t>(index)];
  ai = index;
  a = act;
  fi = act->frameIndex;
  f = act->frame;
  if (!f && fi >= 0 && fi < static_cast<int>(spt->frame.size())) f = spt->frame[static_cast<size_t>(fi)];
}

void ObjI::StartAttackExplosion() {
  Sound(sfxBreak);
  vx = vy = vz = 0;
  SwitchDirect(C::_bla_explodeAttack);
  if (!f) return;
  if (!f->allowKeyTrigger || dura == -100) o = 0;
  // The blast sticks to the last victim it hit. The victim is looked up by id because it may have
  // left the world since; then the blast stays where it is.
  if (f->attackMany == -1 && !aedList.empty() && world) {
    auto it = world->objHash.find(aedList.back());
    Obj* v = it != world->objHash.end() ? it->second.get() : nullptr;
    if (v) {
      attachO = v;
      // Just in front of the victim, in the same place on screen.
      const int d = ToInt32(v->z - z + 5);
      z += d;
      y -= d;
      // Measured from the same reference that A_bla_explodeAttack adds back, feet height on the
      // ground and y otherwise; change both together.
      attachy = v->f && v->f->onGround ? ToInt32(y - (v->y - v->f->footY)) : ToInt32(y - v->y);
      attachx = v->type == Spt::HUMAN ? ToInt32((x - v->x) * 0.5) : ToInt32(x - v->x);
      attachOf = v->facing;
      attachf = facing;
      if (v->f && v->f->lp1) attachor = ToInt32(o + v->f->lp1->rotation);
    }
  }
  useAb = false;
  CheckClearAedList();
  if (f->attack.empty()) LeaveContactList();
}

void ObjI::CheckBlastBreakAndExplode() {
  // A boomerang that has ended counts as out of durability, so it takes the branch below even with
  // some left.
  if (f && f->fSpec == C::_fSpec_boomerang && (dura <= 0 || aEnd)) dura = 0;
  if (dura <= 0) {
    const int tumble = Has(C::_bla_breakHit) ? C::_bla_breakHit : Has(C::_bla_breakAttack) ? C::_bla_breakAttack : -1;
    if (tumble != -1) {
      Sound(sfxHurt);
      nextAi = tumble;
      TumbleVelocities();
      // Away from the wall it last struck.
      if (repelVx < 0) {
        vx = -std::fabs(vx);
      } else if (repelVx > 0) {
        vx = std::fabs(vx);
      }
      // Without the reset, a later call would find the item spent again and start another tumble.
      dura = dura0;
      aEnd = false;
      LeaveContactList();
      return;
    }
    if (Has(C::_bla_explodeAttack)) {
      StartAttackExplosion();
      return;
    }
  }
  // Reached with durability left, or when the spent branch found no action to use. If nothing fits
  // here either, A_bla_sky breaks the item up.
  if (!aEnd) return;
  if (Has(C::_bla_breakAttack)) {
    Sound(sfxHurt);
    nextAi = C::_bla_breakAttack;
    TumbleVelocities();
    LeaveContactList();
  } else if (Has(C::_bla_explodeAttack)) {
    StartAttackExplosion();
  }
}

void ObjI::Bla_HitLand() {
  if (Has(C::_bla_explodeGround)) {
    Sound(sfxBreak);
    vx = vy = vz = 0;
    SwitchDirect(C::_bla_explodeGround);
    if (!f) return;
    if (!f->allowKeyTrigger) {
      o = 0;
      y = landY;
    }
    useAb = false;
    CheckClearAedList();
    if (f->attack.empty()) LeaveContactList();
  } else if (Has(C::_bla_breakGround)) {
    Sound(sfxHurt);
    nextAi = C::_bla_breakGround;
    // Starts just above the ground and moving up, because A_bla_breakGround deletes the item once
    // y + foot reaches landY.
    y = landY - 1;
    vy = -(Global::NextRandom() * 20) - 15;
    vx = facing == 1 ? -(Global::NextRandom() * 25) : Global::NextRandom() * 25;
    vo = Global::NextRandom() * 25 + 10;
    vz = 0;
    LeaveContactList();
  } else {
    CreatePieces();
    Delete();
  }
}

void ObjI::A_bla_sky() {
  if (dura <= 0 || aEnd) {
    CreatePieces();
    Delete();
    return;
  }
  if (EndOfAction()) {
    if (f->fSpec == C::_fSpec_selfKill) {
      CreatePieces();
      Delete();
      return;
    }
    nextAi = C::_bla_sky;  // the flight loops
  }
  if (CountLifeTime(false)) aEnd = true;  // spent: the next step's check ends it
  Follow(true);
  if (f && f->fSpec > 0) {
    SpecialFlight();
    // A caught boomerang deletes itself inside SpecialFlight, so nothing more may be done with it.
    if (deleted) return;
  }
  // The angle limit rises to the current angle before the turn.
  if (o > ite_lo) ite_lo = o;
  o = ToInt32(o + ite_vo);
  if (ite_lo != 0 && o > ite_lo) o = ToInt32(ite_lo);
}

void ObjI::A_bla_explodeAttack() {
  dura = 0;
  vx = vy = vo = 0;
  if (Obj* v = attachO) {
    if (v->deleted || !v->inObjZ) {
      attachO = nullptr;
      Delete();
      return;
    }
    // When the victim turns round, the offset is mirrored: a blast 20 to its right moves to 20 on
    // its left and flips its own facing.
    if (v->facing == attachOf) {
      x = v->x + attachx;
      facing = attachf;
    } else {
      x = v->x - attachx;
      facing = 1 - attachf;
    }
    if (v->f && v->f->lp1) o = ToInt32(-v->f->lp1->rotation + attachor);
    y = v->f && v->f->onGround ? v->y - v->f->footY + attachy : v->y + attachy;
    z = v->z + 5;
    // Within the victim's first body: 10 below its top to 30 above its bottom.
    if (v->f && !v->f->body.empty() && v->f->body.front()) {
      const Body& b = *v->f->body.front();
      // For a victim at y 500 with a body from -160 to 0, y is held between 350 and 470.
      if (y < v->y + b.y1 + 10) {
        y = v->y + b.y1 + 10;
      } else if (y > v->y + b.y2 - 30) {
        y = v->y + b.y2 - 30;
      }
    }
  }
  if (EndOfAction()) {
    Delete();
    return;
  }
  if (dur == 0) CreatePieces();
}

void ObjI::A_bla_explodeGround() {
  dura = 0;
  vx = vy = vo = 0;
  if (EndOfAction()) {
    Delete();
    return;
  }
  if (dur == 0) CreatePieces();
}

void ObjI::A_bla_breakGround() {
  o = ToInt32(o + vo);
  if (y + foot >= landY) Delete();
}

void ObjI::A_bla_breakAttack() { A_bla_breakGround(); }
void ObjI::A_bla_breakHit() { A_bla_breakGround(); }

void ObjI::A_bla_effect() {
  // Done on tick 0 only, or the effect would move back 80 on every step.
  if (f && f->fSpec == C::_fSpec_Zminus80 && dur == 0) z -= 80;
  if (EndOfAction()) {
    Delete();
    return;
  }
  Follow(false);
}
