/*
 * Checks how typed letters and held keys turn into runs, spins, jumps, attacks and guards. A test
 * fills in the key state by hand: the latest one, two and three letters in keyS1 to keyS3, the
 * time of a letter in keyL, and the held directions. It then runs a state handler or a single
 * check and reads the action asked for in the next-action fields, along with the stamina, mana,
 * facing and history that the request changed. The letter strings are independent fields here, so
 * a case must set those its rule reads.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CharFixture.h"
#include "core/C.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"

namespace {

using CharAttack = CharTest;
using A = std::array<int, 3>;

TEST_F(CharAttack, ThreeLetterRunsCountOnlyForAPlayersFreshLetters) {
  struct Case {
    const char* label;
    int con;
    int age;  // of the third-latest letter
    bool runs;
  };
  // The third-latest letter may be at most 14 ticks old. The computer row has an age of 0, so it
  // fails on con alone and not on staleness.
  const Case cases[] = {{"player, fresh", 0, 14, true},
                        {"player, 15 ticks old", 0, 15, false},
                        {"computer", -1, 0, false}};
  for (const Case& c : cases) {
    for (const char* keys : {"rur", "rdr"}) {
      auto h = Make("lucas", 1, c.con);
      h->st = 400;
      h->keyS1 = "r";
      h->keyS3 = keys;
      // Index 7 of the ten-slot history is the third letter from the end, where the three-letter
      // run began.
      h->keyL[7] = world->clock - c.age;
      Handle(*h, &ObjH::A_stand);
      EXPECT_EQ(h->nextAi == C::_run, c.runs) << c.label << " " << keys;
    }
  }
  // "rr" runs for anyone with 50 stamina; "ll" turns about first.
  for (double st : {49.0, 50.0}) {
    auto h = Make("lucas", 1, -1);
    h->st = st;
    h->keyS2 = "ll";
    Handle(*h, &ObjH::A_stand);
    EXPECT_EQ(h->nextAi == C::_run, st >= 50) << st;
    EXPECT_EQ(h->facing, st >= 50 ? 1 : 0) << st;
  }
}

TEST_F(CharAttack, ASpinNeedsMoreThanTwentyMana) {
  for (double mp : {20.0, 21.0}) {
    auto h = Make("lucas", 1, 0);
    h->SetA(C::_cat, C::_basic, C::_stand);
    h->mp = mp;
    h->keyS2 = "gg";
    Handle(*h, &ObjH::A_stand);
    EXPECT_EQ(h->nextAi == C::_rotate, mp > 20) << mp;
    // A spin costs 20, yet exactly 20 is not enough: 21 leaves 1, and a refused spin takes
    // nothing.
    EXPECT_EQ(h->mp, mp > 20 ? 1 : 20) << mp;
  }
  // Not in the normal group.
  auto h = Make("lucas", 1, 0);
  // The mana is ample, so only the group can be what refuses the spin.
  h->mp = 100;
  h->keyS2 = "gg";
  Handle(*h, &ObjH::A_stand);
  EXPECT_EQ(h->nextAi, -1);
}

TEST_F(CharAttack, ADashAttackGoesForwardOrBackOnlyFasterThanFive) {
  struct Case {
    double vx;
    bool r, l, d;
    int attack;
    int facing;
  };
  // Speed must exceed 5 either way. Moving at 6 with left held gives the back attack and turns to
  // face left, while -5 with left held is too slow, giving the plain attack with no turn. Down
  // works at 5, since it does not depend on the speed.
  const Case cases[] = {
      {5, true, false, false, C::_dash_attack, 0},          {5.5, true, false, false, C::_dash_forward_attack, 0},
      {-6, true, false, false, C::_dash_back_attack, 0},    {6, false, true, false, C::_dash_back_attack, 1},
      {5, true, false, true, C::_dash_down_attack, 0},      {-5, false, true, false, C::_dash_attack, 0},
  };
  for (const Case& c : cases) {
    auto h = Make("lucas", 1, 0);
    h->SetA(C::_nor, C::_basic, C::_dash);
    h->y = -200;
    h->vx = c.vx;
    h->pR = c.r, h->pL = c.l, h->pD = c.d;
    h->keyS1 = "a";
    EXPECT_TRUE(h->CheckDashAttack()) << c.vx;
    EXPECT_EQ(Asked(*h), (A{C::_nor, C::_attack, c.attack})) << c.vx << " " << c.r;
    EXPECT_EQ(h->facing, c.facing) << c.vx << " " << c.r;
  }
}

TEST_F(CharAttack, TheGroundAttackFollowsTheHeldKeyAndBackwardTurnsForAttackOne) {
  struct Case {
    const char* label;
    int group;
    bool u, d, l, r;
    int asked[3];
    int facing;
  };
  const Case cases[] = {
      {"backward", C::_nor, false, false, true, false, {C::_nor, C::_attack, C::_attack1}, 1},
      {"forward", C::_nor, false, false, false, true, {C::_nor, C::_attack, C::_forward_attack}, 0},
      {"down", C::_nor, false, true, false, false, {C::_nor, C::_attack, C::_down_attack}, 0},
      {"guard, up", C::_gua, true, false, false, false, {C::_nor, C::_attack, C::_attack1}, 0},
      {"guard, up and left", C::_gua, true, false, true, false, {C::_nor, C::_attack, C::_attack1}, 1},
  };
  for (const Case& c : cases) {
    auto h = Make("lucas", 1, 0);
    h->SetA(c.group, C::_basic, C::_stand);
    // The guard rows hold the guard key, so the attack letter is what takes the character out of
    // the guard group.
    h->keyP = c.group == C::_gua ? C::_kG : 0;
    h->pU = c.u, h->pD = c.d, h->pL = c.l, h->pR = c.r;
    h->keyS1 = "a";
    Handle(*h, &ObjH::A_stand);
    EXPECT_EQ(Asked(*h), (A{c.asked[0], c.asked[1], c.asked[2]})) << c.label;
    EXPECT_EQ(h->facing, c.facing) << c.label;
  }
}

TEST_F(CharAttack, TheComboChainsOnlyInAKeyTriggerFrame) {
  auto h = Make("lucas", 1, 0);
  h->SetA(C::_nor, C::_attack, C::_attack1);
  h->keyS1 = "a";
  // The letter is already waiting, so the first call shows that the frame alone refuses the chain.
  ASSERT_FALSE(h->f->allowKeyTrigger);
  Handle(*h, &ObjH::A_attack1);
  EXPECT_EQ(h->nextAi, -1);
  // The index and the frame pointer are separate fields and must be moved together for the handler
  // to see the next frame.
  h->fi = h->a->frameIndex + 1;
  h->f = h->spt->frame[h->fi];
  ASSERT_TRUE(h->f->allowKeyTrigger);
  const std::string history = h->keyS_r;
  h->pL = true;
  Handle(*h, &ObjH::A_attack1);
  EXPECT_EQ(Asked(*h), (A{C::_nor, C::_attack, C::_attack2}));
  EXPECT_EQ(h->facing, 1);
  EXPECT_EQ(h->keyS_r, history.substr(1) + "-");  // consumed
}

TEST_F(CharAttack, JumpLettersJumpOrDashAndKeepAnAttackPending) {
  struct Case {
    const char* label;
    const char *s1, *s2, *s3;
    int age7;  // of the third-latest letter
    double st;
    bool l, r;
    int asked;  // -1: nothing
    double cost;  // in st_rate
    const char* tail;  // the history's last letters after the test
    int facing;
  };
  // A dash needs its letters less than 10 ticks old for "rrj", but not for "rjr". At 60 stamina
  // the dash becomes a forward jump that still costs the dash's 150. Used letters turn into
  // dashes, except an attack typed after the jump, which stays for the air. The reserved "duj"
  // leaves everything untouched.
  const Case cases[] = {
      {"j", "j", "", "", 0, 400, false, false, C::_jump_start, 100, "-", 0},
      {"ja waits for the jump", "a", "ja", "", 0, 400, false, false, C::_jump_start, 100, "-a", 0},
      {"j with left", "j", "", "", 0, 400, true, false, C::_jump_forward_start, 100, "-", 1},
      {"j with right", "j", "", "", 0, 400, false, true, C::_jump_forward_start, 100, "-", 0},
      {"rrj fresh", "j", "rj", "rrj", 9, 400, false, false, C::_dash_start, 150, "-", 0},
      {"rrj 10 ticks old", "j", "rj", "rrj", 10, 400, false, false, C::_jump_start, 100, "-", 0},
      {"rjr at any age", "r", "jr", "rjr", 100, 400, false, false, C::_dash_start, 150, "-", 0},
      {"rrj, tired", "j", "rj", "rrj", 0, 60, false, false, C::_jump_forward_start, 150, "-", 0},
      {"reserved command", "j", "", "duj", 0, 400, false, false, -1, 0, "", 0},
  };
  for (const Case& c : cases) {
    auto h = Make("lucas", 1, 0);
    h->uks = {{"duj", true}};
    h->st = c.st;
    h->vx = 12;
    h->keyS1 = c.s1, h->keyS2 = c.s2, h->keyS3 = c.s3;
    h->keyL[7] = world->clock - c.age7;
    h->pL = c.l, h->pR = c.r;
    const std::string history = h->keyS_r;
    h->nextAi = -1;  // as the step leaves it before the handler
    EXPECT_EQ(h->CheckJump(), c.asked != -1) << c.label;
    EXPECT_EQ(h->nextAi, c.asked) << c.label;
    // Stamina stops at zero, which matters for the tired row, where the cost may exceed the 60 it
    // has.
    EXPECT_DOUBLE_EQ(h->st, std::max(0.0, c.st - c.cost * h->spt->st_rate)) << c.label;
    const std::string tail = c.tail;
    // The history keeps its length: it loses as many of its oldest letters as the tail has. An
    // empty tail means it is unchanged.
    EXPECT_EQ(h->keyS_r, (history + tail).substr(tail.size())) << c.label;
    EXPECT_DOUBLE_EQ(h->vx, c.asked == -1 ? 12 : 4) << c.label;
    EXPECT_EQ(h->facing, c.facing) << c.label;
  }
}

TEST_F(CharAttack, TheGuardIsLeftFifteenTicksAfterItBeganOrFortyFiveWithADirectionHeld) {
  struct Case {
    int since;  // ticks since lastGuard
    bool held, right;
    A asked;
  };
  // An index of -1 means no new action was asked for and the guard goes on. At 44 ticks a held
  // direction still walks within the guard group, though without one the guard would have ended at
  // 15. Holding the guard key keeps it up even after 100.
  const Case cases[] = {
      {14, false, false, {C::_gua, C::_basic, -1}},      {15, false, false, {C::_nor, C::_basic, C::_stand}},
      {44, false, true, {C::_gua, C::_basic, C::_walk}},  {45, false, true, {C::_nor, C::_basic, C::_stand}},
      {100, true, false, {C::_gua, C::_basic, -1}},
  };
  for (const Case& c : cases) {
    auto h = Make("lucas", 1, 0);
    h->SetA(C::_gua, C::_basic, C::_stand);
    h->keyP = c.held ? C::_kG : 0;
    h->lastGuard = world->clock - c.since;
    h->pR = c.right;
    Handle(*h, &ObjH::A_stand);
    EXPECT_EQ(Asked(*h), c.asked) << c.since;
  }
  // The guard key enters the guard group's version of the action and renews lastGuard.
  auto h = Make("lucas", 1, 0);
  h->keyP = C::_kG;
  // An old time is written first, so that the renewal to the current clock can be seen.
  h->lastGuard = 0;
  Handle(*h, &ObjH::A_stand);
  EXPECT_EQ(Asked(*h), (A{C::_gua, C::_basic, C::_stand}));
  EXPECT_EQ(h->lastGuard, world->clock);
}

}  // namespace
