/*
 * Gives match objects their shared base behaviour: taking stats from a sprite, switching actions,
 * and snapshotting position and body box. Construction ends in FinishConstruction, which applies
 * the sprite through SetSpt. SetA then turns a group, type and index into the current frame, and a
 * bad index lands in FallBackToStand instead of failing. Run derives the integer position and box
 * from that frame and from x, y and z. Attribution (aOwner, aTeam, useAb) links the parts: ArmBody
 * arms a body, and SetA hands the object back to itself through EndThrownAttribution.
 */
#include "objects/Obj.h"

#include <algorithm>
#include <iterator>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "sprite/Spt.h"
#include "stage/Bg.h"
#include "world/Bt_troop.h"
#include "world/ManList.h"
#include "world/World.h"

std::vector<Bg_region> Obj::region;
std::vector<Bg_keypoint> Obj::keypoint;
std::vector<Bg_team_ai> Obj::team_ai;

const std::vector<std::string> Obj::kUksCommands = {"llA", "rrA", "llJA", "rrJA", "guA", "gdA", "glA", "grA"};

Obj::Obj(Deferred, std::string id_, World* world_, std::string displayName_, int team_, int con_, int cid_)
    : id(std::move(id_)),
      world(world_),
      displayName(std::move(displayName_)),
      con(con_),
      cid(cid_ == -1 ? Global::cid : cid_),
      team(team_),
      aTeam(team_) {}

Obj::Obj(std::string id_, World* world_, std::shared_ptr<Spt> sprite, std::string displayName_, int team_, int con_,
         int cid_)
    : Obj(Deferred{}, std::move(id_), world_, std::move(displayName_), team_, con_, cid_) {
  // A virtual call made while the base is being constructed reaches only Obj::SetSpt, which is why
  // subclasses take the Deferred constructor and make this call themselves.
  FinishConstruction(std::move(sprite));
}

Obj::~Obj() = default;

void Obj::FinishConstruction(std::shared_ptr<Spt> sprite) {
  SetSpt(std::move(sprite));
  // An object is its own attacker until another is credited; during the SetSpt call above, aOwner
  // is still null.
  aOwner = this;
}

void Obj::SetSpt(std::shared_ptr<Spt> sprite) { SetSptBase(std::move(sprite)); }

// Refills health, mana and stamina to the sprite's maximum, so a sprite change in mid-match also
// heals. A null sprite leaves the old stats and only clears ren.
void Obj::SetSptBase(std::shared_ptr<Spt> sprite) {
  spt = std::move(sprite);
  if (spt) {
    type = con >= 0 ? Spt::HUMAN : spt->type;
    weight = spt->weight;
    hp = mHp = spt->mHp;
    mHpRed = mHp;
    mp = mMp = spt->mMp;
    st = mSt = spt->mSt;
    RQ = spt->RQ;
    HQ = spt->HQ;
    HGQ = spt->HGQ;
    STQ = spt->STQ;
    hasPollHp = spt->hasPollHp;
    brk = brk0 = spt->brk0;
    meleeDx = spt->meleeDx;
    meleeDz = std::max(spt->meleeDz, 100);
    isSoldier = spt->isSoldier;
    walkGrab = spt->walkGrab;
    if ((Global::vsMode || Global::battleMode) && isSoldier) {
      quiet = true;
      disableDust = true;
      classlevel = -1000;
    }
    // Team 0 gives "a", team 2 gives "c"; without team looks or a team the letter is "0".
    if (spt->teamApp && team != -1) {
      SetApp(std::string(1, static_cast<char>(97 + team)));
    } else {
      SetApp("0");
    }
    uks.clear();
    for (const auto& k : spt->keyTgr) {
      if (k && std::find(kUksCommands.begin(), kUksCommands.end(), k->keys) != kUksCommands.end()) uks[k->keys] = true;
    }
  }
  auto cached = spt ? Global::draw_cache.find(spt->id) : Global::draw_cache.end();
  ren = spt && G::draw_ren && (spt->type == Spt::HUMAN || spt->type == Spt::HORSE) &&
        cached != Global::draw_cache.end() && cached->second && Global::playing_mode != C::mode_duel;
}

void Obj::SetLevel(double level, int /*hpPercent*/) { lv = level; }

void Obj::SetApp(const std::string& letter) { app = letter; }

void Obj::DrawCombinedOnStage() {}
void Obj::DrawH(Bitmap& /*target*/) {}
void Obj::Draw(Bitmap& /*target*/) {}

// Only marks the object; its links and sprite stay usable until ReleaseAll.
void Obj::Delete() { deleted = true; }

