/*
 * Checks the pool of display nodes that pictures are drawn with: 1000 stage entries in G::bm and
 * 22 overlays in G::obm, created once and reused each tick. TickStart rewinds the cursors, Take
 * and TakeOverlay hand out the next entry, and TickEnd hides what the previous tick showed beyond
 * the new cursor. The cursors bm_i and obm_i and the previous counts bm_len0 and obm_len0 live in
 * G and carry over between ticks.
 */
#include <gtest/gtest.h>

#include "core/CoreFakes.h"
#include "core/G.h"
#include "core/StageBitmapPool.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"

class StageBitmapPoolTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    picture = Bitmap::Create(4, 4);
    StageBitmapPool::SetUp();
  }
  // One drawn tick taking `pieces` stage entries and `overlays` overlays.
  void Tick(int pieces, int overlays = 0) {
    StageBitmapPool::TickStart();
    for (int k = 0; k < pieces; ++k) StageBitmapPool::Take(picture);
    for (int k = 0; k < overlays; ++k) StageBitmapPool::TakeOverlay(picture);
    StageBitmapPool::TickEnd();
  }
  // Counts over the whole pool and not up to the cursor, so entries left visible by mistake are
  // counted too.
  int VisibleBm() const {
    int n = 0;
    for (const auto& e : G::bm) n += e->visible ? 1 : 0;
    return n;
  }
  std::shared_ptr<Bitmap> picture;
};

TEST_F(StageBitmapPoolTest, SetUpPutsBothPoolsOnTheStageHiddenInOrder) {
  ASSERT_EQ(G::bm.size(), 1000u);
  ASSERT_EQ(G::obm.size(), 22u);
  const auto& nodes = display.stage.Nodes();
  ASSERT_EQ(nodes.size(), 1022u);
  EXPECT_EQ(nodes[0], G::bm[0]);
  EXPECT_EQ(nodes[999], G::bm[999]);
  // The overlays follow all the stage entries in the node list, from index 1000 to 1021.
  EXPECT_EQ(nodes[1000], G::obm[0]);
  EXPECT_EQ(nodes[1021], G::obm[21]);
  for (const auto& n : nodes) {
    EXPECT_FALSE(n->visible);
    EXPECT_FALSE(n->smoothing);
  }
  // A second set-up reuses the entries and adds nothing.
  auto first = G::bm[0];
  StageBitmapPool::SetUp(display.stage);
  EXPECT_EQ(display.stage.Nodes().size(), 1022u);
  EXPECT_EQ(G::bm[0], first);
}

TEST_F(StageBitmapPoolTest, TakenEntryShowsThePictureOpaqueAndUnblended) {
  // Leftovers from an earlier use. Take has to reset alpha and blend, because entries are reused
  // and not made anew.
  G::bm[0]->alpha = 0.3;
  G::bm[0]->blend = BlendMode::Add;
  StageBitmapPool::TickStart();
  DisplayNode* node = StageBitmapPool::Take(picture);
  ASSERT_EQ(node, G::bm[0].get());
  EXPECT_TRUE(node->visible);
  EXPECT_EQ(node->bitmap, picture);
  EXPECT_DOUBLE_EQ(node->alpha, 1);
  EXPECT_EQ(node->blend, BlendMode::Normal);
  EXPECT_EQ(G::bm_i, 1);
}

TEST_F(StageBitmapPoolTest, FullPoolDrawsTheFirstThousandAndStartsSlowFrames) {
  StageBitmapPool::TickStart();
  int drawn = 0;
  // The last five requests find the pool full and get null; the cursor stops at 1000 and does not
  // run past the end.
  for (int k = 0; k < 1005; ++k) drawn += StageBitmapPool::Take(picture) ? 1 : 0;
  EXPECT_EQ(drawn, 1000);
  EXPECT_EQ(G::bm_i, 1000);
  StageBitmapPool::TickEnd();
  EXPECT_EQ(G::fs, 1980);
  EXPECT_EQ(G::fs2, 2310);
}

TEST_F(StageBitmapPoolTest, SlowFramesStartAtAtMostOneFreeEntry) {
  const struct {
    int pieces;
    bool starts;
  } cases[] = {{999, true}, {1000, true}, {998, false}, {0, false}};
  for (const auto& c : cases) {
    // The counters outlive a tick, so they are cleared to keep one case from passing on the values
    // of another.
    G::fs = G::fs2 = 0;
    Tick(c.pieces);
    EXPECT_EQ(G::fs, c.starts ? 1980 : 0) << c.pieces;
    EXPECT_EQ(G::fs2, c.starts ? 2310 : 0) << c.pieces;
  }
}

