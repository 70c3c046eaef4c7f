/*
 * Drives the touch pad's key logic without drawing or running a match: each case writes raw finger
 * entries into the shell, calls TouchToKeys once per simulated tick, then reads back the global
 * key flags and the letters recorded for the player. Pad geometry is assigned by hand, so
 * thresholds and hits can be worked out on paper. The record belongs to a world step and gathers
 * letters until NextStep moves on, while flags, stick ownership and fingers persist between calls.
 * Table cases therefore clear whichever of these they depend on before the next row.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "shell/ShellFixture.h"
#include "sprite/Spt.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

// A pad laid out by hand: the stick's half width 100 around (100, 600), so its
// thresholds are 27, 15 and 22 and its reach 90.
class PadKeysTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    AppShell& a = Boot();
    Global::InitKeys();
    Global::CreateManList();
    GamePlay::world = std::make_shared<World>(960, 640);
    ManList& p1 = *Global::manlist[0];
    p1.exist = true;
    p1.con = 0;
    p1.cid = 0;
    p1.team = 0;
    for (auto& s : Global::manlist) s->ResetKey();
    GamePlay::world->FillKeys0();
    GamePlay::world->FillKeys();
    G::keyC_hide = false;
    a.dir_x = 100, a.dir_y = 600, a.dir_r = 90, a.dir_d = 27, a.dir_d2 = 15, a.dir_d3 = 22;
    Rect(a.a_x, a.a_y, a.a_x2, a.a_y2, 1000, 560, 1080, 640);
    Rect(a.j_x, a.j_y, a.j_x2, a.j_y2, 1090, 600, 1170, 680);
    Rect(a.g_x, a.g_y, a.g_x2, a.g_y2, 1090, 500, 1170, 580);
    Rect(a.c_x, a.c_y, a.c_x2, a.c_y2, 500, 650, 560, 700);
    // A rectangle with no area, so none of the touches placed below can land on it.
    Rect(a.cw_x, a.cw_y, a.cw_x2, a.cw_y2, 0, 0, 0, 0);
  }
  void TearDown() override {
    GamePlay::world.reset();
    ShellTest::TearDown();
  }
  static void Rect(double& x0, double& y0, double& x1, double& y1, double a, double b, double c, double d) {
    x0 = a, y0 = b, x1 = c, y1 = d;
  }
  int64_t Now() { return platform->clock().Milliseconds(); }
  // Writes the whole touch as if the platform had delivered it. State 0 is a fresh touch, 1 one
  // already down and -1 one already lifted; age backdates the time stamp for the staleness case.
  void Finger(int id, double x, double y, int state, int64_t age = 0) {
    app->tx[id] = x;
    app->ty[id] = y;
    app->td[id] = state;
    app->tt[id] = Now() - age;
  }
  // A finger that was there and moved, keeping the state the last tick left.
  void Slide(int id, double x, double y) {
    app->tx[id] = x;
    app->ty[id] = y;
    app->tt[id] = Now();
  }
  // The order is fixed at u, d, l, r, so an expected string doesn't depend on which direction was
  // pressed first.
  std::string Dirs() const {
    return std::string(G::keyU ? "u" : "") + (G::keyD ? "d" : "") + (G::keyL ? "l" : "") + (G::keyR ? "r" : "");
  }
  ManList& P1() { return *Global::manlist[0]; }
  // Input is written latency steps ahead of the clock, so the slot to read is clock + latency;
  // reading at the clock alone would miss what this tick sent.
  std::string Letters() {
    World& w = *GamePlay::world;
    return P1().ks[w.clock + w.latency];
  }
  // A bit mask from the same slot as Letters, with key number k at bit k: attack, key 4, is 16.
  int Held() {
    World& w = *GamePlay::world;
    return P1().kp[w.clock + w.latency];
  }
  // The world's step in between: the next tick writes a fresh record.
  void NextStep() {
    ++GamePlay::world->clock;
    GamePlay::world->FillKeys();
  }
};

TEST_F(PadKeysTest, StickThresholdsHoldBackAndJoinFurtherOut) {
  // Offsets are pixels from the stick's centre, y growing downwards. The first is a fresh touch
  // and later ones slide it. For example, up starts at 23 > 22, survives 16 > 15, and right then
  // joins at 28 > 27 but not at 26.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> offsets;  // one finger, tick by tick
    const char* dirs;
  } cases[] = {
      {"from rest beyond 0.22 gives up", {{0, -23}}, "u"},
      {"from rest within 0.22 gives nothing", {{0, -21}}, ""},
      {"held up lets go only within 0.15", {{0, -23}, {0, -16}}, "u"},
      {"held up near the centre lets go", {{0, -23}, {0, -14}}, ""},
      {"a second axis joins beyond 0.27", {{0, -23}, {28, -23}}, "ur"},
      {"a second axis stays out within 0.27", {{0, -23}, {26, -23}}, "u"},
      {"both axes from rest at 0.22", {{-23, 23}}, "dl"},
  };
  for (const Case& c : cases) {
    // Both resets are needed: a direction left held would put the next row on the 15 threshold
    // instead of 22.
    G::ClearKeyStatus();
    app->dir_touched = false;
    Finger(1, 100 + c.offsets[0].first, 600 + c.offsets[0].second, 0);
    app->TouchToKeys();
    for (size_t i = 1; i < c.offsets.size(); ++i) {
      Slide(1, 100 + c.offsets[i].first, 600 + c.offsets[i].second);
      app->TouchToKeys();
    }
    EXPECT_EQ(Dirs(), c.dirs) << c.what;
    app->ClearTouch();
  }
}

TEST_F(PadKeysTest, TheStickReachesFurtherForAFingerAlreadyOnIt) {
  // With a reach of 90, 1.7 puts the finger 153 px right and 153 px down of the centre; the limits
  // apply to each axis, not to the diagonal distance.
  struct Case {
    const char* what;
    bool on_stick_before;
    double offset;  // in reaches, along both axes
    bool on_stick;
  } cases[] = {
      {"a held finger steers to 1.7 reaches", true, 1.7, true},
      {"and loses the stick beyond 1.8", true, 1.85, false},
      {"a new finger lands within 1.3", false, 1.25, true},
      {"but not at 1.4", false, 1.4, false},
  };
  for (const Case& c : cases) {
    G::ClearKeyStatus();
    app->dir_touched = false;
    if (c.on_stick_before) {
      // This tick makes the finger the stick's own, so the slide that follows is judged by the
      // longer reach.
      Finger(1, 130, 630, 0);
      app->TouchToKeys();
      Slide(1, 100 + 90 * c.offset, 600 + 90 * c.offset);
    } else {
      Finger(1, 100 + 90 * c.offset, 600 + 90 * c.offset, 0);
    }
    app->TouchToKeys();
    EXPECT_EQ(app->dir_touched, c.on_stick) << c.what;
    EXPECT_EQ(Dirs(), c.on_stick ? "dr" : "") << c.what;
    app->ClearTouch();
  }
}

TEST_F(PadKeysTest, OppositeDirectionsCancelAndSendNothing) {
  // Fingers 50 px above, below and right of the centre: up and down cancel, leaving only right.
  Finger(1, 100, 550, 0);
  Finger(2, 100, 650, 0);
  Finger(3, 150, 600, 0);
  app->TouchToKeys();
  EXPECT_EQ(Dirs(), "r");
  EXPECT_EQ(Letters(), "r");
}

TEST_F(PadKeysTest, SlidingFromTheStickOntoAttackDoesNotPress) {
  Finger(1, 100, 600, 0);
  app->TouchToKeys();
  Slide(1, 1040, 600);
  app->TouchToKeys();
  EXPECT_EQ(G::keyA, 0);
  // A finger that pressed attack keeps it while it moves inside the button.
  Finger(2, 1010, 600, 0);
  app->TouchToKeys();
  Slide(2, 1070, 630);
  app->TouchToKeys();
  EXPECT_EQ(G::keyA, 1);
  // No step passed between the four ticks, so a single letter also shows that neither the slide
  // from the stick nor the move inside the button sent another.
  EXPECT_EQ(Letters(), "a");
}

TEST_F(PadKeysTest, TwoNewTouchesOnOneButtonInOneTick) {
  struct Case {
    double x, y;
    int key;
    const char* letters;
    bool ends_held;
  } cases[] = {
      {1040, 600, 4, "aa", true},  // press, release, press
      {1130, 540, 6, "g", false},  // press, a press that does nothing, release
  };
  for (const Case& c : cases) {
    G::ClearKeyStatus();
    // Without a new step this row's letters would be appended to the previous row's.
    NextStep();
    Finger(1, c.x, c.y, 0);
    Finger(2, c.x + 5, c.y + 5, 0);
    app->TouchToKeys();
    EXPECT_EQ(Letters(), c.letters);
    EXPECT_EQ((Held() & (1 << c.key)) != 0, c.ends_held) << c.letters;
    app->ClearTouch();
  }
}

TEST_F(PadKeysTest, AQuickTapOnAttackIsLostButOnCommandSendsIt) {
  // Both touches were lifted before any tick saw them down.
  Finger(1, 1040, 600, -1);
  Finger(2, 530, 670, -1);
  app->TouchToKeys();
  EXPECT_EQ(G::keyA, 0);
  EXPECT_EQ(G::keyC, 1);
  EXPECT_EQ(Letters(), "c");
  // Lifted touches are dropped in the same tick that handles them.
  EXPECT_TRUE(app->tx.empty());
}

TEST_F(PadKeysTest, RestingFingersGoStale) {
  // Height 300 is clear of every control, so only age and distance from the left edge matter. Ages
  // lie 1 ms either side of a limit: 1000 ms at x 9, 2000 at x 15, 5000 further in.
  struct Case {
    double x;
    int64_t age;
    bool kept;
  } cases[] = {
      {500, 4999, true}, {500, 5001, false}, {9, 1001, false}, {11, 1001, true},
      {15, 2001, false},  // 1280 / 80 = 16
      {17, 2001, true},
  };
  for (const Case& c : cases) {
    Finger(1, c.x, 300, 1, c.age);
    app->TouchToKeys();
    EXPECT_EQ(app->tx.count(1) == 1, c.kept) << c.x << " after " << c.age << " ms";
    app->ClearTouch();
  }
}

// The player's hero with two super moves: 0 fires "grA" / "glA" for 50 MP.
class SuperMoveKeysTest : public PadKeysTest {
 protected:
  // The base set-up must run first, since the hero is built on the world it creates. The move
  // tables are parallel, one entry per button.
  void SetUp() override {
    PadKeysTest::SetUp();
    spt = std::make_shared<Spt>();
    spt->id = "lucas";
    me = std::make_shared<ObjH>("p1", GamePlay::world.get(), spt);
    me->mp = 100;
    me->hp = me->mHp = 1000;
    me->agi = 0;
    P1().mlo = me.get();
    AppShell& a = *app;
    a.gamepad_super_n = 2;
    a.gamepad_super_keys_r = {"grA", "rrJA"};
    a.gamepad_super_keys_l = {"glA", "llJA"};
    a.gamepad_super_mp = {50, 500};
    a.gamepad_super_hp = {0, 0};
    // Indexed by the hero's posture number: 0, 1 and 4 allow the move, 2 and 3 don't.
    a.gamepad_super_a = {{1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}};
    a.gamepad_super_found = {true, true};
    a.gamepad_super_x = {900, 1000};
    a.gamepad_super_y = {480, 460};
    a.gamepad_super_x2 = {980, 1080};
    a.gamepad_super_y2 = {550, 540};
  }
  void TearDown() override {
    // The player's slot holds a plain pointer to the hero, so it is cleared before the hero goes,
    // and the hero goes before the world it points to.
    P1().mlo = nullptr;
    me.reset();
    PadKeysTest::TearDown();
  }
  std::shared_ptr<Spt> spt;
  std::shared_ptr<ObjH> me;
};

TEST_F(SuperMoveKeysTest, AHeldButtonFiresOnce) {
  Finger(1, 940, 520, 0);
  app->TouchToKeys();
  EXPECT_EQ(Letters(), "grA");
  // The fresh record is empty unless the held button fires again.
  NextStep();
  app->TouchToKeys();
  EXPECT_TRUE(G::keySuper[0]);
  EXPECT_EQ(Letters(), "");
}

TEST_F(SuperMoveKeysTest, TheStickChoosesTheSideAndTheFacingOtherwise) {
  // A held stick direction outranks the facing, and its own letter is recorded ahead of the
  // move's: "r" then "grA".
  struct Case {
    const char* what;
    int stick_dx;  // 0: no finger on the stick
    int facing;
    const char* letters;
  } cases[] = {
      {"facing right", 0, 0, "grA"},
      {"facing left", 0, 1, "glA"},
      {"right held while facing left", 50, 1, "rgrA"},
      {"left held while facing right", -50, 0, "lglA"},
  };
  for (const Case& c : cases) {
    G::ClearKeyStatus();
    NextStep();
    me->facing = c.facing;
    if (c.stick_dx != 0) Finger(2, 100 + c.stick_dx, 600, 0);
    Finger(1, 940, 520, 0);
    app->TouchToKeys();
    EXPECT_EQ(Letters(), c.letters) << c.what;
    app->ClearTouch();
  }
}

TEST_F(SuperMoveKeysTest, AMoveOutOfReachDoesNothing) {
  // Each row fails one condition only: 100 MP against a cost of 500, posture 2, or no trigger
  // found. The last two have MP to spare, at a cost of 50.
  struct Case {
    const char* what;
    int button;
    double mp;
    int agi;
    bool found;
  } cases[] = {
      {"short of MP", 1, 100, 0, true},
      {"in a posture the move does not allow", 0, 100, 2, true},
      {"a move without its key trigger", 0, 100, 0, false},
  };
  for (const Case& c : cases) {
    G::ClearKeyStatus();
    NextStep();
    me->mp = c.mp;
    me->agi = c.agi;
    app->gamepad_super_found = {c.found, true};
    Finger(1, c.button ? 1040 : 940, c.button ? 500 : 520, 0);
    app->TouchToKeys();
    EXPECT_FALSE(G::keySuper[c.button]) << c.what;
    EXPECT_EQ(Letters(), "") << c.what;
    app->ClearTouch();
  }
}

}  // namespace
