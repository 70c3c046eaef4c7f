#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CharHurtFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "world/World.h"

namespace {

// The pack's soldiers through whole world steps: what their frames let them
// do to the player's hero and what the hero's touch does to them.
class PackSoldiers : public CharHurtTest {
 protected:
  // Each case on a field of its own: nothing of the one before flies on.
  void NewWorld() {
    world->ReleaseAll();
    world = std::make_shared<World>();
    world->sclX = 0;
    world->sclX2 = 2000;
    world->sclY = 0;
    world->sclY2 = 1600;
    world->clock = 100;
  }
  // A hireling as a story places it: kneeling on team 0, attacking for team 1.
  std::shared_ptr<ObjH> Hireling(int x, int z) {
    auto h = Make("z_villager01", 0, -1, x, z, 0);
    h->aTeam = 1;
    h->invC = -120;
    h->SetA(C::_nor, C::_basic, C::_kneel);
    return h;
  }
  void Steps(int n) {
    for (int k = 0; k < n; ++k) world->Run();
  }
};

TEST_F(PackSoldiers, AKneelingHirelingJoinsTheHeroThatTouchesItAndNoOneElse) {
  struct Case {
    const char* label;
    int team, con;
    bool hires;
  };
  const Case cases[] = {
      {"the player's hero", 0, 0, true},
      {"a computer ally", 0, -1, false},
      {"a foe", 1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    G::keyC_hide = true;
    G::keyC_counter = 0;
    auto hireling = Hireling(1000, 600);
    // Standing on it, a little off in both directions.
    auto toucher = Make("lucas", c.team, c.con, 1040, 620, 1);
    Steps(3);
    if (c.hires) {
      EXPECT_EQ(hireling->team, 0);
      EXPECT_EQ(hireling->aTeam, 0);
      EXPECT_EQ(hireling->commanderObj, toucher.get());
      EXPECT_EQ(hireling->goAI, ObjH::cmd_KeepClose);
      EXPECT_TRUE(hireling->listenAllHuman);
      EXPECT_FALSE(Kneels(*hireling)) << "it stands up";
      EXPECT_FALSE(G::keyC_hide) << "the command button shows";
      EXPECT_EQ(G::keyC_counter, 60);
    } else {
      EXPECT_EQ(hireling->aTeam, 1);
      EXPECT_EQ(hireling->commanderObj, nullptr);
      EXPECT_TRUE(Kneels(*hireling));
      EXPECT_TRUE(G::keyC_hide);
    }
    EXPECT_EQ(toucher->hp, toucher->mHp) << "the offer is no blow";
  }
}

}  // namespace
