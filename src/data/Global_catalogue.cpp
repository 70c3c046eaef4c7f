/*
 * Fills the static stage tables before main, and translates the unit letters and character refs
 * that the rest of the program hands in. Act 0 is written out by hand, acts 1 to 6 are computed
 * from one ActPlan each, and acts 7 and 8 are stubs; the result is indexed by act, then mode
 * number, then stage. The functions that turn a plan into rows share one round numbering, because
 * stages of one mode are unlocked by stages of another. The acts also share running background
 * cursors, so building them in a different order would move pictures between battles.
 */
#include <string>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "data/StageBuilder.h"

// The cells below are indexed with Global's numbers, so both sets must agree for a mode taken from
// C to reach the same cell. Renumbering one side alone stops the build here.
static_assert(Global::s_tutorial == C::mode_tutorial && Global::s_duel == C::mode_duel &&
                  Global::s_mission == C::mode_mission && Global::s_story == C::mode_story &&
                  Global::s_battle == C::mode_battle && Global::s_tournament == C::mode_tournament &&
                  Global::s_vs == C::mode_vs && Global::s_training == C::mode_training,
              "the catalogue's mode numbers are the modes of C");

using stage_builder::BattleRow;
using stage_builder::Row;
using stage_builder::Stub;
using stage_builder::Take;

// Statics of one file are initialized in the order they are defined. These tables and the constant
// name lists below must therefore stay above kCatalogueFilled, whose initializer reads the lists
// and assigns the tables.
std::vector<std::vector<std::vector<StageRow>>> Global::stage_setting;
std::vector<std::vector<std::string>> Global::training_bg;
std::vector<std::vector<std::string>> Global::act_enemy_option;
std::vector<std::vector<std::string>> Global::act_soldier_option;
std::vector<std::vector<std::string>> Global::my_soldier_option;
std::vector<std::vector<bool>> Global::card_allow_at_mode;

