/*
 * Decodes packed rule codes from a stage row into rule flags, which are static members of Global,
 * and checks the result. Decode puts one row into the stage table, resets the flags and decodes
 * the row; the test then reads the flags back. Named fields are checked one by one, and a text
 * line of flags is compared with a handwritten reset line, which catches a flag that changed
 * without being named. Owned heroes, cleared rounds and the setup card also live in Global and
 * influence the decoding, so a test sets them before it calls Decode.
 */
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
  // The field order must match kResetFlags, because the two lines are compared as text and token
  // by token. A new rule flag needs a token at the same position in both. Bools print as 0 or 1,
  // and a factor of 1 prints as 1, not 1.0. The reset value 59400 of bt_tl is 30 minutes of 1980
  // ticks.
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
    // Replaces the whole round list of this mode, so the new row is round 0 and a row from an
    // earlier call is gone.
    G::stage_setting[1][mode] = {row};
    // The reset must come before the decode. Otherwise a test that loops over codes would carry
    // flags from one case into the next, and ChangedFlags would count them.
    G::ClearRuleParameters();
    G::SetRuleParameters(1, mode, 0);
  }
};

// Moves the fields that Flags prints away from their reset values first, so one that
// ClearRuleParameters missed would show in the comparison. smart_defense is not part of that line
// and must keep the true it was given.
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

// How many rule flags differ from their reset values.
int ChangedFlags() {
  // Both lines are split at blanks and walked in step, so the result is the number of positions
  // whose text differs. After code 17 those are player_fix_money, fix_money_amount and time_limit,
  // which makes 3.
  std::istringstream now(Flags());
  std::istringstream reset(kResetFlags);
  std::string a;
  std::string b;
  int changed = 0;
  while (now >> a && reset >> b) changed += a != b ? 1 : 0;
  return changed;
}

