/*
 * Calls single parts of the world step directly, setting checkRuleC by hand instead of running 30
 * steps, and reads the outcome from winTeam and winWaitC. A winTeam of 0 or more names the winning
 * side, -3 means still open and -2 that no side is left. A new world also starts at -2, so it is
 * winWaitC, 0 until a result is found, that tells a result from the start value. Much of the state
 * lives in statics of Global and World, so tests that loop over cases put back what the previous
 * case changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "world/ManList.h"
#include "world/World.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

// The win check, the end-of-stage wait, the team census and the duel
// catch-up, on one-frame characters in a world with no stage.
class WinCheckTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Set after the base SetUp, which puts the statics back to their start and would undo both
    // lines.
    Global::vsMode = true;
    Global::playing_mode = C::mode_duel;
  }
  ObjH& Fighter(int team, double hp = 100) {
    auto h = Hero(w, 500, 600, team);
    h->hp = hp;
    h->mHp = 100;
    return *h;
  }
  // One win-check step (checkRuleC 0), as the world step makes every 30th.
  void Check() {
    w.checkRuleC = 0;
    w.RunWinCheck();
  }

  World w;
};

// A waiting enemy keeps the match open even when only our side stands. A waiting hero of ours only
// prevents a loss: our side alone still wins at once. Two teamless fighters count as opponents of
// each other, so one of them has to fall first.
TEST_F(WinCheckTest, AVsMatchIsDecidedOnlyWhenOneSideIsLeftAndNoEnemyWaits) {
  struct Case {
    const char* what;
    std::vector<int> living;  // teams of the living fighters
    bool enemyWaits, heroWaits;
    int winTeam;
  };
  const Case cases[] = {
      {"both sides fell within the same 30 steps", {}, false, false, -2},
      {"the player's side alone", {0, 0}, false, false, 0},
      {"the enemy side alone", {1}, false, false, 1},
      {"two sides standing", {0, 1}, false, false, -3},
      {"the last enemy fell but another waits", {0}, true, false, -3},
      {"our side alone while a hero of ours waits", {0}, false, true, 0},
      {"the enemy alone while a hero of ours waits", {1}, false, true, -3},
      {"nobody standing, a hero of ours waits", {}, false, true, -3},
      {"one teamless fighter", {-1}, false, false, -1},
      {"two teamless fighters", {-1, -1}, false, false, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A world of its own for each case, because a decided world ignores further checks.
    World fresh;
    for (int t : c.living) Hero(fresh, 500, 600, t)->hp = 10;
    Hero(fresh, 700, 600, 1)->hp = 0;  // the fallen never count
    // The two sides wait in different lists: the enemy's holds characters, ours holds numbers.
    if (c.enemyWaits) fresh.objComputerBackup.push_back(std::make_shared<ObjH>("b", &fresh, Global::sptHash["hero"]));
    if (c.heroWaits) fresh.mliOurBackup.push_back(3);
    fresh.checkRuleC = 0;
    fresh.RunWinCheck();
    EXPECT_EQ(fresh.winTeam, c.winTeam);
    // The deciding step itself moves the wait from 0 to 1. An open result leaves it at 0, so a
    // later check can still decide.
    EXPECT_EQ(fresh.winWaitC, c.winTeam == -3 ? 0 : 1);
  }
}

TEST_F(WinCheckTest, TheCheckRunsOnlyOnTheThirtiethStepAndOnlyBeforeTheWait) {
  Fighter(0);
  w.checkRuleC = 7;
  w.RunWinCheck();
  // This is the start value, not a draw, as the wait at 0 shows.
  EXPECT_EQ(w.winTeam, -2);
  EXPECT_EQ(w.winWaitC, 0);
  Check();
  EXPECT_EQ(w.winTeam, 0);
  // The deciding value stays through the wait, whatever happens on the field.
  Fighter(1);
  // With sides 0 and 1 both standing, a new check would give -3, so the kept 0 shows that none was
  // made.
  Check();
  EXPECT_EQ(w.winTeam, 0);
}

TEST_F(WinCheckTest, TheResultIsFinalOnThe79thStepAfterTheDecidingOne) {
  Fighter(0);
  Global::manlist[0]->exist = true;
  Global::manlist[0]->con = 0;
  Global::manlist[0]->cid = Global::cid;
  // The slot holds its only key down, so that the release at the end of the wait can be seen.
  Global::manlist[0]->kp.assign(1, C::_kR);
  Global::manlist[0]->ks.assign(1, "");
  Global::manlist[0]->klen = 1;
  Check();
  ASSERT_EQ(w.winWaitC, 1);
  for (int step = 1; step <= 78; ++step) {
    // checkRuleC passes through 0 at steps 30 and 60, yet the wait grows by one on each call: once
    // a result is found, the wait no longer follows the 30-step rhythm.
    w.checkRuleC = step % 30;
    w.RunWinCheck();
    ASSERT_EQ(w.winWaitC, step + 1);
  }
  EXPECT_EQ(Global::manlist[0]->kp[0], C::_kR);
  // This call takes the wait from 79 to 81, and the next one leaves it there, so 81 stands for a
  // finished result.
  w.RunWinCheck();
  EXPECT_EQ(w.winWaitC, 81);
  EXPECT_EQ(Global::manlist[0]->kp[0], 0) << "the held keys are let go when the result is final";
  w.RunWinCheck();
  EXPECT_EQ(w.winWaitC, 81);
}

TEST_F(WinCheckTest, ABattleIsLostWithTheArmyAndWonWhenOnlyOurAllianceHoldsCastles) {
  Global::vsMode = false;
  Global::battleMode = true;
  Global::battleTeamNo = 3;
  auto castle = [&](int team, int dura0) {
    auto c = std::make_shared<ObjI>("c" + std::to_string(team), &w, Global::sptHash["hero"]);
    c->team = team;
    c->dura0 = dura0;
    // bt_castle_obj receives the plain pointer returned here, so the world's list has to keep the
    // castle alive.
    w.objOwned.push_back(c);
    return c.get();
  };
  struct Case {
    const char* what;
    bool armyLost;
    std::vector<std::pair<int, int>> castles;  // side, full durability, by army
    int winTeam;
  };
  // A full durability of 0 means that the army has no castle standing, so {1, 0} does not count
  // for side 1. A lost army 0 decides for side 1 before the castles matter.
  const Case cases[] = {
      {"our army lost while an ally's castle stands", true, {{0, 0}, {0, 100}, {1, 100}}, 1},
      {"only castles of our alliance stand", false, {{0, 100}, {0, 100}, {1, 0}}, 0},
      {"castles of two sides stand", false, {{0, 100}, {1, 100}, {1, 0}}, -3},
      {"a teamless castle and another", false, {{-1, 100}, {-1, 100}, {1, 0}}, -3},
      {"no castle stands", false, {{0, 0}, {1, 0}, {2, 0}}, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one world, and a wait left running would keep the previous case's result.
    w.winWaitC = 0;
    World::bt_lose.assign(4, false);
    World::bt_lose[0] = c.armyLost;
    World::bt_castle_obj.clear();
    for (const auto& [side, dura0] : c.castles) World::bt_castle_obj.push_back(castle(side, dura0));
    Check();
    EXPECT_EQ(w.winTeam, c.winTeam);
  }
}

TEST_F(WinCheckTest, TheCensusMarksTeamsWithAPlayerSlot) {
  auto slot = [](int n, int con, int team) {
    auto& s = *Global::manlist[n];
    s.exist = true;
    s.con = con;
    s.team = team;
  };
  slot(0, 0, 0);
  slot(1, -1, 1);
  slot(2, 1, 2);
  slot(3, 2, -1);
  w.TeamCensus();
  // Slots with con 0 and 1 mark teams 0 and 2. Slot 1 has con -1 and marks nothing, and slot 3 has
  // team -1, which has no place in the vector.
  EXPECT_EQ(World::teamHasHuman, (std::vector<bool>{true, false, true, false}));
  // vs matches take it again every 30 steps.
  slot(2, -1, 2);
  // Team 2 loses its mark, so the census starts afresh each time rather than adding to the old
  // marks.
  Check();
  EXPECT_EQ(World::teamHasHuman, (std::vector<bool>{true, false, false, false}));
}

TEST_F(WinCheckTest, DuelCatchUpClimbsWhileThePlayerIsLow) {
  struct Case {
    int act, round;
    double health;  // of 100
    int steps;
    double hac, cat, cah;
  };
  const double cat0 = World::cac0, cah0 = World::cah0;
  // In act 0 the fourth step is the last stand of round 0: hac climbs once more and cat and cah
  // drop to 0, while in round 2 it changes nothing. In act 1 at half health the climb stops after
  // one step of 1.1, and acts 4 and 5 do not move at all.
  const Case cases[] = {
      // 1.15, 1.3225, then 1.520875 (cat x 0.4, cah x 0.3), then the last stand.
      {0, 0, 5, 4, 1.15 * 1.15 * 1.15 * 1.15, 0, 0},
      {0, 2, 5, 4, 1.15 * 1.15 * 1.15, cat0 * 0.7 * 0.7 * 0.4, cah0 * 0.7 * 0.7 * 0.3},
      {1, 0, 50, 3, 1.1, cat0 * 0.9, cah0 * 0.9},
      {4, 0, 100, 3, 1, cat0, cah0},
      {5, 0, 5, 3, 1, cat0, cah0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("act " + std::to_string(c.act) + " stage " + std::to_string(c.round));
    // The multipliers are statics that climb from the value they hold, so each case has to start
    // them again.
    World::hac = World::hac0;
    World::tac = World::cat = World::cac0;
    World::cah = World::cah0;
    Global::playing_act = c.act;
    Global::playing_round = c.round;
    World fresh;
    auto player = Hero(fresh, 500, 600, 0, 0);
    player->mHp = 100;
    player->hp = c.health;
    for (int k = 0; k < c.steps; ++k) fresh.RunDuelCatchUp();
    EXPECT_NEAR(World::hac, c.hac, 1e-12);
    EXPECT_NEAR(World::tac, c.hac * World::cac0, 1e-12);
    EXPECT_NEAR(World::cat, c.cat, 1e-12);
    EXPECT_NEAR(World::cah, c.cah, 1e-12);
  }
}

}  // namespace
}  // namespace world_test
