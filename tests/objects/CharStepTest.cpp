/*
 * Drives characters through their per-tick step with Step() and checks what its stages leave
 * behind: input, links to riders, catchers and items, action and frame changes, stun and other
 * timers, and pushes. Some subjects come from Make() with the sprites of the game data; others
 * come from MakeTiny(), which uses a hand-built sprite and no handlers, so the step acts alone.
 * Step() does not move world->clock, so a test that depends on time sets or advances it. Links are
 * held on both sides, and several tests set just one side to show how the step clears a broken
 * link.
 */
#include <gtest/gtest.h>

#include "CharFixture.h"
#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjI.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"

namespace {

// A small sprite whose actions show known frame counts and durations:
// standing loops one frame; the first attack has frames of 2 and 1 and ends.
class CharStep : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    tiny.AddAction(C::_nor, C::_basic, C::_stand, 1, true, 0, 0);
    tiny.AddAction(C::_nor, C::_basic, C::_jump, 1, false, 30, 5);
    attack = tiny.AddAction(C::_nor, C::_attack, C::_attack1, 2);
    // Without the loop the attack ends after its second frame, which the tests of action ends
    // need. A duration of 2 shows a frame for three ticks, a duration of 1 for two.
    attack->selfLoop = false;
    tiny.spt->frame[attack->frameIndex]->duration = 2;
    tiny.spt->frame[attack->frameIndex + 1]->duration = 1;
    tiny.AddAction(C::_nor, C::_hurt, C::_fall1, 1, false, 30, 3);
    tiny.AddAction(C::_nor, C::_hurt, C::_dizzy, 1);
  }

  // The world's list shares ownership, so raw pointers to the character stay valid while it is
  // listed. Every character made here has the id 7 and, by default, con 0, which makes it a
  // player. All of them share the actions of tiny, so a change to an action touches them all.
  std::shared_ptr<ObjH> MakeTiny(int con = 0) {
    auto h = std::make_shared<ObjH>("7", world.get(), tiny.spt, "com", 0, con);
    world->objOwned.push_back(h);
    h->SetA(C::_nor, C::_basic, C::_stand);
    h->funcs = {};  // the step alone: no handlers
    return h;
  }

  TinySprite tiny{"tiny"};
  std::shared_ptr<Action> attack;
};

TEST_F(CharStep, ABeatenCharacterRunsNoStageAtAll) {
  auto h = Make("lucas", 1, -1);
  h->dieCounter = 151;
  h->stun = 4;
  h->x = 1234;
  h->ax = 9;
  // The values set around here would change if a stage ran: stun would count, ax would be spent, x
  // would reach ix, and at tick 400 the computer would take a draw.
  const int ix = h->ix, b = h->b, dur = h->dur;
  Global::rp = 0;
  world->clock = 400;
  Step(h);
  EXPECT_EQ(h->ix, ix);  // not even the base step
  EXPECT_EQ(h->b, b);
  EXPECT_EQ(h->dur, dur);
  EXPECT_EQ(h->stun, 4);
  EXPECT_EQ(h->ax, 9);
  EXPECT_EQ(Global::rp, 0);
}

TEST_F(CharStep, TheComputerDrawsForItsTurnOnlyAfterTick25) {
  struct Case {
    std::string label;
    std::string id;
    int con;
    int clock;
    int draws;
  };
  // Tick 25 itself is still quiet. At 26 a computer character with con -1 draws once, but a
  // computer mount, a player and a scene actor with con -2 do not.
  const Case cases[] = {
      {"tick 25", "lucas", -1, 25, 0},      {"tick 26", "lucas", -1, 26, 1},
      {"a player", "lucas", 0, 26, 0},      {"a computer mount", "horse", -1, 26, 0},
      {"a scene actor", "lucas", -2, 26, 0},
  };
  for (const Case& c : cases) {
    auto h = Make(c.id, 1, c.con);
    world->clock = c.clock;
    Global::rp = 0;
    Step(h);
    EXPECT_EQ(Global::rp, c.draws) << c.label;
  }
  // A player's go point follows it.
  auto p = Make("lucas", 0, 0, 700, 650);
  p->bt_region = 3;
  Step(p);
  EXPECT_EQ(p->gox, 700);
  EXPECT_EQ(p->goz, 650);
  EXPECT_EQ(p->gor, 3);
}

