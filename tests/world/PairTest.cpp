/*
 * Places two probes, gives their frames attack and body boxes, calls Interact on the pair and
 * reads back the aList records and aEnd flags. One call can fill both lists: a strike on a body
 * goes into the striker's list with a2 at -1, while a clash makes records whose a2 names the other
 * side's attack. SetUp makes new probes for each test, but lists and flags last from one call to
 * the next within a test, so the loops clear what they are about to check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "HitFixture.h"
#include "core/C.h"
#include "objects/ObjH.h"
#include "sprite/Spt.h"

namespace world_test {
namespace {

// Box tests of one pair: who records what in which list.
class PairTest : public HitTest {
 protected:
  void SetUp() override {
    HitTest::SetUp();
    hit = AddAttack(Plain());
    a = std::make_shared<Probe>("1", &w);
    v = std::make_shared<Probe>("2", &w);
    // Different teams, because a side does not strike its own; the test of the team rule moves v
    // to team 1 itself.
    a->team = a->aTeam = 1;
    v->team = v->aTeam = 2;
  }
  int hit = -1;
  std::shared_ptr<Probe> a, v;
};

TEST_F(PairTest, BoxesTouchingAtAnEdgeDoNotMeet) {
  // The body starts at x 150. An attack box of 100..150 shares only that edge and misses; 100..151
  // overlaps by one unit and hits.
  struct Case {
    int attackX2;
    bool hits;
  } cases[] = {{150, false}, {151, true}};
  for (const Case& c : cases) {
    Pose(*a, FrameWith({}, {AttackBox(hit, 100, c.attackX2)}), 0, 600);
    Pose(*v, FrameWith({BodyBox(150, 200)}), 0, 600);
    a->aList.clear();
    w.Interact(*v, *a);
    EXPECT_EQ(a->aList.size(), c.hits ? 1u : 0u) << c.attackX2;
  }
}

TEST_F(PairTest, FrameBoxesMirrorWhenFacingLeft) {
  // In a clash each record holds the other side's placed box.
  const int clash = AddAttack(Plain());
  // Facing 0 adds the box to x: 500 + 10 and 500 + 60 give 510..560. Facing 1 subtracts it and
  // swaps the ends, 500 - 60 and 500 - 10 giving 440..490, so x1 stays the smaller. The other
  // side's box is wide enough to meet either placing.
  for (int facing : {0, 1}) {
    Pose(*a, FrameWith({}, {AttackBox(clash, 10, 60)}), 500, 600, facing);
    Pose(*v, FrameWith({}, {AttackBox(clash, -1000, 1000)}), 0, 600, 1 - facing);
    v->aList.clear();
    w.Interact(*v, *a);
    ASSERT_EQ(v->aList.size(), 1u);
    EXPECT_EQ(v->aList[0].x1, facing == 0 ? 510 : 440);
    EXPECT_EQ(v->aList[0].x2, facing == 0 ? 560 : 490);
    EXPECT_EQ(v->aList[0].a2, clash);
  }
}

TEST_F(PairTest, AClashSuppressesEveryBodyHitOfThePair) {
  // Both attack boxes also reach the other's body.
  Pose(*a, FrameWith({BodyBox(-30, 30)}, {AttackBox(hit, 0, 100)}), 0, 600, 0);
  // Facing left, v's box 0..100 lands on -40..60 and covers a's body at -30..30, while a's box
  // covers v's body at 30..90. Body records would therefore show up as a second entry in either
  // list.
  Pose(*v, FrameWith({BodyBox(-30, 30)}, {AttackBox(hit, 0, 100)}), 60, 600, 1);
  w.Interact(*v, *a);
  ASSERT_EQ(a->aList.size(), 1u);
  ASSERT_EQ(v->aList.size(), 1u);
  EXPECT_EQ(a->aList[0].a2, hit);
  EXPECT_EQ(v->aList[0].a2, hit);
}

TEST_F(PairTest, ASpentAttackerStillClashesButStrikesNoBody) {
  a->aEnd = true;
  Pose(*a, FrameWith({BodyBox(-30, 30)}, {AttackBox(hit, 0, 100)}), 0, 600, 0);
  // Without an attack box on v the one possible meeting is a's attack on v's body, which aEnd
  // rules out. The later Pose gives v a box, so a clash becomes possible.
  Pose(*v, FrameWith({BodyBox(-30, 30)}), 60, 600, 1);
  w.Interact(*v, *a);
  EXPECT_TRUE(a->aList.empty());

  Pose(*v, FrameWith({BodyBox(-30, 30)}, {AttackBox(hit, 0, 100)}), 60, 600, 1);
  w.Interact(*v, *a);
  ASSERT_EQ(a->aList.size(), 1u);
  EXPECT_EQ(a->aList[0].a2, hit);
}

TEST_F(PairTest, AMountsBodyIsNeverStruck) {
  auto horse = std::make_shared<Probe>("3", &w, "horse");
  // On the other team and with its body at 20..80, inside the attack box, so neither side nor
  // distance explains the miss.
  horse->team = horse->aTeam = 2;
  Pose(*a, FrameWith({}, {AttackBox(hit, 0, 100)}), 0, 600);
  Pose(*horse, FrameWith({BodyBox(-30, 30)}), 50, 600);
  w.Interact(*horse, *a);
  EXPECT_TRUE(a->aList.empty());
}

TEST_F(PairTest, TheFirstTouchingBoxDecidesEvenWhenTheVictimIsInTheHitList) {
  // Two boxes overlap the body; the first tested (the last) touches, finds
  // the victim already struck and ends the test: the other makes no record.
  const int other = AddAttack(Plain());
  // The hit list holds object ids; "2" is the id v got in SetUp.
  a->aedList = {"2"};
  Pose(*a, FrameWith({}, {AttackBox(other, 0, 100), AttackBox(hit, 0, 100)}), 0, 600);
  Pose(*v, FrameWith({BodyBox(-30, 30)}), 50, 600);
  w.Interact(*v, *a);
  EXPECT_TRUE(a->aList.empty());

  a->aedList.clear();
  w.Interact(*v, *a);
  ASSERT_EQ(a->aList.size(), 1u);
  EXPECT_EQ(a->aList[0].a1, hit);
  EXPECT_EQ(a->aList[0].a2, -1);
}

TEST_F(PairTest, WhatReachesAnInvincibleOrUnhitableBody) {
  Attack offerAtk = Plain();
  offerAtk.effect = Attack::effectCanBePicked;
  const int offer = AddAttack(offerAtk);
  // An invC of 60 or of -30 stops the plain attack, yet an offer still reaches a body at 60. With
  // hitable false even the offer fails.
  struct Case {
    int ref, invC;
    bool hitable, hits;
  } cases[] = {{hit, 0, true, true},    {hit, 60, true, false},    {offer, 60, true, true},
               {offer, 0, false, false}, {hit, -30, true, false}};
  for (const Case& c : cases) {
    v->invC = c.invC;
    v->hitable = c.hitable;
    Pose(*a, FrameWith({}, {AttackBox(c.ref, 0, 100)}), 0, 600);
    Pose(*v, FrameWith({BodyBox(-30, 30)}), 50, 600);
    a->aList.clear();
    w.Interact(*v, *a);
    EXPECT_EQ(a->aList.size(), c.hits ? 1u : 0u) << c.ref << " " << c.invC << " " << c.hitable;
  }
}

TEST_F(PairTest, BodyHitPointLeansTowardTheStruckBody) {
  // Body centred at (500, 300, -100), attack box centred at (560, 310, -120).
  Pose(*a, FrameWith({}, {AttackBox(hit, 500, 620, -140, -100, 300, 320)}), 0, 0);
  Pose(*v, FrameWith({BodyBox(480, 520, -120, -80, 290, 310)}), 0, 0);
  w.Interact(*v, *a);
  ASSERT_EQ(a->aList.size(), 1u);
  const AttackingInfo& r = a->aList[0];
  // hx is midway between the two centres: (500 + 560) / 2 = 530. The other two go a third of the
  // way from the body's centre: 300 + 10 / 3 gives 303 and -100 - 20 / 3 gives -107.
  EXPECT_EQ(r.hx, 530);
  EXPECT_EQ(r.hz, 303);
  EXPECT_EQ(r.hy, -107);
  EXPECT_EQ(r.x1, 480);
  EXPECT_EQ(r.x2, 520);
}

TEST_F(PairTest, AStructureIsStruckAThirdInFromTheLeadingEdge) {
  auto castle = std::make_shared<ItemProbe>("3", &w);
  castle->type = Spt::ITEM;
  castle->ite_type = C::_itemType_castle;
  castle->team = castle->aTeam = 2;
  for (int facing : {0, 1}) {
    // 100..160 placed either way.
    const Box box = facing == 0 ? AttackBox(hit, 100, 160) : AttackBox(hit, -160, -100);
    Pose(*a, FrameWith({}, {box}), 0, 600, facing);
    Pose(*castle, FrameWith({BodyBox(-500, 500)}), 100, 600);
    a->aList.clear();
    w.Interact(*castle, *a);
    ASSERT_EQ(a->aList.size(), 1u);
    // The box is 60 wide, so a third is 20. Facing right the leading edge is 160 and the point 160
    // - 20 = 140; facing left the edge is 100 and the point 100 + 20 = 120.
    EXPECT_EQ(a->aList[0].hx, facing == 0 ? 140 : 120);
  }
}

TEST_F(PairTest, AGuardBrokenSideLosesItsAttackInAClash) {
  // A brkin0 of 5 on one side alone costs that side its record and sets its aEnd. With 5 on both
  // sides the clash is recorded as if neither guard were broken.
  struct Case {
    int vBrkin0, aBrkin0;
    bool vRecord, aRecord, vEnded, aEnded;
  } cases[] = {{0, 0, true, true, false, false},
               {5, 5, true, true, false, false},
               {5, 0, false, true, true, false},
               {0, 5, true, false, false, true}};
  for (const Case& c : cases) {
    v->brkin0 = c.vBrkin0;
    a->brkin0 = c.aBrkin0;
    // The third case ends v and the fourth expects v not ended, so the flags have to be reset
    // along with the lists.
    v->aEnd = a->aEnd = false;
    v->aList.clear();
    a->aList.clear();
    Pose(*a, FrameWith({}, {AttackBox(hit, 0, 100)}), 0, 600, 0);
    Pose(*v, FrameWith({}, {AttackBox(hit, 0, 100)}), 60, 600, 1);
    w.Interact(*v, *a);
    EXPECT_EQ(v->aList.size(), c.vRecord ? 1u : 0u) << c.vBrkin0 << c.aBrkin0;
    EXPECT_EQ(a->aList.size(), c.aRecord ? 1u : 0u) << c.vBrkin0 << c.aBrkin0;
    EXPECT_EQ(v->aEnd, c.vEnded);
    EXPECT_EQ(a->aEnd, c.aEnded);
  }
}

TEST_F(PairTest, AProjectileAndACharacterFacingAlikeClashOnlyFromTheFacedSide) {
  auto blast = std::make_shared<ItemProbe>("3", &w);
  blast->type = Spt::ITEM;
  blast->team = blast->aTeam = 2;
  // Character a faces right; the projectile flies right too.
  for (int blastX : {80, -20}) {
    // The attack box of a covers -100..100 and the blast's 20..140 or -80..40. They overlap in
    // both passes, so the side on which the blast stands decides.
    Pose(*a, FrameWith({}, {AttackBox(hit, -100, 100)}), 0, 600, 0);
    Pose(*blast, FrameWith({}, {AttackBox(hit, -60, 60)}), blastX, 600, 0);
    blast->aList.clear();
    w.Interact(*blast, *a);
    EXPECT_EQ(blast->aList.size(), blastX > 0 ? 1u : 0u) << blastX;
  }
}

TEST_F(PairTest, ASideDoesNotStrikeItsOwnTeamUnlessTheVictimIsHeldCaught) {
  auto holder = std::make_shared<ObjH>("9", &w, Global::sptHash.at("hero"));
  v->team = v->aTeam = 1;
  Pose(*a, FrameWith({}, {AttackBox(hit, 0, 100)}), 0, 600);
  Pose(*v, FrameWith({BodyBox(-30, 30)}), 50, 600);
  w.Interact(*v, *a);
  EXPECT_TRUE(a->aList.empty());
  v->cau = holder.get();
  w.Interact(*v, *a);
  EXPECT_EQ(a->aList.size(), 1u);
  // v belongs to the fixture and outlives the local holder, so the raw pointer is cleared before
  // holder goes away.
  v->cau = nullptr;
}

}  // namespace
}  // namespace world_test
