/*
 * Checks what constructing a World does to the statics it shares with Global and G. The
 * constructor reads the mode, act, round and card from Global, so the tests set these first and
 * then build the world. Most statics are given a value beforehand that differs from the expected
 * one, so a field the constructor passed over is noticed. MakeDrawingWorld is the counterpart: it
 * must give a usable world without touching the state of the running match.
 */
#include <gtest/gtest.h>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "world/World.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

class WorldStateTest : public WorldTest {};

// enemy_attack_x raises cat and cah only, as in the second story row: 0.8307692308 x 1.5 =
// 1.2461538462 and 1.2 x 1.5 = 1.8. In battle mode it has no effect, so act 3 stays at 1
// throughout even with 1.5.
struct MultiplierCase {
  const char* name;
  int mode;
  int act;
  double enemy_attack_x;
  double hac, tac, cat, cah;
};

// Expected values worked by hand from the start values 1, 1/2.6, 1/2.6, 1/1.2.
const MultiplierCase kMultipliers[] = {
    {"story", C::mode_story, 1, 1, 1.2, 0.8307692308, 0.8307692308, 1.2},
    {"mission", C::mode_mission, 2, 1, 1.2, 0.8307692308, 0.8307692308, 1.2},
    {"story, stronger enemies", C::mode_story, 1, 1.5, 1.2, 0.8307692308, 1.2461538462, 1.8},
    {"duel", C::mode_duel, 1, 1, 1, 0.3846153846, 0.3846153846, 0.8333333333},
    {"team fight, stronger enemies", C::mode_vs, 1, 1.5, 1, 0.3846153846, 0.5769230769, 1.25},
    {"battle act 0", C::mode_battle, 0, 1, 1.3, 1.3, 0.8, 0.8},
    {"battle act 1", C::mode_battle, 1, 1, 1.2, 1.2, 0.85, 0.85},
    {"battle act 2", C::mode_battle, 2, 1.5, 1.1, 1.1, 0.9, 0.9},
    {"battle act 3, stronger enemies", C::mode_battle, 3, 1.5, 1, 1, 1, 1},
};

TEST_F(WorldStateTest, ConstructionSetsTheDamageMultipliersByModeAndAct) {
  for (const auto& c : kMultipliers) {
    SCOPED_TRACE(c.name);
    Global::playing_mode = c.mode;
    Global::playing_act = c.act;
    Global::enemy_attack_x = c.enemy_attack_x;
    // What a previous match's catch-up left behind does not carry over.
    World::hac = World::tac = World::cat = World::cah = 7;
    // No row expects a 7, so a multiplier the constructor left alone would fail.
    World w(960, 640);
    EXPECT_NEAR(World::hac, c.hac, 1e-9);
    EXPECT_NEAR(World::tac, c.tac, 1e-9);
    EXPECT_NEAR(World::cat, c.cat, 1e-9);
    EXPECT_NEAR(World::cah, c.cah, 1e-9);
  }
}

TEST_F(WorldStateTest, ADisplayOfExactly1000By1000KeepsTheStageSize) {
  World a(1280, 720);
  // The size 1000 by 1000 is not taken as a stage size, so this world gets the 1280 by 720 that
  // the one before it left in the statics. The order of the two matters.
  World b(1000, 1000);
  EXPECT_EQ(World::stageW, 1280);
  EXPECT_EQ(World::stageH, 720);
  EXPECT_EQ(b.sw, 1280u);
  EXPECT_EQ(b.sh, 720u);
  // Both sides must be 1000 for that rule: a width of 1000 alone is taken as given.
  World c(1000, 600);
  EXPECT_EQ(World::stageW, 1000);
  EXPECT_EQ(World::stageH, 600);
}

struct CardCase {
  int card;
  int timer;
  bool shown;
  bool drain;
  int counter;
};

// Only cards 17 and 18 get a running time: at 33 steps a second, 7920 steps are four minutes and
// 5940 three. Cards 6 and 16 turn the drain on and start the counter at 1. With -1 no card is
// chosen, and the timer is -1 as well.
const CardCase kCards[] = {
    {-1, -1, false, false, 0}, {0, 0, true, false, 0},    {6, 0, true, true, 1},  {7, 0, false, false, 0},
    {10, 0, false, false, 0},  {16, 0, true, true, 1},    {17, 7920, true, false, 0},
    {18, 5940, true, false, 0}, {99, 0, true, false, 0},
};

TEST_F(WorldStateTest, ConstructionSetsTheChosenCardsTimerAndFlags) {
  for (const auto& c : kCards) {
    SCOPED_TRACE(c.card);
    Global::gamesetup_card = c.card;
    Global::has_drain_effect = false;
    // 5 is in no row, so both the reset to 0 and the start at 1 can be seen.
    Global::card_counter = 5;
    World w(960, 640);
    EXPECT_EQ(Global::card_timer, c.timer);
    EXPECT_EQ(Global::card_show_inuse, c.shown);
    EXPECT_EQ(Global::has_drain_effect, c.drain);
    EXPECT_EQ(Global::card_counter, c.counter);
  }
}

TEST_F(WorldStateTest, SquadOrdersAreResetButTheirGoPointSurvives) {
  World::last_command_ai = 3;
  World::last_command_ai_half = 2;
  World::last_command_x = 1234;
  World::last_command_r_half = 5;
  World w(960, 640);
  // The two orders go back to different defaults, while the point's x and the half order's r come
  // through the new world unchanged.
  EXPECT_EQ(World::last_command_ai, ObjH::cmd_KeepClose);
  EXPECT_EQ(World::last_command_ai_half, ObjH::cmd_FreeMove);
  EXPECT_EQ(World::last_command_x, 1234);
  EXPECT_EQ(World::last_command_r_half, 5);
}

