/*
 * Strikes items and army structures with HitItem and checks what follows: lost durability, alerts,
 * captures, and the fall of an army with its castle. SetUp puts four armies, each on its own team,
 * into the shared World and Global state, and a test then changes the settings it is about. That
 * state outlives a table row, so several loops set money, alerts or flags again before each blow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/Bt_troop.h"
#include "world/GamePlay.h"
#include "world/VictimsFixture.h"

namespace world_test {
namespace {

// Items and the battle structures of the four armies.
class ItemVictims : public VictimsTest {
 protected:
  // The base goes first, so that these settings stand over its own. Act 1, round 3 lies outside
  // the early stages (act 0, rounds 0 and 1) that hold the player's castle at 1.
  void SetUp() override {
    VictimsTest::SetUp();
    Global::battleMode = true;
    Global::battleLocalTeam = 0;
    Global::battleTeamNo = 4;
    Global::playing_act = 1;
    Global::playing_round = 3;
    World::bt_team = {0, 1, 2, 3};
    World::bt_exist.assign(4, true);
  }
};

TEST_F(ItemVictims, PlayersAndClonesDamageArmyStructuresAtOneHitIn2AndAHalf) {
  struct Case {
    std::string label;
    int type, army;
    int con;
    bool clone;
    int hp;
    int dura;
  };
  const Case cases[] = {
      {"a player's 30 on a castle", C::_itemType_castle, 1, 0, false, 30, 988},
      {"a player's 31 (12.4 cut)", C::_itemType_castle, 1, 0, false, 31, 987},
      {"a computer soldier's 30", C::_itemType_castle, 1, -1, false, 30, 970},
      {"a clone's 30", C::_itemType_mine, 1, -1, true, 30, 988},
      {"a player's 30 on a gate", C::_itemType_gate, 1, 0, false, 30, 970},
      {"a player's 30 on a neutral mine", C::_itemType_mine, -1, 0, false, 30, 970},
      {"a player's 30 on a box", C::_itemType_heavy, -1, 0, false, 30, 970},
  };
  for (const Case& c : cases) {
    auto striker = Char(2, c.con);
    if (c.clone) striker->cloneParent = striker.get();
    auto s = Item(c.type, c.army);
    attack.hp = c.hp;
    HitItem(*striker, *s);
    EXPECT_EQ(s->dura, c.dura) << c.label;
  }
}

// The castle starts at 10 and the blow takes 30, which leaves -20 in round 2 but is held at 1 in
// rounds 0 and 1.
TEST_F(ItemVictims, ThePlayersCastleHoldsAtOneInTheFirstTwoBattleStages) {
  Global::playing_act = 0;
  for (int round : {0, 1, 2}) {
    Global::playing_round = round;
    auto s = Item(C::_itemType_castle, 0, 10);
    s->mapC = -1;
    auto striker = Char(1);
    HitItem(*striker, *s);
    EXPECT_EQ(s->dura, round <= 1 ? 1 : -20) << round;
    EXPECT_EQ(striker->invading, 0);
    EXPECT_EQ(striker->invadingClock, w.clock);
  }
}

// The shooter must be less than 2000 away to raise the alert or set repair to 0. A damaged castle
// also needs a repair count above 3960 for the alert: 3960 is reset in silence. At full durability
// a count of 50 is no hindrance.
TEST_F(ItemVictims, OnlyANearbyAttackerRaisesTheCastleAlertAndResetsItsRepairCount) {
  struct Case {
    std::string label;
    double distance;
    int dura, repair;
    bool alert;
    int repairAfter;
  };
  const Case cases[] = {
      {"at full durability, near", 1999, 1000, 50, true, 0},
      {"at full durability, 2000 away", 2000, 1000, 50, false, 50},
      {"hit a while ago", -500, 600, 3961, true, 0},
      {"hit lately", 500, 600, 3960, false, 0},
  };
  for (const Case& c : cases) {
    w.alertT.reset();
    auto s = Item(C::_itemType_castle, 0, 1000, 5000);
    s->dura = c.dura;
    s->repair = c.repair;
    // A projectile hits for the one who shot it: the shooter's place counts.
    auto shooter = Char(1, -1, 5000 + c.distance);
    // The blast stands on the castle itself, so the row at 2000 would raise the alert if the
    // projectile's own place were measured.
    auto blast = Item(C::_itemType_blast, -1, 1, 5000);
    blast->aOwner = shooter.get();
    HitItem(*blast, *s);
    EXPECT_EQ(w.alertT.has_value() && !w.alertT->empty(), c.alert) << c.label;
    if (c.alert) {
      EXPECT_EQ(w.alertT->front(), 7099) << c.label;
      EXPECT_EQ(w.alertB->front(), Global::GetWord("castleattacked").value_or("?")) << c.label;
    }
    EXPECT_EQ(s->repair, c.repairAfter) << c.label;
  }
}

TEST_F(ItemVictims, ACastleFallsWithItsBootyItsForceAndItsStructures) {
  struct Case {
    std::string label;
    int army, owner;
    double money;
    double gained, left;
    std::string log;
  };
  const Case cases[] = {
      {"the player takes at most 200", 0, 1, 350, 200, 150, "You destroyed the castle of Enemy, took $200."},
      {"an enemy army takes all", 1, 2, 350, 350, 0, "Enemy destroyed the castle of Enemy, took $350."},
      {"an empty castle", 0, 2, 0, 0, 0, "You destroyed the castle of Enemy, took $0."},
  };
  for (const Case& c : cases) {
    // A fall marks the owner as lost, moves its money and empties its troops, so each row starts
    // from a reset World and fills the army lists again afterwards.
    World::Reset();
    w.storyEffect = 0;
    World::bt_team = {0, 1, 2, 3};
    World::bt_exist.assign(4, true);
    World::bt_money = {0, 0, 0, 0};
    World::bt_money[c.owner] = c.money;
    auto troop = std::make_shared<Bt_troop>("hero");
    troop->reserved = 4;
    World::bt_troop[c.owner] = {troop};
    // With 10 durability one blow is enough even for the player, whose 30 counts as 12 against a
    // castle.
    auto castle = Item(C::_itemType_castle, c.owner, 10);
    auto mine = Item(C::_itemType_mine, c.owner, 500, 7000);
    // Soldier and mine are not struck: what the checks find on them comes from the castle's fall.
    auto soldier = Char(c.owner, -1, 6000);
    auto striker = Char(c.army, c.army == 0 ? 0 : -1, 4900);
    HitItem(*striker, *castle);
    EXPECT_DOUBLE_EQ(World::bt_money[c.army], c.gained) << c.label;
    EXPECT_DOUBLE_EQ(World::bt_money[c.owner], c.left) << c.label;
    EXPECT_EQ(LastLog(), c.log) << c.label;
    EXPECT_TRUE(World::bt_lose[c.owner]) << c.label;
    EXPECT_EQ(castle->mapC, -1) << c.label;
    EXPECT_EQ(castle->bt_team, -1) << c.label;
    EXPECT_EQ(castle->team, c.army) << c.label;
    EXPECT_EQ(castle->invC, 10) << c.label;
    EXPECT_EQ(soldier->hp, 0) << c.label;
    EXPECT_EQ(soldier->ai, C::_fall1) << c.label;
    EXPECT_LE(soldier->vy, -30) << c.label;
    EXPECT_EQ(mine->bt_team, -1) << c.label;
    EXPECT_EQ(mine->team, -1) << c.label;
    EXPECT_EQ(troop->reserved, 0) << c.label;
    // The player's side sees it at once.
    EXPECT_EQ(w.storyEffect, c.army == 0 ? 7099 : 0) << c.label;
  }
}

// The mine links to a live flag and the camp to a deleted one. Both structures must turn neutral,
// so the dead link may not stop the fall halfway.
TEST_F(ItemVictims, AFallenArmysStructuresTurnTheirFlagsNeutralUnlessTheFlagIsGone) {
  Global::iteHash["flag0"] = 0;
  World::bt_money = {0, 0, 0, 0};
  auto castle = Item(C::_itemType_castle, 1, 10);
  auto mine = Item(C::_itemType_mine, 1, 500, 7000);
  auto camp = Item(C::_itemType_camp, 1, 500, 8000);
  auto flag = Item(C::_itemType_flag, 1, 100, 7100);
  auto broken = Item(C::_itemType_flag, 1, 100, 8100);
  flag->SetA(0, C::_basic, 0);
  mine->flagObj = flag.get();
  camp->flagObj = broken.get();
  // The local pointer still holds the object, so the camp's raw link does not dangle after this.
  broken->Delete();  // struck down earlier: released, the link stays
  auto striker = Char(0, 0, 4900);
  HitItem(*striker, *castle);
  EXPECT_EQ(camp->bt_team, -1);
  EXPECT_EQ(mine->bt_team, -1);
  EXPECT_EQ(flag->ai, 2) << "the neutral flag's picture";
}

TEST_F(ItemVictims, TwoFallsInOneStepCountOnceAndOwnSidesNeverFell) {
  auto mine = Item(C::_itemType_mine, -1, 20);
  auto player = Char(0, 0);
  // The first blow takes the neutral mine from 20 to -10 and pays 50; the second, straight after,
  // must not make it 100.
  HitItem(*player, *mine);
  HitItem(*player, *mine);
  EXPECT_DOUBLE_EQ(World::bt_money[0], 50);
  EXPECT_EQ(mine->bt_team, 0);

  // 20 less 30 would be a fall, but a striker of the same army, or of no army at all, only brings
  // a structure down to 1.
  auto own = Item(C::_itemType_camp, 1, 20);
  auto ownSoldier = Char(1);
  HitItem(*ownSoldier, *own);
  EXPECT_EQ(own->dura, 1);
  auto loner = Char(-1);
  auto other = Item(C::_itemType_castle, 2, 20);
  HitItem(*loner, *other);
  EXPECT_EQ(other->dura, 1);
  EXPECT_FALSE(World::bt_lose[2]);
}

// Only a mine that was neutral pays, and not when player_fix_money is set; the log then leaves the
// sum out.
TEST_F(ItemVictims, CapturedMinesAndCampsAndWhatTheyEarn) {
  struct Case {
    std::string label;
    int type, owner;
    bool fixedMoney;
    double gain;
    std::string log;
  };
  const Case cases[] = {
      {"a neutral mine", C::_itemType_mine, -1, false, 50, "You captured a gold mine, earned $50."},
      {"a neutral mine, money fixed", C::_itemType_mine, -1, true, 0, "You captured a gold mine."},
      {"an enemy's mine", C::_itemType_mine, 2, false, 0, "You captured the gold mine of Enemy."},
      {"a neutral camp", C::_itemType_camp, -1, false, 0, "You captured a camp."},
  };
  for (const Case& c : cases) {
    World::bt_money = {0, 0, 0, 0};
    Global::player_fix_money = c.fixedMoney;
    auto s = Item(c.type, c.owner, 10);
    auto player = Char(0, 0);
    HitItem(*player, *s);
    EXPECT_DOUBLE_EQ(World::bt_money[0], c.gain) << c.label;
    EXPECT_EQ(LastLog(), c.log) << c.label;
    EXPECT_EQ(s->bt_team, 0) << c.label;
    EXPECT_EQ(s->team, 0) << c.label;
    ASSERT_TRUE(w.alertT) << c.label;
    EXPECT_EQ(w.alertT->back(), 7099) << c.label;
  }
}

TEST_F(ItemVictims, LosingAndTakingStructuresMoveTheCatchUpFactors) {
  Global::playing_act = 0;
  w.bg = AddBg("b", 5000, 800);  // world width 10000
  struct Case {
    std::string label;
    int owner, army;
    int type;
    double x;
    double hac0, hac, cah0, cah;
  };
  // Gains work the other way: 0.95 / 0.92 = 1.03 is held at 1 for cah. From 1.5 hac is divided by
  // 1.03, but at 1.2 it stays put while cah still rises.
  const Case cases[] = {
      {"the player's mine falls", 0, 1, C::_itemType_mine, 3000, 1, 1.05, 1, 0.9},
      {"the player's camp on the left falls", 0, 1, C::_itemType_camp, 3000, 1, 1.05 * 1.1, 1, 0.9 * 0.8},
      {"the player's camp on the right falls", 0, 1, C::_itemType_camp, 6000, 1, 1.05, 1, 0.9},
      {"bounded", 0, 1, C::_itemType_camp, 3000, 2.9, 3, 0.55, 0.5},
      {"the player takes a mine", 2, 0, C::_itemType_mine, 3000, 1.5, 1.5 / 1.03, 0.95, 1},
      {"the player takes one while behind", 2, 0, C::_itemType_mine, 3000, 1.2, 1.2, 0.5, 0.5 / 0.92},
  };
  for (const Case& c : cases) {
    World::hac = World::tac = c.hac0;
    World::cah = c.cah0;
    auto s = Item(c.type, c.owner, 10, c.x);
    auto striker = Char(c.army, c.army == 0 ? 0 : -1);
    HitItem(*striker, *s);
    EXPECT_NEAR(World::hac, c.hac, 1e-12) << c.label;
    EXPECT_NEAR(World::tac, c.hac, 1e-12) << c.label;
    EXPECT_NEAR(World::cah, c.cah, 1e-12) << c.label;
  }
}

// The receiver may not be on the player's team, and a computer army that wins takes the force
// itself. Where two armies qualify either will do, so the first row lists both.
TEST_F(ItemVictims, UnderTheJoinRuleAFallenArmysForceJoinsAnotherComputerArmy) {
  Global::enemy_die_join_remain = true;
  struct Case {
    std::string label;
    int army;
    bool thirdWithPlayer;
    std::vector<int> receivers;
  };
  const Case cases[] = {
      {"the player's win: 1 or 3", 0, false, {1, 3}},
      {"army 3 is the player's ally", 0, true, {1}},
      {"army 1's own win", 1, false, {1}},
  };
  for (const Case& c : cases) {
    World::Reset();
    w.storyEffect = 0;
    World::bt_team = {0, 1, 2, c.thirdWithPlayer ? 0 : 3};
    World::bt_exist.assign(4, true);
    World::bt_hire_id = {{}, {"a"}, {"b", "c"}, {}};
    World::bt_hire_price = {{}, {10}, {20, 30}, {}};
    World::bt_hire_h = {{}, {std::nullopt}, {std::nullopt, "h"}, {}};
    auto t1 = std::make_shared<Bt_troop>("hero");
    auto t2 = std::make_shared<Bt_troop>("hero");
    auto t3 = std::make_shared<Bt_troop>("hero");
    World::bt_troop = {{}, {t1}, {t2, t3}, {}};
    World::bt_atk_def = {1, 1, 2.05, 1};
    auto castle = Item(C::_itemType_castle, 2, 10);
    auto soldier = Char(2, -1, 6000);
    auto striker = Char(c.army, c.army == 0 ? 0 : -1, 4900);
    HitItem(*striker, *castle);
    const int r = soldier->bt_team;
    EXPECT_NE(std::find(c.receivers.begin(), c.receivers.end(), r), c.receivers.end()) << c.label << " " << r;
    EXPECT_GT(soldier->hp, 0) << c.label;  // it fights on in the new colours
    EXPECT_EQ(soldier->team, World::bt_team[r]) << c.label;
    // Army 3 starts with no entries and army 1 with one. The two that join go to the end, and with
    // fewer than two the unsigned n - 2 below would wrap round.
    ASSERT_GE(World::bt_hire_id[r].size(), 2u) << c.label;
    const size_t n = World::bt_hire_id[r].size();
    EXPECT_EQ(World::bt_hire_id[r][n - 1], "c") << c.label;
    EXPECT_EQ(World::bt_hire_price[r][n - 1], 30) << c.label;
    EXPECT_EQ(World::bt_troop[r][n - 1], t3) << c.label;
    EXPECT_EQ(World::bt_troop[r][n - 2], t2) << c.label;
    EXPECT_DOUBLE_EQ(World::bt_atk_def[r], 1.5) << c.label;  // the mean 1.525, to one decimal
    EXPECT_EQ(w.storyEffect, c.army == 0 ? 7264 : 0) << c.label;
  }
}

// In these rows 50 is a bare percentage of the stage width, 150 adds the far half in depth and 250
// the near half. Five points off is too far. Code 200 stays unreleased although x 0 and z 800
// would fit 0% in the near half.
TEST_F(ItemVictims, AStructureFallingAtItsArmysMarkerReleasesTheAmbush) {
  struct Case {
    std::string label;
    int marker;
    double x, z;
    int lastAmbush;
    bool released;
  };
  // right 10000, boty2 1400: marker 150 is 50% along the stage in the far half.
  const Case cases[] = {
      {"at the marker", 150, 5000, 600, -99999, true},
      {"5% along", 150, 5500, 600, -99999, false},
      {"in the near half", 150, 5000, 800, -99999, false},
      {"an ambush lately", 150, 5000, 600, -2000, false},
      {"any depth", 50, 5000, 1300, -99999, true},
      {"the near-half code", 250, 5000, 800, -99999, true},
      {"code 200", 200, 0, 800, -99999, false},
  };
  for (const Case& c : cases) {
    // A release clears the flag, so army 1's ambush is armed anew for each row.
    World::bt_ambush.assign(4, false);
    World::bt_ambush[1] = true;
    World::bt_ambush_troop[1] = {c.marker, std::make_shared<Bt_troop>("hero")};
    // With the clock at 1000, -2000 means 3000 since the last ambush, still too soon; -99999 is
    // long past.
    w.last_ambush = c.lastAmbush;
    w.clock = 1000;
    auto mine = Item(C::_itemType_mine, 1, 10, c.x, c.z);
    auto player = Char(0, 0);
    HitItem(*player, *mine);
    EXPECT_EQ(!World::bt_ambush[1], c.released) << c.label;
  }
}

// With four armies the two bystanders get 150 each; with three, army 2 gets 200 and army 3,
// outside the battle, nothing.
TEST_F(ItemVictims, OtherArmiesAreFundedWhenACastleFalls) {
  Global::event_enemy_earn_when_someone_out = true;
  for (int teams : {4, 3}) {
    Global::battleTeamNo = teams;
    // The first pass leaves army 1 marked as lost, so the mark is cleared before its castle falls
    // again.
    World::bt_lose.assign(4, false);
    World::bt_money = {0, 0, 0, 0};
    w.alertT.reset();
    auto castle = Item(C::_itemType_castle, 1, 10);
    auto player = Char(0, 0);
    HitItem(*player, *castle);
    EXPECT_DOUBLE_EQ(World::bt_money[2], teams > 3 ? 150 : 200) << teams;
    EXPECT_DOUBLE_EQ(World::bt_money[3], teams > 3 ? 150 : 0) << teams;
    EXPECT_DOUBLE_EQ(World::bt_money[1], 0) << teams;
    ASSERT_TRUE(w.alertT) << teams;
    EXPECT_EQ(w.alertT->back(), 7159) << teams;
  }
}

// Only the item is struck, yet its holder's guard answers for it. A starting brk of 180 holds and
// 181 breaks, setting brkin to 120. A brkin0 of 5 means broken already: brkin becomes 180 and both
// ends of the item link are cleared.
TEST_F(ItemVictims, TheHolderOfAStruckItemMayHaveItsGuardBroken) {
  struct Case {
    std::string label;
    int brk, brkin0;
    bool breaks;
    int brkin;
  };
  const Case cases[] = {
      {"guard holds", 180, 0, false, 0},
      {"too much guard damage", 181, 0, true, 120},
      {"broken already: the item drops", 0, 5, true, 180},
  };
  for (const Case& c : cases) {
    auto holder = Char(1);
    auto box = Item(C::_itemType_heavy, -1, 500);
    holder->ite = box.get();
    box->hdr = holder.get();
    holder->brk = c.brk;
    holder->brkin0 = c.brkin0;
    holder->stun = 2;
    auto striker = Char(0, 0);
    // Larger than the holder's stun of 2, so a 6 found after the break shows that the striker's
    // value was taken over.
    striker->selfStun = 6;
    HitItem(*striker, *box);
    EXPECT_EQ(holder->stunAi, c.breaks ? C::_breakguard : -1) << c.label;
    EXPECT_EQ(holder->brkin, c.brkin) << c.label;
    EXPECT_EQ(holder->ite == nullptr, c.brkin0 != 0) << c.label;
    EXPECT_EQ(box->hdr == nullptr, c.brkin0 != 0) << c.label;
    if (c.breaks) {
      EXPECT_EQ(holder->brkOwn, striker.get()) << c.label;
      EXPECT_EQ(holder->stun, 6) << c.label;  // the longer hit-stop shared
    }
  }
}

}  // namespace
}  // namespace world_test
