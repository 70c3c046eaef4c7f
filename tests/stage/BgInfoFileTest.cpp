/*
 * Saves sample stages, loads them back and checks the result together with what the load
 * registers: stages by id in Global::bg and the file by path in Global::bgInfoFile. Loading also
 * prepares the stages, deriving doubled sizes, group 0, ssy values and obstacles. An unreadable
 * file throws and registers nothing, while an outline that never ends costs only itself. Both maps
 * are global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/codec/zlib/Zlib.h"
#include "sprite/RecordContainer.h"
#include "stage/BgInfoFile.h"

namespace {

// Mixes members the load fills in, such as an ssy of 0 or the absent groups, with members it must
// keep, such as the ssy of castle and the empty inner list in invade_order. Each call builds new
// objects, so a test can change one stage alone.
std::shared_ptr<Bg> SampleStage(const std::string& id) {
  auto b = std::make_shared<Bg>();
  b->id = id;
  b->w = 1500;
  b->h = 400;
  b->topY = 150;
  b->botY = 390;
  b->battleteamno = 3;
  b->group.clear();  // stored without groups
  auto ws = std::make_shared<Bg_workspace>();
  ws->id = "ws";
  auto pic = std::make_shared<Bg_workspacePic>();
  pic->bitmapPath = "png_bg\\forest\\sky.png";
  pic->scaleX = 1.5;
  ws->pic.push_back(pic);
  auto cap = std::make_shared<Bg_workspaceCap>();
  cap->layerId = "sky";
  cap->ss = 0.5;  // ssy 0 stands for ss
  ws->cap.push_back(cap);
  auto cap2 = std::make_shared<Bg_workspaceCap>();
  cap2->layerId = "hill";
  cap2->ss = 0.8;
  cap2->ssy = 0.3;
  ws->cap.push_back(cap2);
  b->workspace.push_back(ws);
  auto sky = std::make_shared<Bg_layer>();
  sky->id = "sky";
  sky->ss = 0.25;
  b->layer.push_back(sky);
  auto anon = std::make_shared<Bg_layer>();  // no id: in no group
  b->layer.push_back(anon);
  auto castle = std::make_shared<Bg_layer>();
  castle->id = "castle";
  castle->isItem = true;
  castle->z = 200;
  castle->ss = 0.7;
  castle->ssy = 0.9;
  b->layer.push_back(castle);
  Bg_obsEdit e;
  e.id = "rock";
  e.bx1 = 10;
  e.bx2 = 20;
  e.by2 = 10;
  for (auto [x, y] : {std::pair{10, 0}, {20, 0}, {20, 10}}) {
    Bg_obsPt p;
    p.x = x;
    p.y = y;
    e.pt.push_back(p);
  }
  b->obsEdit.push_back(e);
  Bg_region r;
  r.w = 100;
  r.near = {true, false};
  r.to1 = {-1, 2};
  b->region.push_back(r);
  b->keypoint.push_back(Bg_keypoint{5, 6, 0});
  Bg_team_ai t;
  t.start_pt = 1;
  t.invade_order = {{0, 1, -1}, {}};
  b->team_ai.push_back(t);
  return b;
}

// The parameter picks the stored form, true for BgO and false for Bg. The TEST_F tests have no
// parameter and must not call GetParam.
class BgInfoFileTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    Global::Reset();
    trace::SetSink([this](const std::string& l) { traces.push_back(l); });
  }
  void TearDown() override {
    // The sink captures this, so it has to go before the fixture is destroyed.
    trace::SetSink({});
    Global::Reset();
  }
  std::vector<std::string> traces;
};

TEST_P(BgInfoFileTest, ReadsBothFormsAndPreparesEveryStage) {
  BgInfoFile file;
  file.bg = {SampleStage("forest"), SampleStage("dup")};
  auto later = SampleStage("dup");
  later->w = 777;
  file.bg.push_back(later);
  auto bytes = BgInfoFile::SaveToCompressedBytes(file, GetParam());

  auto read = BgInfoFile::LoadFromCompressedBytes(bytes, "bgi_data/bg0.bgi");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->bg.size(), 3u);
  EXPECT_EQ(Global::bg.at("dup")->w, 777);  // the later stage of an id wins
  const Bg& b = *Global::bg.at("forest");
  EXPECT_EQ(b.w, 1500);
  // Stage measures are doubled: 390 x 2 = 780, 150 x 2 = 300 and 1500 x 2 = 3000.
  EXPECT_EQ(b.botY2, 780);
  EXPECT_EQ(b.topY2, 300);
  EXPECT_EQ(b.w2, 3000);
  EXPECT_EQ(b.battleteamno, 3);
  ASSERT_EQ(b.group.size(), 1u);
  EXPECT_EQ(b.group[0]->id, "0");
  EXPECT_EQ(b.group[0]->w, 1500);
  EXPECT_EQ(b.group[0]->h, 400);
  ASSERT_EQ(b.group[0]->layer.size(), 2u);  // the layer without id is left out
  // An ssy of 0 takes over ss, here 0.25; castle keeps its own 0.9.
  EXPECT_EQ(b.layer[0]->ssy, 0.25);
  EXPECT_EQ(b.layer[2]->ssy, 0.9);
  EXPECT_EQ(b.workspace[0]->cap[0]->ssy, 0.5);
  EXPECT_EQ(b.workspace[0]->cap[1]->ssy, 0.3);
  EXPECT_EQ(b.workspace[0]->pic[0]->bitmapPath, "png_bg/forest/sky.png");
  EXPECT_EQ(b.workspace[0]->pic[0]->scaleX, 1.5);
  EXPECT_TRUE(b.layer[2]->isItem);
  ASSERT_EQ(b.obs.size(), 1u);
  EXPECT_EQ(b.obs[0].x, 20);
  EXPECT_EQ(b.obs[0].pt.size(), 3u);
  ASSERT_EQ(b.region.size(), 1u);
  EXPECT_EQ(b.region[0].near, (std::vector<bool>{true, false}));
  EXPECT_EQ(b.region[0].to1, (std::vector<int>{-1, 2}));
  EXPECT_EQ(b.keypoint[0].z, 6);
  EXPECT_EQ(b.team_ai[0].invade_order, (std::vector<std::vector<int>>{{0, 1, -1}, {}}));

  // A second call for the path returns the registered file without reading.
  EXPECT_EQ(BgInfoFile::LoadFromCompressedBytes({}, "bgi_data/bg0.bgi"), read);
}

INSTANTIATE_TEST_SUITE_P(Forms, BgInfoFileTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("BgO") : std::string("Bg"); });

TEST_F(BgInfoFileTest, GroupZeroCoversTheStageWhateverTheFileStores) {
  BgInfoFile file;
  auto b = SampleStage("s");
  auto g0 = std::make_shared<Bg_layerGroup>("0");
  g0->x = 50;
  g0->w = 3;
  auto g1 = std::make_shared<Bg_layerGroup>("far");
  g1->x = 40;
  g1->y = 30;
  g1->w = 200;
  g1->h = 100;
  b->group = {g0, g1};
  b->obsEdit[0].groupId = "0";  // outlines see the stored position of group "0"
  b->layer[0]->groupId = "far";
  file.bg = {b};
  BgInfoFile::LoadFromCompressedBytes(BgInfoFile::SaveToCompressedBytes(file, true), "");
  const Bg& r = *Global::bg.at("s");
  // The outline has to be built before group 0 is reset to x 0: the stored 50 gives (10 + 50) x 2
  // = 120, the other order would give 20.
  EXPECT_EQ(r.obs[0].x, (10 + 50) * 2);
  EXPECT_EQ(r.group[0]->x, 0);
  EXPECT_EQ(r.group[0]->w, 1500);
  EXPECT_EQ(r.group[1]->x, 40);
  EXPECT_EQ(r.group[1]->w, 200);
  ASSERT_EQ(r.group[1]->layer.size(), 1u);
  EXPECT_EQ(r.group[1]->layer[0]->id, "sky");
  EXPECT_TRUE(Global::bgInfoFile.empty());  // no path: not registered by path
}

TEST_F(BgInfoFileTest, WrongMagicFailsAfterItsTraceLine) {
  RecordContainerWriter w;
  // The magic is case-sensitive, so this matches neither form. The trace line comes before the
  // rejection and names BgO all the same.
  w.WriteText("bg");
  try {
    BgInfoFile::LoadFromCompressedBytes(w.Finish(), "p");
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Invalid Bg file.");
  }
  EXPECT_EQ(traces, std::vector<std::string>{"loading BgO"});
  EXPECT_TRUE(Global::bg.empty());
  EXPECT_TRUE(Global::bgInfoFile.empty());
}

TEST_F(BgInfoFileTest, MalformedFilesFailCleanlyAndRegisterNothing) {
  BgInfoFile good;
  good.bg = {SampleStage("s")};
  auto bytes = BgInfoFile::SaveToCompressedBytes(good, false);

  // The magic is right, but a string follows where the record belongs.
  RecordContainerWriter wrong_type;
  wrong_type.WriteText("BgO");
  wrong_type.WriteValue(amf::Value("not a record"));

  RecordContainerWriter bad_member;
  bad_member.WriteText("BgO");
  auto rec = std::make_shared<amf::Object>();
  rec->class_name = "Data.BgInfoFile";
  // The record type fits, but its bg member is a number instead of a list of stages.
  rec->members.emplace_back("bg", amf::Value(int32_t{5}));
  bad_member.WriteValue(amf::Value(rec));

  RecordContainerWriter truncated_body;
  truncated_body.WriteText("Bg");

  const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"truncated", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
      {"not a byte array", {0x06, 0x05, 'a', 'b'}},
      {"record missing", truncated_body.Finish()},
      {"record of the wrong type", wrong_type.Finish()},
      {"member of the wrong type", bad_member.Finish()},
  };
  for (const auto& [name, data] : cases) {
    // The cases share one path: if a failed load registered it, the next case would be handed that
    // file and would not throw.
    EXPECT_THROW(BgInfoFile::LoadFromCompressedBytes(data, "bgi_data/bg0.bgi"), std::exception) << name;
    EXPECT_TRUE(Global::bg.empty()) << name;
    EXPECT_TRUE(Global::bgInfoFile.empty()) << name;
  }
}

// Data that only one outline gets wrong never costs the file its stages.
TEST_F(BgInfoFileTest, AnOutlineThatNeverEndsIsSkippedAndTheFileKept) {
  BgInfoFile file;
  file.bg = {SampleStage("loop"), SampleStage("fine")};
  // Copied before xDiv changes, so wall does not inherit the endless step and must survive with x
  // 30 x 2 = 60.
  Bg_obsEdit second = file.bg[0]->obsEdit[0];
  second.id = "wall";
  second.bx1 = 30;
  file.bg[0]->obsEdit[0].xDiv = -5;  // x 10 is below 1500: would never end
  file.bg[0]->obsEdit.push_back(second);
  for (bool amf3 : {false, true}) {
    // Without the reset the second form would just get the file registered for p by the first.
    Global::Reset();
    traces.clear();
    ASSERT_NO_THROW(BgInfoFile::LoadFromCompressedBytes(BgInfoFile::SaveToCompressedBytes(file, amf3), "p"));
    ASSERT_EQ(Global::bg.count("loop"), 1u);
    ASSERT_EQ(Global::bg.count("fine"), 1u);
    const Bg& loop = *Global::bg.at("loop");
    ASSERT_EQ(loop.obs.size(), 1u);
    EXPECT_EQ(loop.obs[0].x, 60);
    EXPECT_EQ(Global::bg.at("fine")->obs.size(), 1u);
    int lines = 0;
    for (const auto& t : traces) lines += t.find("obstacle rock") != std::string::npos;
    // Stage fine has a rock too, but its outline loads, so one line is expected for each form.
    EXPECT_EQ(lines, 1);
    EXPECT_NE(std::find(traces.begin(), traces.end(),
                        "Error! stage loop: obstacle rock repeats with a step of -5 and never ends; skipped"),
              traces.end());
  }
}

}  // namespace
