#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "core/C.h"

namespace {

using G = Global;

// Every rule flag in one line, so "left at reset" is one comparison.
std::string Flags() {
  std::ostringstream o;
  o << G::add_hero_when_clear << ' ' << G::hire_only << ' ' << G::bt_tl << ' ' << G::not_allow_choose_enemy << ' '
    << G::event_ambush << ' ' << G::event_final_blow << ' ' << G::enemy_up_ad << ' ' << G::enemy_up_money << ' '
    << G::event_enemy_earn_when_someone_out << ' ' << G::enemy_die_join_remain << ' ' << G::enemy_castle_hp << ' '
    << G::enemy_soldier_hp_x << ' ' << G::enemy_soldier_hp_500 << ' ' << G::enemy_backup << ' ' << G::player_backup
    << ' ' << G::enemy_team_ally << ' ' << G::enemy_hp_x << ' ' << G::enemy_attack_x << ' ' << G::enemy_start_money
    << ' ' << G::enemy_drain_blood << ' ' << G::has_drain_effect << ' ' << G::enemy_unlimited_mp << ' '
    << G::you_can_ally_green << ' ' << G::green_cheat << ' ' << G::have_2_troop_only << ' ' << G::enemy_cavalry_only
    << ' ' << G::enemy_regen_hp << ' ' << G::time_limit << ' ' << G::time_count << ' ' << G::get_potion_every_defeat
    << ' ' << G::player_hp_lose_if_no_hit_for_7s << ' ' << G::player_mp_stop << ' '
    << G::player_mp_stop_and_gain_by_attack << ' ' << G::player_mp_stop_if_no_hit_for_7s << ' '
    << G::player_mp_lose_if_no_hit_for_7s << ' ' << G::player_mp_lose_when_hit << ' ' << G::player_no_jump << ' '
    << G::player_no_guard << ' ' << G::enemy_will_ally_at_middle << ' ' << G::player_fix_money << ' '
    << G::fix_money_amount << ' ' << G::player_soldier_hp_x;
  return o.str();
}

// The reset values, written out by hand.
const std::string kResetFlags =
    "-1 -1 59400 0 0 0 0 0 0 0 1 1 0 -1 -1 -1 1 1 -1 0 0 0 0 0 0 0 0 -1 -1 -1 0 0 0 0 0 0 0 0 0 0 0 1";

class RulesTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    G::stage_setting.assign(9, std::vector<std::vector<StageRow>>(8));
    Own({{"lucas", 1000}, {"drew", 1000}, {"shawn", 1000}, {"jenny", 1000}});
  }

  // Puts one row at act 1, round 0 of the mode and decodes it.
  void Decode(int mode, std::vector<int> rules, int heroes = 1, std::vector<std::string> lineup = {},
              std::string background = "bg1") {
    StageRow row;
    row.hero_count = heroes;
    row.rules = std::move(rules);
    row.lineup = std::move(lineup);
    row.backgrounds = {std::move(background)};
    row.length = 8;
    G::stage_setting[1][mode] = {row};
    G::ClearRuleParameters();
    G::SetRuleParameters(1, mode, 0);
  }
};

