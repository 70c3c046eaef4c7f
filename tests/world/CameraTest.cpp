#include <gtest/gtest.h>

#include <cmath>

#include "core/C.h"
#include "data/Global.h"
#include "world/ManList.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

class CameraTest : public WorldTest {
 protected:
  // A world of a w x h play area on a stage 10000 wide and 700 high.
  std::unique_ptr<World> Stage(int w, int h) {
    auto world = std::make_unique<World>(w, h);
    world->SetBg(AddBg("long", 5000, 700));
    return world;
  }
  std::shared_ptr<Probe> Player(World& w, double x, double z) {
    auto p = AddProbe(w, "player", x, z);
    p->con = 0;
    p->cid = 0;
    return p;
  }
  std::shared_ptr<Probe> Enemy(World& w, double x, double z) {
    auto e = AddProbe(w, "enemy" + std::to_string(w.obj.size()), x, z);
    e->con = -1;
    return e;
  }
  static void Steps(World& w, int n) {
    for (int k = 0; k < n; ++k) w.Run();
  }
};

struct ZoomCase {
  int w, h;
  double lower, upper, scene;
};

const ZoomCase kZooms[] = {
    {1920, 1080, 1.1905043478, 1.8063396226, 1.0},
    {960, 640, 0.6314840580, 0.9587253669, 0.5462962963},
};

TEST_F(CameraTest, TheEasedZoomStaysBetweenItsBoundsAndAJumpStartsAtTheScreenHeight) {
  for (const auto& c : kZooms) {
    SCOPED_TRACE(c.w);
    auto world = Stage(c.w, c.h);
    Player(*world, 3000, 800);
    world->Run();
    // The first camera stage jumps to sh / 1080, then eases once toward the target.
    const double start = c.h / 1080.0;
    EXPECT_NEAR(world->scale, start + (world->targetScale - start) / std::max(1.0, 35 * start - 10), 1e-9);
    EXPECT_GE(world->targetScale, c.lower - 1e-9);
    EXPECT_LE(world->targetScale, c.upper + 1e-9);
    // Alone on the stage the view closes in to its upper bound; a far enemy
    // opens it to its lower bound.
    Steps(*world, 2000);
    EXPECT_NEAR(world->scale, c.upper, 1e-6);
    Enemy(*world, 9000, 800);
    Steps(*world, 2000);
    EXPECT_NEAR(world->scale, c.lower, 1e-6);
    world->playingDrama = true;
    world->Run();
    EXPECT_NEAR(world->scale, c.scene, 1e-9);
  }
}

TEST_F(CameraTest, TheLeadDoublesTowardTheSideWhereTheEnemiesStand) {
  auto world = Stage(1920, 1080);
  auto player = Player(*world, 3000, 800);
  Global::manlist[0]->mlo = nullptr;
  auto* slot = Global::manlist[0].get();
  slot->exist = true;
  Enemy(*world, 3500, 800);
  Steps(*world, 2);
  // P is needed for ViewLeft and ViewRight: the player's character of slot 0.
  EXPECT_TRUE(world->ViewLeft) << "without slot 0's character nothing narrows the view";
  EXPECT_TRUE(world->ViewRight);
  auto hero = Hero(*world, 3000, 800, 0, 0);
  world->obj.pop_back();
  world->objZ.pop_back();
  hero->ix = 3000;
  hero->iz = 800;
  hero->hp = 100;
  slot->mlo = hero.get();
  Steps(*world, 1);
  EXPECT_FALSE(world->ViewLeft);
  EXPECT_TRUE(world->ViewRight);
  // Facing right with every enemy on the right: the lead eases toward 2u.
  Steps(*world, 300);
  const double u = 600 - 375 * world->scale / (1920 / 1600.0);
  EXPECT_NEAR(world->facing_camera_dx, 2 * u, 13);
  player->facing = 1;
  Steps(*world, 300);
  EXPECT_NEAR(world->facing_camera_dx, 0, 12);
}

TEST_F(CameraTest, AStoryMatchWithNobodyElseOpensTheWidestView) {
  Global::storyMode = true;
  auto world = Stage(1920, 1080);
  Player(*world, 3000, 800);
  Steps(*world, 2000);
  EXPECT_NEAR(world->scale, 1.1905043478, 1e-6);
  EXPECT_NEAR(world->sclCX, world->targetSclCX, 9);
}

TEST_F(CameraTest, BattleMatchesJumpToAFarTargetOthersCloseByNinths) {
  for (bool battle : {true, false}) {
    SCOPED_TRACE(battle);
    Global::battleMode = battle;
    auto world = Stage(1920, 1080);
    auto player = Player(*world, 2000, 800);
    Steps(*world, 100);
    const double before = world->sclCX;
    player->x = 7000;  // more than 1080 x 1920 / 1080 ahead
    world->Run();
    if (battle) {
      EXPECT_NEAR(world->sclCX, world->targetSclCX, 1);
    } else {
      EXPECT_NEAR(world->sclCX - before, (world->targetSclCX - before) / 9, 1);
    }
  }
}

TEST_F(CameraTest, ThereIsAlwaysAViewEvenWithNobodyToFollow) {
  auto world = Stage(1920, 1080);
  Steps(*world, 3);
  EXPECT_TRUE(std::isfinite(world->scale));
  EXPECT_GT(world->scale, 0);
  // Within the cut of the centre to whole units.
  EXPECT_GT(world->sclX, world->left - 1);
  EXPECT_LT(world->sclX2, world->right + 1);
}

TEST_F(CameraTest, AViewLargerThanTheStageIsPinnedToItsRightAndBottom) {
  auto world = std::make_unique<World>(1920, 1080);
  world->SetBg(AddBg("tiny", 300, 200));
  Player(*world, 300, 300);
  Steps(*world, 50);
  // Within the cut of the centre to whole units.
  EXPECT_NEAR(world->sclX2, world->right, 1);
  EXPECT_NEAR(world->sclY2, world->bgh2, 1);
}

TEST_F(CameraTest, ATinyZoomStillEasesTowardItsTarget) {
  // 35 x scale - 10 is below 1 here; the easing divisor is held at 1.
  auto world = std::make_unique<World>(100, 100);
  Player(*world, 3000, 800);
  world->Run();
  world->scale = 0.2;
  world->Run();
  EXPECT_NEAR(world->scale, world->targetScale, 1e-12);
}

TEST_F(CameraTest, CameraObstaclesPushTheCentreOutOfTheirArea) {
  auto world = std::make_unique<World>(1920, 1080);
  auto bg = AddBg("walled", 5000, 700);
  bg->obsCam = {Polygon({{2500, 0}, {4000, 0}, {4000, 1400}, {2500, 1400}})};
  world->SetBg(bg);
  Player(*world, 2700, 900);
  Steps(*world, 200);
  const double cx = world->sclX + 1920 / world->scale / 2;
  EXPECT_LE(cx, 2500);
  EXPECT_NEAR(cx, std::round(cx), 1e-6) << "the pushed centre is cut to whole units";
}

}  // namespace
}  // namespace world_test
