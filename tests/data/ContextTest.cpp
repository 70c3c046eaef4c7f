/*
 * Pins the values that the static fields of Global hold after Global::Reset. The fixture resets
 * before a test body reads anything, and the tests then split the fields by type: integers, reals,
 * flags, and last the texts, dates, pointers and collections. The numeric tests copy the fields
 * into a table of name, value and expected value and compare in one loop, while the flags are
 * reached through pointers. A new default in Global has to be matched here, and a new field is
 * covered once it is added to the table or list of its type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Global.h"

namespace {

// Resets on both sides of a test. SetUp removes what earlier tests of the program left in the
// static fields, so the checks see defaults and not leftovers; TearDown hands the same clean state
// to tests that come later and may not reset for themselves.
class Context : public ::testing::Test {
 protected:
  void SetUp() override { Global::Reset(); }
  void TearDown() override { Global::Reset(); }
};

TEST_F(Context, IntegerFieldsStartAtTheirDeclaredValues) {
  struct Case {
    // The name is there for the failure message: all rows share one EXPECT_EQ, which by itself
    // would print two numbers and not tell which field was wrong.
    const char* name;
    int value, expected;
  };
  using G = Global;
  // Built inside the test body, so the fields are copied after SetUp has run; at namespace scope
  // they would be read before the reset. Braces refuse a narrowing conversion, so a field of a
  // type that does not fit into int needs a cast, as randomu has.
  const Case cases[] = {
      {"playing_act", G::playing_act, -1},
      {"playing_mode", G::playing_mode, -1},
      {"playing_round", G::playing_round, -1},
      {"playing_hero_no", G::playing_hero_no, -1},
      {"hero_no", G::hero_no, -1},
      {"gamesetup_card", G::gamesetup_card, -1},
      {"mode_to_choose", G::mode_to_choose, -1},
      {"stage_to_choose", G::stage_to_choose, -1},
      {"storyChosen_i", G::storyChosen_i, 0},
      {"act_max", G::act_max, 6},
      {"battleType", G::battleType, 1111},
      {"battleTeamNo", G::battleTeamNo, 4},
      {"battle3ArmyOrder", G::battle3ArmyOrder, 0},
      {"battleLocalTeam", G::battleLocalTeam, -1},
      {"time1", G::time1, 0},
      {"time2", G::time2, 0},
      {"cardtime1", G::cardtime1, 0},
      {"cardtime2", G::cardtime2, 0},
      {"card_counter", G::card_counter, 0},
      {"card_timer", G::card_timer, 0},
      {"diff", G::diff, 2},
      {"add_hero_when_clear", G::add_hero_when_clear, -1},
      {"hire_only", G::hire_only, -1},
      {"enemy_up_ad", G::enemy_up_ad, 0},
      {"enemy_up_money", G::enemy_up_money, 0},
      {"enemy_backup", G::enemy_backup, -1},
      {"player_backup", G::player_backup, -1},
      {"enemy_team_ally", G::enemy_team_ally, -1},
      {"enemy_start_money", G::enemy_start_money, -1},
      {"green_cheat", G::green_cheat, 0},
      {"bt_tl", G::bt_tl, 59400},
      {"bt_tl0", G::bt_tl0, 59400},
      {"time_limit", G::time_limit, -1},
      {"time_count", G::time_count, -1},
      {"get_potion_every_defeat", G::get_potion_every_defeat, -1},
      {"fix_money_amount", G::fix_money_amount, 0},
      {"act_reached", G::act_reached, 0},
      {"last_lv", G::last_lv, 1000},
      {"tutorial_done", G::tutorial_done, 0},
      {"total_day", G::total_day, 0},
      {"total_training", G::total_training, 0},
      {"total_win", G::total_win, 0},
      {"total_lose", G::total_lose, 0},
      {"referral_num", G::referral_num, 0},
      {"need_hard_beat", G::need_hard_beat, 0},
      {"update_u", G::update_u, 0},
      {"op_key", G::op_key, 0},
      {"toload", G::toload, 0},
      {"this_ver", G::this_ver, 1080},
      {"get_ver", G::get_ver, 1080},
      {"rp", G::rp, 0},
      {"randomseed1", G::randomseed1, 123},
      {"randomseed2", G::randomseed2, 123},
      {"randomu", static_cast<int>(G::randomu), 0},
      {"cid", G::cid, 0},
      {"latency", G::latency, 0},
      {"i", G::i, 0},
      {"tempi", G::tempi, 0},
      {"loadpercent", G::loadpercent, 0},
      {"loading_take_rest", G::loading_take_rest, 0},
      {"loading_take_rest0", G::loading_take_rest0, 1},
      {"atk_canBePicked", G::atk_canBePicked, -1},
      {"atk_catcheeThrown", G::atk_catcheeThrown, -1},
      {"atk_catch", G::atk_catch, -1},
      {"atk_ride", G::atk_ride, -1},
      {"atk_pick", G::atk_pick, -1},
      {"atk_canBeStanded", G::atk_canBeStanded, -1},
      {"atk_burnOther", G::atk_burnOther, -1},
      {"atk_shockOther", G::atk_shockOther, -1},
      {"reloadTime", G::reloadTime, 500},
      {"reloadTimeSptLmi", G::reloadTimeSptLmi, 3000},
      {"reloadTimeSptLmiAdd", G::reloadTimeSptLmiAdd, 200},
      {"gL", G::gL, 0},
      {"gJ", G::gJ, 0},
      {"gX", G::gX, 0},
      {"gY", G::gY, 0},
      {"tgdlp", G::tgdlp, 0},
      {"PNGelapsedTime", G::PNGelapsedTime, 0},
      {"PNGreloadTimeLimit", G::PNGreloadTimeLimit, 0},
  };
  // EXPECT does not stop at a wrong value, so one run reports all fields that differ.
  for (const Case& c : cases) { EXPECT_EQ(c.value, c.expected) << c.name; }
}

TEST_F(Context, RealFieldsStartAtTheirDeclaredValues) {
  struct Case {
    const char* name;
    // Holding value as double sets a rule for the table: braces refuse to turn an int variable
    // into a double, so an integer field listed here would not compile and belongs in the table of
    // the test above. Plain constants such as -1 in the expected column are allowed, because their
    // value is known and fits exactly.
    double value, expected;
  };
  using G = Global;
  const Case cases[] = {
      {"playing_lv", G::playing_lv, -1},
      {"storyLevel", G::storyLevel, 1},
      {"hp_mult", G::hp_mult, 1.2},
      {"enemy_castle_hp", G::enemy_castle_hp, 1},
      {"enemy_soldier_hp_x", G::enemy_soldier_hp_x, 1},
      {"enemy_hp_x", G::enemy_hp_x, 1},
      {"enemy_attack_x", G::enemy_attack_x, 1},
      {"player_soldier_hp_x", G::player_soldier_hp_x, 1},
      {"lv_adjust", G::lv_adjust, 0},
      {"lv_last_adjust", G::lv_last_adjust, 0},
      {"total_min", G::total_min, 0},
      {"dir_s", G::dir_s, 1},
      {"buttons_s", G::buttons_s, 1},
      {"dir_x", G::dir_x, 0},
      {"dir_y", G::dir_y, 0},
      {"buttons_x", G::buttons_x, 0},
      {"buttons_y", G::buttons_y, 0},
      {"command_x", G::command_x, 0},
      {"command_y", G::command_y, 0},
      {"soundVol", G::soundVol, 1},
      {"musicVol", G::musicVol, 0.8},
  };
  // Allows a difference of four units in the last place, enough for rounding in 1.2 or 0.8, which
  // binary cannot hold exactly. It is far too tight for a value that went through float on its
  // way: 0.8f widened to double would fail.
  for (const Case& c : cases) { EXPECT_DOUBLE_EQ(c.value, c.expected) << c.name; }
}

TEST_F(Context, FlagsStartAtTheirDeclaredValues) {
  using G = Global;
  // autoZoom is the one flag that starts set.
  EXPECT_TRUE(G::autoZoom);
  // Pointers let one loop read the fields in place. A flag that starts set must stay out of this
  // list and get its own check, as autoZoom does above.
  const bool* off[] = {&G::vsMode,
                       &G::battleMode,
                       &G::storyMode,
                       &G::smart_defense,
                       &G::card_show_inuse,
                       &G::norlev,
                       &G::halfres,
                       &G::loadingLang_justdone,
                       &G::smoo,
                       &G::smoo_backup,
                       &G::smoo_backuped,
                       &G::enemy_die_join_remain,
                       &G::not_allow_choose_enemy,
                       &G::event_ambush,
                       &G::event_final_blow,
                       &G::event_enemy_earn_when_someone_out,
                       &G::enemy_soldier_hp_500,
                       &G::enemy_drain_blood,
                       &G::has_drain_effect,
                       &G::enemy_unlimited_mp,
                       &G::you_can_ally_green,
                       &G::have_2_troop_only,
                       &G::enemy_cavalry_only,
                       &G::enemy_regen_hp,
                       &G::player_hp_lose_if_no_hit_for_7s,
                       &G::player_mp_stop,
                       &G::player_mp_stop_and_gain_by_attack,
                       &G::player_mp_stop_if_no_hit_for_7s,
                       &G::player_mp_lose_if_no_hit_for_7s,
                       &G::player_mp_lose_when_hit,
                       &G::player_no_jump,
                       &G::player_no_guard,
                       &G::enemy_will_ally_at_middle,
                       &G::player_fix_money,
                       &G::intro_done,
                       &G::crazy,
                       &G::referral_list_updated,
                       &G::all_referral_u,
                       &G::gained_3_star_by_entercode,
                       &G::name_changed,
                       &G::saved_hold,
                       &G::android_version,
                       &G::isCN,
                       &G::connecting,
                       &G::temphack,
                       &G::loading,
                       &G::demandSptLoaded,
                       &G::demandLmiLoaded,
                       &G::demandBmpLoaded,
                       &G::globalDatLoaded,
                       &G::allBgiLoaded,
                       &G::nowSaving};
  // Flags carry no names here, so a failure gives the position in the list, counted from 0: flag 0
  // is vsMode, flag 3 smart_defense. Adding an entry in the middle moves the numbers after it. The
  // sizeof quotient follows the length of the list by itself.
  for (size_t n = 0; n < sizeof(off) / sizeof(off[0]); ++n) { EXPECT_FALSE(*off[n]) << "flag " << n; }
}

TEST_F(Context, TextsDatesAndCollectionsStartAtTheirDeclaredValues) {
  using G = Global;
  EXPECT_EQ(G::version_string, "v1.09");
  EXPECT_EQ(G::music, "random");
  // Taking addresses avoids copying the strings and lets one check serve them all; the text found
  // is streamed so that a failure shows what was left in it.
  for (const std::string* text : {&G::playing_bg, &G::gameMode, &G::player_id, &G::player_name, &G::invite_code,
                                  &G::by_code, &G::by_code_submitting, &G::by_code_failed_reason,
                                  &G::server_op_state, &G::op_failed_reason, &G::dv, &G::lang}) {
    EXPECT_TRUE(text->empty()) << *text;
  }
  // Dates of the server exchange start on 1 January 1980; the stored ones are
  // none until progress is loaded.
  for (const auto* date : {&G::next_check_name_time, &G::last_namechange_time, &G::next_beat_time}) {
    // ASSERT and not EXPECT, because the lines below dereference the optional, which is undefined
    // when it holds nothing. A date without a value therefore ends the whole test here, and the
    // checks further down do not run.
    ASSERT_TRUE(date->has_value());
    EXPECT_EQ((*date)->year, 1980);
    EXPECT_EQ((*date)->month, 1);
    EXPECT_EQ((*date)->day, 1);
    // One check for midnight: with no negative parts, the sum is 0 just when hour, minute and
    // second are all 0.
    EXPECT_EQ((*date)->hour + (*date)->minute + (*date)->second, 0);
  }
  for (const auto* date : {&G::training_date, &G::last_play_date, &G::next_ad_date, &G::now_date}) {
    // No value at all is expected here, which differs from a date of 1980: code that reads these
    // has to test has_value first.
    EXPECT_FALSE(date->has_value());
  }
  EXPECT_FALSE(G::musicC.has_value());
  EXPECT_EQ(G::storyChosen, nullptr);
  EXPECT_EQ(G::so, nullptr);
  EXPECT_EQ(G::tempManList, nullptr);
  EXPECT_EQ(G::txtXml, nullptr);
  EXPECT_TRUE(G::enemy_hero.empty());
  EXPECT_TRUE(G::gamesetup_hero.empty());
  // DuplicateLookRef decides by this map, so after a reset it finds no fielded hero and there is
  // no look to change.
  EXPECT_TRUE(G::gamesetup_hero_assigned_to.empty());
  EXPECT_TRUE(G::story_gen_char.empty());
  EXPECT_TRUE(G::recent_bg.empty());
  EXPECT_TRUE(G::stage_start_check.empty());
  EXPECT_TRUE(G::summary.empty());
  EXPECT_TRUE(G::stage_lv.empty());
  EXPECT_TRUE(G::earnedHero.empty());
  EXPECT_TRUE(G::referrals.empty());
  EXPECT_TRUE(G::r.empty());
  EXPECT_TRUE(G::manlist.empty());
  EXPECT_TRUE(G::client.empty());
  EXPECT_TRUE(G::playerNames.empty());
  EXPECT_TRUE(G::keys.empty());
  EXPECT_TRUE(G::keysP.empty());
  EXPECT_TRUE(G::keysB.empty());
  EXPECT_TRUE(G::sptFilesToLoad.empty());
  EXPECT_TRUE(G::lmiFilesToLoad.empty());
  EXPECT_TRUE(G::bgToLoad.empty());
  EXPECT_DOUBLE_EQ(G::hmat.a, 0.5);
  EXPECT_DOUBLE_EQ(G::hmat.b, 0);
  EXPECT_DOUBLE_EQ(G::hmat.c, 0);
  EXPECT_DOUBLE_EQ(G::hmat.d, 0.5);
  EXPECT_DOUBLE_EQ(G::hmat.tx, 0);
  EXPECT_DOUBLE_EQ(G::hmat.ty, 0);
}

}  // namespace
