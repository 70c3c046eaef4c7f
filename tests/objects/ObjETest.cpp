/*
 * Steps effects and background pictures through small hand-built worlds and checks when they move,
 * end, leave their lists or get drawn. Each effect test builds its effect with Make, which places
 * it in objZ by hand, then drives it with the fixture's Step or calls Delete directly. The picture
 * test instead sets the view limits in the world and reads the outcome from the shared bitmap pool
 * in G.
 */
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "core/StageBitmapPool.h"
#include "objects/ObjBg.h"
#include "objects/ObjE.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"

namespace {

class Effects : public ObjectsTest {
 protected:
  // An effect on the first of `durations`' consecutive frames (the last marked last), in objZ.
  std::shared_ptr<ObjE> Make(const std::vector<int>& durations) {
    // Taken before the frames are added: a second Make in the same test appends to the same
    // sprite, so its effect begins after the earlier frames, not at 0.
    const int first = static_cast<int>(sprite.spt->frame.size());
    for (size_t k = 0; k < durations.size(); ++k) {
      sprite.AddFrame(true, 0, durations[k])->last = k + 1 == durations.size();
    }
    auto e = std::make_shared<ObjE>("", world.get(), sprite.spt);
    e->startFi = e->fi = first;
    e->f = sprite.spt->frame[first];
    world->objZ.push_back(e);
    e->inObjZ = true;
    return e;
  }
  TinySprite sprite{"fx", Spt::EFFECT};
};

TEST_F(Effects, EveryFrameShowsForItsDurationPlusOneSteps) {
  struct Case {
    std::vector<int> durations;
    std::vector<int> shown;  // the frame shown in each step, from the first
  };
  const Case cases[] = {
      {{0}, {0}},
      {{3}, {0, 0, 0, 0}},
      {{0, 3}, {0, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    auto e = Make(c.durations);
    const int first = e->fi;
    std::vector<int> shown;
    // The cap of 20 ends the loop when an effect is never deleted, so a failure shows as a list
    // mismatch rather than a hang.
    while (!e->deleted && shown.size() < 20) {
      shown.push_back(e->fi - first);
      Step(e);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(e->inObjZ);
  }
}

TEST_F(Effects, AFlyingPieceMovesBeforeGravityAndVanishesOnLanding) {
  auto e = Make({0, 0, 0, 0, 0, 0, 0, 0});
  e->gravitable = true;
  e->y = -100;
  e->vy = -35;
  e->vo = 10.6;
  // The speed is added first and then grows by 7: -100 - 35 = -135, then -28 gives -163 and -21
  // gives -184.
  for (double y : {-135.0, -163.0, -184.0}) {
    Step(e);
    EXPECT_EQ(e->y, y);
  }
  EXPECT_EQ(e->o, 30);  // three turns of 10.6, each cut
  auto landing = Make({0, 0});
  landing->gravitable = true;
  landing->y = -10;
  landing->vy = 5;
  Step(landing);
  EXPECT_FALSE(landing->deleted);
  const int fi = landing->fi;
  Step(landing);  // -5 + 12 reaches the ground
  EXPECT_TRUE(landing->deleted);
  EXPECT_EQ(landing->fi, fi);  // that step walks no frame
}

TEST_F(Effects, AFlyingPieceWaitsOnItsLastFrameUntilItLands) {
  auto e = Make({0});
  e->gravitable = true;
  // High enough that two steps cannot reach the ground; without gravity a single frame of duration
  // 0 would be gone after the first step.
  e->y = -1000;
  Step(e);
  Step(e);
  EXPECT_FALSE(e->deleted);
}

TEST_F(Effects, AFollowingEffectTakesXAndZButKeepsItsHeight) {
  auto e = Make({9});
  Obj leader("1", world.get(), nullptr);
  leader.x = 700, leader.y = -300, leader.z = 450;
  e->followObj = &leader;
  e->y = -20;
  e->vx = 50;
  Step(e);
  EXPECT_EQ(e->x, 700);
  EXPECT_EQ(e->z, 450);
  EXPECT_EQ(e->y, -20);
}

TEST_F(Effects, DeletingAnEffectTakesOutThatEffectOnly) {
  auto before = std::make_shared<Obj>("1", world.get(), nullptr);
  auto e = Make({9});
  auto after = std::make_shared<Obj>("2", world.get(), nullptr);
  world->objZ.push_back(after);
  world->objZ.insert(world->objZ.begin(), before);
  // Deleted from outside its own step (a squad order removing a marker).
  e->Delete();
  ASSERT_EQ(world->objZ.size(), 2u);
  EXPECT_EQ(world->objZ[0], before);
  EXPECT_EQ(world->objZ[1], after);
  EXPECT_TRUE(e->deleted);
  EXPECT_FALSE(e->inObjZ);
  // An effect of the short-lived list is only marked.
  auto t = world->AddObjT(0, 10, 10, 0, 0, 1, std::nullopt, false);
  ASSERT_TRUE(t);
  t->Delete();
  EXPECT_TRUE(t->deleted);
  EXPECT_EQ(world->objT.size(), 1u);
}

TEST_F(Effects, ABackgroundPictureIsCulledByItsCornerAndHeightNeverItsDepth) {
  StageBitmapPool::SetUp(platform.display().GetStage());
  G::bg_r = 2;
  world->scale = 0.5;
  world->sclX = 1000, world->sclX2 = 3000, world->sclY = 200, world->sclY2 = 1400;
  auto picture = std::make_shared<Bitmap>(10, 10, true, 0);  // 40 world units across
  struct Case {
    double x, y, z;
    bool drawn;
  };
  // The picture spans 40 units from its corner, so x 961 ends at 1001, just past the left limit
  // 1000, while 959 ends at 999. Likewise y 161 reaches 201, past the top limit 200, and 159 stops
  // at 199.
  const Case cases[] = {
      {1500, 500, 600, true},      {961, 500, 600, true},   // its right part shows
      {959, 500, 600, false},      {3001, 500, 600, false}, {1500, 1401, 0, false},
      {1500, 159, 99999, false},   {1500, 161, -99999, true},
  };
  for (const Case& c : cases) {
    ObjBg bg("", world.get(), picture);
    bg.x = c.x, bg.y = c.y, bg.z = c.z;
    // Back to 0 for each case, so that 1 afterwards means this draw took one bitmap, found at
    // G::bm[0].
    G::bm_i = 0;
    bg.DrawCombinedOnStage();
    ASSERT_EQ(G::bm_i, c.drawn ? 1 : 0) << c.x << " " << c.y;
    if (!c.drawn) continue;
    const Matrix& m = G::bm[0]->matrix;
    EXPECT_DOUBLE_EQ(m.a, 2);  // 4 x the world's 0.5
    EXPECT_DOUBLE_EQ(m.tx, (c.x - 1000) * 0.5);
    EXPECT_DOUBLE_EQ(m.ty, (c.y - 200) * 0.5);
    EXPECT_EQ(G::bm[0]->bitmap, picture);
  }
  EXPECT_EQ(ObjBg("", world.get(), picture).type, Spt::OBJBG);
}

}  // namespace
