#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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
  // The projectiles `owner` launched, in the order of the depth list.
  std::vector<std::shared_ptr<ObjI>> ShotsOf(const Obj& owner) const {
    std::vector<std::shared_ptr<ObjI>> shots;
    for (const auto& o : world->objZ) {
      auto i = std::dynamic_pointer_cast<ObjI>(o);
      if (i && i->ite_type == C::_itemType_blast && i->aOwner == &owner) shots.push_back(i);
    }
    return shots;
  }
  // The first of them.
  std::shared_ptr<ObjI> ShotOf(const Obj& owner) const {
    const auto shots = ShotsOf(owner);
    return shots.empty() ? nullptr : shots.front();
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
  const Case cases[] = {{"z_archer01", "shot_arrow"},
                        {"z_dagger01", "shot_knife"},
                        {"z_woman01", "shot_ball"},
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

// A soldier's shot costs the hero what the punch it stands in for would: the
// same health and the same fall points as a bandit's punch of equal strength.
TEST_F(PackSoldiers, ASoldiersShotCostsWhatItsPunchWould) {
  struct Cost {
    double hp;
    int fall;
  };
  auto strike = [this](const char* sprite, int distance) {
    NewWorld();
    auto striker = Make(sprite, 1, 1, 1000, 600, 0);
    striker->str = 2;
    auto hero = Make("lucas", 0, 0, 1000 + distance, 600, 1);
    Feed(*striker, "a");
    for (int step = 0; step < 90 && hero->hp == hero->mHp; ++step) world->Run();
    return Cost{hero->mHp - hero->hp, hero->fall};
  };
  const Cost punch = strike("z_bandit01", 100);
  ASSERT_GT(punch.hp, 0);
  for (const char* shooter : {"z_archer01", "z_dagger01", "z_woman01"}) {
    SCOPED_TRACE(shooter);
    const Cost shot = strike(shooter, 400);
    EXPECT_EQ(shot.hp, punch.hp);
    EXPECT_EQ(shot.fall, punch.fall);
  }
}

// However fast the attack comes, a soldier shoots once in 41 ticks and Shawn,
// a hero, once in 15: a frame lasts a tick beyond its duration (the crouch 3,
// the cast 4, the stand after 30 for a soldier and 4 for a hero) and the next
// shot starts a tick after the last frame.
TEST_F(PackSoldiers, ASoldierShootsAtTheBlowsPaceAHeroAtHisOwn) {
  struct Case {
    const char* sprite;
    int every;
  };
  for (const Case& c : {Case{"z_archer01", 41}, Case{"z_dagger01", 41}, Case{"z_woman01", 41}, Case{"shawn", 15}}) {
    SCOPED_TRACE(c.sprite);
    NewWorld();
    auto shooter = Make(c.sprite, 1, 1, 1000, 600, 0);
    std::vector<int> shotAt;
    std::vector<const ObjI*> seen;
    for (int step = 0; step < 120; ++step) {
      Feed(*shooter, "a");
      world->Run();
      for (const auto& i : ShotsOf(*shooter)) {
        if (std::find(seen.begin(), seen.end(), i.get()) != seen.end()) continue;
        seen.push_back(i.get());
        shotAt.push_back(step);
      }
    }
    ASSERT_GE(shotAt.size(), 3u);
    for (size_t k = 1; k < shotAt.size(); ++k) EXPECT_EQ(shotAt[k] - shotAt[k - 1], c.every) << k;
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
