/*
 * Runs one tick of a character or mount and binds it to its sprite. Run settles input first, then
 * the links to mounts, captives and items, then physics, triggers and the action handler, and last
 * the counters and collected pushes. The stages talk through nextAgi, nextAti and nextAi: a stage
 * queues an action there, later ones mostly hold back once something is queued, and StepFrame
 * enters it. Links between objects are kept on both sides and count only while both ends agree, so
 * each tick checks them before anything uses them.
 */
#include "objects/ObjH.h"

#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjI.h"
#include "platform/api/Trace.h"
#include "sprite/Spt.h"
#include "world/World.h"

namespace {

// Sprites whose computer player fights at range.
bool RangedSprite(const std::string& id) {
  return id == "shawn" || id == "z_archer01" || id == "z_woman01" || id == "z_dagger01";
}

// Only the upper end is checked, so the index must not be negative. A sprite with fewer groups
// gives null.
std::shared_ptr<ActionGroup> GroupAt(const Spt& spt, int index) {
  return index < static_cast<int>(spt.actionGroup.size()) ? spt.actionGroup[index] : nullptr;
}

}  // namespace

std::shared_ptr<Action> ObjH::MoveAction(const A_KeyTgr& t) const {
  if (!spt || t.agi < 0 || t.agi >= static_cast<int>(spt->actionGroup.size())) return nullptr;
  return ActionOf(spt->actionGroup[static_cast<size_t>(t.agi)].get(), t.ati, t.ai);
}

