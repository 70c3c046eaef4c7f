/*
 * Steps items, projectiles, blasts and battle structures through one tick and handles their
 * creation, breaking and removal. Run first checks the holder, then, unless the item is stunned,
 * moves it, runs the action function for ai and either enters the action left in nextAi or
 * advances the frame. Durability is looked at last, so damage from a landing in Physics can break
 * the item in the same tick. Deleting empties the function table and links, which is why Run
 * returns as soon as a step has set deleted.
 */
#include "objects/ObjI.h"

#include <array>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjE.h"
#include "objects/ObjH.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "sprite/Spt.h"
#include "world/World.h"

ObjI::ObjI(std::string id_, World* world_, std::shared_ptr<Spt> sprite, std::string displayName_, int team_,
           int con_, int cid_)
    : Obj(Deferred{}, std::move(id_), world_, std::move(displayName_), team_, con_, cid_) {
  FinishConstruction(sprite);
  if (spt) {
    shadowR = spt->shadowR;
    rPA();
    rPAH();
  }
}

std::vector<std::shared_ptr<RenderedPic>>& ObjI::rPA() { return spt->renderedPic["0"]; }
std::vector<std::shared_ptr<RenderedPic>>& ObjI::rPAH() { return spt->renderedPicH["0"]; }

// The three durability fields start equal but part later: dura is what wears down, while dura0 is
// the amount a broken gate, mine or camp is refilled from.
void ObjI::setAGProperties() {
  if (ag) {
    sfxHurt = sfxGuard = ag->ite_sfx1;
    sfxBreak = ag->ite_sfx2;
    weight = ag->ite_weight;
    ite_type = ag->type;
    standable = ag->ite_standable;
    reboundable = ag->ite_reboundable;
    landBreak = ag->ite_landBreak;
    blastBreak = ag->ite_blastBreak;
    hitable = ag->ite_hitable;
    obstacle = ag->ite_obstacle;
    blend = ag->ite_screen ? std::optional<std::string>("screen") : std::nullopt;
    dura = dura0 = duraFull = ag->ite_dura;
    duraD = ag->ite_duraD;
    lifeTime = MLifeTime = ag->ite_lifeTime;
    ite_gr = ag->ite_gr;
    ite_vo = ag->ite_vo;
    ite_lo = ag->ite_lo;
  }
  AssignFunc();
}

void ObjI::SetA(int group, int type_, int index) {
  Obj::SetA(group, type_, index);
  ResetRepelW();
}

// Besides the link, this drops the armed attack and the hit lists, so that nothing done from now
// on counts for the former holder or its team.
void ObjI::LetGoOfHolder() {
  hdr = nullptr;
  useAb = false;
  aedList.clear();
  aedListT.clear();
  aEnd = false;
  aTeam = team = -1;
  aOwner = this;
}

