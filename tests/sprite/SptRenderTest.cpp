/*
 * Draws small sprites into the global bitmap pool and checks where limbs, roots and pixels end up.
 * Sprites come from Decoded, built in memory with finished pictures, or from LoadFigure, read from
 * generated bytes and optionally left undecoded. One path goes limb by limb: RenderFrameRootXYonly
 * caches the root, then DrawCombinedFrame fills slots of G::bm from G::bm_i on. The other is
 * RenderFrame, which caches one bitmap for a whole half. A true result means that there is no
 * frame or that RenderFrame has to wait. The pool is global, so a test that draws again from slot
 * 0 calls TickStart first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SpriteEnv.h"
#include "core/G.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "platform/codec/png/Png.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "sprite/LimbInfoFile.h"

namespace {

using sprite_env::Figure;
using sprite_env::SpriteEnv;

constexpr uint32_t kBackground = 0xFFFFFFFF;

// The object matrix of a character frame: root to the origin, mirrored for
// facing 1, back to reference size and to its place on the stage.
Matrix ObjectMatrix(const RenderedPic& e, int facing, double x, double y, double r1 = 2) {
  // The root has to reach the origin before scaling, or facing 1 would mirror about the picture's
  // left edge. With the object at x 300, the chest edge 490 of frame 0 is (490 - 484) x 0.5 = 3 in
  // the half and 3 - 8 = -5 from the root, so it lands at 290 for facing 0 and at 310 for facing
  // 1.
  Matrix m{1, 0, 0, 1, -static_cast<double>(e.rootX), -static_cast<double>(e.rootY)};
  m.Scale(facing == 1 ? -r1 : r1, r1);
  m.Translate(x, y);
  return m;
}

class SptRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    G::ren_r = 2;
    StageBitmapPool::SetUp(stage);
  }

  // A sprite of `limbs` one-picture limbs whose pictures are already decoded,
  // and one frame listing them all.
  std::shared_ptr<Spt> Decoded(int limbs) {
    // Limb k has its own colour and sits 10 x k to the right, so order and placement can be told
    // apart. Only uz gets a list; NoFrameDrawsNothing relies on the other half having none.
    auto s = std::make_shared<Spt>();
    s->id = "three";
    auto f = std::make_shared<Frame>();
    f->uz = std::vector<std::shared_ptr<LZ>>{};
    for (int k = 0; k < limbs; ++k) {
      auto pic = std::make_shared<LimbPic>("png/l" + std::to_string(k) + ".png");
      pic->bitmap = Bitmap::Create(2, 2, true, 0xFF000000u | (0x40u * (k + 1)));
      auto slot = std::make_shared<SpriteLimb>();
      slot->limb = std::make_shared<Limb>();
      slot->limb->limbPic = {pic};
      s->spriteLimb.push_back(slot);
      auto e = std::make_shared<LZ>();
      e->i = k;
      e->m = Matrix{1, 0, 0, 1, 10.0 * k, 0};
      f->uz->push_back(e);
    }
    s->frame = {f};
    return s;
  }

  // Reads the figure's two files as the loader would and decodes its pictures.
  std::shared_ptr<Spt> LoadFigure(bool decode = true) {
    Figure figure = sprite_env::MakeFigure();
    LimbInfoFile::LoadFromCompressedBytes(figure.lmiFile, "lmi_data/figure.lmi");
    auto s = Spt::LoadFromCompressedBytes(figure.sptFile, "spt_data/figure.spt");
    if (decode) {
      // LoadBitmapData starts a load and RunPngDecodes finishes it. With decode false neither
      // runs, and the first draw has to request the pictures itself.
      for (const auto& [path, bytes] : Global::pngByteArray) Global::LoadBitmapData(path);
      Global::RunPngDecodes();
    }
    return s;
  }

  // Draws frame fi of `s` limb by limb for an object at (x, y).
  void DrawObject(Spt& s, int32_t fi, int facing, double x, double y, double r1 = 2) {
    const Frame& f = *s.frame[static_cast<size_t>(fi)];
    // Has to come first: it creates the renderedPic entry whose root ObjectMatrix needs. The entry
    // is dereferenced unchecked, so fi must name an existing frame.
    s.RenderFrameRootXYonly("0", fi, true, f.r);
    const RenderedPic& e = *s.renderedPic["0"][static_cast<size_t>(fi)];
    s.DrawCombinedFrame("0", fi, true, f.r, ObjectMatrix(e, facing, x, y, r1));
  }

  std::shared_ptr<Bitmap> Composite(int w, int h) {
    auto target = Bitmap::Create(w, h, false);
    stage.background_argb = kBackground;
    CompositeStage(stage, *target);
    return target;
  }

  SpriteEnv env;
  Stage stage{640, 480};
};

// The root is the point (500, 400) seen from the snapped crop corner, times r. At r 0.5, 301 snaps
// to 300 and gives 200 x 0.5 = 100; at r 0.7, 90 snaps to 88 and gives 412 x 0.7 = 288.4, kept as
// 288.
TEST_F(SptRenderTest, RootOffsetsComeFromTheSnappedCrop) {
  struct Case {
    double r;
    int32_t x1, y1;
    int32_t rootX, rootY;
  };
  const Case cases[] = {
      {0.5, 301, 321, 100, 40},  // snapped to 300, 320
      {0.5, 300, 320, 100, 40},
      {0.7, 90, 400, 288, 0},    // 90 x 0.7 is just below 63: snapped to 88
      {1, 499, 401, 1, -1},
  };
  auto s = Decoded(1);
  for (const Case& c : cases) {
    Frame& f = *s->frame[0];
    f.cx1 = c.x1;
    f.cy1 = c.y1;
    f.cx2 = c.x1 + 50;
    f.cy2 = c.y1 + 50;
    EXPECT_FALSE(s->RenderFrameRootXYonly("a", 0, true, c.r));
    const RenderedPic& e = *s->renderedPic["a"][0];
    EXPECT_EQ(e.rootX, c.rootX) << c.r << " " << c.x1;
    EXPECT_EQ(e.rootY, c.rootY) << c.r << " " << c.y1;
    EXPECT_EQ(e.bitmap, nullptr);
  }
  EXPECT_TRUE(s->renderedPicH.contains("a"));
  // The lower half keeps its own crop and its own cache.
  Frame& f = *s->frame[0];
  f.cx1_2 = 401;
  f.cy1_2 = 500;
  // 401 snaps to 400, so the root is (500 - 400) x 0.5 = 50 and (400 - 500) x 0.5 = -50; a root
  // above the crop is negative.
  s->RenderFrameRootXYonly("a", 0, false, 0.5);
  EXPECT_EQ(s->renderedPic_2["a"][0]->rootX, 50);
  EXPECT_EQ(s->renderedPic_2["a"][0]->rootY, -50);
}

// Neither -1 nor 7 names a frame in a sprite that has one. Such calls must leave no cache entry
// and take no pool slot.
TEST_F(SptRenderTest, NoFrameDrawsNothing) {
  auto s = Decoded(1);
  EXPECT_TRUE(s->RenderFrameRootXYonly("0", -1, true, 0.5));
  EXPECT_TRUE(s->DrawCombinedFrame("0", -1, true, 0.5, Matrix{}));
  EXPECT_TRUE(s->DrawCombinedFrame("0", 7, true, 0.5, Matrix{}));
  EXPECT_TRUE(s->RenderFrame("0", -1, true, 0.5));
  EXPECT_TRUE(s->RenderFrame0("0", -1, true, 0.5));
  EXPECT_TRUE(s->renderedPic.empty());
  EXPECT_EQ(G::bm_i, 0);
  // A half without a draw list draws nothing but is a frame.
  EXPECT_FALSE(s->DrawCombinedFrame("0", 0, false, 0.5, Matrix{}));
  EXPECT_EQ(G::bm_i, 0);
}

TEST_F(SptRenderTest, AFullPoolPlacesOnlyWhatFits) {
  auto s = Decoded(3);
  // One slot of 1000 is left. The first limb takes it, the other two leave a trace line each, and
  // the call still returns false because the frame exists.
  G::bm_i = 999;
  EXPECT_FALSE(s->DrawCombinedFrame("0", 0, true, 0.5, Matrix{}));
  EXPECT_EQ(G::bm_i, 1000);
  EXPECT_TRUE(G::bm[999]->visible);
  EXPECT_EQ(G::bm[999]->bitmap, s->spriteLimb[0]->limb->limbPic[0]->bitmap);
  EXPECT_EQ(env.CountTraces("Spt G.bm_i over!!! three"), 2);
}

TEST_F(SptRenderTest, PlacesLimbsInListOrderWithTheirMatricesAndBlend) {
  auto s = Decoded(2);
  const Matrix object{2, 0, 0, 2, 100, 50};
  struct Case {
    std::optional<std::string> blend;
    BlendMode mode;
  };
  // A missing blend means Normal, while a present one gives Add even when the string is empty.
  for (const Case& c : {Case{std::nullopt, BlendMode::Normal}, Case{"screen", BlendMode::Add}, Case{"", BlendMode::Add}}) {
    StageBitmapPool::TickStart();
    // Slots are reused from tick to tick, so a draw has to reset the alpha left in them.
    G::bm[1]->alpha = 0.25;
    s->DrawCombinedFrame("0", 0, true, 0.5, object, c.blend);
    ASSERT_EQ(G::bm_i, 2);
    EXPECT_EQ(G::bm[0]->matrix, (Matrix{2, 0, 0, 2, 100, 50}));
    // Limb 1 sits at x 10 in the half: 10 x 2 + 100 = 120.
    EXPECT_EQ(G::bm[1]->matrix, (Matrix{2, 0, 0, 2, 120, 50}));
    EXPECT_EQ(G::bm[1]->bitmap, s->spriteLimb[1]->limb->limbPic[0]->bitmap);
    EXPECT_EQ(G::bm[1]->blend, c.mode);
    EXPECT_DOUBLE_EQ(G::bm[1]->alpha, 1);
  }
}

TEST_F(SptRenderTest, AppearancesSwapPixelsNotGeometry) {
  auto s = Decoded(1);
  auto gold = std::make_shared<LimbPic>("png/gold.png");
  gold->bitmap = Bitmap::Create(2, 2, true, 0xFFFFD700);
  auto alt = std::make_shared<Limb>();
  alt->limbPic = {gold};
  // Appearance b has its own limb here; a has no entry and falls back to the slot's limb. The
  // matrix comes from the frame's list, so it is the same for both.
  s->spriteLimb[0]->limbs["b"] = alt;
  s->DrawCombinedFrame("b", 0, true, 0.5, Matrix{});
  s->DrawCombinedFrame("a", 0, true, 0.5, Matrix{});
  EXPECT_EQ(G::bm[0]->bitmap, gold->bitmap);
  EXPECT_EQ(G::bm[1]->bitmap, s->spriteLimb[0]->limb->limbPic[0]->bitmap);
  EXPECT_EQ(G::bm[0]->matrix, G::bm[1]->matrix);
}

TEST_F(SptRenderTest, TwoLimbFrameLandsOnHandComputedCorners) {
  auto s = LoadFigure();
  struct Probe {
    int x, y;
    uint32_t colour;
  };
  // Frame 0: crop from (484, 320) at r 0.5, so the root sits at (8, 40) of the
  // half; the object stands at (300, 300) at reference size.
  const std::vector<Probe> right = {
      {290, 250, Figure::chestColour}, {329, 309, Figure::chestColour}, {289, 280, kBackground},
      {330, 280, kBackground},         {300, 310, kBackground},         {285, 220, Figure::headColour},
      {314, 249, Figure::headColour},  {284, 235, kBackground},         {300, 219, kBackground}};
  const std::vector<Probe> left = {
      {270, 250, Figure::chestColour}, {309, 309, Figure::chestColour}, {269, 280, kBackground},
      {310, 280, kBackground},         {285, 220, Figure::headColour},  {314, 249, Figure::headColour},
      {315, 235, kBackground}};
  for (int facing : {0, 1}) {
    StageBitmapPool::TickStart();
    DrawObject(*s, 0, facing, 300, 300);
    EXPECT_EQ(G::bm_i, 2);
    StageBitmapPool::TickEnd();
    auto shot = Composite(640, 480);
    // Right and bottom edges are exclusive: the chest covers x 290 to 330 facing 0 and 270 to 310
    // facing 1, hence colour at 329 and 309 but background at 330 and 310. The head, 285 to 315,
    // is symmetric about the root and stays put.
    for (const Probe& p : facing == 0 ? right : left) {
      EXPECT_EQ(shot->GetPixel32(p.x, p.y), p.colour) << "facing " << facing << " at " << p.x << "," << p.y;
    }
  }
  // Both facings used the one cache entry of the frame.
  EXPECT_EQ(s->renderedPic["0"].size(), 1u);
}

TEST_F(SptRenderTest, PicturesStillDecodingAreRequestedAndRetried) {
  auto s = LoadFigure(false);
  const std::string chest = "png_figure/chest.png";
  env.clock.SetMilliseconds(100);
  StageBitmapPool::TickStart();
  DrawObject(*s, 0, 0, 300, 300);
  // A limb without its bitmap takes no slot; the draw requests the picture, and this first request
  // does not count as a retry.
  EXPECT_EQ(G::bm_i, 0);
  EXPECT_TRUE(Global::bitmapData[chest].IsLoading());
  EXPECT_EQ(Global::reloadTrial[chest], 0);
  EXPECT_FALSE(Global::bmp_need_halved.contains(chest));

  // Not due yet: 500 + 500 x 0 + 0.5 x 500 after the request.
  env.random.Inject({0.5, 0.5, 0.5, 0.5});
  // Requested at 100, the picture is due at 100 + 750 = 850, and that time has to be passed, not
  // just reached. The retry at 851 also restarts the wait.
  env.clock.SetMilliseconds(850);
  DrawObject(*s, 0, 0, 300, 300);
  EXPECT_EQ(Global::reloadTrial[chest], 0);
  env.clock.SetMilliseconds(851);
  DrawObject(*s, 0, 0, 300, 300);
  EXPECT_EQ(Global::reloadTrial[chest], 1);
  EXPECT_EQ(Global::startLoadTime[chest], 851);

  Global::RunPngDecodes();
  StageBitmapPool::TickStart();
  DrawObject(*s, 0, 0, 300, 300);
  EXPECT_EQ(G::bm_i, 2);
}

TEST_F(SptRenderTest, ReducedPicturesAreAskedForCharactersOnly) {
  G::pic_r = 2;
  Spt::Mrx = Matrix{2, 0, 0, 2, 0, 0};
  auto s = LoadFigure(false);
  DrawObject(*s, 0, 0, 300, 300);
  EXPECT_TRUE(Global::bmp_need_halved["png_figure/chest.png"]);
  auto global = Decoded(1);
  global->id = "global";
  // Dropping the finished bitmap forces a request. For the sprite with id global it starts a load
  // but sets no halving mark, although pic_r is 2.
  global->spriteLimb[0]->limb->limbPic[0]->bitmap.reset();
  global->DrawCombinedFrame("0", 0, true, 0.5, Matrix{});
  EXPECT_FALSE(Global::bmp_need_halved.contains("png/l0.png"));
  EXPECT_TRUE(Global::bitmapData["png/l0.png"].IsLoading());
}

TEST_F(SptRenderTest, ComposedHalvesWaitForEveryPicture) {
  auto s = LoadFigure(false);
  // A waiting half leaves no cache entry and no all_limb_loaded mark, so the same call can be
  // repeated once the pictures are decoded.
  EXPECT_TRUE(s->RenderFrame("0", 0, true, 0.5));
  EXPECT_TRUE(s->renderedPic.empty());
  EXPECT_FALSE(s->all_limb_loaded.contains("0"));
  for (const auto& [path, bytes] : Global::pngByteArray) Global::LoadBitmapData(path);
  Global::RunPngDecodes();
  EXPECT_FALSE(s->RenderFrame("0", 0, true, 0.5));
  EXPECT_TRUE(s->all_limb_loaded["0"]);
  const RenderedPic& e = *s->renderedPic["0"][0];
  ASSERT_TRUE(e.bitmap);
  // w = ceil((529 - 484 + 1) x 0.5) = 23, h = ceil(90 x 0.5) = 45; halved again by ren_r 2.
  EXPECT_EQ(e.bitmap->Width(), 12);
  EXPECT_EQ(e.bitmap->Height(), 23);
  // The root stays at the scale of r and is not halved by ren_r: (500 - 484) x 0.5 = 8.
  EXPECT_EQ(e.rootX, 8);
  EXPECT_EQ(e.rootY, 40);
  // One pixel now covers 4 reference units. The head ends near (7.75, 7.5) and the chest starts
  // near (1.5, 7.5), so (11, 0) lies beside one and above the other and stays transparent.
  EXPECT_EQ(e.bitmap->GetPixel32(6, 15), Figure::chestColour);
  EXPECT_EQ(e.bitmap->GetPixel32(4, 3), Figure::headColour);
  EXPECT_EQ(e.bitmap->GetPixel32(11, 0) >> 24, 0u);
}

TEST_F(SptRenderTest, AnUnmatchedLimbHoldsBackComposingButNotMeasuring) {
  auto s = LoadFigure();
  auto pending = std::make_shared<SpriteLimb>();
  pending->limbName = "f_cape";
  // A slot with a name but no limb blocks composing even though the figure's pictures are decoded.
  // Setting cx1 to -1 sends the next call through measuring, which does not wait for it.
  s->spriteLimb[28] = pending;
  EXPECT_TRUE(s->RenderFrame("0", 0, true, 0.5));
  Frame& f = *s->frame[0];
  f.cx1 = -1;
  EXPECT_FALSE(s->RenderFrame("0", 0, true, 0.5));
}

TEST_F(SptRenderTest, AHalfWithoutCropIsMeasuredOnceAndComposedAlike) {
  auto s = LoadFigure();
  Frame& f = *s->frame[0];
  // A cx1 of -1 marks the crop as unknown; RenderFrame then measures it from the limbs and stores
  // it in the frame.
  f.cx1 = -1;
  s->CalculatePoses(0, 500, 400);
  EXPECT_FALSE(s->RenderFrame("0", 0, true, 0.5));
  // The head's top-left (485, 320) to the chest's bottom-right (529, 409).
  EXPECT_EQ(f.cx1, 485);
  EXPECT_EQ(f.cy1, 320);
  EXPECT_EQ(f.cx2, 529);
  EXPECT_EQ(f.cy2, 409);
  EXPECT_EQ(env.CountTraces("Warning -  Spt[Figure] Now measuring cropping area of frame[0]"), 1);
  // Copied, because ClearBitmapCache empties renderedPic before these values are compared.
  const RenderedPic measured = *s->renderedPic["0"][0];
  EXPECT_EQ(measured.rootX, 8);
  EXPECT_EQ(measured.rootY, 40);
  // The draw list now maps into the cropped half: the chest's corner (490, 350)
  // lies at ((490 - 485) x 0.5, (350 - 320) x 0.5).
  const Matrix& chest = *(*f.uz)[0]->m;
  // The list is mapped with the measured 485 itself, while the root uses 485 snapped to 484.
  EXPECT_NEAR(chest.MapX(0, 0), 2.5, 1e-9);
  EXPECT_NEAR(chest.MapY(0, 0), 15, 1e-9);

  s->ClearBitmapCache();
  EXPECT_TRUE(s->renderedPic.empty());
  EXPECT_TRUE(s->all_limb_loaded["0"]);
  // The crop and the rewritten matrices outlive the cache. Measuring again would start from
  // matrices already mapped into the half and find a different crop.
  EXPECT_FALSE(s->RenderFrame("0", 0, true, 0.5));
  const RenderedPic& again = *s->renderedPic["0"][0];
  EXPECT_EQ(again.bitmap->Width(), measured.bitmap->Width());
  EXPECT_EQ(again.bitmap->Height(), measured.bitmap->Height());
  EXPECT_EQ(again.rootX, measured.rootX);
  EXPECT_EQ(again.rootY, measured.rootY);
  EXPECT_EQ(env.CountTraces("Now measuring"), 1);
}

TEST_F(SptRenderTest, AnEmptyHalfMeasuresToTheOrigin) {
  auto s = Decoded(1);
  s->frame[0]->uz->clear();
  s->type = Spt::OBJBG;
  EXPECT_FALSE(s->RenderFrame("0", 0, true, 1));
  const Frame& f = *s->frame[0];
  // Without limbs the crop is (0, 0) to (0, 0), which puts the root at (500, 400) for r 1 and
  // still spans 0 - 0 + 1 = 1 pixel.
  EXPECT_EQ(f.cx1, 0);
  EXPECT_EQ(f.cy2, 0);
  const RenderedPic& e = *s->renderedPic["0"][0];
  EXPECT_EQ(e.rootX, 500);
  EXPECT_EQ(e.rootY, 400);
  EXPECT_EQ(e.bitmap->Width(), 1);
}

// Draws both frames of the figure facing right and left, marks every joint and
// root, and writes the picture under the build tree for a person to look at.
TEST_F(SptRenderTest, WritesAPictureOfFramesBothWays) {
  auto s = LoadFigure();
  Stage big(1000, 420);
  StageBitmapPool::SetUp(big);
  StageBitmapPool::TickStart();
  const double r1 = 4;
  struct Panel {
    int32_t fi;
    int facing;
    double x;
  };
  const Panel panels[] = {{0, 0, 125}, {0, 1, 375}, {1, 0, 625}, {1, 1, 875}};
  for (const Panel& p : panels) DrawObject(*s, p.fi, p.facing, p.x, 360, r1);
  auto shot = Bitmap::Create(1000, 420, false);
  big.background_argb = 0xFFF4F0E8;
  CompositeStage(big, *shot);
  auto mark = [&](double x, double y, uint32_t colour) {
    shot->FillRect(IntRect{static_cast<int>(x) - 2, static_cast<int>(y) - 2, 5, 5}, colour);
  };
  for (const Panel& p : panels) {
    const Frame& f = *s->frame[static_cast<size_t>(p.fi)];
    const RenderedPic& e = *s->renderedPic["0"][static_cast<size_t>(p.fi)];
    const Matrix m = ObjectMatrix(e, p.facing, p.x, 360, r1);
    for (int32_t limb : {0, 1}) {
      for (const XY& j : f.limbPose[static_cast<size_t>(limb)]->j) {
        // Joints share the crop's space, so they go into the half first and then through the
        // matrix the limbs were drawn with.
        const double hx = (j.x - f.cx1) * f.r;
        const double hy = (j.y - f.cy1) * f.r;
        mark(m.MapX(hx, hy), m.MapY(hx, hy), 0xFFE0109C);
      }
    }
    mark(p.x, 360, 0xFF10A040);
  }
  // The chin of frame 0 facing right sits on the neck, 50 reference units (200
  // pixels at r1 4 over the half scale 0.5) above the root: head above, chest below.
  EXPECT_EQ(shot->GetPixel32(125, 265), Figure::chestColour);
  EXPECT_EQ(shot->GetPixel32(125, 254), Figure::headColour);

  png::Picture picture;
  picture.width = shot->Width();
  picture.height = shot->Height();
  for (int y = 0; y < picture.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(shot->Data() + static_cast<size_t>(y) * shot->Stride());
    // Copied row by row, since the stride may exceed the width.
    picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
  }
  const char* dir = std::getenv("KORDAVINE_BUILD_DIR");
  // The environment variable wins over the compiled-in directory. The stream does not create
  // directories, so a missing one fails the check at the end.
  const std::filesystem::path out = std::filesystem::path(dir ? dir : SPRITE_TEST_OUTPUT_DIR) / "sprite_figure_frames.png";
  std::ofstream file(out, std::ios::binary);
  const std::vector<uint8_t> bytes = png::Encode(picture);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(file.good()) << out;
}

}  // namespace