namespace {

using G = Global;
using Rules = std::vector<int>;

const std::vector<std::string> kTrainingLineup = {"z_woman01", "z_bandit01", "z_swordsman01", "z_sorcerer01",
                                                  "z_villager01"};

// Battle backgrounds by army count, handed out in this order across the acts.
const std::vector<std::string> kBattle2 = {"battle2s",    "battle2m",   "battle2",     "battle2s2",  "battle2s2g",
                                           "battle2s2f",  "battle2s2g2", "battle2s2g3", "battle2s2g4", "battle2m2",
                                           "battle2m3",   "battle2m3g", "battle2m3f",  "battle2m4",  "battle2m5",
                                           "battle2m5f",  "battle2l2",  "battle2l2g"};
// Acts 1 to 6 hold 21 three-army and 18 four-army battles, more than the 15 and 11 names in these
// two lists, so their cursors wrap and pictures come round again. The 16 two-army battles start at
// index 2 of 18 names and use each remaining one once.
const std::vector<std::string> kBattle3 = {"battle3mg",   "battle3",     "battle3m",    "battle3m2",   "battle3m2g",
                                           "battle3sw1",  "battle3m2g2", "battle3m2g3", "battle3sw2",  "battle3m2g4",
                                           "battle3m2g5", "battle3m2g6", "battle3sw3",  "battle3m2g7", "battle3m2g8"};
const std::vector<std::string> kBattle4 = {"battle4",   "battle4g",  "battle4g2", "battle4g3", "battle4g4", "battle4g5",
                                           "battle4g6", "battle4g7", "battle4g8", "battle4f",  "battle4f2"};

// What an act of the regular pattern (acts 1 to 6) is made of.
struct ActPlan {
  // All four are used as divisors and must be positive. Fights must equal duels, since duel r + 1
  // may wait for fight r. Missions and battles must not exceed duels: two in one round would leave
  // only the later one unlocking the next stage.
  int duels, missions, battles, fights;
  int level_lo, level_span;
  // Duels start at entry 0, missions at 1 and fights at 2, so with three or more entries the
  // stages of the same number in these modes get different pictures.
  std::vector<std::string> bgs;   // field backgrounds of duels, missions, fights
  // The start positions passed to Take run past the end of this list: act 2's twelfth duel asks
  // for position 33 of a cast of 15.
  std::vector<std::string> cast;  // whom the computer fields, walked in turn
  std::string units;              // unit letters of the act's armies and waves
  std::vector<Rules> duel_rules;  // cycled over the duels
  std::vector<int> fight_rules;   // base rules cycled over the team fights
  // Needs one entry per battle, as does battle_rules: both are indexed directly by the battle
  // number, unlike the duel and fight rules, which wrap.
  std::vector<int> battle_armies;
  std::vector<Rules> battle_rules;
  int reward_duel;                // hero reward of the last duel
  int tournament_heroes, tournament_size;
  Rules tournament_rules;
  std::string tournament_bg;
  bool tournament_after_battle;   // else after the middle team fight
  std::string story_bg;
  int training_level;
};

// Climbs from level_lo to at most level_lo + level_span - 1 as k goes from 0 to n - 1. The
// multiplication must come before the integer division, or every step would be 0. Act 1's six
// duels (9, span 4) get levels 9, 9, 10, 11, 11, 12.
int Level(const ActPlan& p, int k, int n) { return p.level_lo + k * p.level_span / n; }

// Rounds up, for a non-negative a and a positive b. Rounding down would put the first mission or
// battle in round 0 whenever there are more of them than duels, and would shift the others to
// earlier rounds.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Unlock pairs of acts 1 to 6. Rounds r = 1..duels: duel r, then the missions
// and battles spread over the rounds, each behind a stage of the same round:
// mission j behind duel round(j), fight r behind that mission or duel r, battle
// i behind fight round(i), and duel r + 1 behind a battle of round r or fight r.
int MissionRound(const ActPlan& p, int j) { return CeilDiv(j * p.duels, p.missions); }
// With 6 duels and 4 battles, act 1 gets rounds 2, 3, 5 and 6. The last battle lands in the last
// round whatever the counts are, so no duel waits for it.
int BattleRound(const ActPlan& p, int i) { return CeilDiv(i * p.duels, p.battles); }

std::vector<StageRow> Duels(const ActPlan& p) {
  std::vector<StageRow> cell;
  for (int k = 0; k < p.duels; ++k) {
    // The first duel keeps -1, -1 and so names no stage that must be cleared before it.
    int mode = -1, count = -1;
    if (k > 0) {
      int r = k;  // the round before this duel
      // The fight of round r is the default and a battle of the same round replaces it. In act 1,
      // duels 2 to 6 wait for fight 1, battle 1, battle 2, fight 4 and battle 3. Counts are stage
      // numbers from 1, while k runs from 0.
      mode = G::s_vs;
      count = r;
      for (int i = 1; i <= p.battles; ++i) {
        if (BattleRound(p, i) == r) mode = G::s_battle, count = i;
      }
    }
    // Taken by value, because the reward added next must not leak into the plan's shared rule
    // list.
    Rules rules = p.duel_rules[k % p.duel_rules.size()];
    // A reward is added into the first rule code rather than appended as its own entry, so the
    // rule that falls on the last duel must not already contain one. In act 1 that is entry 5 % 4
    // = 1, the no-jump rule.
    if (k == p.duels - 1) rules[0] += p.reward_duel;
    cell.push_back(Row(1, Level(p, k, p.duels), mode, count, rules, Take(p.cast, k * 3, 1), {},
                       {p.bgs[k % p.bgs.size()]}));
  }
  return cell;
}

std::vector<StageRow> Missions(const ActPlan& p, int act) {
  std::vector<StageRow> cell;
  for (int k = 0; k < p.missions; ++k) {
    // Both sides grow in four steps over the act. Act 1's four missions have 3, 4, 5 and 6 heroes
    // against lineups of 1, 2, 3 and 4. Act 6 ends at a lineup of 7, so the cap of 8 is not
    // reached with the present plans.
    int heroes = 3 + k * 4 / p.missions;
    int lineup = std::min(8, 1 + act / 2 + k * 4 / p.missions);
    // Three heroes keep one in reserve and larger groups keep two, which leaves 2, 2, 3 and 4 on
    // the field for 3, 4, 5 and 6 heroes.
    Rules rules = {heroes > 3 ? G::r_player_2_backup : G::r_player_1_backup};
    if (k == p.missions - 1) rules[0] += G::r_add_3star_hero_when_clear;
    std::string wave = stage_builder::WaveString(p.units, 3 + k * 3 / p.missions, lineup + act / 3, k);
    cell.push_back(Row(heroes, Level(p, k, p.missions), G::s_duel, MissionRound(p, k + 1), rules,
                       Take(p.cast, k * 2 + 1, lineup), {wave}, {p.bgs[(k + 1) % p.bgs.size()]}));
  }
  return cell;
}

std::vector<StageRow> Fights(const ActPlan& p) {
  std::vector<StageRow> cell;
  for (int k = 0; k < p.fights; ++k) {
    int r = k + 1;
    // Falls back to the duel of the same round when no mission lies in it. In act 1, fights 1 and
    // 4 wait for duels 1 and 4, and fights 2, 3, 5 and 6 wait for missions 1 to 4.
    int mode = G::s_duel, count = r;
    for (int j = 1; j <= p.missions; ++j) {
      if (MissionRound(p, j) == r) mode = G::s_mission, count = j;
    }
    int heroes = 2 + k * 4 / p.fights;
    // Gives 0, 1, 1 and 2 backups for 2, 3, 4 and 5 heroes.
    int backups = heroes >= 3 ? (heroes - 1) / 2 : 0;
    int lineup = std::min(7, heroes + 1 + k * 2 / p.fights);
    // Whoever exceeds the player's number on the field goes to the enemy's reserve. Act 1's last
    // fight has 5 heroes with 2 backups, so 3 on the field; its lineup of 7 then means 4 enemy
    // backups.
    int enemy_backups = lineup - (heroes - backups);  // as many a side on the field
    // Backup counts are packed into the same integer as the fight's base rule, by multiplying each
    // side's one-backup code. This works only while those codes and the base rules occupy separate
    // digits.
    int code = backups * G::r_player_1_backup + enemy_backups * G::r_enemy_1_backup;
    Rules rules = {code + p.fight_rules[k % p.fight_rules.size()]};
    cell.push_back(Row(heroes, Level(p, k, p.fights), mode, count, rules, Take(p.cast, k * 5 + 2, lineup), {},
                       {p.bgs[(k + 2) % p.bgs.size()]}));
  }
  return cell;
}

std::vector<StageRow> Battles(const ActPlan& p, int act, int* cursor2, int* cursor3, int* cursor4) {
  std::vector<StageRow> cell;
  for (int k = 0; k < p.battles; ++k) {
    int armies = p.battle_armies[k];
    const Rules& rules = p.battle_rules[k];
    std::string bg;
    // Each list has its own cursor, which moves only when a battle with that many armies is built
    // and lives on in the caller for the next act. An army count other than 2, 3 or 4 would leave
    // the background name empty.
    if (armies == 2) bg = kBattle2[(*cursor2)++ % kBattle2.size()];
    if (armies == 3) bg = kBattle3[(*cursor3)++ % kBattle3.size()];
    if (armies == 4) bg = kBattle4[(*cursor4)++ % kBattle4.size()];
    stage_builder::ArmyPlan plan;
    plan.armies = armies;
    plan.act = act;
    plan.stage = k;
    plan.player_units = p.units;
    plan.enemy_units = p.units;
    for (int code : rules) {
      // Only the last two digits select a case, so anything added in the higher digits, such as a
      // reward, does not hide the base rule. Codes not listed here leave the plan alone but still
      // reach the row through rules.
      int base = code % 100;
      if (base == G::r_enemy_final_blow) plan.final_blow = true;
      if (base == G::r_enemy_ambush) plan.ambush = true;
      // 50 to start with and three marks make the 200 the rule announces.
      if (base == G::r_enemy_money_200) plan.enemy_money = 3;
      if (base == G::r_all_money_200) plan.player_money = plan.enemy_money = 3;
      // The hire rules replace the units of one side only; the other side keeps the act's full set
      // of letters.
      if (base == G::r_hire_infantry_only) plan.player_units = "i";
      if (base == G::r_hire_archer_only) plan.player_units = "a";
      if (base == G::r_hire_villager_and_woman_only) plan.player_units = "v^";
      if (base == G::r_hire_bandit_only) plan.player_units = "b";
      if (base == G::r_hire_cavalry_only) plan.player_units = "c";
      if (base == G::r_enemy_hire_cavalry_only) plan.enemy_units = "c";
    }
    // One enemy hero per hostile army in the first half of the act and two in the second, with at
    // least two in total. Act 1 gets 2, 2, 2 and 4: its first battle has a single hostile army and
    // is raised from 1 to 2.
    int per_army = 1 + k * 2 / p.battles;
    int size = std::min(11, std::max(2, (armies - 1) * per_army));
    std::vector<std::string> lineup = Take(p.cast, k * 4 + 3, size);
    int heroes = 3 + k * 4 / p.battles;
    // Counts team fights: act 1's four battles wait for fights 2, 3, 5 and 6.
    int unlock = BattleRound(p, k + 1);
    // Two-army battles put every enemy in army 1 without saying so, except the
    // first of act 1, which spells it out.
    bool spell_out_armies = armies > 2 || (act == 1 && k == 0);
    if (!spell_out_armies) {
      cell.push_back(Row(heroes, Level(p, k, p.battles), G::s_vs, unlock, rules, lineup,
                         stage_builder::ArmyStrings(plan), {bg}));
      continue;
    }
    std::vector<int> owners;
    // Deals the lineup out in turn to armies 1 to armies - 1; army 0 gets none. Four armies and
    // six heroes give 1, 2, 3, 1, 2, 3. The list must stay as long as the lineup, since each entry
    // belongs to the hero at the same position.
    for (int n = 0; n < size; ++n) owners.push_back(1 + n % (armies - 1));
    cell.push_back(BattleRow(heroes, Level(p, k, p.battles), G::s_vs, unlock, rules, lineup,
                             stage_builder::ArmyStrings(plan), {bg}, owners));
  }
  return cell;
}

StageRow Tournament(const ActPlan& p) {
  // Opens about halfway through the act. Act 3 with 16 fights waits for fight 8, while act 4 with
  // 9 battles rounds up and waits for battle 5.
  int mode = G::s_vs, count = p.fights / 2;
  if (p.tournament_after_battle) mode = G::s_battle, count = CeilDiv(p.battles, 2);
  return Row(p.tournament_heroes, p.level_lo, mode, count, p.tournament_rules,
             Take(p.cast, 0, p.tournament_size), {}, {p.tournament_bg});
}

StageRow Story(int level, std::vector<std::string> cast, const std::string& bg) {
  // Story rows carry -2 as unlock mode and count where first duels and regular training rows carry
  // -1, so a test for -1 alone does not match them.
  return Row(1, level, -2, -2, {G::no_rule}, std::move(cast), {}, {bg});
}

StageRow Training(int level, int unlock_mode, int unlock_count) {
  return Row(1, level, unlock_mode, unlock_count, {G::no_rule}, kTrainingLineup, {}, {"village2"});
}

std::vector<std::vector<StageRow>> Act0() {
  // One cell per mode, indexed by the mode numbers. The tournament and team fight cells stay empty
  // in this act, so a reader must check the size before taking a first row.
  std::vector<std::vector<StageRow>> act(8);
  const std::vector<std::string> tutorial_bg = {"forest_mud", "forest_mud", "rock_dry",
                                                "trees_grass", "hill_dry", "village"};
  const std::vector<std::string> tutorial_cast = {"lucas", "z_villager01", "z_bandit01",
                                                  "z_dagger01", "z_infantry01", "z_archer01"};
  const int tutorial_rules[] = {G::r_tutorial_1, G::r_tutorial_2, G::r_tutorial_3,
                                G::r_tutorial_4, G::r_tutorial_5, G::r_tutorial_6};
  // The three tutorial arrays are parallel: entry k of each describes the same lesson, so a lesson
  // has to be added to all of them and to this bound.
  for (int k = 0; k < 6; ++k) {
    act[G::s_tutorial].push_back(Row(1, 1, -1, -1, {tutorial_rules[k]}, {tutorial_cast[k]}, {}, {tutorial_bg[k]}));
  }
  act[G::s_duel] = {
      Row(1, 1, -1, -1, {G::r_enemy_soldier_500_hp + G::r_add_3star_hero_when_clear}, {"z_axeman"}, {},
          {"forest_mud"}),
      Row(1, 2, -1, -1, {G::r_enemy_soldier_500_hp}, {"z_bandit01"}, {}, {"rock_dry"}),
      Row(1, 3, -1, -1, {G::no_rule}, {"jenny"}, {}, {"trees_grass"}),
  };
  // The first mission waits for the third duel, and the first battle and the training wait for the
  // third mission. Reordering or removing rows changes which stage those counts point at.
  act[G::s_mission] = {
      Row(3, 4, G::s_duel, 3, {G::r_player_1_backup}, {"z_sorcerer01", "z_swordsman01"},
          {";Hbd:$idHbi:zxi:#11Hb"}, {"story07d_ex"}),
      Row(3, 5, -1, -1, {G::r_player_1_backup}, {"z_bandit01", "z_dagger01", "z_axeman"},
          {":vvb:$adb;bbd:Hbk:#111"}, {"forest_mud"}),
      Row(3, 6, -1, -1, {G::r_player_1_backup + G::r_add_3star_hero_when_clear},
          {"z_swordsman01", "z_sorcerer01", "z_axeman"}, {":dbv:$iHbd>zxb:x.1:#12d"}, {"hill_dry"}),
  };
  act[G::s_story] = {Story(7, {"giggs", "z_bandit01", "z_dagger01"}, "story01")};
  act[G::s_battle] = {
      Row(3, 8, G::s_mission, 3, {G::no_rule}, {"giggs", "z_bandit01"}, {"$iiaa", "$bbdd"}, {"battle2s"}),
      BattleRow(3, 9, -1, -1, {G::r_enemy_final_blow, G::r_time_limit_15_min},
                {"jenny", "z_sorcerer01", "legge", "z_swordsman01"}, {"$iiaa", "$*iiaHc", "$*bbdk"},
                {"battle3mg"}, {1, 1, 2, 2}),
      Row(3, 9, -1, -1, {G::r_add_3star_hero_when_clear}, {"z_axeman", "giggs", "z_sickle01"},
          {"$iiaaHc", "$$bbdkHc"}, {"battle2m"}),
  };
  act[G::s_training] = {Training(1, G::s_mission, 3)};
  return act;
}

std::vector<ActPlan> RegularActs() {
  using R = Rules;
  // Entry 0 stays a blank plan so that the index equals the act number. Its counts are zero and
  // would be divided by, so it must not be passed to RegularAct.
  std::vector<ActPlan> acts(7);
  // The values are matched by position, and the leading six are all plain ints, so a swap would
  // compile unnoticed. Here they mean 6 duels, 4 missions, 4 battles, 6 team fights, and levels
  // from 9 over a span of 4.
  acts[1] = ActPlan{6, 4, 4, 6, 9, 4,
                    {"prison2_ex", "forest_night_ex", "trees_grass_night_ex", "prison_ex", "village"},
                    {"drew", "z_cavalry01", "shawn", "giggs", "z_infantry01", "jason", "gordon", "z_archer01",
                     "titto", "sinan", "z_bandit01", "livermore__0", "jenny", "z_dagger01", "legge"},
                    "vdbcia",
                    {R{G::no_rule}, R{G::r_no_jump}, R{G::r_enemy_1_5x_hp}, R{G::r_time_limit_3_min}},
                    {0, 0, 0, G::r_enemy_hp_regenerates, 0, G::r_enemy_15x_attack},
                    {2, 3, 2, 3},
                    {R{G::r_enemy_high_income}, R{G::r_you_can_ally_green}, R{G::r_hire_infantry_only},
                     R{G::r_enemy_final_blow, G::r_time_limit_20_min}},
                    G::r_add_3star_hero_when_clear,
                    4, 7, R{G::r_get_potion_every_1_defeat + G::r_add_4star_hero_when_clear}, "prison_ex", true,
                    "story02a", 1};
  acts[2] = ActPlan{12, 6, 6, 12, 10, 4,
                    {"story03a_ex", "story06a_ex", "temple", "forest_mud"},
                    {"taylor", "z_wrestler", "leo", "lucas", "z_sorcerer01", "vivian", "eason0", "z_cavalry01",
                     "drew", "giggs", "z_archer01", "sinan", "jason", "gordon", "livermore__0"},
                    "vdbciaws",
                    {R{G::no_rule}, R{G::r_no_guard}, R{G::r_enemy_2x_hp}, R{G::r_time_limit_2_min},
                     R{G::r_enemy_drain_blood}, R{G::r_enemy_1_5x_hp}, R{G::r_no_jump}, R{G::r_lose_mp_when_being_hit},
                     R{G::r_time_limit_1_min + G::r_add_3star_hero_when_clear, G::r_enemy_1_5x_hp},
                     R{G::r_enemy_unlimited_mp}, R{G::r_get_mp_by_attack}, R{G::r_enemy_hp_regenerates}},
                    {0, G::r_enemy_15x_attack, 0, G::r_no_jump, 0, G::r_enemy_hp_regenerates},
                    {2, 3, 2, 3, 4, 3},
                    {R{G::r_enemy_money_200}, R{G::r_you_can_ally_green_2_troop}, R{G::r_hire_archer_only},
                     R{G::r_enemy_team1_team2_ally}, R{G::r_enemy_final_blow}, R{G::r_enemy_ambush}},
                    G::r_add_3star_hero_when_clear,
                    4, 9, R{G::r_get_potion_every_1_defeat + G::r_add_4star_hero_when_clear}, "temple", true,
                    "story03a", 1};
  acts[3] = ActPlan{16, 12, 8, 16, 13, 5,
                    {"story04a_ex", "story04b_ex", "story06d_ex", "desert_ex"},
                    {"iczzy", "z_sickle01", "heater", "z_swordsman01", "leo", "taylor", "z_wrestler", "vivian",
                     "eason0", "z_sorcerer01", "legge", "sinan", "gordon", "z_cavalry01", "titto", "lucas"},
                    "vdbciawskz",
                    {R{G::no_rule}, R{G::r_enemy_2x_hp}, R{G::r_no_guard}, R{G::r_time_limit_2_min},
                     R{G::r_enemy_unlimited_mp}, R{G::r_player_mp_stop_if_no_hit_for_7s}, R{G::r_enemy_2_5x_hp},
                     R{G::r_your_mp_dont_regenerates}},
                    {0, G::r_enemy_hp_regenerates, G::r_enemy_15x_attack, 0, G::r_no_guard,
                     G::r_player_hp_lose_if_no_hit_for_7s, 0, G::r_enemy_drain_blood},
                    {2, 3, 4, 2, 3, 4, 3, 4},
                    {R{G::r_enemy_high_income}, R{G::r_enemy_ally_at_middle}, R{G::r_enemy_team13_team24_ally},
                     R{G::r_hire_bandit_only}, R{G::r_you_can_ally_green_cheat}, R{G::r_enemy_team1_team2_team3_ally},
                     R{G::r_enemy_castle_hp_x_2}, R{G::r_enemy_earn_when_someone_out, G::r_time_limit_20_min}},
                    G::r_add_4star_hero_when_clear,
                    6, 12, R{G::r_get_potion_every_2_defeat + G::r_add_5star_hero_when_clear}, "story03a_ex", false,
                    "story04a", 1};
  acts[4] = ActPlan{16, 12, 9, 16, 16, 5,
                    {"story06d2_ex", "story07b_ex", "desert", "rock_dry"},
                    {"raye", "z_axeman", "yaga", "heater", "z_woman01", "iczzy", "livermore__0", "z_swordsman01",
                     "eason0", "leo", "z_sickle01", "taylor", "vivian", "legge", "z_wrestler", "sinan"},
                    "vdbciawskzx^",
                    {R{G::no_rule}, R{G::r_enemy_2_5x_hp}, R{G::r_enemy_15x_attack}, R{G::r_time_limit_3_min},
                     R{G::r_no_jump_attack_to_get_mp}, R{G::r_enemy_15x_attack_and_drain_blood}, R{G::r_enemy_3x_hp},
                     R{G::r_player_mp_stop_if_no_hit_for_7s}},
                    {0, G::r_enemy_15x_attack_and_unlimited_mp, 0, G::r_lose_mp_when_being_hit,
                     G::r_enemy_hp_regenerates, 0, G::r_get_mp_by_attack_and_enemy_15x_attack, G::r_no_jump},
                    {2, 3, 4, 3, 2, 4, 3, 4, 3},
                    {R{G::r_all_money_200}, R{G::r_you_can_ally_green_cheat2}, R{G::r_enemy_up_ad_3},
                     R{G::r_enemy_team1_team2_ally}, R{G::r_hire_villager_and_woman_only}, R{G::r_enemy_up_money_5},
                     R{G::r_enemy_hire_cavalry_only}, R{G::r_enemy_team1_team2_ally, G::r_enemy_castle_hp_x_3},
                     R{G::r_enemy_ambush, G::r_time_limit_15_min}},
                    G::r_add_4star_hero_when_clear,
                    5, 10, R{G::r_get_potion_every_2_defeat + G::r_add_5star_hero_when_clear}, "story07b_ex", true,
                    "story05a", 1};
  acts[5] = ActPlan{16, 12, 12, 16, 19, 4,
                    {"desertnight_ex", "desertnight", "prison", "hill_dry"},
                    {"yaga", "z_iceman", "eason", "saws", "z_skull", "raye", "heater", "z_axeman", "iczzy",
                     "livermore__0", "eason0", "z_swordsman01", "leo", "z_sorcerer01", "vivian", "jason"},
                    "vdbciawskzx!@",
                    {R{G::no_rule}, R{G::r_enemy_3x_hp}, R{G::r_enemy_15x_attack_and_unlimited_mp},
                     R{G::r_time_limit_2_min}, R{G::r_player_hp_lose_if_no_hit_for_7s},
                     R{G::r_enemy_15x_attack_and_unlimited_mp_and_drain_blood}, R{G::r_enemy_4x_hp},
                     R{G::r_get_potion_every_3_defeat_and_you_lose_mp_when_no_hit_7s}},
                    {0, G::r_enemy_15x_attack, G::r_enemy_hp_regenerates, 0,
                     G::r_enemy_15x_attack_and_unlimited_mp_you_lose_mp_when_no_hit_7s, G::r_no_guard,
                     G::r_enemy_drain_blood, 0},
                    {2, 3, 4, 3, 4, 2, 3, 4, 3, 4, 2, 4},
                    {R{G::r_you_fix_money_1000, G::r_time_limit_10_min}, R{G::r_enemy_ally_at_middle},
                     R{G::r_enemy_team13_team24_ally}, R{G::r_you_can_ally_green_cheat3},
                     R{G::r_enemy_team1_team2_team3_ally}, R{G::r_hire_cavalry_only},
                     R{G::r_enemy_die_join_remain}, R{G::r_enemy_up_ad_3, G::r_time_limit_20_min},
                     R{G::r_enemy_team1_team2_ally, G::r_enemy_castle_hp_x_2}, R{G::r_enemy_earn_when_someone_out},
                     R{G::r_enemy_up_money_3}, R{G::r_enemy_final_blow, G::r_enemy_castle_hp_x_3}},
                    G::r_add_5star_hero_when_clear,
                    6, 11, R{G::r_get_potion_every_3_defeat + G::r_add_5star_hero_when_clear}, "desertnight_ex", false,
                    "story06a", 21};
  acts[6] = ActPlan{16, 16, 16, 16, 22, 4,
                    {"story06c_ex", "prison2", "story07d_ex", "temple"},
                    {"saws", "z_axeman", "livermore", "azrael", "z_skull", "eason", "yaga", "z_iceman", "raye",
                     "heater", "iczzy", "z_sorcerer01", "eason0", "leo", "z_swordsman01", "vivian"},
                    "vdbciawskzx!@^",
                    {R{G::no_rule}, R{G::r_enemy_4x_hp}, R{G::r_enemy_15x_attack_and_unlimited_mp_and_drain_blood},
                     R{G::r_time_limit_1_min}, R{G::r_enemy_5x_hp}, R{G::r_player_mp_stop_if_no_hit_for_7s},
                     R{G::r_enemy_3x_hp, G::r_no_guard}, R{G::r_lose_mp_when_being_hit}},
                    {0, G::r_enemy_15x_attack_and_unlimited_mp, G::r_enemy_hp_regenerates,
                     G::r_enemy_15x_attack_and_drain_blood, 0, G::r_player_hp_lose_if_no_hit_for_7s},
                    {3, 2, 4, 3, 4, 2, 3, 4, 2, 4, 3, 4, 2, 3, 4, 2},
                    {R{G::r_enemy_ally_at_middle}, R{G::r_enemy_money_200},
                     R{G::r_enemy_die_join_remain, G::r_time_limit_12_min, G::r_you_fix_money_500},
                     R{G::r_enemy_team1_team2_ally}, R{G::r_enemy_team13_team24_ally}, R{G::r_enemy_up_ad_3},
                     R{G::r_you_can_ally_green}, R{G::r_enemy_team1_team2_team3_ally}, R{G::r_enemy_ambush},
                     R{G::r_enemy_castle_hp_x_3}, R{G::r_enemy_earn_when_someone_out},
                     R{G::r_enemy_up_money_3, G::r_enemy_castle_hp_x_2}, R{G::r_time_limit_40_min},
                     R{G::r_you_can_ally_green_cheat2, G::r_enemy_final_blow}, R{G::r_enemy_die_join_remain},
                     R{G::r_enemy_final_blow, G::r_enemy_ambush}},
                    G::r_add_5star_hero_when_clear,
                    6, 12, R{G::r_get_potion_every_3_defeat + G::r_add_6star_hero_when_clear}, "story06c_ex", true,
                    "story07a", 1};
  return acts;
}

std::vector<std::vector<StageRow>> RegularAct(const ActPlan& p, int act, int* c2, int* c3, int* c4) {
  // The tutorial cell stays empty in acts 1 to 6.
  std::vector<std::vector<StageRow>> cells(8);
  cells[G::s_duel] = Duels(p);
  cells[G::s_mission] = Missions(p, act);
  // Uses the top of the act's level range, which is 9 + 4 - 1 = 12 in act 1, the same level as the
  // last duel.
  cells[G::s_story] = {Story(p.level_lo + p.level_span - 1, Take(p.cast, 0, 3), p.story_bg)};
  cells[G::s_battle] = Battles(p, act, c2, c3, c4);
  cells[G::s_tournament] = {Tournament(p)};
  cells[G::s_vs] = Fights(p);
  cells[G::s_training] = {Training(p.training_level, -1, -1)};
  return cells;
}

// Acts 7 and 8: one row per mode that no menu plays.
std::vector<std::vector<StageRow>> StubAct() {
  // Keeps the same eight cells as a real act, so indexing by mode number stays in range for these
  // acts too.
  std::vector<std::vector<StageRow>> cells(8);
  cells[G::s_duel] = {Stub(1, -1, G::r_no_repeat_hero_all)};
  cells[G::s_mission] = {Stub(1, -1, G::r_no_repeat_hero_all)};
  cells[G::s_story] = {Stub(1, -2, G::r_no_repeat_hero_all)};
  StageRow battle = Stub(0, -1, G::no_rule);
  battle.backgrounds = {"m"};
  battle.length = 8;
  cells[G::s_battle] = {battle};
  cells[G::s_tournament] = {Stub(1, -1, G::r_get_potion_every_2_defeat)};
  cells[G::s_vs] = {Stub(0, -1, G::r_enemy_1_backup)};
  cells[G::s_training] = {StageRow{}};
  return cells;
}

void ApplyTellingRows(std::vector<std::vector<std::vector<StageRow>>>& s) {
  // Act 1's third team fight: two heroes a side, one and two backups.
  StageRow& fight = s[1][G::s_vs][2];
  // Four names are needed to fit the computed rules: the third fight has 3 heroes with 1 backup,
  // so 2 on the field, and 2 enemy backups beside 2 fighting enemies. Level, unlock and rules stay
  // as Fights set them.
  fight.lineup = {"livermore__0", "giggs", "titto", "sinan"};
  fight.backgrounds = {"story06d2_ex"};
  // Act 2's ninth duel: a one-minute bout with the swordsman.
  StageRow& duel = s[2][G::s_duel][8];
  // Only the opponent and background change. The one-minute limit comes from entry 8 of act 2's
  // duel rules, so changing that list's order or length would separate this row from its rule.
  duel.lineup = {"eason0"};
  duel.backgrounds = {"temple"};
}

std::vector<std::vector<std::vector<StageRow>>> MakeStageSetting() {
  std::vector<std::vector<std::vector<StageRow>>> s;
  s.push_back(Act0());
  // The cursors are locals, so every rebuild starts from the same positions and yields the same
  // backgrounds.
  int c2 = 2, c3 = 1, c4 = 0;  // act 0 took battle2s, battle2m and battle3mg
  std::vector<ActPlan> plans = RegularActs();
  for (int act = 1; act <= 6; ++act) s.push_back(RegularAct(plans[act], act, &c2, &c3, &c4));
  s.push_back(StubAct());
  s.push_back(StubAct());
  // Runs last because it edits finished rows by fixed position; the rows must already exist.
  ApplyTellingRows(s);
  return s;
}

std::vector<std::vector<bool>> MakeCardAllow() {
  const std::vector<bool> all(8, true);
  // The flags are positional, one per mode number, and are not tied to the named constants.
  // Renumbering the modes would change what these rows mean without a compile error.
  const std::vector<bool> not_duel = {true, false, true, true, true, true, true, true};
  const std::vector<bool> card4 = {false, false, true, true, false, false, true, true};
  const std::vector<bool> card5 = {false, false, true, true, true, false, true, true};
  const std::vector<bool> battle_only = {false, false, false, false, true, false, false, false};
  // Every card starts out allowed in all modes, so 0 to 3, 11, 12 and 16, which are not mentioned
  // below, stay unrestricted. Cards 4 and 5 differ only at position 4.
  std::vector<std::vector<bool>> allow(20, all);
  allow[4] = card4;
  allow[5] = card5;
  for (int card : {6, 7, 8, 9, 10}) allow[card] = not_duel;
  for (int card : {13, 14, 15, 17, 18, 19}) allow[card] = battle_only;
  return allow;
}

// The static initializer: fills the catalogue once, before main.
const bool kCatalogueFilled = (Global::ResetCatalogue(), true);

}  // namespace