void ObjI::Run() {
  nextAgi = agi;
  nextAti = ati;
  // -1 means no change of action; Physics or the action function may overwrite it, and the later
  // writer wins.
  nextAi = -1;

  // In the tick that loses the holder, brkin keeps its last value; it becomes 0 from the next tick
  // on.
  const bool heldAtStart = hdr != nullptr;
  if (hdr && (hdr->ite != this || hdr->deleted)) LetGoOfHolder();
  if (hdr) {
    brkin = hdr->brkin;
  } else if (!heldAtStart) {
    brkin = 0;
  }

  // A spent projectile does not freeze on its last hit.
  if ((stun > 0 || selfStun > 0) && (dura == 0 || aEnd) && ag && !ag->action.empty() &&
      ag->action[C::_basic].size() > 1 && ag->action[C::_basic][1]) {
    stun = selfStun = 0;
  }

  if (stun == 0 && selfStun == 0) {
    if (ite_type == C::_itemType_blast) {
      if (ai == C::_bla_sky) CheckBlastBreakAndExplode();
      if (deleted) return;
      if (!hdr) Physics();
      if (deleted) return;
      // With landBreak set, Physics has already put the blast exactly on landY, so this test still
      // holds and it explodes. Without it Physics returns before its landing part, and the clamp
      // has to be done here.
      if (ai == C::_bla_sky && y + foot >= landY) {
        if (landBreak) {
          Bla_HitLand();
          if (deleted) return;
        } else {
          y = landY - foot;
        }
      }
    } else if (ite_type == C::_itemType_effect) {
      x += vx;
      z += vz;
      y += vy;
    } else {
      if (!hdr) Physics();
      // A thrown or dropping item keeps its team until it leaves those actions, so the throw still
      // counts for the thrower's side.
      if (ite_type < C::_itemType_flag && !hdr && ai != C::_throw && ai != C::_drop) aTeam = team = -1;
      if ((ai == C::_ground || ai == C::_drop) && !obstacle && !f->body.empty()) {
        const Body& body = *f->body[0];
        // Arms the pick-up attack again only when another attack or a body with a different x1 is
        // in place, not on every tick.
        if (!useAb || ab.ref != Global::atk_canBePicked || ab.x1 != body.x1) {
          ArmBody(*this, body, Global::atk_canBePicked);
        }
      }
    }

    // A frame marked last starts over when its duration runs out, so its creation points fire
    // again each time dur returns to 0.
    if (dur == 0 && f->cre && !f->cre->empty()) CreateFromPoints();

    if (ai >= 0 && ai < static_cast<int>(funcs.size()) && funcs[ai]) {
      (this->*funcs[ai])();
      if (deleted) return;
    } else {
      trace::Write("19541- Function " + std::to_string(ai) + " of " + std::to_string(ati) + " undefined!");
    }

    if (nextAi != -1) {
      // A frame lasts duration + 1 ticks: with duration 3, dur goes 1, 2, 3 and the fourth tick
      // moves on.
      SetA(nextAgi, nextAti, nextAi);
    } else if (++dur > f->duration) {
      dur = 0;
      if (!f->last) {
        const int next = fi + 1;
        if (next < static_cast<int>(spt->frame.size()) && spt->frame[next]) {
          fi = next;
          f = spt->frame[next];
          if (f->sfx > -1 && world) world->PlaySfx(f->sfx, ix, iy, iz, !aOwner->quiet);
          CheckClearAedList();
        } else {
          // The action keeps its frame, as if it were marked last.
          trace::Write("Frame not defined [" + std::to_string(next) + "] in spt " + spt->name +
                       ".  It is possible that you forgot to set last=true at the last frame of the action.");
        }
      }
    }
  }

  // Drops at most the oldest entry per tick, once it is over 30 ticks old. The two lists run in
  // parallel and must be erased together.
  if (!aedList.empty() && world && world->clock - aedListT[0] > 30) {
    aedList.erase(aedList.begin());
    aedListT.erase(aedListT.begin());
    aEnd = false;
  }

  Obj::Run();

  if (inObj) {
    // Support lasts for one run: standOn is cleared here while landY stays, and unless it is set
    // again before the next run, landY falls back to 0.
    if (!standOn) {
      landY = 0;
    } else {
      standOn = nullptr;
    }
    standedBy.clear();
  }

  ResetRepelW();

  // Counted after the step, so a stun of 3 skips exactly three runs; when both counters are set,
  // the longer one decides.
  if (stun > 0) --stun;
  if (selfStun > 0) --selfStun;

  if (ite_type != C::_itemType_blast && ite_type != C::_itemType_effect) {
    repelable = !(ai == C::_45 || ai == C::_90 || ite_type == C::_itemType_castle || ite_type == C::_itemType_potion);
    if (dura <= 0) EndOfDurability();
  }
}

void ObjI::Physics() {
  if (dur == 0 && f->vx != 0) vx = facing == 0 ? f->vx : -f->vx;
  x += vx;
  z += vz;
  y += vy;
  for (Obj* s : standedBy) {
    s->x += vx;
    s->z += vz;
    // Riders are lifted with a rising support but not pulled down with a sinking one; y grows
    // downwards.
    if (vy < 0) s->y += vy;
  }
  // Gravity is added after the move, so it first shows in the next tick's position.
  if (y + foot < landY && ite_gr > 0) vy += world->gravity * ite_gr;
  if (!landBreak) return;
  if (y + foot == landY) {
    vx = Brake(vx, world->friction);
    vz = Brake(vz, world->frictionZ);
  }
  if (y + foot < landY) return;
  y = landY - foot;
  if (ite_type == C::_itemType_blast || ite_type == C::_itemType_effect) return;
  if (vy > 0) {
    if (f->onGround) {
      vy = 0;
    } else {
      landVx = vx;
    }
    vx /= 1.5;
    vz /= 1.5;
  }
  o = 0;
  // An item already lying or dropping comes through here every tick too; this test keeps it from
  // losing 30 durability and raising dust each time.
  if (ai != C::_ground && ai != C::_drop) {
    if (ite_type != C::_itemType_potion) {
      if (sfxHurt != -1) world->PlaySfx(sfxHurt, ix, iy, iz, !aOwner->quiet);
      if (!obstacle) dura -= 30;
    }
    nextAi = C::_drop;
    MakeDustNow();
  }
}

