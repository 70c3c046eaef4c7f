/*
 * Beats characters by hand in a small two-region arena, steps the world and checks when, where and
 * in what state they come back. TwoArmies or Arena builds the stage, Beat puts a character into
 * the beaten state, and RunUntilBack runs the world until its dieCounter is 0 again. Troop counts,
 * reserves, banners and the log are read after those steps. Structures and fighters have to be
 * placed before Init_BattleMode, which ties them to their armies and troops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/G.h"
#include "world/BattleFixture.h"

namespace world_test {
namespace {

// A two-army battle: army 0's castle on the left, army 1's on the right, the
// player's hero (army 0) and a computer hero (army 1) far apart.
class BattleRespawnTest : public BattleTest {
 protected:
  // The match kind the set-up of a battle match gives, and two regions split at x 2000.
  void Arena(const std::string& bgId, int armies, const std::vector<std::string>& strings = {}) {
    Stage(bgId, armies, strings);
    Bg& bg = *GamePlay::world->bg;
    for (int r = 0; r < 2; ++r) {
      Bg_region g;
      // Region 0 covers x 0 to 1999 and region 1 starts at 2000, so a character's x decides its
      // region.
      g.x = 2000 * r, g.w = r == 0 ? 1999 : 999, g.z = 0, g.h = 1600;
      bg.region.push_back(g);
    }
    // The background is set again because its regions were added after Stage had built the world.
    GamePlay::world->SetBg(GamePlay::world->bg);
    Global::battleMode = true;
    Global::gameMode = "battle";
  }

  void TwoArmies(const std::string& hero, const std::vector<std::string>& strings = {"", ""}) {
    Arena("battle2s", 2, strings);
    ownCastle = &Structure(C::_itemType_castle, 0, 1000, 700, 1000);
    Structure(C::_itemType_castle, 1, 2800, 700, 1000, 1);
    player = &Fighter(hero, 0, 0);
    enemy = &Fighter("giggs", 1);
    GamePlay::Init_BattleMode();
    // The set-up can seat a hero on a mount of its own. Both start on foot here, so a mount found
    // after a return came with that return.
    for (ObjH* h : {player, enemy}) Dismount(*h);
    // The log is emptied last, so that later searches see no lines from the set-up.
    G::gameLogs.clear();
  }

  static void Dismount(ObjH& h) {
    if (!h.rid) return;
    // The link runs both ways, so the mount's side is cleared first, while `rid` still leads to
    // it.
    h.rid->rod = nullptr;
    h.rid = nullptr;
    h.SetA(C::_nor, C::_basic, C::_stand);
  }

  // The state the lying handler leaves on the tick a character is beaten.
  static void Beat(ObjH& h) {
    Dismount(h);
    h.hp = 0;
    h.die = true;
    h.dieCounter = 151;
  }

  // Steps the world until `h` stands again (at most `limit` steps), noting
  // every banner put up in a step; returns the number of steps.
  int RunUntilBack(ObjH& h, int limit, std::vector<std::string>* banners = nullptr) {
    World& w = *GamePlay::world;
    for (int n = 1; n <= limit; ++n) {
      w.Run();
      if (banners && w.storyEffect == 7033) banners->push_back(World::blinktext);
      // A dieCounter of 0 means the character is back, so the caller must have called Beat first
      // or the loop ends after one step. The banner is read before this check, so one put up in
      // the last step is noted too.
      if (h.dieCounter == 0) return n;
    }
    // Running out of steps gives -1, which the callers' checks for a positive count or an exact
    // count catch.
    return -1;
  }

  static std::string Sn(const std::string& id) { return Global::GetWordSN(id).value_or("?"); }

  ObjI* ownCastle = nullptr;
  ObjH* player = nullptr;
  ObjH* enemy = nullptr;
};

TEST_F(BattleRespawnTest, APlayersHeroCountsDownAndReturnsAtItsCastle) {
  struct Case {
    int reserve;
    std::vector<std::string> banners;
    int steps;
    double hpRate;
    int reserveAfter;
    bool healedLog;
  };
  const std::string s3 = " is beaten. Revive in ";
  const std::string s20 = " all lives used up. Return in ";
  std::vector<std::string> slow;
  // Builds twenty banners, from "20s." down to "1s.", in the order they should appear.
  for (int n = 20; n >= 1; --n) slow.push_back(s20 + std::to_string(n) + "s.");
  const Case cases[] = {
      // 99 ticks: "3s" on the beaten tick, then every 33 ticks; none in the last 30.
      {2, {s3 + "3s", s3 + "2s", s3 + "1s"}, 101, 100, 1, false},
      // 99 + 562 ticks, one reserve given back and spent at once, 35 % health.
      {0, slow, 662, 35, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reserve);
    TwoArmies("lucas");
    World& w = *GamePlay::world;
    Bt_troop& t = *player->bt_troop;
    t.reserved = c.reserve;
    w.clock = 100;
    Beat(*player);
    // The banners are collected in order, so the comparison below also fails on one that is
    // repeated, missing or late.
    std::vector<std::string> banners;
    EXPECT_EQ(RunUntilBack(*player, 800, &banners), c.steps);
    const std::string name = Sn("lucas");
    std::vector<std::string> expected;
    for (const auto& b : c.banners) expected.push_back(name + b);
    EXPECT_EQ(banners, expected);
    EXPECT_EQ(t.num, 1);
    EXPECT_EQ(t.reserved, c.reserveAfter);
    // A return on a spent reserve gives 35 % of mHpRed, rounded down; a normal one gives the full
    // mHp.
    EXPECT_EQ(player->hp, c.hpRate < 100 ? std::floor(player->mHpRed * 0.35) : player->mHp);
    EXPECT_EQ(player->invC, -120);
    EXPECT_TRUE(player->inObj);
    EXPECT_EQ(player->rebornCastle, ownCastle);
    EXPECT_NEAR(player->x, 1000 - 460, 80) << "before the gate of a castle facing right";
    EXPECT_NEAR(player->z, 700 + 320, 40);
    const auto& log = G::gameLogs;
    const bool healed = std::any_of(log.begin(), log.end(), [&](const std::string& l) {
      return l.find(name + " returned without fully healed") != std::string::npos;
    });
    EXPECT_EQ(healed, c.healedLog);
  }
}

TEST_F(BattleRespawnTest, SoldiersReturnOnePerPeriodAndAnEmptyTroopGivesItsMembersUp) {
  TwoArmies("lucas", {"$$i", ""});
  World& w = *GamePlay::world;
  // Hires the first entry of army 0's list; the troop comes with four members, two of which are
  // beaten below.
  w.TryHireTroop(0, 0);
  Bt_troop& t = *World::bt_troop[0][0];
  ASSERT_EQ(t.obj_list.size(), 4u);
  ObjH& a = *t.obj_list[0];
  ObjH& b = *t.obj_list[2];
  w.clock = 1000;
  // With the clock at 1000 and born_time at 0, the first return has no period left to wait for.
  t.born_time = 0;
  Beat(a);
  Beat(b);
  w.Run();
  EXPECT_EQ(t.num, 2) << "the beaten leave the field count";
  w.Run();
  EXPECT_EQ(t.num, 3) << "one back in the next step, the other waits for the period";
  // Each return costs one reserve: 7 are left after the first and 6 after the second.
  EXPECT_EQ(t.reserved, 7);
  EXPECT_EQ(t.born_time, 1001 + 132);
  // The member that is back counts 0, so the sum is the counter of the waiting one alone. Had
  // neither returned, two counters from 151 upward would give more than 300.
  EXPECT_EQ(a.dieCounter + b.dieCounter, 152);
  // The test does not fix which of the two returns first, so it picks the one still counting.
  ObjH& waiting = a.dieCounter ? a : b;
  EXPECT_EQ(RunUntilBack(waiting, 200), 133);
  EXPECT_EQ(t.num, 4);
  EXPECT_EQ(t.reserved, 6);
  EXPECT_EQ(waiting.invC, -5);

  // No reserve: beaten members are given up; the last one recounts the kinds.
  t.reserved = 0;
  // Looked up before the step, because the step may change half_i; it proves that there was a
  // half-1 member who could move.
  ObjH* half1 = nullptr;
  for (ObjH* s : t.obj_list) {
    if (s->half_i == 1 && s != t.obj_list[1]) half1 = s;
  }
  ASSERT_EQ(t.obj_list[1]->half_i, 2);
  // These two values stand for the last order given. The member that changes sides must take over
  // the x of 1234, though its own order becomes cmd_Come.
  World::last_command_ai = ObjH::cmd_KeepClose;
  World::last_command_x = 1234;
  Beat(*t.obj_list[1]);
  w.Run();
  EXPECT_TRUE(t.obj_list[1]->recy);
  EXPECT_FALSE(t.obj_list[1]->inObjZ);
  // A member given up loses its link to the troop but stays in obj_list, which is why the loops
  // below still meet it and have to leave it out.
  EXPECT_FALSE(t.obj_list[1]->bt_troop);
  ASSERT_TRUE(half1);
  int moved = 0;
  for (ObjH* s : t.obj_list) {
    if (s != t.obj_list[1] && s->half_i == 2 && s->goAI == ObjH::cmd_Come && s->gox == 1234) ++moved;
  }
  EXPECT_EQ(moved, 1) << "one half-1 member steps over to half 2 with its last order";
  EXPECT_EQ(World::bt_hired_no[0], 1);
  for (ObjH* s : t.obj_list) {
    // Recycled members are left alone, since they no longer belong to the troop. Beating the rest
    // brings num to 0, and with it the army's count of hired troops.
    if (!s->recy) Beat(*s);
  }
  w.Run();
  EXPECT_EQ(t.num, 0);
  EXPECT_EQ(World::bt_hired_no[0], 0);
}

TEST_F(BattleRespawnTest, AComputerMemberReturnsAtTheBestScoredStructureOfItsArmy) {
  // The member, of army 1, lies at (2100, 700) in region 1 (x from 2000).
  struct Place {
    int type, army, x, z;
  };
  struct Case {
    const char* what;
    std::vector<Place> structures;
    size_t best;
  };
  const int camp = C::_itemType_camp, castle = C::_itemType_castle;
  // The lowest score wins. An offset in z counts ten times: the camp at (2900, 1000) is 800 away
  // in x and 300 in z, which gives the 800 + 3000 of the sum.
  const Case cases[] = {
      // (800 + 3000 - 1500) / 20 = 115 beats 200 + 2000 - 1500 = 700 elsewhere, nearer.
      {"its own region divides by 20", {{camp, 1, 1900, 900}, {camp, 1, 2900, 1000}}, 1},
      // 700 x 5 = 3500 loses to 1100 + 2000 - 1500 = 1600, farther.
      {"a castle elsewhere weighs five times", {{castle, 1, 1900, 900}, {camp, 1, 1000, 900}}, 1},
      {"another army's camp is no place", {{camp, 0, 2100, 700}, {camp, 1, 1000, 900}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arena("battle2s", 2);
    std::vector<ObjI*> placed;
    // Structures are placed in the order of the table, so `best` indexes both lists.
    for (const Place& p : c.structures) placed.push_back(&Structure(p.type, p.army, p.x, p.z, 1000, 1));
    Fighter("lucas", 0, 0);
    ObjH& h = Fighter("giggs", 1);
    GamePlay::Init_BattleMode();
    Dismount(h);
    // The region is set by hand along with the position, so that it agrees with x 2100 before the
    // character is beaten.
    h.x = 2100, h.z = 700, h.bt_region = 1;
    Beat(h);
    ASSERT_GT(RunUntilBack(h, 200), 0);
    EXPECT_EQ(h.rebornCastle, placed[c.best]);
  }
}

TEST_F(BattleRespawnTest, APlayerJoinsAFellowPlayerElseAvoidsAnotherArmysCastle) {
  Arena("battle3", 3);
  ObjI& allied = Structure(C::_itemType_castle, 2, 1100, 700, 1000);
  ObjI& own = Structure(C::_itemType_camp, 0, 2900, 700, 1000);
  ObjH& p1 = Fighter("lucas", 0, 0);
  Fighter("giggs", 1);
  Fighter("sinan", 2);
  GamePlay::Init_BattleMode();
  // Changed only after Init_BattleMode, because the set-up itself gives structures their team.
  allied.team = 0;  // army 2 on the player's side
  Dismount(p1);
  // The allied castle is then 100 away and the own camp 1900, so by distance alone the castle
  // would win.
  p1.x = 1000;
  Beat(p1);
  ASSERT_GT(RunUntilBack(p1, 200), 0);
  EXPECT_EQ(p1.rebornCastle, &own) << "the allied castle next door scores 900000 more";

  // Once a second player's character stands in army 0, it is chosen ahead of the camp, and
  // rebornCastle then holds a character instead of a structure.
  ObjH& p2 = *GamePlay::world->CreateObjH("giggs", 0, 0, 0, 2000, 900, 0);
  p2.bt_team = 0;
  Beat(p1);
  ASSERT_GT(RunUntilBack(p1, 200), 0);
  EXPECT_EQ(p1.rebornCastle, &p2);
  EXPECT_NEAR(p1.x, 2000, 160);
  EXPECT_NEAR(p1.z, 900, 80);
}

TEST_F(BattleRespawnTest, SinanAzraelAndLivermoreReturnOnTheirOwnMounts) {
  const std::pair<const char*, const char*> cases[] = {
      {"sinan", "horse_monster"}, {"azrael", "horse_monster"}, {"livermore", "horse_triceratops"}, {"lucas", ""}};
  for (const auto& [hero, mount] : cases) {
    SCOPED_TRACE(hero);
    TwoArmies(hero);
    Beat(*player);
    ASSERT_GT(RunUntilBack(*player, 200), 0);
    if (*mount) {
      ASSERT_TRUE(player->rid);
      EXPECT_EQ(player->rid->spt->id, mount);
      // Rider and mount must point at each other, and the mount shares the rider's team and invC.
      EXPECT_EQ(player->rid->rod, player);
      EXPECT_EQ(player->rid->team, player->team);
      EXPECT_EQ(player->rid->invC, -120);
    } else {
      EXPECT_FALSE(player->rid);
    }
  }
}

TEST_F(BattleRespawnTest, FriendsGrieveOnlyThreeMinutesAfterTheLastReturn) {
  // At 33 ticks a second three minutes are 180 x 33 = 5940 ticks. Exactly that many is still too
  // soon, and one more is enough.
  for (const int since : {5940, 5941}) {
    SCOPED_TRACE(since);
    TwoArmies("lucas");
    World& w = *GamePlay::world;
    ObjH& mate = *w.CreateObjH("giggs", 0, -1, -1, 900, 700, 0);
    mate.bt_team = 0;
    // This entry makes the giggs of army 0 a friend of lucas; a rise of its mpu is the sign of
    // grief.
    Global::cr["lucas"]["giggs"] = true;
    player->rebornTime = 1000;
    w.clock = 1000 + since;
    Beat(*player);
    w.Run();
    EXPECT_EQ(mate.mpu > 0, since > 5940);
  }
}

TEST_F(BattleRespawnTest, TheBeatenOfALostArmyAreRecycled) {
  TwoArmies("lucas");
  // Set before the step, so that the beaten hero is taken out of the world in one step instead of
  // starting its countdown.
  World::bt_lose[1] = true;
  Beat(*enemy);
  GamePlay::world->Run();
  EXPECT_TRUE(enemy->recy);
  EXPECT_FALSE(enemy->inObjZ);
  EXPECT_EQ(enemy->bt_troop->num, 1) << "a lost army's troops are not counted";
}

}  // namespace
}  // namespace world_test
