/*
 * Checks how a stage's level is worked out from the owned heroes' progress, the act, the mode and
 * the stage, and how the result feeds back into last_lv, lv_adjust and the stage_lv cache. The
 * level tests own heroes through OwnAt, set the globals, call GetStageLevel, then read the globals
 * and often the store as well, since a new level has to reach both. State carries over between
 * calls: a nonzero stage_lv entry replaces the computation, so the order of calls inside a test
 * matters. The last test covers the emptying of the sprites' picture caches.
 */
#include <string>
#include <utility>
#include <vector>

#include "ProgressFixture.h"
#include "core/C.h"
#include "data/SaveValue.h"
#include "sprite/Spt.h"

namespace {

using G = Global;

// OwnAt pairs progress numbers with these ids by position, so a case can list at most twelve
// heroes; a thirteenth would index past the end.
const std::vector<std::string> kIds = {"lucas", "drew",  "shawn", "jenny",  "taylor", "leo",
                                       "legge", "eason", "yaga",  "jason",  "gordon", "giggs"};

class StageLevelTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    G::so = &store;
  }

  // Owns the first heroes of kIds at the given progress numbers.
  void OwnAt(const std::vector<int>& progress) {
    std::vector<std::pair<std::string, int>> heroes;
    for (size_t k = 0; k < progress.size(); ++k) heroes.emplace_back(kIds[k], progress[k]);
    Own(heroes);
  }
};

TEST_F(StageLevelTest, WorkedExamples) {
  struct Case {
    std::string name;
    std::vector<int> heroes;
    int last_lv;
    double lv_adjust;
    int act;
    int mode;
    int stage;
    int level;
    int last_lv_after;
    double lv_adjust_after;
  };
  // The first case in numbers: (2 x 1000 + 1000 + 0) / 3 = 1000, with nothing added. In the
  // second, 5074.75 is rounded to 5075 for the level but cut to 5074 for last_lv.
  const std::vector<Case> cases = {
      {"one hero", {1000}, 1000, 0, 0, C::mode_duel, 0, 1000, 1000, 0},
      // M = 30000 / 6.6, B = 133.33, L = 4074.75 + 1000
      {"ten heroes", {5000, 5000, 5000, 5000, 5000, 5000, 2000, 2000, 2000, 2000}, 3000, 0, 2, C::mode_story, 3,
       5075, 5074, 0},
      // L = 13733.3 is raised to M - 5000 = 15000, plus 60
      {"far below the heroes", {20000, 20000, 20000}, 1000, -0.2, 3, C::mode_duel, 0, 15060, 15060, -1},
      // the 11th and 12th heroes carry no weight
      {"twelve heroes", {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 1000, 1000}, 5000, 0, 0,
       C::mode_mission, 0, 5000, 5000, 0},
      // L = (2000 + 2000 + 400) / 3 = 1466.7 is raised to last_lv 2000, plus 50
      {"last level floor", {1000}, 2000, -0.3, 6, C::mode_battle, 1, 2050, 2050, -0.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Heroes, cached levels and drift of the previous case would otherwise feed into this one.
    G::Reset();
    G::so = &store;
    OwnAt(c.heroes);
    G::last_lv = c.last_lv;
    G::lv_adjust = c.lv_adjust;
    EXPECT_EQ(G::GetStageLevel(c.act, c.mode, c.stage), c.level);
    EXPECT_EQ(G::last_lv, c.last_lv_after);
    EXPECT_DOUBLE_EQ(G::lv_adjust, c.lv_adjust_after);
    EXPECT_EQ(store.Get("last_lv"), savevalue::Int(c.last_lv_after));
  }
}

TEST_F(StageLevelTest, StoryLevelsFloorTheEarlierActs) {
  OwnAt({5000, 5000, 5000, 5000, 5000, 5000, 2000, 2000, 2000, 2000});
  G::last_lv = 3000;
  // Earlier acts are floored 300 lower per act: act 1 rises to 5075 - 300 = 4775, while act 0
  // would need only 4475 and so keeps its 4600.
  G::stage_lv[0][C::mode_story][3] = 4600;
  EXPECT_EQ(G::GetStageLevel(2, C::mode_story, 3), 5075);
  EXPECT_EQ(G::stage_lv[1][C::mode_story][3], 4775);
  EXPECT_EQ(G::stage_lv[0][C::mode_story][3], 4600);
  auto stored = savevalue::ReadStageLevels(*store.Get("stage_lv"), 40, 16, 64);
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)[1][C::mode_story][3], 4775);
  EXPECT_EQ((*stored)[2][C::mode_story][3], 5075);
}

TEST_F(StageLevelTest, DriftRecoversWhenANewLevelIsComputed) {
  OwnAt({1000});
  // With 1.6 here, computing a level raises the drift by 0.3, from -1.5 to -1.2, and uses the 1.6
  // up by setting it to 0.
  G::lv_last_adjust = 1.6;
  G::lv_adjust = -1.5;
  G::GetStageLevel(2, C::mode_mission, 0);
  EXPECT_DOUBLE_EQ(G::lv_adjust, -1.2);
  EXPECT_EQ(G::lv_last_adjust, 0);
  EXPECT_EQ(store.Get("lv_adjust"), amf::Value(G::lv_adjust));

  // A cached level is returned without touching the drift.
  G::lv_last_adjust = 1.6;
  G::GetStageLevel(2, C::mode_mission, 0);
  EXPECT_EQ(G::lv_last_adjust, 1.6);
}

