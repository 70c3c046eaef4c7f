/*
 * Checks how a stage becomes pictures on screen: workspaces are composed, cut into caps, attached
 * to layers and drawn as pieces with parallax and repetition. GenLayers covers the composing and
 * cutting, and DrawOnStage then walks the layers held by the groups and fills nodes of the shared
 * pool G::bm, moving G::bm_i past each one used. Most tests read those nodes back directly, while
 * the last one composites them into a real picture. The pool index carries over between draws, so
 * a test that draws again sets it first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjBg.h"
#include "platform/api/Trace.h"
#include "platform/codec/png/Png.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "stage/Bg.h"

namespace {

// Opaque or not depends on the top byte of argb, the alpha.
std::shared_ptr<Bitmap> Solid(int w, int h, uint32_t argb) { return Bitmap::Create(w, h, true, argb); }

// A layer with a ready cap picture, so drawing needs no composition.
std::shared_ptr<Bg_layer> ReadyLayer(Bg& bg, const std::string& id, int pic_w, int pic_h) {
  auto l = std::make_shared<Bg_layer>();
  l->id = id;
  // The layer is twice the size of its picture because one picture pixel stands for two file
  // units.
  l->w = pic_w * 2;
  l->h = pic_h * 2;
  l->ssy = 1;
  l->cap = std::make_shared<Bg_workspaceCap>();
  l->cap->bitmap = Solid(pic_w, pic_h, 0xFF0000FF);
  bg.layer.push_back(l);
  // Drawing goes through the groups, so a layer in bg.layer alone would not appear; group 0 exists
  // in a new Bg.
  bg.group[0]->layer.push_back(l);
  return l;
}

// Writes below the directory named by the environment variable, or below the current one when it
// is unset.
void SavePng(const Bitmap& b, const std::string& name) {
  const char* dir = std::getenv("KORDAVINE_BUILD_DIR");
  std::filesystem::path out = std::filesystem::path(dir ? dir : ".") / "stage_check";
  std::filesystem::create_directories(out);
  png::Picture p;
  p.width = b.Width();
  p.height = b.Height();
  for (int y = 0; y < p.height; ++y) {
    // Rows are read one at a time through Stride, which counts bytes and may be larger than the
    // width in pixels times four.
    const auto* row = reinterpret_cast<const uint32_t*>(b.Data() + static_cast<size_t>(y) * b.Stride());
    p.pixels.insert(p.pixels.end(), row, row + p.width);
  }
  auto bytes = png::Encode(p);
  std::ofstream(out / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Gives each test a small stage, 1000 by 300 file units, and a fresh pool of G::bm_len nodes with
// the index at 0.
class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::Reset();
    G::Reset();
    G::bm.clear();
    for (int i = 0; i < G::bm_len; ++i) G::bm.push_back(std::make_shared<DisplayNode>());
    G::bm_i = 0;
    trace::SetSink([this](const std::string& l) { traces.push_back(l); });
    bg.id = "s";
    bg.w = 1000;
    bg.h = 300;
  }
  void TearDown() override {
    trace::SetSink({});
    // The hooks are static and may hold a lambda that refers to locals of a finished test, so they
    // must not survive it.
    Bg::createItemObj = nullptr;
    Bg::setItemCamera = nullptr;
    Global::Reset();
    G::Reset();
  }
  // Lists the horizontal positions of the used nodes in drawing order. With the camera at 0 and
  // scale 1 these are the drawX values themselves.
  std::vector<double> PieceXs() const {
    std::vector<double> xs;
    for (int i = 0; i < G::bm_i; ++i) xs.push_back(G::bm[i]->matrix.tx);
    return xs;
  }
  Bg bg;
  std::vector<std::string> traces;
};

TEST_F(LayerTest, ParallaxScaleAndPlacement) {
  auto l = ReadyLayer(bg, "far", 100, 10);
  l->ss = 0.5;
  l->ssy = 0.5;
  // With S = B every layer takes the base scale whatever its ss.
  bg.DrawOnStage(960, 540, 0, 0, 1.5, true, 1.5);
  ASSERT_EQ(G::bm_i, 1);
  // The factor G::bg_r undoes the reduction of the cap picture, so the scale on screen is that of
  // the unreduced layer.
  EXPECT_DOUBLE_EQ(G::bm[0]->matrix.a, G::bg_r * 1.5);
  EXPECT_TRUE(G::bm[0]->visible);
  EXPECT_EQ(G::bm[0]->bitmap, l->cap->bitmap);

  // ss 0.5: at X = 100 drawX is 50 smaller, 50 x sss pixels further left, sss = (S + B) / 2.
  G::bm_i = 0;
  bg.DrawOnStage(960, 540, 0, 0, 2, true, 1);
  double at0 = G::bm[0]->matrix.tx;
  G::bm_i = 0;
  bg.DrawOnStage(960, 540, 100, 0, 2, true, 1);
  // Taking the difference of two camera positions removes any constant offset: 100 x 0.5 = 50
  // units, times 1.5 gives 75 pixels.
  EXPECT_DOUBLE_EQ(at0 - G::bm[0]->matrix.tx, 50 * 1.5);
  EXPECT_DOUBLE_EQ(G::bm[0]->matrix.a, G::bg_r * 1.5);
}

TEST_F(LayerTest, RepetitionAcrossTheStageStepsByXDivOverSs) {
  auto l = ReadyLayer(bg, "hills", 10, 10);
  l->xDiv = 300;
  l->ss = 0.5;
  // j = 0, 600, 1200, 1800 while below 2 x (1000 - 0): drawX = j x 0.5
  bg.DrawOnStage(4000, 540, 0, 0, 1, true, 1);
  EXPECT_EQ(PieceXs(), (std::vector<double>{0, 300, 600, 900}));

  G::bm_i = 0;
  // With a count the step is xDiv itself, not xDiv / ss: (10 + 300k) x 0.5 for k = 0, 1, 2 gives
  // 5, 155, 305. The count also replaces the stage width as the limit.
  l->xRepeatNo = 3;
  l->xOffset = 10;
  l->yDiv = 7;
  bg.DrawOnStage(4000, 540, 0, 0, 1, true, 1);
  EXPECT_EQ(PieceXs(), (std::vector<double>{5, 155, 305}));
  // The third piece lies two steps of 7 down.
  EXPECT_DOUBLE_EQ(G::bm[2]->matrix.ty, 14);  // the vertical step is not scaled by ssy
}

TEST_F(LayerTest, AGroupAsWideAsTheIntRangeStillDraws) {
  auto g = std::make_shared<Bg_layerGroup>("wide");
  g->x = 10;
  // The right edge, 10 + 2147483647, does not fit in an int; a sum that wrapped to a negative
  // number would make the group look out of view.
  g->w = 2147483647;
  g->h = 2147483647;
  bg.group.push_back(g);
  auto l = ReadyLayer(bg, "far", 10, 10);
  // The helper has put the layer into group 0; it is taken out so that it is drawn once, by the
  // wide group.
  bg.group[0]->layer.clear();
  l->groupId = "wide";
  g->layer.push_back(l);
  bg.DrawOnStage(960, 540, 0, 0, 1, true, 1);
  // drawX = (10 - 0 + 0) x 1, at scale 1
  EXPECT_EQ(PieceXs(), (std::vector<double>{10}));
}

TEST_F(LayerTest, TilingThatCannotAdvanceIsSkippedWithOneLine) {
  auto l = ReadyLayer(bg, "bad", 10, 10);
  l->xDiv = 1;
  // The step is xDiv / ss = 1 / 2, and adding 0 would repeat one position without end.
  l->ss = 2;  // a step of 0.5 cuts to 0
  auto good = ReadyLayer(bg, "good", 10, 10);
  // Three draws and a single expected line: the fault is reported once per layer, not on each
  // frame.
  for (int tick = 0; tick < 3; ++tick) {
    G::bm_i = 0;
    bg.DrawOnStage(4000, 540, 0, 0, 1, true, 1);
    EXPECT_EQ(PieceXs(), (std::vector<double>{0})) << tick;  // the good layer alone
  }
  EXPECT_EQ(traces, (std::vector<std::string>{"Error! layer bad of bg s repeats with a step below 1; tiling skipped"}));

  // A tiling that would not run at all is no fault, whatever its step.
  traces.clear();
  auto none = ReadyLayer(bg, "none", 10, 10);
  none->xDiv = -5;
  // The first position, 2000, is not below the limit 2 x 1000, so there is no first pass and the
  // negative step never matters.
  none->xOffset = 2000;
  G::bm_i = 0;
  bg.DrawOnStage(4000, 540, 0, 0, 1, true, 1);
  EXPECT_TRUE(traces.empty());
}

TEST_F(LayerTest, PiecesOutOfViewOrBeyondThePoolAreNotDrawn) {
  auto l = ReadyLayer(bg, "row", 10, 10);
  l->xDiv = 100;
  bg.DrawOnStage(250, 540, 0, 0, 1, true, 1);  // drawX 0, 100, 200 are in view
  EXPECT_EQ(G::bm_i, 3);
  // One free node is left while many pieces are in view, so drawing must stop at the end of the
  // pool and not write past it.
  G::bm_i = G::bm_len - 1;
  bg.DrawOnStage(4000, 540, 0, 0, 1, true, 1);
  EXPECT_EQ(G::bm_i, G::bm_len);
}

TEST_F(LayerTest, ItemLayersFromXOffset400AreNeverDrawn) {
  struct Recorder : BgItemObj {
    // A bare pointer to the test's own vector, set by the factory below before the first Place.
    std::vector<int>* xs;
    void Run() override {}
    void Place(int x, int, int) override { xs->push_back(x); }
    void DrawCombinedOnStage() override {}
  };
  std::vector<int> placed;
  int made = 0;
  // Counts how often an object is asked for: the gate's two copies share one object, which is
  // placed twice.
  Bg::createItemObj = [&](const Bg_layer&) {
    ++made;
    auto r = std::make_shared<Recorder>();
    r->xs = &placed;
    return r;
  };
  auto gate = std::make_shared<Bg_layer>();
  gate->id = "gate";
  gate->isItem = true;
  gate->x = 100;
  gate->xDiv = 50;
  gate->xRepeatNo = 2;
  // Differs from the gate only in its id and its xOffset of 400, so the missing object is due to
  // these alone.
  auto castle = std::make_shared<Bg_layer>(*gate);
  castle->id = "castle";
  castle->xOffset = 400;
  for (auto& l : {gate, castle}) {
    bg.layer.push_back(l);
    bg.group[0]->layer.push_back(l);
  }
  bg.DrawOnStage(960, 540, 0, 0, 1, true, 1);
  EXPECT_EQ(made, 1);
  // World units are twice the file units: (100 + 50k) x 2 for k = 0 and 1.
  EXPECT_EQ(placed, (std::vector<int>{200, 300}));
}

class Composition : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    Global::bitmapData["png_bg/blue.png"] = LoadSlot<Bitmap>::Of(Solid(4, 4, 0xFF0000FF));
    Global::r0["png_bg/blue.png"] = 1;
    ws = std::make_shared<Bg_workspace>();
    ws->id = "ws";
    ws->w = 20;
    ws->h = 10;
    auto pic = std::make_shared<Bg_workspacePic>();
    pic->bitmapPath = "png_bg/blue.png";
    pic->x = 2;
    pic->y = 3;
    pic->col = 2;
    pic->col_sx = 8;  // copies at x 2 and 10
    ws->pic.push_back(pic);
    cap = std::make_shared<Bg_workspaceCap>();
    cap->layerId = "front";
    cap->sx = 20;
    cap->sy = 10;
    ws->cap.push_back(cap);
    bg.workspace.push_back(ws);
  }
  std::shared_ptr<Bg_workspace> ws;
  std::shared_ptr<Bg_workspaceCap> cap;
};

TEST_F(Composition, CapsAreCutAtTheDivisorAndOpaqueOnesShowRed) {
  ASSERT_TRUE(bg.GenLayers());
  ASSERT_TRUE(cap->bitmap);
  // 20 x 10 units at a divisor of 2 give 10 x 5 pixels.
  EXPECT_EQ(cap->bitmap->Width(), 10);
  EXPECT_EQ(cap->bitmap->Height(), 5);
  EXPECT_EQ(cap->bitmap->GetPixel32(1, 2), 0xFF0000FFu);  // workspace (2..3, 4..5)
  EXPECT_EQ(cap->bitmap->GetPixel32(3, 2), 0xFFFF0000u);  // nothing composed there
  EXPECT_FALSE(ws->bm);                                  // dropped once cut
  ASSERT_EQ(bg.layer.size(), 1u);                        // made from the cap
  bg.AssignCapToLayer();                                 // attached from the next pass on
  EXPECT_EQ(bg.layer[0]->cap, cap);
  EXPECT_EQ(bg.layer[0]->w, 20);

  // A cap without a picture is cut again by the next GenLayers, which is how the tests ask for a
  // new composition. With trans set, uncovered pixels stay fully transparent instead of red.
  cap->bitmap = nullptr;
  cap->trans = true;
  ASSERT_TRUE(bg.GenLayers());
  EXPECT_EQ(cap->bitmap->GetPixel32(3, 2), 0u);
}

TEST_F(Composition, DivisorFourStretchesCapsToOverlap) {
  G::bg_r = 4;
  ASSERT_TRUE(bg.GenLayers());
  // ceil(20 x (20 / 4 + 4) / 20) by ceil(10 x (10 / 4 + 4) / 10)
  EXPECT_EQ(cap->bitmap->Width(), 9);
  EXPECT_EQ(cap->bitmap->Height(), 7);
}

TEST_F(Composition, CapAttributesAndAttachment) {
  bg.w = 3000;
  cap->layerX = -300;
  cap->layerY = 12;
  cap->ss = 0.6;
  cap->ssy = 0.4;
  auto second = std::make_shared<Bg_workspaceCap>(*cap);
  // This cap names the same layer but must not set its attributes: no layer below ends up at its
  // layerX of 5.
  second->initLayerAttributes = false;
  second->layerX = 5;
  ws->cap.push_back(second);
  auto manual = std::make_shared<Bg_layer>();
  manual->id = "front";
  manual->manual = true;
  manual->x = 77;
  bg.layer.push_back(manual);
  // The order is attach, create, attach: the layer created in the middle step gets its cap from
  // the second attaching pass.
  bg.AssignCapToLayer();
  bg.CreateUnfinishedLayerFromCap();
  bg.AssignCapToLayer();
  ASSERT_EQ(bg.layer.size(), 2u);
  EXPECT_EQ(manual->x, 77);  // authored by hand: untouched
  const auto& made = bg.layer[1];
  // A negative layerX counts back from the stage width: 3000 - 300.
  EXPECT_EQ(made->x, 2700);
  EXPECT_EQ(made->y, 12);
  EXPECT_EQ(made->ss, 0.6);
  EXPECT_EQ(made->ssy, 0.4);
  EXPECT_EQ(manual->cap, cap);  // the first cap naming a layer feeds it
  EXPECT_EQ(made->cap, cap);
}

TEST_F(Composition, MissingPicturesAndBrokenPastesKeepLayersUndrawn) {
  // A copy, so that changing its path leaves the first picture as it is.
  ws->pic.push_back(std::make_shared<Bg_workspacePic>(*ws->pic[0]));
  ws->pic[1]->bitmapPath = "png_bg/later.png";
  EXPECT_FALSE(bg.GenLayers());
  // The failed call has also asked for the picture, so a later call can succeed once it is loaded.
  EXPECT_TRUE(Global::bitmapData.at("png_bg/later.png").IsLoading());

  ws->pic[1] = nullptr;
  // A null entry is reported and ends the composition as unfinished; it is not followed.
  EXPECT_FALSE(bg.GenLayers());
  EXPECT_EQ(traces.back(), "Error! pic[1] of bg is null!");

  auto paste = std::make_shared<Bg_workspacePic>();
  paste->pasteWS_bgId = "nowhere";
  paste->pasteWS_wsId = "ws";
  ws->pic[1] = paste;
  // A paste from a stage that is not registered also leaves the layers unfinished.
  EXPECT_FALSE(bg.GenLayers());
}

TEST_F(Composition, PastesDrawOtherWorkspacesAndCyclesSkipOnePaste) {
  auto other = std::make_shared<Bg>();
  other->id = "o";
  auto src = std::make_shared<Bg_workspace>();
  src->id = "src";
  src->w = 4;
  src->h = 2;
  src->pic.push_back(std::make_shared<Bg_workspacePic>(*ws->pic[0]));
  src->pic[0]->x = 0;
  src->pic[0]->y = 0;
  src->pic[0]->col = 1;
  other->workspace.push_back(src);
  Global::bg["o"] = other;
  // The fixture owns bg as a plain member, so the deleter does nothing; an ordinary shared_ptr
  // would delete an object that was never allocated with new. TearDown empties Global while bg
  // still exists.
  Global::bg["s"] = std::shared_ptr<Bg>(&bg, [](Bg*) {});
  auto paste = std::make_shared<Bg_workspacePic>();
  paste->pasteWS_bgId = "o";
  paste->pasteWS_wsId = "src";
  // At (16, 8) the 4 x 2 source fills exactly the lower right corner of the 20 x 10 workspace.
  paste->x = 16;
  paste->y = 8;
  ws->pic.push_back(paste);
  cap->trans = true;
  ASSERT_TRUE(bg.GenLayers());
  EXPECT_EQ(cap->bitmap->GetPixel32(8, 4), 0xFF0000FFu);  // workspace (16..17, 8..9)
  // The composed picture of a pasted workspace is dropped as well, not only that of the workspace
  // with the cap.
  EXPECT_FALSE(src->bm);

  // o.src pastes s.ws, which pastes o.src: the paste closing the cycle is
  // skipped with one line, and the rest composes.
  auto back = std::make_shared<Bg_workspacePic>();
  back->pasteWS_bgId = "s";
  back->pasteWS_wsId = "ws";
  src->pic.push_back(back);
  cap->bitmap = nullptr;
  traces.clear();
  ASSERT_TRUE(bg.GenLayers());
  EXPECT_EQ(cap->bitmap->GetPixel32(8, 4), 0xFF0000FFu);
  EXPECT_EQ(traces, (std::vector<std::string>{"Error! workspace src pastes ws through a cycle; paste skipped"}));

  // A workspace pasting itself: that paste alone is skipped.
  src->pic.pop_back();
  auto self = std::make_shared<Bg_workspacePic>();
  self->pasteWS_bgId = "s";
  self->pasteWS_wsId = "ws";
  ws->pic.push_back(self);
  cap->bitmap = nullptr;
  traces.clear();
  ASSERT_TRUE(bg.GenLayers());
  EXPECT_EQ(cap->bitmap->GetPixel32(1, 2), 0xFF0000FFu);
  EXPECT_EQ(cap->bitmap->GetPixel32(8, 4), 0xFF0000FFu);
  EXPECT_EQ(traces, (std::vector<std::string>{"Error! workspace ws pastes itself; paste skipped"}));
}

TEST_F(Composition, DepthLayersBecomeObjBgsInWorldUnits) {
  auto deep = std::make_shared<Bg_layer>();
  deep->id = "front";
  deep->z = 50;
  bg.layer.push_back(deep);
  cap->layerX = 30;
  cap->layerY = -20;
  // GenObjBg needs nothing from the world here but a list named objZ, so a local struct will do.
  struct FakeWorld {
    std::vector<std::shared_ptr<ObjBg>> objZ;
  } world;
  ASSERT_TRUE(bg.GenObjBg(world));
  ASSERT_EQ(world.objZ.size(), 1u);
  const ObjBg& o = *world.objZ[0];
  // All three coordinates are doubled: 30, -20 and 50 file units, the first two taken from the cap
  // and the depth from the layer.
  EXPECT_EQ(o.ix, 60);
  EXPECT_EQ(o.iy, -40);
  EXPECT_EQ(o.iz, 100);
  EXPECT_TRUE(o.inObjZ);
  EXPECT_EQ(o.bm, cap->bitmap);

  bg.CleanCache();  // the depth layer is in no group: its cap keeps its picture
  EXPECT_TRUE(cap->bitmap);
  // CleanCache finds layers through the groups, so putting the layer into one is what lets its cap
  // release the picture.
  bg.group[0]->layer.push_back(deep);
  bg.CleanCache();
  EXPECT_FALSE(cap->bitmap);
}

// Draws a generated stage and its obstacles for one camera into a PNG under
// the build tree, for a person to look at; a few pixels are checked.
TEST_F(LayerTest, HeadlessStageCheck) {
  Global::bitmapData["png_bg/sky.png"] = LoadSlot<Bitmap>::Of(Solid(16, 16, 0xFF3366CC));
  Global::bitmapData["png_bg/hill.png"] = LoadSlot<Bitmap>::Of(Solid(16, 16, 0xFF2E8B57));
  auto ws = std::make_shared<Bg_workspace>();
  ws->id = "ws";
  ws->w = 640;
  ws->h = 300;
  auto sky = std::make_shared<Bg_workspacePic>();
  sky->bitmapPath = "png_bg/sky.png";
  sky->col = 40;
  sky->col_sx = 16;
  sky->row = 12;
  sky->row_sy = 16;
  auto hill = std::make_shared<Bg_workspacePic>();
  hill->bitmapPath = "png_bg/hill.png";
  hill->y = 200;
  hill->col = 20;
  hill->col_sx = 16;
  hill->row = 7;
  hill->row_sy = 16;
  ws->pic = {sky, hill};
  auto far = std::make_shared<Bg_workspaceCap>();
  far->layerId = "sky";
  far->sx = 640;
  far->sy = 200;
  far->ss = 0.5;
  far->ssy = 0.5;
  auto ground = std::make_shared<Bg_workspaceCap>();
  ground->layerId = "ground";
  ground->y = 200;
  ground->sx = 320;
  ground->sy = 100;
  ground->layerY = 170;
  ground->layerXDiv = 320;
  ground->ssy = 1;
  ws->cap = {far, ground};
  bg.workspace.push_back(ws);
  bg.w = 1200;
  bg.h = 270;
  // The layers are made by hand, sky first, so that the ground is drawn over it.
  for (const char* id : {"sky", "ground"}) {
    auto l = std::make_shared<Bg_layer>();
    l->id = id;
    bg.layer.push_back(l);
  }
  Bg_obsEdit rock;
  rock.bx1 = 300;
  rock.by1 = 200;
  rock.bx2 = 380;
  rock.by2 = 250;
  for (auto [x, y] : {std::pair{300, 200}, {380, 200}, {380, 250}, {300, 250}}) {
    Bg_obsPt p;
    p.x = x;
    p.y = y;
    rock.pt.push_back(p);
  }
  bg.obsEdit.push_back(rock);
  bg.GenObs();
  // Puts the layers into their groups; without this DrawOnStage would find none, as nothing here
  // fills group 0 by hand.
  bg.ReallocateLayersToGroup();
  ASSERT_TRUE(bg.GenLayers());

  const int W = 960, H = 540, X = 100, Y = 0;
  const double S = 2, B = H / 540.0;
  bg.DrawOnStage(W, H, X, Y, S, true, B);
  // The sky gives one piece and the repeated ground at least two in this view.
  ASSERT_GT(G::bm_i, 2);
  Stage stage(W, H);
  // Only the first bm_i nodes belong to this draw; the rest of the pool is left out.
  for (int i = 0; i < G::bm_i; ++i) stage.Add(G::bm[i]);
  Bitmap screen(W, H, false, 0xFF000000);
  CompositeStage(stage, screen);
  // Obstacles in world units: screen = (world / 2 - camera) x S.
  Shape shape;
  for (const auto& o : bg.obs) {
    ShapePath path;
    path.fill.argb = 0xC0FF8800;
    for (size_t i = 0; i < o.pt.size(); ++i) {
      path.commands.push_back({i ? PathCommand::Op::LineTo : PathCommand::Op::MoveTo, (o.pt[i].x / 2.0 - X) * S,
                               (o.pt[i].y / 2.0 - Y) * S});
    }
    path.commands.push_back({PathCommand::Op::Close});
    shape.paths.push_back(path);
  }
  screen.DrawShape(shape, Matrix{});
  SavePng(screen, "stage.png");

  // Sky: ss 0.5 scaled by sss = (2 - 1) x 0.5 + 1 = 1.5; picture pixels at 2 file units each.
  EXPECT_EQ(screen.GetPixel32(100, 100), 0xFF3366CCu);
  // Ground tiles from file y 170: screen y = 170 x 2 = 340 and below.
  EXPECT_EQ(screen.GetPixel32(700, 360), 0xFF2E8B57u);
  // The rock covers file x 300..380, y 200..250: screen (400..560, 400..500).
  uint32_t rock_px = screen.GetPixel32(480, 450);
  // Orange at alpha 0xC0 over the green hill gives red 255 x 0.75 + 46 x 0.25, about 203, while
  // the hill alone has 46. The bound 0xB0 = 176 leaves room for rounding.
  EXPECT_GT((rock_px >> 16) & 0xFF, 0xB0u);
}

}  // namespace