void ObjI::CreateFromPoints() {
  for (const auto& cre : *f->cre) {
    if (!cre) continue;
    const double cx = facing == 0 ? x + cre->x : x - cre->x;
    const int cf = facing == 0 ? cre->facing : 1 - cre->facing;
    auto child = world->AddObjI(cre->int1, cre->ai, ToInt32(cx), ToInt32(z + cre->z), ToInt32(y + cre->y), cf, team);
    if (!child) continue;
    if (cre->vx != 0) {
      // Equal facings mean that the child faces right (cf is 0). The parent's speed is added only
      // when it points the same way: with cre->vx 10, a parent vx of 4 gives 14, while -4 leaves
      // 10.
      if (cre->facing == facing) {
        child->vx = cre->vx;
        if (vx > 0) child->vx += vx;
      } else {
        child->vx = -cre->vx;
        if (vx < 0) child->vx += vx;
      }
      if (vz0 && *vz0 < -1) {
        // The depth speed must be taken from vx before the next line scales it. Storing the result
        // in vz0 lets the child's own creations continue on the slant.
        child->vz = -std::abs(child->vx) * zDiaDivCre + cre->vz;
        child->vx *= diaDivCre;
      } else if (vz0 && *vz0 > 1) {
        child->vz = std::abs(child->vx) * zDiaDivCre + cre->vz;
        child->vx *= diaDivCre;
      } else {
        child->vz = cre->vz;
      }
      child->vz0 = child->vz;
    }
    child->vy = cre->vy;
    child->o = ToInt32(cre->o);
    if (child->f && child->f->onGround && child->y > landY) child->y = landY;
    // With int2 at 1 the child's attack belongs to no team and to the child itself; otherwise the
    // credit passes to the parent's owner.
    if (cre->int2 == 1) {
      child->aTeam = -1;
      child->aOwner = child.get();
    } else {
      child->aTeam = team;
      child->aOwner = aOwner ? aOwner : this;
    }
    if (child->f && !child->f->body.empty() && !child->obstacle && child->ag) {
      ArmBody(*child, *child->f->body[0], child->ag->ite_atk1);
    }
  }
}

// Armies 0 to 3 pick a flag, so 2 gives "flagc"; other numbers give "flag0". If that group isn't
// loaded, the flag stays as it is.
void ObjI::ShowArmyFlag(Obj& structure, int army) {
  Obj* flag = structure.flagObj;
  if (!flag || flag->deleted) return;
  static const std::array<const char*, 4> kArmyFlags = {"flaga", "flagb", "flagc", "flagd"};
  const char* name = army >= 0 && army < 4 ? kArmyFlags[static_cast<size_t>(army)] : "flag0";
  auto group = Global::iteHash.find(name);
  if (group != Global::iteHash.end()) flag->SetA(group->second, C::_basic, 2);
}

