/*
 * Checks a headless match runner mostly from outside: the fixture starts the program as a child
 * process, then compares its exit status, standard output and standard error. Some tests call
 * MatchRunner::Run inside the test process instead, where they can hook the end of the ticks,
 * watch the trace or read the globals a match leaves behind. Most checks rest on repeatability:
 * the same arguments must print the same bytes, whether the keys come from a file, a recording or
 * the autopilot. Inputs are written under the fixture's folder before the run that reads them, and
 * many tests skip when the data pack has no global.dat.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "data/Global.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"
#include "platform/codec/amf/AmfValue.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/codec/png/Png.h"
#include "platform/store/FolderLock.h"
#include "platform/store/SqliteStore.h"
#include "support/RunProgram.h"
#include "support/StoreLock.h"
#include "support/TempDir.h"
#include "runner/MatchRunner.h"
#include "world/World.h"

namespace {

// The environment variable wins over the compiled-in path, and the two are used differently:
// KORDAVINE_BUILD_DIR=/b gives /b/data, while KORDAVINE_PACK_DIR is taken whole. A variable that
// is set but empty still counts as set and gives the relative path "data".
std::filesystem::path PackDir() {
  if (const char* build = std::getenv("KORDAVINE_BUILD_DIR")) return std::filesystem::path(build) / "data";
  return KORDAVINE_PACK_DIR;
}

// Binary mode keeps the bytes unchanged, which the picture and recording comparisons need. A file
// that cannot be opened reads as an empty string, so a caller cannot tell a missing file from an
// empty one.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Splits on runs of whitespace and knows nothing of quoting: a path with a space becomes two
// words, and '' stays a word of two quote characters rather than an empty argument.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Runs the program with `args`, capturing both streams.
class MatchRunnerTest : public ::testing::Test {
 protected:
  RunResult Run(const std::string& args) { return RunProgram(KORDAVINE_EXE, args, dir.path()); }
  // Reads the command line `line` (the program's name first) into `options`.
  void Parse(const std::string& line, MatchRunner::Options* options) {
    // argv points into these strings, so the vector is filled completely before a pointer is taken
    // and has to live until ParseArgs returns.
    std::vector<std::string> words = Words(line);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    std::string error;
    // The list has no closing null pointer as a real argv has; the count alone marks its end. A
    // failed ASSERT leaves just this function, which is why callers wrap Parse in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(MatchRunner::ParseArgs(static_cast<int>(argv.size()), argv.data(), options, &error)) << error;
  }
  // Runs the command line `line` in this process, keeping what it writes to
  // standard output in `out`.
  void RunInProcess(const std::string& line, std::string* out = nullptr) {
    MatchRunner::Options options;
    ASSERT_NO_FATAL_FAILURE(Parse(line, &options));
    std::ostringstream said, err;
    ASSERT_EQ(MatchRunner::Run(options, said, err), 0) << err.str();
    // Reached only when the run returned 0, so after a failure the caller's string keeps its old
    // content.
    if (out) *out = said.str();
  }
  // The line-by-line check of the first test depends on these numbers: 300 ticks with a hash every
  // 50 make six tick lines. `extra` goes last, after a space, so it can be empty or hold further
  // options.
  std::string Duel(const std::string& extra) {
    return "--headless --match duel/0/0 --heroes lucas --ticks 300 --hash-every 50 --package " + PackDir().string() +
           " " + extra;
  }
  // `name` may contain folders, as in package/story/story01.xml, but they must exist already,
  // because a stream creates none and a failed open is not reported here. An existing file is
  // replaced. The temporary stream closes at the end of its statement, so the text is written out
  // before the path is returned.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto p = dir.path() / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  TempDir dir;
};

// Makes three runs: one that records, one that does not, and one fed with the recording. The
// second shows that recording leaves the output alone, the third that a recording holds enough to
// repeat the match.
TEST_F(MatchRunnerTest, ADuelRunsTheSameTwiceAndReplaysItsRecordedKeys) {
  // GTEST_SKIP returns from the test body, so nothing below it runs. The one file global.dat
  // stands for the whole pack.
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  // Tick 40 carries press, release and press of the same key, so the match and the recorder must
  // keep the order within a tick, not just the set of keys. The comments and the extra spaces are
  // there to be dropped.
  const auto keys = Write("keys.txt",
                          "# walk right, jump, attack twice\n"
                          "0 press r\n"
                          "30 press j   # a jump\n"
                          "31 release j\n"
                          "40 press a\n"
                          "40 release a\n"
                          "40 press a\n"
                          "41 special A\n"
                          "90 release r\n"
                          "100 press 68\n");
  const auto record = dir.path() / "record.txt";
  const RunResult first = Run(Duel("--keys " + keys.string() + " --record-keys " + record.string()));
  ASSERT_EQ(first.status, 0) << first.err;
  const RunResult second = Run(Duel("--keys " + keys.string()));
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(first.out, second.out);
  const std::string recorded = ReadFile(record);
  // The recording is the plain form of the key file: "30 press j   # a jump" comes back as "30
  // press j", the heading is gone, and the three events of tick 40 keep their order.
  EXPECT_EQ(recorded,
            "0 press r\n30 press j\n31 release j\n40 press a\n40 release a\n40 press a\n41 special A\n"
            "90 release r\n100 press 68\n");
  const auto again = dir.path() / "again.txt";
  const RunResult replay = Run(Duel("--keys " + record.string() + " --record-keys " + again.string()));
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(replay.out, first.out);
  // Recording a replay must reproduce the file it was fed, so the written form reads back without
  // loss.
  EXPECT_EQ(ReadFile(again), recorded);

  // The lines: a hash every 50 ticks, the end, then every character in id order.
  std::istringstream lines(first.out);
  std::string line;
  int ticks = 0, objs = 0;
  long lastId = 0;
  bool ended = false;
  while (std::getline(lines, line)) {
    const auto w = Words(line);
    if (w.size() == 3 && w[0] == "tick") {
      EXPECT_FALSE(ended);
      // The counter goes up before the comparison: the first tick line must say 50, the second
      // 100, the sixth 300. A missing or doubled line shifts the rest and fails.
      EXPECT_EQ(w[1], std::to_string(50 * ++ticks));
      // The hash is printed at fixed width, leading zeros included: 16 lowercase hex digits, which
      // is 64 bits.
      EXPECT_EQ(w[2].size(), 16u);
      EXPECT_EQ(w[2].find_first_not_of("0123456789abcdef"), std::string::npos) << line;
    } else if (w.size() == 7 && w[0] == "end" && w[1] == "300" && w[3] == "winTeam" && w[5] == "winWaitC") {
      // Won or lost only once the result is booked.
      EXPECT_EQ(w[2], w[6] != "81" ? "undecided" : w[4] == "0" ? "won" : "lost") << line;
      ended = true;
    } else if (w.size() == 13 && w[0] == "obj" && w[3] == "team" && w[5] == "hp" && w[7] == "x" && w[9] == "z" &&
               w[11] == "act" && std::count(w[12].begin(), w[12].end(), '/') == 2) {
      EXPECT_TRUE(ended);
      // Ids must rise strictly, so a character listed twice fails. lastId starts at 0, which also
      // demands that the first id be at least 1.
      EXPECT_GT(std::stol(w[1]), lastId);
      lastId = std::stol(w[1]);
      ++objs;
    } else {
      // A line of any other shape fails the test, so a new kind of output line needs its own
      // branch above.
      ADD_FAILURE() << "unexpected line: " << line;
    }
  }
  EXPECT_EQ(ticks, 6);
  EXPECT_TRUE(ended);
  EXPECT_GE(objs, 2);
}

TEST_F(MatchRunnerTest, ASeedChangesTheMatchAndTheSameSeedRepeatsIt) {
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  const RunResult a = Run(Duel("--seed 5"));
  const RunResult b = Run(Duel("--seed 5"));
  // Comparing seed 5 with seed 6 is what would catch a seed that is parsed and then ignored; the
  // two runs with seed 5 would agree even then.
  const RunResult c = Run(Duel("--seed 6"));
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, c.out);
}

// The replay leaves out --ai-vs-ai and takes the recorded keys instead. It can match the first run
// only if all that the autopilot does to the match passes through key events.
TEST_F(MatchRunnerTest, AComputerDuelRepeatsItselfAndItsRecordedKeysReplayIt) {
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  const std::string duel = "--headless --match duel/0/0 --heroes lucas --ticks 3000 --hash-every 100 --package " +
                           PackDir().string();
  const auto record = dir.path() / "pilot.txt";
  const RunResult first = Run(duel + " --ai-vs-ai --record-keys " + record.string());
  ASSERT_EQ(first.status, 0) << first.err;
  const RunResult second = Run(duel + " --ai-vs-ai");
  EXPECT_EQ(first.out, second.out);
  EXPECT_NE(ReadFile(record), "") << "the autopilot plays through the pad";
  // Its keys, played back as a key file, are the same match.
  const RunResult replay = Run(duel + " --keys " + record.string());
  EXPECT_EQ(replay.out, first.out);
  std::istringstream lines(first.out);
  int hashes = 0;
  // Adds 1 for a line that begins with "tick "; rfind with position 0 looks at the start of the
  // line and nowhere else. 3000 ticks with a hash every 100 give the 30 expected below.
  for (std::string line; std::getline(lines, line);) hashes += line.rfind("tick ", 0) == 0;
  EXPECT_EQ(hashes, 30);
  // The leading newline ties the match to the start of a line. It relies on at least one line
  // coming before the end line, which the hashes provide.
  const size_t end = first.out.find("\nend 3000 ");
  ASSERT_NE(end, std::string::npos) << first.out;
  // `end` is the position of the newline before the line, so the search for the closing one starts
  // a character later. The piece cut out still begins with that newline, which Words drops as
  // whitespace.
  const std::vector<std::string> w = Words(first.out.substr(end, first.out.find('\n', end + 1) - end));
  ASSERT_EQ(w.size(), 7u);
  EXPECT_TRUE(w[2] == "won" || w[2] == "lost") << "the duel is decided and its result final";
  // 81 is the same count that the first duel test ties to a booked result.
  EXPECT_EQ(w[6], "81");
}

TEST_F(MatchRunnerTest, ScreenshotsShowTheStageAtTheirTickAndChangeNothingInTheMatch) {
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  const auto keys = Write("keys.txt", "0 press r\n60 release r\n70 press a\n70 release a\n80 press a\n80 release a\n");
  // Kept beside the data pack for a person to look at.
  const auto shot = PackDir().parent_path() / "duel_screenshot.png";
  const auto early = dir.path() / "early.png";
  const std::string k = "--keys " + keys.string();
  const RunResult plain = Run(Duel(k));
  // The option may be repeated, and the ticks are given out of order, 150 before 1, so the runner
  // cannot rely on the order of the command line.
  const RunResult shots = Run(Duel(k + " --screenshot-at 150 " + shot.string() + " --screenshot-at 1 " + early.string()));
  ASSERT_EQ(shots.status, 0) << shots.err;
  EXPECT_EQ(shots.out, plain.out);
  const std::string bytes = ReadFile(shot);
  // The span views the bytes in place without a copy, so `bytes` has to stay alive and unchanged
  // while the picture is decoded.
  const png::Picture picture = png::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_GE(picture.width, 640);
  EXPECT_GE(picture.height, 360);
  // The set keeps one entry per distinct pixel value, so the count below tells a drawn scene from
  // a blank or flat picture, which would also pass the size checks.
  std::set<uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
  EXPECT_GT(colours.size(), 200u) << "a stage, two fighters and their bars";
  // Ticks 1 and 150 must look different; a runner that drew both pictures at the same moment would
  // otherwise go unnoticed.
  EXPECT_NE(ReadFile(early), bytes);
  // The same tick of the same match is the same picture.
  const auto again = dir.path() / "again.png";
  ASSERT_EQ(Run(Duel(k + " --screenshot-at 150 " + again.string())).status, 0);
  EXPECT_EQ(ReadFile(again), bytes);

  // The file name is acceptable here, so the refusal can only be about the tick: 0 is below the
  // first tick a picture can be asked for.
  const RunResult zero = Run(Duel("--screenshot-at 0 x.png"));
  EXPECT_EQ(zero.status, 2);
  EXPECT_NE(zero.err.find("--screenshot-at"), std::string::npos) << zero.err;
}

TEST_F(MatchRunnerTest, TheFirstStoryPlaysToItsEndTheSameTwice) {
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  // The autopilot reads the talk through and beats the waves and the boss.
  const std::string story = "--headless --match story/0/0 --ai-vs-ai --ticks 2000 --hash-every 100 --package " +
                            PackDir().string();
  const RunResult first = Run(story);
  const RunResult second = Run(story);
  ASSERT_EQ(first.status, 0) << first.err;
  // The text covers the whole result: the story must be won by team 0, with the count at its final
  // 81, within 2000 ticks.
  EXPECT_NE(first.out.find("end 2000 won winTeam 0 winWaitC 81"), std::string::npos) << first.out;
  EXPECT_EQ(first.out, second.out);
}

// The first story's villager kneels at (400, 749) waiting to be hired: the
// hero that walks down onto it from (300, 500) after skipping the talk hires it.
TEST_F(MatchRunnerTest, TheHeroThatWalksOntoAKneelingHirelingHiresIt) {
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  // Plays 60 ticks and returns the villager's team and action as one string, such as "0 0/0/30".
  // Without a villager line it returns "none", which fails the exact comparison in the first call
  // and the team check in the second.
  const auto villager = [&](const std::string& keys) {
    // The tap of g at ticks 5 and 6 goes in front for both calls, so the two matches differ only
    // by the walk. Each call overwrites the same keys.txt.
    const auto file = Write("keys.txt", "5 press g\n6 release g\n" + keys);
    const RunResult r = Run("--headless --match story/0/0 --heroes lucas --seed 1 --ticks 60 --hash-every 0 --keys " +
                            file.string() + " --package " + PackDir().string());
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
      const auto w = Words(line);
      if (w.size() == 13 && w[2] == "z_villager01") return w[4] + " " + w[12];  // team, action
    }
    return std::string("none");
  };
  EXPECT_EQ(villager(""), "0 0/0/30") << "left alone it kneels on";
  const std::string walked = villager("10 press d\n54 release d\n");
  // Team and action are checked apart: the team must stay 0 while the action changes. Without this
  // line "none" would pass the inequality below.
  EXPECT_EQ(walked.substr(0, 2), "0 ");
  EXPECT_NE(walked, "0 0/0/30") << "hired, it stands up and follows";
}

TEST_F(MatchRunnerTest, AMissionWithNoStoryNamedPlaysTheOneItsWaveStringMakes) {
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  const std::string mission = "--headless --match mission/0/1 --ai-vs-ai --ticks 400 --hash-every 100 --package " +
                              PackDir().string();
  const RunResult first = Run(mission + " --trace");
  ASSERT_EQ(first.status, 0) << first.err;
  int enemies = 0;
  std::istringstream lines(first.out);
  for (std::string line; std::getline(lines, line);) {
    const auto w = Words(line);
    // The size test comes first because shorter lines have no w[4]. A team 1 character adds 1, so
    // the sum counts the opponents listed once the ticks are over.
    enemies += w.size() > 4 && w[0] == "obj" && w[3] == "team" && w[4] == "1";
  }
  EXPECT_GT(enemies, 0) << first.out;
  EXPECT_EQ(first.err.find("Error!"), std::string::npos) << first.err;
  // The first run had --trace and this one has not, so equal output also shows that tracing writes
  // nothing to standard output.
  EXPECT_EQ(Run(mission).out, first.out);
}

TEST_F(MatchRunnerTest, BadArgumentsAndKeyFilesExitWithTwoAndSayWhatIsWrong) {
  const auto badKeys = Write("bad.txt", "0 press r\n\n12 hold a\n");
  // `says` is a part of the message, not all of it. The entry that ends in a newline is stricter:
  // "1 hero" must end the line, so "1 heroes" would fail.
  const struct {
    std::string args;
    const char* says;
  } kCases[] = {
      {"--match duel/0/0", "needs --headless"},
      {"--headless --match duel/0", "MODE/ACT/STAGE"},
      {"--headless --match fight/0/0", "unknown mode \"fight\""},
      {"--headless --match duel/0/0 --ticks -5", "--ticks"},
      {"--headless --match duel/0/0 --seed", "--seed needs a value"},
      {"--headless --match duel/0/0 --frobnicate", "unknown argument --frobnicate"},
      {"--headless --match duel/0/0 --ai-vs-ai 1", "unknown argument 1"},
      {"--headless --match duel/0/0 --card 20", "card"},
      {"--headless --match duel/0/0 --keys " + badKeys.string(), "line 3: unknown event \"hold\""},
      {"--headless --match duel/0/0 --keys " + (dir.path() / "none.txt").string(), "cannot read"},
      {"--headless --match duel/0/999 --package " + PackDir().string(), "no stage duel/0/999"},
      {"--headless --match duel/0/0 --heroes nobody --package " + PackDir().string(), "\"nobody\" is not a hero"},
      {"--headless --match battle/8/0 --package " + PackDir().string(), "act 8 is not an act from 0 to 6"},
      {"--headless --match training/0/0 --package " + PackDir().string(), "a training stage needs --story"},
      {"--headless --match duel/0/0 --heroes lucas,drew --package " + PackDir().string(),
       "stage duel/0/0 takes at most 1 hero\n"},
      {"--headless --match duel/0/0 --screenshot-at 5 shot.jpg", "ending in .png"},
      {"--list-stages --match duel/0/0", "leave out --match"},
      // An empty name, as a failed $(mktemp -d) gives, is no temporary folder.
      {"--headless --match duel/0/0 --data-dir ''", "--data-dir takes a folder's name, not \"\""},
  };
  for (const auto& c : kCases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
    // One line that says what is wrong, found by the parser or after it (the
    // stage, the heroes, the key file), then one that says where help is.
    EXPECT_EQ(r.err.rfind("kordavine: ", 0), 0u) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    // Everything after the first newline must equal the help line, which limits the output to
    // exactly two lines. Without a newline, find gives npos, adding 1 wraps to 0, and the whole
    // text is compared and fails.
    EXPECT_EQ(r.err.substr(r.err.find('\n') + 1), "Try 'kordavine --help'.\n") << c.args << "\n" << r.err;
    EXPECT_EQ(r.out, "") << c.args;
  }
  EXPECT_EQ(Run("--headless --match duel/0/0 --frobnicate").err,
            "kordavine: unknown argument --frobnicate\nTry 'kordavine --help'.\n");
}

// As the game: a save folder that cannot be made, or that another run holds,
// is refused before the match; what the match wrote and the store could not
// take is tried again at the end, and the exit is 1 while it stays unsaved.
TEST_F(MatchRunnerTest, ASaveThatCannotBeWrittenExitsWithOneAsTheGameDoes) {
  // A plain file stands where the save folder should be. The exit status is 1, not the 2 of a
  // malformed command line.
  const auto file = Write("file.txt", "not a folder");
  const RunResult not_folder = Run("--headless --match duel/0/0 --data-dir " + file.string());
  EXPECT_EQ(not_folder.status, 1);
  EXPECT_EQ(not_folder.err, "kordavine: cannot save progress in " + file.string() + ": it is not a folder\n");

  const auto save = dir.path() / "save";
  const std::string match = "--headless --match duel/0/0 --heroes lucas --ticks 2 --package " + PackDir().string() +
                            " --data-dir " + save.string();
  {
    // The inner block ends this lock's life before the folder is removed and used again below. The
    // folder does not exist yet when Take is called.
    FolderLock other;
    std::string error;
    ASSERT_TRUE(other.Take(save.string(), &error)) << error;
    const RunResult held = Run(match);
    EXPECT_EQ(held.status, 1);
    EXPECT_EQ(held.err, "kordavine: cannot save progress in " + save.string() + ": another run of the game is using it\n");
    EXPECT_EQ(held.out, "") << "no match played";
  }

  // The skip waits until here because both refusals above must hold without a pack. Their exact
  // messages also show that the save folder is checked before missing data is reported.
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  const std::string db = (save / "kordavine.db").string();
  // The two cases differ only in when the other holder lets go: never, so the last try fails and
  // the status is 1, or after the final tick, so that try succeeds and the status is 0.
  const struct {
    const char* name;
    bool released_at_end;  // the other process lets go after the last tick, else never
    int status;
  } cases[] = {{"held", false, 1}, {"released at the end", true, 0}};
  for (const auto& c : cases) {
    // Starting from an empty folder makes a stored roomPort proof that this case wrote it, and not
    // an earlier one.
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    // Another process in the middle of a write holds the store: the match's
    // settings, written as it sets up, wait in memory.
    StoreLock lock(db);
    ASSERT_TRUE(lock.held()) << c.name;
    MatchRunner::Options options;
    ASSERT_NO_FATAL_FAILURE(Parse("kordavine " + match, &options));
    // The callback needs the match in this process; a child could not reach `lock`. It holds a
    // reference, which stays good because the run ends inside the same loop pass.
    if (c.released_at_end) options.ticks_end = [&lock] { lock.Release(); };
    std::vector<std::string> notices;
    trace::SetSink([&notices](const std::string& line) {
      if (line.find("progress not saved") != std::string::npos) notices.push_back(line);
    });
    std::ostringstream out, err;
    EXPECT_EQ(MatchRunner::Run(options, out, err), c.status) << c.name << ": " << err.str();
    // The sink refers to `notices`, which dies at the end of this pass, so it has to be removed
    // first. Between setting and clearing it there are only EXPECT checks, which do not return
    // early.
    trace::SetSink(nullptr);
    // One notice in both cases: the failure is told even if the last try saves everything, and it
    // is not told again while the match goes on.
    EXPECT_EQ(notices.size(), 1u) << c.name;
    // The store must be free before it is opened to see what reached the disk. In the second case
    // the callback has released it already, so this is a repeated call.
    lock.Release();
    SqliteStoreProvider after(db);
    Store* settings = after.Open("kordavine", "/");
    ASSERT_NE(settings, nullptr) << c.name;
    // released_at_end also serves as the expected result: the setting is on disk exactly when the
    // lock was let go in time.
    EXPECT_EQ(settings->Get("roomPort").has_value(), c.released_at_end) << c.name;
  }
}

// The list holds the stages --match plays and no other: each mode's stages of
// each act from 0 up without a gap, the acts 0 to 6 only.
TEST_F(MatchRunnerTest, TheStageListNamesWhatTheRunnerPlays) {
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  const RunResult list = Run("--list-stages");
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.err, "");
  const std::vector<std::string> modes = {"duel", "mission", "story", "battle", "tournament", "vs", "training"};
  std::map<std::string, std::map<int, int>> stages;  // mode -> act -> stages listed
  std::istringstream lines(list.out);
  for (std::string line; std::getline(lines, line);) {
    // Cuts at the first and last slash: in "duel/0/3" they are at 4 and 6, giving mode duel, act 0
    // and stage 3. Requiring b > a in the next check rules out a line with a single slash.
    const size_t a = line.find('/'), b = line.rfind('/');
    ASSERT_TRUE(a != std::string::npos && b > a) << line;
    const std::string mode = line.substr(0, a);
    const int act = std::stoi(line.substr(a + 1, b - a - 1)), stage = std::stoi(line.substr(b + 1));
    ASSERT_NE(std::find(modes.begin(), modes.end(), mode), modes.end()) << line;
    ASSERT_TRUE(act >= 0 && act <= 6) << line;
    // A new act starts at 0 in the map, and the value before the increment is the stage expected
    // next: 0, then 1, then 2. After the loop the same number is the count of stages in that act.
    EXPECT_EQ(stage, stages[mode][act]++) << line << ": out of order or after a gap";
  }
  // Names outside the list were refused in the loop, so equal sizes mean that all of the modes
  // appeared.
  ASSERT_EQ(stages.size(), modes.size());
  for (const auto& [mode, acts] : stages) {
    // The map is sorted, so its last entry is the mode's highest act. With 4 stages in act 6,
    // stage 6/3 must play and 6/4 must be refused, which tests both sides of the list's edge.
    const auto& [act, count] = *acts.rbegin();
    const std::string last = mode + "/" + std::to_string(act) + "/" + std::to_string(count - 1);
    const std::string story = mode == "training" ? " --story story01" : "";
    // Zero ticks is a valid length: the stage is set up and the run ends without playing, which
    // keeps a check of this many stages short.
    const RunResult played = Run("--headless --match " + last + story + " --ticks 0 --package " + PackDir().string());
    EXPECT_EQ(played.status, 0) << last << "\n" << played.err;
    const std::string past = mode + "/" + std::to_string(act) + "/" + std::to_string(count);
    const RunResult refused = Run("--headless --match " + past + story + " --ticks 0 --package " + PackDir().string());
    EXPECT_EQ(refused.status, 2) << past;
    EXPECT_NE(refused.err.find("no stage " + past + " in the catalogue"), std::string::npos) << refused.err;
  }
}

TEST_F(MatchRunnerTest, MissingDataExitsWithOneNamingTheFile) {
  // The folder exists but holds nothing, so the failure is about the missing file and not the
  // folder. As the test brings its own package, it needs no skip.
  std::filesystem::create_directories(dir.path() / "empty");
  const RunResult r = Run("--headless --match duel/0/0 --package " + (dir.path() / "empty").string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing data: global.dat"), std::string::npos) << r.err;
}

TEST_F(MatchRunnerTest, KeyFilesThatAreFoldersOrHugeAreRefusedWithAShortReason) {
  std::filesystem::create_directories(dir.path() / "keys_dir");
  {
    std::ofstream(dir.path() / "huge.txt", std::ios::binary).put('0');
  }
  // Grows the one-byte file to 1073741824 bytes; the added part reads as zeros. Where the file
  // system supports sparse files this takes hardly any disk space.
  std::filesystem::resize_file(dir.path() / "huge.txt", size_t{1} << 30);
  // The key name alone is 100000 characters, so a message that quoted the whole line would break
  // the limit of 1000 checked below.
  const auto longLine = Write("long.txt", "5 press " + std::string(100000, 'u') + "\n");
  // /dev/zero never ends and its reported size does not show that, so this case passes only if the
  // reader limits what it reads and does not rely on the file's size.
  const struct {
    std::string keys;
    const char* says;
  } kCases[] = {
      {(dir.path() / "keys_dir").string(), "it is a folder"},
      {(dir.path() / "huge.txt").string(), "larger than"},
      {"/dev/zero", "larger than"},
      {longLine.string(), "line 1: a key is one of"},
  };
  for (const auto& c : kCases) {
    const RunResult r = Run("--headless --match duel/0/0 --keys " + c.keys);
    EXPECT_EQ(r.status, 2) << c.keys << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.keys << "\n" << r.err;
    EXPECT_LT(r.err.size(), 1000u) << c.keys << ": the refusal quotes only a short cut of the line";
  }
}

// A package copy in which one carried file is a folder.
TEST_F(MatchRunnerTest, CarriedFilesThatAreFoldersAreRefusedNeverAborted) {
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  const struct {
    const char* file;
    const char* match;
    int status;  // exit status of the run
  } kCases[] = {
      {"global.dat", "duel/0/0 --heroes lucas", 1},
      {"spt_data/lucas.spt", "duel/0/0 --heroes lucas", 1},
      {"lmi_data/lucas.lmi", "duel/0/0 --heroes lucas", 1},
      {"bgi_data/bg0.bgi", "duel/0/0 --heroes lucas", 1},
      // A story that will not read leaves its act's story without bars: the stage still plays.
      {"story/story01.xml", "story/0/0", 0},
      // No story list: no stories at all, so a story stage has none to play.
      {"story/storylist.xml", "story/0/0", 0},
  };
  for (const auto& c : kCases) {
    const auto package = dir.path() / "package";
    // Each case starts from a new copy of the pack, so exactly one file is broken at a time.
    std::filesystem::remove_all(package);
    std::filesystem::copy(PackDir(), package, std::filesystem::copy_options::recursive);
    // The file has to go first, because a folder cannot be created under a name that a file still
    // holds.
    std::filesystem::remove(package / c.file);
    std::filesystem::create_directories(package / c.file);
    const RunResult r =
        Run(std::string("--headless --match ") + c.match + " --ticks 30 --trace --package " + package.string());
    EXPECT_EQ(r.status, c.status) << c.file << "\n" << r.err;
    // The reason must be told even in the cases that exit with 0. The searched text includes the
    // quote that closes the path, so it must be this file that the message names.
    EXPECT_NE(r.err.find(std::string(c.file) + "\": it is a folder"), std::string::npos) << c.file << "\n" << r.err;
  }
}

// Every story number at the end of its range: the world's arithmetic (spawns,
// camera, bounds, drawing) holds, which the sanitizer build checks on every tick.
TEST_F(MatchRunnerTest, AStoryWithEveryNumberAtItsBoundPlays) {
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  const auto package = dir.path() / "package";
  std::filesystem::copy(PackDir(), package, std::filesystem::copy_options::recursive);
  // Kept as text because the values are pasted straight into the XML below.
  const std::string far = "100000", near = "-100000";
  const std::string spawn = "<times>1000</times><ratio>20</ratio><hp>10000</hp><mp>100000</mp><mmp>100000</mmp>"
                            "<zr>100000</zr><grp>5</grp><h>pt</h><facing>-99</facing>";
  // Replaces the story in the copied package, whose folders Write needs to find in place. The
  // second bar is turned round on purpose: its left edge is 100000 and its right edge -100000.
  Write("package/story/story01.xml",
        "<story><storyid>story01</storyid><storylevel>999999</storylevel>"
        "<bar><bg><bgid>story01</bgid><x>" + far + "</x><z>" + far + "</z><y>" + far + "</y></bg>"
        "<left>" + near + "</left><right>" + far + "</right><bot>" + far + "</bot>"
        "<obj><id>z_bandit01</id><x>" + far + "</x><x1>" + near + "</x1><z>" + far + "</z><y>" + far + "</y>" + spawn +
        "</obj><obj><id>giggs</id><x>" + near + "</x><z>" + near + "</z><y>" + near + "</y>" + spawn + "</obj>"
        "<drama><state>start</state><o><s>giggs</s><id>boss</id><x>" + far + "</x><y>" + far + "</y><z>" + near +
        "</z><c>23</c><t>99</t></o><a><a><id>boss</id><x>" + near + "</x><z>" + far + "</z><y>" + near +
        "</y><ac>run</ac></a></a><a><t><s>giggs</s><i>1000000</i><team>99</team><en>hi</en></t></a></drama></bar>"
        "<bar><left>" + far + "</left><right>" + near + "</right><walk>left</walk></bar></story>");
  const RunResult r = Run("--headless --match story/0/0 --ai-vs-ai --ticks 300 --package " + package.string());
  EXPECT_EQ(r.status, 0) << r.err.substr(0, 4000);
  // "runtime error" is the wording of the undefined behaviour sanitizer, which by default reports
  // and carries on. A bad sum could therefore leave the exit status at 0, so the text is searched
  // as well.
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err.substr(0, 4000);
}

// The benchmarks and tests run match after match in one process; each must
// print what the command line prints for it alone.
TEST_F(MatchRunnerTest, ASecondSessionInOneProcessPrintsTheLinesOfAFreshProcess) {
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  // The third match repeats the first after a different one, so anything the mission leaves behind
  // in this process would show as a difference from the fresh run.
  const std::string kMatches[] = {"--match story/0/0 --seed 13", "--match mission/0/1 --story story02 --seed 11",
                                  "--match story/0/0 --seed 13"};
  for (const std::string& match : kMatches) {
    const std::string args = "--headless " + match + " --ai-vs-ai --ticks 400 --hash-every 100 --package " +
                             PackDir().string() + " --data-dir " + (dir.path() / "save").string();
    std::filesystem::remove_all(dir.path() / "save");
    std::string out;
    ASSERT_NO_FATAL_FAILURE(RunInProcess("kordavine " + args, &out));
    EXPECT_EQ(Global::story.size(), 10u) << match << ": the story list is read once per session";
    // The run in this process has written its save here; removing it lets the child process start
    // from the same empty state.
    std::filesystem::remove_all(dir.path() / "save");
    const RunResult fresh = Run(args);
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(out, fresh.out) << match;
  }
}

TEST_F(MatchRunnerTest, BannersSpeakTheStoredLanguageElseEnglish) {
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  struct Case {
    const char* stored;  // null: nothing stored
    const char* lang;
    const char* beaten;
  };
  // The order matters because the globals outlive a match: "fr" follows "b5", so falling back to
  // English must really set the language and not leave the previous one in place.
  const Case cases[] = {{nullptr, "en", " is beaten. Revive in 3s"},
                        {"b5", "b5", "被擊倒. 3秒後復活"},
                        {"fr", "en", " is beaten. Revive in 3s"}};
  const auto save = dir.path() / "save";
  for (const Case& c : cases) {
    std::filesystem::remove_all(save);
    if (c.stored) {
      // This platform exists just to store the language. The block ends its life before the match
      // opens the same folder.
      HeadlessOptions ho;
      ho.data_dir = save.string();
      HeadlessPlatform before(ho);
      Store* so = before.Bundle().stores->Open("kordavine", "");
      ASSERT_TRUE(so);
      so->Set("current_lang", amf::Value(std::string(c.stored)));
      // Checked so that a language that never reached the store fails here, and not later as a
      // wrong fallback.
      ASSERT_TRUE(so->Flush());
    }
    const std::string args = "kordavine --headless --match duel/0/0 --heroes lucas --ticks 2 --package " +
                             PackDir().string() + " --data-dir " + save.string();
    ASSERT_NO_FATAL_FAILURE(RunInProcess(args));
    EXPECT_EQ(Global::lang, c.lang) << (c.stored ? c.stored : "nothing stored");
    EXPECT_EQ(World::WordOf("beaten_3s"), c.beaten);
  }
}

TEST(MatchKeyFile, LinesAreTicksEventsAndKeys) {
  // A null `error` marks text that must be accepted, such as a file of blank and comment lines
  // around one event. Otherwise it must be part of the message. Letter case counts: "special J"
  // passes and "special a" does not.
  const struct {
    const char* text;
    const char* error;  // a part of the message, or null
  } kCases[] = {
      {"5 press u\n5 release u\n6 special J\n", nullptr},
      {"  # only a comment\n\n7 press 0\n", nullptr},
      {"5 press x\n", "line 1: a key is one of"},
      {"5 press 65536\n", "line 1:"},
      {"x press u\n", "line 1: bad tick"},
      {"5 special a\n", "line 1: a special letter is A or J"},
      {"1 press u\n5 press\n", "line 2:"},
      {"5 press u extra\n", "line 1:"},
  };
  for (const auto& c : kCases) {
    // Declared inside the loop so that no events or message from the previous text can affect the
    // next.
    std::vector<MatchKeyEvent> events;
    std::string error;
    EXPECT_EQ(MatchKeyFile::Parse(c.text, &events, &error), c.error == nullptr) << c.text;
    if (c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  std::vector<MatchKeyEvent> events;
  std::string error;
  // The ticks arrive as 9, 3, 9, 3 and must come out sorted as 3, 3, 9, 9. Within a tick the press
  // comes before its release, as in the file, so an unstable sort could turn a tap into a key held
  // down.
  ASSERT_TRUE(MatchKeyFile::Parse("9 press a\n3 press u\n9 release a\n3 release u\n", &events, &error));
  std::vector<std::string> lines;
  for (const auto& e : events) lines.push_back(e.Line());
  EXPECT_EQ(lines, (std::vector<std::string>{"3 press u", "3 release u", "9 press a", "9 release a"}))
      << "events of one tick keep the file's order";
}

}  // namespace
