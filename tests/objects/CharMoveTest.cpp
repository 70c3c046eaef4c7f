/*
 * Tests the handlers for standing, walking, running and dashing, each called through Handle on a
 * character placed in the matching action. Held keys are pL, pR and pU; typed letters are set by
 * hand in keyS1 to keyS4, the last one to four letters, with a dash for an empty place. The answer
 * is read from nextAi, where -1 means that nothing was asked, and from what the handler did to
 * speed, stamina and dur.
 */
#include <gtest/gtest.h>

#include "CharFixture.h"
#include "content/Items.h"
#include "core/C.h"
#include "core/G.h"
#include "objects/ObjI.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"

namespace {

using CharMove = CharTest;
using A = std::array<int, 3>;

TEST_F(CharMove, ARunPaysStaminaEveryTickTwiceWithAnItemAndStopsWhenItIsGone) {
  auto item = world->AddObjI(content::ItemIndex("sword"), C::_ground, 800, 600, 0, 0, -1);
  struct Case {
    const char* label;
    bool holding;
    double factor;  // of 2.5 x st_rate + 2.5
  };
  for (const Case& c : {Case{"empty hands", false, 1}, Case{"an item at STQ 0.5", true, 2}}) {
    auto h = Make("lucas", 1, 0);
    h->SetA(C::_nor, C::_basic, C::_run);
    h->ite = c.holding ? item.get() : nullptr;
    h->st = 300;
    h->st_s = 7;
    // With an st_rate of 1 a tick costs 5, or 10 with the item, whose 0.5 doubles the price.
    const double cost = (2.5 * h->spt->st_rate + 2.5) * c.factor;
    Handle(*h, &ObjH::A_run);
    EXPECT_DOUBLE_EQ(h->st, 300 - cost) << c.label;
    EXPECT_EQ(h->st_s, 0) << c.label;
    EXPECT_EQ(h->nextAi, -1) << c.label;
    EXPECT_DOUBLE_EQ(h->vx, h->spt->runSpeedX) << c.label;

    // The tick that empties the stamina stops the run, with sound and dust.
    h->st = cost / 2;
    ++world->clock;
    // Dust from the case before may still be there, so the check below is for one more and not for
    // a total.
    const int dust = EffectsAt(kDustF);
    ClearSounds();
    Handle(*h, &ObjH::A_run);
    EXPECT_EQ(h->st, 0) << c.label;
    EXPECT_EQ(Asked(*h), (A{C::_nor, C::_basic, C::_run_stop})) << c.label;
    EXPECT_EQ(h->runstopTime, world->clock) << c.label;
    EXPECT_TRUE(Queued(G::sfxRun_stop)) << c.label;
    EXPECT_EQ(EffectsAt(kDustF), dust + 1) << c.label;
  }
}

TEST_F(CharMove, HoldingBackwardStopsARunUnlessDashOrRollLettersAreTyped) {
  // The strings are set independently, so a row can let a single one spare the run: jl, lj or gl
  // as the last two letters, gla or glj as the last three, or either of these one place back in
  // the last four. With gl one place back and no third letter, the run stops.
  struct Case {
    const char* s2;
    const char* s3;
    const char* s4;
    bool stops;
  };
  const Case cases[] = {
      {"", "---", "----", true},     {"jl", "-jl", "--jl", false}, {"lj", "-lj", "--lj", false},
      {"gl", "-gl", "--gl", false},  {"", "gla", "-gla", false},   {"", "glj", "-glj", false},
      {"", "--a", "gla-", false},    {"", "--j", "glj-", false},   {"", "gl-", "-gl-", true},
  };
  for (const Case& c : cases) {
    auto h = Make("lucas", 1, 0);
    h->SetA(C::_nor, C::_basic, C::_run);
    h->st = 400;
    h->pL = true;  // facing right: backward
    h->keyS2 = c.s2;
    h->keyS3 = c.s3;
    h->keyS4 = c.s4;
    Handle(*h, &ObjH::A_run);
    EXPECT_EQ(h->nextAi == C::_run_stop, c.stops) << c.s2 << "/" << c.s3 << "/" << c.s4;
  }
}

TEST_F(CharMove, AGuardingCharacterStartsItsGuardWalkOnlyAfterFiveTicks) {
  for (int since : {5, 6}) {
    auto h = Make("lucas", 1, 0);
    h->SetA(C::_gua, C::_basic, C::_stand);
    h->keyP = C::_kG;  // still guarding: no release
    h->lastGuard = world->clock - since;
    h->pR = true;
    Handle(*h, &ObjH::A_stand);
    // The wait must be longer than 5 ticks: at exactly 5 no walk is asked for yet.
    EXPECT_EQ(h->nextAi, since == 5 ? -1 : C::_walk) << since;
  }
  // A plain stand walks at once, and the walk moves by the held keys only.
  auto h = Make("lucas", 1, 0);
  h->pR = true;
  Handle(*h, &ObjH::A_stand);
  EXPECT_EQ(h->nextAi, C::_walk);
  h->SetA(C::_nor, C::_basic, C::_walk);
  h->facing = 1;
  h->pU = true;
  Handle(*h, &ObjH::A_walk);
  const double s = h->spt->walkSpeedX;
  // Right is held while facing left, and ax is still positive. On a diagonal a walk speed of 10
  // gives 7 across and 3.5 in depth.
  EXPECT_DOUBLE_EQ(h->ax, s * 0.7);
  EXPECT_DOUBLE_EQ(h->az, -s * 0.5 * 0.7);
  // Letting go stands.
  h->pR = h->pU = false;
  Handle(*h, &ObjH::A_walk);
  EXPECT_EQ(h->nextAi, C::_stand);
}

TEST_F(CharMove, AJumpPressInARunStopDashesForThreeTicksThenJumps) {
  const int stop = world->clock;
  for (int tick = 0; tick <= 4; ++tick) {
    auto h = Make("lucas", 1, 0);
    h->SetA(C::_nor, C::_basic, C::_run_stop);
    h->runstopTime = stop;
    // Ticks 0, 1 and 2 after the stop still dash, for 150 x st_rate; from tick 3 the same press is
    // a jump for 100 x st_rate.
    world->clock = stop + tick;
    h->st = 400;
    h->keyS1 = "j";
    h->keyS2 = "-j";
    Handle(*h, &ObjH::A_run_stop);
    EXPECT_EQ(h->nextAi, tick < 3 ? C::_dash_start : C::_jump_start) << tick;
    EXPECT_DOUBLE_EQ(h->st, 400 - (tick < 3 ? 150 : 100) * h->spt->st_rate) << tick;
  }
}

TEST_F(CharMove, ADashAttackRisesAtLeastAtMinusTwoAndADashBackAttackKeepsItsFall) {
  struct Case {
    int dash;
    ObjH::Handler handler;
    double vy, after;
    int attack;
  };
  const Case cases[] = {
      {C::_dash, &ObjH::A_dash, 5, -2, C::_dash_attack},
      {C::_dash, &ObjH::A_dash, -1, -2, C::_dash_attack},
      {C::_dash, &ObjH::A_dash, -10, -10, C::_dash_attack},
      {C::_dash_back, &ObjH::A_dash_back, 5, 5, C::_dash_back_attack},
  };
  for (const Case& c : cases) {
    auto h = Make("lucas", 1, 0);
    h->SetA(C::_nor, C::_basic, c.dash);
    h->y = -300;
    // Up is negative, so the dash attack takes the smaller of vy and -2: 5 and -1 become -2, while
    // -10 stays.
    h->vy = c.vy;
    h->keyS1 = "a";
    Handle(*h, c.handler);
    EXPECT_EQ(Asked(*h), (A{C::_nor, C::_attack, c.attack})) << c.dash << " " << c.vy;
    EXPECT_DOUBLE_EQ(h->vy, c.after) << c.dash << " " << c.vy;
  }
}

TEST_F(CharMove, ADashTurnsIntoItsReverseOnABackwardKeyAndLandsIntoTheDashLanding) {
  auto h = Make("lucas", 1, 0);
  h->SetA(C::_nor, C::_basic, C::_dash);
  h->y = -200;
  h->pL = true;
  Handle(*h, &ObjH::A_dash);
  EXPECT_EQ(h->nextAi, C::_dash_back);
  EXPECT_EQ(h->facing, 1);
  // The last frame holds until the ground.
  h->SetA(C::_nor, C::_basic, C::_dash);
  h->pL = false;
  // On the last tick the handler takes dur back by one, which keeps the frame from ending before
  // the character lands.
  h->dur = h->f->duration;
  Handle(*h, &ObjH::A_dash);
  EXPECT_EQ(h->dur, h->f->duration - 1);
  h->y = 0;
  h->vy = 3;
  ClearSounds();
  Handle(*h, &ObjH::A_dash);
  EXPECT_EQ(h->nextAi, C::_dash_land);
  EXPECT_TRUE(Queued(G::sfxRun2));
}

}  // namespace
