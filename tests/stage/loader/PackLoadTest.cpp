/*
 * Drives the game's real loader over a built data pack without a display and checks what ends up
 * in the Global registries. The fixture installs a headless platform and a trace sink that
 * collects error lines. Load picks a stage, starts loading and steps it frame by frame, and
 * ExpectEverythingIn then compares the lists of files to load with the slots that were filled.
 * Each test runs one game mode and adds its own checks on sprites or progress. Without global.dat
 * in the pack folder the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/AppShell.h"
#include "shell/GameStatics.h"
#include "sprite/DownloadSlot.h"
#include "stage/Story.h"
#include "sprite/LimbInfoFile.h"
#include "sprite/Spt.h"
#include "stage/Bg.h"

namespace {

std::filesystem::path PackDir() {
  if (const char* build = std::getenv("KORDAVINE_BUILD_DIR")) return std::filesystem::path(build) / "data";
  return KORDAVINE_PACK_DIR;
}

// The first stage of `mode` in act 0 that names a background.
bool ChooseFirstStage(int mode) {
  // Reads the stage table before loading starts, so it must be filled by then. When no stage fits,
  // the function returns false and the playing_* values keep what they held.
  const auto& stages = Global::stage_setting[0][mode];
  for (size_t n = 0; n < stages.size(); ++n) {
    if (stages[n].Has(7) && !stages[n].backgrounds.empty()) {
      Global::playing_act = 0;
      Global::playing_mode = mode;
      Global::playing_round = static_cast<int>(n);
      return true;
    }
  }
  return false;
}

// Steps the loader on the headless backend over the sample data pack, one
// loader call per frame, and checks that the match has all it needs.
class PackLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp before a platform exists. GoogleTest still runs TearDown after it,
    // which works because resetting an empty unique_ptr does nothing.
    if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
    ResetGameStatics();
    HeadlessOptions options;
    options.package_dir = PackDir().string();
    headless = std::make_unique<HeadlessPlatform>(options);
    // Runtime holds a plain pointer into the object owned by `headless`, so the platform has to
    // outlive each use the game makes of it.
    Runtime::platform = &headless->Bundle();
    trace::SetSink([this](const std::string& line) {
      if (line.rfind("Error!", 0) == 0) errors.push_back(line);
    });
  }
  void TearDown() override {
    // The sink captures this fixture and Runtime points into `headless`, so both links are cut
    // before the objects behind them go.
    trace::SetSink({});
    Runtime::platform = nullptr;
    headless.reset();
    ResetGameStatics();
  }

  std::vector<int> Load(int mode, const std::vector<std::string>& heroes) {
    EXPECT_TRUE(ChooseFirstStage(mode));
    Global::gamesetup_hero = heroes;
    Global::StartLoad();
    std::vector<int> percents;
    // The frame cap turns a loader that never finishes into a failure instead of a hang: `loading`
    // is then still true and ExpectEverythingIn reports it.
    for (int frame = 0; frame < 2000 && Global::loading; ++frame) {
      headless->RunFrame([&](Platform&) {
        Global::Loading();
        DownloadSlot::Poll();
        Global::RunPngDecodes();
      });
      // Taken after the frame has run, so entry 0 is the progress after the first loader call and
      // the last entry belongs to the frame that ended the load.
      percents.push_back(Global::loadpercent);
    }
    return percents;
  }

  static void Report(const char* name, const std::vector<int>& percents) {
    std::cout << name << ": " << percents.size() << " frames; loadpercent";
    for (int p : percents) std::cout << ' ' << p;
    std::cout << '\n';
  }

  void ExpectEverythingIn() {
    EXPECT_FALSE(Global::loading);
    EXPECT_FALSE(Global::loadFailed);
    for (const auto& e : errors) ADD_FAILURE() << e;
    for (const auto& path : Global::sptFilesToLoad) {
      // The ASSERT stops this helper before at() can throw on a missing key. It returns from the
      // helper only, so the calling test goes on.
      ASSERT_TRUE(Global::spt.count(path)) << path;
      EXPECT_TRUE(Global::spt.at(path).IsLoaded()) << path;
    }
    for (const auto& path : Global::lmiFilesToLoad) {
      ASSERT_TRUE(Global::limbInfoFile.count(path)) << path;
      EXPECT_TRUE(Global::limbInfoFile.at(path).IsLoaded()) << path;
    }
    // An empty list would let the loop below pass without checking a single picture.
    EXPECT_FALSE(Global::bmpFilesToLoad.empty());
    for (const auto& [path, same] : Global::bmpFilesToLoad) {
      ASSERT_TRUE(Global::bitmapData.count(path)) << path;
      EXPECT_TRUE(Global::bitmapData.at(path).IsLoaded()) << path;
    }
    for (const auto& id : Global::bgToLoad) EXPECT_TRUE(Global::bg.count(id)) << id;
    EXPECT_TRUE(Global::shadowBm);
    EXPECT_TRUE(Global::itemAgToLoad.count("fire_explode"));
  }

  std::unique_ptr<HeadlessPlatform> headless;
  std::vector<std::string> errors;
};

TEST_F(PackLoadTest, DuelStageLoadsFrameByFrame) {
  const std::vector<int> percents = Load(Global::s_duel, {"lucas"});
  Report("duel", percents);
  ExpectEverythingIn();
  // Guards the fixed indexes that follow.
  ASSERT_GE(percents.size(), 3u);
  EXPECT_EQ(percents[0], 1);
  EXPECT_EQ(percents[1], 2);
  EXPECT_EQ(percents.back(), 100);
  EXPECT_TRUE(Global::sptHash.count("lucas"));
}

TEST_F(PackLoadTest, BattleStageLoadsFrameByFrame) {
  const std::vector<int> percents = Load(Global::s_battle, {"lucas"});
  Report("battle", percents);
  ExpectEverythingIn();
  EXPECT_EQ(percents.back(), 100);
  for (const char* id : {"z_villager01", "z_axeman", "z_archer01"}) EXPECT_TRUE(Global::sptHash.count(id)) << id;
}

TEST_F(PackLoadTest, MissionStageLoadsEveryCharacterOfTheStoryItsWaveMakes) {
  ASSERT_TRUE(ChooseFirstStage(Global::s_mission));
  // The background is set before the story is generated, and Load later runs the same stage
  // search, which lands on the same round as long as the table is unchanged.
  Global::playing_bg = Global::stage_setting[0][Global::s_mission][Global::playing_round].backgrounds[0];
  AppShell::GenMissionStory();
  ASSERT_TRUE(Global::storyChosen);
  std::vector<std::string> cast;
  for (const auto& bar : Global::storyChosen->bar) {
    // Bars, their object lists, entries and id lists may each be null, and such gaps are skipped.
    // Ids that occur twice stay in `cast`, which merely repeats a check.
    if (!bar || !bar->obj) continue;
    for (const auto& entry : *bar->obj)
      if (entry && entry->id) cast.insert(cast.end(), entry->id->begin(), entry->id->end());
  }
  ASSERT_FALSE(cast.empty()) << "the wave string spawns someone";
  const std::vector<int> percents = Load(Global::s_mission, {"lucas"});
  Report("mission", percents);
  ExpectEverythingIn();
  for (const auto& id : cast) EXPECT_TRUE(Global::sptHash.count(id)) << id;
  EXPECT_TRUE(Global::bg.count(Global::playing_bg)) << Global::playing_bg;
}

}  // namespace
