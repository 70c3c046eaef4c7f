// Drawing of characters, their overhead display, items and the scene, read
// back from the stage pool: which pictures were taken, in which order, and
// where their matrices put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <memory>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/Screenshot.h"
#include "shell/AppShell.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Limb.h"
#include "sprite/Spt.h"
#include "stage/MapGadget.h"
#include "stage/Story.h"
#include "world/GamePlay.h"
#include "world/MatchChoice.h"
#include "runner/MatchRunner.h"
#include "world/World.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

using Table = std::vector<std::shared_ptr<Bitmap>>;

// Tests tell pictures apart by address, not by content; the index in the low colour bits merely
// makes the contents differ as well.
Table Pictures(int n, int w, int h) {
  Table t;
  for (int i = 0; i < n; ++i) t.push_back(Bitmap::Create(w, h, true, 0xFF000000u | static_cast<uint32_t>(i)));
  return t;
}

// The slot is a position in the sprite's spriteLimb list, and the matrix stays at its default, so
// placement comes from the frame and the character alone.
std::shared_ptr<LZ> Entry(int slot) {
  auto e = std::make_shared<LZ>();
  e->i = slot;
  e->m = Matrix{};
  return e;
}

// The pictures the pool holds, in the order they were taken.
std::vector<const Bitmap*> Taken() {
  // bm_i is the number of nodes taken since TickStart. Nodes past it are not part of the current
  // picture, so the loop stops there.
  std::vector<const Bitmap*> out;
  for (int k = 0; k < G::bm_i; ++k) out.push_back(G::bm[static_cast<size_t>(k)]->bitmap.get());
  return out;
}

// Compares addresses and returns -1 for a picture of another table, which lets callers filter the
// mixed pool by table.
int IndexIn(const Table& t, const Bitmap* b) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].get() == b) return static_cast<int>(i);
  }
  return -1;
}

// Gives each test a world whose screen and world coordinates coincide, a sprite with four known
// limbs, and the static bitmap pool bound to the fixture's stage. Characters are drawn directly,
// and the pool is then read back: G::bm for the scene, G::obm for overlays. A test that draws
// several times must call StageBitmapPool::TickStart before each drawing, or the counts add up.
class DrawTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    StageBitmapPool::SetUp(stage);
    StageBitmapPool::TickStart();
    Global::shadowBm = shadow;
    // At scale 1 with the view's corner at 0, x and z are screen pixels on a 960 by 640 screen, so
    // expected positions can be written without conversion.
    w.scale = 1;
    w.sclX = w.sclY = 0;
    w.sclX2 = 960;
    w.sclY2 = 640;
    w.sw = 960;
    w.sh = 640;
    // Three limbs (0 to 2) for whole figures and upper halves, one (3) for lower halves.
    for (int k = 0; k < 4; ++k) limbs.push_back(AddLimb());
    Frame& stand = *spt->frame[0];
    // Three entries mean that a visible whole figure takes three pictures, or four with its
    // shadow. The bounds below, 100 wide and 200 high above the root, are what the view test culls
    // by.
    stand.uz = std::vector<std::shared_ptr<LZ>>{Entry(0), Entry(1), Entry(2)};
    stand.dbx1 = -50;
    stand.dbx2 = 50;
    stand.dby1 = -200;
    stand.dby2 = 0;
  }
  // The pool is static but works on this fixture's stage, so it is emptied while that stage still
  // exists.
  void TearDown() override {
    StageBitmapPool::CleanUp();
    WorldTest::TearDown();
  }

  // A drawable slot is a chain of three objects: picture, limb and sprite slot. The new slot's
  // number is the list's size before the call, and the bitmap is returned for comparing addresses
  // later.
  std::shared_ptr<Bitmap> AddLimb() {
    auto pic = std::make_shared<LimbPic>("limb" + std::to_string(spt->spriteLimb.size()));
    pic->bitmap = Bitmap::Create(8, 8, true, 0xFFFFFFFF);
    auto limb = std::make_shared<Limb>();
    limb->limbPic.push_back(pic);
    auto slot = std::make_shared<SpriteLimb>();
    slot->limb = limb;
    spt->spriteLimb.push_back(slot);
    return pic->bitmap;
  }

  // A frame of the sprite drawn in two halves: limb 0 above, limb 3 below.
  std::shared_ptr<Frame> SplitFrame(bool lowAtBottom) {
    auto f = std::make_shared<Frame>(*spt->frame[0]);
    // The index is read before push_back, so it equals the place the copy is about to take in the
    // frame list.
    f->index = static_cast<int>(spt->frame.size());
    f->ULseparate = true;
    f->lowAtBottom = lowAtBottom;
    f->uz = std::vector<std::shared_ptr<LZ>>{Entry(0)};
    f->lz = std::vector<std::shared_ptr<LZ>>{Entry(3)};
    spt->frame.push_back(f);
    return f;
  }

  // Each character gets its own id from the made counter. con 0 makes it the player's and -1 a
  // computer's. It is not put into the world's lists, so a test that draws through
  // World::DrawOnStage must add it itself.
  std::shared_ptr<ObjH> Man(double x, double z, int team = 1, int con = -1) {
    auto h = std::make_shared<ObjH>("m" + std::to_string(++made), &w, spt, "com", team, con, con);
    h->SetA(C::_nor, C::_basic, C::_stand);
    h->x = x;
    h->z = z;
    h->hp = h->mHp = h->mHpRed = 100;
    return h;
  }

  // The frame pointer and the frame index must name the same frame, so both are set together.
  void Show(const std::shared_ptr<Frame>& f, ObjH& h) {
    h.f = f;
    h.fi = f->index;
  }

  // The overhead display draws nothing from an absent table, so tests that look for labels, bars
  // or lives call this first. The sizes are set beside the tables because positions are worked out
  // from them.
  void Tables() {
    G::player_label_bmps = labels;
    G::player_label_w = 40;
    G::player_label_h = 20;
    G::hp_bars_bmps = bars;
    G::hp_bars_w = 50;
    G::hp_bars_h = 6;
    G::command_label_bmps = orders;
    G::command_label_w = 60;
    G::command_label_h = 30;
    G::x_num_bmps = lives;
    G::earn_bmps = earns;
  }

  // Counts the drawn pictures of one table.
  int CountOf(const Table& t) const {
    // Adds 1 for each picture found in the table, so a picture drawn twice counts twice.
    int n = 0;
    for (const Bitmap* b : Taken()) n += IndexIn(t, b) >= 0;
    return n;
  }

  Stage stage{960, 640};
  World w;
  std::shared_ptr<Spt> spt = AddSprite("limbs");
  std::shared_ptr<Bitmap> shadow = Bitmap::Create(60, 22);
  Table limbs;
  // Labels are addressed by placement plus kind: 0, 8 or 16 for upright, left or right marker, and
  // 4 for an enemy. Bar picture 9 backs a character's bars and 10 a structure's.
  Table labels = Pictures(32, 40, 20), bars = Pictures(11, 50, 6), orders = Pictures(6, 60, 30);
  Table lives = Pictures(30, 12, 8), earns = Pictures(40, 16, 8);
  int made = 0;
};

// ---- the body

