#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "runner/MatchKeyEvent.h"
#include "world/MatchChoice.h"

class HeadlessPlatform;

// The headless match runner:
//
//   kordavine --headless --match MODE/ACT/STAGE [--heroes ID,ID...] [--card N]
//             [--story ID] [--keys FILE] [--record-keys FILE] [--seed S]
//             [--ticks N] [--hash-every K] [--ai-vs-ai] [--screenshot-at T FILE.png]...
//             [--package DIR] [--data-dir DIR] [--trace]
//   kordavine --list-stages
//
// Story stages play the act's story; a mission stage plays the story its wave
// string makes unless --story names one from the story list; a training stage
// plays the one --story names.
// It loads the stage frame by frame with the game's loader, builds the match,
// then runs N ticks (each: its key events, the match tick, the drawing) and
// prints "tick T HASH" after every K-th tick, then "end T RESULT winTeam W
// winWaitC C" (RESULT: won or lost once the result is booked, else undecided)
// and one line per character in id order:
// "obj ID SPRITE team T hp H x X z Z act G/T/I".
// With --ai-vs-ai player 1 is played by an autopilot through the pad's key
// entry points (MatchAutopilot says what it does), from its own generator
// seeded by --seed; every other character runs the game's AI. Its keys join
// those of --keys and are written by --record-keys.
// In battle matches, while bt_autohire is on, the runner hires army 0's
// emptied affordable slots from step 100 on, as the hire bar would.
// Every tick is drawn (the drawing's flags are part of the match); each
// --screenshot-at writes the composited stage after tick T (1 is the first) as
// a PNG, which changes nothing in the match.
// --list-stages prints every stage --match takes instead, one MODE/ACT/STAGE a
// line. Exit status (platform/api/ExitStatus.h): 0 done, 1 missing data or a
// file that cannot be written (named on standard error), 2 a bad argument or
// key file (the line at fault on standard error).
struct MatchRunner {
  struct Options {
    MatchChoice choice;
    std::string keys;
    std::string record_keys;
    uint64_t seed = 1;
    int64_t ticks = 1980;
    int64_t hash_every = 100;
    bool ai_vs_ai = false;
    bool trace = false;
    bool list_stages = false;
    std::string package_dir;
    std::string data_dir;
    struct Shot {
      int64_t tick = 0;
      std::string path;
    };
    std::vector<Shot> screenshots;
    // Called just before the first tick and just after the last one (the
    // benchmarks time the ticks apart from the load); empty: nothing.
    std::function<void()> ticks_begin, ticks_end;
    // Called after each tick is drawn with its number (1 is the first),
    // before that tick's screenshots are written; empty: nothing.
    std::function<void(int64_t)> tick_drawn;
  };

  // Puts every static module a match uses back as a fresh process has it,
  // attaches `platform` as the game's platform and sets up the tables a match
  // reads (character relations, story list, mini-map); on leaving, releases
  // the world and the stage pictures and detaches the platform again. So a
  // session prints the lines of a fresh process, whatever ran before it.
  class Session {
   public:
    explicit Session(HeadlessPlatform& platform);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
  };

  // Loads what the chosen stage needs (MatchChoice::Apply first), one loader
  // state per frame of `platform`, as the fight screen does; false with the
  // reason on `err`.
  static bool LoadStage(HeadlessPlatform& platform, std::ostream& err);
  // Whether a command line asks for a match run.
  static bool Wanted(int argc, char** argv);
  // Every stage of the catalogue's playable acts, one MODE/ACT/STAGE a line,
  // by mode, act and stage.
  static void ListStages(std::ostream& out);
  // Parses the whole command line; false with a message for a bad one.
  static bool ParseArgs(int argc, char** argv, Options* options, std::string* error);
  // Runs a parsed match, writing its lines to `out` and problems to `err`.
  static int Run(const Options& options, std::ostream& out, std::ostream& err);
  // Parses and runs; the program entry's whole job for a match run. The
  // package folder is `default_package_dir` unless --package names one.
  static int Main(int argc, char** argv, const std::string& default_package_dir, std::ostream& out,
                  std::ostream& err);

  // The runner's part of the program's help.
  static const char* const kUsage;
};
