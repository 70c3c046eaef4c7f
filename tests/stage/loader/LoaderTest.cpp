/*
 * Drives the loader kept in Global's static members frame by frame and checks its progress
 * figures, registries and failure lists. A test queues work, either through StartLoad or by
 * filling the lists and phase flags itself, then alternates Loading with the polls and decodes
 * that finish what it started. Time comes from a fake clock, so retry waits are tested to the
 * millisecond. As the state is static, SetUp and TearDown both reset it; the derived fixtures skip
 * phases by marking them done.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/net/CannedNet.h"
#include "shell/GameStatics.h"
#include "sprite/DownloadSlot.h"
#include "sprite/LimbInfoFile.h"
#include "sprite/Spt.h"
#include "stage/loader/LoaderFakes.h"
#include "stage/loader/LoaderFixture.h"

namespace {

using loader_test::MatchPack;

StageRow Row(std::vector<std::string> lineup, std::vector<std::string> backgrounds) {
  StageRow row;
  row.hero_count = 1;
  row.lineup = std::move(lineup);
  row.backgrounds = std::move(backgrounds);
  row.length = 8;
  return row;
}

// The pack is built once per suite and shared by its tests, so a file one test changes stays
// changed for those after it. The derived fixtures are suites of their own, and each builds and
// deletes a pack through the same static pointer.
class LoaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pack = new MatchPack(); }
  static void TearDownTestSuite() {
    delete pack;
    pack = nullptr;
  }

  void SetUp() override {
    // Comes first, so that the stage rows and hero set below survive.
    ResetGameStatics();
    platform.clock = &clock;
    platform.random = &random;
    platform.stores = &stores;
    platform.net = &net;
    platform.package_dir = pack->Root();
    // As on the headless backend, a frame waits for the decodes it takes.
    platform.wait_for_workers = true;
    // This pointer and the trace sink below both refer to the fixture object, so TearDown must
    // clear them before the object goes.
    Runtime::platform = &platform;
    net.SetAppFolder(pack->Root());
    trace::SetSink([this](const std::string& line) { traces.push_back(line); });
    Global::stage_setting[0][1][0] = Row({"drew__3"}, {"duel0"});
    Global::stage_setting[0][4][0] = Row({"drew"}, {"battle2_a"});
    Global::gamesetup_hero = {"lucas"};
  }
  void TearDown() override {
    trace::SetSink({});
    Runtime::platform = nullptr;
    ResetGameStatics();
  }

  void Choose(int mode) {
    Global::playing_act = 0;
    Global::playing_mode = mode;
    Global::playing_round = 0;
  }

  // One frame of the loading page: a loader step, then the platform events
  // that arrive before the next frame.
  void Frame() {
    // The order matters: a picture started by this step is decoded before the next one, so it is
    // ready after a single frame.
    Global::Loading();
    DownloadSlot::Poll();
    Global::RunPngDecodes();
    clock.now += 33;
  }

  // loadpercent after StartLoad and after each frame, until the load ends.
  std::vector<int> RunLoad(int mode, int maxFrames = 400) {
    Choose(mode);
    Global::StartLoad();
    std::vector<int> seen = {Global::loadpercent};
    // The frame limit ends a load that hangs, leaving `loading` true for the caller to check. The
    // list holds one more value than the frames run.
    for (int n = 0; n < maxFrames && Global::loading; ++n) {
      Frame();
      seen.push_back(Global::loadpercent);
    }
    return seen;
  }

  bool Traced(const std::string& text) const {
    return std::any_of(traces.begin(), traces.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
  }

  static MatchPack* pack;
  loader_test::FakeClock clock;
  loader_test::FixedRandom random;
  loader_test::MemoryStores stores;
  CannedNet net;
  Platform platform;
  std::vector<std::string> traces;
};

MatchPack* LoaderTest::pack = nullptr;

TEST_F(LoaderTest, FirstDuelLoadRunsEveryPhaseInOrder) {
  // Worked by hand: 8 sprites (model0 joins as drew's reference) parsed one per
  // frame, 6 limb-picture files, then the pictures in one start and one decode.
  const std::vector<int> expected = {0,  1,  2,  2,  4,  7,  10, 13, 16, 19, 22, 25,
                                     25, 32, 40, 47, 55, 62, 70, 70, 100};
  // The sprite values fit 2 + 23 x k / 8 rounded down, where k = 1 gives 4.875 and shows 4. The
  // limb-file values fit 25 + 45 x k / 6, where k = 1 gives 32.5 and shows 32. The bar stays at 70
  // while the pictures start and reaches 100 once they are decoded.
  EXPECT_EQ(RunLoad(Global::s_duel), expected);
  EXPECT_FALSE(Global::loading);
  EXPECT_FALSE(Global::loadFailed);
  EXPECT_TRUE(Global::globalDatLoaded);
  EXPECT_TRUE(Global::allBgiLoaded);
  EXPECT_TRUE(Global::demandSptLoaded && Global::demandLmiLoaded && Global::demandBmpLoaded);
}

TEST_F(LoaderTest, FirstLoadSeedsTheRandomTableAndSetsTheShadow) {
  // The expected table is made by hand from seeds of 2500 and copied before Reset. The loader's
  // table matches it when both seeds are drawn as 0.25 x 10000 = 2500 before the table is
  // generated.
  Global::randomseed1 = Global::randomseed2 = 2500;
  Global::GenerateRandomNumbers();
  const std::vector<double> seededWith2500 = Global::r;
  Global::Reset();
  Global::stage_setting[0][1][0] = Row({"drew__3"}, {"duel0"});
  Global::gamesetup_hero = {"lucas"};

  random.value = 0.25;  // seeds 0.25 x 10000
  RunLoad(Global::s_duel);
  EXPECT_EQ(Global::r, seededWith2500);
  ASSERT_TRUE(Global::shadowBm);
  // Comparing pointers shows that the shadow is the registry's own bitmap, not a second decode of
  // it.
  EXPECT_EQ(Global::shadowBm.get(), Global::bitmapData.at("png_global/shadow.png").get());
}

TEST_F(LoaderTest, EverythingADuelNeedsIsInTheRegistries) {
  RunLoad(Global::s_duel);
  for (const char* id : {"model0", "global", "item", "lucas", "drew", "horse", "horse_monster", "horse_triceratops"}) {
    EXPECT_TRUE(Global::sptHash.count(id)) << id;
  }
  for (const char* file : {"item", "bg", "lucas", "drew", "global", "animal"}) {
    const std::string path = std::string("lmi_data/") + file + ".lmi";
    ASSERT_TRUE(Global::limbInfoFile.count(path)) << path;
    EXPECT_TRUE(Global::limbInfoFile.at(path).IsLoaded()) << path;
  }
  std::vector<std::string> pictures = {"png_bg/duel0.png", "png_global/HIT.png", "png_global/shadow.png",
                                       "png_global/shadowB.png", loader_test::ItemPicture(0),
                                       loader_test::ItemPicture(2), loader_test::ItemPicture(3)};
  for (const char* id : {"lucas", "drew", "horse"}) {
    for (const auto& p : loader_test::CharacterPictures(id)) pictures.push_back(p);
  }
  for (const auto& p : pictures) {
    ASSERT_TRUE(Global::bitmapData.count(p)) << p;
    EXPECT_TRUE(Global::bitmapData.at(p).IsLoaded()) << p;
  }
  // No stage of this match and no character creates the flag.
  EXPECT_FALSE(Global::bmpFilesToLoad.count(loader_test::ItemPicture(1)));
}

// The registries outlive a load, so the second one skips the steps at 1 and 2 and jumps at once to
// the end of each phase already complete.
TEST_F(LoaderTest, ALaterMatchStartsWithTheSpritePhaseAndDecodesItsBackgroundsAgain) {
  RunLoad(Global::s_duel);
  const size_t listed = Global::sptFilesToLoad.size();
  // Everything is in: sprites and limb files finish in one call each; of the
  // 15 pictures only the stage's background was dropped (14 / 15 x 30 + 70).
  const std::vector<int> expected = {0, 25, 70, 98, 100};
  EXPECT_EQ(RunLoad(Global::s_duel), expected);
  // The first load leaves the count at 0, so decoding the background again makes it 1.
  EXPECT_EQ(Global::reloadTrial.at("png_bg/duel0.png"), 1);
  EXPECT_TRUE(Global::bitmapData.at("png_bg/duel0.png").IsLoaded());
  // The same sprites queued again are not listed again.
  EXPECT_EQ(Global::sptFilesToLoad.size(), listed);
}

// The trial count of a background picture runs on over the run; the give-up
// bound counts the restarts of one load.
TEST_F(LoaderTest, SlowPictureRestartsSpreadOverLoadsNeverFailALaterLoad) {
  const std::string picture = "png_bg/duel0.png";
  RunLoad(Global::s_duel);
  for (int load = 0; load < 11; ++load) {
    Choose(Global::s_duel);
    Global::StartLoad();
    bool stalled = false;
    for (int n = 0; n < 400 && Global::loading; ++n) {
      Global::Loading();
      DownloadSlot::Poll();
      // Acts once per load, the first time the picture is seen pending. Skipping the decode and
      // moving the clock by a minute makes the next Loading call restart it.
      if (!stalled && Global::bitmapData.count(picture) && Global::bitmapData.at(picture).IsLoading()) {
        // No decode this frame, and the next comes after any retry wait.
        stalled = true;
        clock.now += 60000;
        continue;
      }
      Global::RunPngDecodes();
      clock.now += 33;
    }
    EXPECT_FALSE(Global::loading) << load;
    EXPECT_FALSE(Global::loadFailed) << load;
    EXPECT_TRUE(Global::bitmapData.at(picture).IsLoaded()) << load;
  }
  // The first load started it once; every later one started it and restarted it once.
  EXPECT_EQ(Global::reloadTrial.at(picture), 22);

  // Ten starts within one load that never decode still fail that load.
  Global::pngByteArray[picture] = {0x89, 'P', 'N', 'G'};
  Choose(Global::s_duel);
  Global::StartLoad();
  for (int n = 0; n < 400 && Global::loading; ++n) {
    Frame();
    // Carries each frame past the retry wait, so the ten tries fit in the frame limit.
    clock.now += 60000;
  }
  EXPECT_FALSE(Global::loading);
  EXPECT_TRUE(Global::loadFailed);
  EXPECT_EQ(Global::loadFailedPaths, std::vector<std::string>{picture});
  EXPECT_TRUE(Traced("Error! picture " + picture + " not decoded after 10 tries"));
}

TEST_F(LoaderTest, BattleLoadBringsTheSoldiersAndTheItemLayer) {
  const std::vector<int> seen = RunLoad(Global::s_battle);
  EXPECT_FALSE(Global::loading);
  EXPECT_FALSE(Global::loadFailed);
  EXPECT_EQ(seen.back(), 100);
  for (const char* id : {"z_villager01", "z_axeman", "z_skull", "z_cavalry01"}) EXPECT_TRUE(Global::sptHash.count(id));
  // The flag comes from the item layer of battle2_a; the duel stage has no such layer.
  EXPECT_TRUE(Global::itemAgToLoad.count("flag0"));
  EXPECT_TRUE(Global::bitmapData.at(loader_test::ItemPicture(1)).IsLoaded());
  EXPECT_TRUE(Global::bitmapData.at("png_bg/battle2_a.png").IsLoaded());
  // The sprite phase may fall when references join; later phases only rise.
  const auto limbPhase = std::find(seen.begin(), seen.end(), 25);
  EXPECT_TRUE(std::is_sorted(limbPhase, seen.end()));
}

TEST_F(LoaderTest, AReferenceChainIsLoadedDeepestFirstOnePerCall) {
  // Marking the first two phases done takes Loading straight to the sprite phase, without
  // StartLoad.
  Global::globalDatLoaded = Global::allBgiLoaded = true;
  Global::loading = true;
  Global::SptFilesToLoad_push("leo");
  Global::Loading();
  // leo waits for lucas, lucas for model0, which is parsed in the same call.
  EXPECT_EQ(Global::sptFilesToLoad,
            (std::vector<std::string>{"spt_data/leo.spt", "spt_data/lucas.spt", "spt_data/model0.spt"}));
  EXPECT_TRUE(Global::sptHash.count("model0"));
  EXPECT_FALSE(Global::sptHash.count("lucas"));
  // Each later call parses one more sprite, working back up the chain: lucas on the second, leo on
  // the third.
  Global::Loading();
  EXPECT_TRUE(Global::sptHash.count("lucas"));
  EXPECT_FALSE(Global::sptHash.count("leo"));
  Global::Loading();
  EXPECT_TRUE(Global::sptHash.count("leo"));
}

TEST_F(LoaderTest, ASpriteWithoutReferenceRowLoadsWithAWarning) {
  Global::globalDatLoaded = Global::allBgiLoaded = true;
  Global::loading = true;
  Global::SptFilesToLoad_push("lucas");
  Global::SptRefList.erase("spt_data/lucas.spt");
  Global::Loading();
  EXPECT_TRUE(Traced("WARNING!!! spt_data/lucas.spt missing SptRefList[]!!!"));
  EXPECT_TRUE(Global::sptHash.count("lucas"));
}

// The suffix is dropped when one character follows the two underscores. `lucas__31` has two, and
// in `a__3` a single letter would remain, so both are kept whole.
TEST_F(LoaderTest, QueuingDropsOnlyAOneLetterLookSuffix) {
  struct Case {
    const char* ref;
    const char* path;
  };
  const Case cases[] = {{"lucas__3", "spt_data/lucas.spt"},
                        {"lucas__31", "spt_data/lucas__31.spt"},
                        {"a__3", "spt_data/a__3.spt"},
                        {"leo", "spt_data/leo.spt"}};
  for (const auto& c : cases) {
    // The list and its hash are cleared together, so that each case starts with nothing queued.
    Global::sptFilesToLoad.clear();
    Global::sptFilesToLoad_hash.clear();
    Global::SptFilesToLoad_push_with_app_check(c.ref);
    EXPECT_EQ(Global::sptFilesToLoad, std::vector<std::string>{c.path}) << c.ref;
  }
  // The last case already queued leo, so these two are repeats and the count stays at 1.
  Global::SptFilesToLoad_push("leo");
  Global::SptFilesToLoad_push("leo");
  EXPECT_EQ(std::count(Global::sptFilesToLoad.begin(), Global::sptFilesToLoad.end(), "spt_data/leo.spt"), 1);
}

// The picture phase alone, with its files already in.
class PicturePhaseTest : public LoaderTest {
 protected:
  void SetUp() override {
    // Must run before the rest, as it resets the statics filled below.
    LoaderTest::SetUp();
    Global::globalDatLoaded = Global::allBgiLoaded = true;
    Global::demandSptLoaded = Global::demandLmiLoaded = true;
    Global::loading = true;
    // Takes the place of the table that a full load generates in a phase skipped here.
    Global::r.assign(Global::random_table_size, 0.5);
    for (const char* shadow : {"png_global/shadow.png", "png_global/shadowB.png"}) {
      // Nothing in these tests queues the shadows, so they are entered as already loaded; a load
      // takes its shadow from this registry.
      Global::bitmapData[shadow] = LoadSlot<Bitmap>::Of(Bitmap::Create(2, 2, true, 0));
    }
  }
  void Queue(const std::string& path, bool withBytes = true) {
    Global::bmpFilesToLoad[path] = path;
    if (withBytes) Global::pngByteArray[path] = loader_test::Png(4, 4);
  }
  static int Pending() {
    int n = 0;
    for (const auto& [path, slot] : Global::bitmapData) n += slot.IsLoading();
    return n;
  }
};

TEST_F(PicturePhaseTest, AtMostThirtyPicturesStartPerCall) {
  // One more than a call may start: the first call takes 30, the second the last one. The clock
  // does not move between them, so the 30 pending are not restarted and keep trial 0.
  for (int k = 0; k < 31; ++k) Queue("png_x/" + std::to_string(k) + ".png");
  Global::Loading();
  EXPECT_EQ(Pending(), 30);
  EXPECT_EQ(Global::loadpercent, 70);
  Global::Loading();
  EXPECT_EQ(Pending(), 31);
  for (const auto& [path, trial] : Global::reloadTrial) EXPECT_EQ(trial, 0) << path;
  Global::RunPngDecodes();
  Global::Loading();
  EXPECT_EQ(Global::loadpercent, 100);
  EXPECT_FALSE(Global::loading);
}

TEST_F(PicturePhaseTest, APendingPictureRestartsOnlyAfterItsWait) {
  random.value = 0.5;
  Queue("png_x/slow.png");
  Global::Loading();
  // Trial 0: 500 + 0 + 250 ms
  clock.now += 750;
  Global::Loading();
  EXPECT_EQ(Global::reloadTrial.at("png_x/slow.png"), 0);
  // At exactly 750 ms nothing restarts; the wait has to be exceeded, which happens at 751.
  clock.now += 1;
  Global::Loading();
  EXPECT_EQ(Global::reloadTrial.at("png_x/slow.png"), 1);
}

TEST_F(PicturePhaseTest, NothingQueuedIsAFullBar) {
  // With no pictures there is no share to work out, yet the bar must reach 100 and the load end in
  // this one call.
  Global::Loading();
  EXPECT_EQ(Global::loadpercent, 100);
  EXPECT_FALSE(Global::loading);
  EXPECT_FALSE(Global::loadFailed);
}

TEST_F(PicturePhaseTest, APictureNoFileCarriesEndsTheLoadWithAFailure) {
  Queue("png_x/there.png");
  Queue("png_x/nowhere.png", false);
  Global::Loading();
  // A picture without bytes does not end the load while another is pending; the failure comes once
  // nothing is left to wait for.
  EXPECT_TRUE(Global::loading);
  Global::RunPngDecodes();
  Global::Loading();
  EXPECT_FALSE(Global::loading);
  EXPECT_TRUE(Global::loadFailed);
  EXPECT_EQ(Global::loadFailedPaths, std::vector<std::string>{"png_x/nowhere.png"});
  // One of the two pictures is in: 70 + 30 x 1 / 2 = 85.
  EXPECT_EQ(Global::loadpercent, 85);
}

TEST_F(PicturePhaseTest, APictureThatNeverDecodesIsGivenUpOnAfterBoundedTries) {
  Global::pngByteArray["png_x/broken.png"] = {1, 2, 3};
  Global::bmpFilesToLoad["png_x/broken.png"] = "png_x/broken.png";
  for (int frame = 0; frame < 2000 && Global::loading; ++frame) {
    Global::Loading();
    Global::RunPngDecodes();
    // Up to 2000 frames of 100 ms leave 200000 ms for all the waits between tries.
    clock.now += 100;
  }
  EXPECT_FALSE(Global::loading);
  EXPECT_TRUE(Global::loadFailed);
  EXPECT_EQ(Global::loadFailedPaths, std::vector<std::string>{"png_x/broken.png"});
}

class DownloadTest : public LoaderTest {
 protected:
  void SetUp() override {
    LoaderTest::SetUp();
    Global::globalDatLoaded = Global::allBgiLoaded = true;
    Global::loading = true;
    Global::r.assign(Global::random_table_size, 0.5);
    // model0 goes first, so lucas finds its reference already read and can follow on the next
    // call.
    for (const char* id : {"model0", "lucas"}) Global::SptFilesToLoad_push(id);
  }
};

TEST_F(DownloadTest, AFileThePackageDoesNotCarryIsFetchedFromTheApplicationFolder) {
  // Erasing the entry makes the loader treat the file as not carried, though it is still in the
  // pack folder, from which the fake net serves it.
  Global::sptFilesEmbedded.erase("spt_data/lucas.spt");
  for (int n = 0; n < 10 && !Global::demandSptLoaded; ++n) Frame();
  EXPECT_TRUE(Global::demandSptLoaded);
  EXPECT_TRUE(Global::sptHash.count("lucas"));
  ASSERT_EQ(net.Requests().size(), 1u);
  EXPECT_NE(net.Requests()[0].url.find("spt_data/lucas.spt"), std::string::npos);
}

TEST_F(DownloadTest, AFileThatNeverArrivesEndsTheLoadAfterBoundedRetries) {
  Global::sptFilesEmbedded.erase("spt_data/lucas.spt");
  net.SetAppFolder("");
  int frames = 0;
  for (; frames < 200 && Global::loading; ++frames) Frame();
  EXPECT_FALSE(Global::loading);
  EXPECT_TRUE(Global::loadFailed);
  EXPECT_EQ(Global::loadFailedPaths, std::vector<std::string>{"spt_data/lucas.spt"});
  // Requests and recorded errors both stop at the bound, so each failed try costs one request and
  // none follows the last.
  EXPECT_EQ(static_cast<int>(net.Requests().size()), Global::maxFileTrials);
  EXPECT_EQ(Global::fileLoadError.at("spt_data/lucas.spt"), Global::maxFileTrials);
  EXPECT_FALSE(Global::demandSptLoaded);
}

TEST_F(DownloadTest, AStalledDownloadStartsAgainAfterItsWait) {
  Global::sptFilesEmbedded.erase("spt_data/lucas.spt");
  net.SetAppFolder("");
  CannedReply never;
  // A delay far longer than the test runs, so the request stays open.
  never.delay_polls = 1 << 30;
  net.SetReply("./spt_data/lucas.spt", never);
  Global::Loading();  // model0
  Global::Loading();  // lucas: first download
  ASSERT_EQ(net.Requests().size(), 1u);
  // Trial 0: 3000 + 0 + 100 ms without progress.
  clock.now += 3100;
  Global::Loading();
  EXPECT_EQ(net.Requests().size(), 1u);
  // 3100 ms is still within the wait; 3101 is past it and brings the second request.
  clock.now += 1;
  Global::Loading();
  EXPECT_EQ(net.Requests().size(), 2u);
  EXPECT_EQ(Global::reloadTrial.at("spt_data/lucas.spt"), 1);
}

TEST_F(DownloadTest, ACarriedFileThatDoesNotReadEndsTheLoadWithAFailure) {
  // Written into the suite's shared pack, where it stays; no other test of this suite queues kids.
  // The file is found in the package but cannot be read as a sprite.
  pack->Put("spt_data/kids.spt", {0x0C, 0x03, 0x01});
  Global::SptFilesToLoad_push("kids");
  for (int n = 0; n < 20 && Global::loading; ++n) Frame();
  EXPECT_FALSE(Global::loading);
  EXPECT_TRUE(Global::loadFailed);
  EXPECT_NE(std::find(Global::loadFailedPaths.begin(), Global::loadFailedPaths.end(), "spt_data/kids.spt"),
            Global::loadFailedPaths.end());
}

}  // namespace