TEST_F(DrawTest, BeatenLongAgoDrawsNothingNotEvenTheLabel) {
  Tables();
  // 150 is the last count that still draws; at 151 the pool stays empty, the shadow included.
  for (int counter : {150, 151}) {
    StageBitmapPool::TickStart();
    auto h = Man(400, 500);
    h->dieCounter = counter;
    h->DrawCombinedOnStage();
    if (counter == 150) {
      EXPECT_EQ(CountOf(labels), 1);
      EXPECT_EQ(CountOf(limbs), 3);
    } else {
      EXPECT_EQ(G::bm_i, 0);
    }
  }
}

TEST_F(DrawTest, ARiderAndAStackedCharacterCastNoShadowTheirMountDoes) {
  auto mount = Man(400, 500);
  auto rider = Man(400, 500);
  rider->rid = mount.get();
  auto stacked = Man(600, 500);
  stacked->standOn = mount.get();
  // The shadow is the first picture a character takes, so looking at the front of the list is
  // enough to tell whether one was cast.
  for (auto* h : {rider.get(), stacked.get(), mount.get()}) {
    StageBitmapPool::TickStart();
    h->DrawCombinedOnStage();
    const auto taken = Taken();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.front() == shadow.get(), h == mount.get());
  }
}

TEST_F(DrawTest, ABlinkingBodyShowsOnThreeStepsOfSixAlwaysInTheGetUpNeverWithANegativeGuard) {
  auto h = Man(400, 500);
  // A negative invC makes the body blink with the shared step dig6: shown at 0, 1 and 2, gone at
  // 3, 4 and 5. Getting up overrides the blinking, and a negative g0 hides the body on all six
  // steps.
  h->invC = -30;
  struct Case {
    int ai;
    double g0;
    bool shown[6];
  };
  const Case cases[] = {{C::_stand, 0, {true, true, true, false, false, false}},
                        {C::_getup, 0, {true, true, true, true, true, true}},
                        {C::_stand, -1, {false, false, false, false, false, false}}};
  for (const Case& c : cases) {
    h->ai = c.ai;
    h->g0 = c.g0;
    for (int step = 0; step < 6; ++step) {
      World::dig6 = step;
      StageBitmapPool::TickStart();
      h->DrawCombinedOnStage();
      EXPECT_EQ(CountOf(limbs), c.shown[step] ? 3 : 0) << "ai " << c.ai << " g0 " << c.g0 << " step " << step;
    }
  }
}

TEST_F(DrawTest, OffScreenTakesOnlyTheShadowCulledByMirroredBoundsWhenFacingLeft) {
  Frame& stand = *spt->frame[0];
  stand.dbx1 = 0;
  stand.dbx2 = 200;  // the figure reaches 200 to its front
  struct Case {
    double x, z;
    int facing;
    bool seen;
  };
  // At x -100 a figure facing right spans -100 to 100 and is seen; facing left it spans -300 to
  // -100 and is not. The pair at 1100 mirrors this at the right edge. In the last two rows the 200
  // high body lies below and above the screen.
  const Case cases[] = {{-100, 500, 0, true},  {-100, 500, 1, false}, {1100, 500, 1, true},
                        {1100, 500, 0, false}, {400, 900, 0, false},  {400, -10, 0, false}};
  for (const Case& c : cases) {
    StageBitmapPool::TickStart();
    auto h = Man(c.x, c.z);
    h->facing = c.facing;
    h->LabelBig = -1;
    h->DrawCombinedOnStage();
    // The shadow is not culled with the body, so at least one picture is taken even out of view,
    // and Taken().front() is valid.
    ASSERT_GE(G::bm_i, 1);
    EXPECT_EQ(Taken().front(), shadow.get());
    EXPECT_EQ(G::bm_i, c.seen ? 4 : 1) << c.x << ' ' << c.z << ' ' << c.facing;
    // Out of view a hidden label comes back as an edge marker: 40, and one
    // frame of its pulse is drawn at once.
    EXPECT_EQ(h->LabelBig, c.seen ? -1 : 39);
  }
  StageBitmapPool::TickStart();
  auto clone = Man(-900, 500);
  // Any non-null cloneParent marks a clone, so it can point at itself. A clone's hidden label
  // stays at -1 instead of coming back as an edge marker.
  clone->cloneParent = clone.get();
  clone->LabelBig = -1;
  clone->DrawCombinedOnStage();
  EXPECT_EQ(clone->LabelBig, -1);
}

TEST_F(DrawTest, TheLowerHalfGoesUnderTheUpperOnlyWithLowAtBottom) {
  for (bool low : {true, false}) {
    StageBitmapPool::TickStart();
    auto h = Man(400, 500);
    Show(SplitFrame(low), *h);
    h->DrawCombinedOnStage();
    const auto taken = Taken();
    ASSERT_EQ(taken.size(), 3u);
    // Index 0 is the shadow; 1 is the half drawn underneath and 2 the half drawn over it.
    EXPECT_EQ(taken[1], (low ? limbs[3] : limbs[0]).get());
    EXPECT_EQ(taken[2], (low ? limbs[0] : limbs[3]).get());
  }
  // Borrowing the lower half of a frame that is not split borrows nothing.
  StageBitmapPool::TickStart();
  auto h = Man(400, 500);
  auto f = SplitFrame(false);
  // The lender, frame 0, holds limb 0 in its undivided figure. A count of 1 for limb 0 therefore
  // also shows that the lender's whole figure was not drawn in place of the lower half.
  f->ref_2 = spt->frame[0];
  Show(f, *h);
  h->DrawCombinedOnStage();
  EXPECT_EQ(CountOf({limbs[3]}), 0);
  EXPECT_EQ(CountOf({limbs[0]}), 1);
}

TEST_F(DrawTest, APoolShortOfLimbsDrawsTheFirstOnes) {
  auto h = Man(400, 500);
  h->rid = h.get();  // no shadow
  // Leaves room for two of the three limbs. Drawing has to stop at the end of the pool: bm_i may
  // reach bm_len but not pass it.
  G::bm_i = G::bm_len - 2;
  h->DrawCombinedOnStage();
  EXPECT_EQ(G::bm_i, G::bm_len);
  EXPECT_EQ(G::bm[G::bm_len - 2]->bitmap, limbs[0]);
  EXPECT_EQ(G::bm[G::bm_len - 1]->bitmap, limbs[1]);
}

