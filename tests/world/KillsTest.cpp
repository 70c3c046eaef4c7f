/*
 * Sets up characters with known health, lives and slots, passes them to `Killed`,
 * `PlusLifesAfterDead` or the puppet potion methods, and checks what changed. `Killed` takes the
 * killer first and the fallen second, and the outcome depends on match mode, teams, sprite kind
 * and on who is a player. Money, army bonuses and the catch-up factors `hac`, `tac`, `cat` and
 * `cah` are static members of World, so tests and table rows set the ones they depend on before
 * acting. Visible effects are checked by counting effect objects by their start frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjE.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "sprite/Frame.h"
#include "stage/Story.h"
#include "world/Bt_troop.h"
#include "world/ManList.h"
#include "world/World.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

// Kills, lives and puppet potions on characters of one-frame sprites: "lucas"
// is in the hero table, "z_infantry01" a soldier, "kids" neither.
class KillsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    AddSprite("lucas");
    AddSprite("kids");
    AddSprite("z_infantry01")->isSoldier = true;
    // The shared effects: frames 0..9 of "global".
    auto global = AddSprite("global");
    // The effect numbers below go up to 9, so "global" needs ten frames. The new ones are copies
    // of frame 0 that differ just in their index.
    for (int k = 1; k < 10; ++k) {
      auto fr = std::make_shared<Frame>(*global->frame[0]);
      fr->index = k;
      global->frame.push_back(fr);
    }
    // The four effects get different frames, since the start frame is how `EffectsAt` tells one
    // from another.
    World::magicF = 6;
    World::plusoneF = 7;
    World::plusthreeF = 8;
    World::plusfiveF = 9;
  }

  // A con of -1 makes a computer character and 0 the player. Health is a round 1000 so that
  // expected values are easy to work out. The returned reference outlives the local pointer
  // because the world keeps the character.
  ObjH& Char(const std::string& sprite, int team, int con = -1) {
    auto h = w.CreateObjH(sprite, team, con, -1, 1000, 600, 0);
    h->hp = h->mHp = 1000;
    h->mHpRed = 1000;
    return *h;
  }
  // Gives the character a new slot of its own, so the kill and loss counts read afterwards come
  // from this test alone.
  std::shared_ptr<ManList> Slot(ObjH& h) {
    h.ml = std::make_shared<ManList>();
    return h.ml;
  }
  // Makes a team 0 character that can be hired. Its remaining lives are in `horseLife`, the number
  // that the fall bonus and the puppet potion raise.
  ObjH& Hireling(const std::string& sprite, int lives) {
    ObjH& h = Char(sprite, 0);
    h.storyO = std::make_shared<StoryObj>();
    h.storyO->toHire = true;
    h.horseLife = lives;
    return h;
  }
  // Counts over the objects now in the world, so effects from earlier calls in the same test are
  // included as long as they are still listed.
  int EffectsAt(int frame) const {
    int n = 0;
    for (const auto& o : w.objT) {
      auto* e = dynamic_cast<ObjE*>(o.get());
      if (e && e->startFi == frame) ++n;
    }
    return n;
  }
  // The meaning of `dura` depends on the method that takes the potion: a number of lives for
  // `GetPotionPuppet`, an amount of healing for `GetPotionPuppetHp`.
  std::shared_ptr<ObjI> Potion(int dura) {
    auto p = std::make_shared<ObjI>("p", &w, Global::sptHash.at("hero"));
    p->dura = dura;
    return p;
  }

  World w;
};

TEST_F(KillsTest, StealCardMovesAtMostWhatTheFallenArmyHolds) {
  Global::battleMode = true;
  Global::gamesetup_card = C::card_19;
  struct Case {
    const char* name;
    bool soldier;
    double ourMoney, theirMoney;
    double ourAfter, theirAfter;
  };
  // The payment is the smaller of 20 and what the fallen side holds, and is made if that side is
  // the richer one. With 12 against 5, the 12 move over and leave 17 and 0.
  const Case cases[] = {
      {"a richer army pays 20", false, 100, 350, 120, 330},
      {"an army holding less than 20 pays what it holds", false, 5, 12, 17, 0},
      {"a poorer army pays nothing", false, 300, 200, 300, 200},
      {"a soldier never pays", true, 100, 350, 100, 350},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World::bt_money = {c.ourMoney, c.theirMoney, 0, 0};
    ObjH& killer = Char("lucas", 0, 0);
    killer.bt_team = 0;
    ObjH& fallen = Char(c.soldier ? "z_infantry01" : "lucas", 1);
    fallen.bt_team = 1;
    w.Killed(&killer, &fallen);
    EXPECT_DOUBLE_EQ(World::bt_money[0], c.ourAfter);
    EXPECT_DOUBLE_EQ(World::bt_money[1], c.theirAfter);
  }
}

TEST_F(KillsTest, ACloneCountsItsKillsForItsMakerAndItsOwnFallOnlyAsALoss) {
  ObjH& maker = Char("lucas", 0, 0);
  auto makerSlot = Slot(maker);
  ObjH& clone = Char("lucas", 0, -1);
  // `cloneParent` is what sends the kill to the maker's slot. The clone has a slot of its own, so
  // a kill counted in the wrong place would show there.
  clone.cloneParent = &maker;
  auto cloneSlot = Slot(clone);
  ObjH& enemy = Char("lucas", 1);
  w.Killed(&clone, &enemy);
  EXPECT_EQ(makerSlot->herokill, 1);
  EXPECT_EQ(cloneSlot->herokill, 0);

  const double hac = World::hac;
  w.Killed(&enemy, &clone);
  EXPECT_EQ(clone.invC, -100);
  EXPECT_EQ(cloneSlot->lost, 1);
  EXPECT_DOUBLE_EQ(World::hac, hac) << "a fallen clone moves no catch-up factor";
}

TEST_F(KillsTest, StoryMatchesCountOnlyBossGroupHeroesAsHeroKills) {
  Global::storyMode = true;
  // Group 2 is marked as a boss group and group 1 is not. Both victims use the same hero sprite,
  // so the group alone decides, and the second one counts as a soldier kill.
  w.grpForBoss[2] = true;
  ObjH& killer = Char("lucas", 0, 0);
  auto slot = Slot(killer);
  ObjH& boss = Char("lucas", 1);
  boss.storyO = std::make_shared<StoryObj>();
  boss.storyO->grp = 2;
  ObjH& other = Char("lucas", 1);
  other.storyO = std::make_shared<StoryObj>();
  other.storyO->grp = 1;
  w.Killed(&killer, &boss);
  w.Killed(&killer, &other);
  EXPECT_EQ(slot->herokill, 1);
  EXPECT_EQ(slot->soldierkill, 1);
}

TEST_F(KillsTest, ArmyBonusesStopAfterTheThousandthKill) {
  Global::battleMode = true;
  Global::battleLocalTeam = 0;
  World::bt_atk_def = {1, 1, 1, 1};
  World::bt_money = {0, 0, 0, 0};
  ObjH& killer = Char("lucas", 1);
  killer.bt_team = 1;
  // The loop runs 50 past the limit, so a bonus given at the next multiple of 50 would show. By
  // kill 1000 the factor has gone from 1 to 5 and the money from 0 to 1000.
  for (int k = 1; k <= 1050; ++k) {
    ObjH& fallen = Char("z_infantry01", 0);
    w.Killed(&killer, &fallen);
    if (k == 1000) {
      EXPECT_NEAR(World::bt_atk_def[1], 5.0, 1e-9);
      EXPECT_DOUBLE_EQ(World::bt_money[1], 1000);
      EXPECT_EQ(World::showAD, World::showAD0);
    }
  }
  EXPECT_EQ(World::bt_kill[1], 1050);
  EXPECT_NEAR(World::bt_atk_def[1], 5.0, 1e-9) << "the 1050th kill adds nothing";
  EXPECT_DOUBLE_EQ(World::bt_money[1], 1000);
  // The last log line should still give the values reached at the limit: money 1000, and a factor
  // of 5 written as 500.
  EXPECT_NE(G::gameLogs.back().find("1000"), std::string::npos) << G::gameLogs.back();
  EXPECT_NE(G::gameLogs.back().find("500"), std::string::npos) << "the factor shown as a percentage";
}

TEST_F(KillsTest, EveryFiftiethPersonalKillInABattleAddsAReserveUpTo29AndHeals) {
  Global::battleMode = true;
  World::bt_money = {0, 0, 0, 0};
  for (int reserve : {10, 29}) {
    SCOPED_TRACE(reserve);
    ObjH& killer = Char("lucas", 0, 0);
    killer.bt_team = 0;
    auto slot = Slot(killer);
    // With 49 kills already in the slot, the single kill below is the fiftieth. A reserve of 10
    // then becomes 11, while one of 29 is at its limit and stays.
    slot->soldierkill = 49;
    killer.bt_troop = std::make_shared<Bt_troop>("lucas");
    killer.bt_troop->reserved = reserve;
    killer.hp = 10;
    killer.mpu = 0;
    World::bt_money[0] = 0;
    w.Killed(&killer, &Char("z_infantry01", 1));
    EXPECT_EQ(killer.bt_troop->reserved, reserve == 29 ? 29 : 11);
    EXPECT_DOUBLE_EQ(killer.hp, 900) << "the maximum less a tenth of a bar";
    EXPECT_EQ(killer.hp_add, 50);
    EXPECT_EQ(killer.mpu, 660);
    EXPECT_EQ(killer.invC, -60);
    EXPECT_DOUBLE_EQ(World::bt_money[0], 50) << "a player's bonus earns its army 50";
  }
}

TEST_F(KillsTest, HeroFallsMoveTheCatchUpFactorsWithinTheBattleBounds) {
  struct Case {
    const char* name;
    int mode;
    double hac, cat, cah;
  };
  // Thirty falls without a bound multiply `hac` and `tac` by 1.1 each time, to about 17.4. In the
  // battle row the same thirty falls stop at 3.
  const double m = std::pow(1.1, 30);
  const Case cases[] = {
      {"act 0 battle stops at its bounds", C::mode_battle, 3, 0.65, 0.5},
      {"act 0 mission has no bound", C::mode_mission, m, std::pow(0.7, 30), std::pow(0.6, 30)},
      {"duels never move", C::mode_duel, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The factors are static and carry over from one row to the next, so every row starts again
    // from 1.
    World::hac = World::tac = World::cat = World::cah = 1;
    Global::playing_act = 0;
    Global::playing_mode = c.mode;
    Global::battleMode = c.mode == C::mode_battle;
    // The fallen one is a player's hero on team 0 and the killer a computer character on team 1. A
    // new pair is made for each fall.
    for (int k = 0; k < 30; ++k) w.Killed(&Char("lucas", 1), &Char("lucas", 0, 0));
    EXPECT_NEAR(World::hac, c.hac, 1e-9);
    EXPECT_NEAR(World::tac, c.hac, 1e-9);
    EXPECT_NEAR(World::cat, c.cat, 1e-9);
    EXPECT_NEAR(World::cah, c.cah, 1e-9);
  }
}

TEST_F(KillsTest, BeatingAnEnemyHeroInABattleMovesTheFactorsBackCappedAtOne) {
  Global::battleMode = true;
  Global::playing_mode = C::mode_battle;
  Global::playing_act = 0;
  World::hac = World::tac = 1.23;
  World::cat = 0.99;
  World::cah = 0.5;
  ObjH& killer = Char("lucas", 0, 0);
  w.Killed(&killer, &Char("lucas", 1));
  // The first win divides 1.23 by 1.03, giving about 1.194. That is below 1.2, so the second win
  // leaves the factor there.
  EXPECT_NEAR(World::hac, 1.23 / 1.03, 1e-12);
  EXPECT_NEAR(World::tac, 1.23 / 1.03, 1e-12);
  EXPECT_DOUBLE_EQ(World::cat, 1) << "0.99 / 0.97 is capped";
  EXPECT_NEAR(World::cah, 0.5 / 0.92, 1e-12);
  w.Killed(&killer, &Char("lucas", 1));
  EXPECT_NEAR(World::hac, 1.23 / 1.03, 1e-12) << "hac at or below 1.2 stays";
}

TEST_F(KillsTest, LivesAfterAHerosFallGoByKindUpToThirty) {
  Global::playing_mode = C::mode_mission;
  // The view starts at 3000 and the stage's left limit is 1000. The soldier at 2900 is moved back
  // to 3000 - 600 = 2400.
  w.sclX = 3000;
  w.left = 1000;
  ObjH& soldier = Hireling("z_infantry01", 0);
  soldier.ix = 2900;
  soldier.x = 2900;
  ObjH& hero = Hireling("lucas", 2);
  ObjH& other = Hireling("kids", 2);
  ObjH& full = Hireling("z_infantry01", 28);
  full.hp = 1;
  w.PlusLifesAfterDead(0);
  EXPECT_EQ(soldier.horseLife, 6) << "0 becomes 1, then 5 for a soldier";
  EXPECT_EQ(soldier.ix, 2400) << "placed 600 left of the view";
  EXPECT_DOUBLE_EQ(soldier.x, 2400);
  // A sprite from the hero table gains 1 life, a soldier 5 and the remaining kind 3. For the last
  // soldier 28 + 5 would be 33, so it stops at 30 and its health is filled up.
  EXPECT_EQ(hero.horseLife, 3);
  EXPECT_EQ(other.horseLife, 5);
  EXPECT_EQ(full.horseLife, 30);
  EXPECT_DOUBLE_EQ(full.hp, full.mHp);
  EXPECT_EQ(EffectsAt(World::plusfiveF), 1);
  EXPECT_EQ(EffectsAt(World::plusoneF), 1);
  EXPECT_EQ(EffectsAt(World::plusthreeF), 1);
  // The character that reached the limit shows the magic effect in place of a count, which is why
  // the +5 effect appears once for two soldiers.
  EXPECT_EQ(EffectsAt(World::magicF), 1);

  ObjH& near = Hireling("lucas", 0);
  // At 1100 this character is already left of 2400, so the view does not move it. The stage limit
  // does, up to 1000 + 200 = 1200.
  near.ix = 1100;
  near.x = 1100;
  soldier.horseLife = 7;
  w.PlusLifesAfterDead(0);
  EXPECT_EQ(near.ix, 1200) << "never closer than 200 to the stage's left limit";
}

TEST_F(KillsTest, APuppetPotionAddsItsLivesAndShowsTheOneLifeCount) {
  ObjH& hireling = Hireling("z_infantry01", 0);
  ObjH& capped = Hireling("lucas", 29);
  capped.hp = 1;
  ObjH& enemy = Char("z_infantry01", 1);
  enemy.storyO = std::make_shared<StoryObj>();
  enemy.storyO->toHire = true;
  w.GetPotionPuppet(*Potion(3), 0);
  // Zero lives first become 1 and then gain the potion's 3. The other hireling would reach 32, so
  // it is held at 30 and healed. The enemy can be hired too, but is not on the team that took the
  // potion.
  EXPECT_EQ(hireling.horseLife, 4);
  EXPECT_EQ(EffectsAt(World::plusoneF), 1) << "the +1 count whatever the number added";
  EXPECT_EQ(capped.horseLife, 30);
  EXPECT_DOUBLE_EQ(capped.hp, capped.mHp);
  EXPECT_EQ(EffectsAt(World::magicF), 1);
  EXPECT_EQ(enemy.horseLife, 0);
}

TEST_F(KillsTest, APuppetHpPotionHealsLivingComputerTeammatesOnly) {
  struct Case {
    int dura;
    double hp;
    int hpAdd;
  };
  // 40: (40 - 25) x 1000 / 500 = 30 at once and 25 ticks; 20: 20 ticks only.
  for (const Case& c : {Case{40, 530, 25}, Case{20, 500, 20}}) {
    SCOPED_TRACE(c.dura);
    ObjH& mate = Char("z_infantry01", 0);
    mate.hp = 500;
    ObjH& player = Char("lucas", 0, 0);
    player.hp = 500;
    ObjH& fallen = Char("z_infantry01", 0);
    fallen.hp = 0;
    // This teammate has no health left and is already in its dying count, so the potion must not
    // give it any healing ticks.
    fallen.dieCounter = 20;
    w.GetPotionPuppetHp(*Potion(c.dura), 0);
    EXPECT_DOUBLE_EQ(mate.hp, c.hp);
    EXPECT_EQ(mate.hp_add, c.hpAdd);
    EXPECT_DOUBLE_EQ(player.hp, 500);
    EXPECT_EQ(player.hp_add, 0);
    EXPECT_EQ(fallen.hp_add, 0);
  }
}

}  // namespace
}  // namespace world_test
