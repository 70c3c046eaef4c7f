/*
 * Checks how a knocked-down character falls, lands, rebounds, breaks its fall, lies and gets up.
 * Falling and Landing place it in the air or at the point of touching down, and then a test either
 * calls one handler or check and reads the request in nextAi, or runs Step over several ticks and
 * reads the action taken in ai. Landing also depends on the mode flags in Global and can move the
 * world's left and right limits, so the test of those sets them again for each case.
 */
#include <gtest/gtest.h>

#include "CharHurtFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "stage/Story.h"

namespace {

using CharFall = CharHurtTest;

TEST_F(CharFall, TheHurtRowSharesOneHandlerPerPoseFamily) {
  auto h = Make("lucas");
  const auto& row = h->funcs[C::_hurt];
  ASSERT_GT(row.size(), static_cast<size_t>(C::_fall_thunder));
  for (int k : {C::_fall2, C::_fall3, C::_fall4}) EXPECT_EQ(row[k], row[C::_fall1]) << k;
  EXPECT_EQ(row[C::_fall_back2], row[C::_fall_back1]);
  EXPECT_EQ(row[C::_lie_roll_down], row[C::_lie_roll_up]);
  EXPECT_NE(row[C::_fall5], row[C::_fall1]);
  EXPECT_EQ(row[C::_fall1], &ObjH::A_fall1_4);
  EXPECT_EQ(row[C::_lie], &ObjH::A_lie);
  // Indexes no action uses stay empty.
  for (int k : {14, 15, 18, 30, 35, 54}) EXPECT_FALSE(row[k]) << k;
}

TEST_F(CharFall, LandingSpeedChoosesBetweenLyingAndARebound) {
  struct Case {
    std::string label;
    int index;
    double vy;
    int next;
  };
  // The limit is 40: at that vy the character lies, above it it rebounds. The spinning poses
  // rebound even at 0 and 12.
  const Case cases[] = {
      {"front fall at 40 lies", C::_fall4, 40, C::_lie},
      {"front fall at 41 rebounds", C::_fall4, 41, C::_fall5},
      {"back fall at 40 lies", C::_fall_back2, 40, C::_lie},
      {"a slow spin rebounds", C::_fall_spin1, 0, C::_fall5},
      {"the last spin rebounds", C::_fall_spin3, 12, C::_fall5},
  };
  for (const Case& c : cases) {
    auto h = Landing("lucas", c.index, c.vy);
    h->vx = -40;
    h->fall = 150;
    h->brk = 90;
    h->brk0 = 10;
    h->dizzy = 20;
    h->fire = 2;
    h->useAb = true;
    h->o = -30;
    world->sfxToPlayI.clear();
    world->sfxToPlayV.clear();
    world->sfxToPlayP.clear();
    world->sfxToPlayHash.clear();
    const int dust = EffectsAt(kDustF);
    h->CheckFall5();
    EXPECT_EQ(h->nextAti, C::_hurt) << c.label;
    EXPECT_EQ(h->nextAi, c.next) << c.label;
    // From -40: 20 is kept and half of the other 20 is added, giving 30 with the old sign.
    EXPECT_EQ(h->vx, -30) << c.label;  // the slide beyond 20 halved
    EXPECT_EQ(h->y, h->landY - 1) << c.label;
    EXPECT_EQ(h->fire, 0) << c.label;
    EXPECT_FALSE(h->useAb) << c.label;
    EXPECT_EQ(h->o, 0) << c.label;
    EXPECT_TRUE(Queued(G::sfxFall)) << c.label;
    EXPECT_EQ(EffectsAt(kDustF), dust + 1) << c.label;
    if (c.next == C::_fall5) {
      EXPECT_EQ(h->vy, -30) << c.label;
      EXPECT_EQ(h->stun, 3) << c.label;
      EXPECT_EQ(h->fall, 150) << c.label;
    } else {
      // Lying down ends the knockdown: fall and dizzy are cleared and brk returns to brk0, here
      // 10. A rebound keeps fall at 150 because the fall is not over.
      EXPECT_EQ(h->fall, 0) << c.label;
      EXPECT_EQ(h->brk, 10) << c.label;
      EXPECT_EQ(h->dizzy, 0) << c.label;
      EXPECT_EQ(h->stun, 0) << c.label;
    }
    h->Delete();
  }
  // Still above the ground, or rising: no landing.
  auto h = Landing("lucas", C::_fall4, -1);
  h->CheckFall5();
  EXPECT_EQ(h->nextAi, -1);
}

TEST_F(CharFall, AReboundRisesThenFallsAgainAndLies) {
  auto h = Falling("lucas", C::_fall3, 30);
  h->vy = 50;
  std::vector<int> actions;
  // The bound on ticks ends the loop if the character never lies, and the assertion after it
  // reports that. The clock is advanced by hand since only this character is stepped.
  for (int tick = 0; tick < 40 && !(h->ati == C::_hurt && h->ai == C::_lie); ++tick) {
    ++world->clock;
    Step(h);
    actions.push_back(h->ai);
  }
  ASSERT_EQ(h->ai, C::_lie);
  // Landing at 50: the rebound freezes two ticks, turns into the second fall
  // once it comes down faster than -20, and lies where that one lands.
  ASSERT_GE(actions.size(), 5u);
  EXPECT_EQ(actions[0], C::_fall5);
  EXPECT_EQ(actions[1], C::_fall5);
  EXPECT_EQ(actions[2], C::_fall5);
  EXPECT_NE(std::find(actions.begin(), actions.end(), C::_fall6), actions.end());
  EXPECT_EQ(h->fall, 0);
  // It lies out its time, gets up and stands.
  bool gotUp = false;
  for (int tick = 0; tick < 80 && h->ati != C::_basic; ++tick) {
    ++world->clock;
    Step(h);
    gotUp = gotUp || (h->ati == C::_hurt && h->ai == C::_getup);
  }
  EXPECT_TRUE(gotUp);
  EXPECT_EQ(h->ati, C::_basic);
  EXPECT_EQ(h->ai, C::_stand);
  EXPECT_EQ(h->dieCounter, 0);
}

TEST_F(CharFall, AKnockedDownFallerBreaksItsFallOnlyTwelveTicksLater) {
  auto h = Falling("lucas", C::_fall1, 3000, 0, 0);
  h->ToActionFall(C::_fall1);
  ASSERT_EQ(h->fall, 181);
  int brokeAt = -1;
  for (int tick = 1; tick <= 20 && brokeAt < 0; ++tick) {
    ++world->clock;
    // The key is fed anew on each tick, so the count in fall is what decides when the break
    // succeeds.
    Feed(*h, "j");
    Step(h);
    if (h->ai == C::_breakfall) brokeAt = tick;
  }
  // Ticks 1 to 12 count 181 down to 169; the 13th may break the fall.
  EXPECT_EQ(brokeAt, 13);
  EXPECT_EQ(h->vy, -27);
  EXPECT_EQ(h->vx, -15);
}

TEST_F(CharFall, ABreakfallLeapsBackAndAsideAndConsumesItsKeys) {
  struct Case {
    std::string label;
    int facing;
    bool up, down;
    double vx, vz;
  };
  // The leap is 15 against the facing. With up or down held it turns into 15 x 0.7 = 10.5 and 15 x
  // 0.35 = 5.25, and the sign of vz follows the key, not the facing.
  const Case cases[] = {
      {"facing right", 0, false, false, -15, 0},
      {"facing right, up", 0, true, false, -10.5, -5.25},
      {"facing right, down", 0, false, true, -10.5, 5.25},
      {"facing left, up", 1, true, false, 10.5, -5.25},
      {"facing left, down", 1, false, true, 10.5, 5.25},
  };
  for (const Case& c : cases) {
    auto h = Falling("lucas", C::_fall2, 500);
    h->facing = c.facing;
    h->vx = 0;
    h->vy = 5;
    h->pU = c.up;
    h->pD = c.down;
    h->keyS1 = "j";
    h->hsd = 80;
    h->fire = 2;
    h->st = 500;
    h->st_s = 9;
    h->keyS_r = "------rrrj";
    h->CheckBreakFall();
    EXPECT_EQ(h->nextAi, C::_breakfall) << c.label;
    EXPECT_DOUBLE_EQ(h->vx, c.vx) << c.label;
    EXPECT_DOUBLE_EQ(h->vz, c.vz) << c.label;
    EXPECT_EQ(h->vy, -27) << c.label;
    EXPECT_EQ(h->hsd, 0) << c.label;
    EXPECT_EQ(h->fire, 0) << c.label;
    EXPECT_EQ(h->st, 500 - 100 * h->spt->st_rate) << c.label;
    EXPECT_EQ(h->st_s, 0) << c.label;
    // The key history moves two places to the left with dashes filling in. The sprite without the
    // action below loses one place only, so the second is taken by a break that succeeds.
    EXPECT_EQ(h->keyS_r, "----rrrj--") << c.label;
    EXPECT_TRUE(Queued(G::sfxJump)) << c.label;
    h->Delete();
  }

  // A sprite without the action: nothing but one letter used up.
  TinySprite tiny;
  tiny.AddAction(C::_nor, C::_basic, C::_stand, 1);
  tiny.AddAction(C::_nor, C::_hurt, C::_fall1, 1, false);
  auto t = std::make_shared<ObjH>("70", world.get(), tiny.spt, "com", 1, -1);
  world->objOwned.push_back(t);
  t->SetA(C::_nor, C::_hurt, C::_fall1);
  t->nextAi = -1;
  t->keyS1 = "j";
  t->keyS_r = "---------j";
  t->vx = 3;
  t->CheckBreakFall();
  EXPECT_EQ(t->nextAi, -1);
  EXPECT_EQ(t->vx, 3);
  EXPECT_EQ(t->keyS_r, "--------j-");
}

TEST_F(CharFall, WhatKeepsAFallerFromBreakingItsFall) {
  struct Case {
    std::string label;
    int index;
    int float_;
    int dizzy;
    double hp;
    int stun;
    bool breaks;
  };
  // A front fall refuses at a float_ of 30 and allows the break at 29, while a back fall breaks
  // even at 40. A negative dizzy, an hp of 0 and a spinning pose each refuse on their own.
  const Case cases[] = {
      {"free", C::_fall2, 0, 0, 100, 0, true},
      {"carried by a vortex", C::_fall2, 30, 0, 100, 0, false},
      {"lately carried", C::_fall2, 29, 0, 100, 0, true},
      {"under a dizzy spell", C::_fall2, 0, -5, 100, 0, false},
      {"beaten", C::_fall2, 0, 0, 0, 0, false},
      {"spinning", C::_fall_spin1, 0, 0, 100, 0, false},
      {"a back fall while floating", C::_fall_back1, 40, 0, 100, 0, true},
  };
  for (const Case& c : cases) {
    auto h = Falling("lucas", c.index, 1500);
    h->float_ = c.float_;
    h->dizzy = c.dizzy;
    h->hp = c.hp;
    h->hsd = 70;
    h->vy = -20;
    h->keyS1 = "j";
    h->keyS2 = "jj";
    // The handler is taken from the table by action index, so the conditions of each pose family
    // are tested and not only those in CheckBreakFall.
    const ObjH::Handler handler = h->funcs[C::_hurt][static_cast<size_t>(c.index)];
    ASSERT_TRUE(handler) << c.label;
    ((*h).*handler)();
    EXPECT_EQ(h->nextAi == C::_breakfall, c.breaks) << c.label;
    if (c.breaks) {
      EXPECT_EQ(h->float_, 0) << c.label;
      EXPECT_EQ(h->hsd, c.float_ > 0 ? 70 : 0) << c.label;  // a vortex's combo stays
    }
    h->Delete();
  }
}

TEST_F(CharFall, FallPosesFollowTheVerticalSpeed) {
  struct Case {
    int index;
    double vy;
    int pose;
  };
  // Below -15 the pose is _fall1, from -15 _fall2, from 10 _fall3 and from 35 _fall4; a back fall
  // at 0 takes _fall_back2 instead. A -1 means the pose already fits and nothing is requested.
  const Case cases[] = {
      {C::_fall1, -16, -1},         {C::_fall1, -15, C::_fall2},     {C::_fall2, 9, -1},
      {C::_fall2, 10, C::_fall3},   {C::_fall3, 35, C::_fall4},      {C::_fall4, -40, C::_fall1},
      {C::_fall_back1, 0, C::_fall_back2}, {C::_fall_back2, 20, C::_fall3}, {C::_fall_back1, 50, C::_fall4},
  };
  for (const Case& c : cases) {
    auto h = Falling("lucas", c.index, 1500);
    h->vy = c.vy;
    h->dur = 3;
    // This relies on the back poses having higher indexes than the front ones.
    if (c.index >= C::_fall_back1) {
      h->A_fall_back1_2();
    } else {
      h->A_fall1_4();
    }
    EXPECT_EQ(h->nextAi, c.pose) << c.index << " at " << c.vy;
    EXPECT_EQ(h->dur, 0);
    h->Delete();
  }
}

TEST_F(CharFall, AVortexLiftsAFallerUpTo400AboveItsGround) {
  auto h = Falling("lucas", C::_fall1, 300);
  h->float_ = 50;
  h->vy = -10;
  h->vx = 21;
  h->A_fall1_4();
  // Within 400 the lift takes 14 off vy, from -10 to -24, and vx goes from 21 to 20. At 401 vy
  // stays at -10.
  EXPECT_EQ(h->vy, -24);
  EXPECT_DOUBLE_EQ(h->vx, 20);
  auto g = Falling("lucas", C::_fall1, 401);
  g->float_ = 50;
  g->vy = -10;
  g->A_fall1_4();
  EXPECT_EQ(g->vy, -10);
}

TEST_F(CharFall, ProtectionOnLandingAndTheTrainingBoundsShift) {
  struct Case {
    std::string label;
    int mode;
    bool story, vs;
    int team;
    bool soldier;
    double hp;
    double x;
    int invC;
    int left, right;
  };
  // The view's right edge is 2000: the right limit moves only beyond 3000.
  const Case cases[] = {
      {"training hero near the left bound", C::mode_training, true, false, 0, false, 100, 3200, 40, 2000, 4500},
      {"training hero farther in", C::mode_training, true, false, 0, false, 100, 3250, 40, 3000, 5500},
      {"a boss held at 1 hit point", C::mode_training, true, false, 0, false, 1, 3200, 0, 3000, 5500},
      {"an enemy of the story", C::mode_story, true, false, 1, false, 100, 3200, 0, 3000, 5500},
      {"a story hero outside training", C::mode_story, true, false, 0, false, 100, 3200, 40, 3000, 5500},
      {"a vs hero", C::mode_vs, false, true, 1, false, 100, 3200, 40, 3000, 5500},
      {"a vs soldier", C::mode_vs, false, true, 1, true, 100, 3200, 0, 3000, 5500},
  };
  for (const Case& c : cases) {
    Global::playing_mode = c.mode;
    Global::storyMode = c.story;
    Global::vsMode = c.vs;
    // Set for each case because a landing may have shifted them in the one before.
    world->left = 3000;
    world->right = 5500;
    world->sclX2 = 2000;
    auto h = Landing("lucas", C::_fall3, 20, c.team);
    h->isSoldier = c.soldier;
    h->hp = c.hp;
    h->x = c.x;
    h->CheckFall5();
    EXPECT_EQ(h->nextAi, C::_lie) << c.label;
    EXPECT_EQ(h->invC, c.invC) << c.label;
    EXPECT_EQ(world->left, c.left) << c.label;
    EXPECT_EQ(world->right, c.right) << c.label;
    h->Delete();
  }
  // A rebound protects for 60; left stays once it is 1000 or less.
  Global::playing_mode = C::mode_mission;
  Global::storyMode = true;
  // An x of 1100 is near enough to the left limit, but at 1000 that limit stays. The right one
  // still moves, 3001 to 2001, being just beyond 2000 + 1000.
  world->left = 1000;
  world->right = 3001;
  auto h = Landing("lucas", C::_fall3, 60, 0);
  h->x = 1100;
  h->CheckFall5();
  EXPECT_EQ(h->invC, 60);
  EXPECT_EQ(world->left, 1000);
  EXPECT_EQ(world->right, 2001);
}

TEST_F(CharFall, ABeatenIceArmouredFallerShattersInTheAir) {
  auto h = Falling("z_iceman", C::_fall2, 600);
  ASSERT_EQ(h->sfxGuard, 4);
  h->hp = -3;
  h->stun = 2;
  h->A_fall1_4();
  // Shattering skips the request and sets the action at once, and it raises hp from -3 to 0;
  // dieCounter jumps to 151, the count at which a beaten character's tick acts.
  EXPECT_EQ(h->ai, C::_lie);
  EXPECT_EQ(h->hp, 0);
  EXPECT_EQ(h->stun, 0);
  EXPECT_EQ(h->dieCounter, 151);
  EXPECT_EQ(EffectsAt(kIcePieceF) + EffectsAt(kIcePieceF + 1) + EffectsAt(kIcePieceF + 2), 12);
  // Alive, it falls as anyone does.
  auto g = Falling("z_iceman", C::_fall2, 600);
  g->vy = -20;
  g->A_fall1_4();
  EXPECT_EQ(g->nextAi, C::_fall1);
  EXPECT_EQ(g->dieCounter, 0);
}

TEST_F(CharFall, AHeavyFlinchEndsInDizziness) {
  // The catching group has flinches but no dizziness: the normal group's.
  auto h = Make("lucas");
  h->SetA(C::_cat, C::_hurt, C::_hit3_back);
  ASSERT_EQ(h->agi, C::_cat);
  h->nextAgi = C::_cat;
  h->nextAi = -1;
  h->A_hit3_back();
  EXPECT_EQ(h->nextAi, -1);
  // The request comes on the closing tick of the flinch; the call before it leaves nextAi at -1.
  ToLastTick(*h);
  h->A_hit3_back();
  EXPECT_EQ(h->nextAti, C::_hurt);
  EXPECT_EQ(h->nextAi, C::_dizzy);
  EXPECT_EQ(h->nextAgi, C::_nor);
}

}  // namespace
