/*
 * Fills catalogue rows whose `length` tells readers which positions count, and generates army and
 * wave strings from a stage number. The generators use no randomness, so equal arguments give
 * equal strings. Both build on one helper that walks the unit letters cyclically, and different
 * start offsets vary the result from army to army and section to section.
 */
#include "data/StageBuilder.h"

#include <utility>

namespace stage_builder {

StageRow Row(int hero_count, int level, int unlock_mode, int unlock_count, std::vector<int> rules,
             std::vector<std::string> lineup, std::vector<std::string> strings,
             std::vector<std::string> backgrounds) {
  StageRow row;
  row.hero_count = hero_count;
  row.level_number = level;
  row.unlock_mode = unlock_mode;
  row.unlock_count = unlock_count;
  row.rules = std::move(rules);
  row.lineup = std::move(lineup);
  row.strings = std::move(strings);
  row.backgrounds = std::move(backgrounds);
  // Length 8 covers positions 0 to 7, so Has(8) stays false and `armies` counts as absent.
  row.length = 8;
  return row;
}

StageRow BattleRow(int hero_count, int level, int unlock_mode, int unlock_count, std::vector<int> rules,
                   std::vector<std::string> lineup, std::vector<std::string> strings,
                   std::vector<std::string> backgrounds, std::vector<int> armies) {
  StageRow row = Row(hero_count, level, unlock_mode, unlock_count, std::move(rules), std::move(lineup),
                     std::move(strings), std::move(backgrounds));
  row.armies = std::move(armies);
  // Replaces the 8 set by Row; without it Has(8) would hide the armies just stored.
  row.length = 9;
  return row;
}

StageRow Stub(int hero_count, int unlock, int rule) {
  StageRow row;
  row.hero_count = hero_count;
  row.level_number = 0;
  row.unlock_mode = unlock;
  row.unlock_count = unlock;
  row.rules = {rule};
  row.length = 6;
  return row;
}

std::vector<std::string> Take(const std::vector<std::string>& pool, int start, int count) {
  std::vector<std::string> out;
  if (pool.empty()) return out;
  // Wraps at the end: three entries with start 2 and count 4 give entries 2, 0, 1, 2.
  for (int n = 0; n < count; ++n) out.push_back(pool[(start + n) % pool.size()]);
  return out;
}

namespace {

// `count` hire letters walked from `units`; cavalry always rides.
std::string Units(const std::string& units, int start, int count) {
  // `units` must not be empty, as its size is the divisor below. The added 'H' does not use up the
  // count: "ic" from 1 with count 3 gives "HciHc".
  std::string out;
  for (int n = 0; n < count; ++n) {
    char letter = units[(start + n) % units.size()];
    if (letter == 'c') out += 'H';
    out += letter;
  }
  return out;
}

}  // namespace

std::vector<std::string> ArmyStrings(const ArmyPlan& plan) {
  std::vector<std::string> out;
  for (int army = 0; army < plan.armies; ++army) {
    std::string s;
    if (army == 0) {
      // A negative amount selects the default of one mark, while 0 really writes none.
      s += std::string(plan.player_money < 0 ? 1 : plan.player_money, '$');
      s += Units(plan.player_units, plan.stage, 3 + plan.act / 2);
    } else {
      s += std::string(plan.enemy_money < 0 ? 1 + plan.act / 2 : plan.enemy_money, '$');
      if (plan.final_blow) s += '*';
      // Odd armies get one letter more: in act 2, army 1 hires 3 + 1 + 1 = 5 letters and army 2
      // hires 4.
      s += Units(plan.enemy_units, plan.stage + army, 3 + plan.act / 2 + army % 2);
      if (plan.ambush) {
        // Groups spring at 30 % and 60 % of the stage width, near and far.
        s += ":230" + Units(plan.enemy_units, army, 2) + ":160" + Units(plan.enemy_units, army + 1, 3);
      }
    }
    out.push_back(s);
  }
  return out;
}

std::string WaveString(const std::string& units, int sections, int heroes, int stage) {
  static const char* kBreaks[] = {":", ";", ">", "|"};
  std::string s;
  for (int sec = 0; sec < sections; ++sec) {
    // The break depends on stage and section: stage 3, section 1 takes index 4 % 4 = 0, a ":", and
    // that section then has 2 + 4 % 3 = 3 letters.
    if (sec > 0) s += kBreaks[(stage + sec) % 4];
    if (sec == 1) s += "$" + Units(units, stage, 1);
    s += Units(units, stage + sec * 2, 2 + (stage + sec) % 3);
    if (sec == sections - 1) {
      s += '#';
      // Heroes come in groups of at most three, each with a guard behind it.
      for (int left = heroes; left > 0; left -= 3) {
        int group = left < 3 ? left : 3;
        s += std::to_string(group) + Units(units, stage + left, 1);
      }
    }
  }
  return s;
}

}  // namespace stage_builder
