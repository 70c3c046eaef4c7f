/*
 * Places objects in a world, runs one step and checks where it leaves them and what it does to
 * their action or durability. SetUp makes the background and the world but does not join them: a
 * test first fills in regions and obstacles, then calls Install, which sets the limits, the depth
 * band and the region table. Limits changed by hand have to come after Install, which would
 * overwrite them. The region tests run no step; they read the table or ask GetRegionFromPoint.
 */
#include <gtest/gtest.h>

#include "core/C.h"
#include "data/Global.h"
#include "sprite/Frame.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

class StageBoundsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    bg = AddBg("field", 2000, 700);
    world = std::make_unique<World>(960, 640);
  }
  void Install() { world->SetBg(bg); }
  // One step; stage 8 is the only one that moves a probe.
  void Step() { world->Run(); }
  std::shared_ptr<ItemProbe> Projectile(double x, double z) {
    return Place(*world, std::make_shared<ItemProbe>("shot", world.get()), x, z);
  }
  void SetFrameSpecial(Obj& o, int special) {
    // The frame is copied before the change, so other objects that share it keep their own fSpec.
    auto f = std::make_shared<Frame>(*o.f);
    f->fSpec = special;
    o.f = f;
  }
  std::shared_ptr<Bg> bg;
  std::unique_ptr<World> world;
};

TEST_F(StageBoundsTest, InstallingABackgroundSetsLimitsBandAndRegions) {
  Bg_region r;
  r.x = 100;
  r.z = 200;
  r.w = 301;
  r.h = 99;
  bg->region = {r};
  auto flag = Projectile(10, 10);
  flag->ite_type = C::_itemType_flag;
  // A leftover value that Install has to reset to 0.
  world->leftTarget = 77;
  Install();
  EXPECT_EQ(world->left, 0);
  EXPECT_EQ(world->leftTarget, 0);
  // The limits are twice the background's size: 2 * 2000 = 4000 across and 2 * 700 = 1400 in
  // depth.
  EXPECT_EQ(world->right, 4000);
  EXPECT_EQ(world->rightTarget2, 4000);
  EXPECT_EQ(world->topy2, 200);
  EXPECT_EQ(world->boty2, 1400);
  EXPECT_EQ(world->bgh2, 1400);
  EXPECT_NEAR(world->mapsyr, 700 / 2296.0, 1e-15);
  EXPECT_FALSE(world->objBgGened);
  ASSERT_EQ(World::region.size(), 1u);
  // The far corner is 100 + 301 = 401 and 200 + 99 = 299. The odd sums show the middle being cut
  // to a whole number: 501 / 2 gives 250 and 499 / 2 gives 249.
  EXPECT_EQ(World::region[0].x2, 401);
  EXPECT_EQ(World::region[0].z2, 299);
  EXPECT_EQ(World::region[0].mx, 250);
  EXPECT_EQ(World::region[0].mz, 249);
  EXPECT_EQ(Obj::region[0].mx, 250);
  EXPECT_FALSE(flag->inObjZ);
  EXPECT_TRUE(flag->inObj) << "structures stay in the collision list";
}

TEST_F(StageBoundsTest, AStageWithoutRegionsPutsEveryPointInRegionZero) {
  Install();
  ASSERT_EQ(World::region.size(), 1u);
  // One catch-all region stands in for the missing list, so a lookup has an entry to answer with.
  EXPECT_EQ(World::region[0].x, -9999);
  EXPECT_EQ(World::region[0].x2, 999999);
  EXPECT_TRUE(World::region[0].near[0]);
  EXPECT_FALSE(World::region[0].near[1]);
  EXPECT_EQ(world->GetRegionFromPoint(-5000, 123456), 0);
}