std::shared_ptr<Action> ObjH::ActionOf(const ActionGroup* g, int type, int index) {
  if (!g || type < 0 || type >= static_cast<int>(g->action.size())) return nullptr;
  const auto& list = g->action[type];
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

void ObjH::ResetClass() {
  diff = 0;
  diff01 = diff02 = diff30_add1 = 0;
  mp_recover = hp_recover = st_recover = 0;
  wobj = wobjZ = nullptr;
  faceTg = tgDash = false;
}

ObjH::ObjH(std::string id_, World* world_, std::shared_ptr<Spt> sprite, std::string displayName_, int team_,
           int con_, int cid_)
    : Obj(Deferred{}, std::move(id_), world_, std::move(displayName_), team_, con_, cid_) {
  FinishConstruction(sprite);
  AssignFunc();
  SetSpt(std::move(sprite));
}

// A null sprite skips the set-up here and goes straight to the base.
void ObjH::SetSpt(std::shared_ptr<Spt> sprite) {
  if (sprite) {
    // Must come before SetApp, which stops early while spt is null.
    spt = sprite;
    normalAg = GroupAt(*sprite, C::_nor);
    guardAg = GroupAt(*sprite, C::_gua);
    catchAg = GroupAt(*sprite, C::_cat);
    heavyAg = GroupAt(*sprite, C::_hea);
    rideAg = GroupAt(*sprite, C::_rid);
    // A sprite without the picked-item action cannot carry heavy items.
    if (heavyAg && !ActionOf(heavyAg.get(), C::_basic, C::_picked_item)) heavyAg = nullptr;
    sfxHurt = sprite->sfxHurt;
    sfxGuard = sprite->guardSfx;
    shadowR = sprite->shadowR;
    SetApp(app);
    rn = RangedSprite(sprite->id);
    AiApproach = rn ? &ObjH::AiApproachRange : &ObjH::AiApproachMelee;
    AiAttack = rn ? &ObjH::AiAttackRange : &ObjH::AiAttackMelee;
    have_fall_action = ActionOf(normalAg.get(), C::_hurt, C::_fall1) != nullptr;
    if (sprite->type == Spt::HORSE) {
      wasHorse = true;
      horseLife = Global::battleMode ? 2 : 3;
    }
  }
  SetSptBase(std::move(sprite));
}

std::vector<std::shared_ptr<RenderedPic>>& ObjH::rPA() { return spt->renderedPic[app]; }
std::vector<std::shared_ptr<RenderedPic>>& ObjH::rPA_2() { return spt->renderedPic_2[app]; }
std::vector<std::shared_ptr<RenderedPic>>& ObjH::rPAH() { return spt->renderedPicH[app]; }
std::vector<std::shared_ptr<RenderedPic>>& ObjH::rPA_2H() { return spt->renderedPic_2H[app]; }

// Without a sprite the letter is only remembered; SetSpt applies it later. The four lookups create
// the missing cache lists.
void ObjH::SetApp(const std::string& letter) {
  app = letter;
  if (!spt) return;
  rPA();
  rPA_2();
  rPAH();
  rPA_2H();
}

void ObjH::SetLevel(double level, int hpPercent) {
  if (level < 1) level = 1;
  lv = level;
  Global::CalcObjLevel(*this, level, hpPercent);
}

void ObjH::TryLoadUpperBody(int frameIndex) {
  if (spt && f) spt->RenderFrame(app, frameIndex, true, f->r);
}

void ObjH::TryLoadLowerBody(int frameIndex) {
  if (spt && f) spt->RenderFrame(app, frameIndex, false, f->r);
}

// Also wipes horseLife, wasHorse and have_fall_action, which SetSpt derives from the sprite, so
// SetSpt has to follow a Reset and not precede it.
void ObjH::Reset() {
  stucking = dizzy = hp_add = pollWait = invC = dieCounter = mpu = 0;
  st_s = 0;
  obsx = 0;
  horseLife = classlevel = commanding = commandcounter = psz = LabelBig = bt_region = keyP = 0;
  nextAgi = nextAti = nextAi = 0;
  vx = vy = vz = 0;
  outerBound = quiet = disableDust = die = useAb = listenAllHuman = wasHorse = lhw = false;
  have_fall_action = true;
  aOwner = this;
  keyS = "----------";
  keyS1.clear();
  keyS2.clear();
  keyS3.clear();
  keyS4.clear();
  keyS5.clear();
  keyL.fill(-100);
  goAI = cmd_KeepClose;
  half_i = 2;
  bt_team = -1;
  gos = -1;
  cloneParent = flagObj = commanderObj = nullptr;
  horseOwner = ownHorse = nullptr;
  rebornNearHero = rebornNearSoldier = nullptr;
  tg = tgh = tgi = nullptr;
}

// ---- The per-tick step

namespace {

bool InBasic(const Obj& o, int a, int b) { return o.ati == C::_basic && (o.ai == a || o.ai == b); }

// The victim must point back at the holder; a one-sided link is a hold already lost.
bool Holds(const ObjH& holder, const ObjH* victim) {
  return victim && victim->cau == &holder && !victim->deleted;
}

bool HoldsItem(const ObjH& holder, const Obj* item) { return item && item->hdr == &holder && !item->deleted; }

}  // namespace

void ObjH::Run() {
  if (!world || !spt) return;
  if (dieCounter >= 151) {
    BeatenStep();
    return;
  }
  beatenEffectsDone = false;
  StepInputOrAi();
  if (hp > 0) Regenerate();
  if (facing != facingb4) keyS_changed = true;
  facingb4 = facing;
  nextAgi = agi;
  nextAti = ati;
  // -1 means nothing is queued. Group and type start as the current ones, so a stage that stays
  // within them need only set the index.
  nextAi = -1;
  KeyInput();
  if (type == Spt::HUMAN) {
    StepCharacterLinks();
  } else {
    StepMountLinks();
  }
  // A stunned or held character skips physics, handlers and frame advance. Whatever the link
  // stages queued is then not entered, and the next tick starts from -1 again.
  if (stun == 0 && selfStun == 0 && !cau) StepMain();
  // The counter drops only in StepCounters below, so a pending stun action starts on the last
  // stunned tick, not one later.
  if (stun <= 1 && stunAi != -1) {
    SetA(stunAgi, stunAti, stunAi);
    stunAi = -1;
  }
  // Both lists run in parallel, oldest first, and at most one entry leaves per tick: one stamped
  // at 100 goes at 121.
  if (!aedList.empty() && !aedListT.empty() && world->clock - aedListT.front() > 20) {
    aedList.erase(aedList.begin());
    aedListT.erase(aedListT.begin());
    aEnd = false;
  }
  if (!cau) CalcGuard();
  // The support lasts one tick: unless standOn is set again before the next run, landY falls back
  // to 0 there.
  if (!standOn) {
    landY = 0;
  } else {
    standOn0 = standOn;
    standOn = nullptr;
  }
  standedBy.clear();
  StepCounters();
  ite_td = 999;
  ite_t = nullptr;
  // Passes the collected push on to the carried item before it is applied and cleared below, so
  // both shift by the same amount.
  if (ite && ite->hdr == this) {
    ite->ax += ax;
    ite->az += az;
  }
  x += ax;
  z += az;
  ax = az = 0;
  repelable = !cau && !rid;
  Obj::Run();
}

void ObjH::StepInputOrAi() {
  if (world->inputIgnored) {
    DropKeys();
    const int w = world->storyWalk;
    // 1, 1000 and 1001 (and their negatives) are no direction.
    if (type == Spt::HUMAN && w != 0) {
      // The size picks the axis and the sign the way: 500 walks right, -500 left, 1500 down and
      // -1500 up.
      if (w > 1001) {
        pD = true;
      } else if (w < -1001) {
        pU = true;
      } else if (w > 1 && w < 1000) {
        pR = true;
      } else if (w < -1 && w > -1000) {
        pL = true;
      }
    }
    if (world->playingDrama) {
      const bool lying = ati == C::_hurt && ai == C::_lie;
      const bool guarding = agi == C::_gua && ati == C::_basic && ai == C::_stand;
      if ((lying || guarding) && f && f->last) {
        // Restarting the count each tick keeps a lying or guarding actor on its last frame, if
        // that lasts at least 1, while the scene plays.
        dur = 0;
        if (guarding) lastGuard = world->clock;
      }
      // Refilled each tick, so the dizziness countdown cannot run out during the scene.
      if (dizzy > 0) dizzy = 100;
      if (dramaA) DramaAI();
    }
    return;
  }
  if (con == -1 && type == Spt::HUMAN) {
    // With draws from 0 to 1, diff 1 leaves out about a quarter of the ticks and diff 3 about
    // three quarters. Nothing is decided in the first 25 ticks.
    if (world->clock > 25 && Global::NextRandom() * 4 > diff) AI();
  } else if (con >= 0) {
    gox = ix;
    goz = iz;
    gor = bt_region;
  }
}

// Clears the mount's side only; the caller drops its own rid. With rod gone, StepMountLinks sees
// no lost rider, so an orderly dismount costs the mount no life.
void ObjH::ReleaseMount(ObjH& mount) {
  if (mount.rod != this || mount.deleted) return;
  if (mount.f && mount.f->onGround) {
    mount.vx /= 4;
    mount.vz /= 4;
  }
  mount.rod = nullptr;
  mount.ClearSteering();
}

void ObjH::StepCharacterLinks() {
  if (rid) {
    if (rid->rod != this) {
      rid = nullptr;
    } else if (!f || !f->rid) {
      // A rider knocked off leaves the mount's rod in place on purpose of the count: the mount
      // finds the broken link in its own step, slows down and may lose a life.
      if (ati != C::_hurt) ReleaseMount(*rid);
      rid = nullptr;
    } else if (commanding != 1 && keyS1 == "j" && uks.count(keyS3) == 0 && uks.count(keyS4) == 0 &&
               InBasic(*this, C::_stand, C::_walk) && InBasic(*rid, C::_stand, C::_walk)) {
      ReleaseMount(*rid);
      rid = nullptr;
      nextAgi = C::_nor;
      nextAti = C::_basic;
      nextAi = C::_jump;
      vy = -35;
      vx = vz = 0;
      InsertDummyKeyS();
      lastRide = world->clock;
    }
  } else if (f && f->rid && !wasHorse) {
    // A riding frame without a mount has nothing to sit on, so the character drops into a jump.
    nextAgi = C::_nor;
    nextAti = C::_basic;
    nextAi = C::_jump;
  }
  // y grows downward: at or below landY means on the ground.
  const int standOrJump = y >= landY ? C::_stand : C::_jump;
  if (agi == C::_hea) {
    if (ati == C::_basic && ai <= C::_run_stop && !HoldsItem(*this, ite)) {
      nextAgi = C::_nor;
      nextAti = C::_basic;
      nextAi = standOrJump;
    }
  } else if (ite) {
    // Outside the heavy group nothing can be carried, so any item is let go, also when a hit
    // changed the group.
    if (ite->hdr == this) ite->hdr = nullptr;
    ite = nullptr;
  }
  // The hold ends when the holder no longer points back, shows a frame without a catch point, is
  // deleted, or is back in a basic action with brkin used up. The captive then falls with an
  // upward push.
  if (cau) {
    ObjH* holder = cau;
    if (holder->cat != this || !holder->f || !holder->f->cat || holder->deleted ||
        (brkin <= 0 && holder->ati == C::_basic)) {
      if (!(ati == C::_hurt && ai >= C::_fall1 && ai <= C::_fall_spin3)) {
        ToActionFall(C::_fall2);
      } else {
        // Already falling, so only the links are cut; the holder's side is cleared only if it
        // still names this character.
        if (holder->cat == this && !holder->deleted) holder->cat = nullptr;
        cau = nullptr;
      }
      vy = -30;
      o = 0;
      // A negative invC counts up towards 0 in StepCounters, one per tick.
      if (brkin <= 0) invC = -30;
    }
  }
  if (agi == C::_cat && ati == C::_basic && ai <= C::_run_stop && !Holds(*this, cat)) {
    nextAgi = C::_nor;
    nextAti = C::_basic;
    nextAi = standOrJump;
  } else if (agi == C::_rid && ati == C::_basic && ai == C::_basic_catch && cat && !Holds(*this, cat)) {
    // Still riding, so only the index changes and the group stays.
    nextAi = C::_stand;
  }
}

void ObjH::DropRider() {
  if (f && f->onGround) {
    vx /= 4;
    vz /= 4;
  }
  rod = nullptr;
  ClearSteering();
}

// Handles a rider lost without ReleaseMount. An ownerless mount with horseLife 3 is beaten at the
// third such loss; one with an owner loses none, and in battle mode only the two named sprites
// count.
void ObjH::StepMountLinks() {
  if (!rod || (!rod->deleted && rod->rid == this)) return;
  DropRider();
  const bool counted = !Global::battleMode || spt->id == "horse_monster" || spt->id == "horse_triceratops";
  if (!horseOwner && counted) --horseLife;
  if (horseLife <= 0) hp = 0;
}

void ObjH::StepMain() {
  if (!rid) Physics();
  // dur is 0 only on a frame's first step, because StepFrame raises it afterwards; this makes the
  // creations once per showing.
  if (dur == 0 && f && f->cre && !f->cre->empty()) MakeFrameCreations();
  // Special moves come before squad keys and the action's handler, which run only if no move was
  // queued.
  if (nextAi == -1 && a && a->a_keyTgr && !a->a_keyTgr->empty()) RunKeyTriggers();
  if (nextAi == -1) {
    if (con >= 0 && type == Spt::HUMAN) RunSquadKeys();
    if (ati != C::_custom) {
      if (ati < 0 || ati >= static_cast<int>(funcs.size()) || funcs[static_cast<size_t>(ati)].empty()) {
        trace::Write("48534- Function of " + std::to_string(ati) + " undefined!");
      } else {
        const auto& row = funcs[static_cast<size_t>(ati)];
        if (ai < 0 || ai >= static_cast<int>(row.size()) || !row[static_cast<size_t>(ai)]) {
          trace::Write("43541- Function " + std::to_string(ai) + " of " + std::to_string(ati) + " undefined!");
        } else {
          (this->*row[static_cast<size_t>(ai)])();
        }
      }
    } else {
      A_Custom();
    }
  }
  if (dizzy > 0) {
    --dizzy;
  } else if (dizzy < 0) {
    // Negative dizzy is the dizzy state itself: it overrides what the handler queued, and the
    // count climbs back to 0 only while the dizzy action plays.
    if (ati == C::_basic && vy == 0) {
      nextAgi = C::_nor;
      nextAti = C::_hurt;
      nextAi = C::_dizzy;
    } else if (ati == C::_hurt && ai == C::_dizzy) {
      ++dizzy;
    }
  }
  StepFrame();
  if (brkOwn) {
    if (brkin > World::brkStart && !brkOwn->deleted) {
      auto& list = brkOwn->aedList;
      // Removes this character's id and its tick at the same position, since the two lists must
      // stay aligned. brkOwn is dropped after this one tick, whether or not an entry was found.
      for (size_t k = 0; k < list.size(); ++k) {
        if (list[k] != id) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
        if (k < brkOwn->aedListT.size()) brkOwn->aedListT.erase(brkOwn->aedListT.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      }
      brkOwn->aEnd = false;
    }
    brkOwn = nullptr;
  }
}

void ObjH::StepFrame() {
  // A queued action replaces the frame advance; turning and dur wait for the next tick.
  if (nextAi != -1) {
    SetA(nextAgi, nextAti, nextAi);
    return;
  }
  if (a && a->allowTurnFace) {
    if (!wasHorse) {
      if (pR) {
        facing = 0;
      } else if (pL) {
        facing = 1;
      }
    } else {
      const bool against = (pR && facing == 1) || (pL && facing == 0);
      const bool riderLets = !rod || (rod->ati == C::_basic && (rod->ai <= C::_walk || rod->ai == C::_basic_guard ||
                                                                rod->ai == C::_basic_catch));
      // A mount does not turn at once: this counts ticks in a row of steering against the facing,
      // and one tick without it starts over.
      ridTurnC = against && riderLets ? ridTurnC + 1 : 0;
    }
  }
  if (!f) return;
  ++dur;
  // A count from 0 with duration 2 gives three ticks: 1 and 2 stay, 3 moves on.
  if (dur <= f->duration) return;
  dur = 0;
  if (!f->last) {
    ++fi;
    const auto& frames = spt->frame;
    if (fi < 0 || fi >= static_cast<int>(frames.size()) || !frames[static_cast<size_t>(fi)]) {
      // The data ends the action early: treat it as ended.
      trace::Write("Frame not defined [" + std::to_string(fi) + "] in spt " + spt->name);
      // Puts fi back on an index that exists before the successor is chosen.
      fi = a ? a->frameIndex : fi - 1;
      EnterNextAfterAction();
      return;
    }
    f = frames[static_cast<size_t>(fi)];
    if (f->sfx > -1) world->PlaySfx(f->sfx, ix, iy, iz, !quiet);
    CheckClearAedList();
  } else if (a && a->selfLoop) {
    fi = a->frameIndex;
    f = a->frame;
    CheckClearAedList();
  } else {
    EnterNextAfterAction();
  }
}

// Picks the best holding pose the sprite has: the current group's catch action, then the catch
// group's stand or jump by height. In the air a missing jump falls back to the catch stand, and
// with neither to the normal stand.
void ObjH::EnterCatchHold() {
  if (ActionOf(ag.get(), C::_basic, C::_basic_catch)) {
    SetA(agi, C::_basic, C::_basic_catch);
    return;
  }
  if (!catchAg) return;  // no catching group: it stays on the last frame
  if (y >= landY) {
    if (ActionOf(catchAg.get(), C::_basic, C::_stand)) {
      SetA(C::_cat, C::_basic, C::_stand);
    } else {
      SetA(C::_nor, C::_basic, C::_stand);
    }
  } else if (ActionOf(catchAg.get(), C::_basic, C::_jump)) {
    SetA(C::_cat, C::_basic, C::_jump);
  } else if (ActionOf(catchAg.get(), C::_basic, C::_stand)) {
    SetA(C::_cat, C::_basic, C::_stand);
  } else {
    SetA(C::_nor, C::_basic, C::_stand);
  }
}

void ObjH::EnterNextAfterAction() {
  if (!a) {
    SetA(C::_nor, C::_basic, C::_stand);
    return;
  }
  const bool onGround = y >= landY;
  // A rider with a captive is left out here, because it must stay in the riding group; the last
  // branch below serves it.
  const bool holding = cat && agi != C::_rid;
  if (ati == C::_custom) {
    // -1 names no successor, so the pose follows from the captive, the height and what the group
    // offers.
    if (a->nextAi == -1) {
      if (holding) {
        EnterCatchHold();
      } else if (onGround || agi == C::_rid) {
        SetA(ActionOf(ag.get(), C::_basic, C::_stand) ? agi : C::_nor, C::_basic, C::_stand);
      } else if (ActionOf(ag.get(), C::_basic, C::_jump)) {
        SetA(agi, C::_basic, C::_jump);
      } else {
        SetA(ActionOf(ag.get(), C::_basic, C::_stand) ? agi : C::_nor, C::_basic, C::_stand);
      }
    } else if (a->nextAgi == C::_cat && a->nextAti == C::_basic && !cat) {
      // A successor in the catch group makes no sense without a captive, so the same index is
      // taken from the normal group.
      SetA(C::_nor, C::_basic, a->nextAi);
    } else {
      SetA(a->nextAgi, a->nextAti, a->nextAi);
    }
  } else if (holding) {
    EnterCatchHold();
  } else if (!cat || !ActionOf(ag.get(), C::_basic, C::_basic_catch)) {
    if (a->nextAi != -1) {
      SetA(a->nextAgi, a->nextAti, a->nextAi);
    } else {
      int group = agi;
      // The catch and heavy groups need something in hand; without it the character returns to the
      // normal group.
      if ((group == C::_cat && !cat) || (group == C::_hea && !ite)) group = C::_nor;
      o = 0;
      // A rider stands whatever its height, since the mount carries it.
      SetA(group, C::_basic, onGround || group == C::_rid ? C::_stand : C::_jump);
    }
  } else {
    SetA(agi, C::_basic, C::_basic_catch);
  }
}

void ObjH::StepCounters() {
  // The fall count is frozen while the character is held.
  if (fall > 0 && !cau) --fall;
  if (brkin > 0) --brkin;
  // Recovers down to brk0, not to 0.
  if (brk > brk0) --brk;
  if (stun > 0) --stun;
  if (selfStun > 0) --selfStun;
  if (invC2 > 0) --invC2;
  if (ice > 0) --ice;
  if (float_ > 0) --float_;
  // invC runs towards 0 from either side, so its sign survives until it ends.
  if (invC > 0) {
    --invC;
  } else if (invC < 0) {
    ++invC;
  }
  if (hsd > 0 && ati != C::_hurt) --hsd;
  // Not stopped at 0: it goes on into the negative until something sets it again.
  --stucking;
}
