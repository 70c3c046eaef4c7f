/*
 * Checks which sound requests reach the world's queue, with what volume and pan, and how the queue
 * is played. PlaySfx drops or merges requests as they come, and PlayQueuedSfx sends what is left
 * to the platform and empties the queue. The queue is a set of parallel lists for id, volume and
 * pan plus a table of queued ids, so these have to be cleared together.
 */
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "core/G.h"
#include "data/Global.h"

namespace {

class SoundQueue : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    // Centre (1000, 800); the view reaches 2000 to the right of it.
    world->sclX = -1000, world->sclX2 = 3000;
    world->sclY = 0, world->sclY2 = 1600;
  }
  void Clear() {
    world->sfxToPlayI.clear();
    world->sfxToPlayV.clear();
    world->sfxToPlayP.clear();
    world->sfxToPlayHash.clear();
  }
};

// Distance is the sideways distance plus 1.6 times the depth distance. Volume is 1 up to 300 and
// then (3000 - distance) / 2700, divided by 2.5 for a quiet sound and kept at 0.1 or more. Pan is
// the sideways distance over 1000, held within -1 and 1.
TEST_F(SoundQueue, VolumeFallsWithDistanceFromTheViewCentreAndPanFollowsX) {
  struct Case {
    int x, z;
    bool loud;
    bool queued;
    double volume, pan;
  };
  const Case cases[] = {
      {1000, 800, true, true, 1, 0},
      {1000, 800, false, true, 0.4, 0},
      {1300, 800, true, true, 1, 0.3},  // distance exactly 300
      {750, 800, true, true, 1, -0.25},
      {2500, 800, true, true, 1500.0 / 2700, 1},        // 1500 right: full right
      {1000, 300, true, true, 2200.0 / 2700, 0},        // depth counts 1.6 times: 800
      {3000, 800, false, true, 1000.0 / 2700 / 2.5, 1},  // quiet, and no lower limit needed
      {3000, 1600, true, true, 0.1, 1},                 // distance 3280, on the view's edge
      {3000, 1600, false, true, 0.1, 1},
      {3000, 1601, true, false, 0, 0},                  // just outside the view
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.z));
    Clear();
    world->PlaySfx(3, c.x, -40, c.z, c.loud);
    ASSERT_EQ(world->sfxToPlayI.size(), c.queued ? 1u : 0u);
    if (!c.queued) continue;
    EXPECT_NEAR(world->sfxToPlayV[0], c.volume, 1e-9);
    EXPECT_NEAR(world->sfxToPlayP[0], c.pan, 1e-9);
  }
}

TEST_F(SoundQueue, RepeatedRequestsKeepTheLoudestVolumeAndTheMostCentralPanApart) {
  // (0.5, 0.8) and (0.9, -0.3), in either order: one entry, 0.9 and -0.3.
  world->sclY = 0.5;  // centre depth 800.25
  for (bool swapped : {false, true}) {
    Clear();
    const int xs[] = {1800, 700}, zs[] = {269, 969};
    for (int k = 0; k < 2; ++k) {
      const int n = swapped ? 1 - k : k;
      world->PlaySfx(9, xs[n], 0, zs[n]);
    }
    world->PlaySfx(4, 1000, 0, 800);
    // The repeated sound keeps its first place in the queue, ahead of the one asked for later.
    ASSERT_EQ(world->sfxToPlayI, (std::vector<int>{9, 4}));
    EXPECT_NEAR(world->sfxToPlayV[0], 0.9, 1e-9);
    EXPECT_NEAR(world->sfxToPlayP[0], -0.3, 1e-9);
  }
}

// The three ids share one limit, so 79 at step 15 is refused because of 78 at step 10. Clearing
// the queue between requests does not reset the limit.
TEST_F(SoundQueue, BurnSoundsShareOnePlayPerTenSteps) {
  struct Ask {
    int clock, id, x;
    bool queued;
  };
  const Ask asks[] = {
      {5, 77, 1000, false},   // the first 10 steps of a match
      {10, 78, 1000, true},   {15, 79, 1000, false}, {20, 77, 1000, true},
      {30, 79, 99999, false},  // dropped for distance, yet it takes the limit
      {35, 77, 1000, false},  {40, 78, 1000, true},
      {41, 3, 1000, true},     // other sounds are not limited
  };
  for (const Ask& a : asks) {
    Clear();
    world->clock = a.clock;
    world->PlaySfx(a.id, a.x, 0, 800);
    EXPECT_EQ(world->sfxToPlayI.size(), a.queued ? 1u : 0u) << a.clock;
  }
}

TEST_F(SoundQueue, NothingQueuesWhileSoundIsOff) {
  G::sfx_on = false;
  world->PlaySfx(3, 1000, 0, 800);
  EXPECT_TRUE(world->sfxToPlayI.empty());
}

TEST_F(SoundQueue, TheQueuePlaysLastFirstAtTheSoundVolumeAndEmpties) {
  G::LoadSfx();
  struct Case {
    double soundVol;
    std::vector<double> volumes;  // of the plays, in play order
  };
  // The sound volume is held to 1 before it is applied: at 2 the quiet sound plays at 0.4, not
  // 0.8. At 0 nothing is played, yet the queue is still emptied.
  for (const Case& c : {Case{0.5, {0.2, 0.5}}, Case{2, {0.4, 1}}, Case{0, {}}}) {
    Global::soundVol = c.soundVol;
    // The platform's list of plays grows over the cases, so each case looks only at what was added
    // after this point.
    const size_t before = platform.sound().Plays().size();
    world->PlaySfx(3, 1000, 0, 800);         // 1
    world->PlaySfx(4, 1000, 0, 800, false);  // 0.4
    world->PlayQueuedSfx();
    const auto& plays = platform.sound().Plays();
    ASSERT_EQ(plays.size() - before, c.volumes.size());
    for (size_t k = 0; k < c.volumes.size(); ++k) EXPECT_NEAR(plays[before + k].volume, c.volumes[k], 1e-9);
    EXPECT_TRUE(world->sfxToPlayI.empty());
    EXPECT_TRUE(world->sfxToPlayHash.empty());
  }
}

}  // namespace
