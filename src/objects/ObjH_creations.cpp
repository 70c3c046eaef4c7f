/*
 * Turns the creation points of the current frame into objects in the world. MakeFrameCreations
 * walks the points in order and sends each to MakeClone or MakeItem by its int2. Both mirror the
 * point's x offset and facing when the maker's facing is not 0, and both can renew objects that
 * already exist instead of adding one more. MakeItem builds in a fixed order: placement, speed,
 * owner, body, attachment, then the landing height, and several of these steps read what an
 * earlier one wrote.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Pt.h"
#include "sprite/Spt.h"
#include "world/World.h"

namespace {

constexpr int kMaxClones = 2;
constexpr int kMaxTaylorShields = 3;
constexpr int kAttachSpacing = 90;

// Creation kinds of a point's int2.
constexpr int kFree = 1;
constexpr int kTilted = 2;
constexpr int kAttached = 3;
constexpr int kClone = 4;
constexpr int kDepthOffset = 5;
constexpr int kDepthKicked = 6;

// The contact list the world step set; the world's own list outside a step.
const std::vector<std::shared_ptr<Obj>>& ContactList(const ObjH& h) {
  return ObjH::wobj ? *ObjH::wobj : h.world->obj;
}

void MagicAt(World& w, const Obj& o) {
  w.AddObjT(World::magicF, o.ix, o.iz, o.f && o.f->onGround ? -150 : o.iy, 0, 1, World::magicBlend, World::magicZ);
}

void MakeClone(ObjH& maker, const Pt& cre) {
  World& w = *maker.world;
  std::vector<ObjH*> clones;
  int alive = 0;
  for (const auto& o : ContactList(maker)) {
    auto* h = dynamic_cast<ObjH*>(o.get());
    // Beaten clones still in the contact list are collected too, but only those with hp above 0
    // count towards the limit.
    if (!h || h->cloneParent != &maker) continue;
    clones.push_back(h);
    if (h->hp > 0) ++alive;
  }
  // The key flag is used up before the limit is tested, so a renewal or a failed creation spends
  // it as well.
  if (maker.con >= 0 && G::keyC_hide) {
    G::keyC_hide = false;
    G::keyC_counter = 60;
  }
  if (alive >= kMaxClones) {
    // A third clone renews the two instead.
    w.PlaySfx(G::sfxHeal, maker.ix, maker.iy, maker.iz, true);
    for (ObjH* c : clones) {
      // A clone whose dieCounter is already running is left to fall; renewal does not bring it
      // back.
      if (c->dieCounter != 0) continue;
      c->hp = c->mHp;
      // mp_add is raised to 100 at least rather than increased by 100, so repeated renewals do not
      // pile up.
      c->mp_add = std::max(c->mp_add, 100.0);
      MagicAt(w, *c);
    }
    return;
  }
  if (cre.int3 < 0 || cre.int3 >= static_cast<int>(Global::cloneRefI.size())) {
    trace::Write("Clone number " + std::to_string(cre.int3) + " undefined in spt " + maker.spt->name + ".");
    return;
  }
  const int x = ToInt32(maker.facing == 0 ? maker.x + cre.x : maker.x - cre.x);
  const int z = ToInt32(maker.z + cre.z);
  // Facing is 0 or 1, so 1 - facing mirrors it: a point facing 0 made by a maker facing 1 gives a
  // clone facing 1.
  const int facing = maker.facing == 0 ? cre.facing : 1 - cre.facing;
  const bool storyName = maker.team == 0 && Global::storyMode && !w.playingDrama;
  auto clone = w.CreateObjH(Global::cloneRefI[static_cast<size_t>(cre.int3)], maker.team, w.playingDrama ? -3 : -1,
                            -1, x, z, facing, storyName ? "com" : maker.displayName);
  if (!clone) return;
  clone->iy = maker.landY;
  clone->y = maker.landY;
  clone->invC = -20;
  // The clone is two levels below its maker but at least 1: level 5 gives 3, and levels 3 and
  // lower give 1.
  clone->SetLevel(maker.lv < 3 ? 1 : maker.lv - 2);
  clone->mp = clone->mMp = 100;
  // mHpRed is read here before the next statement lowers it. With mHpRed at 500, hp, mHp and then
  // mHpRed all become 25.
  clone->hp = clone->mHp = 0.05 * clone->mHpRed;
  clone->mHpRed = clone->mHp;
  clone->commanderObj = &maker;
  // Later calls recognise the clone by this pointer when they count against the limit.
  clone->cloneParent = &maker;
  clone->LabelBig = -1;
  clone->SetApp(maker.app);
  clone->bt_team = maker.bt_team;
  MagicAt(w, *clone);
}

// "taylor" keeps at most three attached items: a further one renews them.
bool RenewedShields(ObjH& maker) {
  std::vector<ObjI*> attached;
  for (const auto& o : ContactList(maker)) {
    auto* item = dynamic_cast<ObjI*>(o.get());
    if (item && item->attachO2 == &maker) attached.push_back(item);
  }
  // Every item attached to the maker counts here, whichever creation point it came from.
  if (static_cast<int>(attached.size()) < kMaxTaylorShields) return false;
  maker.world->PlaySfx(G::sfxHeal, maker.ix, maker.iy, maker.iz, true);
  for (ObjI* item : attached) {
    item->lifeTime = item->MLifeTime;
    MagicAt(*maker.world, *item);
  }
  return true;
}

void SetItemSpeed(ObjH& maker, const Pt& cre, ObjI& item) {
  // A vx of -1 is a marker for no sideways speed, not a speed of 1. A vx of 0 never gets here,
  // because MakeItem skips the call.
  if (cre.vx == -1) {
    item.vx = item.vz = 0;
  } else {
    // The carrier's own speed joins in its direction: the mount's while riding.
    const double carrier = maker.rid ? maker.rid->vx : maker.vx;
    // Equal facings mean the item flies towards positive x, whichever way the maker looks. With vx
    // 10 and a carrier speed of 4 it gets 14; a carrier speed of -4 is ignored and leaves 10. In
    // the other branch the same -4 gives -14.
    if (cre.facing == maker.facing) {
      item.vx = cre.vx + (carrier > 0 ? carrier : 0);
    } else {
      item.vx = -cre.vx + (carrier < 0 ? carrier : 0);
    }
  }
  const bool aimable = maker.f->fSpec != C::_fSpec_notDz;
  const bool up = maker.pU || maker.keyS1 == "u";
  const bool down = maker.pD || maker.keyS1 == "d";
  if (aimable && (up || down)) {
    // Up wins when both directions are held.
    const double side = up ? -1 : 1;
    // Depth speed comes from the full sideways speed, so it must be worked out before vx is scaled
    // down on the next line.
    item.vz = side * std::fabs(item.vx) * Obj::zDiaDivCre + cre.vz;
    item.vx *= Obj::diaDivCre;
    if (cre.int2 == kTilted) item.o = ToInt32(item.o + side * 8.5);
    if (cre.int2 == kDepthKicked) item.vz += side * 3;
  } else {
    item.vz = cre.vz;
  }
}

// Ties the item to the maker by whole-number offsets, so the item must already be placed. Items on
// the same side move outwards to make room: three in turn at offset 50 end up at 230, 140 and 50,
// the newest nearest.
void Attach(ObjH& maker, ObjI& item) {
  item.attachO2 = &maker;
  item.attachy = ToInt32(maker.f->onGround ? item.y - (maker.y - maker.f->footY) : item.y - maker.y);
  item.attachx = ToInt32(item.x - maker.x);
  for (const auto& o : ContactList(maker)) {
    auto* other = dynamic_cast<ObjI*>(o.get());
    if (!other || other == &item || other->attachO2 != &maker) continue;
    if (item.attachx > 0 && other->attachx > 0) {
      other->attachx += kAttachSpacing;
    } else if (item.attachx < 0 && other->attachx < 0) {
      other->attachx -= kAttachSpacing;
    }
  }
  item.attachz = ToInt32(item.z - maker.z);
}

void MakeItem(ObjH& maker, const Pt& cre) {
  const bool attached = cre.int2 == kAttached || cre.int3 == kAttached;
  // Renewal is tried before anything is created, so a full set never gains a fourth item even for
  // a moment.
  if (attached && maker.spt->id == "taylor" && RenewedShields(maker)) return;
  const bool right = maker.facing == 0;
  auto item = maker.world->AddObjI(cre.int1, cre.ai, ToInt32(right ? maker.x + cre.x : maker.x - cre.x),
                                   ToInt32(maker.z + cre.z), ToInt32(maker.y + cre.y),
                                   right ? cre.facing : 1 - cre.facing, maker.team);
  if (!item) return;
  item->o = ToInt32(cre.o);
  if (cre.vx != 0) SetItemSpeed(maker, cre, *item);
  item->vy = cre.vy;
  // Records the starting depth speed, so it has to follow SetItemSpeed.
  item->vz0 = item->vz;
  if (cre.int2 == kDepthOffset) item->psz = -148;
  // A free item belongs to no team and is its own owner; the maker is remembered only in brkOwn.
  if (cre.int2 == kFree) {
    item->aTeam = -1;
    item->aOwner = item.get();
    item->brkOwn = &maker;
  } else {
    item->aTeam = maker.team;
    item->aOwner = &maker;
  }
  item->str = maker.str;
  if (item->f && !item->f->body.empty() && item->f->body.front() && !item->obstacle) {
    Obj::ArmBody(*item, *item->f->body.front(), item->ag ? item->ag->ite_atk1 : -1);
  }
  if (attached) Attach(maker, *item);
  // A larger y is lower, so this lifts an item that would start beneath the landing height. It
  // runs after Attach, so attachy keeps the height from before the lift.
  if (item->f && item->f->onGround && item->y > maker.landY) {
    item->y = maker.landY;
    item->iy = maker.landY;
  }
}

}  // namespace

void ObjH::MakeFrameCreations() {
  if (!world || !f || !f->cre) return;
  // The list is the frame's: a creation never changes it, but hold it anyway.
  const std::vector<std::shared_ptr<Pt>> points = *f->cre;
  for (const auto& cre : points) {
    if (!cre) continue;
    // Only the clone kind is special here; points of any other int2 become items, including values
    // without a constant.
    if (cre->int2 == kClone) {
      MakeClone(*this, *cre);
    } else {
      MakeItem(*this, *cre);
    }
  }
}