// Replaces every table in full, so it can run again to restore the starting contents. References
// into the old rows do not survive such a call.
void Global::ResetCatalogue() {
  stage_setting = MakeStageSetting();
  // This list and the three option lists have eight entries each, while stage_setting has nine
  // acts, so an index valid there is not always valid here. Some entries are deliberately usable
  // only as empty lists.
  training_bg = {
      {"forest_mud", "rock_dry", "trees_grass", "hill_dry", "story07d_ex", "village"},
      {"prison2_ex", "forest_night_ex", "trees_grass_night_ex", "prison_ex", "village2"},
      {"story03a_ex", "story06a_ex", "temple"},
      {"story04a_ex", "story04b_ex", "story06d_ex", "desert_ex"},
      {"story06d2_ex", "story07b_ex"},
      {"desertnight_ex"},
      {"story06c_ex"},
      {},
  };
  act_enemy_option = {
      {"vivian", "giggs", "eason0", "jenny", "titto"},
      {"gordon", "drew", "shawn", "jason"},
      {"legge", "taylor", "sinan", "lucas", "leo"},
      {"iczzy"},
      {"raye", "heater", "livermore__0"},
      {"yaga", "eason"},
      {"saws", "livermore"},
      {},
  };
  act_soldier_option = {
      {"z_villager01", "z_dagger01", "z_bandit01"},
      {"z_cavalry01", "z_infantry01", "z_archer01"},
      {"z_wrestler", "z_sorcerer01"},
      {"z_sickle01", "z_swordsman01"},
      {},
      {"z_iceman", "z_skull"},
      {"z_axeman"},
      {},
  };
  my_soldier_option = {
      {"z_infantry01", "z_archer01"}, {}, {"z_cavalry01"}, {}, {"z_swordsman01"}, {}, {}, {},
  };
  card_allow_at_mode = MakeCardAllow();
}

