/*
 * Tests the rules by which the armies of a battle hire, ambush, ally, choose targets and lose on
 * time. Battle lays out the stage, the tests add fighters, and GamePlay::Init_BattleMode sets up
 * troops, ambushes and money in World's static bt_ fields. A test then overwrites the fields its
 * rule depends on, calls one World method directly instead of running whole steps, and compares
 * the fields afterwards. That order matters: values set by hand before Init_BattleMode may not
 * survive it. Loops over cases build a new battle for each row, so alerts and soldiers do not
 * carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/BattleFixture.h"

namespace world_test {
namespace {

// A three-region battle across the stage: army 0's base on the left, army 1's
// on the right, army 2's in the middle; routes run region by region.
class BattleArmyTest : public BattleTest {
 protected:
  void Battle(const std::string& bgId, int armies, const std::vector<std::string>& strings = {}, int act = 0) {
    Stage(bgId, armies, strings, act);
    Bg& bg = *GamePlay::world->bg;
    for (int r = 0; r < 3; ++r) {
      Bg_region g;
      // The regions meet without overlapping: 0 to 1999, 2000 to 3999, 4000 to 5999.
      g.x = 2000 * r, g.x2 = 2000 * r + 1999, g.z = 0, g.z2 = 1600;
      g.mx = 2000 * r + 1000, g.mz = 800;
      bg.region.push_back(g);
      Bg_keypoint k;
      k.x = 2000 * r + 900, k.z = 750;
      bg.keypoint.push_back(k);  // waiting points: key points armies .. armies + 2
    }
    // Home region by army number; armies 1 and 3 share the right one.
    const std::vector<int> home = {0, 2, 1, 2};
    for (int a = 0; a < armies; ++a) {
      auto& t = bg.team_ai[static_cast<size_t>(a)];
      t.wait_pt = {armies, armies + 1, armies + 2};
      t.invade_order.assign(static_cast<size_t>(armies), {});
      for (int b = 0; b < armies; ++b) {
        const int from = home[static_cast<size_t>(a)], to = home[static_cast<size_t>(b)];
        // Walks from one home to the other, both ends included: army 0 to army 1 gives 0, 1, 2,
        // the way back 2, 1, 0, and an army's route to itself is its home alone. The break is the
        // only way out, and it is reached because each step goes towards `to`.
        for (int r = from;; r += to > from ? 1 : -1) {
          t.invade_order[static_cast<size_t>(b)].push_back(r);
          if (r == to) break;
        }
      }
    }
    // Stage set this background before the regions and routes were added, so it is set again now
    // that it is complete.
    GamePlay::world->SetBg(GamePlay::world->bg);
  }
  // Any army but 0 gets the right end, army 2 included. The castle is only placed here; tests of
  // the director also enter it in bt_castle_obj.
  ObjI& Castle(int army, int dura) {
    ObjI& c = Structure(C::_itemType_castle, army, army == 0 ? 200 : 5800, 700, dura);
    c.bt_region = army == 0 ? 0 : 2;
    return c;
  }
  // The characters of an army that the world made after set-up, outside its troops.
  int FieldCount(int army) {
    // Horses are left out by type, and player characters by con or ml. bt_troop is not looked at,
    // so hired soldiers count as well, which the hiring test relies on.
    int n = 0;
    for (const auto& o : GamePlay::world->objZ) {
      const auto* h = dynamic_cast<const ObjH*>(o.get());
      if (h && h->type == Spt::HUMAN && h->bt_team == army && h->con < 0 && !h->ml) ++n;
    }
    return n;
  }
  std::vector<std::string> Alerts() {
    const auto& w = *GamePlay::world;
    // alertB can be null; that reads as no alerts, so tests can compare lists without a check.
    return w.alertB ? *w.alertB : std::vector<std::string>{};
  }
  static std::string Text(const char* key) { return Global::GetWord(key).value_or("?"); }
};

TEST_F(BattleArmyTest, OnlyAUsedUpSlotIsHiredAndArmyZeroSoldiersGetTheActBonus) {
  Global::sptHash.at("z_cavalry01")->isSoldier = true;
  Battle("battle2s", 2, {"$$iHc", "i"}, 3);
  Global::playing_lv = 2;
  ObjH& p1 = Fighter("lucas", 0, 0);
  Fighter("giggs", 1);
  GamePlay::Init_BattleMode();
  World& w = *GamePlay::world;
  ASSERT_EQ(World::bt_money[0], 150);

  // Slot 1 costs 100 of the 150, which leaves exactly the 50 that slot 0 costs further down.
  w.TryHireTroop(0, 1);
  const Bt_troop& cav = *World::bt_troop[0][1];
  EXPECT_EQ(World::bt_money[0], 50);
  EXPECT_EQ(cav.num, 4);
  EXPECT_EQ(cav.reserved, 8);
  ASSERT_EQ(cav.obj_list.size(), 4u);
  std::vector<int> halves;
  for (const ObjH* s : cav.obj_list) {
    halves.push_back(s->half_i);
    EXPECT_EQ(s->commanderObj, &p1);
    // The start point is at x 300, so the soldiers appear at -50, beyond the stage's left edge.
    EXPECT_EQ(s->x, 300 - 350) << "behind a base in the left half";
    EXPECT_EQ(s->facing, 0);
    ASSERT_TRUE(s->rid);
    EXPECT_EQ(s->rid->spt->id, "horse");
    EXPECT_TRUE(s->rid->quiet && s->rid->disableDust) << "a soldier's own horse";
  }
  EXPECT_EQ(halves, (std::vector<int>{1, 2, 1, 2}));

  w.TryHireTroop(0, 1);
  EXPECT_EQ(World::bt_money[0], 50) << "a troop in play is not hired again";
  EXPECT_EQ(cav.obj_list.size(), 4u);
  // The checks after the next call cover this one too: had it hired, the money or the count of 2
  // would be off.
  w.TryHireTroop(0, 2);  // a hero troop, not a hire slot
  w.TryHireTroop(0, 0);
  EXPECT_EQ(World::bt_money[0], 0);
  EXPECT_EQ(World::bt_hired_no[0], 2);
  w.TryHireTroop(0, 0);
  EXPECT_EQ(World::bt_troop[0][0]->obj_list.size(), 4u);

  w.TryHireTroop(1, 0);
  ASSERT_EQ(World::bt_troop[1][0]->obj_list.size(), 4u);
  EXPECT_DOUBLE_EQ(cav.obj_list[0]->lv - World::bt_troop[1][0]->obj_list[0]->lv, 1.55)
      << "army 0's soldiers get the act's bonus, the computer's none";
}

TEST_F(BattleArmyTest, AnAmbushReleasesOneGroupACallAndArmsTheNextOnly) {
  // Two groups: code 5 with two troops, then code 7 with one. At 4 soldiers a troop they bring 8
  // and then 4.
  Battle("battle2s", 2, {"", "i:5ia:7i"});
  ObjH& p1 = Fighter("lucas", 0, 0);
  Fighter("giggs", 1);
  GamePlay::Init_BattleMode();
  World& w = *GamePlay::world;
  w.clock = 500;
  ASSERT_TRUE(World::bt_ambush[1]);
  // Cleared by hand, so that finding it true afterwards shows AmbushOut armed the next group.
  World::bt_ambush[1] = false;
  w.AmbushOut(1);
  EXPECT_EQ(FieldCount(1), 8);
  EXPECT_TRUE(World::bt_ambush[1]);
  // The used group is gone, code and troops; what is left begins with the next group's code.
  EXPECT_EQ(Ambush(1), (std::vector<std::string>{"7", "z_infantry01/-/50"}));
  EXPECT_EQ(w.last_ambush, 500);
  for (const auto& o : w.objZ) {
    const auto* h = dynamic_cast<const ObjH*>(o.get());
    if (h && h->bt_team == 1 && !h->ml && h->type == Spt::HUMAN) {
      EXPECT_EQ(h->tg, &p1);
      EXPECT_EQ(h->goAI, ObjH::cmd_FreeMove);
      EXPECT_FALSE(h->bt_troop) << "ambush soldiers belong to no troop";
    }
  }
  World::bt_ambush[1] = false;
  // Only the 4 newcomers are affected: the 8 from the first group already have their target, hence
  // 12 in the field and 4 without one.
  p1.hp = 0;
  w.AmbushOut(1, true);
  EXPECT_EQ(FieldCount(1), 12);
  EXPECT_FALSE(World::bt_ambush[1]);
  EXPECT_TRUE(Ambush(1).empty());
  int untargeted = 0;
  for (const auto& o : w.objZ) {
    const auto* h = dynamic_cast<const ObjH*>(o.get());
    if (h && h->bt_team == 1 && !h->ml && h->type == Spt::HUMAN && !h->tg) ++untargeted;
  }
  EXPECT_EQ(untargeted, 4) << "with the player down the newcomers have no target";
}

TEST_F(BattleArmyTest, AStrikeBackInActOneRefillsTheFirstThreeTroopsAndPays) {
  Battle("battle2s", 2, {"", "iiii"}, 1);
  Fighter("lucas", 0, 0);
  GamePlay::Init_BattleMode();
  auto& t = World::bt_troop[1];
  // Both have 2 soldiers in play but differ in what is left, 4 and 10; both must end at 10.
  t[1]->reserved = 4, t[1]->num = 2;
  t[2]->reserved = 10, t[2]->num = 2;
  // Starts from zero, so the sum below is what the strike back itself pays.
  World::bt_money[1] = 0;
  GamePlay::world->StrikeBack(1);
  EXPECT_EQ(World::bt_money[1], 50 + 100) << "the used-up troop's price and the act's money";
  EXPECT_EQ(t[1]->reserved, 10);
  EXPECT_EQ(t[2]->reserved, 10);
  EXPECT_EQ(t[3]->reserved, 0) << "the fourth troop is not touched";
  EXPECT_EQ(Alerts(), (std::vector<std::string>{Text("enemy_strikesback")}));
}

TEST_F(BattleArmyTest, TheGreenArmyTurnsRebelsOrAsksAgainByState) {
  const struct {
    int state;
    double redMoney;
    bool redWeak;
    int after;
    const char* alert;  // null: none
    int greenSide;
  } kCases[] = {
      {12, 300, true, 0, "greenrebel", 1},        // exactly 300 buys nothing: green rebels
      {12, 301, false, 13, "greenturn300", 1},    // an old payment and money: green is bought
      {13, 0, false, 14, "greenask900", 0},
      {11, 500, false, 11, nullptr, 0},
      {21, 500, true, 0, "greenrebel", 1},
  };
  for (const auto& c : kCases) {
    Battle("battle3m", 3);
    Fighter("lucas", 0, 0);
    GamePlay::Init_BattleMode();
    World& w = *GamePlay::world;
    ObjI& red = Castle(1, 1000);
    World::bt_castle_obj[1] = &red;
    World::bt_exist = {true, true, true, false};
    // Half of the 1000 the castle was built with.
    if (c.redWeak) red.dura = 500;
    // Green starts each row on side 0, so a greenSide of 1 means the call moved it. These fields
    // are static, which is why each row sets them again.
    World::bt_team[2] = 0;
    World::bt_ally_green = c.state;
    World::bt_ally_time = 0;
    World::bt_money[1] = c.redMoney;
    World::bt_money[2] = 0;
    w.clock = 5000;
    w.RunGreenAlliance();
    EXPECT_EQ(World::bt_ally_green, c.after) << c.state;
    EXPECT_EQ(Alerts(), c.alert ? std::vector<std::string>{Text(c.alert)} : std::vector<std::string>{}) << c.state;
    EXPECT_EQ(World::bt_team[2], c.greenSide) << c.state;
    // The 300 that green receives is the price in the alert's name; 900 is what army 0 is asked
    // for next.
    if (c.after == 13) {
      EXPECT_EQ(World::bt_ally_money, 900);
      EXPECT_EQ(World::bt_money[2], 300);
    }
  }
  // The last row left green on side 1, so side 0 below is the work of AllyGreen. Having exactly
  // the 900 is enough here, while exactly 300 was not enough for red.
  World::bt_ally_green = 14;
  World::bt_money[0] = 900;
  World::bt_ally_money = 900;
  GamePlay::world->AllyGreen();
  EXPECT_EQ(World::bt_ally_green, 0);
  EXPECT_EQ(World::bt_team[2], 0);
  EXPECT_EQ(World::bt_money[0], 0);
}

TEST_F(BattleArmyTest, MinuteEventsWarnBeforeTheLimitAndDizzinessSparesAnAlliedGreen) {
  Battle("battle3m", 3);
  Fighter("lucas", 0, 0);
  ObjH& red = Fighter("giggs", 1);
  ObjH& green = Fighter("jenny", 2);
  GamePlay::Init_BattleMode();
  World& w = *GamePlay::world;
  // Green counts as allied with the player on both levels: its army's side and the character's own
  // team.
  World::bt_team[2] = 0;
  green.team = 0;
  // A minute is 1980 steps. With a limit of 4 minutes, two are left at clock 3960, so the warning
  // belongs to minute 2, and a five-minute warning never has its moment.
  Global::bt_tl = 4 * 1980;
  Global::gamesetup_card = 17;
  Global::card_timer = 100;
  std::vector<int> warned;
  for (int minute = 1; minute <= 4; ++minute) {
    w.clock = minute * 1980;
    // The card timer runs out in the last pass only, so the dizziness and the new timer come from
    // that pass.
    if (minute == 4) Global::card_timer = 0;
    const size_t before = Alerts().size();
    w.RunMinuteEvents();
    // Alerts pile up over the passes, so only those added by this call are looked at.
    for (size_t k = before; k < Alerts().size(); ++k) {
      if (Alerts()[k] == Text("2minshurry")) warned.push_back(minute);
      EXPECT_NE(Alerts()[k], Text("5minshurry"));
    }
  }
  EXPECT_EQ(warned, (std::vector<int>{2}));
  // 990 steps are half a minute.
  EXPECT_EQ(red.dizzy, -990);
  EXPECT_EQ(green.dizzy, 0);
  // Set anew to four minutes: 4 x 1980.
  EXPECT_EQ(Global::card_timer, 7920);
}

TEST_F(BattleArmyTest, TheTimeLimitBeatsArmyZeroUnlessDecidedOrWithoutACastle) {
  // -2 stands for a battle still open, 0 for one army 0 has already won. The same stage must lose
  // everything in the first case and nothing in the second.
  for (const int winTeam : {-2, 0}) {
    Battle("battle2s", 2);
    ObjH& p1 = Fighter("lucas", 0, 0);
    ObjI& home = Castle(0, 1000);
    ObjI& mine = Structure(C::_itemType_mine, 0, 1500, 700, 300);
    GamePlay::Init_BattleMode();
    World& w = *GamePlay::world;
    w.winTeam = winTeam;
    Global::bt_tl = 3000;
    // Clock and limit are equal, so the limit already counts on the step that reaches it.
    w.clock = 3000;
    w.RunBattleTimeLimit();
    EXPECT_EQ(World::bt_lose[0], winTeam < 0);
    EXPECT_EQ(p1.hp == 0, winTeam < 0);
    EXPECT_EQ(home.dura == 0, winTeam < 0);
    // The mine is not destroyed like the castle but goes to no army, -1.
    EXPECT_EQ(mine.bt_team, winTeam < 0 ? -1 : 0);
  }
  Battle("battle2s", 2);
  ObjH& p1 = Fighter("lucas", 0, 0);
  GamePlay::Init_BattleMode();
  Global::bt_tl = GamePlay::world->clock = 3000;
  GamePlay::world->RunBattleTimeLimit();
  EXPECT_GT(p1.hp, 0) << "an army without a castle is skipped";
  EXPECT_FALSE(World::bt_lose[0]);
}

TEST_F(BattleArmyTest, TheDirectorWeighsSoldiersAndPicksTheLighterRouteThenTheLowerArmy) {
  AddSprite("q60")->soldierQ = 60;
  AddSprite("q52")->soldierQ = 52;
  Battle("battle3m", 3);
  Global::enemy_team_ally = 0;
  Fighter("lucas", 0, 0);
  Fighter("giggs", 1).gor = 2;  // weighs as much as the player, on army 1's side of the middle
  GamePlay::Init_BattleMode();
  World& w = *GamePlay::world;
  for (int a = 0; a < 3; ++a) {
    World::bt_castle_obj[static_cast<size_t>(a)] = &Castle(a, 1000);
    // Without the random part the weights can be compared exactly and a tie is a real tie.
    World::bt_rand_q[static_cast<size_t>(a)] = 0;
  }
  for (const char* s : {"q60", "q52"}) {
    auto h = w.CreateObjH(s, 2, -1, -1, 3000, 700, 0);
    h->bt_team = 2;
    h->gor = 1;
  }
  w.RunBattleDirector();
  // The soldiers differ by 8 in soldierQ and by 1.6 in weight, 67 against 65.4.
  EXPECT_DOUBLE_EQ(World::bt_q[2], 67 + 65.4 + 1);
  // From the middle, the route to army 0 runs over regions 1 and 0, the one to army 1 over 1 and
  // 2. Equal weights leave the choice to the order of the armies.
  EXPECT_EQ(World::bt_tg[2], 0) << "armies 0 and 1 weigh the same on their routes";
  EXPECT_EQ(World::bt_tg[1], 0) << "army 0 weighs less than army 2 on army 1's route";
}

TEST_F(BattleArmyTest, AnArmyWithoutACastleExistsForNoOneFromTheFirstPass) {
  Battle("battle3m", 3);
  Global::enemy_team_ally = 0;
  Fighter("lucas", 0, 0);
  Fighter("giggs", 1);
  ObjH& green = Fighter("sinan", 2);
  GamePlay::Init_BattleMode();
  World& w = *GamePlay::world;
  // Army 2 has a fighter but no entry here, and that alone must keep it from existing.
  for (int a = 0; a < 2; ++a) World::bt_castle_obj[static_cast<size_t>(a)] = &Castle(a, 1000);
  ASSERT_EQ(World::bt_tg0[1], -1) << "no target before the first pass";
  green.gor = 0;  // the lightest army, standing in army 0's base
  w.RunBattleDirector();
  EXPECT_EQ(World::bt_exist, (std::vector<bool>{true, true, false, false}));
  EXPECT_NE(World::bt_tg[1], 2) << "army 1 never targets the army without a castle";
  w.RunBattleDirector();  // bt_tg0 now holds the first pass's targets
  EXPECT_NE(World::bt_tg[1], 2);
  EXPECT_FALSE(World::bt_exist[2]);
}

TEST_F(BattleArmyTest, TheDirectorHiresAfterStep115WithFewerThanSixKinds) {
  const struct {
    int clock, hired, draws;
  } kCases[] = {{115, 0, 0}, {120, 0, 1}, {120, 6, 0}};
  // Each row calls the director once. rp is the position in the table of random numbers, so its
  // advance tells how many draws were made; it is compared with its value before the call because
  // rows do not reset it.
  for (const auto& c : kCases) {
    Battle("battle2s", 2, {"", "iiaa"});
    Fighter("lucas", 0, 0);
    GamePlay::Init_BattleMode();
    World& w = *GamePlay::world;
    World::bt_castle_obj[0] = &Castle(0, 1000);
    World::bt_castle_obj[1] = &Castle(1, 1000);
    World::bt_hired_no[1] = c.hired;
    w.clock = c.clock;
    const int before = Global::rp;
    w.RunBattleDirector();
    EXPECT_EQ(Global::rp - before, c.draws) << c.clock << " " << c.hired;
    // One draw hires one troop of 4 soldiers, no draw none.
    EXPECT_EQ(FieldCount(1), c.draws * 4) << "army 1 can pay for any of its kinds";
  }
}

TEST_F(BattleArmyTest, AnAmbushSpringsByThePlayersPlaceAndDepthBandButCode200Never) {
  const struct {
    const char* code;
    int x, z;
    bool springs;
  } kCases[] = {
      {"5", 300, 1300, true},    {"5", 700, 700, false},   {"105", 300, 500, true},  {"105", 300, 1300, false},
      {"205", 300, 1300, true},  {"205", 300, 500, false}, {"200", 50, 1300, false}, {"200", 50, 500, false},
  };
  // All rows share a stage 6000 wide and 1600 deep. At x 300 code 5 springs and at 700 it does
  // not; 105 springs at z 500 but not at 1300, and 205 the other way round. Code 200 stays quiet
  // at both depths, even at x 50.
  for (const auto& c : kCases) {
    Battle("battle2s", 2, {"", std::string(":") + c.code + "i"});
    ObjH& p1 = Fighter("lucas", 0, 0);
    GamePlay::Init_BattleMode();
    World& w = *GamePlay::world;
    World::bt_castle_obj[0] = &Castle(0, 1000);
    World::bt_castle_obj[1] = &Castle(1, 1000);
    w.right = 6000;
    w.boty2 = 1600;
    w.clock = 5000;
    p1.x = c.x;
    p1.z = c.z;
    w.RunBattleDirector();
    EXPECT_EQ(FieldCount(1), c.springs ? 4 : 0) << c.code << " at " << c.x << ", " << c.z;
  }
}

TEST_F(BattleArmyTest, TheSameObjectiveGivesNoNewOrders) {
  Battle("battle2s", 2, {"", "i"});
  Fighter("lucas", 0, 0);
  GamePlay::Init_BattleMode();
  World& w = *GamePlay::world;
  World::bt_castle_obj[0] = &Castle(0, 1000);
  World::bt_castle_obj[1] = &Castle(1, 1000);
  w.TryHireTroop(1, 0);
  ObjH& s = *World::bt_troop[1][0]->obj_list[1];  // half 2 takes the orders; a lone army frees half 1
  w.RunBattleDirector();
  ASSERT_NE(World::bt_tr[1], -1);
  const int objective = World::bt_tr[1];
  EXPECT_EQ(s.gos, objective);
  // Marks that a new order would overwrite; finding both unchanged after the second pass shows
  // none was given.
  s.goAI = ObjH::cmd_Come;
  s.gox = 1;
  w.RunBattleDirector();
  EXPECT_EQ(World::bt_tr[1], objective);
  EXPECT_EQ(s.goAI, ObjH::cmd_Come);
  EXPECT_EQ(s.gox, 1);
}

}  // namespace
}  // namespace world_test
