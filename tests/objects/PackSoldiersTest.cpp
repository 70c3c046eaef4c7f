#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CharHurtFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "objects/ObjI.h"
#include "world/World.h"

namespace {

// The pack's soldiers through whole world steps: what their frames let them
// do to the player's hero and what the hero's touch does to them.
class PackSoldiers : public CharHurtTest {
 protected:
  // Each case on a field of its own: nothing of the one before flies on.
  void NewWorld() {
    ObjectsTest::NewWorld();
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
  // The first projectile in the depth list that `owner` launched.
  std::shared_ptr<ObjI> ShotOf(const Obj& owner) const {
    for (const auto& o : world->objZ) {
      auto i = std::dynamic_pointer_cast<ObjI>(o);
      if (i && i->ite_type == C::_itemType_blast && i->aOwner == &owner) return i;
    }
    return nullptr;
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

// Each character the computer plays at range shoots with its attack from a
// stand, on foot or from the saddle of any mount: at its reach, and from the
// 900 within which the computer shoots, its shot strikes the hero standing in
// its line, a shot from a mount flying at the chest as one from the ground does.
TEST_F(PackSoldiers, TheRangedCharactersShootWhatTheirKindThrowsAndHitFromTheirReach) {
  struct Case {
    const char* sprite;
    const char* shot;
  };
  const Case cases[] = {{"z_archer01", "blast_arrow"},
                        {"z_dagger01", "blast_knife"},
                        {"z_woman01", "blast_energy"},
                        {"shawn", "blast_arrow"}};
  const char* const mounts[] = {"", "horse", "horse_monster", "horse_triceratops"};
  for (const Case& c : cases) {
    for (const char* mount : mounts) {
      for (const bool far : {false, true}) {
        SCOPED_TRACE(std::string(c.sprite) + (*mount ? std::string(" on a ") + mount : " on foot") +
                     (far ? " from 900" : " from its reach"));
        NewWorld();
        auto shooter = Make(c.sprite, 1, 1, 1000, 600, 0);
        std::shared_ptr<ObjH> steed;
        if (*mount) {
          steed = Make(mount, 1, -1, 1000, 600, 0);
          steed->rod = shooter.get();
          shooter->rid = steed.get();
          shooter->SetA(C::_rid, C::_basic, C::_stand);
          steed->PosRider();
        }
        const int distance = far ? 900 : shooter->RQ;
        auto hero = Make("lucas", 0, 0, 1000 + distance, 600, 1);
        Feed(*shooter, "a");
        bool shot = false;
        for (int step = 0; step < 90 && hero->hp == hero->mHp; ++step) {
          world->Run();
          if (auto s = ShotOf(*shooter)) {
            shot = true;
            EXPECT_EQ(s->ag->name, c.shot);
          }
        }
        EXPECT_TRUE(shot);
        EXPECT_LT(hero->hp, hero->mHp);
      }
    }
  }
}

// The computer swings when its target is less than `meleeDz` (100) apart in
// depth; the blow's box, 150 deep, meets a body 60 deep up to 105 apart.
TEST_F(PackSoldiers, AMeleeBlowLandsFromTheDepthTheComputerSwingsFrom) {
  struct Case {
    const char* sprite;
    int dz;  // -1: its meleeDz less one
    bool lands;
  };
  const Case cases[] = {
      {"z_bandit01", 0, true},   {"z_bandit01", -1, true}, {"z_bandit01", 104, true},
      {"z_bandit01", 106, false}, {"eason", -1, true},       {"z_wrestler", -1, true},
  };
  for (const Case& c : cases) {
    NewWorld();
    auto striker = Make(c.sprite, 1, 1, 1000, 600, 0);
    const int dz = c.dz < 0 ? striker->meleeDz - 1 : c.dz;
    SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(dz) + " apart");
    auto hero = Make("lucas", 0, 0, 1100, 600 + dz, 1);
    Feed(*striker, "a");
    for (int step = 0; step < 20 && hero->hp == hero->mHp; ++step) world->Run();
    EXPECT_EQ(hero->hp < hero->mHp, c.lands);
  }
}

}  // namespace