TEST_F(CharStep, AScriptedWalkHoldsOneDirection) {
  struct Case {
    int walk;
    bool u, d, l, r;
  };
  // The value holds both axis and direction: 2 to 999 walks sideways, and from 1000 on the rest
  // counts in depth, so 1002 is 2 downward. A rest of 0 or 1 means standing still, and negative
  // values mirror this.
  const Case cases[] = {
      {1002, false, true, false, false},   {1001, false, false, false, false}, {1000, false, false, false, false},
      {999, false, false, false, true},    {2, false, false, false, true},     {1, false, false, false, false},
      {-1, false, false, false, false},    {-2, false, false, true, false},    {-999, false, false, true, false},
      {-1000, false, false, false, false}, {-1001, false, false, false, false}, {-1002, true, false, false, false},
  };
  world->inputIgnored = true;
  for (const Case& c : cases) {
    auto h = Make("lucas", 0, 0);
    // Input left over from before the scene must be dropped, or the held right key would join the
    // scripted direction.
    h->keyP = C::_kA | C::_kR;
    h->keyS1 = "a";
    h->keyS5 = "----a";
    world->storyWalk = c.walk;
    Step(h);
    EXPECT_EQ(h->pU, c.u) << c.walk;
    EXPECT_EQ(h->pD, c.d) << c.walk;
    EXPECT_EQ(h->pL, c.l) << c.walk;
    EXPECT_EQ(h->pR, c.r) << c.walk;
    EXPECT_EQ(h->keyP, 0) << c.walk;
    EXPECT_EQ(h->keyS1, "") << c.walk;
    EXPECT_EQ(h->keyS5, "") << c.walk;
  }
}

TEST_F(CharStep, FramesShowForTheirDurationPlusOneAndAnEndedActionStands) {
  auto h = MakeTiny();
  h->SetA(C::_nor, C::_attack, C::_attack1);
  std::vector<int> shown;
  for (int k = 0; k < 6; ++k) {
    // Recorded before the step, so the frame of duration 2 appears three times and the one of
    // duration 1 twice; the sixth entry is already the stand.
    shown.push_back(h->ati == C::_attack ? h->fi - attack->frameIndex : -1);
    Step(h);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1, 1, -1}));
  EXPECT_EQ(h->ati, C::_basic);
  EXPECT_EQ(h->ai, C::_stand);
  // Without handlers the table's misses are traced and the frames still go on.
  EXPECT_TRUE(Traced("48534- Function of 2 undefined!"));
  h->funcs[C::_basic].assign(1, nullptr);
  Step(h);
  EXPECT_TRUE(Traced("43541- Function 0 of 0 undefined!"));
}