void Obj::ReleaseAll() {
  spt = nullptr;
  world = nullptr;
  ml = nullptr;
  storyO = nullptr;
  dramaA = nullptr;
  ag = nullptr;
  f = nullptr;
  a = nullptr;
  aList.clear();
  aedList.clear();
  aedListT.clear();
  aOwner = nullptr;
  cat = cau = rid = rod = nullptr;
  ite = nullptr;
  ite_t = nullptr;
  hdr = nullptr;
  brkOwn = nullptr;
  standOn = nullptr;
  standedBy.clear();
  commanderObj = cloneParent = flagObj = nullptr;
  // The troop's own references go with any member's release.
  if (bt_troop) bt_troop->ReleaseAll();
  bt_troop = nullptr;
}

void Obj::Run() {
  if (!region.empty()) {
    // The current region is kept while it still holds the object, so overlapping regions do not
    // flicker. Otherwise the first match wins, and with no match the old index stays.
    bool inside = bt_region >= 0 && bt_region < static_cast<int>(region.size());
    if (inside) {
      const Bg_region& r = region[bt_region];
      inside = ix >= r.x && ix <= r.x2 && iz >= r.z && iz <= r.z2;
    }
    if (!inside) {
      for (size_t k = 0; k < region.size(); ++k) {
        const Bg_region& r = region[k];
        if (r.x <= ix && ix <= r.x2 && r.z <= iz && iz <= r.z2) {
          bt_region = static_cast<int>(k);
          break;
        }
      }
    }
  }
  if (f) {
    foot = f->onGround ? 0 : f->footY;
    // The box is mirrored for facing left: at ix 100 with bx1 -10 and bx2 30 it spans 90 to 130
    // facing right, 70 to 110 facing left. It uses ix, iy and iz as they stood before the refresh
    // below.
    if (facing == 0) {
      b = ix + f->bx1;
      bx2 = ix + f->bx2;
    } else {
      b = ix - f->bx2;
      bx2 = ix - f->bx1;
    }
    by1 = iy + f->by1;
    by2 = iy + f->by2;
    bz1 = iz + f->bz1;
    bz2 = iz + f->bz2;
  }
  ix = ToInt32(x);
  iy = ToInt32(y);
  iz = ToInt32(z);
  facing0 = facing;
  brkin0 = brkin;
}

// Enters group 0, type 0, index 0 directly rather than through SetA, so a broken sprite cannot
// cause endless recursion.
void Obj::FallBackToStand(bool playSound) {
  agi = ati = ai = 0;
  const auto& groups = spt->actionGroup;
  std::shared_ptr<Action> stand;
  if (!groups.empty() && groups[0] && !groups[0]->action.empty() && !groups[0]->action[0].empty()) {
    stand = groups[0]->action[0][0];
  }
  dur = 0;
  stunAi = -1;
  if (!stand) {
    // A sprite without a standing action is broken data; keep the old frame.
    trace::Write("spt " + spt->name + " has no standing action.");
    // The indexes are already 0 here, while ag, a and f keep their old values.
    return;
  }
  ag = groups[0];
  a = stand;
  f = stand->frame;
  fi = stand->frameIndex;
  if (playSound && f && f->sfx > -1 && world) world->PlaySfx(f->sfx, ix, iy, iz, !quiet);
}

void Obj::EndThrownAttribution(int index) {
  // Throw damage falls due when the victim comes to lie, still alive and still armed with the
  // thrown attack.
  if (index == C::_lie && hp > 0 && Global::atk_catcheeThrown >= 0 && ab.ref == Global::atk_catcheeThrown) {
    const double s = str;
    double s1 = aOwner->str;
    // The thrower's strength is damped around the victim's: against 1, a strength of 10 counts as
    // 3, 18 as 3.01 and 0.1 as 0.46.
    if (s1 > 2 * s) {
      s1 = 2 * s + (s1 - 2 * s) / 8;
      if (s1 > 3 * s) s1 = 3 * s + (s1 - 3 * s) / 100;
    } else if (s1 < s / 2) {
      s1 = s / 2 - (s / 2 - s1) / 10;
    }
    const int ta = aOwner->bt_team, tv = bt_team;
    const int armies = static_cast<int>(std::size(World::bt_atk_def));
    if (Global::battleMode && ta >= 0 && ta < armies && tv >= 0 && tv < armies) {
      s1 = s1 * World::bt_atk_def[ta] / World::bt_atk_def[tv];
    }
    hp -= 30 * s1;
    // The credit is a flat 30, whatever the strength scaling took off.
    if (aOwner->ml) aOwner->ml->hpattack += 30;
    if (hp <= 0) {
      hp = 0;
      if (world) world->Killed(aOwner, this);
    }
  }
  // A burning object keeps its attribution. The reset has to come after the damage above, which
  // still needs aOwner.
  if (fire == 0) {
    aTeam = team;
    useAb = false;
    aOwner = this;
  }
}