TEST_F(DrawTest, FacingLeftMirrorsTheFigureAboutItsRootWithTheRotationInside) {
  for (double zoom : {1.0, 0.5}) {
    for (int turn : {0, 30}) {
      w.scale = zoom;
      Matrix seen[2];
      for (int facing : {0, 1}) {
        StageBitmapPool::TickStart();
        auto h = Man(400, 500);
        // A non-null rid suppresses the shadow, which makes the first limb node 0 of the pool.
        h->rid = h.get();
        h->o = turn;
        h->facing = facing;
        h->DrawCombinedOnStage();
        seen[facing] = G::bm[0]->matrix;
      }
      // Mirroring about x 400 means that the two mapped x values add up to twice 400 while the y
      // values agree. The second point lies off both axes, so turning the figure after the mirror
      // instead of before would show up as different heights.
      for (auto [px, py] : {std::pair{0.0, 0.0}, std::pair{7.0, 3.0}}) {
        EXPECT_NEAR(seen[0].MapX(px, py) + seen[1].MapX(px, py), 2 * 400 * zoom, 1e-9);
        EXPECT_NEAR(seen[0].MapY(px, py), seen[1].MapY(px, py), 1e-9);
      }
      // The root (500, 400) of the reference frame lands on the character's feet.
      const Frame& f = *spt->frame[0];
      const auto& root = *spt->renderedPic["0"][0];
      // The reference root x of 500 is stored as 250, so picture coordinates are half the
      // reference size, and the scale r1 in the matrix brings them to world size.
      EXPECT_EQ(root.rootX, 250);
      // With a turn, the matrix entry a also holds the cosine, so the plain scale can be compared
      // only in the unrotated round.
      if (turn == 0) {
        EXPECT_NEAR(seen[0].MapX(root.rootX, root.rootY), 400 * zoom, 1e-9);
        EXPECT_NEAR(seen[0].MapY(root.rootX, root.rootY), 500 * zoom, 1e-9);
        EXPECT_NEAR(seen[0].a, f.r1 * zoom, 1e-12);
      }
    }
  }
}

TEST_F(DrawTest, ABorrowedHalfTakesItsPlacementAfterItsRootAndTheLenderSize) {
  // Frame 1 shows frame 0's upper picture turned a quarter and moved 10 reference units on.
  auto borrower = std::make_shared<Frame>(*spt->frame[0]);
  borrower->index = static_cast<int>(spt->frame.size());
  borrower->ref = spt->frame[0];
  borrower->r1 = 3;  // the lender's size (2) holds
  // A quarter turn, no stretching, and a move of 10 along x. The turn is made about the root, so
  // the root itself shifts by the move alone.
  borrower->lp1 = std::make_shared<LP>(LP{90, 1, 1, 10, 0});
  spt->frame.push_back(borrower);
  const Frame& lender = *spt->frame[0];
  for (int facing : {0, 1}) {
    StageBitmapPool::TickStart();
    auto h = Man(400, 500);
    h->rid = h.get();
    h->facing = facing;
    Show(borrower, *h);
    h->DrawCombinedOnStage();
    ASSERT_EQ(CountOf(limbs), 3);
    const Matrix& m = G::bm[0]->matrix;
    const auto& root = *spt->renderedPic["0"][0];
    // The move is given in reference units: r takes it to picture size and the lender's r1 to
    // world size. Facing left turns its sign, as the figure is mirrored about its feet.
    const double side = facing == 0 ? 1 : -1, step = 10 * lender.r * lender.r1;
    EXPECT_NEAR(m.MapX(root.rootX, root.rootY), 400 + side * step, 1e-9) << facing;
    EXPECT_NEAR(m.MapY(root.rootX, root.rootY), 500, 1e-9) << facing;
    // One unit to the right of the root turns down, at the lender's size.
    EXPECT_NEAR(m.MapX(root.rootX + 1, root.rootY), 400 + side * step, 1e-9) << facing;
    // The quarter turn sends a step to the right downwards, and mirroring leaves heights alone, so
    // both facings give the same y. A result of 3 instead of 2 would mean that the borrower's own
    // size was used.
    EXPECT_NEAR(m.MapY(root.rootX + 1, root.rootY), 500 + lender.r1, 1e-9) << facing;
  }
}

TEST_F(DrawTest, AStunnedBodyAndItsShadowShakeByTheWorldsStep) {
  double at[2][2];
  for (int stun : {0, 1}) {
    StageBitmapPool::TickStart();
    auto h = Man(400, 500);
    h->stun = stun;
    // The world's shake is set in both rounds, so the difference comes from the character's stun
    // alone. Node 0 is the shadow and node 1 the first limb; both must move, or the figure would
    // slide off its shadow.
    w.stunDx = -6;
    h->DrawCombinedOnStage();
    at[stun][0] = G::bm[0]->matrix.tx;
    at[stun][1] = G::bm[1]->matrix.tx;
  }
  EXPECT_DOUBLE_EQ(at[1][0] - at[0][0], -6);
  EXPECT_DOUBLE_EQ(at[1][1] - at[0][1], -6);
}

TEST_F(DrawTest, APreRenderedHalfIsScaledBackByTheRenderRatio) {
  auto half = Bitmap::Create(30, 60);
  auto& cache = spt->renderedPic["0"];
  cache.resize(1);
  // The root (100, 80) is in reference pixels, while the bitmap is smaller by ren_r. With ren_r 2
  // the root is pixel (50, 40) of the bitmap, which has to land on the feet at (400, 500).
  cache[0] = std::make_shared<RenderedPic>(RenderedPic{half, 100, 80});
  G::ren_r = 2;
  auto h = Man(400, 500);
  h->rid = h.get();
  // This call draws from the cache and takes one picture for the figure, where DrawCombinedOnStage
  // would take one for each limb.
  h->DrawOnStage();
  ASSERT_EQ(G::bm_i, 1);
  const DisplayNode& n = *G::bm[0];
  EXPECT_EQ(n.bitmap, half);
  EXPECT_TRUE(n.smoothing);
  // A cached pixel is ren_r reference pixels, and those are r1 world units.
  EXPECT_DOUBLE_EQ(n.matrix.a, 2 * spt->frame[0]->r1);
  EXPECT_DOUBLE_EQ(n.matrix.MapX(50, 40), 400);
  EXPECT_DOUBLE_EQ(n.matrix.MapY(50, 40), 500);
}

TEST_F(DrawTest, TheWorldPicksTheCachedWayForListedCharactersWhileTheDeviceIsBehind) {
  auto half = Bitmap::Create(30, 60);
  auto& cache = spt->renderedPic["0"];
  cache.resize(1);
  cache[0] = std::make_shared<RenderedPic>(RenderedPic{half, 100, 80});
  struct Case {
    bool draw_ren;
    int fs, fs2;
    bool ren;
    int iz;
    bool cached;
  };
  // With fs 0, an iz of 2 or -4 takes the cached picture and 4 does not; with fs 5 an iz of 4 does
  // too. Setting fs2 to 0, or clearing draw_ren or the character's own ren, brings back the limbs.
  const Case cases[] = {{true, 0, 100, true, 2, true},   {true, 0, 100, true, 4, false},
                        {true, 0, 100, true, -4, true},  {true, 5, 100, true, 4, true},
                        {true, 5, 0, true, 2, false},    {false, 5, 100, true, 2, false},
                        {true, 5, 100, false, 2, false}};
  for (const Case& c : cases) {
    StageBitmapPool::TickStart();
    // World::DrawOnStage draws what is in objZ, so the previous row's character must leave before
    // the new one is added.
    w.objZ.clear();
    auto h = Man(400, 500);
    h->ren = c.ren;
    h->iz = c.iz;
    w.objZ.push_back(h);
    G::draw_ren = c.draw_ren;
    G::fs = c.fs;
    G::fs2 = c.fs2;
    w.DrawOnStage();
    EXPECT_EQ(CountOf({half}), c.cached ? 1 : 0) << c.iz << ' ' << c.fs << ' ' << c.fs2;
    // The two ways exclude each other: a cached figure takes no limbs, and a figure of limbs no
    // cached picture.
    EXPECT_EQ(CountOf(limbs), c.cached ? 0 : 3);
  }
}

