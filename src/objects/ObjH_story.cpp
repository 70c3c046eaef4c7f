/*
 * Puts story characters on the stage and plays the moves a scene gives them. StoryObjReborn
 * rebuilds a character from its storyO entry in a fixed order: place, base values, pose, look,
 * level, and at last a mount through StoryMount. DramaAI takes one step of dramaA per call. A walk
 * or a wait keeps dramaA until its goal is met, while other moves finish within one call. Walks
 * work through the same key fields as a player's input, so the ordinary state handlers move the
 * actor.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "platform/api/Numeric.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "stage/Story.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

std::string Upper(std::string s) {
  // The cast matters because toupper is undefined for negative char values.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool MissionLike() {
  return Global::playing_mode == C::mode_mission || Global::playing_mode == C::mode_training;
}

// "eason" and "eason0" are one hero in two looks.
bool SameHero(const std::string& a, const std::string& b) {
  return a == b || (a == "eason0" && b == "eason") || (a == "eason" && b == "eason0");
}

// The look clash against one teammate: "e" or "d", or "" when it does not clash.
std::string Clash(const ObjH& me, const Spt& other) {
  if (other.id == "livermore" && me.spt->id == "livermore" && me.app == "a") return "e";
  if (SameHero(other.id, me.spt->id)) return "d";
  return "";
}

}  // namespace

void ObjH::StoryObjReborn(bool firstSpawn) {
  World& w = *world;
  // The entry is held across Reset and put back, as everything below reads from it.
  auto entry = storyO;
  Reset();
  storyO = entry;
  recy = deleted = false;
  if (!storyO || !spt) return;
  const StoryObj& e = *storyO;
  const bool hire = e.toHire;
  const bool missionLike = MissionLike();

  if (hire) {
    team = 0;
    aTeam = 1;
    outerBound = false;
  } else {
    team = aTeam = 1;
    outerBound = true;
    classlevel = spt->isSoldier ? -40 : 0;
  }
  con = -1;
  cid = -1;

  double px = 0;
  if (hire) {
    facing = e.facing;
    // A positive x counts from the left edge of the view and any other from the right edge;
    // mission and training measure from sclX instead.
    px = e.x > 0 ? w.left + e.x : w.right + e.x;
    if (missionLike) px = w.sclX + e.x;
  } else if (e.facing == -99) {
    if (Global::NextRandom() < 0.5) {
      facing = 0;
      px = w.left - 350;
    } else {
      facing = 1;
      px = w.right + 350;
    }
  } else {
    facing = e.facing;
    // The entry's x1 replaces x on the first spawn only, and 0 means there is none.
    const int ex = firstSpawn && e.x1 != 0 ? e.x1 : e.x;
    // Enemies start 350 further out: with left at 1000 an ex of 100 gives 750, and with right at
    // 2000 an ex of -100 gives 2250.
    px = ex > 0 ? w.left + ex - 350 : w.right + ex + 350;
  }
  const double r = Global::NextRandom();
  const double top = w.bg ? w.bg->topY2 : 0, bot = w.bg ? w.bg->botY2 : 0;
  double pz = 0;
  if (e.zr == 0 && e.z == 0) {
    // Without a given depth the spot is random, at least 200 away from both edges of a band deeper
    // than 400.
    pz = r * (bot - top - 400) + top + 200;
  } else {
    // The inner max keeps the upper limit from falling below the lower one, which clamp doesn't
    // allow.
    pz = std::clamp(e.z + r * e.zr, top, std::max(top, bot));
  }
  if (missionLike) px = std::min(px, w.sclX2 + (firstSpawn ? 10000 : 4000));
  x = px;
  z = pz;
  ix = ToInt32(x);
  iz = ToInt32(z);
  y = e.y;
  iy = e.y;
  vx = vy = vz = 0;
  displayName = "";
  w.objHash[id] = shared_from_this();

  mHpRed = mHp = spt->mHp;
  hp = mHp;
  mp = mMp;
  st = mSt;
  ml = nullptr;
  o = 0;
  LabelBig = 100;

  const bool bossGroup = e.grp >= 0 && e.grp < 6 && w.grpForBoss[static_cast<size_t>(e.grp)];
  const std::string name = e.n ? *e.n : spt->name;
  if (hire) {
    invC = -120;
    SetA(C::_nor, C::_basic, C::_kneel);
    LabelBig = 52800;
    // For someone to hire, horseLife holds the number on offer. The label shows it from 3 up for
    // heroes and from 2 up for soldiers.
    horseLife = e.times;
    if (!spt->isSoldier) {
      displayName = horseLife > 2 ? name + " x " + std::to_string(horseLife) : name;
    } else {
      displayName = horseLife > 1 ? "x " + std::to_string(horseLife) : "";
    }
  } else {
    invC = 0;
    SetA(C::_nor, C::_basic, C::_stand);
    displayName = e.n ? *e.n : bossGroup ? "BOSS" : spt->isSoldier ? "" : spt->name;
    horseLife = 0;
  }
  dieCounter = 0;
  die = false;

  SetApp(e.a ? *e.a : hire && spt->isSoldier ? "a" : !hire && spt->isSoldier ? "b" : "0");

  // A look set by the entry is kept, except for the one look that Clash itself tests for. SetApp
  // must have run before this, because Clash reads app.
  const bool noLook = !e.a || (spt->id == "livermore" && *e.a == "a");
  if (noLook && Global::pow.count(spt->id)) {
    std::string look;
    // Living members of team 0 in the list are compared first; the scan of objZ then reaches
    // humans of that team who have no slot there.
    for (const auto& slot : Global::manlist) {
      if (!slot || !slot->exist || slot->team != 0) continue;
      const ObjH* h = slot->mlo;
      if (!h || h->dieCounter != 0 || !h->spt) continue;
      look = Clash(*this, *h->spt);
      if (!look.empty()) break;
    }
    if (look.empty()) {
      for (size_t k = w.objZ.size(); k-- > 0;) {
        auto* h = dynamic_cast<ObjH*>(w.objZ[k].get());
        if (!h || h == this || h->team != 0 || h->type != Spt::HUMAN || !h->spt) continue;
        look = Clash(*this, *h->spt);
        if (!look.empty()) break;
      }
    }
    if (!look.empty()) SetApp(look);
  }

  const double base = Global::storyLevel + Global::lv_adjust;
  double level = base;
  const int act = Global::act_reached;
  if (bossGroup && missionLike) {
    // In act 4 a boss on a base level of 3 gets 3.75 here and 4.3 in story mode.
    level += act <= 3 ? 0.5 : act == 4 ? 0.75 : act == 5 ? 1 : 1.5;
  } else if (bossGroup && Global::playing_mode == C::mode_story) {
    level += act <= 3 ? 1 : act == 4 ? 1.3 : act == 5 ? 1.6 : 2;
  }
  SetLevel(level, e.hp);
  if (bossGroup && (missionLike || Global::playing_mode == C::mode_story) && spt->mHp > 0 && spt->mHp < 400) {
    // This scales the hp that SetLevel has just produced, so it has to follow it. A sprite with an
    // mHp of 150 gives ceil(2.67), which triples the hp.
    hp *= std::ceil(400.0 / spt->mHp);
    mHp = mHpRed = hp;
  }
  if (missionLike && ((bossGroup && spt->isSoldier) || spt->teamApp)) SetApp("b");

  // The floor of 500 comes before the entry's own value, so an entry can still set less.
  if (mMp < 500) mp = mMp = 500;
  if (e.mmp > 0) {
    mp = mMp = e.mmp;
    // Such a store hardly runs out: at an mMp of 3000 Regenerate turns it into 63 mp a tick
    // whenever mp is below the maximum.
    if (e.mmp == 3000) mp_add = 99999999;
  }
  if (e.mp > 0) mMp2 = e.mp;
  allowsom = e.allowsom;

  // Characters for hire never get a mount here.
  if (!hire && (spt->hasHorse || e.h)) StoryMount(firstSpawn);
}

void ObjH::StoryMount(bool firstSpawn) {
  World& w = *world;
  const StoryObj& e = *storyO;
  const std::string code = e.h ? *e.h : "";
  const bool respawnMissionLike = !firstSpawn && MissionLike();
  std::string kind;
  const bool bigCode = code == "ot" || code == "pt" || code == "om" || code == "pm";
  if (code == "o" || code == "p") {
    kind = "horse";
  } else if (bigCode && respawnMissionLike &&
             (w.total_dragon == 0 || w.clock - w.last_dragon_time < 660.0 / w.total_dragon)) {
    kind = "horse";
  } else {
    kind = code == "ot" || code == "pt" ? "horse_triceratops" : "horse_monster";
  }
  if (kind != "horse") {
    // Only first spawns raise the total that shortens this wait, while each big mount restarts the
    // clock.
    if (firstSpawn && (e.hp < 110 || code == "om" || code == "ot")) ++w.total_dragon;
    w.last_dragon_time = w.clock;
  }
  auto sprite = Global::sptHash.find(kind);
  // Without a sprite the rider stays on foot.
  if (sprite == Global::sptHash.end() || !sprite->second) return;

  std::shared_ptr<ObjH> mount;
  if (!w.objRecy.empty()) {
    // The copy keeps the object alive through the erase. A reused mount has to be entered again
    // into obj, objZ and objHash, with its flags to match; CreateObjH is the way for a new one.
    mount = w.objRecy.front();
    w.objRecy.erase(w.objRecy.begin());
    mount->Reset();
    mount->SetSpt(sprite->second);
    mount->recy = mount->deleted = false;
    mount->displayName = "";
    w.obj.push_back(mount);
    w.objZ.push_back(mount);
    mount->inObj = mount->inObjZ = true;
    w.objHash[mount->id] = mount;
  } else {
    mount = w.CreateObjH(kind, -1, -1, -1, ix, iz, facing, "");
    if (!mount) return;
  }
  const bool owned = respawnMissionLike || code == "o" || code == "om" || code == "ot";
  if (owned) {
    mount->SetApp("a");
    ownHorse = mount.get();
    // Ownership decides what follows the loss of the rider: A_stand sets an owned mount's hp to 0,
    // and CheckHP0 lets an owned monster fight on.
    mount->horseOwner = this;
    mount->outerBound = true;
  } else {
    ++mount->horseLife;
    mount->outerBound = false;
  }
  rid = mount.get();
  mount->x = mount->ix = ix;
  mount->z = mount->iz = iz;
  mount->y = mount->iy = 0;
  mount->facing = facing;
  // Both links, rid here and rod there, are needed, or PosRider refuses to place the rider.
  mount->rod = this;
  mount->str = str;
  mount->team = mount->aTeam = team;
  mount->invC = 0;
  mount->SetA(C::_nor, C::_basic, C::_stand);
  SetA(C::_rid, C::_basic, C::_stand);
  // The mount gets the plain story level, without the boss bonus of its rider.
  mount->SetLevel(Global::storyLevel + Global::lv_adjust);
}

// One step of the move a scene gave this actor; clears dramaA when it is done.
void ObjH::DramaAI() {
  if (!dramaA) return;
  // A copy, because the steps below clear dramaA while they still read the move.
  const DramaA m = *dramaA;
  // Old input is dropped on each step, so only the keys set for this move count.
  DropKeys();
  if (m.c != -1) con = m.c;
  if (m.t != -2) team = aTeam = m.t;

  if (m.x != -1 && !m.ac) {
    DramaWalk(m);
    return;
  }
  if (m.wac) {
    // The wait ends on an action of that name, or for "K" and "CREOBJ" on a frame with the
    // matching property. An ac in the same move is not carried out.
    const std::string want = Upper(*m.wac);
    const bool named = a && Upper(a->name) == want;
    const bool key = want == "K" && f && f->allowKeyTrigger;
    const bool cre = want == "CREOBJ" && f && f->cre;
    if (named || key || cre) dramaA = nullptr;
    return;
  }
  DramaInstant(m);
  // The facing is set last, so the speeds given by DramaNamedAction follow the facing the actor
  // had before.
  if (m.f != -1) facing = m.f;
  dramaA = nullptr;
}

void ObjH::DramaWalk(const DramaA& m) {
  const double X = m.x, Z = m.z;
  const double wk = spt ? spt->walkSpeedX : 0, rn_ = spt ? spt->runSpeedX : 0;
  if (X > x + wk) {
    pR = true;
    // Running starts beyond 40 run steps, at 400 for a runSpeedX of 10. The letters are relative
    // to the facing, so "rr" means forward.
    if (X > x + 40 * rn_) keyS2 = facing == 0 ? "rr" : "ll";
  } else if (X < x - wk) {
    pL = true;
    if (X < x - 40 * rn_) keyS2 = facing == 0 ? "ll" : "rr";
  } else {
    // Within one walk step the actor snaps to the goal; otherwise it could step over it again and
    // again.
    x = X;
    ix = ToInt32(X);
    if (m.f != -1) facing = m.f;
  }
  const bool running = ati == C::_basic && ai == C::_run;
  const double step = (running ? rn_ : wk) * zDiv;
  if (running) {
    // A run needs no direction key. Near the goal the backward key is pressed instead, and A_run
    // answers that by stopping.
    pL = pR = false;
    if (X > x - 15 * rn_ && X < x + 15 * rn_) {
      if (facing == 0) {
        pL = true;
      } else {
        pR = true;
      }
    }
  }
  if (Z > z + step) {
    pD = true;
  } else if (Z < z - step) {
    pU = true;
  } else {
    z = Z;
    iz = ToInt32(Z);
  }
  // This cuts the walk short: the actor is put at its goal, standing still, and the test below
  // then ends the move.
  if (world->drama_hit_a) {
    pU = pD = pL = pR = false;
    z = Z;
    iz = ToInt32(Z);
    x = X;
    ix = ToInt32(X);
    if (m.y != -1) {
      y = m.y;
      iy = m.y;
      if (y > landY) landY = ToInt32(y);
    } else {
      y = 0;
      iy = 0;
    }
    if (m.f != -1) facing = m.f;
    SetA(C::_nor, C::_basic, C::_stand);
    vx = vy = vz = 0;
    keyS2.clear();
    keyS1.clear();
  }
  if (ToInt32(X) == ix && ToInt32(Z) == iz) {
    dramaA = nullptr;
  } else if (obsx != 0) {
    // A blocked actor tries to jump over what stands in its way.
    keyS1 = "j";
    obsx = 0;
  }
}

void ObjH::DramaInstant(const DramaA& m) {
  // Every instant move ends dizziness, even one without an action; only "dizzy" sets it again
  // afterwards.
  dizzy = 0;
  if (!m.ac) return;
  const std::string& ac = *m.ac;
  if (ac == "hp1" || ac == "hp0") {
    mHpRed = mHp = hp = ac == "hp1" ? 1 : 0;
  } else if (ac == "fall") {
    SetA(C::_nor, C::_hurt, C::_fall1);
    vy = -30;
  } else if (ac == "inv") {
    invC = -50;
  } else if (ac == "inv50") {
    invC = 50;
  } else if (ac == "inv0") {
    invC = 0;
  } else if (ac == "brk0") {
    brk = brkin = 0;
  } else if (ac == "brknow") {
    brk = World::brkGuard * 2;
  } else if (ac == "guard") {
    SetA(C::_gua, C::_basic, C::_stand);
    // A_stand allows the guard walk only more than 5 ticks after lastGuard, so the actor first
    // stands in guard.
    lastGuard = world->clock;
  } else if (ac == "dizzy") {
    dizzy = 300;
    SetA(C::_nor, C::_hurt, C::_dizzy);
  } else if (ac == "run_fixed_speed") {
    // The replacement handler runs at a fixed 24 and takes no st, so the run can't end from
    // exhaustion.
    if (funcs[C::_basic].size() > static_cast<size_t>(C::_run)) funcs[C::_basic][C::_run] = &ObjH::A_run_drama_loop;
  } else {
    DramaNamedAction(m);
  }
}

void ObjH::DramaNamedAction(const DramaA& m) {
  // Leaving a guard by a scene action forgets when it began.
  if (agi == C::_gua) lastGuard = 0;
  if (m.x != -1) {
    z = m.z;
    iz = m.z;
    x = m.x;
    ix = m.x;
    if (m.y != -1) {
      y = m.y;
      iy = m.y;
      // A y below the current ground lowers the ground with it, since y grows downward; otherwise
      // Physics would lift the actor back.
      if (y > landY) landY = ToInt32(y);
    }
    vx = vy = vz = 0;
  }
  if (!spt) return;
  const std::string want = Upper(*m.ac);
  for (size_t g = 0; g < spt->actionGroup.size(); ++g) {
    const auto& group = spt->actionGroup[g];
    if (!group) continue;
    for (int t = 0; t <= 3; ++t) {
      if (static_cast<size_t>(t) >= group->action.size()) break;
      const auto& list = group->action[static_cast<size_t>(t)];
      for (size_t k = 0; k < list.size(); ++k) {
        // Names are compared without regard to case. The break ends only the current list, so with
        // equal names in several groups the last match is the one that stays.
        if (!list[k] || Upper(list[k]->name) != want) continue;
        SetA(static_cast<int>(g), t, static_cast<int>(k));
        const double side = facing == 0 ? 1 : -1;
        if (want == "BREAKGUARD") {
          vx = -20 * side;
        } else if (want == "SOMERSAULT" || want == "SKY_ROLL") {
          if (want == "SOMERSAULT") {
            // Backward at 1.3 times the jump speed: a jumpSpeedX of 10 at a rate of 1 gives -13
            // for facing 0.
            vx = -(spt->jumpSpeedX * group->speedXRate * 1.3) * side;
            vy = -27;
          } else {
            vx = spt->dashSpeedX * group->speedXRate * side;
            vy = spt->dashSpeedY * group->speedYRate;
          }
          MakeDustNow();
          world->PlaySfx(G::sfxJump, ix, iy, iz, !quiet);
        }
        break;
      }
    }
  }
}
