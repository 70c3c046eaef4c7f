/*
 * Checks how the world names, lists, recycles and frees the objects it makes. Creation puts an
 * object into the update list, the depth list and the id table, and the tests follow it through
 * removal, the scene backups and the recycled list. The fixture supplies a fresh world and the
 * pack's sprites for each test, but the id count outlives a world. Links between objects are plain
 * pointers, so they stay readable only until the world is released.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ObjectsFixture.h"
#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjE.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "world/Bt_troop.h"
#include "world/ManList.h"

namespace {

class Registry : public ObjectsTest {
 protected:
  // Index of `o` in the list, or -1 when it is not there; the comparison is by address, so a null
  // or foreign pointer is harmless.
  static int Position(const std::vector<std::shared_ptr<Obj>>& list, const Obj* o) {
    auto it = std::find_if(list.begin(), list.end(), [o](const auto& e) { return e.get() == o; });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
  }
};

TEST_F(Registry, IdsCountFromOneForTheLifeOfTheApplication) {
  auto h = world->CreateObjH("lucas", 0, 0, -1, 1234, 567, 1);
  EXPECT_EQ(h->id, "1");
  EXPECT_EQ(world->objHash.at("1"), h);
  EXPECT_EQ(Position(world->obj, h.get()), 0);
  EXPECT_EQ(Position(world->objZ, h.get()), 0);
  EXPECT_TRUE(h->inObj && h->inObjZ);
  EXPECT_EQ(h->ix, 1234);
  EXPECT_EQ(h->iz, 567);
  EXPECT_EQ(h->facing, 1);
  EXPECT_EQ(h->agi, C::_nor);
  EXPECT_EQ(h->ati, C::_basic);
  EXPECT_EQ(h->ai, C::_stand);
  // An effect gets an empty id and uses up no number, which is why the box made next is "2" and
  // not "3".
  auto e = world->AddObjT(0, 10, 10, 0, 0, 1, std::nullopt, false);
  EXPECT_EQ(e->id, "");
  EXPECT_EQ(world->objHash.count(""), 0u);
  EXPECT_EQ(world->CreateObjI("box")->id, "2");
  // A second match continues the count.
  world->ReleaseAll();
  world = std::make_shared<World>();
  EXPECT_EQ(world->CreateObjH("lucas")->id, "3");
}

// Slots run from 1 to 11 and then start again at 1. An object that takes none does not advance the
// count: the box between the eleventh and twelfth characters gets -1 and the next character still
// gets 1.
TEST_F(Registry, MiniMapSlotsCycleAndSkipZero) {
  struct Make {
    std::string what;
    int slot;
  };
  std::vector<Make> order;
  for (int k = 1; k <= 11; ++k) order.push_back({"char", k});
  order.push_back({"box", -1});       // heavy: the factory slot applies to stage items only
  order.push_back({"char", 1});
  order.push_back({"potion_red", -1});  // a plain stage item takes none
  order.push_back({"pillar", 2});
  order.push_back({"castle", 3});
  order.push_back({"horse", 4});
  for (const Make& m : order) {
    std::shared_ptr<Obj> o;
    if (m.what == "char") {
      o = world->CreateObjH("z_bandit01");
    } else if (m.what == "horse") {
      o = world->CreateObjH("horse");
    } else if (m.what == "box") {
      // Placed directly on the ground with slot -1, past the factory that gives heavy stage items
      // a slot; the same box made by CreateObjI does take one.
      o = world->AddObjI(Global::iteHash.at("box"), C::_ground, 0, 0, 0, 0, -1);
    } else {
      o = world->CreateObjI(m.what);
    }
    EXPECT_EQ(o->mapC, m.slot) << m.what;
  }
}

TEST_F(Registry, StageItemsStartInTheAirOfTheirNamedGroup) {
  auto box = world->CreateObjI("box", 1, -1, 100, -50, 300, 1, "crate");
  EXPECT_EQ(box->agi, Global::iteHash.at("box"));
  EXPECT_EQ(box->ai, C::_sky);
  EXPECT_EQ(box->ite_type, C::_itemType_heavy);
  EXPECT_EQ(box->y, -50);
  EXPECT_EQ(box->team, 1);
  EXPECT_EQ(box->displayName, "crate");
  EXPECT_EQ(box->mapC, 1);  // a heavy stage item takes a slot
  // An unknown item name still makes an object, which falls back to group 0; only a missing sprite
  // makes nothing.
  auto unknown = world->CreateObjI("no_such_item");
  EXPECT_EQ(unknown->agi, 0);
  EXPECT_EQ(unknown->ai, C::_sky);
}

TEST_F(Registry, AnUnloadedSpriteMakesNothing) {
  EXPECT_EQ(world->CreateObjH("nobody"), nullptr);
  EXPECT_TRUE(Traced("Error! Sprite: 'nobody' undefined."));
  EXPECT_TRUE(world->obj.empty());
  EXPECT_TRUE(world->objZ.empty());
  EXPECT_TRUE(world->objHash.empty());
  // Items share the one sprite "item", so without it both ways of making an item return null and
  // add nothing to the lists.
  Global::sptHash.erase("item");
  EXPECT_EQ(world->CreateObjI("box"), nullptr);
  EXPECT_EQ(world->AddObjI(0, C::_ground, 0, 0, 0, 0, -1), nullptr);
  EXPECT_TRUE(Traced("Error! Sprite: 'item' undefined."));
  EXPECT_TRUE(world->objZ.empty());
}

TEST_F(Registry, ItemEffectsAndNotInObjItemsOnlyJoinTheDepthList) {
  auto fire = world->AddObjI(Global::iteHash.at("fire_explode"), 2, 10, 20, -30, 0, 1);
  auto quiet = world->AddObjI_not_inobj(Global::iteHash.at("box"), C::_ground, 10, 20, 0, 0, 1);
  auto box = world->AddObjI(Global::iteHash.at("box"), C::_ground, 10, 20, 0, 1, 1);
  // Being left out of the update list does not make them anonymous: both still have an id under
  // which the table finds them.
  for (const auto& o : {fire, quiet}) {
    EXPECT_FALSE(o->inObj);
    EXPECT_EQ(Position(world->obj, o.get()), -1);
    EXPECT_TRUE(o->inObjZ);
    EXPECT_EQ(world->objHash.at(o->id), o);
  }
  EXPECT_TRUE(box->inObj);
  EXPECT_EQ(box->ix, 10);
  EXPECT_EQ(box->iy, 0);
  EXPECT_EQ(fire->iy, -30);
  EXPECT_EQ(box->displayName, "");
}

// The check remembers only the last effect made. With frames 1, 2, 2, 1 the second 2 is dropped,
// but the last 1 differs from the 2 before it and is made, which gives three.
TEST_F(Registry, TheRepeatCheckMakesOneEffectPerPlacePerStep) {
  struct Case {
    std::vector<int> frames;
    size_t made;
  };
  for (const Case& c : {Case{{1, 1}, 1}, Case{{1, 2, 1}, 3}, Case{{1, 2, 2, 1}, 3}}) {
    world->objT.clear();
    world->lotx = -999;  // a new step
    for (int frame : c.frames) world->AddObjT(frame, 300, 400, -50, 0, 1, "screen", false, true);
    EXPECT_EQ(world->objT.size(), c.made);
  }
  // Without the flag nothing is compared or remembered.
  world->objT.clear();
  world->lotx = -999;
  world->AddObjT(1, 300, 400, -50, 0, 1, std::nullopt, false);
  // This one asks for the check, yet it is made: the equal effect before it came without the flag
  // and so left nothing to compare with.
  world->AddObjT(1, 300, 400, -50, 0, 1, std::nullopt, false, true);
  world->AddObjT(1, 300, 400, -50, 0, 1, std::nullopt, false);
  EXPECT_EQ(world->objT.size(), 3u);
  auto e = std::static_pointer_cast<ObjE>(world->objT[0]);
  EXPECT_EQ(e->startFi, 1);
  EXPECT_EQ(e->fi, 1);
  EXPECT_EQ(e->f, Global::sptHash.at("global")->frame[1]);
  EXPECT_FALSE(e->inObjZ);
}

TEST_F(Registry, RemovalsAreSafeToRepeatAndReAddingGoesToTheEnd) {
  auto a = world->CreateObjH("lucas");
  auto b = world->CreateObjH("z_bandit01");
  // Leaving the update list is no deletion: the object keeps its place in the depth list. Leaving
  // the depth list is what sets the deleted flag and drops the id, as the second half shows.
  world->RemoveObjFromObj(a.get());
  world->RemoveObjFromObj(a.get());
  EXPECT_FALSE(a->inObj);
  EXPECT_TRUE(a->inObjZ);
  EXPECT_FALSE(a->deleted);
  world->AddObjToObj(a.get());
  world->AddObjToObj(a.get());
  ASSERT_EQ(world->obj.size(), 2u);
  // Removed from place 0 and added again, it now stands behind the other; the second add changes
  // nothing, since it is already listed.
  EXPECT_EQ(world->obj[1], a);

  // Standing only in the scene backup: taken out there.
  world->objZ_backup = {b};
  world->obj_backup = {b};
  world->RemoveObjFromObjZ(b.get());
  EXPECT_TRUE(b->deleted);
  EXPECT_EQ(world->objHash.count(b->id), 0u);
  EXPECT_TRUE(b->inObj);
  // The first call clears the update list and both backups; the second finds nothing left and must
  // do no harm.
  world->RemoveObjFromObjAndObjZ(b.get());
  world->RemoveObjFromObjAndObjZ(b.get());
  EXPECT_TRUE(world->objZ_backup.empty());
  EXPECT_TRUE(world->obj_backup.empty());
  EXPECT_EQ(Position(world->obj, b.get()), -1);
  EXPECT_FALSE(b->inObj || b->inObjZ);
}

TEST_F(Registry, RecyclingResetsTheCharacter) {
  auto h = world->CreateObjH("z_bandit01");
  // A count left over from the last death must not follow the character into its next life.
  h->dieCounter = 151;
  h->recy = true;
  world->RemoveObjFromObjZ(h.get());
  world->AddObjToObjRecy(h.get());
  ASSERT_EQ(world->objRecy.size(), 1u);
  EXPECT_EQ(world->objRecy[0], h);
  EXPECT_EQ(h->dieCounter, 0);
}

TEST_F(Registry, ReleasingACharacterReleasesItsTroop) {
  auto h = world->CreateObjH("lucas", 0, 0);
  // The test holds the troop itself, so its fields can still be read after the character has let
  // go of it.
  auto troop = std::make_shared<Bt_troop>("lucas");
  ASSERT_TRUE(troop->spt);
  troop->obj_list = {h.get()};
  h->bt_troop = troop;
  world->ReleaseAll();
  EXPECT_FALSE(h->bt_troop);
  EXPECT_FALSE(troop->spt);
  EXPECT_TRUE(troop->obj_list.empty());
}

// Brings objects into each kind of list and link, then lets go of the test's own pointers, so that
// only the world keeps them alive. An owning pointer in one of the circles, such as character to
// slot and back, would keep its weak pointer from expiring.
TEST_F(Registry, LinksNeverOwnAndTheWorldFreesEverythingItMade) {
  std::vector<std::weak_ptr<Obj>> made;
  ObjH* holder;
  ObjI* held;
  {
    auto h = world->CreateObjH("lucas", 0, 0);
    auto slot = std::make_shared<ManList>();
    slot->mlo = h.get();  // the slot keeps its character only by a link
    h->ml = slot;
    auto item = world->CreateObjI("sword");
    h->ite = item.get();
    item->hdr = h.get();
    auto gone = world->CreateObjH("z_bandit01");
    h->tg = gone.get();
    auto recycled = world->CreateObjH("z_bandit01");
    world->RemoveObjFromObjZ(recycled.get());
    world->AddObjToObjRecy(recycled.get());
    auto parked = world->CreateObjH("z_bandit01");
    world->objZ_backup = {parked};
    world->RemoveObjFromObjAndObjZ(parked.get());
    auto e = world->AddObjT(0, 0, 0, 0, 0, 1, std::nullopt, true);
    for (const std::shared_ptr<Obj>& o : std::vector<std::shared_ptr<Obj>>{h, item, gone, recycled, parked, e})
      made.push_back(o);
    item->Delete();
    gone->Delete();
    // Plain pointers on purpose, since shared ones would keep the objects alive and spoil the
    // check. They may be followed only until ReleaseAll below.
    holder = h.get();
    held = item.get();
  }
  // A stale link still reads the flag: the world keeps the object until it is released.
  EXPECT_TRUE(held->deleted);
  EXPECT_TRUE(holder->tg->deleted);
  world->ReleaseAll();
  for (const auto& w : made) EXPECT_TRUE(w.expired());
}

}  // namespace
