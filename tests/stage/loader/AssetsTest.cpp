/*
 * Checks which item groups, item frames, limb files and pictures are collected for a match. The
 * tests put sprites, limbs and stages straight into the Global registries and then call
 * AfterSptLoaded, which follows creation points and stage layers and fills the lists to load. The
 * picture test goes on to AfterLmiLoaded, which queues the sprites' pictures and marks some of
 * them for reduction. Global and Spt both keep static state, so both are reset before and after a
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Global.h"
#include "sprite/Frame.h"
#include "sprite/Limb.h"
#include "sprite/Spt.h"
#include "stage/Bg.h"
#include "stage/loader/LoaderFixture.h"

namespace {

using loader_test::AddAction;
using loader_test::Creation;
using loader_test::NewGroup;
using loader_test::NewSprite;

// Sprites and limbs put straight into the registries, as a finished sprite
// phase and limb-file phase leave them.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::Reset();
    Spt::Reset();
  }
  void TearDown() override {
    Global::Reset();
    Spt::Reset();
  }

  // Enters the sprite by path, by id and in the list of files to load, which together stand for a
  // sprite that the match uses and that has finished loading. The id must already be set, because
  // all three keys come from it.
  static void Register(const std::shared_ptr<Spt>& spt) {
    const std::string path = "spt_data/" + spt->id + ".spt";
    Global::spt[path] = LoadSlot<Spt>::Of(spt);
    Global::sptHash[spt->id] = spt;
    Global::SptFilesToLoad_push(spt->id);
  }
  // The order of the files becomes the order of the limb's pictures. With disabledLast the list
  // must not be empty, since back() on an empty vector is undefined.
  static std::shared_ptr<Limb> AddLimb(const std::string& name, const std::vector<std::string>& files,
                                       bool disabledLast = false) {
    auto limb = std::make_shared<Limb>();
    limb->name = name;
    for (const auto& f : files) limb->limbPic.push_back(std::make_shared<LimbPic>(f));
    if (disabledLast) limb->limbPic.back()->disabled = true;
    Global::limb[name] = limb;
    return limb;
  }
  static std::shared_ptr<Spt> Character(const std::string& id, const std::vector<Creation>& creates) {
    auto spt = NewSprite(id, id);
    auto g = NewGroup(*spt, "normal");
    // The action covers two frames starting at frame 0, and the creation points are attached to
    // it. Linking comes last, once the group and its frames exist.
    AddAction(*spt, *g, 2, 0, creates);
    loader_test::LinkGroups(*spt);
    return spt;
  }
  static bool Marked(const std::string& path) { return Global::bmp_need_halved.count(path) > 0; }
};

// Item groups 0..7: each of 1..6 creates the next; the character creates 1.
std::shared_ptr<Spt> ChainedItems() {
  auto item = NewSprite("item", "item");
  item->spriteLimb[0]->limbName = "item_0";
  // Groups are numbered in the order they are added, so the fire has to come first to be group 0
  // and leave number 1 to chain1.
  auto fire = NewGroup(*item, "fire_explode");
  AddAction(*item, *fire, 1, 0);
  // Group n holds just frame n, so a test can check groups and frames with the same number.
  for (int n = 1; n <= 7; ++n) {
    auto g = NewGroup(*item, "chain" + std::to_string(n));
    AddAction(*item, *g, 1, n, n < 7 ? std::vector<Creation>{{n + 1, 0}} : std::vector<Creation>{});
  }
  loader_test::LinkGroups(*item);
  return item;
}

TEST_F(AssetsTest, TheItemClosureWalksFivePassesDeep) {
  Register(ChainedItems());
  Register(Character("lucas", {{1, 0}}));
  Global::AfterSptLoaded();
  // Recorded: the character's group 1, then one more per pass up to group 6.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(Global::itemAgToLoad.at("chain" + std::to_string(n)), n);
  // Group 7 could only be found by walking frame 6, and the passes end before that.
  EXPECT_FALSE(Global::itemAgToLoad.count("chain7"));
  // Walked: fire (frame 0) and groups 1 to 5 (frames 1 to 5); group 6 is not.
  for (int f = 0; f <= 5; ++f) EXPECT_TRUE(Global::itemFrameToLoad.count(f)) << f;
  EXPECT_FALSE(Global::itemFrameToLoad.count(6));
}

TEST_F(AssetsTest, ACharacterCreationPointAddsNoItemButTheFireIsAlwaysCollected) {
  Register(ChainedItems());
  // The second number of this creation point is 4, where the test above uses 0, and group 3 is not
  // recorded. What remains is the fire, group 0 with its single frame, which needs no creation
  // point.
  Register(Character("lucas", {{3, 4}}));
  Global::AfterSptLoaded();
  EXPECT_EQ(Global::itemAgToLoad.size(), 1u);
  EXPECT_EQ(Global::itemAgToLoad.at("fire_explode"), 0);
  EXPECT_EQ(Global::itemFrameToLoad.size(), 1u);
}

TEST_F(AssetsTest, AnItemWalkCoversEveryFrameOfItsActionAndStopsAtTheLast) {
  auto item = NewSprite("item", "item");
  auto fire = NewGroup(*item, "fire_explode");
  AddAction(*item, *fire, 3, 0);  // frames 0..2
  auto other = NewGroup(*item, "other");
  AddAction(*item, *other, 1, 3);  // frame 3
  loader_test::LinkGroups(*item);
  Register(item);
  Global::AfterSptLoaded();
  // Frame 3 follows directly on frame 2 but belongs to another group. A walk that simply ran on by
  // frame number would count four.
  EXPECT_EQ(Global::itemFrameToLoad.size(), 3u);
  EXPECT_FALSE(Global::itemFrameToLoad.count(3));
}

TEST_F(AssetsTest, LimbFilesOfTheMatchSpritesAreListedOnceExceptTheModels) {
  auto model = NewSprite("model0", "model0");
  Register(model);
  Register(loader_test::ItemSprite());
  Register(Character("lucas", {}));
  auto drew = Character("drew", {});
  // The first of these files is also the one lucas brings, so it is met twice and must be listed
  // once.
  drew->lmiFiles = {"lmi_data/lucas.lmi", "lmi_data/drew.lmi"};
  Register(drew);
  Global::lmiFilesToLoad = {"lmi_data/item.lmi", "lmi_data/bg.lmi"};
  // Entries already in the list stay in front, and new ones follow in the order they are first
  // met. The item sprite adds no second item.lmi, and model0 adds nothing.
  Global::AfterSptLoaded();
  EXPECT_EQ(Global::lmiFilesToLoad, (std::vector<std::string>{"lmi_data/item.lmi", "lmi_data/bg.lmi",
                                                                "lmi_data/lucas.lmi", "lmi_data/drew.lmi"}));
}

TEST_F(AssetsTest, StageItemLayersAndWorkspacePicturesAreCollectedWithOneLevelOfPaste) {
  Register(loader_test::ItemSprite());
  // Three stages form a chain: stage pastes workspace s of source, and s in turn pastes workspace
  // d of deep. Only the first paste is followed, so own.png is collected and deep.png is not.
  auto deep = std::make_shared<Bg>();
  deep->id = "deep";
  auto deepWs = std::make_shared<Bg_workspace>();
  deepWs->id = "d";
  auto deepPic = std::make_shared<Bg_workspacePic>();
  deepPic->bitmapPath = "png_bg/deep.png";
  deepWs->pic = {deepPic};
  deep->workspace = {deepWs};

  auto source = std::make_shared<Bg>();
  source->id = "source";
  auto ws = std::make_shared<Bg_workspace>();
  ws->id = "s";
  auto own = std::make_shared<Bg_workspacePic>();
  own->bitmapPath = "png_bg/own.png";
  auto pasteAgain = std::make_shared<Bg_workspacePic>();
  pasteAgain->pasteWS_bgId = "deep";
  pasteAgain->pasteWS_wsId = "d";
  ws->pic = {own, pasteAgain};
  source->workspace = {ws};

  auto stage = std::make_shared<Bg>();
  stage->id = "stage";
  auto sws = std::make_shared<Bg_workspace>();
  auto paste = std::make_shared<Bg_workspacePic>();
  paste->pasteWS_bgId = "source";
  paste->pasteWS_wsId = "s";
  auto missing = std::make_shared<Bg_workspacePic>();
  missing->pasteWS_bgId = "source";
  missing->pasteWS_wsId = "nothing";
  // A null entry and a paste that names an unknown workspace must both be passed over without
  // ending the walk; the good paste stands between them.
  sws->pic = {nullptr, paste, missing};
  stage->workspace = {sws};
  auto layer = std::make_shared<Bg_layer>();
  layer->id = "flag0";
  layer->isItem = true;
  stage->group[0]->layer = {layer};

  for (const auto& b : {deep, source, stage}) Global::bg[b->id] = b;
  // The second id has no registered stage and must be skipped.
  Global::bgToLoad = {"stage", "not_a_stage"};
  Global::AfterSptLoaded();
  EXPECT_EQ(Global::bmpFilesToLoad.size(), 1u);
  EXPECT_TRUE(Global::bmpFilesToLoad.count("png_bg/own.png"));
  // A layer flagged as an item is matched by its id to an item group name. Here flag0 is group 1,
  // and its frame is walked like that of a created item.
  EXPECT_EQ(Global::itemAgToLoad.at("flag0"), 1);
  EXPECT_TRUE(Global::itemFrameToLoad.count(1));
}

TEST_F(AssetsTest, PicturesAreQueuedWithReductionMarksOnlyForCharacters) {
  auto item = loader_test::ItemSprite();
  Register(item);
  auto global = NewSprite("global", "global");
  Register(global);
  Spt::globalSpt = global;
  auto lucas = Character("lucas", {{2, 0}});
  // A limb named under a letter is a second source of pictures next to the sprite's main limb, so
  // its files have to be queued and marked too.
  lucas->spriteLimb[0]->limbNames["d"] = "lucas_d";
  Register(lucas);
  AddLimb("item_0", {loader_test::ItemPicture(0), loader_test::ItemPicture(1), loader_test::ItemPicture(2),
                     loader_test::ItemPicture(3)});
  AddLimb("global_0", {"png_global/HIT.png"});
  // lucas shares the arrow picture with the item and has a disabled picture.
  AddLimb("lucas_0", {"png_lucas/a.png", loader_test::ItemPicture(2), "png_lucas/off.png"}, true);
  AddLimb("lucas_d", {"png_lucas/d.png"});

  Global::AfterSptLoaded();
  Global::AfterLmiLoaded();
  const auto& q = Global::bmpFilesToLoad;
  for (int n : {0, 2, 3}) EXPECT_TRUE(q.count(loader_test::ItemPicture(n))) << n;
  // Picture 1 belongs to a registered limb whose other pictures are queued, so a limb being in use
  // is not enough to load all its pictures.
  EXPECT_FALSE(q.count(loader_test::ItemPicture(1)));
  EXPECT_FALSE(q.count("png_lucas/off.png"));
  EXPECT_TRUE(Marked("png_lucas/a.png"));
  EXPECT_TRUE(Marked("png_lucas/d.png"));
  // The mark is kept by path, so it would affect every user of the picture. This one is shared by
  // lucas and the item, and the item's use keeps it unmarked.
  EXPECT_FALSE(Marked(loader_test::ItemPicture(2)));
  EXPECT_TRUE(q.count("png_global/HIT.png"));
  EXPECT_FALSE(Marked("png_global/HIT.png"));
}

}  // namespace