void ObjI::EndOfDurability() {
  const bool loud = true;
  if (ite_type == C::_itemType_gate || ite_type == C::_itemType_fence) {
    invC = 0;
    dura = dura0;
    // Each team has its own pair of frames after the base: attachf 10 and bt_team 1 show frame 14,
    // and no team shows frame 10.
    ShowFrame(bt_team >= 0 ? attachf + 2 + bt_team * 2 : attachf);
    dur = 0;
    world->PlaySfx(G::sfxWoodBreak, ix, iy, iz, loud);
    CreatePieces();
    world->RemoveObjFromObj(this);
    return;
  }
  if (ite_type == C::_itemType_castle || ite_type == C::_itemType_mine || ite_type == C::_itemType_camp) {
    invC = 0;
    auto fireGroup = Global::iteHash.find("fire_explode");
    auto explode = [&](double ex, double ez) {
      if (fireGroup == Global::iteHash.end()) return;
      world->AddObjI_not_inobj(fireGroup->second, 2, ToInt32(ex), ToInt32(ez), ToInt32(y), facing, team);
    };
    if (ite_type == C::_itemType_castle) {
      // A castle is never deleted here. Refilling dura and setting dura0 to 0 marks the ruin, so a
      // later breaking stops at the next line without new explosions.
      dura = 100;
      if (dura0 == 0) return;  // already a ruin
      dura0 = 0;
      ShowFrame(fi + 1);  // the ruin
      world->PlaySfx(G::sfxRockBreak, ix, iy, iz, loud);
      const double side = facing == 0 ? -1 : 1;
      // The five blasts run along a slant: with facing 0 the last one is at x - 660, z + 842.
      for (int k = 0; k < 5; ++k) explode(x + side * 165 * k, z + 2 + 210 * k);
      if (auto* flag = dynamic_cast<ObjI*>(flagObj); flag && !flag->deleted) flag->dura = 0;
      return;
    }
    dura = dura0 / 2;
    world->PlaySfx(G::sfxRockBreak, ix, iy, iz, loud);
    explode(x, z + 52);
    explode(x + 200, z + 2);
    explode(x - 200, z + 2);
    ShowArmyFlag(*this, bt_team);
    return;
  }
  if (stun != 0 || selfStun != 0) return;  // a frozen item waits
  CreatePieces();
  // Both ends of the link are cut before Delete, but the holder's only if it still names this
  // item.
  if (hdr && hdr->ite == this && !hdr->deleted) {
    hdr->ite = nullptr;
    hdr = nullptr;
  }
  Delete();
}

void ObjI::CreatePieces() {
  if (!ag || ag->piece.empty()) return;
  if (sfxBreak != -1) world->PlaySfx(sfxBreak, ix, iy, iz, !aOwner->quiet);
  double px = x;
  if (!f->body.empty()) px = facing == 0 ? x + f->body[0]->cx : x - f->body[0]->cx;
  for (const auto& p : ag->piece) {
    if (!p) continue;
    for (int n = 0; n < p->num; ++n) {
      auto e = world->AddObjT(p->fi, ToInt32(px), ToInt32(z), ToInt32(y), facing, 1, std::nullopt, true);
      if (!e) continue;
      e->gravitable = true;
      e->vy = Global::NextRandom() * (p->vy1 - p->vy2) + p->vy2;
      e->vx = (Global::NextRandom() * (p->vx2 - p->vx1) + p->vx1) * dir;
      e->vo = (Global::NextRandom() * (p->vo2 - p->vo1) + p->vo1) * dir;
      // Pieces start a few steps along their path so that they don't all appear in one spot: vy -5
      // and vx 3 begin 10 higher and 24 to the side.
      e->y += 2 * e->vy;
      e->x += 8 * e->vx;
      e->o = ToInt32(e->o + 5 * e->vo);
      e->landY = landY;
      dir = -dir;
    }
  }
  world->AddObjT(World::dustF, ToInt32(px), ToInt32(z + 2), ToInt32(y), 0, 1, World::dustBlend, World::dustZ);
}

void ObjI::MakeDustNow() {
  world->AddObjT(World::dustF, ToInt32(x), ToInt32(z + 2), landY, 0, 1, World::dustBlend, World::dustZ);
}

// Sizes the shadow from the first body's x2; a frame without a body keeps the previous size.
void ObjI::ResetRepelW() {
  if (f && !f->body.empty()) shadowR = f->body[0]->x2 * 0.48 / halfShadowWidth;
}

void ObjI::CheckClearAedList() {
  if (!f) return;
  if (f->newAttack || (f->attack.empty() && !useAb)) {
    aedList.clear();
    aedListT.clear();
    if (lifeTime != 1) aEnd = false;  // an expired projectile stays spent
  }
}

// ReleaseAll comes last because it clears the function table and links, so a caller inside the
// step must not go on using them.
void ObjI::Delete() {
  Obj::Delete();
  if (world) world->RemoveObjFromObjAndObjZ(this);
  ReleaseAll();
}

void ObjI::ReleaseAll() {
  funcs.clear();
  attachO = nullptr;
  attachO2 = nullptr;
  Obj::ReleaseAll();
}