void Obj::SetA(int group, int type_, int index) {
  const std::shared_ptr<Frame> previous = f;
  const std::string who = " in spt " + spt->name + ".";
  const std::string g = std::to_string(group), t = std::to_string(type_), n = std::to_string(index);
  const auto& groups = spt->actionGroup;
  if (group < 0 || group >= static_cast<int>(groups.size()) || !groups[group]) {
    trace::Write("ag (" + g + ") undefined" + who);
    FallBackToStand(false);
  } else {
    agi = group;
    ag = groups[group];
    if (type_ < 0 || type_ >= static_cast<int>(ag->action.size())) {
      trace::Write("ag[" + g + "]'s aArray[" + t + "] is null" + who);
      FallBackToStand(false);
    } else {
      // Must run before ati is overwritten, since it compares the old type with the new one. Moves
      // within _hurt keep the attribution, except into _lie. Entering _hurt from another type ends
      // it, so an attribution set before such a call is lost unless fire is running.
      if (spt->type == Spt::HUMAN && aOwner != this && aTeam != team &&
          (ati != C::_hurt || type_ != C::_hurt || index == C::_lie)) {
        EndThrownAttribution(index);
      }
      ati = type_;
      const auto& list = ag->action[type_];
      const std::string at = "ag[" + g + "]'s aArray[" + t + "]'s a[" + n + "]";
      if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) {
        trace::Write(at + " is null" + who);
        FallBackToStand(false);
      } else {
        ai = index;
        a = list[index];
        f = a->frame;
        fi = a->frameIndex;
        dur = 0;
        stunAi = -1;
        if (!f) {
          trace::Write(at + "'s f is null" + who);
          FallBackToStand(true);
        } else if (fi == -1) {
          trace::Write(at + "'s fi is -1" + who);
          FallBackToStand(true);
        } else if (f->sfx > -1 && world) {
          world->PlaySfx(f->sfx, ix, iy, iz, !quiet);
        }
      }
    }
  }
  // On the ground y is the foot line; in the air the foot is at y + footY. With landY 0 and footY
  // 80, taking off from y 0 gives -80, and landing from -100 gives -20. The clamps keep the foot
  // from sinking below landY.
  if (previous && f) {
    if (previous->onGround && !f->onGround) {
      y -= f->footY;
      y = std::min(y, static_cast<double>(landY - f->footY));
    } else if (!previous->onGround && f->onGround) {
      y += previous->footY;
      y = std::min(y, static_cast<double>(landY));
    }
    if (!f->onGround) y = std::min(y, static_cast<double>(landY - f->footY));
  }
  // Comes last because it judges the final frame, and useAb may have been cleared above.
  CheckClearAedList();
}

void Obj::ToActionHit(int /*index*/) {}
void Obj::ToActionFall(int /*index*/) {}
void Obj::ToActionGuard(int /*index*/) {}
void Obj::ToActionIce() {}
void Obj::ToActionFire(int /*index*/) {}
void Obj::ToActionThunder(int /*index*/) {}
void Obj::CheckIceBreak() {}

void Obj::CheckClearAedList() {
  if (!f) return;
  // The hit lists carry over between frames of one attack and empty when a new attack starts, or
  // when neither the frame nor the body strikes.
  if (f->newAttack || (f->attack.empty() && !useAb)) {
    aedList.clear();
    aedListT.clear();
    aEnd = false;
  }
}

// The bounds are copied, so the body need not outlive the call; ref is what EndThrownAttribution
// later compares.
void Obj::ArmBody(Obj& o, const Body& body, int ref) {
  o.useAb = true;
  o.ab.ref = ref;
  o.ab.x1 = body.x1;
  o.ab.x2 = body.x2;
  o.ab.y1 = body.y1;
  o.ab.y2 = body.y2;
  o.ab.z1 = body.z1;
  o.ab.z2 = body.z2;
}

// Expects a step of 0 or more: with step 2, 5 becomes 3, -5 becomes -3 and 1.5 becomes 0.
double Obj::Brake(double v, double step) {
  if (v > step) return v - step;
  if (v < -step) return v + step;
  return 0;
}

// Empty in the base, so these can be called on an object without asking its kind.
void Obj::PosRider() {}
void Obj::PosCatchee() {}
void Obj::PosItem() {}