TEST_F(WorldStateTest, ConstructionMakesTheSolidOverlaysAtATenthOfTheOldStageSize) {
  World::stageW = 960;
  World::stageH = 640;
  // The overlays are made before the new size is taken: they measure 960 / 10 by 640 / 10, not 128
  // by 72.
  World w(1280, 720);
  // An ASSERT, because the lines below index the vector up to slot 5.
  ASSERT_GE(World::bmp.size(), 6u);
  for (int slot : {0, 1, 2, 5}) {
    ASSERT_TRUE(World::bmp[slot]) << slot;
    EXPECT_EQ(World::bmp[slot]->Width(), 96) << slot;
    EXPECT_EQ(World::bmp[slot]->Height(), 64) << slot;
  }
  EXPECT_EQ(World::bmp[0]->GetPixel32(0, 0), 0xFF000000u);
  EXPECT_EQ(World::bmp[1]->GetPixel32(0, 0), 0xFFFFFFFFu);
  // Only the alpha byte is compared: this overlay is see-through, unlike the opaque ones in slots
  // 0 and 1.
  EXPECT_EQ(World::bmp[2]->GetPixel32(0, 0) >> 24, 0x77u);
  EXPECT_FALSE(World::bmp[3]);
}

TEST_F(WorldStateTest, MiniMapPlacementFollowsTheStageSizeAndBattleMatches) {
  Global::playing_mode = C::mode_battle;
  World w(1920, 1080);
  // 0.7 x (2 + 2) / 2 = 1.4; ceil(1.4 x 120) = 168.
  EXPECT_NEAR(World::mapScale, 1.4, 1e-12);
  EXPECT_EQ(World::mapBottom, 168);
  // The mode has to change before the next world is built, because the constructor sets mapBottom,
  // and outside battle it becomes 0.
  Global::playing_mode = C::mode_duel;
  World d(1920, 1080);
  EXPECT_EQ(World::mapBottom, 0);
}

TEST_F(WorldStateTest, TheSquadButtonPulsesOnlyInTheFirstMissionAndTheThirdBattle) {
  const struct {
    // Rounds count from 0, so the third battle is round 2. The last three rows each miss in one
    // respect: the round, the act or the mode.
    int act, mode, round, counter;
  } kCases[] = {{0, C::mode_mission, 0, 60}, {0, C::mode_battle, 2, 60}, {0, C::mode_mission, 1, 0},
                {1, C::mode_battle, 2, 0},   {0, C::mode_duel, 0, 0}};
  for (const auto& c : kCases) {
    // Cleared for each case, or the 60 from an earlier row would be left standing where 0 is
    // expected.
    G::keyC_counter = 0;
    Global::playing_act = c.act;
    Global::playing_mode = c.mode;
    Global::playing_round = c.round;
    World w(960, 640);
    EXPECT_EQ(G::keyC_counter, c.counter) << c.act << "/" << c.mode << "/" << c.round;
  }
}

TEST_F(WorldStateTest, TheDrawingWorldLeavesTheRunningMatchsSharedStateAlone) {
  Global::playing_mode = C::mode_story;
  Global::gamesetup_card = 17;
  World match(1280, 720);
  // These values are set after the match world exists, because its own constructor writes them. An
  // ordinary story world built now would put hac back to 1.2 and card 17's timer to 7920.
  World::hac = 1.7;  // moved by the match's catch-up
  Global::card_timer = 100;
  World::dig6 = 4;
  G::fs = 12;
  World::last_command_ai = ObjH::cmd_GoThere;
  World::showAD = 30;
  G::keyC_counter = 9;
  auto banner = World::bmp[0];

  World::stageW = 640;  // the drawing world takes the current stage size
  auto drawing = World::MakeDrawingWorld();
  EXPECT_EQ(drawing->sw, 640u);
  EXPECT_EQ(World::hac, 1.7);
  EXPECT_EQ(Global::card_timer, 100);
  EXPECT_EQ(World::dig6, 4);
  EXPECT_EQ(G::fs, 12);
  EXPECT_EQ(World::last_command_ai, ObjH::cmd_GoThere);
  EXPECT_EQ(World::showAD, 30);
  EXPECT_EQ(G::keyC_counter, 9);
  // Compares the bitmap itself and not its pixels, so overlays made anew would fail even if they
  // looked the same.
  EXPECT_EQ(World::bmp[0], banner);
  EXPECT_EQ(drawing->right, 999999);
  EXPECT_EQ(drawing->human_num, -1);
}

TEST_F(WorldStateTest, EffectFramesAreReadFromTheGlobalSpriteOnce) {
  // No "global" sprite is registered yet. The flag stays false, so a later world tries again.
  World early(960, 640);
  EXPECT_FALSE(World::effectFrameIsInit);
  auto global = AddSprite("global", Spt::EFFECT);
  auto named = [&](const char* name, int frame) {
    auto a = std::make_shared<Action>(name);
    a->frameIndex = frame;
    global->action.push_back(a);
  };
  named("DUST", 7);
  named("HIT", 3);
  named("HIT", 9);  // a later action of the same name wins
  World w(960, 640);
  EXPECT_TRUE(World::effectFrameIsInit);
  EXPECT_EQ(World::hitF, 9);
  EXPECT_EQ(World::dustF, 7);
  // The sprite has no action for this effect, so its frame stays 0.
  EXPECT_EQ(World::guardF, 0);
}

}  // namespace
}  // namespace world_test
