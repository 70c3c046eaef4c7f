#pragma once
#include <string>
#include <variant>

// A cell that shows a number or a composed text ("---", "5+2").
using SummaryValue = std::variant<int, std::string>;

// One column of the results table: a participant of the finished match,
// written by the stage end in slot order.
struct SummaryRow {
  int team = 0;
  std::string spt_id;
  std::string t;  // role label in the language of the booking
  std::string id;
  int hpattack = 0;
  int herokill = 0;
  int soldierkill = 0;
  std::string status;
  SummaryValue exp = 0;
  SummaryValue lv = 1;
};

// An owned hero that rose a level in the match, for the level-up pop-up.
struct LevelUpEntry {
  std::string id;
  std::string t;
};

// The text a cell shows.
inline std::string SummaryText(const SummaryValue& v) {
  return std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v)) : std::get<std::string>(v);
}
