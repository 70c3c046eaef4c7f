// The stage's background, the memory of recent backgrounds, the computer's
// heroes and the map's tear-down.
#include <gtest/gtest.h>

#include "MapFixture.h"

namespace {

using G = Global;

}  // namespace

class StageChoice : public MapTest {
 protected:
  // Lets the booted program idle first; the tests then call the choosing methods directly and set
  // the act, mode and round themselves.
  void SetUp() override {
    MapTest::SetUp();
    Boot();
    Frames(kIdleFrames);
  }
  // A training stage of `act` in the catalogue, on a background of its own.
  void TrainingStage(int act) {
    // The new row replaces the act's whole training list, so round 0 is its only stage. Its
    // background "its_own" is not in the pool the training tests expect, which shows that training
    // does not take the row's own picture.
    StageRow row;
    row.backgrounds = {"its_own"};
    row.lineup = {"lucas"};
    row.length = 8;
    G::stage_setting[act][C::mode_training] = {row};
    app->playing_act = act;
    app->playing_mode = C::mode_training;
    app->playing_round = 0;
  }
  void Recent(const std::vector<std::string>& ids) {
    // Age 1 is that of a background just played, well inside the window of any act used here.
    for (const auto& id : ids) G::recent_bg[id] = 1;
  }
};

TEST_F(StageChoice, TrainingRejectsRecentBackgroundsAndTakesTheFirstFresh) {
  TrainingStage(0);
  // Leaves "village" as the only fresh entry of six. A draw times 6, rounded down, is the index:
  // 0.2 gives 1, 0.75 gives 4 and 0.9 gives 5. The value 0.123 is a marker that must still be
  // unused afterwards.
  Recent({"forest_mud", "rock_dry", "trees_grass", "hill_dry", "story07d_ex"});
  // Pool of 6: draws at 0, 1/6, 2/6, 3/6, 4/6 are recent; 5/6 is the village.
  platform->random().Inject({0.0, 0.2, 0.4, 0.6, 0.75, 0.9, 0.123});
  app->SetPlayingBg();
  EXPECT_EQ(G::playing_bg, "village");
  EXPECT_DOUBLE_EQ(platform->random().Next(), 0.123);  // exactly six draws
}

TEST_F(StageChoice, TrainingTakesTheTwoHundredthDrawWhenAllAreRecent) {
  TrainingStage(6);
  std::vector<std::string> all;
  // The pool of act 6 gathers the lists of acts 0 to 6 in order, so its last entry, index 21, is
  // the last one of act 6.
  for (int a = 0; a <= 6; ++a) all.insert(all.end(), G::training_bg[a].begin(), G::training_bg[a].end());
  ASSERT_EQ(all.size(), 22u);
  Recent(all);
  // The first 199 draws all land on index 0, which is recent. The 200th, 0.99, gives 0.99 x 22 =
  // 21.78, so index 21, and is taken although that one is recent too; this bounds the search.
  std::vector<double> draws(199, 0.0);
  draws.push_back(0.99);
  draws.push_back(0.123);
  platform->random().Inject(draws);
  app->SetPlayingBg();
  EXPECT_EQ(G::playing_bg, "story06c_ex");
  EXPECT_DOUBLE_EQ(platform->random().Next(), 0.123);
}

TEST_F(StageChoice, OtherModesTakeTheirFirstBackgroundAndAMissingStageKeepsIt) {
  TrainingStage(0);
  app->playing_mode = C::mode_duel;
  app->playing_round = 0;
  const StageRow* duel = G::StageRowAt(0, C::mode_duel, 0);
  ASSERT_TRUE(duel && !duel->backgrounds.empty());
  app->SetPlayingBg();
  EXPECT_EQ(G::playing_bg, duel->backgrounds[0]);
  // Round -1 has no stage row, so there is no background to take and the earlier one has to stay.
  app->playing_round = -1;
  G::playing_bg = "kept";
  app->SetPlayingBg();
  EXPECT_EQ(G::playing_bg, "kept");
}

TEST_F(StageChoice, RecentBackgroundsAgeOutOfTheActsWindow) {
  app->playing_act = 0;  // window 5
  // Each new id enters at age 1 and makes the others one older: after five, "a" is 5 and "e" is 1.
  for (const char* id : {"a", "b", "c", "d", "e"}) app->AddRecentBg(id);
  EXPECT_EQ(G::recent_bg.at("a"), 5);
  app->AddRecentBg("a");  // replayed: age 1 again
  EXPECT_EQ(G::recent_bg.at("a"), 1);
  // Before this call "b" is 5 and "c" is 4, since replaying "a" aged them. Now "b" reaches 6 and
  // drops out, while "c" reaches 5 and just stays.
  app->AddRecentBg("f");
  EXPECT_EQ(G::recent_bg.count("b"), 0u);  // age 6 > 5
  EXPECT_EQ(G::recent_bg.at("c"), 5);
  app->playing_act = 5;  // window 21
  // Twenty more ids take "c" from 5 to 25, past 21, while "x0" has aged only to 20.
  for (int k = 0; k < 20; ++k) app->AddRecentBg("x" + std::to_string(k));
  EXPECT_EQ(G::recent_bg.at("x0"), 20);
  EXPECT_EQ(G::recent_bg.count("c"), 0u);
}

TEST_F(StageChoice, ComputerHeroesLoseTheirAppearanceSuffix) {
  TrainingStage(0);
  // The endings of "z_wrestler__1" and "titto__3" are cut, but "a__1" must come through whole.
  G::stage_setting[0][C::mode_training][0].lineup = {"lucas", "z_wrestler__1", "titto__3", "a__1"};
  app->GenHeroUsedByComputerList();
  std::vector<std::string> ids;
  for (const auto& [id, used] : app->gamesetup_hero_used_by_computer) ids.push_back(id);
  // Sorting keeps the comparison free of the order in which the container gives its entries.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"a__1", "lucas", "titto", "z_wrestler"}));
}

TEST_F(StageChoice, LeavingForAListKeepsTheTopBarOtherwiseEverythingGoes) {
  for (const PageId next : {AppShell::c_herolist, AppShell::c_gamesetup}) {
    SCOPED_TRACE(next);
    Progress(1, {{C::mode_duel, 2}});
    app->SetPage(AppShell::c_gamemap);
    Frames(4);
    for (int id = 0; id <= 6; ++id) app->ShowUIText(id, "bar", 0, 0, 0, 50, 20, "l");
    // The page is changed before the map is torn down, because LeaveGameMap decides by the new
    // page whether the bar's texts stay.
    app->SetPage(next);
    app->LeaveGameMap();
    EXPECT_EQ(app->gamemap_w, -10);
    EXPECT_DOUBLE_EQ(Rate(), AppShell::defaultFrameRate);
    EXPECT_TRUE(app->map_bm.empty());
    EXPECT_FALSE(AnyWidgetFrom(10));
    EXPECT_EQ(app->ui_texts.count(6), next == AppShell::c_herolist ? 1u : 0u);
    // The texts kept for the hero list would otherwise still stand in the second pass.
    app->UITextClear();
  }
}
