/*
 * Steps projectiles through their flight and checks speed, homing, scatter and frame choice step
 * by step. Shot() starts each one in its flight action, with or without an owner; the owner
 * supplies the team, the target and, for the boomerang, the character it returns to. Tests
 * overwrite vx, vy or vz between steps to isolate a single rule, so the order of setting, stepping
 * and reading matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CharFixture.h"
#include "content/Items.h"
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjI.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"

namespace {

class ItemFlights : public CharTest {
 protected:
  std::shared_ptr<ObjI> Shot(const std::string& kind, int x, int y, int facing, Obj* owner) {
    auto shot = world->AddObjI(content::ItemIndex(kind), C::_bla_sky, x, 600, y, facing, owner ? owner->team : -1);
    EXPECT_TRUE(shot) << kind;
    if (owner) shot->aOwner = owner;
    return shot;
  }
  // The level of a ball: its frame pair within the flight action.
  static int Level(const ObjI& ball) { return (ball.fi - ball.a->frameIndex) / 2 + 1; }
  // The reverse of Level(): level 3 starts at frameIndex + 4. The index fi and the frame pointer f
  // must change together, and dur restarts so that the new frame begins fresh.
  static void ToLevel(ObjI& ball, int level) {
    ball.fi = ball.a->frameIndex + 2 * (level - 1);
    ball.f = ball.spt->frame[ball.fi];
    ball.dur = 0;
  }
};

TEST_F(ItemFlights, ABoomerangFliesOutSlowsTurnsAndComesBackForMana) {
  auto owner = Make("jason", 0, 0, 800, 600);
  owner->mp = 450;
  owner->mMp = 500;
  auto b = Shot("blast_boomerang", 860, -100, 0, owner.get());
  b->vx = 30;
  int flip = 0, back = 0, caught = 0;
  for (int step = 1; step <= 300 && !b->deleted; ++step) {
    // Read before the step, since the step itself may turn the boomerang.
    const int facing = b->facing;
    Step(b);
    if (b->deleted) {
      caught = step;
      break;
    }
    if (step == 20 || step == 21) {
      EXPECT_DOUBLE_EQ(b->vx, step == 20 ? 30 : 25) << step;
    }
    if (b->facing != facing && !flip) flip = step;
    if (b->vx < 0 && !back) back = step;
  }
  // It turns to face the way back three steps before its speed changes sign. Both variables keep
  // the first such step.
  EXPECT_EQ(flip, 33);
  EXPECT_EQ(back, 36);
  EXPECT_GT(caught, 36);
  // The catch gives back at least the 50 mana that were lacking, and the total ends at mMp.
  EXPECT_EQ(owner->mp, 500);
  EXPECT_TRUE(Queued(G::sfxSwingSword3));
}

TEST_F(ItemFlights, HomingShotsHomeForALimitedNumberOfSteps) {
  struct Case {
    const char* label;
    const char* kind;
    int team, mpu, dura;
    int homing;
  };
  // The cut from 119 homing steps to 11 needs both the high mpu and an owner in team 0; an owner
  // in team 1 with an even higher mpu keeps the full count.
  const Case cases[] = {
      {"ball", "blast_chaseball", 1, 0, 100, 89},
      {"bat", "blast_bat", 1, 0, 100, 119},
      {"bat of a player with unlimited mana", "blast_bat", 0, 331, 100, 11},
      {"bat of an enemy with unlimited mana", "blast_bat", 1, 400, 100, 119},
      {"ball left with dura 1", "blast_chaseball", 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    auto owner = Make("sinan", c.team, c.team == 0 ? 0 : -1, 800, 600);
    owner->mpu = c.mpu;
    auto target = Make("lucas", 1 - c.team, -1, 800, 5000);
    // The shot is given no target of its own; it homes on its owner's.
    owner->tg = target.get();
    auto shot = Shot(c.kind, 800, -100, 0, owner.get());
    shot->dura = c.dura;
    int homing = 0;
    for (int step = 0; step < 200 && !shot->deleted; ++step) {
      // Without this reset the speed gained earlier would remain and later steps without homing
      // would be counted too.
      shot->vz = 0;
      Step(shot);
      if (shot->vz > 0) ++homing;  // only homing turns it toward the target's depth
    }
    EXPECT_EQ(homing, c.homing) << c.label;
  }
}

TEST_F(ItemFlights, AnArrowDrawsItsScatterOnceUnlessBothDrawsGiveNothing) {
  struct Case {
    double r0, r1;
    int drawsAfterSecondStep;
  };
  // Draws of 0.9 and 0.1 give a scatter of 2.4 and -1.2, which is kept. Two draws of 0.5 give 0
  // and 0, which looks like no scatter yet, so the second step draws another pair and rp reaches
  // 4.
  for (const Case& c : {Case{0.9, 0.1, 2}, Case{0.5, 0.5, 4}}) {
    Global::r[0] = c.r0;
    Global::r[1] = c.r1;
    Global::rp = 0;
    auto arrow = Shot("blast_arrowrain", 800, -300, 1, nullptr);
    arrow->vy = -30;
    Step(arrow);
    EXPECT_EQ(Global::rp, 2);
    EXPECT_DOUBLE_EQ(arrow->bvx, c.r0 * 6 - 3);
    EXPECT_DOUBLE_EQ(arrow->bvz, c.r1 * 3 - 1.5);
    // The same in both cases, so the scatter is held in bvx and not mixed into vx.
    EXPECT_DOUBLE_EQ(arrow->vx, -14);
    Step(arrow);
    EXPECT_EQ(Global::rp, c.drawsAfterSecondStep) << c.r0;
    // Falling, it points down.
    while (arrow->vy <= 0 && !arrow->deleted) Step(arrow);
    ASSERT_FALSE(arrow->deleted);
    Step(arrow);
    EXPECT_EQ(arrow->o, 90);
  }
}

TEST_F(ItemFlights, BallsChangeOneLevelPerStep) {
  struct Case {
    const char* kind;
    int facing, level;
    double vx;
    int after;
  };
  // A speed of 40 takes a chaseball from level 2 to 3, but from level 1 only to 2, as levels are
  // not skipped. The chaseball also shrinks one level at a time when slow, while the easonball
  // stays at level 3 even at speed 0. Facing left, negative speeds count the same.
  const Case cases[] = {
      {"blast_chaseball", 0, 1, 30, 2},  {"blast_chaseball", 0, 1, 40, 2}, {"blast_chaseball", 0, 2, 30, 2},
      {"blast_chaseball", 0, 2, 40, 3},  {"blast_chaseball", 0, 3, 20, 2}, {"blast_chaseball", 0, 2, 10, 1},
      {"blast_chaseball", 1, 1, -30, 2}, {"blast_easonball", 0, 1, 18, 2}, {"blast_easonball", 0, 1, 10, 1},
      {"blast_easonball", 1, 1, -18, 2}, {"blast_easonball", 0, 4, 58, 4}, {"blast_easonball", 0, 3, 0, 3},
  };
  for (const Case& c : cases) {
    auto ball = Shot(c.kind, 800, -200, c.facing, nullptr);
    ToLevel(*ball, c.level);
    ball->vx = c.vx;
    Step(ball);
    EXPECT_EQ(Level(*ball), c.after) << c.kind << " " << c.level << " " << c.vx;
    EXPECT_LE(std::fabs(ball->vx), 60) << c.kind;
  }
}

TEST_F(ItemFlights, ABallCyclesBetweenTheFramesOfItsPair) {
  auto ball = Shot("blast_easonball", 800, -200, 0, nullptr);
  const int first = ball->a->frameIndex;
  std::vector<int> shown;
  // Nine steps cover both changes, 0 to 1 and back to 0. Going on to 2 instead would show the
  // first frame of the next level.
  for (int step = 0; step < 9; ++step) {
    ball->vx = 0;  // stays at size 1
    Step(ball);
    shown.push_back(ball->fi - first);
  }
  // Two frames of duration 2 (three steps each), back to the first without restarting the action.
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 0, 1}));
}

}  // namespace
