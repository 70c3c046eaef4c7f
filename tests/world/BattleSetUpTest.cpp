/*
 * Checks what the battle set-up makes of its input: army strings, the alliance rule, heroes,
 * structures and free horses. The first test calls GamePlay::ReadArmyString alone, while the
 * others build a stage, place objects on it and then run GamePlay::Init_BattleMode. Results are
 * read from the static tables of World and Global and from the placed objects. Some tests also
 * compare Global::rp before and after, which shows how many random numbers the set-up has used.
 */
#include <gtest/gtest.h>

#include "world/BattleFixture.h"

namespace world_test {
namespace {

using BattleSetUpTest = BattleTest;

// Each "$" adds 50 to the 50 the army starts with, so "$$" ends at 150. Letters before the first
// ":" fill the hire list and those after it the ambush groups. A number right after ":" heads its
// group and arms the ambush; without one, as in "i:ii", the group is kept but not armed. "*" sets
// the final blow.
TEST_F(BattleSetUpTest, ArmyStringsGiveMoneyHireListsAndAmbushGroups) {
  const struct {
    const char* text;
    int money;
    std::vector<std::string> hire;
    std::vector<std::string> ambush;
    bool armed, finalblow;
  } kCases[] = {
      {"$$iiaaHc", 150,
       {"z_infantry01/-/50", "z_infantry01/-/50", "z_archer01/-/50", "z_archer01/-/50", "z_cavalry01/h/100"}, {},
       false, false},
      {"*ia:220iaHc:205iaHc", 50, {"z_infantry01/-/50", "z_archer01/-/50"},
       {"220", "z_infantry01/-/50", "z_archer01/-/50", "z_cavalry01/h/100", "205", "z_infantry01/-/50",
        "z_archer01/-/50", "z_cavalry01/h/100"},
       true, true},
      {"$$$$$$$$$iaHcHcHc", 500,
       {"z_infantry01/-/50", "z_archer01/-/50", "z_cavalry01/h/100", "z_cavalry01/h/100", "z_cavalry01/h/100"}, {},
       false, false},
      {"bdiaHc:95@!Hb", 50,
       {"z_bandit01/-/40", "z_dagger01/-/40", "z_infantry01/-/50", "z_archer01/-/50", "z_cavalry01/h/100"},
       {"95", "z_skull/-/100", "z_iceman/-/100", "z_bandit01/h/90"}, true, false},
      {"e", 50, {"z_villager01/-/321"}, {}, false, false},
      {"Mz", 50, {"z_swordsman01/m/300"}, {}, false, false},
      {"Tx?", 50, {"z_axeman/t/300"}, {}, false, false},
      {"12i", 50, {"z_infantry01/-/50"}, {}, false, false},                    // a digit before ':' means nothing
      {"i:ii", 50, {"z_infantry01/-/50"}, {"z_infantry01/-/50", "z_infantry01/-/50"}, false, false},  // never comes out
  };
  for (const auto& c : kCases) {
    // The tables are static and would carry troops over from the row before. The money is set
    // after the reset, as the string only adds to it.
    World::Reset();
    World::bt_money[1] = 50;
    GamePlay::ReadArmyString(1, c.text);
    EXPECT_EQ(World::bt_money[1], c.money) << c.text;
    EXPECT_EQ(HireList(1), c.hire) << c.text;
    EXPECT_EQ(Ambush(1), c.ambush) << c.text;
    EXPECT_EQ(World::bt_ambush[1], c.armed) << c.text;
    EXPECT_EQ(World::bt_finalblow[1], c.finalblow) << c.text;
    for (size_t n = 0; n < World::bt_troop[1].size(); ++n) {
      EXPECT_EQ(World::bt_troop[1][n]->id, static_cast<int>(n)) << c.text << ": the hire index is the list index";
      EXPECT_EQ(World::bt_troop[1][n]->troop_type, C::_troopType_soldier);
    }
  }
}

// The battle type lists the sizes of the sides. With rule 1232 the sides are 0, 1, 2 and 1, so
// they hold one, two and one armies and the type is 121; with rule 0 each army stands alone. A
// side of -1 marks an army that is not in play.
TEST_F(BattleSetUpTest, BackgroundsAndTheAllianceRuleGiveTheBattleTypeAndSides) {
  const struct {
    const char* bg;
    int ally, type, armies;
    std::vector<int> sides;
    int order;
  } kCases[] = {
      {"battle2s", 12, 11, 2, {0, 1, -1, -1}, 0},      {"battle3m", 12, 12, 3, {0, 1, 1, -1}, 0},
      {"battle3sw1", 0, 111, 3, {0, 1, 2, -1}, 1},     {"battle4g", 1232, 121, 4, {0, 1, 2, 1}, 0},
      {"battle4g", 123, 13, 4, {0, 1, 1, 1}, 0},       {"battle4g", 1212, 22, 4, {0, 1, 0, 1}, 0},
      {"battle4", 0, 1111, 4, {0, 1, 2, 3}, 0},
  };
  for (const auto& c : kCases) {
    Stage(c.bg, c.armies);
    Global::enemy_team_ally = c.ally;
    // Global::rp moves on by one for each number drawn, so the difference below is the count of
    // draws.
    const int before = Global::rp;
    GamePlay::Init_BattleMode();
    EXPECT_EQ(Global::battleType, c.type) << c.bg << " " << c.ally;
    EXPECT_EQ(Global::battleTeamNo, c.armies) << c.bg;
    EXPECT_EQ(World::bt_team, c.sides) << c.bg << " " << c.ally;
    EXPECT_EQ(Global::battle3ArmyOrder, c.order) << c.bg;
    EXPECT_EQ(Global::rp - before, c.armies) << c.bg << ": one draw per army in play and no horses";
    for (int a = 0; a < 4; ++a) {
      EXPECT_EQ(World::bt_exist[static_cast<size_t>(a)], a < c.armies) << c.bg << " army " << a;
    }
  }
}

TEST_F(BattleSetUpTest, HeroesTakeHalvesTroopsAndStand700TowardTheMiddle) {
  Stage("battle2s", 2);
  ObjH& p1 = Fighter("livermore", 0, 0);
  ObjH& p2 = Fighter("drew", 0);
  ObjH& p3 = Fighter("shawn", 0);
  ObjH& e1 = Fighter("giggs", 1);
  ObjH& e2 = Fighter("jenny", 1);
  GamePlay::Init_BattleMode();

  // Fighters take slots in the order they are added, so army 1 begins at slot 3.
  EXPECT_EQ((std::vector<int>{p1.half_i, p2.half_i, p3.half_i}), (std::vector<int>{2, 2, 1}));
  EXPECT_EQ((std::vector<int>{e1.half_i, e2.half_i}), (std::vector<int>{2, 1})) << "slot 3 odd, slot 4 even";
  // The stage is 3000 wide: 300 + 700 gives 1000 on the left, and 2700 - 700 gives 2000 on the
  // right.
  EXPECT_EQ(p1.x, 1000);
  EXPECT_EQ(p1.facing, 0);
  EXPECT_EQ(e1.x, 2000);
  EXPECT_EQ(e1.facing, 1);
  EXPECT_EQ(e2.iz, 700);
  ASSERT_TRUE(p1.rid);
  EXPECT_EQ(p1.rid->spt->id, "horse_triceratops");
  EXPECT_EQ(p1.rid->rod, &p1);
  EXPECT_FALSE(p2.rid) << "a hero without a horse of its own walks";
  // In the army with a human player the other heroes follow that player; in army 1, which has
  // none, the second hero is its own commander.
  EXPECT_EQ(p2.commanderObj, &p1);
  EXPECT_EQ(e2.commanderObj, &e2);
  EXPECT_TRUE(World::bt_with_human[0]);
  EXPECT_FALSE(World::bt_with_human[1]);
  EXPECT_EQ(Global::battleLocalTeam, 0);
  ASSERT_EQ(World::bt_troop[0].size(), 3u);
  // Each of the three heroes has its own troop, in the order of the slots, so index 1 is that of
  // p2.
  const Bt_troop& t = *World::bt_troop[0][1];
  EXPECT_EQ(t.troop_type, C::_troopType_hero);
  EXPECT_EQ(t.id, 1);
  EXPECT_EQ(t.reserved, 2);
  EXPECT_EQ(t.refill_price, 100);
  EXPECT_EQ(p2.bt_troop.get(), &t);
  EXPECT_EQ(p2.invC, -120);
}

TEST_F(BattleSetUpTest, StructuresTakeTheirArmyFlagsAndGatesAndAreWeakenedByTheAct) {
  Stage("battle2s", 2);
  // At this setting the enemy castle keeps 80 % of its full strength and starts at 40 %: 1000
  // becomes 800 and 400. The player's own castle stays at 1000.
  Global::enemy_castle_hp = 2;
  ObjI& home = Structure(C::_itemType_castle, 0, 400, 700, 1000, 0);
  ObjI& homeFlagBehind = Structure(C::_itemType_flag, 0, 300, 700, 1);
  Structure(C::_itemType_flag, 0, 450, 700, 1);  // nearer, but in front
  ObjI& enemy = Structure(C::_itemType_castle, 1, 2600, 700, 1000, 1);
  ObjI& enemyFlag = Structure(C::_itemType_flag, 1, 2700, 700, 1);
  ObjI& mine = Structure(C::_itemType_mine, -1, 1500, 500, 500);
  // Given no army of its own: it stands 200 from the enemy castle and 2000 from the home castle,
  // so it has to join army 1.
  ObjI& gate = Structure(C::_itemType_gate, -1, 2400, 700, 200);
  // The value of fi before the set-up must turn up again in attachf.
  gate.fi = 4;
  GamePlay::Init_BattleMode();

  EXPECT_EQ((std::vector<int>{enemy.duraFull, enemy.dura, enemy.dura0}), (std::vector<int>{800, 800, 400}));
  EXPECT_EQ((std::vector<int>{home.duraFull, home.dura, home.dura0}), (std::vector<int>{1000, 1000, 1000}));
  EXPECT_EQ(home.flagObj, &homeFlagBehind) << "a castle facing right takes a flag behind it";
  EXPECT_EQ(enemy.flagObj, &enemyFlag);
  EXPECT_EQ(World::bt_castle_obj[0], &home);
  EXPECT_EQ(World::bt_castle_obj[1], &enemy);
  EXPECT_EQ(enemy.team, 1);
  EXPECT_EQ(gate.attachO, &enemy);
  EXPECT_EQ(gate.bt_team, 1);
  EXPECT_EQ(gate.attachf, 4);
  EXPECT_EQ(gate.dura0, 80) << "200 x 0.4";
  // A mine that belongs to no army is weakened as well: 500 x 0.4.
  EXPECT_EQ(mine.dura0, 200);
}

TEST_F(BattleSetUpTest, FreeHorsesTakeThreeDrawsEachAfterTheArmies) {
  Stage("battle2s", 2);
  GamePlay::world->bg->battleteamno = 2;
  // Equal numbers make the places below easy to work out, and ten of them cover the eight draws
  // expected.
  Global::r.assign(10, 0.5);
  Global::rp = 0;
  GamePlay::Init_BattleMode();
  EXPECT_EQ(Global::rp, 2 + 2 * 3);
  int horses = 0;
  for (const auto& o : GamePlay::world->objZ) {
    const auto* h = dynamic_cast<const ObjH*>(o.get());
    // The horses are found by their sprite id among all objects, as the set-up hands back no list
    // of them.
    if (!h || h->spt->id != "horse") continue;
    ++horses;
    // 0.5 x 2200 + 400 puts both horses at x 1500.
    EXPECT_EQ(h->x, 0.5 * (3000 - 800) + 400);
    // 0.5 x 800 x 0.3 is 120, and 400 more gives a z of 520.
    EXPECT_EQ(h->z, static_cast<int>(0.5 * (1400 - 200 - 400) * 0.3 + 200 + 200));
    EXPECT_EQ(h->facing, 1);
    EXPECT_EQ(h->team, -1);
  }
  EXPECT_EQ(horses, 2);
}

}  // namespace
}  // namespace world_test