TEST_F(CharStep, AStunnedCharacterWaitsAndTakesItsReactionAtStunOne) {
  auto h = MakeTiny();
  h->SetA(C::_nor, C::_attack, C::_attack1);
  h->stun = 3;
  h->stunAgi = C::_nor;
  h->stunAti = C::_hurt;
  h->stunAi = C::_fall1;
  std::vector<int> stun, ai;
  // The step that starts with stun at 1 brings it to 0 and takes the stored reaction. stunAi is
  // then -1, so the reaction is not taken a second time.
  for (int k = 0; k < 3; ++k) {
    Step(h);
    stun.push_back(h->stun);
    ai.push_back(h->ati == C::_hurt ? h->ai : -1);
  }
  EXPECT_EQ(stun, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(ai, (std::vector<int>{-1, -1, C::_fall1}));
  EXPECT_EQ(h->stunAi, -1);
  EXPECT_FALSE(Traced("48534- Function of 2 undefined!"));  // no handler while stunned
}

TEST_F(CharStep, TheActionEndsByItsFollowUpOrItsGroupsStandOrJump) {
  // Follow-ups, landing state and held victims decide the action after the last frame.
  struct Case {
    std::string label;
    int group, type;
    int nextAgi, nextAti, nextAi;  // the action's follow-up
    bool inAir;
    bool holding;
    int agi, ati, ai;  // expected
  };
  const Case cases[] = {
      {"custom, none, ground", C::_nor, C::_custom, -1, -1, -1, false, false, C::_nor, C::_basic, C::_stand},
      {"custom, none, air", C::_nor, C::_custom, -1, -1, -1, true, false, C::_nor, C::_basic, C::_jump},
      {"custom, asks the empty catch", C::_nor, C::_custom, C::_cat, C::_basic, C::_jump, false, false, C::_nor,
       C::_basic, C::_jump},
      {"custom, follow-up", C::_nor, C::_custom, C::_nor, C::_hurt, C::_dizzy, false, false, C::_nor, C::_hurt,
       C::_dizzy},
      {"attack, follow-up", C::_nor, C::_attack, C::_nor, C::_basic, C::_jump, false, false, C::_nor, C::_basic,
       C::_jump},
      {"catching nobody", C::_cat, C::_attack, -1, -1, -1, false, false, C::_nor, C::_basic, C::_stand},
      {"holding a victim", C::_nor, C::_attack, C::_nor, C::_basic, C::_jump, false, true, C::_nor, C::_basic,
       C::_basic_catch},
  };
  tiny.AddAction(C::_nor, C::_basic, C::_basic_catch, 1);
  // The catch group does have a stand, so the case that catches nobody ends in _nor because the
  // victim is missing, not the action.
  tiny.AddAction(C::_cat, C::_basic, C::_stand, 1);
  auto custom = tiny.AddAction(C::_nor, C::_custom, 0, 1);
  auto catchAttack = tiny.AddAction(C::_cat, C::_attack, C::_attack1, 1);
  for (const Case& c : cases) {
    auto h = MakeTiny();
    auto victim = MakeTiny();
    const auto& act = c.type == C::_custom ? custom : c.group == C::_cat ? catchAttack : attack;
    act->selfLoop = false;
    act->nextAgi = c.nextAgi;
    act->nextAti = c.nextAti;
    act->nextAi = c.nextAi;
    h->SetA(c.group, c.type, c.type == C::_custom ? 0 : C::_attack1);
    // Puts the character on the last frame, which is the second one for the normal attack and the
    // first for the others. With dur already at the frame's duration, the next step ends the
    // action.
    h->fi = act->frameIndex + (c.type == C::_attack && c.group == C::_nor ? 1 : 0);
    h->f = tiny.spt->frame[h->fi];
    h->dur = h->f->duration;
    if (c.inAir) h->y = -200;
    if (c.holding) {
      // Both sides are linked; with one side missing the hold would count as lapsed and
      // _basic_catch would not be chosen.
      h->cat = victim.get();
      victim->cau = h.get();
    }
    Step(h);
    EXPECT_EQ(h->agi, c.agi) << c.label;
    EXPECT_EQ(h->ati, c.ati) << c.label;
    EXPECT_EQ(h->ai, c.ai) << c.label;
  }
}

TEST_F(CharStep, ForcedDizzinessReplacesTheChosenAction) {
  auto h = MakeTiny();
  h->dizzy = -3;
  // The step that starts the dizzy action does not count yet: -3 stays, then becomes -2. A
  // positive value goes from 5 to 4, so both signs move toward 0.
  Step(h);
  EXPECT_EQ(h->ati, C::_hurt);
  EXPECT_EQ(h->ai, C::_dizzy);
  EXPECT_EQ(h->dizzy, -3);
  Step(h);
  EXPECT_EQ(h->dizzy, -2);  // counted up while in the dizzy action
  h->dizzy = 5;
  Step(h);
  EXPECT_EQ(h->dizzy, 4);
}

TEST_F(CharStep, AMountWhoseRiderLeftSlowsAndLosesADismount) {
  struct Case {
    std::string label;
    std::string id;
    bool battle, owned;
    int lifeAfter;
  };
  const Case cases[] = {
      {"free horse", "horse", false, false, 0},
      {"owned horse", "horse", false, true, 1},
      {"battle horse", "horse", true, false, 1},
      {"battle monster", "horse_monster", true, false, 0},
  };
  for (const Case& c : cases) {
    Global::battleMode = c.battle;
    auto m = Make(c.id, 0, -1);
    auto rider = Make("lucas", 0, 0);
    auto owner = Make("lucas", 0, 0);
    // The rider's rid is not set to the mount, and this one-sided link is what the step takes as a
    // dismount. It costs a life, here from 1 to 0, unless the mount is owned or is the plain horse
    // in a battle match.
    m->rod = rider.get();  // the rider rides nothing any more
    m->horseOwner = c.owned ? owner.get() : nullptr;
    m->horseLife = 1;
    m->funcs = {};  // the link stage alone: the stand handler fells an owned riderless mount
    m->vx = 8;
    m->vz = 4;
    m->pR = true;
    m->keyS1 = "rr";
    Step(m);
    EXPECT_EQ(m->rod, nullptr) << c.label;
    EXPECT_FALSE(m->pR) << c.label;
    EXPECT_EQ(m->keyS1, "") << c.label;
    EXPECT_EQ(m->horseLife, c.lifeAfter) << c.label;
    EXPECT_EQ(m->hp <= 0, c.lifeAfter == 0) << c.label;
  }
}

TEST_F(CharStep, ARiderJumpsOffWithJ) {
  struct Case {
    std::string label;
    int commanding;
    bool jumps;
  };
  for (const Case& c : {Case{"plain", 0, true}, Case{"choosing an order", 1, false}}) {
    auto m = Make("horse", 0, -1);
    auto r = Make("lucas", 0, 0);
    r->SetA(C::_rid, C::_basic, C::_stand);
    m->rod = r.get();
    r->rid = m.get();
    r->commanding = c.commanding;
    // The j must be the last letter, and commanding must be 0. The jump then uses up the letter
    // and cuts the link on both sides; while an order is being chosen both sides must stay.
    r->keyS_r = "---------j";
    r->keyL.fill(world->clock);
    r->keyS_changed = true;
    Step(r);
    EXPECT_EQ(r->rid == nullptr, c.jumps) << c.label;
    EXPECT_EQ(m->rod == nullptr, c.jumps) << c.label;
    if (c.jumps) {
      EXPECT_EQ(r->agi, C::_nor) << c.label;
      EXPECT_EQ(r->ai, C::_jump) << c.label;
      EXPECT_EQ(r->lastRide, world->clock) << c.label;
      EXPECT_EQ(r->keyS_r.back(), '-') << c.label;
    }
  }
}

TEST_F(CharStep, ALostCatcherDropsItsVictim) {
  auto holder = MakeTiny();
  auto victim = MakeTiny();
  victim->SetA(C::_nor, C::_hurt, C::_fall1);  // already falling: simply released
  victim->cau = holder.get();
  holder->cat = victim.get();
  holder->deleted = true;
  victim->brkin = 0;
  Step(victim);
  EXPECT_EQ(victim->cau, nullptr);
  EXPECT_EQ(holder->cat, victim.get());  // a deleted catcher keeps its link
  // The release sets vy to -30 and gravity is added in the same step; likewise invC starts at -30
  // and has already counted once toward 0.
  EXPECT_EQ(victim->vy, -30 + world->gravity);
  EXPECT_EQ(victim->invC, -29);
}

TEST_F(CharStep, HitsExpireOneAtATimeAfterTwentyTicks) {
  auto h = MakeTiny();
  world->clock = 500;
  // The two lists run in parallel, an id and the tick of its hit. At 500 the hits of 479 are 21
  // ticks old and lapse, but one per step, so the second needs another step.
  h->aedList = {"a", "b", "c"};
  h->aedListT = {479, 479, 480};
  h->aEnd = true;
  h->useAb = true;  // keeps the frame changes from emptying the list
  Step(h);
  EXPECT_EQ(h->aedList, (std::vector<std::string>{"b", "c"}));
  EXPECT_FALSE(h->aEnd);
  Step(h);
  EXPECT_EQ(h->aedList, (std::vector<std::string>{"c"}));
  h->aEnd = true;
  Step(h);  // 500 - 480 is not above 20
  EXPECT_EQ(h->aedList.size(), 1u);
  EXPECT_TRUE(h->aEnd);
}

TEST_F(CharStep, AFreshGuardBreakLetsTheBreakerHitAgain) {
  // Above 120 the guard break counts as fresh, so 121 frees the victim and 120 does not; brkOwn is
  // cleared either way.
  for (int brkin : {121, 120}) {
    auto breaker = MakeTiny();
    auto h = MakeTiny();
    // Entries are matched by id, so this one must differ from the 7 that MakeTiny() gives out.
    h->id = "victim";
    breaker->aedList = {"x", "victim", "victim"};
    breaker->aedListT = {1, 2, 3};
    breaker->aEnd = true;
    h->brkOwn = breaker.get();
    h->brkin = brkin;
    Step(h);
    EXPECT_EQ(h->brkOwn, nullptr);
    const bool freed = brkin > 120;
    // Just the first matching entry goes, and its time 2 with it, so ids and times stay paired.
    EXPECT_EQ(breaker->aedList,
              freed ? (std::vector<std::string>{"x", "victim"}) : (std::vector<std::string>{"x", "victim", "victim"}));
    EXPECT_EQ(breaker->aedListT, freed ? (std::vector<int>{1, 3}) : (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(breaker->aEnd, !freed);
  }
}

TEST_F(CharStep, TimersCountOncePerTickTowardTheirRest) {
  auto h = MakeTiny();
  h->invC = -3;
  h->invC2 = 2;
  h->brk = 10;
  h->brk0 = 8;
  h->hsd = 5;
  h->stucking = 0;
  h->fall = 7;
  h->ice = 1;
  Step(h);
  EXPECT_EQ(h->invC, -2);
  EXPECT_EQ(h->invC2, 1);
  EXPECT_EQ(h->brk, 9);
  EXPECT_EQ(h->hsd, 4);
  EXPECT_EQ(h->stucking, -1);  // no floor
  EXPECT_EQ(h->fall, 6);
  EXPECT_EQ(h->ice, 0);
  h->invC = 3;
  h->SetA(C::_nor, C::_hurt, C::_fall1);
  h->stun = 5;  // stays in the fall, so the hurt hit-stun damage holds
  Step(h);
  EXPECT_EQ(h->invC, 2);
  EXPECT_EQ(h->hsd, 4);
}

TEST_F(CharStep, PushesMoveTheCharacterAndItsHeldItem) {
  // The character needs an action in the heavy group; in any other group the step would let the
  // stone go before the push is passed on.
  tiny.AddAction(C::_hea, C::_attack, C::_attack1, 1);
  auto h = MakeTiny();
  h->SetA(C::_hea, C::_attack, C::_attack1);
  auto item = world->CreateObjI("stone", 0, -1, 0, 0, 0);
  ASSERT_TRUE(item);
  h->ite = item.get();
  item->hdr = h.get();
  h->x = 100;
  h->z = 200;
  h->ax = 5;
  h->az = -3;
  h->stun = 1;  // no physics: only the pushes
  Step(h);
  EXPECT_EQ(h->x, 105);
  EXPECT_EQ(h->z, 197);
  EXPECT_EQ(h->ix, 105);
  EXPECT_EQ(h->ax, 0);
  EXPECT_EQ(item->ax, 5);
  EXPECT_EQ(item->az, -3);
  EXPECT_TRUE(h->repelable);
}

// A rider and its mount, or a victim and its catcher, overlap by design:
// pushing them apart every tick drove a ridden mount backward and pinned it
// against a stage bound for good.
TEST_F(CharStep, OnlyACharacterThatNeitherRidesNorIsHeldTakesPartInPushes) {
  struct Case {
    std::string label;
    bool rides, held;
  };
  const Case cases[] = {{"on foot", false, false}, {"riding", true, false}, {"held", false, true}};
  for (const Case& c : cases) {
    auto h = Make("lucas", 0, 0);
    auto mount = Make("horse", 0, -1);
    auto catcher = Make("lucas", 1, -1);
    if (c.rides) {
      h->SetA(C::_rid, C::_basic, C::_stand);
      h->rid = mount.get();
      mount->rod = h.get();
    }
    if (c.held) {
      catcher->SetA(C::_cat, C::_basic, C::_stand);
      catcher->cat = h.get();
      h->cau = catcher.get();
      h->SetA(C::_nor, C::_hurt, C::_caught);
      h->brkin = 100;  // still held after its own step
    }
    const bool pushes = !c.rides && !c.held;
    // Starts from the opposite value, so the check fails if the step does not write it.
    h->repelable = !pushes;
    Step(h);
    // If the link had been cut during the step, the result would say nothing about riding or being
    // held.
    ASSERT_EQ(h->rid != nullptr, c.rides) << c.label;
    ASSERT_EQ(h->cau != nullptr, c.held) << c.label;
    EXPECT_EQ(h->repelable, pushes) << c.label;
  }
}

TEST_F(CharStep, ALapsedHoldSendsTheCarrierBackToItsBasicAction) {
  tiny.AddAction(C::_hea, C::_basic, C::_walk, 1);
  tiny.AddAction(C::_cat, C::_basic, C::_stand, 1);
  tiny.AddAction(C::_rid, C::_basic, C::_stand, 1);
  tiny.AddAction(C::_rid, C::_basic, C::_basic_catch, 1);
  struct Case {
    std::string label;
    int group, ai;
    bool inAir;
    int agi, ati, aiAfter;
  };
  const Case cases[] = {
      {"carrying nothing", C::_hea, C::_walk, false, C::_nor, C::_basic, C::_stand},
      {"carrying nothing in the air", C::_hea, C::_walk, true, C::_nor, C::_basic, C::_jump},
      {"holding another's victim", C::_cat, C::_stand, false, C::_nor, C::_basic, C::_stand},
      {"a rider holding another's victim", C::_rid, C::_basic_catch, false, C::_rid, C::_basic, C::_stand},
  };
  for (const Case& c : cases) {
    auto h = MakeTiny();
    auto victim = MakeTiny();
    auto other = MakeTiny();
    h->SetA(c.group, C::_basic, c.ai);
    h->cat = victim.get();
    // The victim names another catcher, so h's cat is one-sided and the hold has lapsed. A rider
    // falls back to the stand of the riding group, the others to the normal group, where being in
    // the air gives the jump.
    victim->cau = other.get();
    if (c.inAir) h->y = -200;
    Step(h);
    EXPECT_EQ(h->agi, c.agi) << c.label;
    EXPECT_EQ(h->ati, c.ati) << c.label;
    EXPECT_EQ(h->ai, c.aiAfter) << c.label;
  }
  // Outside the heavy group a held item is let go.
  auto h = MakeTiny();
  auto item = world->CreateObjI("stone", 0, -1, 0, 0, 0);
  ASSERT_TRUE(item);
  h->ite = item.get();
  item->hdr = h.get();
  Step(h);
  EXPECT_EQ(h->ite, nullptr);
  EXPECT_EQ(item->hdr, nullptr);
}

TEST_F(CharStep, AScenePausesLyingAndGuardingOnTheirLastFrame) {
  tiny.AddAction(C::_nor, C::_hurt, C::_lie, 2, true, 0, 2);
  // With no loop the guard would end after three ticks at duration 2, so still standing after six
  // steps shows the pause.
  tiny.AddAction(C::_gua, C::_basic, C::_stand, 1, true, 0, 2)->selfLoop = false;
  world->inputIgnored = true;
  world->playingDrama = true;
  auto lying = MakeTiny();
  lying->SetA(C::_nor, C::_hurt, C::_lie);
  const int lieFi = lying->fi;
  lying->dizzy = 5;
  auto early = MakeTiny();  // not yet on the last frame: goes on
  early->SetA(C::_nor, C::_hurt, C::_lie);
  ++lying->fi;
  lying->f = tiny.spt->frame[lying->fi];
  auto guarding = MakeTiny();
  guarding->SetA(C::_gua, C::_basic, C::_stand);
  for (int k = 0; k < 6; ++k) {
    ++world->clock;
    Step(lying);
    Step(early);
    Step(guarding);
  }
  EXPECT_EQ(lying->fi, lieFi + 1);
  EXPECT_EQ(lying->dur, 1);
  EXPECT_EQ(lying->dizzy, 99);  // held at 100, then counted in the step
  EXPECT_EQ(early->fi, lieFi + 1);
  EXPECT_EQ(guarding->ai, C::_stand);
  EXPECT_EQ(guarding->agi, C::_gua);
  EXPECT_EQ(guarding->lastGuard, world->clock);
}

TEST_F(CharStep, ACharacterTurnsByItsKeysAndAMountCountsTicksSteeredBackward) {
  auto walker = MakeTiny();
  walker->facing = 1;
  walker->keyP = C::_kR;
  walker->keyP_changed = true;
  Step(walker);
  EXPECT_EQ(walker->facing, 0);
  // allowTurnFace belongs to the action, which other characters of this sprite share, so it is set
  // back below before the riders are made.
  walker->a->allowTurnFace = false;
  walker->keyP = C::_kL;
  walker->keyP_changed = true;
  Step(walker);
  EXPECT_EQ(walker->facing, 0);
  walker->a->allowTurnFace = true;

  TinySprite horse{"tinyhorse", Spt::HORSE};
  horse.AddAction(C::_nor, C::_basic, C::_stand, 1, true, 0, 0);
  tiny.AddAction(C::_nor, C::_basic, C::_walk, 1);
  struct Case {
    std::string label;
    int riderAti, riderAi;
    int held;
    std::vector<int> counts;
  };
  const Case cases[] = {
      {"steered back", C::_basic, C::_walk, C::_kR, {1, 2, 3}},
      {"steered forward", C::_basic, C::_walk, C::_kL, {0, 0, 0}},
      {"rider attacking", C::_attack, C::_attack1, C::_kR, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto m = std::make_shared<ObjH>("m", world.get(), horse.spt, "com", 0, -1);
    world->objOwned.push_back(m);
    m->SetA(C::_nor, C::_basic, C::_stand);
    m->funcs = {};
    // Facing 1 is left, so a held right key steers backward and ridTurnC grows by one per step.
    // Steering forward, or a rider in an attack, keeps it at 0.
    m->facing = 1;
    auto rider = MakeTiny();
    rider->SetA(C::_nor, c.riderAti, c.riderAi);
    rider->keyP = c.held;
    rider->SetKeyP();
    m->rod = rider.get();
    rider->rid = m.get();
    std::vector<int> counts;
    for (int k = 0; k < 3; ++k) {
      Step(m);
      counts.push_back(m->ridTurnC);
    }
    EXPECT_EQ(counts, c.counts) << c.label;
    EXPECT_EQ(m->facing, 1) << c.label;  // a mount turns only by its walking handler
  }
}

// The pack's mount: steered backward it walks, turns on the spot and faces
// the other way, then walks on; a turn that never flips leaves its rider
// unable to go back for good.
TEST_F(CharStep, APackMountSteeredBackwardTurnsAround) {
  for (int facing : {0, 1}) {
    auto m = Make("horse", 0, -1, 800, 600, facing);
    auto rider = Make("lucas", 0, 0, 800, 600, facing);
    rider->SetA(C::_rid, C::_basic, C::_walk);
    m->SetA(C::_nor, C::_basic, C::_walk);
    m->rod = rider.get();
    rider->rid = m.get();
    rider->keyP = facing == 0 ? C::_kL : C::_kR;
    rider->SetKeyP();
    bool turned = false;
    // The loop stops at the first flip, so a later turn cannot undo what is checked, and 60 ticks
    // bound it if none comes.
    for (int k = 0; k < 60 && !turned; ++k) {
      Step(rider);
      Step(m);
      // PosRider() comes after both steps, so the rider's facing is compared once it has followed
      // the mount.
      m->PosRider();
      turned = m->facing != facing;
    }
    EXPECT_TRUE(turned) << "facing " << facing;
    EXPECT_EQ(rider->facing, m->facing) << "facing " << facing;
  }
}

TEST_F(CharStep, ANewFrameQueuesItsSoundAndAFrameMissingFromTheDataEndsTheAction) {
  // The last argument is the sound; with duration 0 one step is enough to reach the second frame
  // and queue it.
  auto twoFrames = tiny.AddAction(C::_nor, C::_attack, C::_attack2, 2, true, 0, 0, 33);
  twoFrames->selfLoop = false;
  auto h = MakeTiny();
  h->SetA(C::_nor, C::_attack, C::_attack2);
  Step(h);
  EXPECT_EQ(h->fi, twoFrames->frameIndex + 1);
  EXPECT_TRUE(Queued(33));

  // The last frame of the sprite's list does not say it ends its action.
  auto cut = tiny.AddAction(C::_nor, C::_attack, C::_attack3, 1);
  cut->selfLoop = false;
  tiny.spt->frame.back()->last = false;
  h->SetA(C::_nor, C::_attack, C::_attack3);
  Step(h);
  EXPECT_TRUE(Traced("Frame not defined [" + std::to_string(cut->frameIndex + 1) + "] in spt tiny"));
  EXPECT_EQ(h->ati, C::_basic);
  EXPECT_EQ(h->ai, C::_stand);
}

}  // namespace
