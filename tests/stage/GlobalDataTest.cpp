/*
 * Checks the shared state in Global: reading a saved data file into attack and point tables with
 * name indexes, building the item name map, reducing a decoded picture, and starting, retrying and
 * giving up picture loads. The tests work on process-wide statics, so the fixture resets them
 * before and after each one and supplies its own clock and random source. A picture goes through
 * LoadBitmapData, which opens a loading slot and counts a trial, and then RunPngDecodes, which
 * completes the slot. Trace lines are collected, so the tests also fix what is reported and how
 * often.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/G.h"
#include "core/Runtime.h"
#include "core/Workers.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/codec/png/Png.h"
#include "platform/display/Bitmap.h"
#include "sprite/Action.h"
#include "sprite/Attack.h"
#include "sprite/Pt.h"
#include "sprite/RecordContainer.h"
#include "sprite/Spt.h"
#include "support/HeldWorkers.h"

namespace {

// Time stands still until a test writes now, so a wait can be checked to the millisecond on both
// sides of its end.
struct FakeClock : Clock {
  int64_t now = 10000;
  int64_t Milliseconds() const override { return now; }
  double EpochMilliseconds() const override { return 0; }
  LocalTime ToLocal(double) const override { return {}; }
  double FromLocal(const LocalTime&) const override { return 0; }
};

// A constant draw turns the random part of the retry wait into a known number, 0.999 x 500 =
// 499.5.
struct FakeRandom : Random {
  double value = 0.999;
  double Next() override { return value; }
  void Seed(uint64_t) override {}
  void StrongBytes(uint8_t*, int) override {}
};

// The default -1 is no valid position, so an index set while loading can be told from the one that
// was stored.
std::shared_ptr<Attack> A(const std::string& name, int i = -1) {
  auto a = std::make_shared<Attack>();
  a->name = name;
  a->i = i;
  return a;
}

std::vector<uint8_t> PngOf(int w, int h) {
  png::Picture p;
  p.width = w;
  p.height = h;
  // The cast comes first so that the product is worked out in size_t, not int. The fill is opaque
  // green, alpha in the top byte.
  p.pixels.assign(static_cast<size_t>(w) * h, 0xFF00FF00);
  return png::Encode(p);
}

// Runtime::platform is a bare pointer to a member and the trace sink captures this, so TearDown
// must clear both before the fixture is destroyed.
class GlobalDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::Reset();
    G::Reset();
    platform.clock = &clock;
    platform.random = &random;
    // As on the headless backend, a frame waits for the decodes it takes.
    platform.wait_for_workers = true;
    Runtime::platform = &platform;
    trace::SetSink([this](const std::string& l) { traces.push_back(l); });
  }
  void TearDown() override {
    trace::SetSink({});
    Runtime::platform = nullptr;
    Global::Reset();
    G::Reset();
  }
  FakeClock clock;
  FakeRandom random;
  Platform platform;
  std::vector<std::string> traces;
};

TEST_F(GlobalDataTest, ReadsAttacksAndPointsWithTheirIndexes) {
  std::vector<std::shared_ptr<Attack>> attacks = {A("_canBePicked"), A("_catcheeThrown"), A("dup"), A("_catch"),
                                                  A("", -7),         A("dup"),            A("_pick"), A("_canBeStanded"),
                                                  A("_burnOther"),   A("_shockOther")};
  auto p0 = std::make_shared<PtWithName>();
  p0->name = "hand";
  p0->x = 12;
  auto p1 = std::make_shared<PtWithName>();
  p1->name = "";
  // Saving and loading in one step makes this a round trip: whatever the writer and the reader
  // disagree on shows up in the checks below.
  Global::LoadGlobalDatFromCompressedBytes(Global::SaveGlobalDatToCompressedBytes(attacks, {p0, p1}));
  EXPECT_TRUE(Global::globalDatLoaded);
  ASSERT_EQ(Global::attack.size(), 10u);
  // Both records called "dup" stay in the table, at 2 and 5, each with its own position in i; only
  // the name lookup has to pick one.
  EXPECT_EQ(Global::attackHash.at("dup"), 5);  // the later of two names
  EXPECT_EQ(Global::attack[2]->i, 2);
  EXPECT_EQ(Global::attack[5]->i, 5);
  EXPECT_EQ(Global::attack[4]->i, -7);  // unnamed: keeps what it was read with
  EXPECT_EQ(Global::atk_canBePicked, 0);
  EXPECT_EQ(Global::atk_catcheeThrown, 1);
  EXPECT_EQ(Global::atk_catch, 3);
  EXPECT_EQ(Global::atk_pick, 6);
  EXPECT_EQ(Global::atk_canBeStanded, 7);
  EXPECT_EQ(Global::atk_burnOther, 8);
  EXPECT_EQ(Global::atk_shockOther, 9);
  EXPECT_EQ(Global::atk_ride, -1);
  // Comparing the whole list also proves that the names which were found, and the repeated and
  // empty ones, cause no line.
  EXPECT_EQ(traces, std::vector<std::string>{" Warning! attackHash _ride not found!"});
  ASSERT_EQ(Global::pt.size(), 2u);
  EXPECT_EQ(Global::ptHash.at("hand"), 0);
  EXPECT_EQ(Global::pt[0]->x, 12);
  // An empty name gets no entry, so unnamed points can be reached by position alone.
  EXPECT_EQ(Global::ptHash.count(""), 0u);
}

TEST_F(GlobalDataTest, MalformedFilesFailAndKeepTheOldIndexes) {
  // This good load sets the state that each failing load below must leave alone: one attack, with
  // _catch at index 0. A reader that filled the tables while still parsing would lose it.
  Global::LoadGlobalDatFromCompressedBytes(Global::SaveGlobalDatToCompressedBytes({A("_catch")}, {}));
  auto good = Global::SaveGlobalDatToCompressedBytes({A("a"), A("b")}, {});

  RecordContainerWriter magic;
  // The trailing space makes the text differ from the accepted "gdat", while the container itself
  // is well formed.
  magic.WriteText("gdat ");
  RecordContainerWriter huge_count;
  huge_count.WriteText("gdat");
  // The count promises a million records and none follow, so the load must end in an exception and
  // not in a table of that size.
  huge_count.WriteInt32(1000000);
  RecordContainerWriter wrong_type;
  wrong_type.WriteText("gdat");
  wrong_type.WriteInt32(1);
  // A plain number stands where the single promised attack record should be.
  wrong_type.WriteValue(amf::Value(3.5));
  RecordContainerWriter no_points;
  no_points.WriteText("gdat");
  // Zero attacks is a valid count; the data ends before the count of points that has to follow it.
  no_points.WriteInt32(0);

  const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 6)},
      {"magic", magic.Finish()},
      {"huge count", huge_count.Finish()},
      {"record of the wrong type", wrong_type.Finish()},
      {"point count missing", no_points.Finish()},
  };
  for (const auto& [name, bytes] : cases) {
    EXPECT_THROW(Global::LoadGlobalDatFromCompressedBytes(bytes), std::exception) << name;
    // ASSERT stops here on a changed size, and the streamed name tells which case did it.
    ASSERT_EQ(Global::attack.size(), 1u) << name;
    EXPECT_EQ(Global::atk_catch, 0) << name;
  }
  try {
    Global::LoadGlobalDatFromCompressedBytes(magic.Finish());
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Invalid dat file.");
  }
}

TEST_F(GlobalDataTest, IteHashMapsGroupNamesToTheirStoredIndex) {
  auto item = std::make_shared<Spt>();
  // The first element spells out std::pair so that the list has a type; the second, in bare
  // braces, is converted to it.
  for (auto [name, index] : {std::pair{"potion_red", 7}, {"castle", 2}}) {
    auto g = std::make_shared<ActionGroup>();
    g->name = name;
    // The indexes 7 and 2 differ from the positions 0 and 1, so a map built from positions would
    // fail.
    g->index = index;
    item->actionGroup.push_back(g);
  }
  Global::iteHash = {{"old", 1}};
  Global::GenerateIteHash();  // no item sprite: unchanged
  EXPECT_EQ(Global::iteHash.count("old"), 1u);
  Global::sptHash["item"] = item;
  Global::GenerateIteHash();
  // The old entry is gone: with an item sprite present the map is rebuilt, not added to.
  EXPECT_EQ(Global::iteHash, (std::unordered_map<std::string, int>{{"potion_red", 7}, {"castle", 2}}));
}

TEST_F(GlobalDataTest, ReductionFollowsThePictureRatioAndTheMark) {
  struct Case {
    double pic_r;
    bool marked;
    int w, h, want_w, want_h;
  };
  const Case cases[] = {{2, true, 101, 50, 51, 25},
                        {1.414, true, 100, 100, 71, 71},
                        {1, true, 100, 100, 100, 100},
                        {2, false, 101, 50, 101, 50}};
  for (const auto& c : cases) {
    G::pic_r = c.pic_r;
    // The scale matrix has to match the ratio, so each case sets both.
    Global::hmat = Matrix{1 / c.pic_r, 0, 0, 1 / c.pic_r, 0, 0};
    // The mark decides whether the ratio applies at all: at ratio 2, 101 x 50 becomes 51 x 25 when
    // marked (50.5 is not cut to 50) and stays 101 x 50 when not.
    Global::bmp_need_halved["p"] = c.marked;
    Global::PngLoadComplete("p", Bitmap::Create(c.w, c.h, true, 0xFFFF0000));
    Bitmap* out = Global::bitmapData.at("p").get();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Width(), c.want_w) << c.pic_r;
    EXPECT_EQ(out->Height(), c.want_h) << c.pic_r;
    // The centre is sampled because the last column may be covered only in part: 101 source
    // columns halved fill 50.5 of the 51.
    EXPECT_EQ(out->GetPixel32(c.want_w / 2, c.want_h / 2), 0xFFFF0000u);
  }
}

TEST_F(GlobalDataTest, DecodesCompleteOnALaterPollAndBadBytesStayPending) {
  Global::pngByteArray["good.png"] = PngOf(3, 2);
  Global::pngByteArray["bad.png"] = {1, 2, 3};
  Global::LoadBitmapData("good.png");
  Global::LoadBitmapData("bad.png");
  // No bytes are stored under this name, yet the call still opens a loading slot and records trial
  // 0.
  Global::LoadBitmapData("none.png");
  EXPECT_TRUE(Global::bitmapData.at("good.png").IsLoading());
  // With wait_for_workers set by the fixture, this single call waits for the decodes and takes
  // their results.
  Global::RunPngDecodes();
  ASSERT_TRUE(Global::bitmapData.at("good.png").IsLoaded());
  EXPECT_EQ(Global::bitmapData.at("good.png").get()->Width(), 3);
  EXPECT_EQ(Global::bitmapData.at("good.png").get()->GetPixel32(1, 1), 0xFF00FF00u);
  EXPECT_TRUE(Global::bitmapData.at("bad.png").IsLoading());
  EXPECT_TRUE(Global::bitmapData.at("none.png").IsLoading());
  EXPECT_EQ(Global::reloadTrial.at("none.png"), 0);
}

// On a device the frame never waits: while the queue's workers are held the
// picture stays loading (a restart meanwhile counts its trial), and the
// frame after its decode ends completes it.
TEST_F(GlobalDataTest, WithoutWaitingADecodeCompletesOnAFrameAfterItEnds) {
  platform.wait_for_workers = false;
  // The workers must be held before the load is started, or the decode could end before the first
  // check.
  HeldWorkers held;
  Global::pngByteArray["good.png"] = PngOf(3, 2);
  Global::LoadBitmapData("good.png");
  Global::RunPngDecodes();
  EXPECT_TRUE(Global::bitmapData.at("good.png").IsLoading());
  Global::LoadBitmapData("good.png");
  EXPECT_EQ(Global::reloadTrial.at("good.png"), 1);
  held.Release();
  // Settle lets the queue finish, but the slot changes only in the RunPngDecodes call after it.
  Workers::Queue().Settle();
  Global::RunPngDecodes();
  ASSERT_TRUE(Global::bitmapData.at("good.png").IsLoaded());
  EXPECT_EQ(Global::bitmapData.at("good.png").get()->Width(), 3);
}

TEST_F(GlobalDataTest, LoadPngWaitsOutTheRetryWait) {
  // LoadBitmapData does not look at the wait: three calls at one clock time count three trials.
  // LoadPng is the one that holds back.
  for (int k = 0; k < 3; ++k) Global::LoadBitmapData("p");  // trials 0, 1, 2
  ASSERT_EQ(Global::reloadTrial.at("p"), 2);
  const int64_t start = clock.now;
  // wait = 500 + 500 x 2 + 0.999 x 500, cut: 1999
  for (int64_t elapsed : {1500, 1999}) {
    clock.now = start + elapsed;
    Global::LoadPng("p");
    EXPECT_EQ(Global::reloadTrial.at("p"), 2) << elapsed;
  }
  clock.now = start + 2000;
  Global::LoadPng("p");
  EXPECT_EQ(Global::reloadTrial.at("p"), 3);
  // The new start becomes the base for the next wait.
  EXPECT_EQ(Global::startLoadTime.at("p"), start + 2000);
}

TEST_F(GlobalDataTest, APictureThatNeverDecodesIsGivenUpOnAfterBoundedTries) {
  for (int k = 0; k < 50; ++k) Global::LoadBitmapData("never.png");
  // Trials count from 0, so ten starts end at trial 9.
  EXPECT_EQ(Global::reloadTrial.at("never.png"), Global::maxPictureTrials - 1);
  EXPECT_TRUE(Global::bitmapFailed.at("never.png"));
  int errors = 0;
  // rfind with position 0 matches only at the start of the line, and the bool adds 0 or 1 to the
  // sum.
  for (const auto& t : traces) errors += t.rfind("Error! picture never.png", 0) == 0;
  EXPECT_EQ(errors, 1);
  // Starts two to ten are reloads; the forty refused calls start nothing.
  int reloads = 0;
  for (const auto& t : traces) reloads += t.rfind("reload elapsed ", 0) == 0;
  EXPECT_EQ(reloads, 9);
}

}  // namespace
