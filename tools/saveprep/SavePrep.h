#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A save store made ready for a test run: the act reached, the open stages of
// that act, the heroes owned, the card counts and the first-run flags,
// written into the database that `kordavine --data-dir D` opens.
struct SavePrepOptions {
  std::string data_dir;
  int act = -1;
  std::vector<std::pair<int, int>> stages;  // (mode, open count) of the act reached
  std::vector<std::string> heroes;          // owned besides lucas
  std::optional<int> cards;                 // every card's count
  bool intro_done = false;
  std::optional<int> tutorial_done;
  std::string lang;  // empty: left as start-up chooses it
};

// Parses the words after the program name; false with the offending argument
// named in `error`.
bool ParseSavePrepArgs(const std::vector<std::string>& args, SavePrepOptions* out, std::string* error);

// Writes the store through Global's own operations; false with the reason.
// Global's state is left as the written store gives it.
bool WriteSavePrep(const SavePrepOptions& options, std::string* error);

extern const char kSavePrepUsage[];