std::string Global::UnitOfLetter(char letter) {
  switch (letter) {
    case 'v': return "z_villager01";
    case 'd': return "z_dagger01";
    case 'b': return "z_bandit01";
    case 'c': return "z_cavalry01";
    case 'i': return "z_infantry01";
    case 'a': return "z_archer01";
    case 'w': return "z_wrestler";
    case 's': return "z_sorcerer01";
    case 'k': return "z_sickle01";
    case 'z': return "z_swordsman01";
    case '!': return "z_iceman";
    case '@': return "z_skull";
    case 'x': return "z_axeman";
    case '^': return "z_woman01";
    case 'h':
    case 'm':
    case 't': return "";  // mount letters are never units
    default: break;
  }
  // Lowercase letters without a case of their own fall back to the villager, so 'e' gives
  // z_villager01. Capitals and other unlisted characters give an empty string, which callers have
  // to treat as no unit.
  if (letter >= 'a' && letter <= 'z') return "z_villager01";
  return "";
}

// Takes either case. Each letter with a mount gives an empty string in UnitOfLetter, so no
// character counts as both a mount and a unit.
std::string Global::MountOfLetter(char letter) {
  switch (letter) {
    case 'H':
    case 'h': return "horse";
    case 'M':
    case 'm': return "horse_monster";
    case 'T':
    case 't': return "horse_triceratops";
    default: return "";
  }
}