TEST_F(StageLevelTest, FirstDuelOfAnActLowersTheDrift) {
  // Indexed by act. The starting drift of -0.1 lies above the caps of acts 2 to 6, so stage 0
  // pulls it down to the cap; acts 0 and 1 leave it alone, and so does stage 1 in any act tried
  // here.
  const double caps[] = {0, 0, -0.5, -1, -1.5, -2, -2};
  for (int act = 0; act <= 6; ++act) {
    SCOPED_TRACE(act);
    G::stage_lv.clear();
    G::lv_adjust = -0.1;
    G::GetStageLevel(act, C::mode_duel, 0);
    EXPECT_DOUBLE_EQ(G::lv_adjust, act < 2 ? -0.1 : caps[act]);
    G::lv_adjust = -0.1;
    G::GetStageLevel(act, C::mode_duel, 1);
    EXPECT_DOUBLE_EQ(G::lv_adjust, -0.1);
  }
}

TEST_F(StageLevelTest, CachedLevelFollowsTheLastLevel) {
  // A cached level is not frozen: with last_lv at 7000 the 2000 comes back as 3000, and the raised
  // value is saved too.
  G::stage_lv[1][C::mode_duel][2] = 2000;
  G::last_lv = 7000;
  EXPECT_EQ(G::GetStageLevel(1, C::mode_duel, 2), 3000);
  auto stored = savevalue::ReadStageLevels(*store.Get("stage_lv"), 40, 16, 64);
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)[1][C::mode_duel][2], 3000);
  // The shown level is whole thousands cut off, not rounded: 12999 gives 12.
  G::stage_lv[1][C::mode_duel][3] = 12999;
  EXPECT_EQ(G::LevelString(1, C::mode_duel, 3), "12");
}

TEST_F(StageLevelTest, AverageAndNewHeroLevels) {
  OwnAt({5000, 5000, 5000, 5000, 5000, 5000, 1000});
  EXPECT_EQ(G::AverageLevel(), 5);  // the best six only
  // OwnAt replaces the earlier heroes; if the six at 5000 were still owned, the average would stay
  // 5.
  OwnAt({2500, 2000});
  EXPECT_EQ(G::AverageLevel(), 2);  // 2.25
  OwnAt({2500, 3000});
  EXPECT_EQ(G::AverageLevel(), 3);  // 2.75
  OwnAt({5000});
  const int by_act[] = {5, 5, 5, 4, 4, 3, 2, 2};
  for (int act = 0; act <= 7; ++act) {
    G::act_reached = act;
    EXPECT_EQ(G::NewHeroLevel(), by_act[act]) << act;
  }
}

TEST_F(StageLevelTest, NoOwnedHeroGivesDefinedZeros) {
  OwnAt({});
  EXPECT_EQ(G::AverageLevel(), 0);
  EXPECT_EQ(G::NewHeroLevel(), 2);
  // Starts nonzero so that the 0 expected below proves the call wrote last_lv.
  G::last_lv = 3000;
  EXPECT_EQ(G::GetStageLevel(1, C::mode_duel, 0), 0);
  EXPECT_EQ(G::last_lv, 0);
  EXPECT_EQ(G::stage_lv[1][C::mode_duel][0], 0);
  // The cached 0 counts as not computed.
  OwnAt({4000});
  EXPECT_EQ(G::GetStageLevel(1, C::mode_duel, 0), 2719);  // (8000 + 0 + 66.67) / 3 + 30 = 2718.9
}

TEST_F(StageLevelTest, ClearAllSptBitmapCacheEmptiesEveryLoadedSprite) {
  for (const std::string id : {"horse", "lucas", "z_bandit01"}) {
    auto spt = std::make_shared<Spt>();
    spt->id = id;
    spt->renderedPic["a"].resize(3);
    spt->renderedPicH["a"].resize(2);
    spt->renderedPic_2["d"].resize(1);
    spt->renderedPic_2H["d"].resize(1);
    G::sptHash[id] = spt;
  }
  G::sptHash["pending"] = nullptr;  // a slot without a definition is passed over
  G::ClearAllSptBitmapCache();
  for (const std::string id : {"horse", "lucas", "z_bandit01"}) {
    SCOPED_TRACE(id);
    // at() throws for a lost slot, so this also checks that clearing empties the pictures but
    // leaves the sprite in the hash.
    const Spt& spt = *G::sptHash.at(id);
    EXPECT_TRUE(spt.renderedPic.empty());
    EXPECT_TRUE(spt.renderedPicH.empty());
    EXPECT_TRUE(spt.renderedPic_2.empty());
    EXPECT_TRUE(spt.renderedPic_2H.empty());
  }
}

}  // namespace
