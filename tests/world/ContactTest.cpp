/*
 * Poses two bodies by hand, passes them to World::CheckRepel and reads what the call left on them:
 * a push in ax and az, a stucking counter, a target, a recorded ride or grab, or a standing link.
 * The small builders make a plain body, an item or a full character, and each test then changes
 * the few fields its rule depends on. CheckRepel takes the pair in order, and several results
 * depend on which one comes first. The last test lets World::Run do the same work, where pushes
 * become movement within one step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HitFixture.h"
#include "core/C.h"
#include "objects/ObjH.h"
#include "sprite/Spt.h"

namespace world_test {
namespace {

// Pushing apart, standing, grabbing and riding between two objects.
class ContactTest : public HitTest {
 protected:
  // A body 100 wide, 150 high and 20 thick: tw 85, tt 16, th 150 for a pair.
  static std::shared_ptr<Frame> Body100() { return FrameWith({BodyBox(-50, 50, -150, 0, -10, 10)}); }
  // team and aTeam start out equal, so a test that changes one of them shows which one a rule
  // reads. The returned pointer must stay in scope while another object refers to this one,
  // because links such as standOn, tg and standedBy are raw pointers.
  std::shared_ptr<Probe> Thing(const std::string& id, int x, int z, int team) {
    auto p = std::make_shared<Probe>(id, &w);
    p->repelable = true;
    p->team = p->aTeam = team;
    Pose(*p, Body100(), x, z);
    return p;
  }
  // Item rules need both type, which marks the object as an item, and ite_type, which picks the
  // mine, gate, fence or crate behaviour.
  std::shared_ptr<ItemProbe> Item(const std::string& id, int iteType, int x, int z, int team) {
    auto i = std::make_shared<ItemProbe>(id, &w);
    i->type = Spt::ITEM;
    i->repelable = true;
    i->ite_type = iteType;
    i->team = i->aTeam = team;
    Pose(*i, Body100(), x, z);
    return i;
  }
  // Built by the world from the "hero" sprite, unlike the bare probes. catchAg and rideAg are
  // filled from normalAg, so the grab and ride tests do not depend on what the sprite supplies for
  // them.
  std::shared_ptr<ObjH> Char(int x, int z, int team) {
    auto h = w.CreateObjH("hero", team, -1, -1, x, z, 0);
    h->repelable = true;
    h->catchAg = h->rideAg = h->normalAg;
    Pose(*h, Body100(), x, z);
    return h;
  }
};

TEST_F(ContactTest, SidewaysPushSharesTheCappedOverlapByWeight) {
  // tw - |dx| = 80 is capped at 50; a weight of 0 counts as 1.
  struct Case {
    // The 50 is shared in inverse proportion to weight: with 3 against 1, p1 gets 50 * 1 / 4 =
    // 12.5 and p2 gets 50 * 3 / 4 = 37.5 the other way. The row with -2 shows that a negative
    // weight counts as 1 too.
    double weight1, weight2, ax1, ax2;
  } cases[] = {{1, 1, 25, -25}, {0, 1, 25, -25}, {-2, 0, 25, -25}, {3, 1, 12.5, -37.5}};
  for (const Case& c : cases) {
    auto p1 = Thing("1", 505, 600, 1);
    auto p2 = Thing("2", 500, 600, 2);
    p1->weight = c.weight1;
    p2->weight = c.weight2;
    w.CheckRepel(*p1, *p2);
    EXPECT_DOUBLE_EQ(p1->ax, c.ax1) << c.weight1 << " " << c.weight2;
    EXPECT_DOUBLE_EQ(p2->ax, c.ax2) << c.weight1 << " " << c.weight2;
    // The roots share one depth and neither is a soldier, so the push stays sideways; the next
    // test adds the soldier and gets a push in z.
    EXPECT_EQ(p1->az, 0);
  }
}

TEST_F(ContactTest, OneSpotPushesP1RightAndDeeperWhenASoldierIsInThePair) {
  auto p1 = Thing("1", 500, 600, 1);
  auto p2 = Thing("2", 500, 600, 2);
  p2->isSoldier = true;
  w.CheckRepel(*p1, *p2);
  // With dx at 0 neither side is given, so the first argument goes right and the second left.
  // Swapping the arguments would swap the signs.
  EXPECT_GT(p1->ax, 0);
  EXPECT_LT(p2->ax, 0);
  // dz 0: d = 0 - 16 on each side, halved.
  EXPECT_DOUBLE_EQ(p1->az, -8);
  EXPECT_DOUBLE_EQ(p2->az, 8);
}

TEST_F(ContactTest, ASoldierAndAHeroOfOneTeamDoNotPush) {
  auto hero = Thing("1", 505, 600, 1);
  auto soldier = Thing("2", 500, 600, 1);
  soldier->isSoldier = true;
  w.CheckRepel(*hero, *soldier);
  EXPECT_EQ(hero->ax, 0);
  EXPECT_EQ(soldier->ax, 0);
  // aTeam is still 1 here, so team alone decides the exemption.
  soldier->team = 2;
  w.CheckRepel(*hero, *soldier);
  EXPECT_GT(hero->ax, 0);
}

TEST_F(ContactTest, ThinBodiesNeverTouch) {
  auto p1 = Thing("1", 505, 600, 1);
  auto p2 = Thing("2", 500, 600, 2);
  // The boxes are 1 deep instead of 20 while the positions match the sideways test, so thickness
  // alone cancels the contact, even for roots at the same z.
  p1->f = p2->f = FrameWith({BodyBox(-50, 50, -150, 0, 0, 1)});
  w.CheckRepel(*p1, *p2);
  EXPECT_EQ(p1->ax, 0);
  EXPECT_EQ(p1->az, 0);
}

TEST_F(ContactTest, AMineSticksACharacterBeforeContactAndTheCounterSpreads) {
  auto mine = Item("3", C::_itemType_mine, 1500, 600, 2);
  auto hero = Char(500, 600, 0);
  // A negative counter shows that the mine overwrites it. The roots are 1000 apart, far beyond the
  // pair's reach of 85, so no overlap is needed and the mine gets no push.
  hero->stucking = -3;
  w.CheckRepel(*hero, *mine);
  EXPECT_EQ(hero->stucking, 10);
  EXPECT_EQ(mine->ax, 0);

  // A plain body that overlaps the hero takes over the hero's 10, although the mine is not part of
  // this call.
  auto other = Thing("4", 505, 600, 2);
  other->stucking = -1;
  w.CheckRepel(*other, *hero);
  EXPECT_EQ(other->stucking, 10);
}

TEST_F(ContactTest, AComputerCharacterTargetsTheEnemyGateItBumps) {
  auto gate = Item("3", C::_itemType_gate, 400, 600, 2);
  auto hero = Char(500, 600, 1);
  w.CheckRepel(*gate, *hero);
  // The target is a raw pointer to the gate, with the gate passed first and the character second.
  EXPECT_EQ(hero->tg, gate.get());
  EXPECT_EQ(hero->stucking, 10);
}

TEST_F(ContactTest, AFenceStopsARunnerComingAtIt) {
  auto fence = Item("3", C::_itemType_fence, 400, 600, 2);
  auto hero = Char(480, 600, 1);
  // The hero is 80 to the right of the fence, inside the reach of 85, and both its facing and its
  // vx of -20 point at the fence. The stop clears the depth speed as well.
  hero->facing = 1;
  hero->vx = -20;
  hero->vz = 3;
  hero->ati = C::_basic;
  hero->ai = C::_run;
  w.CheckRepel(*fence, *hero);
  EXPECT_EQ(hero->vx, 0);
  EXPECT_EQ(hero->vz, 0);
  EXPECT_EQ(hero->ai, C::_run_stop);
}

TEST_F(ContactTest, NoRideBeforeStep46) {
  // 45 is the last step without a ride and 46 the first with one. Horse and rider are made anew
  // for each clock, so the second round starts with an empty aList.
  for (int clock : {45, 46}) {
    auto horse = w.CreateObjH("horse", -1, -1, -1, 500, 600, 0);
    horse->repelable = true;
    Pose(*horse, Body100(), 500, 600);
    auto rider = Char(505, 600, 0);
    rider->ati = C::_basic;
    rider->ai = C::_run;
    w.clock = clock;
    w.CheckRepel(*rider, *horse);
    // This must be an ASSERT: the lines below read aList[0], which does not exist if nothing was
    // recorded.
    ASSERT_EQ(rider->aList.size(), clock > 45 ? 1u : 0u) << clock;
    if (clock > 45) {
      EXPECT_EQ(rider->aList[0].a1, Global::atk_ride);
      EXPECT_EQ(rider->aList[0].o, horse.get());
      EXPECT_EQ(rider->ax, 0);  // a recorded ride ends the contact
    }
  }
}

TEST_F(ContactTest, HoldingUpGrabsADizzyEnemyOnlyWhenItStandsDeeper) {
  struct Case {
    int victimZ;
    bool grabs;
  } cases[] = {{595, true}, {605, false}};
  for (const Case& c : cases) {
    auto catcher = Char(505, 600, 1);
    auto dizzy = Char(500, c.victimZ, 2);
    catcher->ati = C::_basic;
    catcher->ai = C::_walk;
    catcher->pU = true;
    dizzy->ati = C::_hurt;
    dizzy->ai = C::_dizzy;
    dizzy->invC = 30;  // a dizzy enemy is grabbed whatever its invincibility
    w.CheckRepel(*catcher, *dizzy);
    EXPECT_EQ(catcher->aList.size(), c.grabs ? 1u : 0u) << c.victimZ;
    // The grab is recorded on the catcher's list alone; the victim's stays empty.
    EXPECT_TRUE(dizzy->aList.empty());
  }
}

TEST_F(ContactTest, ALanderStandsOnACrateOnceItsFootReachesTheTop) {
  // The crate's top is 100 above its root. The lander is in the air, its
  // foot 20 below its root and its body reaching below the foot.
  auto crate = Item("3", C::_itemType_heavy, 500, 600, -1);
  crate->standable = true;
  crate->ai = C::_ground;
  crate->f = FrameWith({BodyBox(-50, 50, -100, 0, -20, 20)});
  auto air = FrameWith({BodyBox(-50, 50, -75, 75, -20, 20)});
  air->onGround = false;
  air->footY = 20;
  auto lander = Thing("1", 500, 600, 1);
  lander->f = air;

  // Up is negative. The foot is at -130 + 20 = -110, still 10 above the crate's top at -100, so
  // the landing height is noted but the lander does not stand yet.
  lander->y = lander->iy = -130;
  lander->vy = 10;
  w.CheckRepel(*lander, *crate);
  EXPECT_EQ(lander->landY, -100);
  EXPECT_EQ(lander->standOn, nullptr);
  EXPECT_EQ(lander->ax, 0);  // contact from above: no push

  // Now the foot is at -120 + 20 = -100, level with the top, and equality is enough. The link is
  // kept on both sides: standOn on the lander and standedBy on the crate.
  lander->y = lander->iy = -120;
  w.CheckRepel(*lander, *crate);
  EXPECT_EQ(lander->standOn, crate.get());
  ASSERT_EQ(crate->standedBy.size(), 1u);
  EXPECT_EQ(crate->standedBy[0], lander.get());

  // Its foot below the crate's root before its move: pushed aside, not landed.
  auto low = Thing("2", 505, 600, 1);
  low->f = air;
  w.CheckRepel(*low, *crate);
  EXPECT_EQ(low->standOn, nullptr);
  EXPECT_EQ(low->landY, 0);
  EXPECT_GT(low->ax, 0);
}


TEST_F(ContactTest, TheStepPushesEveryOverlappingPairApart) {
  // Three bodies in a row: the outer two overlap the middle one only.
  auto spt = Global::sptHash.at("hero");
  // The probes get their body from this shared sprite frame, so the box has to be in place before
  // the step runs.
  spt->frame[0]->body.push_back(std::make_shared<Body>(BodyBox(-30, 30)));
  World step(960, 640);
  std::vector<std::shared_ptr<Probe>> row;
  for (int x : {500, 540, 580}) {
    auto p = AddProbe(step, std::to_string(x), x, 600);
    p->repelable = true;
    p->hp = 100;
    // Using x as the team puts the three in different teams, so no rule for allies can hold back a
    // push.
    p->team = x;
    row.push_back(p);
  }
  step.Run();
  // tw 51, |dx| 40: 11 split in two per pair; the middle one gets both.
  EXPECT_DOUBLE_EQ(row[0]->x, 494.5);
  EXPECT_DOUBLE_EQ(row[1]->x, 540);
  EXPECT_DOUBLE_EQ(row[2]->x, 585.5);
}

}  // namespace
}  // namespace world_test
