/*
 * Tests the handlers of jumping, landing, rolling and spinning one call at a time, without running
 * the world. Each test puts a character into an action with SetA, sets speeds, keys and resources
 * by hand, then calls the handler through Handle and reads the action asked for. Handle does not
 * start that action, so the character stays in its current one until the test calls SetA again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CharFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"

namespace {

using CharJump = CharTest;
using A = std::array<int, 3>;

// The last tick of the current action's last frame.
void ToFinalTick(ObjH& h) {
  // Restarting from the action's first frame makes the result independent of where fi stood. The
  // loop needs the action to contain a frame marked last.
  h.fi = h.a->frameIndex;
  while (!h.spt->frame[h.fi]->last) ++h.fi;
  h.f = h.spt->frame[h.fi];
  h.dur = h.f->duration;
}

TEST_F(CharJump, AJumpStartLeapsByTheHeldKeysOnItsFinalTick) {
  struct Case {
    const char* label;
    int start;
    bool u, l, r;
    int asked;
    double vx, vz;  // in jumpSpeedX
    int facing;
  };
  // A diagonal splits the jump speed into 0.7 sideways and -0.35 in depth. A plain start turns to
  // the held side, so left gives -1 and facing 1. A forward start is already committed: left is
  // held, yet it leaps at +1 and keeps facing 0.
  const Case cases[] = {
      {"up and right", C::_jump_start, true, false, true, C::_jump_forward, 0.7, -0.35, 0},
      {"nothing held", C::_jump_start, false, false, false, C::_jump, 0, 0, 0},
      {"left", C::_jump_start, false, true, false, C::_jump_forward, -1, 0, 1},
      {"forward start, left held", C::_jump_forward_start, false, true, false, C::_jump_forward, 1, 0, 0},
  };
  for (const Case& c : cases) {
    auto h = Make("lucas", 1, 0);
    h->SetA(C::_nor, C::_basic, c.start);
    // Leftover speed proves that the leap replaces it: with nothing held both speeds must end at
    // 0, not 12 and 5.
    h->vx = 12;
    h->vz = 5;
    h->pU = c.u, h->pL = c.l, h->pR = c.r;
    const double x0 = h->x, j = h->spt->jumpSpeedX;
    // Before the final tick nothing happens.
    h->dur = h->f->duration - 1;
    Handle(*h, &ObjH::A_jump_start);
    EXPECT_EQ(h->nextAi, -1) << c.label;
    ToFinalTick(*h);
    Handle(*h, &ObjH::A_jump_start);
    EXPECT_EQ(h->nextAi, c.asked) << c.label;
    EXPECT_NEAR(h->vx, c.vx * j, 1e-9) << c.label;
    EXPECT_NEAR(h->vz, c.vz * j, 1e-9) << c.label;
    EXPECT_DOUBLE_EQ(h->vy, h->spt->jumpSpeedY) << c.label;
    EXPECT_DOUBLE_EQ(h->x, x0 + h->vx) << c.label;  // moved at once
    EXPECT_EQ(h->facing, c.facing) << c.label;
  }
}

TEST_F(CharJump, OnlyAJumpHigherThan100AttacksAndSteersWhileItSinks) {
  struct Case {
    double y, vy;
    bool attacks, steers;
  };
  // Height is negative y, and the limit is strict: -100 does nothing, -101 attacks and steers. The
  // third case is high enough but rising (vy -5), so it may attack but not steer.
  for (const Case& c : {Case{-100, 5, false, false}, Case{-101, 5, true, true}, Case{-150, -5, true, false}}) {
    auto h = Make("lucas", 1, 0);
    h->SetA(C::_nor, C::_basic, C::_jump);
    h->landY = 400;  // high above what it stands on: the stage floor counts
    h->y = c.y;
    h->vy = c.vy;
    h->pR = true;
    h->keyS1 = "a";
    Handle(*h, &ObjH::A_jump);
    EXPECT_EQ(h->nextAi != -1, c.attacks) << c.y;
    if (c.attacks) {
      EXPECT_EQ(h->nextAi, C::_jump_forward_attack) << c.y;
    }
    EXPECT_DOUBLE_EQ(h->vx, c.steers ? h->spt->jumpSpeedX / 10 : 0) << c.y;
  }
  // Steering never passes half the jump speed.
  auto h = Make("lucas", 1, 0);
  h->SetA(C::_nor, C::_basic, C::_jump);
  h->y = -300;
  h->vy = 5;
  h->pR = true;
  const double j = h->spt->jumpSpeedX;
  // Each call adds a tenth of the jump speed, so half is reached on the fifth call and the other
  // fifteen must add nothing.
  for (int k = 0; k < 20; ++k) Handle(*h, &ObjH::A_jump);
  EXPECT_NEAR(h->vx, 0.5 * j, 1e-9);
}

TEST_F(CharJump, ADashLandingFacingTheLandingSkyRollsForTwiceTheCostElseSomersaults) {
  struct Case {
    double landVx;
    int asked;
    double cost;  // in st_rate
  };
  // With facing 0 a negative landVx is backward drift. The two cases bracket the limit: -3 still
  // passes as facing the landing, -4 does not. Both get the same double "u", so only the drift
  // decides.
  for (const Case& c : {Case{-3, C::_sky_roll, 200}, Case{-4, C::_somersault, 100}}) {
    auto h = Make("lucas", 1, 0);
    h->SetA(C::_nor, C::_basic, C::_dash_land);
    h->dur = h->f->duration;
    h->st = 1000;
    h->landVx = c.landVx;
    h->keyS1 = "u";
    h->keyS2 = "uu";
    const double x0 = h->x;
    Handle(*h, &ObjH::A_dash_land);
    EXPECT_EQ(h->nextAi, c.asked) << c.landVx;
    EXPECT_DOUBLE_EQ(h->st, 1000 - c.cost * h->spt->st_rate) << c.landVx;
    // The sky roll goes forward at dash speed, the somersault back at 1.3 jump speed; "u" leans both up.
    if (c.asked == C::_sky_roll) {
      EXPECT_DOUBLE_EQ(h->vx, h->spt->dashSpeedX * 0.9);
      EXPECT_DOUBLE_EQ(h->vy, h->spt->dashSpeedY);
    } else {
      EXPECT_DOUBLE_EQ(h->vx, -1.3 * h->spt->jumpSpeedX * 0.7);
      EXPECT_DOUBLE_EQ(h->vy, -27);
    }
    EXPECT_LT(h->vz, 0);
    EXPECT_DOUBLE_EQ(h->x, x0 + h->vx);
  }
}

TEST_F(CharJump, ASomersaultHopsAgainOnTouchdownEvenWithNoStamina) {
  auto h = Make("lucas", 1, 0);
  h->SetA(C::_nor, C::_basic, C::_somersault);
  h->st = 0;
  h->vy = 6;
  // Puts the frame's lowest point exactly on the ground while vy is still downward, which makes
  // this a touchdown.
  h->y = h->landY - h->f->footY;
  h->useAb = true;
  Handle(*h, &ObjH::A_somersault);
  EXPECT_EQ(h->nextAi, C::_somersault2);
  EXPECT_DOUBLE_EQ(h->vx, -1.3 * h->spt->jumpSpeedX);
  EXPECT_DOUBLE_EQ(h->vy, -27);
  // Stamina neither blocks the hop nor goes below zero.
  EXPECT_EQ(h->st, 0);
  EXPECT_FALSE(h->useAb);
}

TEST_F(CharJump, ASpinFromSeventyManaLastsThreeRoundsAtMost) {
  auto h = Make("lucas", 1, 0);
  auto victim = Make("lucas", 2, -1, 900);
  h->SetA(C::_cat, C::_basic, C::_stand);
  // The hold is linked from both sides: cat names the one held, cau the holder.
  h->cat = victim.get();
  victim->cau = h.get();
  h->mp = 70;
  h->keyS1 = "g";
  h->keyS2 = "gg";
  Handle(*h, &ObjH::A_stand);
  EXPECT_EQ(Asked(*h), (A{C::_cat, C::_attack, C::_rotate}));
  // Every round costs 20 mana, the first one included: 70, 50, 30, 10. rotateC counts down beside
  // it: 1 after the start, then 0, then -1.
  EXPECT_EQ(h->mp, 50);
  EXPECT_EQ(h->rotateC, 1);

  struct Round {
    const char* s1;
    double mp;
    int asked;
    int rotateC;
  };
  // The second round follows by itself; a third needs a "g"; then it ends whatever the mana.
  const Round rounds[] = {{"", 30, C::_rotate, 0}, {"g", 10, C::_rotate, -1}};
  // Handle only recorded the request, so the spin is entered by hand. It stays the current action
  // for the rest of the test.
  h->SetA(C::_cat, C::_attack, C::_rotate);
  for (const Round& r : rounds) {
    h->keyS1 = r.s1;
    ToFinalTick(*h);
    Handle(*h, &ObjH::A_rotate);
    EXPECT_EQ(h->nextAi, r.asked) << r.s1;
    EXPECT_EQ(h->mp, r.mp) << r.s1;
    EXPECT_EQ(h->rotateC, r.rotateC) << r.s1;
  }
  // Without the letter the spin ends at once.
  h->rotateC = 0;
  h->keyS1 = "";
  ToFinalTick(*h);
  Handle(*h, &ObjH::A_rotate);
  EXPECT_EQ(Asked(*h), (A{C::_cat, C::_basic, C::_rotate_end}));
  // At -1 the rounds are used up: neither the "g" nor 400 mana buys another, and no mana is taken.
  h->rotateC = -1;
  h->mp = 400;
  h->keyS1 = "g";
  Handle(*h, &ObjH::A_rotate);
  EXPECT_EQ(h->nextAi, C::_rotate_end);
  EXPECT_EQ(h->mp, 400);
}

TEST_F(CharJump, TheEndOfARollEndsItsProtectionAndAppliesThePendingOne) {
  struct Case {
    int invC, pending;
    double hp;
    int invCAfter;
  };
  // A positive invC is the roll's own protection and is cleared; a negative one outlives the roll,
  // as -60 does. A pending value then takes its place, so -10 with -60 pending gives -60. With
  // only 1.5 hp the pending value is dropped and invC stays 0.
  const Case cases[] = {
      {30, 0, 100, 0}, {-60, 0, 100, -60}, {-10, -60, 100, -60}, {0, 10, 100, 10}, {0, -60, 1.5, 0},
  };
  for (const Case& c : cases) {
    auto h = Make("lucas", 1, 0);
    h->SetA(C::_nor, C::_basic, C::_roll);
    ToFinalTick(*h);  // the last frame carries no key triggers
    ASSERT_FALSE(h->f->allowKeyTrigger);
    h->invC = c.invC;
    h->invCwhenDoneRoll = c.pending;
    h->hp = c.hp;
    h->hsd = 4;
    h->useAb = true;
    Handle(*h, &ObjH::A_roll);
    EXPECT_EQ(h->invC, c.invCAfter) << c.invC << " " << c.pending;
    EXPECT_EQ(h->invCwhenDoneRoll, 0) << c.invC << " " << c.pending;
    // hsd is cleared whenever something was pending, even in the low hp case where the protection
    // itself is not given.
    EXPECT_EQ(h->hsd, c.pending == 0 ? 4 : 0) << c.invC << " " << c.pending;
    EXPECT_FALSE(h->useAb);
  }
  // A rolling frame moves the roller at once at run speed.
  auto h = Make("lucas", 1, 0);
  h->SetA(C::_nor, C::_basic, C::_roll);
  ASSERT_TRUE(h->f->allowKeyTrigger);
  const double x0 = h->x;
  Handle(*h, &ObjH::A_roll);
  EXPECT_DOUBLE_EQ(h->x, x0 + h->spt->runSpeedX);
}

TEST_F(CharJump, ARollAfterALandingNeedsAGuardLetterTypedAfterTheLastGuard) {
  struct Case {
    const char* label;
    const char *s1, *s2;
    int typed;  // the guard letter's step, against lastGuard
    bool right;
    bool rolls;
    int facing;
  };
  // Typed 0 means the letter arrived in the very step of the last guard, which does not count; one
  // step later does. The "gr" cases also hold right, and only the one that rolls turns the
  // character from facing 1 to 0.
  const Case cases[] = {
      {"g before the guard", "g", "", 0, false, false, 1}, {"g after it", "g", "", 1, false, true, 1},
      {"gr before the guard", "r", "gr", 0, true, false, 1}, {"gr after it", "r", "gr", 1, true, true, 0},
  };
  for (const Case& c : cases) {
    auto h = Make("lucas", 1, 0, 800, 600, 1);
    h->SetA(C::_nor, C::_basic, C::_jump_land);
    h->dur = h->f->duration;  // a frame-end tick, on the ground
    h->st = 100;  // too tired to dash
    h->lastGuard = world->clock - 5;
    h->keyS1 = c.s1, h->keyS2 = c.s2;
    // The guard letter is the newest in the "g" cases (slot 9) and the one before it in the "gr"
    // cases (slot 8), so both slots get the same step.
    h->keyL[9] = h->keyL[8] = h->lastGuard + c.typed;
    h->pR = c.right;
    const std::string history = h->keyS_r;
    Handle(*h, &ObjH::A_jump_land);
    EXPECT_EQ(h->nextAi, c.rolls ? C::_roll : -1) << c.label;
    // The roll costs 150 times st_rate but is allowed with less stamina than that; the rest stops
    // at 0.
    EXPECT_DOUBLE_EQ(h->st, c.rolls ? std::max(0.0, 100 - 150 * h->spt->st_rate) : 100) << c.label;
    EXPECT_EQ(h->facing, c.facing) << c.label;
    EXPECT_EQ(h->keyS_r, history) << c.label;  // the letters stay
  }
}

}  // namespace