// ---- the overhead display

TEST_F(DrawTest, AMountOrASoldierOfAVsOrBattleStageShowsNoOverheadDisplay) {
  Tables();
  auto mount = Man(400, 500);
  mount->type = Spt::HORSE;
  auto soldier = Man(400, 500);
  soldier->isSoldier = true;
  soldier->horseLife = 3;
  // The soldier in the last row shows two pictures, its label and the mark for its three lives. A
  // vs or a battle stage hides both, and the mount has neither on any stage.
  for (auto [h, vs, battle, expected] : {std::tuple{mount.get(), false, false, 0}, std::tuple{soldier.get(), true, false, 0},
                                         std::tuple{soldier.get(), false, true, 0},
                                         std::tuple{soldier.get(), false, false, 2}}) {
    Global::vsMode = vs;
    Global::battleMode = battle;
    StageBitmapPool::TickStart();
    h->DrawCombinedOnStage();
    // A soldier of a story stage: its label and its lives, never bars.
    EXPECT_EQ(CountOf(labels) + CountOf(bars) + CountOf(lives), expected);
    EXPECT_EQ(CountOf(bars), 0);
  }
}

TEST_F(DrawTest, ALabelFarBeyondTheLeftEdgeBecomesTheLeftMarkerTurnedAQuarterClockwise) {
  Tables();
  const double lw = G::player_label_w;
  // (x - sclX) - w / 2 is the label's left edge: past -1.2 w the marker, before it the upright label.
  for (auto [left, placement] : {std::pair{-1.3 * lw, 8}, std::pair{-1.1 * lw, 0}, std::pair{960 + 0.3 * lw, 16}}) {
    StageBitmapPool::TickStart();
    auto h = Man(left + lw / 2, 500);
    h->DrawCombinedOnStage();
    const DisplayNode* label = nullptr;
    for (int k = 0; k < G::bm_i; ++k) {
      if (IndexIn(labels, G::bm[k]->bitmap.get()) >= 0) label = G::bm[k].get();
    }
    ASSERT_TRUE(label);
    EXPECT_EQ(IndexIn(labels, label->bitmap.get()), placement + 4);  // an enemy
    // b is the sine of the turn: 1 for a quarter clockwise, -1 for a quarter the other way, 0 for
    // upright. The expected a of 1 - |b| is then the cosine.
    const double b = placement == 8 ? 1 : placement == 16 ? -1 : 0;
    EXPECT_NEAR(label->matrix.b, b, 1e-12);
    EXPECT_NEAR(label->matrix.a, 1 - std::fabs(b), 1e-12);
    // Every marker stays inside the screen.
    for (auto [px, py] : {std::pair{0.0, 0.0}, std::pair{lw, 20.0}}) {
      EXPECT_GE(label->matrix.MapX(px, py), 0);
      EXPECT_LE(label->matrix.MapX(px, py), 960);
    }
  }
}

TEST_F(DrawTest, ThePlayersLabelPulsesBetween1_3And2_08For60FramesThenStaysAt1_2) {
  Tables();
  auto h = Man(400, 500, 0, 0);
  // LabelBig drops by 1 with each drawing, so 60 drawings use it up, and the one numbered 60 is
  // the first at the steady size.
  h->LabelBig = 60;
  double lo = 9, hi = 0;
  for (int frame = 0; frame <= 60; ++frame) {
    StageBitmapPool::TickStart();
    // The pointer is static and would keep the last drawing's label, so it is cleared to prove
    // that this drawing sets it again.
    World::playerLabel = nullptr;
    h->DrawCombinedOnStage();
    ASSERT_TRUE(World::playerLabel);
    EXPECT_EQ(IndexIn(labels, World::playerLabel->bitmap.get()), 0);
    const double scale = World::playerLabel->matrix.a;
    if (frame < 60) {
      lo = std::min(lo, scale);
      hi = std::max(hi, scale);
    } else {
      EXPECT_DOUBLE_EQ(scale, 1.2);
    }
  }
  EXPECT_NEAR(lo, 1.3, 1e-9);
  EXPECT_NEAR(hi, 2.08, 1e-9);
  EXPECT_EQ(h->LabelBig, 0);
}

TEST_F(DrawTest, AStorySoldiersLabelPulsesShrinksAwayAndHidesButStaysInTheFirstAct) {
  Tables();
  Global::storyMode = true;
  for (int act : {1, 0}) {
    Global::playing_act = act;
    auto h = Man(400, 500, 0);
    h->isSoldier = true;
    // Outside the first act, 100 is cut to 60 and then counted down by the same drawing, which
    // gives 59. Frame 58 leaves 1, and the next one goes straight to -1, the hidden state, without
    // stopping at 0.
    h->LabelBig = 100;
    std::vector<int> after;
    for (int frame = 0; frame < 70; ++frame) {
      StageBitmapPool::TickStart();
      h->DrawCombinedOnStage();
      after.push_back(h->LabelBig);
    }
    // In the first act the counter does not go below 39 in 70 drawings, so the label keeps pulsing
    // instead of shrinking away.
    if (act == 0) {
      EXPECT_GE(*std::min_element(after.begin(), after.end()), 39);
      continue;
    }
    EXPECT_EQ(after[0], 59);  // a long pulse is cut short, same phase
    EXPECT_EQ(after[58], 1);
    EXPECT_EQ(after[59], -1);
    EXPECT_EQ(after[69], -1);
  }
}

TEST_F(DrawTest, HealthShowsTheLayerBelowFullUnderThePartialTopLayer) {
  Tables();
  struct Case {
    double bars;
    int flash;
    std::vector<std::pair<int, double>> pieces;  // picture, width fraction
  };
  // Picture 9 is the back. Layers one to five use pictures 0, 5, 6, 7 and 8, and just the top two
  // are drawn: 2.5 bars show layer two in full and half of layer three. An exact 2 counts as a
  // full top layer over layer one. With a gain pending, picture 3 stands in for 0.
  const Case cases[] = {{0.5, 0, {{9, 1}, {0, 0.5}}},
                        {0.5, 1, {{9, 1}, {3, 0.5}}},
                        {2, 0, {{9, 1}, {0, 1}, {5, 1}}},
                        {2.5, 0, {{9, 1}, {5, 1}, {6, 0.5}}},
                        {4.25, 0, {{9, 1}, {7, 1}, {8, 0.25}}}};
  World::drawdig4 = 1;
  for (const Case& c : cases) {
    StageBitmapPool::TickStart();
    auto h = Man(400, 500);
    h->hp = c.bars * h->mHpRed;
    h->hp_add = c.flash;
    // The other two values are emptied so that their bars add no pictures to the list.
    h->mp = h->st = 0;
    h->DrawCombinedOnStage();
    std::vector<std::pair<int, double>> seen;
    for (int k = 0; k < G::bm_i; ++k) {
      const int i = IndexIn(bars, G::bm[k]->bitmap.get());
      if (i >= 0) seen.emplace_back(i, G::bm[k]->matrix.a);
    }
    ASSERT_EQ(seen.size(), c.pieces.size()) << c.bars;
    for (size_t k = 0; k < seen.size(); ++k) {
      EXPECT_EQ(seen[k].first, c.pieces[k].first) << c.bars << " piece " << k;
      EXPECT_NEAR(seen[k].second, c.pieces[k].second, 1e-9) << c.bars << " piece " << k;
    }
  }
}

