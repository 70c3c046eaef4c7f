#pragma once
#include <string>
#include <vector>

#include "data/StageRow.h"

// Small helpers that write catalogue rows in their positional forms and
// generate the regular rows' army and wave strings, so the authored tables in
// Global_catalogue.cpp stay short and readable.
namespace stage_builder {

// A full row of 8 positions.
StageRow Row(int hero_count, int level, int unlock_mode, int unlock_count, std::vector<int> rules,
             std::vector<std::string> lineup, std::vector<std::string> strings,
             std::vector<std::string> backgrounds);
// A battle row of 9 positions: a full row with the army of each enemy.
StageRow BattleRow(int hero_count, int level, int unlock_mode, int unlock_count, std::vector<int> rules,
                   std::vector<std::string> lineup, std::vector<std::string> strings,
                   std::vector<std::string> backgrounds, std::vector<int> armies);
// A stub of the unplayed acts: positions 0 to 5 only.
StageRow Stub(int hero_count, int unlock, int rule);

// `count` entries of `pool`, starting at `start` and walking it cyclically.
std::vector<std::string> Take(const std::vector<std::string>& pool, int start, int count);

// The army strings of a battle: army 0 hires from `player_units`, the others
// from `enemy_units`; `act` raises the enemies' money and troop count, and the
// flags add the marks their rules announce.
struct ArmyPlan {
  int armies = 2;
  int act = 0;
  int stage = 0;
  std::string player_units = "ia";
  std::string enemy_units = "ia";
  bool final_blow = false;
  bool ambush = false;
  int player_money = -1;  // "$" marks of army 0; -1: one
  int enemy_money = -1;   // "$" marks of every other army; -1: more with the act
};
std::vector<std::string> ArmyStrings(const ArmyPlan& plan);

// A wave string of `sections` sections over the unit letters of the act, with
// one hireling in the second section and the hero groups (`heroes` in all) in
// the last.
std::string WaveString(const std::string& units, int sections, int heroes, int stage);

}  // namespace stage_builder