TEST_F(RulesTest, ClearRestoresEveryFlagAndLeavesSmartDefense) {
  G::add_hero_when_clear = 5;
  G::hire_only = 7;
  G::bt_tl = 1;
  G::not_allow_choose_enemy = G::event_ambush = G::event_final_blow = true;
  G::enemy_up_ad = G::enemy_up_money = 9;
  G::event_enemy_earn_when_someone_out = G::enemy_die_join_remain = true;
  G::enemy_castle_hp = G::enemy_soldier_hp_x = 3;
  G::enemy_soldier_hp_500 = true;
  G::enemy_backup = G::player_backup = G::enemy_team_ally = 4;
  G::enemy_hp_x = G::enemy_attack_x = 2;
  G::enemy_start_money = 200;
  G::enemy_drain_blood = G::has_drain_effect = G::enemy_unlimited_mp = G::you_can_ally_green = true;
  G::green_cheat = 11;
  G::have_2_troop_only = G::enemy_cavalry_only = G::enemy_regen_hp = true;
  G::time_limit = G::time_count = G::get_potion_every_defeat = 5;
  G::player_hp_lose_if_no_hit_for_7s = G::player_mp_stop = G::player_mp_stop_and_gain_by_attack = true;
  G::player_mp_stop_if_no_hit_for_7s = G::player_mp_lose_if_no_hit_for_7s = G::player_mp_lose_when_hit = true;
  G::player_no_jump = G::player_no_guard = G::enemy_will_ally_at_middle = G::player_fix_money = true;
  G::fix_money_amount = 500;
  G::player_soldier_hp_x = 2;
  G::smart_defense = true;
  G::ClearRuleParameters();
  EXPECT_EQ(Flags(), kResetFlags);
  EXPECT_TRUE(G::smart_defense);
}

TEST_F(RulesTest, TutorialCodesAndNoRuleDecodeToNothing) {
  for (int code : {G::no_rule, G::r_tutorial_1, G::r_tutorial_2, G::r_tutorial_3, G::r_tutorial_4, G::r_tutorial_5,
                   G::r_tutorial_6}) {
    SCOPED_TRACE(code);
    Decode(C::mode_duel, {code});
    EXPECT_EQ(Flags(), kResetFlags);
  }
}

