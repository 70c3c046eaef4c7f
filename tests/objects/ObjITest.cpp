/*
 * Drives items through world steps and checks how they land, wear down, break, leave a holder's
 * hand and spawn others, and how buildings react when their durability runs out. Tests create
 * items through the world, set the fields that matter, call Step, and then read both the item and
 * what it left behind in objZ and in the sound queue. Broken boxes leave ObjE pieces while
 * buildings leave further ObjI effects, so Effects and ItemEffects filter the same list by type.
 * Names are resolved through Global::iteHash, whose at() throws on an unknown name.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ObjectsFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjE.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"

namespace {

class Items : public ObjectsTest {
 protected:
  int Group(const std::string& name) { return Global::iteHash.at(name); }
  std::shared_ptr<ObjI> Add(const std::string& name, int action, int x = 1000, int z = 600, int y = 0, int facing = 0,
                            int team = 1) {
    return world->AddObjI(Group(name), action, x, z, y, facing, team);
  }
  bool InList(const std::vector<std::shared_ptr<Obj>>& list, const Obj* o) {
    return std::any_of(list.begin(), list.end(), [o](const auto& e) { return e.get() == o; });
  }
  // The item effects in objZ, in creation order.
  std::vector<ObjI*> ItemEffects() {
    std::vector<ObjI*> out;
    for (const auto& o : world->objZ) {
      auto* i = dynamic_cast<ObjI*>(o.get());
      if (i && i->ite_type == C::_itemType_effect) out.push_back(i);
    }
    return out;
  }
  std::vector<ObjE*> Effects() {
    std::vector<ObjE*> out;
    for (const auto& o : world->objZ)
      if (auto* e = dynamic_cast<ObjE*>(o.get())) out.push_back(e);
    return out;
  }
};

TEST_F(Items, LandingFromTheAirCostsThirtyAndMayBreakInTheSameStep) {
  struct Case {
    std::string name;
    int action;
    int dura;
    bool obstacle;
    int duraAfter;
    bool broken;
    bool landed;  // the landing sound, dust and bounce
  };
  // The cost of 30 applies to the box coming from the air: 30 - 30 = 0 breaks it at once, 100 - 30
  // = 70 leaves it whole. The potion, the obstacle and the box already in its ground action keep
  // their 100.
  const Case cases[] = {
      {"box", C::_throw, 30, false, 0, true, true},
      {"box", C::_throw, 100, false, 70, false, true},
      {"box", C::_sky, 100, true, 100, false, true},  // an obstacle loses nothing
      {"potion_red", C::_throw, 100, false, 100, false, true},
      {"box", C::_ground, 100, false, 100, false, false},  // already down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.action));
    auto item = Add(c.name, c.action, 1000, 600, -10);
    item->dura = c.dura;
    item->obstacle = c.obstacle;
    // From y -10 a speed of 20 crosses the ground within one step, so a single Step covers the
    // whole landing.
    item->vy = 20;
    const size_t effects = Effects().size();
    world->sfxToPlayI.clear();
    world->sfxToPlayHash.clear();
    traces.clear();
    Step(item);
    EXPECT_EQ(item->deleted, c.broken);
    EXPECT_FALSE(Traced("19541- Function " + std::to_string(c.action) + " of 0 undefined!"));
    if (c.broken) {
      EXPECT_FALSE(InList(world->objZ, item.get()));
      EXPECT_FALSE(InList(world->obj, item.get()));
      EXPECT_EQ(world->objHash.count(item->id), 0u);
      // Four wood pieces and the breaking dust, after the landing dust.
      EXPECT_EQ(Effects().size(), effects + 6);
      continue;
    }
    EXPECT_EQ(item->dura, c.duraAfter);
    EXPECT_EQ(item->y, 0);
    EXPECT_EQ(item->vy, 0);  // touching down on a ground frame stops the fall
    EXPECT_EQ(item->ai, c.landed ? C::_drop : C::_ground);
    const bool sound = c.landed && c.name != "potion_red" && item->sfxHurt != -1;
    EXPECT_EQ(std::count(world->sfxToPlayI.begin(), world->sfxToPlayI.end(), item->sfxHurt), sound ? 1 : 0);
    EXPECT_EQ(Effects().size(), effects + (c.landed ? 1 : 0));
  }
}

TEST_F(Items, ACarriedItemFallsUnderGravityAndABoxCanBeStoodOn) {
  for (const char* name : {"box", "stone", "pillar", "sword", "potion_blue"}) {
    // 300 above the ground, so the step ends in the air and vy shows a single addition of 7.
    auto item = Add(name, C::_sky, 1000, 600, -300);
    EXPECT_TRUE(item->landBreak) << name;
    EXPECT_EQ(item->ite_gr, 1) << name;
    Step(item);
    EXPECT_EQ(item->vy, 7) << name;  // the world's gravity, once
  }
  auto box = Add("box", C::_ground);
  EXPECT_TRUE(box->standable);
  EXPECT_EQ(box->weight, 3);
  EXPECT_EQ(box->hp, 500);  // the item sprite's maximum health
}

TEST_F(Items, AnItemLetGoByItsHolderBecomesNeutral) {
  auto holder = world->CreateObjH("lucas", 0);
  auto item = Add("sword", C::_held, 1000, 600, -100, 0, 0);
  item->hdr = holder.get();
  holder->ite = item.get();
  holder->brkin = 90;
  Step(item);
  EXPECT_EQ(item->brkin, 90);  // a held item takes the holder's break time
  // Only the holder's side of the link is cut. The item still points at its holder, and its own
  // step has to notice that the holder no longer points back.
  holder->ite = nullptr;
  item->useAb = true;
  item->aOwner = holder.get();
  item->aedList = {"4"};
  item->aedListT = {world->clock};
  item->aEnd = true;
  Step(item);
  EXPECT_EQ(item->hdr, nullptr);
  EXPECT_FALSE(item->useAb);
  EXPECT_TRUE(item->aedList.empty());
  EXPECT_FALSE(item->aEnd);
  EXPECT_EQ(item->team, -1);
  EXPECT_EQ(item->aTeam, -1);
  EXPECT_EQ(item->aOwner, item.get());
  EXPECT_EQ(item->brkin, 90);  // let go in this step: kept until the next
  Step(item);
  EXPECT_EQ(item->brkin, 0);
}

TEST_F(Items, TheHitListLosesOneEntryPerStepOnceOlderThanThirty) {
  auto item = Add("box", C::_ground);
  item->aedList = {"5", "6", "7"};
  item->aedListT = {10, 12, 12};
  struct Tick {
    int clock;
    size_t left;
  };
  // An entry goes only when its age passes 30: the one from 10 stays at clock 40 (age 30) and goes
  // at 41. The two from 12 both pass the limit at 43 (age 31), yet one goes then and the other at
  // 44.
  for (const Tick& t : {Tick{40, 3}, Tick{41, 2}, Tick{42, 2}, Tick{43, 1}, Tick{44, 0}}) {
    world->clock = t.clock;
    item->aEnd = true;
    Step(item);
    EXPECT_EQ(item->aedList.size(), t.left) << t.clock;
    EXPECT_EQ(item->aedListT.size(), t.left);
  }
}

TEST_F(Items, ACastleFacingRightBurnsAlongALineToItsLeftOnce) {
  auto castle = world->CreateObjI("castle", 0, -1, 3000, 0, 600, 0, "");
  auto flag = world->CreateObjI("flaga", 0, -1, 3000, -300, 600, 0, "");
  castle->flagObj = flag.get();
  castle->dura = 0;
  const int standing = castle->fi;
  Step(castle);
  EXPECT_EQ(castle->dura, 100);
  EXPECT_EQ(castle->dura0, 0);
  EXPECT_EQ(castle->fi, standing + 1);
  EXPECT_EQ(castle->f->name, "castle_RUIN_1");  // the pack's ruin follows the standing frame
  EXPECT_EQ(flag->dura, 0);
  EXPECT_EQ(std::count(world->sfxToPlayI.begin(), world->sfxToPlayI.end(), G::sfxRockBreak), 1);
  const auto fires = ItemEffects();
  ASSERT_EQ(fires.size(), 5u);
  // The line runs 165 to the left and 210 deeper per fire, from (3000, 602) to (2340, 1442) for k
  // = 4.
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(fires[k]->x, 3000 - 165 * k);
    EXPECT_EQ(fires[k]->z, 602 + 210 * k);
    EXPECT_EQ(fires[k]->agi, Global::iteHash.at("fire_explode"));
    EXPECT_EQ(fires[k]->ai, 2);
    EXPECT_FALSE(fires[k]->inObj);
    EXPECT_EQ(fires[k]->team, 0);
  }
  // A ruin brought to 0 again only refills.
  castle->dura = 0;
  Step(castle);
  EXPECT_EQ(castle->dura, 100);
  EXPECT_EQ(castle->fi, standing + 1);
  EXPECT_EQ(ItemEffects().size(), 5u);
}

TEST_F(Items, ACapturedMineRestartsAtHalfAndFliesItsArmysFlag) {
  struct Case {
    int army;
    std::string flag;
  };
  for (const Case& c : {Case{0, "flaga"}, Case{3, "flagd"}, Case{-1, "flag0"}}) {
    SCOPED_TRACE(c.flag);
    // Clears the fires of the previous case out of objZ; otherwise the count of three would fail
    // from the second case on.
    world->ReleaseAll();
    auto mine = world->CreateObjI("mine", 1, -1, 2000, 0, 500, 1, "");
    // Starts as flagb, which none of the three cases expects, so a matching group afterwards
    // proves a change.
    auto flag = world->CreateObjI("flagb", 1, -1, 2000, -200, 500, 1, "");
    mine->flagObj = flag.get();
    mine->bt_team = c.army;
    mine->dura0 = 2999;
    mine->dura = 0;
    Step(mine);
    // Half of 2999 is 1499.5, cut to 1499.
    EXPECT_EQ(mine->dura, 1499);
    EXPECT_EQ(flag->agi, Global::iteHash.at(c.flag));
    EXPECT_EQ(flag->ai, 2);
    const auto fires = ItemEffects();
    ASSERT_EQ(fires.size(), 3u);
    EXPECT_EQ(fires[0]->x, 2000);
    EXPECT_EQ(fires[0]->z, 552);
    EXPECT_EQ(fires[1]->x, 2200);
    EXPECT_EQ(fires[2]->x, 1800);
    EXPECT_EQ(fires[2]->z, 502);
  }
}

TEST_F(Items, AnOpenedGateShowsItsArmysOpenFrameAndLeavesTheContactList) {
  for (const char* name : {"gate", "fence"}) {
    auto gate = world->CreateObjI(name, 1, -1, 2000, 0, 500, 0, "");
    const int b = gate->fi;
    // Ten standing frames: open, closed; open, closed for each army.
    const auto& frames = gate->spt->frame;
    const int closedPic = frames[b + 1]->uz->at(0)->p;
    for (int k = 0; k < 10; ++k) {
      EXPECT_TRUE(frames[b + k]->last) << name << k;
      EXPECT_EQ(frames[b + k]->uz->at(0)->p == closedPic, k % 2 == 1) << name << k;
    }
    gate->attachf = b;
    gate->bt_team = 1;
    gate->dura = 0;
    Step(gate);
    // Offsets 0 and 1 are the pair without an army, so army 1 has its open frame at 2 x (1 + 1) =
    // 4.
    EXPECT_EQ(gate->fi, b + 4);
    EXPECT_EQ(gate->dura, gate->dura0);
    EXPECT_FALSE(gate->inObj);
    EXPECT_TRUE(gate->inObjZ);
    EXPECT_EQ(std::count(world->sfxToPlayI.begin(), world->sfxToPlayI.end(), G::sfxWoodBreak), 1);
    Step(gate);
    EXPECT_EQ(gate->fi, b + 4);  // it stays on the open frame
  }
}

TEST_F(Items, DebrisDrawsThreeNumbersPerPieceAndAlternatesAcrossBreakings) {
  auto box = Add("box", C::_ground, 1000, 600, -40);
  // Three pieces a breaking, so the alternation shows across breakings.
  auto group = std::make_shared<ActionGroup>(*box->ag);
  // Group and piece are copied and the new group is set on this box alone, so the sprite's own
  // group keeps its piece count.
  auto piece = std::make_shared<Piece>(*group->piece[0]);
  piece->num = 3;
  group->piece = {piece};
  box->ag = group;
  const int cx = box->f->body[0]->cx;
  box->CreatePieces();
  box->CreatePieces();
  EXPECT_EQ(Global::rp, 18);
  std::vector<ObjE*> pieces;
  for (ObjE* e : Effects())
    if (e->gravitable) pieces.push_back(e);
  ASSERT_EQ(pieces.size(), 6u);
  // Box pieces: vx 4 to 12, vy -24 to -8, vo 5 to 20; every draw 0.5.
  const int dirs[] = {-1, 1, -1, 1, -1, 1};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    // A draw of 0.5 lands midway in each range: vy is -24 + 0.5 x 16 = -16, vx is 4 + 0.5 x 8 = 8,
    // vo is 5 + 0.5 x 15 = 12.5.
    EXPECT_EQ(pieces[k]->vy, -16);
    EXPECT_EQ(pieces[k]->vx, 8 * dirs[k]);
    EXPECT_EQ(pieces[k]->vo, 12.5 * dirs[k]);
    EXPECT_EQ(pieces[k]->x, 1000 + cx + 64 * dirs[k]);
    EXPECT_EQ(pieces[k]->y, -40 - 32);
    EXPECT_EQ(pieces[k]->o, 62 * dirs[k]);
    EXPECT_EQ(pieces[k]->landY, box->landY);
  }
}

TEST_F(Items, CreationPointsAimByTheParentsDepthSpeedAndNameTheirOwner) {
  auto parent = Add("box", C::_throw, 1000, 600, -300, 1, 2);
  // The frame is copied before creation points are added, so the frame in the sprite does not get
  // them.
  auto frame = std::make_shared<Frame>(*parent->f);
  auto aimed = std::make_shared<Pt>();
  aimed->int1 = Group("sword"), aimed->ai = C::_throw;
  aimed->x = 50, aimed->z = 10, aimed->y = -80, aimed->facing = 0;
  aimed->vx = 30, aimed->vz = 2, aimed->vy = -5, aimed->o = 33.7;
  auto neutral = std::make_shared<Pt>(*aimed);
  // Differs from the aimed point in two values, vx 0 and int2 1. Its item ends with no speed along
  // x, an empty vz0, aTeam -1 and itself as owner.
  neutral->vx = 0, neutral->int2 = 1;
  frame->cre = std::vector<std::shared_ptr<Pt>>{aimed, neutral};
  parent->f = frame;
  parent->dur = 0;
  parent->vx = -4;
  parent->vz0 = -3;
  const size_t before = world->objZ.size();
  Step(parent);
  ASSERT_EQ(world->objZ.size(), before + 2);
  auto* a = dynamic_cast<ObjI*>(world->objZ[before].get());
  auto* n = dynamic_cast<ObjI*>(world->objZ[before + 1].get());
  ASSERT_TRUE(a && n);
  // The parent moved by its speed before spawning, and faces left.
  EXPECT_EQ(a->x, 996 - 50);
  // Depth is the parent's 600 plus the point's 10; the parent's vz0 of -3 does not shift the place
  // where the child appears.
  EXPECT_EQ(a->z, 610);
  EXPECT_EQ(a->facing, 1);
  // Facing left mirrors the point's 30 to -30, the parent's -4 is added, and the factor 0.85 gives
  // -28.9. The depth speed is -34 x 0.12 + 2 = -2.08.
  EXPECT_DOUBLE_EQ(a->vx, (-30 - 4) * 0.85);
  EXPECT_DOUBLE_EQ(a->vz, -34 * 0.12 + 2);
  EXPECT_DOUBLE_EQ(*a->vz0, a->vz);
  EXPECT_EQ(a->vy, -5);
  EXPECT_EQ(a->o, 33);
  EXPECT_EQ(a->aTeam, 2);
  EXPECT_EQ(a->aOwner, parent.get());
  EXPECT_TRUE(a->useAb);
  EXPECT_EQ(a->ab.ref, Global::attackHash.at("slash"));
  EXPECT_EQ(n->vx, 0);
  EXPECT_FALSE(n->vz0);
  EXPECT_EQ(n->aTeam, -1);
  EXPECT_EQ(n->aOwner, n);
}

TEST_F(Items, TheShadowFollowsTheFramesBodyWidth) {
  auto box = Add("box", C::_ground);
  // The radius comes from the body box's x2 edge: an edge of 100 would give 1.6.
  EXPECT_DOUBLE_EQ(box->shadowR, box->f->body[0]->x2 * 0.016);
}

}  // namespace
