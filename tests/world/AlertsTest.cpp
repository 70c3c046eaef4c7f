/*
 * Checks through World::Run how banner alerts take turns on the screen, and through
 * GoPointObsCheck how a target point is moved out of obstacles and into the bounds. The alert
 * tests push alerts, step the world and read storyEffect, which holds the code of the running
 * effect and counts down. The point tests read the outcome from gopointx, gopointz and gopointObs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Global.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

class AlertsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Global::vsMode = true;
    world = std::make_unique<World>(960, 640);
  }
  // The banner text on show at each step until none shows, from now on.
  std::vector<std::pair<std::string, int>> Banners(int steps) {
    std::vector<std::pair<std::string, int>> shown;
    // Runs all the steps asked for: a step without a banner adds nothing and does not end the
    // list.
    for (int k = 0; k < steps; ++k) {
      world->Run();
      if (world->storyEffect >= 7000 && world->storyEffect < 8000) {
        // A new entry starts when the text differs from the last one, so two alerts in a row with
        // the same text would count as one.
        if (shown.empty() || shown.back().first != World::blinktext) {
          shown.emplace_back(World::blinktext, 0);
        }
        ++shown.back().second;
      }
    }
    return shown;
  }
  std::unique_ptr<World> world;
};

TEST_F(AlertsTest, QueuedAlertsShowOneAfterAnotherForTheirCodesSteps) {
  world->AlertPush(7159, "ambush", 0xFF7777, false);
  world->AlertPush(7159, "strikes back", 0xFF7777, false);
  world->AlertPush(7245, "<font>turn</font>", 0, true);
  EXPECT_EQ(world->storyEffect, 0) << "a queued alert waits for the step's end";
  // 159 + 159 + 245 is 563 steps, so 600 leave some for the queue to run dry.
  const auto shown = Banners(600);
  const std::vector<std::pair<std::string, int>> expected = {
      {"ambush", 159}, {"strikes back", 159}, {"<font>turn</font>", 245}};
  EXPECT_EQ(shown, expected);
  EXPECT_FALSE(world->alertT) << "the queue is dropped once empty";
  EXPECT_TRUE(World::blinkhtml);
}

TEST_F(AlertsTest, AnAlertShownNowReplacesTheRunningOneAndTheQueueGoesOn) {
  world->AlertPush(7159, "first", 1, false);
  world->AlertPush(7159, "second", 2, false);
  world->Run();
  // The first alert is 51 steps into its 159 after this, so the next one has to cut it short.
  for (int k = 0; k < 50; ++k) world->Run();
  // Filled pictures, so that the cleared entry 7 stands out from its neighbour 6.
  World::bmp.assign(14, Bitmap::Create(1, 1));
  world->AlertPush(7099, "castle", 3, false, true);
  EXPECT_EQ(world->storyEffect, 7099);
  EXPECT_EQ(World::blinktext, "castle");
  EXPECT_EQ(World::blinkcolor, 3u);
  EXPECT_FALSE(World::bmp[7]) << "the banner picture is drawn again";
  EXPECT_TRUE(World::bmp[6]);
  const auto shown = Banners(400);
  // The first Run inside Banners already takes 7099 to 7098, and 7098 down to 7001 makes 98.
  const std::vector<std::pair<std::string, int>> expected = {{"castle", 98}, {"second", 159}};
  EXPECT_EQ(shown, expected);
}

TEST_F(AlertsTest, AQueuedAlertWaitsWhileAnotherScreenEffectRuns) {
  Global::vsMode = false;
  Global::storyMode = true;
  world->storyEffect = 4100;  // a title card, counted down by the story director
  world->AlertPush(7159, "cavalry", 0, false);
  world->Run();
  EXPECT_EQ(world->storyEffect, 4099);  // the card counts down; the alert still waits
  EXPECT_TRUE(world->alertT);
  // Ends the card by hand; the next step finds the screen free and starts the alert.
  world->storyEffect = 0;
  world->Run();
  EXPECT_EQ(world->storyEffect, 7159);
}

class GoPointTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto bg = AddBg("field", 2000, 700);
    // Kept by left edge, largest first, as the stage keeps them.
    bg->obs = {Polygon({{3000, 500}, {3100, 500}, {3100, 700}, {3000, 700}}, 3),
               Polygon({{1000, 500}, {1200, 500}, {1200, 700}, {1000, 700}})};
    world = std::make_unique<World>(960, 640);
    world->SetBg(bg);
  }
  std::unique_ptr<World> world;
};

TEST_F(GoPointTest, APointInsideAnObstacleMovesOutThroughTheNearestEdge) {
  // The point is 20 from the edge at z 700, 50 from x 1200, 150 from x 1000 and 180 from z 500, so
  // z 700 wins.
  world->GoPointObsCheck(1150, 0, 680);
  EXPECT_EQ(world->gopointx, 1150);
  EXPECT_EQ(world->gopointz, 700);
  EXPECT_EQ(world->gopointy, 0);
  EXPECT_TRUE(world->gopointObs);
}

TEST_F(GoPointTest, EdgesOfTypeThreeMoveNothing) {
  // Inside the polygon whose edges carry type 3, and within the bounds.
  world->GoPointObsCheck(3050, 0, 600);
  EXPECT_EQ(world->gopointx, 3050);
  EXPECT_EQ(world->gopointz, 600);
  EXPECT_FALSE(world->gopointObs);
}

TEST_F(GoPointTest, PointsOutsideObstaclesAreOnlyHeldInsideTheBounds) {
  const struct {
    int x, z;
    int gx, gz;
    bool moved;
  } kCases[] = {
      {500, 600, 500, 600, false},     // left of every obstacle
      {5000, 600, 4000, 600, true},    // beyond the right limit
      {2000, 100, 2000, 200, true},    // in front of the ground band
      {2000, 1500, 2000, 1400, true},  // behind it
      {-10, 800, 0, 800, true},
  };
  // In these rows x is held to 0 to 4000 and z to 200 to 1400, each on its own: x 5000 becomes
  // 4000 while z 600 stays.
  for (const auto& c : kCases) {
    world->GoPointObsCheck(c.x, 7, c.z);
    EXPECT_EQ(world->gopointx, c.gx) << c.x << "," << c.z;
    EXPECT_EQ(world->gopointz, c.gz) << c.x << "," << c.z;
    EXPECT_EQ(world->gopointObs, c.moved) << c.x << "," << c.z;
  }
}

}  // namespace
}  // namespace world_test
