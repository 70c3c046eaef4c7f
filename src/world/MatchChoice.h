#pragma once
#include <string>
#include <vector>

// A stage to play, as the command line names it: "MODE/ACT/STAGE", the heroes,
// the card and, for mission and training stages, the story to play. The match
// runner and the shell's test entry share this parser and its mode names.
struct MatchChoice {
  int mode = -1;
  int act = -1;
  int stage = -1;
  std::vector<std::string> heroes;  // empty: the stage's hero count from the hero table
  int card = -1;                    // -1: none
  std::string story;                // empty: none

  // The mode of a name ("duel", "mission", "story", "battle", "tournament",
  // "vs", "training"), -1 for any other text.
  static int ModeOfName(const std::string& name);
  static std::string NameOfMode(int mode);

  // Each parser leaves the choice as it was and explains what is wrong when
  // the text does not fit.
  bool ParseStage(const std::string& text, std::string* error);
  // Hero ids separated by commas.
  bool ParseHeroes(const std::string& text, std::string* error);
  bool ParseCard(const std::string& text, std::string* error);
  bool ParseStory(const std::string& text, std::string* error);

  // The acts a player can reach; the catalogue's later acts are not played.
  static constexpr int kLastPlayableAct = 6;

  // Against Global's tables (the catalogue, the hero table and the story
  // list must be built): the act is one a player can reach, the stage
  // exists and names a background, the heroes
  // are distinct heroes and no more than the stage takes, the card is allowed
  // in the mode, a story is named only for mission and training stages and is
  // in the story list. Fills in the default heroes.
  bool Check(std::string* error);

  // Makes the choice Global's: act, mode, stage and background, the game
  // setup's heroes and card, the stage rules, the stage level and, for story
  // stages, the act's story (mission and training stages: the named one).
  void Apply() const;

  // Starts Global's loader on what the applied stage needs: its story's
  // sprites and backgrounds, and the background of a mission or training
  // stage. Loading then goes on one frame at a time.
  static void StartStageLoad();
};