TEST_F(DrawTest, BarsStayOnScreenForThePlayerAndAreCulledForOthersBeyondAScreen) {
  Tables();
  // Screen 960 x 640, bars 50 x 6: bmX = x - 25, bmY = z + 19, pinned to [2, 907] x [6, 624].
  struct Case {
    double x, z;
    int con, team;
    bool story;
    bool drawn;
    int bmX, bmY;
  };
  // At x 2000 the bars would start at 1975, more than a screen beyond the right edge. The player's
  // are pinned at 907 all the same, and so are those of a team 0 character in story mode; for
  // others they are left out. At 1500 they would start at 1475, within a screen, and are pinned
  // for an enemy as well.
  const Case cases[] = {
      {400, 500, -1, 1, false, true, 375, 519},   {2000, 500, 0, 0, false, true, 907, 519},
      {2000, 500, -1, 1, false, false, 0, 0},     {1500, 500, -1, 1, false, true, 907, 519},
      {-600, 500, -1, 1, false, true, 2, 519},    {-700, 500, -1, 1, false, false, 0, 0},
      {400, 900, -1, 1, false, true, 375, 624},   {400, 1000, -1, 1, false, false, 0, 0},
      {400, -380, -1, 1, false, true, 375, 6},    {400, -420, -1, 1, false, false, 0, 0},
      {2000, 500, -1, 0, true, true, 907, 519},
      {2000, 500, -1, 0, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    Global::storyMode = c.story;
    StageBitmapPool::TickStart();
    auto h = Man(c.x, c.z, c.team, c.con);
    h->horseLife = 3;
    h->DrawCombinedOnStage();
    const DisplayNode* back = nullptr;
    const DisplayNode* mark = nullptr;
    for (int k = 0; k < G::bm_i; ++k) {
      if (G::bm[k]->bitmap == bars[9]) back = G::bm[k].get();
      if (G::bm[k]->bitmap == lives[2]) mark = G::bm[k].get();
    }
    EXPECT_EQ(back != nullptr, c.drawn) << c.x << ' ' << c.z;
    EXPECT_EQ(mark != nullptr, c.drawn) << "the lives mark goes with the bars";
    if (!back || !mark) continue;
    EXPECT_DOUBLE_EQ(back->matrix.tx, c.bmX) << c.x << ' ' << c.z;
    EXPECT_DOUBLE_EQ(back->matrix.ty, c.bmY) << c.x << ' ' << c.z;
    // Centred under the bars, below the unpinned ground line.
    EXPECT_DOUBLE_EQ(mark->matrix.tx, c.bmX + 25 - 6);
    // For z 500 this is 516.6, truncated to 516. The height comes from the character's z and not
    // from the pinned bars.
    EXPECT_DOUBLE_EQ(mark->matrix.ty, static_cast<int>(c.z + 10 + 1.1 * 6));
  }
}

TEST_F(DrawTest, OrderLabelsTakeThePlaceOfTheLabelOrSitOverTheGoPoint) {
  Tables();
  struct Case {
    int commanding, counter, lang;
    int order;         // picture, -1 none
    bool ownLabel;
    double scale;
  };
  // The pictures come in pairs by language: order 2 uses the first pair, 3 the second, and 5 and 6
  // the third, with lang_i picking the one inside a pair. Orders 2 and 3 replace the character's
  // own label, while 5 and 6 leave it and draw at the go point.
  const Case cases[] = {{2, 20, 0, 0, false, 1.0}, {3, 20, 1, 3, false, 1.0}, {5, 10, 0, 4, true, 1.3},
                        {6, 5, 1, 5, true, 1.15 * 0.5}, {1, 20, 0, -1, true, 0}};
  G::command_label_x = 600;
  G::command_label_z = 500;
  for (const Case& c : cases) {
    StageBitmapPool::TickStart();
    G::lang_i = c.lang;
    auto h = Man(400, 500, 0, 0);
    h->commanding = c.commanding;
    h->commandcounter = c.counter;
    h->DrawCombinedOnStage();
    EXPECT_EQ(CountOf({labels[0]}), c.ownLabel ? 1 : 0) << c.commanding;
    EXPECT_EQ(CountOf(orders), c.order >= 0 ? 1 : 0) << c.commanding;
    if (c.order < 0) continue;
    const DisplayNode* order = nullptr;
    for (int k = 0; k < G::bm_i; ++k) {
      if (IndexIn(orders, G::bm[k]->bitmap.get()) >= 0) order = G::bm[k].get();
    }
    ASSERT_TRUE(order);
    EXPECT_EQ(IndexIn(orders, order->bitmap.get()), c.order) << c.commanding;
    EXPECT_NEAR(order->matrix.a, c.scale, 1e-9) << c.commanding;
    if (c.commanding >= 5) {
      // Grown about its bottom centre over the go point: (600 - 30, 500 - 120 - 36).
      EXPECT_NEAR(order->matrix.tx, 570 + (1 - c.scale) * 30, 1e-9);
      // At scale 1.3 the top edge moves from 344 to 335, and the grown height of 39 brings the
      // bottom back to 374, where it is at scale 1.
      EXPECT_NEAR(order->matrix.ty, 344 + (1 - c.scale) * 30, 1e-9);
    }
  }
}

TEST_F(DrawTest, MissingPictureTablesLeaveTheOverheadPiecesOut) {
  auto h = Man(400, 500, 0, 0);
  // Label, order and lives are all asked for, so it is the absent tables that keep them out, not
  // the character's state. Tables() must not be called here.
  h->LabelBig = 60;
  h->commanding = 2;
  h->horseLife = 3;
  h->DrawCombinedOnStage();
  EXPECT_EQ(G::bm_i, 4);  // shadow and body
  EXPECT_FALSE(World::playerLabel);
}

TEST_F(DrawTest, ThePlayersLabelIsCopiedAboveTheSceneButNotDuringAScene) {
  Tables();
  auto player = Man(400, 500, 0, 0);
  auto ally = Man(300, 500, 0, -1);
  for (const bool scene : {false, true}) {
    StageBitmapPool::TickStart();
    World::playerLabel = nullptr;
    player->DrawCombinedOnStage();
    // The ally is drawn after the player and has a label too. It has to leave playerLabel alone,
    // or the wrong label would be copied on top.
    ally->DrawCombinedOnStage();
    ASSERT_TRUE(World::playerLabel);
    w.playingDrama = scene;
    // Copies the node's bitmap and matrix into an overlay, which lies above the scene. While a
    // drama is playing it takes no overlay at all.
    AppShell::CopyPlayerLabel(w);
    if (scene) {
      EXPECT_EQ(G::obm_i, 0);
      continue;
    }
    ASSERT_EQ(G::obm_i, 1);
    const DisplayNode& top = *G::obm[0];
    EXPECT_EQ(top.bitmap, World::playerLabel->bitmap);
    EXPECT_EQ(IndexIn(labels, top.bitmap.get()), 0) << "the player's own label, not the ally's";
    EXPECT_DOUBLE_EQ(top.matrix.a, World::playerLabel->matrix.a);
    EXPECT_DOUBLE_EQ(top.matrix.tx, World::playerLabel->matrix.tx);
    EXPECT_DOUBLE_EQ(top.matrix.ty, World::playerLabel->matrix.ty);
    EXPECT_EQ(top.alpha, 1);
  }
}

// ---- items

class ItemDrawTest : public DrawTest {
 protected:
  // The bar shows dura as a share of dura0, so dura above dura0 gives more than one layer. Like
  // the characters, the item is not added to the world.
  std::shared_ptr<ObjI> Structure(int type, int army, int dura, int dura0) {
    auto i = std::make_shared<ObjI>("s" + std::to_string(++made), &w, spt);
    i->SetA(C::_nor, C::_basic, C::_stand);
    i->ite_type = type;
    i->bt_team = army;
    i->dura = dura;
    i->dura0 = dura0;
    i->x = 400;
    i->z = 500;
    return i;
  }
  // Returns picture index and width scale in the order drawn, so a comparison covers the stacking
  // as well as the sizes.
  std::vector<std::pair<int, double>> BarPieces() {
    std::vector<std::pair<int, double>> seen;
    for (int k = 0; k < G::bm_i; ++k) {
      const int i = IndexIn(bars, G::bm[k]->bitmap.get());
      if (i >= 0) seen.emplace_back(i, G::bm[k]->matrix.a);
    }
    return seen;
  }
};

TEST_F(ItemDrawTest, AStructureBarStacksItsBandsAndARuinShowsNone) {
  Tables();
  using Pieces = std::vector<std::pair<int, double>>;
  struct Case {
    int type, army, dura, dura0;
    Pieces pieces;
  };
  // A mine's full width is 1.5 and a castle's 2, so half of dura0 gives 0.75 and 1. At 201 of 100
  // the third layer is 0.01 * 1.5 = 0.015 wide over a full second one. A castle without an army, a
  // ruin and a gate have no bar.
  const Case cases[] = {{C::_itemType_mine, 0, 50, 100, {{10, 1.5}, {0, 0.75}}},
                        {C::_itemType_mine, 0, 200, 100, {{10, 1.5}, {0, 1.5}, {5, 1.5}}},
                        {C::_itemType_mine, 0, 201, 100, {{10, 1.5}, {5, 1.5}, {6, 0.015}}},
                        {C::_itemType_castle, 1, 50, 100, {{10, 2}, {0, 1}}},
                        {C::_itemType_castle, -1, 50, 100, {}},
                        {C::_itemType_castle, 1, 0, 0, {}},
                        {C::_itemType_gate, 1, 50, 100, {}}};
  for (const Case& c : cases) {
    StageBitmapPool::TickStart();
    Structure(c.type, c.army, c.dura, c.dura0)->DrawCombinedOnStage();
    const Pieces seen = BarPieces();
    ASSERT_EQ(seen.size(), c.pieces.size()) << c.type << ' ' << c.dura << '/' << c.dura0;
    for (size_t k = 0; k < seen.size(); ++k) {
      EXPECT_EQ(seen[k].first, c.pieces[k].first);
      EXPECT_NEAR(seen[k].second, c.pieces[k].second, 1e-9);
    }
  }
}

TEST_F(ItemDrawTest, TheMoneyPopUpShowsFor50TicksAfterEachEarningButNotForAFixedPlayerPurse) {
  Tables();
  auto mine = Structure(C::_itemType_mine, 1, 50, 100);
  std::vector<int> shown;
  for (int clock = 300; clock <= 720; ++clock) {
    w.clock = clock;
    StageBitmapPool::TickStart();
    mine->DrawCombinedOnStage();
    if (CountOf(earns) == 1) shown.push_back(clock);
  }
  std::vector<int> expected;
  // The first pop-up starts one tick after 330, the second on tick 660 itself. The loop runs from
  // 300 to 720, so a pop-up outside the two spans would fail the test as well.
  for (int c = 331; c <= 379; ++c) expected.push_back(c);
  for (int c = 660; c <= 709; ++c) expected.push_back(c);
  EXPECT_EQ(shown, expected);

  // 340 lies inside the first span, so whether the pop-up shows now depends on the fixed purse
  // alone, and that applies to army 0 only.
  w.clock = 340;
  Global::player_fix_money = true;
  for (int army : {0, 1}) {
    StageBitmapPool::TickStart();
    Structure(C::_itemType_mine, army, 50, 100)->DrawCombinedOnStage();
    EXPECT_EQ(CountOf(earns), army == 0 ? 0 : 1);
    if (army == 1) {
      // Two more pictures are taken after the pop-up, hence the third from the end. For army 1 the
      // picture's index is the mine's earning plus 10.
      EXPECT_EQ(IndexIn(earns, Taken()[Taken().size() - 3]), World::bt_mine_earn + 10);
    }
  }
}

TEST_F(ItemDrawTest, AnItemAboveTheViewDrawsItsShadowOnly) {
  auto item = Structure(C::_itemType_blast - 1, -1, 0, 0);
  item->inObj = true;
  // The body hangs from 500 - 900 = -400 upwards, above the top edge at 0. Its shadow stays on the
  // ground at z 500.
  item->y = -900;  // high above the ground: out of the view's top
  item->DrawCombinedOnStage();
  ASSERT_EQ(G::bm_i, 1);
  EXPECT_EQ(Taken()[0], shadow.get());
}

TEST_F(ItemDrawTest, AnItemLayerOfTheBackgroundDrawsAsAnItemOfTheDrawingWorld) {
  // The layer's id "box" leads through iteHash to action group 0 of the sprite called "item", so
  // all of these must be filled in before the world draws.
  Global::sptHash["item"] = spt;
  Global::iteHash["box"] = 0;
  spt->actionGroup[0]->ite_dura = 100;  // a box that lasts
  auto bg = std::make_shared<Bg>();
  auto layer = std::make_shared<Bg_layer>();
  layer->id = "box";
  layer->isItem = true;
  layer->x = 100;  // file units: half the world's
  layer->z = 0;
  layer->yCenter = 1;
  bg->group[0]->layer.push_back(layer);
  w.bg = bg;
  w.scale = 0.5;
  w.sclX = 40;
  w.DrawOnStage();
  // The item and the helper world did not have to be made by the test: drawing the background
  // creates both, and the helper takes over this world's scale and scroll.
  ASSERT_TRUE(layer->itemObj);
  ASSERT_TRUE(World::dummyWorld);
  EXPECT_EQ(CountOf(limbs), 3);
  // Placed at twice its file position, seen by the world's camera, facing left.
  const Frame& f = *spt->frame[0];
  const DisplayNode& first = *G::bm[0];
  EXPECT_DOUBLE_EQ(World::dummyWorld->scale, 0.5);
  EXPECT_DOUBLE_EQ(World::dummyWorld->sclX, 40);
  EXPECT_NEAR(first.matrix.a, -0.5 / f.r, 1e-12);
  const auto& root = *spt->renderedPic["0"][0];
  // File x 100 is world x 200; less the scroll of 40 and at half scale, that is screen x 80.
  EXPECT_NEAR(first.matrix.MapX(root.rootX, root.rootY), (200 - 40) * 0.5, 1e-9);
}

// ---- the scene

TEST_F(DrawTest, TheGoArrowBlinksInTwentyTickHalvesAtTheScreenFactor) {
  // A stage size other than the 960 by 540 base is needed to see the factor: 1280 / 960 and 720 /
  // 540 are both 4 / 3, so their mean is 4 / 3.
  World::stageW = 1280;
  World::stageH = 720;
  World::goGoGo_RightBm = Bitmap::Create(40, 30);
  w.goGoGoRight = true;
  std::vector<bool> shown;
  for (int g = 159; g >= 0; --g) {
    w.goGoGo = g;
    StageBitmapPool::TickStart();
    w.DrawOnStage();
    shown.push_back(G::obm_i == 1);
    if (G::obm_i == 1) {
      const double k = (1280 / 960.0 + 720 / 540.0) / 2;
      EXPECT_DOUBLE_EQ(G::obm[0]->matrix.a, k);
      // 1253.33 - 53.33 = 1200: the arrow's right edge sits at 940 / 960 of the stage width. The
      // next line centres it vertically, 360 - 20 = 340.
      EXPECT_DOUBLE_EQ(G::obm[0]->matrix.tx, 1280 * 940 / 960.0 - 40 * k);
      EXPECT_DOUBLE_EQ(G::obm[0]->matrix.ty, 720 / 2.0 - 15 * k);
    }
  }
  for (int g = 159; g >= 0; --g) {
    // The counter runs down from 159, where 159 / 20 = 7 is odd and hides the arrow. From 139 to
    // 120 the quotient is 6 and shows it. At 0 the quotient is even as well, so the check for g >
    // 0 is what keeps it hidden there.
    const bool expected = g > 0 && (g / 20) % 2 == 0;
    EXPECT_EQ(shown[static_cast<size_t>(159 - g)], expected) << g;
  }
  EXPECT_FALSE(shown[159 - 140]);
  EXPECT_TRUE(shown[159 - 139]);
  EXPECT_TRUE(shown[159 - 120]);
}

TEST_F(DrawTest, ScreenEffectsSetAndClearTheTints) {
  struct Case {
    int effect;
    bool dark0, yellow0;
    bool dark, yellow;
    double alpha;  // of the black overlay, -1 none
  };
  // 3001 starts undarkened and yellow and ends dark with the yellow cleared, while 3101 keeps it.
  // 2015 and 500 lift the darkness under a fully black overlay. 2500 changes neither flag and lays
  // no overlay.
  const Case cases[] = {{3001, false, true, true, false, 14 / 15.0}, {3101, false, true, true, true, 4 / 5.0},
                        {3000, true, false, true, false, 1},         {2015, true, false, false, false, 1},
                        {500, true, false, false, false, 1},         {1001, false, false, true, false, 14 / 15.0},
                        {2500, false, false, false, false, -1}};
  for (const Case& c : cases) {
    StageBitmapPool::TickStart();
    w.storyEffect = c.effect;
    w.dark = c.dark0;
    w.yellowEffect = c.yellow0;
    World::ClearBmAndText();
    // Clearing comes first, as it would drop the pictures supplied here. Slot 0 is the black
    // overlay and slot 5 the translucent yellow one.
    World::bmp.assign(6, nullptr);
    World::bmp[0] = Bitmap::Create(96, 64, false, 0xFF000000);
    World::bmp[5] = Bitmap::Create(96, 64, true, 0x25C9A100);
    w.DrawOnStage();
    EXPECT_EQ(w.dark, c.dark) << c.effect;
    EXPECT_EQ(w.yellowEffect, c.yellow) << c.effect;
    // The tints are laid before the effect's own black overlay, so the effect is the last node
    // taken.
    const DisplayNode* last = G::obm_i > 0 ? G::obm[G::obm_i - 1].get() : nullptr;
    if (c.alpha < 0) {
      EXPECT_EQ(G::obm_i, 0) << c.effect;
    } else {
      ASSERT_TRUE(last);
      EXPECT_EQ(last->bitmap, World::bmp[0]);
      EXPECT_NEAR(last->alpha, std::min(1.0, c.alpha), 1e-12) << c.effect;
    }
  }
}

TEST_F(DrawTest, TheTitleCardAndTheFlashLayTheirPicturesInOrder) {
  struct Case {
    int effect;
    std::vector<std::pair<int, double>> pieces;  // slot, alpha
  };
  // In the first three rows slots 1 and 4 follow (effect - 4000) / 15, capped at 1, and slot 0
  // runs 10 behind. 4012 gives 12 / 15 = 0.8 and 2 / 15; at 4005 slot 0 would be below zero and is
  // left out.
  const Case cases[] = {
      {4020, {{0, 2 / 3.0}, {1, 1}, {0, 2 / 3.0}, {4, 1}}},
      {4012, {{0, 2 / 15.0}, {1, 0.8}, {0, 2 / 15.0}, {4, 0.8}}},
      {4005, {{1, 1 / 3.0}, {4, 1 / 3.0}}},
      {6024, {{6, 0.2}}},
      {6017, {{6, 1}, {1, 0.6}}},
      {6012, {{6, 1}, {1, 1}}},
      {6007, {{0, 1}, {6, 1}, {1, 0.4}}},
      {6003, {{0, 1}, {6, 0.6}}},
  };
  for (const Case& c : cases) {
    World::ClearBmAndText();
    // Only slots 0 and 1 are supplied. Slots 4 and 6 belong to the drawing, which also has to
    // lengthen the list, since six entries end at slot 5.
    World::bmp.assign(6, nullptr);
    World::bmp[0] = Bitmap::Create(96, 64, false, 0xFF000000);
    World::bmp[1] = Bitmap::Create(96, 64, false, 0xFFFFFFFF);
    StageBitmapPool::TickStart();
    w.storyEffect = c.effect;
    w.dark = false;
    w.DrawOnStage();
    ASSERT_EQ(G::obm_i, static_cast<int>(c.pieces.size())) << c.effect;
    for (size_t k = 0; k < c.pieces.size(); ++k) {
      const DisplayNode& n = *G::obm[k];
      EXPECT_EQ(n.bitmap, World::bmp[static_cast<size_t>(c.pieces[k].first)]) << c.effect << " piece " << k;
      EXPECT_NEAR(n.alpha, c.pieces[k].second, 1e-9) << c.effect << " piece " << k;
    }
  }
}

TEST_F(DrawTest, WithEveryOverlayTakenTheTintsAndEffectsAreLeftOut) {
  w.dark = w.yellowEffect = true;
  w.storyEffect = 3050;
  // With no overlay left, drawing has to skip both tints and the effect rather than write past the
  // end of the pool.
  G::obm_i = G::obm_len;
  w.DrawOnStage();
  EXPECT_EQ(G::obm_i, G::obm_len);
}

TEST_F(DrawTest, AnAlertStartedAbove7250IsRenderedTwiceAsTall) {
  World::blinktext = "Gate";
  int height[2] = {0, 0};
  for (int big : {0, 1}) {
    World::ClearBmAndText();
    StageBitmapPool::TickStart();
    // One value on each side of 7250. The alert's picture is made during drawing and kept in slot
    // 7, so the slots are cleared each round to have it made again at the new size.
    w.storyEffect = big ? 7260 : 7200;
    w.DrawOnStage();
    ASSERT_GT(World::bmp.size(), 7u);
    ASSERT_TRUE(World::bmp[7]);
    height[big] = World::bmp[7]->Height();
  }
  // Text height is rounded to whole pixels and fonts do not scale exactly, hence the wide
  // tolerance around 2.
  EXPECT_NEAR(static_cast<double>(height[1]) / height[0], 2, 0.3);
}

// Adds a way to put one line of talk on screen and get its rendered picture back. The line is
// stored under "en", so the language is set to match before each test.
class TalkTest : public DrawTest {
 protected:
  // The talk picture of a narration line.
  std::shared_ptr<Bitmap> Narrate(const std::string& text) {
    auto action = std::make_shared<DramaAction>();
    action->t = std::make_shared<DramaTalk>();
    action->t->txt["en"] = text;
    w.dramaAction = action;
    // The line is drawn only as part of a drama action that is being performed, so both the action
    // and this flag are set by hand.
    w.actionPerforming = true;
    StageBitmapPool::TickStart();
    w.DrawOnStage();
    // Slot 3 holds the rendered line. The size check turns a drawing that made no picture into
    // null, which the callers then test for.
    return World::bmp.size() > 3 ? World::bmp[3] : nullptr;
  }
  // Scans column by column from the left and counts a pixel as ink when its alpha is above 128, so
  // faint smoothed edges are ignored. Returns -1 for a blank picture.
  static int FirstInkedColumn(const Bitmap& b) {
    for (int x = 0; x < b.Width(); ++x) {
      for (int y = 0; y < b.Height(); ++y) {
        if ((b.GetPixel32(x, y) >> 24) > 128) return x;
      }
    }
    return -1;
  }
  void SetUp() override {
    DrawTest::SetUp();
    Global::lang = "en";
  }
};

TEST_F(TalkTest, OneLineOfNarrationIsCentredTwoOrMoreLinesAreLeftAligned) {
  auto one = Narrate("The gate.");
  ASSERT_TRUE(one);
  EXPECT_GT(FirstInkedColumn(*one), one->Width() / 4);
  std::string two;
  // Twelve sentences are far too long for one line, so the text must wrap. Its ink then starts
  // within the left twentieth, while the single centred line starts beyond the first quarter.
  for (int k = 0; k < 12; ++k) two += "The night was long and cold. ";
  auto many = Narrate(two);
  ASSERT_TRUE(many);
  EXPECT_LT(FirstInkedColumn(*many), many->Width() / 20);
  EXPECT_GT(many->Height(), one->Height());
}

TEST_F(TalkTest, ANewLineStopsTheFastForwardTheSameLineIsRenderedOnce) {
  w.ff = true;
  auto first = Narrate("The gate.");
  EXPECT_FALSE(w.ff);
  w.ff = true;
  // Narrate makes a new action object each time, so getting the same picture back shows that the
  // text decides whether a line is new. The fast-forward then survives as well.
  EXPECT_EQ(Narrate("The gate."), first);
  EXPECT_TRUE(w.ff);
  EXPECT_NE(Narrate("The wall."), first);
  EXPECT_FALSE(w.ff);
}

TEST_F(TalkTest, TooLongATalkShrinksNoFurtherThanTheSmallestSize) {
  World::talktextsize = 9;
  std::string text;
  // 2500 words do not fit the band of 0.21 of the stage height at any size, so the shrinking has
  // to stop at its lower limit instead of going on until nothing is left.
  for (int k = 0; k < 2500; ++k) text += "word ";
  auto picture = Narrate(text);
  ASSERT_TRUE(picture);
  // At the smallest size it overflows the band rather than vanish.
  EXPECT_GT(picture->Height(), 0.21 * World::stageH);
}

// A talk line over a loaded duel, written beside the data pack for a person
// to look at: the band, the speaker standing in the corner, its name and the line.
TEST_F(WorldTest, ATalkLineShowsTheBandThePortraitTheNameAndTheText) {
  const std::filesystem::path pack = KORDAVINE_PACK_DIR;
  // The test needs real game data, which a build may not have; it is then skipped rather than
  // failed.
  if (!std::filesystem::exists(pack / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  HeadlessOptions ho;
  ho.package_dir = pack.string();
  HeadlessPlatform platform(ho);
  MatchRunner::Session session(platform);
  MatchChoice choice;
  std::string error;
  ASSERT_TRUE(choice.ParseStage("duel/0/0", &error)) << error;
  ASSERT_TRUE(choice.Check(&error)) << error;
  // The stage choice is parsed and checked before it is applied, and LoadStage then loads what was
  // applied. The pool must be bound to the platform's stage before GamePlay::Init, which receives
  // the same stage.
  choice.Apply();
  std::ostringstream err;
  ASSERT_TRUE(MatchRunner::LoadStage(platform, err)) << err.str();
  Stage& stage = platform.display().GetStage();
  StageBitmapPool::SetUp(stage);
  ASSERT_TRUE(GamePlay::Init(stage.Width(), stage.Height(), 1, &stage)) << GamePlay::initError;
  Global::lang = "en";

  // Six ordinary frames let the match get going first. Each one runs and draws between TickStart
  // and TickEnd, so the pool holds one frame's pictures at a time.
  for (int t = 0; t < 6; ++t) {
    platform.RunFrame([](Platform&) {
      StageBitmapPool::TickStart();
      GamePlay::Run();
      GamePlay::Draw();
      StageBitmapPool::TickEnd();
    });
  }
  World& w = *GamePlay::world;
  auto action = std::make_shared<DramaAction>();
  action->t = std::make_shared<DramaTalk>();
  action->t->s = "lucas";
  action->t->txt["en"] = "The gate has stood for a hundred years. Tonight it falls, and we go through it together.";
  w.dramaAction = action;
  w.actionPerforming = w.playingDrama = true;
  // GamePlay::Run is left out here, so the talk set by hand is drawn just as it stands and no step
  // can move the drama on.
  platform.RunFrame([](Platform&) {
    StageBitmapPool::TickStart();
    GamePlay::Draw();
    StageBitmapPool::TickEnd();
  });
  ASSERT_EQ(G::obm_i, 2);  // the line and the name
  EXPECT_EQ(G::obm[0]->bitmap, World::bmp[3]);
  EXPECT_EQ(G::obm[1]->bitmap, World::bmp[13]);
  // The portrait is drawn into the stage pool after the band, at the left.
  int band = -1;
  for (int k = 0; k < G::bm_i; ++k) {
    if (G::bm[k]->bitmap == World::bmp[2]) band = k;
  }
  // Without the band the node index below would be -1 + 1 = 0 and point at an unrelated picture.
  // At least five pictures follow the band, since the speaker is drawn as a figure of several
  // parts.
  ASSERT_GE(band, 0);
  EXPECT_GT(G::bm_i, band + 5);
  EXPECT_LT(G::bm[band + 1]->matrix.tx, 0.25 * stage.Width());
  ASSERT_TRUE(WriteStagePng(stage, (pack.parent_path() / "talk_screenshot.png").string(), &error)) << error;
}

}  // namespace
}  // namespace world_test