std::string Global::SptIdOfRef(const std::string& ref) {
  size_t n = ref.size();
  // Drops a suffix of two underscores and one character, whatever that character is: livermore__0
  // becomes livermore. At least two characters must come before the suffix, and only one suffix is
  // removed.
  if (n > 4 && ref[n - 3] == '_' && ref[n - 2] == '_') return ref.substr(0, n - 3);
  return ref;
}

Global::CharRef Global::CutCharRef(const std::string& ref) {
  size_t n = ref.size();
  if (n > 4 && ref[n - 3] == '_' && ref[n - 2] == '_') {
    char digit = ref[n - 1];
    // Only 3, 4 and 0 become a letter here. With another last character the ref comes back whole
    // and with an empty second part, although SptIdOfRef would still cut its suffix.
    if (digit == '3') return {ref.substr(0, n - 3), "d"};
    if (digit == '4') return {ref.substr(0, n - 3), "e"};
    if (digit == '0') return {ref.substr(0, n - 3), "a"};
  }
  return {ref, ""};
}

std::string Global::DuplicateLookRef(const std::string& ref) {
  // Only looks heroes up and records nothing, so the answer depends on what has been entered in
  // gamesetup_hero_assigned_to before the call.
  auto fielded = [](const char* id) { return gamesetup_hero_assigned_to.count(id) > 0; };
  // The refs eason and eason0 count as the same hero, so either one makes the other a duplicate.
  bool duplicate = gamesetup_hero_assigned_to.count(ref) > 0 || (ref == "eason0" && fielded("eason")) ||
                   (ref == "eason" && fielded("eason0"));
  if (duplicate) return ref + "__3";
  // Reached only when livermore__0 itself is not yet assigned; otherwise the duplicate rule above
  // has already answered. CutCharRef splits the result into livermore and "e" instead of the "a"
  // that livermore__0 gives.
  if (ref == "livermore__0" && fielded("livermore")) return "livermore__4";
  return ref;
}