// Base rules and groups that set one or two flags, each on a duel stage.
TEST_F(RulesTest, SingleCodesSetTheirFlags) {
  struct Case {
    int code;
    std::function<bool()> holds;
  };
  const std::vector<Case> cases = {
      {2, [] { return G::hire_only == 2; }},
      {3, [] { return G::enemy_soldier_hp_500; }},
      {4, [] { return G::enemy_start_money == -200; }},
      {7, [] { return G::enemy_start_money == 200; }},
      {10, [] { return G::enemy_drain_blood && G::has_drain_effect; }},
      {12, [] { return G::hire_only == 3; }},
      {17, [] { return G::player_fix_money && G::fix_money_amount == 1000 && G::time_limit == 29717; }},
      {25, [] { return G::you_can_ally_green && G::green_cheat == 21; }},
      {27, [] { return G::player_mp_stop_if_no_hit_for_7s && G::has_drain_effect && G::time_count == 231; }},
      {36, [] { return G::hire_only == 7; }},
      {39, [] { return G::player_no_jump && G::player_mp_stop_and_gain_by_attack && G::has_drain_effect; }},
      {44, [] { return G::enemy_castle_hp == 3; }},
      {46, [] { return G::you_can_ally_green && G::green_cheat == 11; }},
      {47, [] { return G::green_cheat == 22 && !G::you_can_ally_green; }},
      {66, [] { return G::time_limit == 11897; }},
      {83, [] { return G::get_potion_every_defeat == 3 && G::player_mp_lose_if_no_hit_for_7s && G::time_count == -1; }},
      {600, [] { return G::enemy_hp_x == 5; }},
      {300, [] { return G::enemy_hp_x == 2.5; }},
      {700, [] { return G::enemy_hp_x == 1; }},
      {30000, [] { return G::player_backup == 3; }},
      {500000, [] { return G::enemy_backup == 5; }},
      {600000, [] { return G::enemy_backup == -1 && G::enemy_team_ally == -1; }},
      {700000, [] { return G::enemy_team_ally == 1212; }},
      {900000, [] { return G::enemy_team_ally == 123; }},
      {4000000, [] { return G::add_hero_when_clear == 4; }},
      {3000108, [] { return G::add_hero_when_clear == 3 && G::enemy_hp_x == 1.5 && G::player_no_jump; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Decode(C::mode_duel, {c.code});
    EXPECT_TRUE(c.holds()) << Flags();
  }
}

TEST_F(RulesTest, TimeLimitRulesGiveMinutesInTicksPlus17) {
  const int minutes[] = {1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 40};
  for (int k = 0; k < 11; ++k) {
    SCOPED_TRACE(61 + k);
    Decode(C::mode_duel, {61 + k});
    EXPECT_EQ(G::time_limit, minutes[k] * 1980 + 17);
    Decode(C::mode_battle, {61 + k});
    EXPECT_EQ(G::time_limit, -1);
    EXPECT_EQ(G::bt_tl, minutes[k] * 1980);
  }
}

TEST_F(RulesTest, RewardOnlyWhileNotClearedAndAHeroIsLeft) {
  G::stages[1][C::mode_duel] = 2;  // round 0 cleared
  Decode(C::mode_duel, {3000108});
  EXPECT_EQ(G::enemy_hp_x, 1.5);
  EXPECT_TRUE(G::player_no_jump);
  EXPECT_EQ(G::add_hero_when_clear, -1);

  G::stages[1][C::mode_duel] = 1;
  G::pow.at("azrael").state = "a";
  Decode(C::mode_duel, {6000000});
  EXPECT_EQ(G::add_hero_when_clear, -1);

  for (auto& [id, hero] : G::pow) {
    if (hero.stars == 3) hero.state = "a";
  }
  Decode(C::mode_duel, {3000000, 8});
  EXPECT_EQ(G::add_hero_when_clear, -1);
  EXPECT_TRUE(G::player_no_jump);
}

TEST_F(RulesTest, BattleTimeLimitsMoveToTheBattleClock) {
  Decode(C::mode_battle, {17, 67});
  EXPECT_TRUE(G::player_fix_money);
  EXPECT_EQ(G::fix_money_amount, 1000);
  EXPECT_EQ(G::bt_tl, 19800);
  EXPECT_EQ(G::time_limit, -1);

  Decode(C::mode_battle, {35, 68, 33});
  EXPECT_TRUE(G::enemy_die_join_remain);
  EXPECT_EQ(G::fix_money_amount, 500);
  EXPECT_EQ(G::bt_tl, 29700);
}

TEST_F(RulesTest, TwoArmyAllianceDependsOnTheBackground) {
  Decode(C::mode_battle, {800000}, 3, {}, "battle4g5");
  EXPECT_EQ(G::enemy_team_ally, 1232);
  Decode(C::mode_battle, {800000}, 3, {}, "battle3m");
  EXPECT_EQ(G::enemy_team_ally, 12);
}

TEST_F(RulesTest, TournamentBackupsFollowTheHeroCount) {
  Decode(C::mode_tournament, {0}, 4);
  EXPECT_EQ(G::player_backup, 3);
  Decode(C::mode_tournament, {20000}, 4);
  EXPECT_EQ(G::player_backup, 2);
  Decode(C::mode_tournament, {0}, 1);
  EXPECT_EQ(G::player_backup, -1);
}

TEST_F(RulesTest, VsWithEnemyBackupsDropsAPotionEveryDefeat) {
  Decode(C::mode_vs, {G::r_enemy_1_backup + G::r_get_potion_every_2_defeat}, 2);
  EXPECT_EQ(G::enemy_backup, 1);
  EXPECT_EQ(G::get_potion_every_defeat, 1);
}

TEST_F(RulesTest, ManaCardsCancelTheManaRules) {
  G::gamesetup_card = C::card_12;
  Decode(C::mode_duel, {42});
  EXPECT_EQ(G::enemy_attack_x, 1.5);
  EXPECT_TRUE(G::enemy_unlimited_mp);
  EXPECT_TRUE(G::has_drain_effect);
  EXPECT_FALSE(G::player_mp_lose_if_no_hit_for_7s);
  EXPECT_EQ(G::time_count, -1);

  G::gamesetup_card = C::card_11;
  Decode(C::mode_duel, {38});
  EXPECT_TRUE(G::player_hp_lose_if_no_hit_for_7s);
  EXPECT_EQ(G::time_count, -1);
}

TEST_F(RulesTest, TrainingAndStorySlotsFollowOwnedHeroes) {
  struct Case {
    int mode;
    int owned;
    int act_reached;
    int heroes;
    int backups;
  };
  const std::vector<Case> cases = {
      {C::mode_training, 5, 1, 3, 0}, {C::mode_training, 5, 2, 4, 1}, {C::mode_training, 2, 4, 2, 0},
      {C::mode_training, 4, 4, 3, 0}, {C::mode_training, 9, 4, 5, 2}, {C::mode_story, 1, 0, 1, 0},
      {C::mode_story, 2, 0, 2, 1},    {C::mode_story, 3, 0, 3, 2},    {C::mode_story, 6, 0, 3, 2},
  };
  const std::vector<std::string> ids = {"lucas", "drew", "shawn", "jenny", "jason", "giggs", "titto", "vivian", "eason0"};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " owned " + std::to_string(c.owned));
    std::vector<std::pair<std::string, int>> owned;
    for (int k = 0; k < c.owned; ++k) owned.emplace_back(ids[k], 1000);
    Own(owned);
    G::act_reached = c.act_reached;
    Decode(c.mode, {0});
    EXPECT_EQ(G::playing_hero_no, c.heroes);
    EXPECT_EQ(G::player_backup, c.backups);
  }
}