// Every base rule and digit group, each alone on a duel stage: the flags it
// sets, and how many flags it changes in all (so no rule sets a stray flag).
TEST_F(RulesTest, SingleCodesSetTheirFlags) {
  struct Case {
    int code;
    int changed;
    // Called after Decode, not while the table is built, so it reads the flags as the decoder left
    // them.
    std::function<bool()> holds;
  };
  auto none = [] { return true; };
  // A code is read in decimal groups. The last two digits choose the base rule, the hundreds
  // enemy_hp_x, the ten-thousands player_backup, the hundred-thousands enemy_backup (1 to 5) or
  // enemy_team_ally (7 to 9), and the millions add_hero_when_clear (3 to 6). So 3000108 is reward
  // 3, factor 1.5 and base rule 8, three flags in all. A digit without a rule in its group changes
  // nothing.
  const std::vector<Case> cases = {
      {2, 1, [] { return G::hire_only == 2; }},
      {3, 1, [] { return G::enemy_soldier_hp_500; }},
      {4, 1, [] { return G::enemy_start_money == -200; }},
      {5, 1, [] { return G::hire_only == 5; }},
      {6, 1, [] { return G::hire_only == 6; }},
      {7, 1, [] { return G::enemy_start_money == 200; }},
      {8, 1, [] { return G::player_no_jump; }},
      {9, 1, [] { return G::enemy_unlimited_mp; }},
      {10, 2, [] { return G::enemy_drain_blood && G::has_drain_effect; }},
      {11, 2, [] { return G::player_mp_stop_and_gain_by_attack && G::has_drain_effect; }},
      {12, 1, [] { return G::hire_only == 3; }},
      {14, 1, [] { return G::event_ambush; }},
      {15, 1, [] { return G::enemy_cavalry_only; }},
      {16, 1, [] { return G::enemy_will_ally_at_middle; }},
      {17, 3, [] { return G::player_fix_money && G::fix_money_amount == 1000 && G::time_limit == 29717; }},
      {18, 1, [] { return G::player_no_guard; }},
      {19, 1, [] { return G::enemy_regen_hp; }},
      {20, 1, [] { return G::event_final_blow; }},
      {23, 1, [] { return G::you_can_ally_green; }},
      {24, 2, [] { return G::you_can_ally_green && G::have_2_troop_only; }},
      {25, 2, [] { return G::you_can_ally_green && G::green_cheat == 21; }},
      {26, 1, [] { return G::enemy_up_ad == 3; }},
      {27, 3, [] { return G::player_mp_stop_if_no_hit_for_7s && G::has_drain_effect && G::time_count == 231; }},
      {28, 1, [] { return G::player_mp_stop; }},
      {29, 1, [] { return G::enemy_attack_x == 1.5; }},
      {30, 2, [] { return G::player_mp_lose_when_hit && G::has_drain_effect; }},
      {32, 3,
       [] { return G::player_mp_stop_and_gain_by_attack && G::enemy_attack_x == 1.5 && G::has_drain_effect; }},
      {33, 3, [] { return G::player_fix_money && G::fix_money_amount == 500 && G::time_limit == 29717; }},
      {34, 1, [] { return G::enemy_up_money == 5; }},
      {35, 1, [] { return G::enemy_die_join_remain; }},
      {36, 1, [] { return G::hire_only == 7; }},
      {37, 1, [] { return G::enemy_up_money == 3; }},
      {38, 3, [] { return G::player_hp_lose_if_no_hit_for_7s && G::has_drain_effect && G::time_count == 231; }},
      {39, 3, [] { return G::player_no_jump && G::player_mp_stop_and_gain_by_attack && G::has_drain_effect; }},
      {40, 3, [] { return G::enemy_attack_x == 1.5 && G::enemy_drain_blood && G::has_drain_effect; }},
      {41, 2, [] { return G::enemy_attack_x == 1.5 && G::enemy_unlimited_mp; }},
      {42, 5,
       [] {
         // At 1980 ticks a minute, or 33 a second, the 231 below is 7 seconds. Codes 27, 38 and 42
         // set time_count to it, while 83 sets the same MP loss flag as 42 and leaves time_count
         // at -1.
         return G::enemy_attack_x == 1.5 && G::enemy_unlimited_mp && G::player_mp_lose_if_no_hit_for_7s &&
                G::has_drain_effect && G::time_count == 231;
       }},
      {43, 4,
       [] { return G::enemy_attack_x == 1.5 && G::enemy_unlimited_mp && G::enemy_drain_blood && G::has_drain_effect; }},
      {44, 1, [] { return G::enemy_castle_hp == 3; }},
      {45, 1, [] { return G::enemy_castle_hp == 2; }},
      {46, 2, [] { return G::you_can_ally_green && G::green_cheat == 11; }},
      {47, 1, [] { return G::green_cheat == 22 && !G::you_can_ally_green; }},
      {50, 1, [] { return G::event_enemy_earn_when_someone_out; }},
      {66, 1, [] { return G::time_limit == 11897; }},
      {80, 1, [] { return G::get_potion_every_defeat == 1; }},
      {81, 1, [] { return G::get_potion_every_defeat == 2; }},
      {82, 1, [] { return G::get_potion_every_defeat == 3; }},
      {83, 3, [] { return G::get_potion_every_defeat == 3 && G::player_mp_lose_if_no_hit_for_7s && G::time_count == -1; }},
      // Base values without a rule.
      {1, 0, none}, {13, 0, none}, {21, 0, none}, {22, 0, none}, {31, 0, none}, {48, 0, none}, {49, 0, none},
      {51, 0, none}, {60, 0, none}, {72, 0, none}, {79, 0, none}, {84, 0, none}, {99, 0, none},
      {100, 1, [] { return G::enemy_hp_x == 1.5; }},
      {200, 1, [] { return G::enemy_hp_x == 2; }},
      {300, 1, [] { return G::enemy_hp_x == 2.5; }},
      {400, 1, [] { return G::enemy_hp_x == 3; }},
      {500, 1, [] { return G::enemy_hp_x == 4; }},
      {600, 1, [] { return G::enemy_hp_x == 5; }},
      {700, 0, none}, {900, 0, none},
      {9000, 0, none},  // the thousands digit is never read
      {10000, 1, [] { return G::player_backup == 1; }},
      {20000, 1, [] { return G::player_backup == 2; }},
      {30000, 1, [] { return G::player_backup == 3; }},
      {40000, 1, [] { return G::player_backup == 4; }},
      {50000, 1, [] { return G::player_backup == 5; }},
      {60000, 0, none},
      {100000, 1, [] { return G::enemy_backup == 1; }},
      {200000, 1, [] { return G::enemy_backup == 2; }},
      {300000, 1, [] { return G::enemy_backup == 3; }},
      {400000, 1, [] { return G::enemy_backup == 4; }},
      {500000, 1, [] { return G::enemy_backup == 5; }},
      {600000, 0, none},
      {700000, 1, [] { return G::enemy_team_ally == 1212; }},
      {800000, 1, [] { return G::enemy_team_ally == 12; }},
      {900000, 1, [] { return G::enemy_team_ally == 123; }},
      {2000000, 0, none},
      {3000000, 1, [] { return G::add_hero_when_clear == 3; }},
      {4000000, 1, [] { return G::add_hero_when_clear == 4; }},
      {5000000, 1, [] { return G::add_hero_when_clear == 5; }},
      {6000000, 1, [] { return G::add_hero_when_clear == 6; }},
      {7000000, 0, none},
      {3000108, 3, [] { return G::add_hero_when_clear == 3 && G::enemy_hp_x == 1.5 && G::player_no_jump; }},
      {10000008, 1, [] { return G::player_no_jump; }},  // digits from the ten-millions up are never read
      {-100108, 0, none},                               // a negative code matches no group
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Duel serves as the plain case: the later tests show battle, tournament, vs, training and
    // story each adjusting some of the decoded values.
    Decode(C::mode_duel, {c.code});
    EXPECT_TRUE(c.holds()) << Flags();
    EXPECT_EQ(ChangedFlags(), c.changed) << Flags();
  }
}