TEST_F(StageBoundsTest, TheFirstListedRegionHoldingThePointAnswersBoundsIncluded) {
  auto region = [](int x, int z, int w, int h) {
    Bg_region r;
    r.x = x;
    r.z = z;
    r.w = w;
    r.h = h;
    return r;
  };
  bg->region = {region(0, 0, 100, 100), region(50, 50, 100, 100), region(500, 500, 10, 10)};
  Install();
  // (75, 75) lies in the first two regions and the earlier one wins. (150, 150) is the far corner
  // of the second and (500, 510) lies on the border of the third; both count as inside.
  EXPECT_EQ(world->GetRegionFromPoint(75, 75), 0);
  EXPECT_EQ(world->GetRegionFromPoint(150, 150), 1);
  EXPECT_EQ(world->GetRegionFromPoint(500, 510), 2);
  EXPECT_EQ(world->GetRegionFromPoint(300, 300), 0) << "a point in no region";
  EXPECT_EQ(world->tempreg.x, 0);
}

TEST_F(StageBoundsTest, AnObjectIsPushedOutThroughTheNearestEdge) {
  bg->obs = {Polygon({{1000, 500}, {1200, 500}, {1200, 700}, {1000, 700}})};
  Install();
  auto inside = AddProbe(*world, "inside", 1050, 620);
  auto atLeftEdge = AddProbe(*world, "atLeftEdge", 1000, 600);
  auto onLine = AddProbe(*world, "onLine", 1100, 500.5);
  auto outside = AddProbe(*world, "outside", 1300, 600);
  Step();
  EXPECT_EQ(inside->x, 1000);  // 50 from the left edge, 80 from the bottom
  EXPECT_EQ(inside->z, 620);
  // obsx tells which way the push went, -1 being left; it stays 0 for an object that was not
  // pushed.
  EXPECT_EQ(inside->obsx, -1);
  EXPECT_EQ(atLeftEdge->x, 1000) << "an x equal to the obstacle's left edge is not tested";
  EXPECT_EQ(atLeftEdge->obsx, 0);
  EXPECT_EQ(onLine->z, 500) << "half a unit inside the top edge";
  EXPECT_EQ(outside->x, 1300);
}

TEST_F(StageBoundsTest, AStandableTopHoldsWhatIsLessThan120BelowIt) {
  bg->obs = {Polygon({{1000, 500}, {1200, 500}, {1200, 700}, {1000, 700}}, 0, 100, true)};
  Install();
  auto high = AddProbe(*world, "high", 1050, 600);
  // Up is negative y and the top is at -100. At -50 the object is 50 below it and is given the top
  // as landY; at 30 the other is 130 below, so the obstacle acts as a wall and pushes it out to
  // the left edge.
  high->y = -50;
  auto deep = AddProbe(*world, "deep", 1060, 600);
  deep->y = 30;
  Step();
  EXPECT_EQ(high->landY, -100);
  EXPECT_EQ(high->x, 1050);
  EXPECT_EQ(deep->x, 1000);
}

TEST_F(StageBoundsTest, ARunnerStopsAtAnXOnlyWallAndAMountGetsUp) {
  // A slanted left edge that pushes along x alone.
  Bg_obs wall = Polygon({{1000, 500}, {1200, 500}, {1200, 700}, {1100, 700}});
  // AddPt appends, so the points from Polygon are removed before the flagged ones go in.
  wall.pt.clear();
  // The flag belongs to the point that ends an edge. The repeated (1000, 500) closes the shape and
  // so marks only the slanted edge back from (1100, 700).
  for (auto [x, z, xro] : {std::tuple{1000, 500, false}, {1200, 500, false}, {1200, 700, false},
                           {1100, 700, false}, {1000, 500, true}}) {
    Bg_obsPt p;
    p.x = x;
    p.y = z;
    p.xro = xro;
    wall.AddPt(p);
  }
  bg->obs = {wall};
  Install();
  AddSprite("horse", Spt::HORSE);
  auto runner = AddProbe(*world, "runner", 1060, 560);
  runner->SetA(C::_nor, C::_basic, C::_run);
  auto mount = AddProbe(*world, "mount", 1062, 560, "horse");
  mount->SetA(C::_nor, C::_basic, C::_run);
  auto walker = AddProbe(*world, "walker", 1064, 560);
  walker->SetA(C::_nor, C::_basic, C::_walk);
  Step();
  // The edge from (1100, 700) to (1000, 500) crosses z 560 at x 1030.
  EXPECT_NEAR(runner->x, 1030, 1e-9);
  EXPECT_EQ(runner->z, 560);
  // All three are pushed by the same edge, but only running is broken off: the runner goes into
  // its stop, the running mount into getting up, and the walker keeps walking.
  EXPECT_EQ(runner->ai, C::_run_stop);
  EXPECT_EQ(mount->ati, C::_hurt);
  EXPECT_EQ(mount->ai, C::_getup);
  EXPECT_EQ(walker->ai, C::_walk);
}

