/*
 * Checks what becomes of a character that is down or stunned: the death count, the wait for a new
 * life, the get-up, the roll from lying, the dizzy spell and a guard broken in the air. A test
 * puts a character into one action, sets its fields, then either runs a whole Step after moving
 * the world clock or calls one handler directly. Handlers answer with a request in nextAti and
 * nextAi, where -1 in nextAi means none, and by changing counters. A negative invC counts up
 * towards zero, so -60 lasts longer than -30.
 */
#include <gtest/gtest.h>

#include "CharHurtFixture.h"
#include "core/G.h"
#include "sprite/Action.h"
#include "sprite/Spt.h"
#include "stage/Story.h"
#include "world/ManList.h"

namespace {

using CharLie = CharHurtTest;

// The first step brings dieCounter to 119 and empties hp, st and mp, so the -5 hit points end at
// 0. The clones are not touched until the second step, at 120, which also sets the blink.
TEST_F(CharLie, TheDyingCountOfABeatenCharacterAndItsClones) {
  auto h = Falling("lucas", C::_lie, 0, 1);
  h->hp = -5;
  h->st = 300;
  h->mp = 80;
  // One clone still standing, one already lying; one of another character.
  auto standing = Make("lucas", 1, -1, 900);
  standing->cloneParent = h.get();
  auto lying = Make("lucas", 1, -1, 1000);
  lying->cloneParent = h.get();
  lying->SetA(C::_nor, C::_hurt, C::_lie);
  auto other = Make("lucas", 1, -1, 1100);

  ++world->clock;
  Step(h);
  EXPECT_EQ(h->dieCounter, 119);
  EXPECT_EQ(h->hp, 0);
  EXPECT_TRUE(h->die);
  EXPECT_EQ(h->st, 0);
  EXPECT_EQ(h->mp, 0);
  EXPECT_GT(standing->hp, 0);  // nothing yet

  ++world->clock;
  Step(h);
  EXPECT_EQ(h->dieCounter, 120);
  EXPECT_EQ(h->invC, -29);  // -30, and the step's count
  EXPECT_EQ(standing->hp, 0);
  EXPECT_EQ(standing->ai, C::_fall1);
  EXPECT_LE(standing->vy, -30);
  EXPECT_EQ(lying->hp, 0);
  EXPECT_EQ(lying->ai, C::_lie);
  EXPECT_GT(other->hp, 0);

  int ticks = 0;
  while (h->dieCounter < 151 && ticks < 100) {
    ++world->clock;
    Step(h);
    ++ticks;
  }
  EXPECT_EQ(ticks, 31);
  // The lie holds its last frame meanwhile; from now on the death handling runs.
  EXPECT_EQ(h->ai, C::_lie);
  ++world->clock;
  Step(h);
  EXPECT_EQ(h->dieCounter, 151);
}

TEST_F(CharLie, WithoutFallActionsTheCountRunsUntilTheLieEnds) {
  TinySprite tiny;
  tiny.AddAction(C::_nor, C::_basic, C::_stand, 1);
  tiny.AddAction(C::_nor, C::_hurt, C::_lie, 2, true, 0, 5);
  auto h = std::make_shared<ObjH>("71", world.get(), tiny.spt, "com", 1, -1);
  world->objOwned.push_back(h);
  ASSERT_FALSE(h->have_fall_action);
  h->SetA(C::_nor, C::_hurt, C::_lie);
  h->hp = 0;
  h->A_lie();
  h->A_lie();
  EXPECT_EQ(h->dieCounter, 2);
  // Each direct call adds one, which gives 2 so far. On the last tick the count leaps to 119, the
  // value that lucas reaches in a single step in the test above.
  ToLastTick(*h);
  h->A_lie();
  EXPECT_EQ(h->dieCounter, 119);
  EXPECT_EQ(h->dur, 4);  // held on its last frame
}

TEST_F(CharLie, BeatenVsSoldiersWithReserveLivesQueueTheirReturn24TicksApart) {
  Global::vsMode = true;
  world->clock = 500;
  auto slot = std::make_shared<ManList>();
  slot->reserved_remain = 2;
  std::vector<std::shared_ptr<ObjH>> soldiers;
  for (int k = 0; k < 3; ++k) {
    auto s = Falling("z_infantry01", C::_lie, 0, 2);
    s->isSoldier = true;
    s->hp = 0;
    s->ml = slot;
    soldiers.push_back(s);
  }
  // Both calls happen at clock 500. The first soldier gets 500 + 24 = 524; the second counts from
  // that queued time and not from the clock, 524 + 24 = 548. rebornQueueTime keeps the latest time
  // handed out.
  soldiers[0]->A_lie();
  soldiers[1]->A_lie();
  EXPECT_EQ(soldiers[0]->rebornTime, 524);
  EXPECT_EQ(soldiers[1]->rebornTime, 548);
  EXPECT_EQ(world->rebornQueueTime[2], 548);
  // Once the match is decided nobody queues.
  world->winWaitC = 1;
  soldiers[2]->A_lie();
  EXPECT_EQ(soldiers[2]->rebornTime, 0);
  EXPECT_EQ(world->rebornQueueTime[2], 548);
}

TEST_F(CharLie, GettingUpGivesInvincibilityByMatchKindAndController) {
  // invC0 is the count before GetUpInvc, invC the one after it. A starting 25 tells two outcomes
  // apart: it becomes 0 where the call clears invincibility and stays 25 where the call leaves it
  // alone. A blink of -100 is not shortened to -60.
  struct Case {
    std::string label;
    bool story, vs;
    int con;
    bool clone, soldier, spared;
    double hp;
    int invC0, invC;
  };
  const Case cases[] = {
      {"story player", true, false, 0, false, false, false, 100, 0, -60},
      {"story player blinking longer", true, false, 0, false, false, false, 100, -100, -100},
      {"story computer spared", true, false, -1, false, false, true, 100, 0, 10},
      {"story computer", true, false, -1, false, false, false, 100, 25, 0},
      {"story clone of a spared entry", true, false, -1, true, false, true, 100, 25, 0},
      {"vs player", false, true, 0, false, false, false, 100, 0, -30},
      {"vs computer", false, true, -1, false, false, false, 100, 0, 10},
      {"vs clone", false, true, -1, true, false, false, 100, 25, 0},
      {"vs soldier", false, true, -1, false, true, false, 100, 25, 25},
      {"a boss held at 1 hit point", true, false, -1, false, false, true, 1.5, 25, 25},
      {"another kind of match", false, false, 0, false, false, false, 100, 25, 25},
  };
  for (const Case& c : cases) {
    Global::storyMode = c.story;
    Global::vsMode = c.vs;
    auto h = Make("lucas", 1, c.con);
    h->isSoldier = c.soldier;
    h->hp = c.hp;
    h->invC = c.invC0;
    if (c.clone) h->cloneParent = h.get();
    if (c.spared) {
      h->storyO = std::make_shared<StoryObj>();
      h->storyO->lie_invincible = true;
    }
    h->GetUpInvc();
    EXPECT_EQ(h->invC, c.invC) << c.label;
    h->Delete();
  }
  // A story entry of a boss group is spared like a marked one.
  Global::storyMode = true;
  world->grpForBoss[3] = true;
  auto boss = Make("lucas", 1, -1);
  boss->storyO = std::make_shared<StoryObj>();
  boss->storyO->grp = 3;
  boss->GetUpInvc();
  EXPECT_EQ(boss->invC, 10);
}

TEST_F(CharLie, KeysOnTheLastTickReplaceTheGetUpButKeepItsInvincibility) {
  Global::vsMode = true;
  // keyS2 and keyS3 are the last two and three letters typed. The character faces right at first,
  // so "ll" is backward and turns facing to 1. pending is the count that waits in invCwhenDoneRoll
  // for the end of the roll: 10 for a computer, -60 for a player, 0 without a roll.
  struct Case {
    std::string label;
    std::string keyS2, keyS3;
    int con;
    int type, index;
    int facing;
    int pending;
  };
  const Case cases[] = {
      {"no key gets up", "", "", -1, C::_hurt, C::_getup, 0, 0},
      {"up twice rolls up", "uu", "", -1, C::_hurt, C::_lie_roll_up, 0, 10},
      {"down twice rolls down", "dd", "", 0, C::_hurt, C::_lie_roll_down, 0, -60},
      {"back twice rolls and turns", "ll", "", -1, C::_basic, C::_roll, 1, 10},
      {"forward twice rolls on", "rr", "", -1, C::_basic, C::_roll, 0, 10},
      {"a player's recent back diagonal", "", "ldl", 0, C::_basic, C::_roll, 1, -60},
      {"a computer's back diagonal does nothing", "", "ldl", -1, C::_hurt, C::_getup, 0, 0},
  };
  for (const Case& c : cases) {
    auto h = Falling("lucas", C::_lie, 0, 1, c.con);
    ToLastTick(*h);
    h->hsd = 90;
    h->st = 400;
    h->keyS2 = c.keyS2;
    h->keyS3 = c.keyS3;
    h->keyL.fill(world->clock);
    h->A_lie();
    EXPECT_EQ(h->nextAti, c.type) << c.label;
    EXPECT_EQ(h->nextAi, c.index) << c.label;
    EXPECT_EQ(h->facing, c.facing) << c.label;
    EXPECT_EQ(h->invC, c.con >= 0 ? -30 : 10) << c.label;  // the get-up's, whatever follows
    EXPECT_EQ(h->invCwhenDoneRoll, c.pending) << c.label;
    EXPECT_EQ(h->hsd, 0) << c.label;
    EXPECT_TRUE(Queued(G::sfxRun_stop)) << c.label;
    h->Delete();
  }
  // A jump turns over; under a dizzy spell no key counts.
  auto h = Falling("lucas", C::_lie, 0, 1);
  h->keyS1 = "j";
  h->A_lie();
  EXPECT_EQ(h->nextAi, C::_lie_turn);
  auto d = Falling("lucas", C::_lie, 0, 1);
  d->dizzy = -100;
  d->keyS2 = "uu";
  d->A_lie();
  EXPECT_EQ(d->nextAi, -1);
}

TEST_F(CharLie, ARollFromLyingAppliesItsInvincibilityWhenItEnds) {
  auto h = Falling("lucas", C::_lie_roll_up, 0, 1);
  // The frame has to refuse keys: pending invincibility is handed over on such a closing frame,
  // while a frame that allows keys moves the body, as the end of this test shows.
  ASSERT_FALSE(h->f->allowKeyTrigger);
  // A computer's 10 lasts one closing tick: the next clears a positive count.
  h->invCwhenDoneRoll = 10;
  h->hsd = 40;
  h->A_lie_roll();
  EXPECT_EQ(h->invC, 10);
  EXPECT_EQ(h->invCwhenDoneRoll, 0);
  EXPECT_EQ(h->hsd, 0);
  h->invC = 9;
  h->A_lie_roll();
  EXPECT_EQ(h->invC, 0);
  // A player's -60 replaces a shorter blink, never a longer one.
  h->invCwhenDoneRoll = -60;
  h->invC = -20;
  h->A_lie_roll();
  EXPECT_EQ(h->invC, -60);
  h->invCwhenDoneRoll = -60;
  h->invC = -90;
  h->A_lie_roll();
  EXPECT_EQ(h->invC, -90);
  EXPECT_EQ(h->invCwhenDoneRoll, 0);

  // Rolling frames move the body directly: forward by run speed, up by half the walk.
  h->f->allowKeyTrigger = true;
  // Holding right during a roll up makes it diagonal, and both shares shrink to 0.7. At a run
  // speed of 10, a walk speed of 4 and a rate of 1, x grows by 7 and z drops by 4 x 0.5 x 0.7 =
  // 1.4.
  h->pR = true;
  const double x0 = h->x, z0 = h->z;
  h->A_lie_roll();
  // Put back at once, because the frame belongs to the sprite and not to this character.
  h->f->allowKeyTrigger = false;
  const double rate = h->ag->speedXRate;
  EXPECT_NEAR(h->x - x0, h->spt->runSpeedX * rate * 0.7, 1e-9);
  EXPECT_NEAR(h->z - z0, -h->spt->walkSpeedX * rate * 0.5 * 0.7, 1e-9);
}

TEST_F(CharLie, DizzinessIsCutTo45AndEndsStanding) {
  auto h = Make("lucas");
  h->SetA(C::_nor, C::_hurt, C::_dizzy);
  h->dizzy = 300;  // a scene's order
  h->brk = 100;
  h->brk0 = 20;
  h->brkin = 9;
  ++world->clock;
  Step(h);
  EXPECT_EQ(h->dizzy, 44);  // cut to 45, then the step's counts
  EXPECT_EQ(h->fall, 199);
  EXPECT_EQ(h->ai, C::_dizzy);
  h->dizzy = 0;
  // Clears any request left by the step, so that the one read below comes from A_dizzy.
  h->nextAi = -1;
  h->A_dizzy();
  EXPECT_EQ(h->nextAti, C::_basic);
  EXPECT_EQ(h->nextAi, C::_stand);
  EXPECT_EQ(h->fall, 0);
  EXPECT_EQ(h->brk, 20);
  EXPECT_EQ(h->brkin, 0);
}

TEST_F(CharLie, AGuardBrokenInTheAirLandsSlidingOrSteady) {
  // vx is the speed at touchdown. More than 5 backward counts as sliding and is set to 45 in the
  // same direction, -6 to -45 and 30 to 45; exactly 5 is still slow and is kept. A steady landing
  // from C::_hea also asks for the group C::_nor.
  struct Case {
    std::string label;
    int group;
    int facing;
    double vx;
    int type, index, nextGroup;
    double vxAfter;
  };
  const Case cases[] = {
      {"sliding back", C::_nor, 0, -6, C::_hurt, C::_breakguard, C::_nor, -45},
      {"sliding back, facing left", C::_nor, 1, 30, C::_hurt, C::_breakguard, C::_nor, 45},
      {"slowly", C::_nor, 0, -5, C::_basic, C::_final_land, C::_nor, -5},
      {"in the empty-handed heavy group", C::_hea, 0, 0, C::_basic, C::_final_land, C::_nor, 0},
  };
  for (const Case& c : cases) {
    auto h = Make("lucas");
    h->SetA(c.group, C::_hurt, C::_breakguard_sky);
    ASSERT_EQ(h->agi, c.group) << c.label;
    h->nextAgi = c.group;
    h->nextAi = -1;
    h->facing = c.facing;
    h->vx = c.vx;
    h->vy = 3;
    // Puts the feet on the ground: they are footY below y, so y has to be that far above landY.
    h->y = h->landY - h->f->footY;
    h->A_breakguard_sky();
    EXPECT_EQ(h->facing, c.facing) << c.label;
    EXPECT_EQ(h->nextAti, c.type) << c.label;
    EXPECT_EQ(h->nextAi, c.index) << c.label;
    EXPECT_EQ(h->nextAgi, c.nextGroup) << c.label;
    EXPECT_EQ(h->vx, c.vxAfter) << c.label;
    EXPECT_TRUE(Queued(G::sfxRun2)) << c.label;
    h->Delete();
  }
  // In the air the last frame holds; a slide faster than 1 turns the body against it.
  auto h = Make("lucas");
  h->SetA(C::_nor, C::_hurt, C::_breakguard_sky);
  h->nextAi = -1;
  h->y = h->landY - 300;
  // Sliding right while facing right, the body is turned to face left. The rows above slide
  // backward already or stand still, so their facing stays.
  h->vx = 2;
  ToLastTick(*h);
  const int dur = h->dur;
  h->A_breakguard_sky();
  EXPECT_EQ(h->dur, dur - 1);
  EXPECT_EQ(h->facing, 1);
  EXPECT_EQ(h->nextAi, -1);
}

}  // namespace