TEST_F(RulesTest, TimeLimitRulesGiveMinutesInTicksPlus17) {
  // Code 61 + k stands for minutes[k]. Code 66 is 6 minutes, so a duel gets 6 * 1980 + 17 = 11897.
  // Battle keeps its limit in bt_tl without the extra 17, here 11880, and leaves time_limit at -1.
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

// Only the reward in the millions digit depends on progress. With round 0 cleared, 3000108 still
// sets the 1.5 factor and the jump ban, but add_hero_when_clear stays at -1.
TEST_F(RulesTest, RewardOnlyWhileNotClearedAndAHeroIsLeft) {
  G::stages[1][C::mode_duel] = 2;  // round 0 cleared
  Decode(C::mode_duel, {3000108});
  EXPECT_EQ(G::enemy_hp_x, 1.5);
  EXPECT_TRUE(G::player_no_jump);
  EXPECT_EQ(G::add_hero_when_clear, -1);

  G::stages[1][C::mode_duel] = 1;
  // The round counts as not cleared again, so azrael being in state "a" is now what withholds the
  // reward of code 6000000.
  G::pow.at("azrael").state = "a";
  Decode(C::mode_duel, {6000000});
  EXPECT_EQ(G::add_hero_when_clear, -1);

  // With the three-star heroes all in state "a", code 3000000 has none left to give. A withheld
  // reward does not end the list: code 8 after it is still decoded.
  for (auto& [id, hero] : G::pow) {
    if (hero.stars == 3) hero.state = "a";
  }
  Decode(C::mode_duel, {3000000, 8});
  EXPECT_EQ(G::add_hero_when_clear, -1);
  EXPECT_TRUE(G::player_no_jump);
}

TEST_F(RulesTest, BattleTimeLimitsMoveToTheBattleClock) {
  // The last time code in the list wins, whether it is shorter or longer. Code 17 brings 15
  // minutes and 67 then sets 10, so bt_tl is 10 * 1980 = 19800. In the second row 68 sets 12
  // minutes and 33 then 15, which is 29700. The money part of 17 and 33 still applies.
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
  // The same code gives 1232 on battle4g5 and 12 on battle3m, so the background must be in the row
  // before it is decoded.
  Decode(C::mode_battle, {800000}, 3, {}, "battle4g5");
  EXPECT_EQ(G::enemy_team_ally, 1232);
  Decode(C::mode_battle, {800000}, 3, {}, "battle3m");
  EXPECT_EQ(G::enemy_team_ally, 12);
}

TEST_F(RulesTest, TournamentBackupsFollowTheHeroCount) {
  // Without a backup digit, a tournament makes the heroes after the first one backups: 4 heroes
  // give 3. A backup digit in the code wins, so 20000 gives 2. A single hero leaves the field at
  // -1, not 0.
  Decode(C::mode_tournament, {0}, 4);
  EXPECT_EQ(G::player_backup, 3);
  Decode(C::mode_tournament, {20000}, 4);
  EXPECT_EQ(G::player_backup, 2);
  Decode(C::mode_tournament, {0}, 1);
  EXPECT_EQ(G::player_backup, -1);
}

TEST_F(RulesTest, VsWithEnemyBackupsDropsAPotionEveryDefeat) {
  // Rules from different digit groups are combined by adding them. In vs mode an enemy backup
  // makes the potion count 1, even though the row carries a potion rule of its own.
  Decode(C::mode_vs, {G::r_enemy_1_backup + G::r_get_potion_every_2_defeat}, 2);
  EXPECT_EQ(G::enemy_backup, 1);
  EXPECT_EQ(G::get_potion_every_defeat, 1);
}

TEST_F(RulesTest, ManaCardsCancelTheManaRules) {
  // The card is read during the decode, so it is set first. Without it, code 42 would set the MP
  // loss flag and a time_count of 231; card_12 cancels these two and leaves the rest of the rule.
  G::gamesetup_card = C::card_12;
  Decode(C::mode_duel, {42});
  EXPECT_EQ(G::enemy_attack_x, 1.5);
  EXPECT_TRUE(G::enemy_unlimited_mp);
  EXPECT_TRUE(G::has_drain_effect);
  EXPECT_FALSE(G::player_mp_lose_if_no_hit_for_7s);
  EXPECT_EQ(G::time_count, -1);

  // Code 38 costs HP, so its flag stays under card_11, but time_count again reads -1 in place of
  // 231.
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
  // The row's hero count, 1 here, is not used by these modes. Story plays up to three owned
  // heroes, and those after the first are backups: 3 owned give 3 and 2. Training counts backups
  // from the fourth hero on: 5 owned play 3 at act 1 with no backup, and 4 at act 2 with 1. No
  // backup is 0 here, not -1.
  const std::vector<Case> cases = {
      {C::mode_training, 5, 1, 3, 0}, {C::mode_training, 5, 2, 4, 1}, {C::mode_training, 2, 4, 2, 0},
      {C::mode_training, 4, 4, 3, 0}, {C::mode_training, 9, 4, 5, 2}, {C::mode_story, 1, 0, 1, 0},
      {C::mode_story, 2, 0, 2, 1},    {C::mode_story, 3, 0, 3, 2},    {C::mode_story, 6, 0, 3, 2},
  };
  // Needs at least as many ids as the largest owned count in the table, 9, because the loop below
  // indexes it by k.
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
  // The row wants 3 heroes but 2 are owned, so one slot goes and takes a backup with it: 2 backups
  // become 1, and 1 becomes none, written as -1.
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

  // Story and tournament set no ban for the same lineup, and the entry that the duel left in
  // enemy_hero must be gone.
  Decode(C::mode_story, {0}, 1, {"jenny"});
  EXPECT_FALSE(G::not_allow_choose_enemy);
  EXPECT_TRUE(G::enemy_hero.empty());
  Decode(C::mode_tournament, {0}, 1, {"jenny"});
  EXPECT_FALSE(G::not_allow_choose_enemy);

  // With jenny as the sole owned hero, a ban would leave nobody to play, so none is set.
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
  // SetRuleParameters is called directly because Decode would first put a row in place. The 7 is a
  // marker that shows playing_hero_no is not written. Round 5 has no row, and acts -1 and 20 lie
  // outside the nine in the table, so the indexes must be checked before the table is read.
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