TEST_F(StageBoundsTest, LimitsHoldObjectsAndLetOuterBoundOnesFurtherOut) {
  Install();
  // Set after Install, which has just put them at 0 and 4000.
  world->left = 1000;
  world->right = 3000;
  auto plain = AddProbe(*world, "plain", 500, 100);
  auto freeLeft = AddProbe(*world, "freeLeft", -900, 1500);
  freeLeft->outerBound = true;
  auto freeRight = AddProbe(*world, "freeRight", 9000, 600);
  freeRight->outerBound = true;
  Step();
  EXPECT_EQ(plain->x, 1000);
  EXPECT_EQ(plain->z, 200);
  // outerBound allows 1500 beyond either limit: 1000 - 1500 = -500 and 3000 + 1500 = 4500. The
  // depth band still holds such an object, so z 1500 becomes 1400.
  EXPECT_EQ(freeLeft->x, -500);
  EXPECT_EQ(freeLeft->z, 1400);
  EXPECT_EQ(freeRight->x, 4500);
  EXPECT_EQ(freeRight->ix, 4500);
  Global::playing_mode = C::mode_training;
  freeLeft->x = 900;
  Step();
  EXPECT_EQ(freeLeft->x, 1000) << "mission and training stages never let it pass the left limit";
}

TEST_F(StageBoundsTest, AProjectileEndsBeyondTheLimitsUnlessItIsABoomerang) {
  Install();
  auto far = Projectile(5000, 600);
  far->dura = 9;
  auto boomerang = Projectile(-2000, 600);
  boomerang->dura = 9;
  SetFrameSpecial(*boomerang, C::_fSpec_boomerang);
  auto near = Projectile(4700, 600);
  near->dura = 9;
  Step();
  // Projectiles may go 800 past the limits 0 and 4000. The one at 5000 is set back to 4800 and
  // loses its durability, the boomerang is set back to -800 but keeps it, and 4700 is still within
  // the margin.
  EXPECT_EQ(far->x, 4800);
  EXPECT_EQ(far->dura, 0);
  EXPECT_EQ(boomerang->x, -800);
  EXPECT_EQ(boomerang->dura, 9);
  EXPECT_EQ(near->x, 4700);
  EXPECT_EQ(near->dura, 9);
}

TEST_F(StageBoundsTest, AProjectileLeavingTheDepthBandFastEnds) {
  Install();
  auto fast = Projectile(500, 150);
  fast->vz = -5;
  fast->dura = 9;
  auto slow = Projectile(600, 150);
  slow->vz = -4;
  slow->dura = 9;
  auto special = Projectile(700, 1500);
  special->vz = 6;
  special->dura = 9;
  SetFrameSpecial(*special, 60);
  Step();
  // Above the band's top at 200, a vz of -5 ends the projectile where it is, while at -4 it is
  // moved to 200 and lives on. The special frame spares one that leaves the other side at 6.
  EXPECT_EQ(fast->dura, 0);
  EXPECT_EQ(fast->z, 150);
  EXPECT_EQ(slow->dura, 9);
  EXPECT_EQ(slow->z, 200);
  EXPECT_EQ(special->dura, 9);
  EXPECT_EQ(special->z, 1400);
}

TEST_F(StageBoundsTest, WithoutABackgroundNothingIsClamped) {
  // Install is not called, so the step has no background to take bounds from and leaves both
  // coordinates alone.
  auto away = AddProbe(*world, "away", -12345, -50);
  Step();
  EXPECT_EQ(away->x, -12345);
  EXPECT_EQ(away->z, -50);
}

}  // namespace
}  // namespace world_test