TEST_F(StageBitmapPoolTest, TickEndHidesOnlyWhatThePreviousTickUsedBeyondTheCursor) {
  Tick(500);
  EXPECT_EQ(G::bm_len0, 500);
  Tick(300);
  EXPECT_EQ(G::bm_len0, 300);
  EXPECT_TRUE(G::bm[299]->visible);
  // The second tick used 300 entries after 500, so exactly 300 to 499 are hidden, and they let go
  // of their picture as well.
  for (int k = 300; k < 500; ++k) {
    EXPECT_FALSE(G::bm[k]->visible) << k;
    EXPECT_EQ(G::bm[k]->bitmap, nullptr) << k;
  }
  // Leave a marker beyond the previous count: the next tick must not touch it.
  G::bm[700]->visible = true;
  Tick(600);
  EXPECT_EQ(G::bm_len0, 600);
  // The 600 entries just taken plus the marker at 700. Trimming looks only between the cursor and
  // the previous count, here 300, so it does not reach the marker.
  EXPECT_EQ(VisibleBm(), 601);
  EXPECT_TRUE(G::bm[700]->visible);
}

TEST_F(StageBitmapPoolTest, OverlaysTrimLikeTheStagePool) {
  Tick(10, 8);
  Tick(10, 3);
  EXPECT_EQ(G::obm_len0, 3);
  EXPECT_TRUE(G::obm[2]->visible);
  for (int k = 3; k < 8; ++k) EXPECT_FALSE(G::obm[k]->visible) << k;
  StageBitmapPool::TickStart();
  int drawn = 0;
  for (int k = 0; k < 30; ++k) drawn += StageBitmapPool::TakeOverlay(picture) ? 1 : 0;
  EXPECT_EQ(drawn, 22);
}

TEST_F(StageBitmapPoolTest, TwoEntryPieceIsDrawnWholeOrNotAtAll) {
  StageBitmapPool::TickStart();
  for (int k = 0; k < 999; ++k) StageBitmapPool::Take(picture);
  auto one_left = StageBitmapPool::TakeTwo(picture, picture);
  EXPECT_EQ(one_left.first, nullptr);
  EXPECT_EQ(one_left.second, nullptr);
  // The cursor must not move on failure: the last entry stays free for a piece that needs only
  // one.
  EXPECT_EQ(G::bm_i, 999);
  EXPECT_FALSE(G::bm[999]->visible);

  StageBitmapPool::TickStart();
  for (int k = 0; k < 998; ++k) StageBitmapPool::Take(picture);
  auto two_left = StageBitmapPool::TakeTwo(picture, picture);
  EXPECT_EQ(two_left.first, G::bm[998].get());
  EXPECT_EQ(two_left.second, G::bm[999].get());
  EXPECT_EQ(G::bm_i, 1000);
}

TEST_F(StageBitmapPoolTest, CleanUpAndClearing) {
  Tick(40, 5);
  StageBitmapPool::TickStart();
  StageBitmapPool::Take(picture);
  StageBitmapPool::TakeOverlay(picture);

  // Summary page: the overlays go, the scene stays.
  StageBitmapPool::ClearOverlays();
  EXPECT_EQ(G::obm_i, 0);
  EXPECT_EQ(G::obm_len0, 0);
  for (const auto& o : G::obm) EXPECT_FALSE(o->visible);
  // The 40 pieces of the finished tick are still visible. The Take after it reused entry 0, and
  // without a TickEnd nothing was trimmed.
  EXPECT_EQ(VisibleBm(), 40);

  // Before a match loads: hidden, cursors kept.
  StageBitmapPool::HideAll();
  EXPECT_EQ(VisibleBm(), 0);
  EXPECT_EQ(G::bm_i, 1);
  EXPECT_EQ(G::bm_len0, 40);

  Tick(40, 5);
  StageBitmapPool::CleanUp();
  EXPECT_EQ(G::bm_i, 0);
  EXPECT_EQ(G::obm_i, 0);
  EXPECT_EQ(G::bm_len0, 0);
  EXPECT_EQ(G::obm_len0, 0);
  EXPECT_EQ(VisibleBm(), 0);
  for (const auto& e : G::bm) EXPECT_EQ(e->bitmap, nullptr);
  for (const auto& o : G::obm) EXPECT_FALSE(o->visible);
}

TEST_F(StageBitmapPoolTest, NothingIsDrawnBeforeTheFirstSetUp) {
  // Undoes the set-up made by the fixture. With no entries, Take returns null, and the tick calls
  // and CleanUp have to cope with empty pools.
  G::Reset();
  StageBitmapPool::TickStart();
  EXPECT_EQ(StageBitmapPool::Take(picture), nullptr);
  EXPECT_EQ(StageBitmapPool::TakeOverlay(picture), nullptr);
  StageBitmapPool::TickEnd();
  StageBitmapPool::CleanUp();
  EXPECT_EQ(G::bm_i, 0);
}