TEST_F(RulesTest, SlotsShrinkToTheOwnedHeroes) {
  Own({{"lucas", 1000}, {"drew", 1000}});
  Decode(C::mode_duel, {G::r_player_2_backup}, 3);
  EXPECT_EQ(G::playing_hero_no, 2);
  EXPECT_EQ(G::player_backup, 1);
  Decode(C::mode_duel, {G::r_player_1_backup}, 3);
  EXPECT_EQ(G::playing_hero_no, 2);
  EXPECT_EQ(G::player_backup, -1);
}

TEST_F(RulesTest, EnemyPickBan) {
  Own({{"lucas", 1000}, {"jenny", 1000}});
  Decode(C::mode_duel, {0}, 1, {"jenny"});
  EXPECT_TRUE(G::not_allow_choose_enemy);
  EXPECT_EQ(G::enemy_hero.size(), 1u);
  EXPECT_EQ(G::enemy_hero.count("jenny"), 1u);

  Decode(C::mode_story, {0}, 1, {"jenny"});
  EXPECT_FALSE(G::not_allow_choose_enemy);
  EXPECT_TRUE(G::enemy_hero.empty());
  Decode(C::mode_tournament, {0}, 1, {"jenny"});
  EXPECT_FALSE(G::not_allow_choose_enemy);

  Own({{"jenny", 1000}});
  Decode(C::mode_duel, {0}, 1, {"jenny"});
  EXPECT_FALSE(G::not_allow_choose_enemy);
  EXPECT_TRUE(G::enemy_hero.empty());

  // A look suffix names another character, not the owned hero.
  Own({{"lucas", 1000}, {"livermore", 1000}});
  Decode(C::mode_duel, {0}, 1, {"livermore__0"});
  EXPECT_FALSE(G::not_allow_choose_enemy);
  EXPECT_TRUE(G::enemy_hero.empty());
}

TEST_F(RulesTest, MissingRowChangesNothing) {
  G::ClearRuleParameters();
  G::playing_hero_no = 7;
  G::SetRuleParameters(1, C::mode_duel, 5);
  G::SetRuleParameters(-1, 0, 0);
  G::SetRuleParameters(20, 0, 0);
  EXPECT_EQ(G::playing_hero_no, 7);
  EXPECT_EQ(Flags(), kResetFlags);
  EXPECT_TRUE(Traced("SetRuleParameters"));
}

}  // namespace
