#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codec/png/Png.h"
#include "platform/store/SqliteStore.h"
#include "support/FakeServerProcess.h"
#include "support/RunProgram.h"
#include "support/StoreLock.h"
#include "support/TempDir.h"

namespace {

// The program on the build's data pack, each run with its own save folder.
class ShellProgram : public ::testing::Test {
 protected:
  RunResult Run(const std::string& args) {
    return RunProgram(KORDAVINE_EXE, args + " --package " + KORDAVINE_PACK_DIR + " --data-dir " + Path("save"),
                      dir.path());
  }
  std::string Path(const char* name) const { return (dir.path() / name).string(); }
  std::string Write(const char* name, const std::string& text) {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
  // The start of a command that runs the game in a window on SDL's dummy
  // drivers, its message boxes written to the file `boxes` instead of shown.
  static std::string WindowEnv(const std::string& boxes) {
    return "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy KORDAVINE_MESSAGE_BOXES=" + boxes + " ";
  }
  // The runner's last line.
  static std::string Status(const RunResult& r) {
    const size_t end = r.out.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const size_t start = r.out.rfind('\n', end);
    return r.out.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
  }
  TempDir dir;
};

png::Picture ReadPng(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return bytes.empty() ? png::Picture{} : png::Decode(bytes);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(ShellProgram, HeadlessRunShowsTheCoverAndEndsWithTheStatusLine) {
  const RunResult r = Run("--headless --frames 12 --screenshot " + Path("cover.png"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Status(r), "page=12 loading_state=0 clock=-1 winTeam=-1");
  const png::Picture p = ReadPng(Path("cover.png"));
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  // "Tap to start" is lettered in white between the logo and the credit line;
  // below the version text in the top corner nothing else is pure white.
  auto lit = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < p.width; ++x) n += (p.pixels[static_cast<size_t>(y) * p.width + x] & 0xFFFFFF) == 0xFFFFFF;
    return n;
  };
  EXPECT_GT(lit(560, 640), 2000);
  EXPECT_EQ(lit(40, 520), 0);
}

TEST_F(ShellProgram, TheStageTakesTheSizeAsked) {
  const RunResult r = Run("--headless --frames 12 --size 1024x768 --screenshot " + Path("cover43.png"));
  ASSERT_EQ(r.status, 0) << r.err;
  const png::Picture p = ReadPng(Path("cover43.png"));
  EXPECT_EQ(p.width, 1024);
  EXPECT_EQ(p.height, 768);
}

TEST_F(ShellProgram, TheTextListGivesEachShownTextItsBoxAndDrawnSizeInStagePixelsPicturesToo) {
  const RunResult r = Run("--headless --frames 12 --size 1024x768 --texts " + Path("texts.txt"));
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(Path("texts.txt"));
  bool prompt = false, version = false, credit = false;
  for (std::string line; std::getline(in, line);) {
    const bool in_picture = line.rfind("picture ", 0) == 0;
    std::istringstream words(in_picture ? line.substr(8) : line);
    double x, y, w, h, size;
    std::string text;
    ASSERT_TRUE(words >> x >> y >> w >> h >> size) << line;
    std::getline(words >> std::ws, text);
    if (in_picture) {
      // The cover picture's credit line, at the stage's bottom.
      if (text.rfind("\u00a9", 0) == 0) {
        credit = true;
        EXPECT_GT(y, 0.85 * 768) << line;
        EXPECT_LE(y + h, 768) << line;
        EXPECT_NEAR(x + w / 2, 512, 2) << line;
      }
    } else if (text == "Tap to start") {
      // Centred on the stage, its font grown with the stage's height.
      prompt = true;
      EXPECT_NEAR(x + w / 2, 512, 1) << line;
      EXPECT_GT(size, 40) << line;
      EXPECT_GT(h, size) << line;
    } else if (text.rfind('v', 0) == 0) {
      // In the top right corner, inside the stage.
      version = true;
      EXPECT_LE(x + w, 1024) << line;
      EXPECT_GT(x, 900) << line;
      EXPECT_LT(y, 10) << line;
    }
  }
  EXPECT_TRUE(prompt && version && credit);
  EXPECT_EQ(Run("--headless --frames 1 --texts " + Path("no/such/dir/x.txt")).status, 1);
}

TEST_F(ShellProgram, TapOnTheCoverLeadsTheFirstRunIntoItsDuel) {
  const std::string script = Write("tap.txt",
                                   "frame 8 touch_begin 1 640 360\nframe 8 pointer_down 640 360\n"
                                   "frame 9 touch_end 1 640 360\nframe 9 pointer_up 640 360\n");
  const RunResult r = Run("--headless --frames 14 --script " + script);
  ASSERT_EQ(r.status, 0) << r.err;
  // Cover, game map, game setup and the one-frame passage take a frame each.
  EXPECT_EQ(Status(r).rfind("page=14 loading_state=", 0), 0u) << Status(r);
}

// The status line as the frames before each "status" left them: the tap on
// frame 8 and 9 leads into the first duel, which loads in the frames after.
TEST_F(ShellProgram, AScriptAsksForTheStatusLineBeforeItsFrames) {
  const std::string script = Write("status.txt",
                                   "frame 0 status\nframe 8 touch_begin 1 640 360\nframe 8 pointer_down 640 360\n"
                                   "frame 9 touch_end 1 640 360\nframe 9 pointer_up 640 360\nframe 8 status\n"
                                   "frame 14 status\n");
  const RunResult r = Run("--headless --frames 14 --script " + script);
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<std::string> pages;
  for (std::string line; std::getline(lines, line);) pages.push_back(line.substr(0, line.find(' ')));
  // Before frame 0 the shell has not started; frame 14 is past the last, so
  // only the closing status line shows the state after frame 13.
  EXPECT_EQ(pages, (std::vector<std::string>{"page=0", "page=12", "page=14"})) << r.out;
}

TEST_F(ShellProgram, PlayEntryStartsTheMatchAfterTheIdleFrames) {
  // Act 1's fourth duel opens no tutorial page, so the fight starts at once.
  const RunResult r = Run("--headless --frames 120 --play duel/1/3 --heroes lucas");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string status = Status(r);
  EXPECT_EQ(status.rfind("page=14 loading_state=0 clock=", 0), 0u) << status;
  // A world exists and nobody has won: -2 before its first win check, -3 after.
  const size_t at = status.find(" winTeam=");
  ASSERT_NE(at, std::string::npos) << status;
  const std::string win = status.substr(at + 9);
  EXPECT_TRUE(win == "-2" || win == "-3") << status;
  EXPECT_GT(std::stoi(status.substr(status.find("clock=") + 6)), 0) << "ticks ran";
}

TEST_F(ShellProgram, StagesOfEachKindLoadAndFight) {
  // The first duel fights once its two tutorial pages are tapped through;
  // missions and training stages build their stories as they load.
  const std::string skip = std::string(KORDAVINE_E2E_DIR) + "/tutorial_skip.txt";
  for (const std::string& play : {"duel/0/0 --heroes lucas --script " + skip, std::string("mission/0/1 --heroes lucas"),
                                 std::string("training/0/0 --heroes lucas")}) {
    const RunResult r = Run("--headless --frames 120 --play " + play);
    ASSERT_EQ(r.status, 0) << play << ": " << r.err;
    const std::string status = Status(r);
    EXPECT_EQ(status.rfind("page=14 loading_state=0 clock=", 0), 0u) << play << ": " << status;
    EXPECT_GT(std::stoi(status.substr(status.find("clock=") + 6)), 0) << play;
  }
  // The fight is drawn: the stage fills the picture behind the HUD.
  const RunResult r = Run("--headless --frames 120 --play duel/0/0 --heroes lucas --script " + skip + " --screenshot " +
                          Path("duel.png"));
  ASSERT_EQ(r.status, 0) << r.err;
  const png::Picture p = ReadPng(Path("duel.png"));
  ASSERT_EQ(p.width, 1280);
  size_t black = 0;
  for (uint32_t px : p.pixels) black += (px & 0xFFFFFF) == 0;
  EXPECT_LT(black, p.pixels.size() / 10);
}

TEST_F(ShellProgram, APausedDuelStandsStillUnderItsDimmedMenu) {
  const std::string play = "--headless --play duel/1/3 --heroes lucas";
  const std::string pause = std::string(" --script ") + KORDAVINE_E2E_DIR + "/pause_duel.txt";
  const auto brightness = [](const png::Picture& p) {
    double sum = 0;
    for (uint32_t px : p.pixels) sum += ((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF);
    return sum / p.pixels.size();
  };
  const RunResult running = Run(play + " --frames 69 --screenshot " + Path("running.png"));
  ASSERT_EQ(running.status, 0) << running.err;
  const RunResult early = Run(play + pause + " --frames 80");
  const RunResult late = Run(play + pause + " --frames 110 --screenshot " + Path("paused.png"));
  ASSERT_EQ(late.status, 0) << late.err;
  EXPECT_EQ(Status(early), Status(late)) << "the world clock stands still";
  EXPECT_LT(brightness(ReadPng(Path("paused.png"))), 0.8 * brightness(ReadPng(Path("running.png"))));
}

TEST_F(ShellProgram, BadCommandLinesExitWithTwoAndTheRule) {
  const std::string bad_script = Write("bad.txt", "frame 1 touch_begin 1 2\n");
  const std::string keyless_script = Write("keyless.txt", "frame 1 key_down\n");
  struct Case {
    std::string args;
    std::string says;
  };
  const Case cases[] = {
      {"--headless", "--frames"},
      {"--headless --frames -3", "--frames"},
      {"--headless --frames 99999999999999", "--frames"},
      {"--bogus", "unknown argument"},
      {"--headless --frames 3 --script " + bad_script, "line 1: touch_begin takes 3 arguments\n"},
      {"--headless --frames 3 --script " + keyless_script, "line 1: key_down takes 1 argument\n"},
      {"--headless --frames 3 --script " + Path("missing.txt"), "no such file"},
      {"--headless --frames 3 --script " + dir.path().string(), "it is a folder"},
      {"--headless --frames 3 --script /dev/zero", "larger than"},
      {"--headless --frames 9 --play duel/0/0", "--heroes"},
      {"--headless --frames 9 --heroes lucas", "--play"},
      {"--headless --frames 9 --play melee/0/0 --heroes lucas", "unknown mode"},
      {"--headless --frames 9 --play duel/7/0 --heroes lucas", "act 7"},
      {"--headless --frames 9 --play duel/9/0 --heroes lucas", "act 9 is not an act from 0 to 6"},
      {"--headless --frames 9 --play duel/0/99 --heroes lucas", "no stage"},
      {"--headless --frames 9 --play duel/0/999 --heroes lucas", "no stage duel/0/999 in the catalogue"},
      {"--headless --frames 9 --play duel/0/0 --heroes lucas,drew", "stage duel/0/0 takes at most 1 hero\n"},
      {"--headless --frames 9 --play duel/0/0 --heroes nobody", "not a hero"},
      {"--headless --frames 9 --play duel/0/0 --heroes lucas,drew,shawn,jenny,titto", "at most"},
      {"--headless --frames 9 --play duel/0/0 --heroes lucas --card 20", "card"},
      {"--headless --frames 3 --size 1024", "--size"},
      {"--headless --frames 3 --size 1024x", "--size"},
      {"--headless --frames 3 --size x768", "--size"},
      {"--headless --frames 3 --size 1024x-768", "--size"},
      {"--headless --frames 3 --size 15x768", "--size"},
      {"--headless --frames 3 --size 4097x768", "--size"},
      {"--headless --frames 3 --size 99999999999x768", "--size"},
      {"--headless --frames 0", "--frames takes a count from 1"},
      {"--frames 0", "--frames takes a count from 1"},
      {"--headless --frames 3 --screenshot " + Path("shot.jpg"), "ending in .png"},
      {"--frames 3 --screenshot " + Path("shot"), "ending in .png"},
      {"--frames 3 --texts t.txt", "--texts"},
  };
  // Whether the parser refuses it or the started game does (a script, the
  // --play stage): one line, then where help is.
  for (const Case& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.err.rfind("kordavine: ", 0), 0u) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(r.err.substr(r.err.find('\n') + 1), "Try 'kordavine --help'.\n") << c.args << ": " << r.err;
  }
  // Without the fixture's own options too, and an empty save folder's name,
  // which would be the player's own save in the window.
  for (const std::string args : {"--bogus", "--headless --frames x", "--card 3", "--frames 0 --headless",
                                 "--data-dir '' --frames 1", "--headless --frames 1 --data-dir ''"}) {
    const RunResult r = RunProgram(KORDAVINE_EXE, args, dir.path());
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.err.rfind("kordavine: ", 0), 0u) << args << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << args << ": " << r.err;
    EXPECT_NE(r.err.find("\nTry 'kordavine --help'.\n"), std::string::npos) << args << ": " << r.err;
    EXPECT_EQ(r.out, "") << args;
  }
}

TEST_F(ShellProgram, HelpAndFailures) {
  // Help wherever it stands, even behind a match or a bad argument.
  const RunResult help = RunProgram(KORDAVINE_EXE, "--help", dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* option : {"--data-dir DIR", "--package DIR", "--play MODE/ACT/STAGE", "--heroes", "--card N",
                             "--server-root URL", "--size WxH", "--frames N", "--script FILE", "--screenshot FILE.png",
                             "--headless", "--trace", "-h, --help", "--version", "--match MODE/ACT/STAGE", "--story ID",
                             "--keys FILE", "--record-keys FILE", "--seed S", "--ticks N", "--hash-every K",
                             "--ai-vs-ai", "--screenshot-at T FILE.png", "--list-stages"}) {
    EXPECT_NE(help.out.find("\n  " + std::string(option)), std::string::npos) << option;
  }
  EXPECT_NE(help.out.find("\nExit status: 0 "), std::string::npos);
  for (const std::string args : {"-h", "--headless --match duel/0/0 --help", "--bogus -h", "--frames 3 --help"}) {
    const RunResult r = RunProgram(KORDAVINE_EXE, args, dir.path());
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_EQ(r.out, help.out) << args;
  }
  // The version is the one the cover shows.
  const RunResult version = RunProgram(KORDAVINE_EXE, "--headless --version", dir.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "kordavine v1.09\n");
  EXPECT_EQ(Run("--headless --frames 1 --screenshot " + Path("no/such/dir/x.png")).status, 1);
  // A save folder that is a file is an input/output failure, as in the match runner.
  const RunResult file = RunProgram(KORDAVINE_EXE,
                                    "--headless --frames 1 --package " + std::string(KORDAVINE_PACK_DIR) +
                                        " --data-dir " + Write("file.txt", "x"),
                                    dir.path());
  EXPECT_EQ(file.status, 1) << file.err;
  // Without the art package nothing can be drawn: a clear error, not a crash.
  const RunResult r = RunProgram(KORDAVINE_EXE, "--headless --frames 2 --package " + Path("empty") + " --data-dir " +
                                                    Path("save2"),
                                 dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("kordavine:"), std::string::npos) << r.err;
}

// A plain start says nothing on standard error; the trace is there for the asking.
TEST_F(ShellProgram, TheTraceShowsOnlyWhenAskedFor) {
  const RunResult plain = Run("--headless --frames 3");
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.err, "");
  const RunResult traced = Run("--headless --frames 3 --trace");
  ASSERT_EQ(traced.status, 0) << traced.err;
  EXPECT_NE(traced.err.find("stages in all: "), std::string::npos) << traced.err;
  const RunResult env = RunProgram("KORDAVINE_TRACE=1 " + std::string(KORDAVINE_EXE),
                                   "--headless --frames 3 --package " + std::string(KORDAVINE_PACK_DIR) +
                                       " --data-dir " + Path("save3"),
                                   dir.path());
  ASSERT_EQ(env.status, 0) << env.err;
  EXPECT_NE(env.err.find("stages in all: "), std::string::npos) << env.err;
  EXPECT_EQ(env.out, plain.out);
}

TEST_F(ShellProgram, AStoreThatCannotBeWrittenStopsTheStartWithOneLine) {
  ASSERT_EQ(Run("--headless --frames 2").status, 0);
  StoreLock lock(Path("save") + "/kordavine.db");
  ASSERT_TRUE(lock.held());
  const RunResult r = Run("--headless --frames 2");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("kordavine: cannot save progress in " + Path("save") + ": database is locked\n"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "") << "no frame ran";
}

// The window also shows the line in the desktop's message box, which the
// tests have written to a file instead.
TEST_F(ShellProgram, AStoreWithoutWriteRightsOrRoomStopsTheStartWithOneLineInTheWindowAndHeadless) {
  constexpr uid_t kNobody = 65534;
  const struct {
    const char* name;
    mode_t folder, file;
    bool own_folder;     // the folder belongs to the user who runs the game
    bool full_disk;      // no file may grow past 4 KiB, as on a full disk: the store can take no commit
    bool empty;          // no store in the folder yet
    const char* reason;  // the whole reason said, null: any
  } cases[] = {
      {"ro-folder-ro-file", 0555, 0444, false, false, false, nullptr},
      {"ro-folder-rw-file", 0555, 0666, false, false, false, nullptr},
      {"own-folder-ro-file", 0755, 0444, true, false, false, nullptr},
      {"full-disk", 0755, 0644, false, true, false, nullptr},
      {"empty-ro-folder", 0555, 0, false, false, true, "Permission denied"},
  };
  // File modes do not bind root, as the tests run in CI: the game runs as nobody there.
  const std::string user = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  // The game itself ignores the signal a file-size limit sends, so the write fails and is said.
  const std::string full = "bash -c 'ulimit -f 4; exec \"$0\" \"$@\"' ";
  const std::string boxes = Path("boxes.txt");
  // The window needs no display to refuse: SDL's dummy driver stands in for one.
  const struct {
    const char* name;
    std::string prefix, args;
    bool box;
  } modes[] = {
      {"headless", "", "--headless --frames 2", false},
      {"window", WindowEnv(boxes), "--frames 2", true},
  };
  chmod(dir.path().c_str(), 0755);
  // Nobody may not reach into the build tree (a checkout in a private
  // folder): the game runs from an install in the test's own folder.
  const std::string prefix = Path("prefix");
  const RunResult install =
      RunProgram(std::string(KORDAVINE_CMAKE) + " --install " + KORDAVINE_BUILD_DIR + " --prefix " + prefix, "",
                 dir.path());
  ASSERT_EQ(install.status, 0) << install.err;
  const std::string exe = prefix + "/bin/kordavine";
  for (const auto& c : cases) {
    const std::string folder = Path(c.name);
    const std::string where = " --package " + prefix + "/share/kordavine/data --data-dir " + folder;
    if (c.empty) {
      std::filesystem::create_directories(folder);
    } else {
      ASSERT_EQ(RunProgram(exe, "--headless --frames 2" + where, dir.path()).status, 0) << c.name;
    }
    const std::string db = folder + "/kordavine.db";
    const std::string before = ReadBytes(db);
    if (c.own_folder && geteuid() == 0) {
      ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    }
    if (!c.empty) chmod(db.c_str(), c.file);
    chmod(folder.c_str(), c.folder);
    for (const auto& m : modes) {
      const std::string what = std::string(c.name) + ", " + m.name;
      std::ofstream(boxes, std::ios::trunc).close();
      chmod(boxes.c_str(), 0666);
      const RunResult r = RunProgram(m.prefix + (c.full_disk ? full : user) + exe, m.args + where, dir.path());
      EXPECT_EQ(r.status, 1) << what << ": " << r.err;
      // The start-up's own trace lines come first; the refusal is the one line after them.
      const size_t last = r.err.size() < 2 ? std::string::npos : r.err.rfind('\n', r.err.size() - 2);
      const std::string line = r.err.substr(last == std::string::npos ? 0 : last + 1);
      const std::string said = "cannot save progress in " + folder + ": ";
      EXPECT_EQ(line.rfind("kordavine: " + said, 0), 0u) << what << ": " << r.err;
      if (c.reason) {
        EXPECT_EQ(line, "kordavine: " + said + c.reason + "\n") << what;
      }
      EXPECT_EQ(r.err.find("cannot save"), r.err.rfind("cannot save")) << what << ": said once";
      EXPECT_EQ(r.out, "") << what << ": no frame ran";
      EXPECT_EQ(ReadBytes(db), before) << what << ": the store is left as it was";
      EXPECT_EQ(ReadBytes(boxes), m.box ? line.substr(std::string("kordavine: ").size()) : "") << what;
    }
    chmod(folder.c_str(), 0755);
  }
}

// A second copy on a save folder another holds refuses at its start, in the
// window with the message box too; so do the match runner and the store
// tool. A copy on its own folder plays, and a copy that is killed leaves
// its folder free.
TEST_F(ShellProgram, OneCopyOfTheGamePlaysOnASaveFolderAtATime) {
  const std::string folder = Path("save");
  const std::string refused = "cannot save progress in " + folder + ": another run of the game is using it";
  const std::string status = Write("status.txt", "frame 2 status\n");
  const std::string boxes = Path("boxes.txt");
  {
    // The first copy runs on until it is ended; its status line says it has started.
    BackgroundProgram first({KORDAVINE_EXE, "--headless", "--frames", "100000000", "--script", status, "--package",
                             KORDAVINE_PACK_DIR, "--data-dir", folder},
                            false);
    ASSERT_EQ(first.FirstLine().rfind("page=", 0), 0u) << first.FirstLine();
    const std::string before = ReadBytes(folder + "/kordavine.db");
    const struct {
      const char* name;
      std::string command, args, line;
    } seconds[] = {
        {"headless", KORDAVINE_EXE, "--headless --frames 2", "kordavine: " + refused},
        {"window", WindowEnv(boxes) + KORDAVINE_EXE, "--frames 2", "kordavine: " + refused},
        {"match runner", KORDAVINE_EXE, "--headless --match duel/0/0 --heroes lucas --ticks 2",
         "kordavine: " + refused},
        {"store tool", KORDAVINE_SAVEPREP, "--act 1",
         "kordavine_saveprep: --data-dir: another run of the game is using it"},
    };
    for (const auto& second : seconds) {
      const std::string package = second.command == KORDAVINE_SAVEPREP ? "" : " --package " KORDAVINE_PACK_DIR;
      const RunResult r = RunProgram(second.command, second.args + package + " --data-dir " + folder, dir.path());
      EXPECT_EQ(r.status, 1) << second.name;
      EXPECT_EQ(r.err, second.line + "\n") << second.name;
      EXPECT_EQ(r.out, "") << second.name;
    }
    EXPECT_EQ(ReadBytes(boxes), refused + "\n") << "the window's message box";
    EXPECT_EQ(ReadBytes(folder + "/kordavine.db"), before) << "the second copies wrote nothing";
    const RunResult own = RunProgram(
        KORDAVINE_EXE, "--headless --frames 2 --package " KORDAVINE_PACK_DIR " --data-dir " + Path("own"), dir.path());
    EXPECT_EQ(own.status, 0) << own.err;
  }
  const RunResult after = Run("--headless --frames 2");
  EXPECT_EQ(after.status, 0) << after.err;
}

// Progress the store could not take during the run is saved at its end even
// when the screenshot or the text list cannot be written, which only then
// ends the run with 1. The game server's slow reply brings the invite code
// while another process holds the store, which lets go as soon as the game
// says so; nothing else writes before the end.
TEST_F(ShellProgram, ProgressLeftUnsavedIsSavedBeforeAnOutputThatCannotBeWrittenIsReported) {
  const struct {
    const char* name;
    const char* option;
    std::string path, line;
  } cases[] = {
      {"screenshot", "--screenshot", Path("no/such/dir/x.png"), "kordavine: screenshot: "},
      {"texts", "--texts", Path("no/such/dir/x.txt"), "kordavine: texts: "},
  };
  for (const auto& c : cases) {
    FakeServerProcess server;
    ASSERT_TRUE(server.Running()) << c.name;
    ASSERT_TRUE(server.Next("create.php", "slow 1500")) << c.name;
    const std::string folder = Path(c.name);
    std::unique_ptr<StoreLock> lock;
    bool released = false;
    SpawnOptions options;
    options.keep_err = true;
    // The start-up has made and checked the store by the status line before frame 3.
    options.out_line = [&](const std::string& line, double) {
      if (!lock && line.rfind("page=", 0) == 0) lock = std::make_unique<StoreLock>(folder + "/kordavine.db");
    };
    options.err_line = [&](const std::string& line, double) {
      if (lock && line.find("progress not saved") != std::string::npos) {
        lock->Release();
        released = true;
      }
    };
    // The frames keep to the wall clock with a game server: 100 of them take over 3 s.
    const Spawned run = SpawnProgram({KORDAVINE_EXE, "--headless", "--frames", "100", "--script",
                                      Write("status.txt", "frame 3 status\n"), "--server-root", server.Root(),
                                      "--package", KORDAVINE_PACK_DIR, "--data-dir", folder, c.option, c.path},
                                     options);
    ASSERT_TRUE(released) << c.name << ": the store was not held when the reply came\n" << run.err;
    EXPECT_EQ(run.status, 1) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.line), std::string::npos) << c.name << ": " << run.err;
    SqliteStoreProvider stores(folder + "/kordavine.db");
    Store* so = stores.Open("kordavine", "");
    ASSERT_NE(so, nullptr) << c.name;
    const auto code = so->Get("invite_code");
    ASSERT_TRUE(code.has_value()) << c.name;
    EXPECT_NE(code->AsString(), "") << c.name << ": the invite code reached the store";
  }
}

TEST_F(ShellProgram, FindsItsPackFromAnyWorkingFolderInTheBuildTreeAndInstalled) {
  const std::string prefix = Path("prefix");
  const RunResult install =
      RunProgram(std::string(KORDAVINE_CMAKE) + " --install " + KORDAVINE_BUILD_DIR + " --prefix " + prefix, "",
                 dir.path());
  ASSERT_EQ(install.status, 0) << install.err;
  std::filesystem::create_directories(Path("elsewhere"));
  for (const std::string& exe : {std::string(KORDAVINE_EXE), prefix + "/bin/kordavine"}) {
    SCOPED_TRACE(exe);
    const std::string from_elsewhere = "cd " + Path("elsewhere") + " && " + exe;
    const RunResult cover = RunProgram(from_elsewhere, "--headless --frames 12 --data-dir " + Path("save"), dir.path());
    ASSERT_EQ(cover.status, 0) << cover.err;
    EXPECT_EQ(Status(cover), "page=12 loading_state=0 clock=-1 winTeam=-1");
    const RunResult match = RunProgram(
        from_elsewhere, "--headless --match duel/1/3 --heroes lucas --ticks 3 --data-dir " + Path("save"), dir.path());
    EXPECT_EQ(match.status, 0) << match.err;
  }
}

TEST_F(ShellProgram, ABattleShowsItsMiniMapLabelsHireBarAndLog) {
  const std::string skip = std::string(" --script ") + KORDAVINE_E2E_DIR + "/tutorial_skip.txt";
  const RunResult r = Run("--headless --frames 300 --play battle/1/0 --heroes lucas" + skip + " --screenshot " +
                          Path("battle.png"));
  ASSERT_EQ(r.status, 0) << r.err;
  const png::Picture p = ReadPng(Path("battle.png"));
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  // The mini-map at this size: 0.7 x (1280 / 960 + 720 / 540) / 2 of 340 x 120.
  const int W = 317, H = 112;
  auto count = [&](int x0, int y0, int x1, int y1, auto test) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint32_t px = p.pixels[static_cast<size_t>(y) * p.width + x];
        n += test(static_cast<int>((px >> 16) & 0xFF), static_cast<int>((px >> 8) & 0xFF), static_cast<int>(px & 0xFF));
      }
    }
    return n;
  };
  const auto blue = [](int r, int, int b) { return b > 200 && r < 130; };
  const auto red = [](int r, int g, int b) { return r > 200 && g < 150 && b < 150; };
  const auto green = [](int r, int g, int b) { return g > 150 && g > r + 40 && g > b + 40; };
  const auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
  // Army 0's money in blue at the map's top left, army 1's in red at its top right.
  EXPECT_GT(count(0, 0, 80, 40, blue), 15);
  EXPECT_GT(count(W - 80, 0, W, 40, red), 15);
  // Right of the map the hire bar: troop faces, and the switch lit green while hiring is automatic.
  EXPECT_GT(count(W, 0, W + 600, H, green), 1500);
  // Under the map the log of the automatic hires.
  EXPECT_GT(count(0, H, 300, H + 130, white), 200);
}

// The game, its tools and the scripts keep one set of command-line rules: help
// and the version wherever they stand, and an option none of them knows gets
// one line and where help is, exit status 2, and writes nothing. The scripts
// run with stand-ins for the build and package tools first on their PATH, so
// one that goes on past a bad argument fails here instead of building or
// installing; only the listing of presets reaches the real cmake.
TEST(EveryProgram, KeepsTheCommandLineRules) {
  TempDir guard;
  for (const char* tool : {"cmake", "ctest", "ninja", "dpkg-query", "apt-get", "sudo"}) {
    const std::filesystem::path path = guard.path() / tool;
    std::ofstream(path) << "#!/bin/sh\n"
                        << (std::string(tool) == "cmake"
                                ? "case \"$1\" in --list-presets*) exec " KORDAVINE_CMAKE " \"$@\" ;; esac\n"
                                : "")
                        << "echo \"" << tool << " ran: $*\" >&2\nexit 99\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  const std::string scripts = "PATH=" + guard.path().string() + ":$PATH bash " + KORDAVINE_SOURCE_DIR + "/scripts/";
  const struct {
    std::string name;     // as its usage and its help line name it
    std::string said_as;  // how its messages start
    std::string command;  // how it is started
    bool has_version;     // the scripts have none
    std::vector<std::string> also_bad;   // its own bad command lines, each refused the same way
    std::vector<std::string> usage_for;  // command lines short of arguments, which get the usage
  } kPrograms[] = {
      {"kordavine", "kordavine", KORDAVINE_EXE, true, {"--data-dir '' --frames 1"}, {}},
      {"kordavine_saveprep", "kordavine_saveprep", KORDAVINE_SAVEPREP, true, {"--data-dir '' --act 1"}, {}},
      {"kordavine-fakeserver", "kordavine-fakeserver", "timeout 10 " + std::string(KORDAVINE_FAKESERVER), true,
       {"--port 65536"}, {}},
      // The pack writer takes no option for its folder, nor an empty name.
      {"datapack", "datapack", KORDAVINE_DATAPACK, true, {"out --bogus", "-x", "''", "", "a b"}, {}},
      {"scripts/wave", "wave", scripts + "wave", false, {}, {"", "only-one", "'' out"}},
      {"scripts/sweep", "sweep", scripts + "sweep", false, {"build out 12x"}, {"", "only-one", "'' out"}},
      {"scripts/build", "build", scripts + "build", false, {"no-such-preset", "''", "dev asan"}, {}},
      {"scripts/fuzz", "fuzz", scripts + "fuzz", false, {"0", "12x", "100000000", "''", "10 nosuch", "10 amf ''"}, {""}},
      // release has no tests to run.
      {"scripts/test", "test", scripts + "test", false, {"nosuch", "dev nosuch", "''", "release"}, {}},
      {"scripts/install-deps", "install-deps", scripts + "install-deps", false, {"test", "--test extra"}, {}},
  };
  for (const auto& p : kPrograms) {
    TempDir dir;
    const std::filesystem::path work = dir.path() / "work";
    std::filesystem::create_directories(work);
    auto run = [&](const std::string& args) {
      return RunProgram("cd " + work.string() + " && " + p.command, args, dir.path());
    };
    const RunResult help = run("--bogus --help");
    EXPECT_EQ(help.status, 0) << p.name;
    EXPECT_EQ(help.out.rfind("Usage: " + p.name + " ", 0), 0u) << p.name << ": " << help.out;
    EXPECT_NE(help.out.find("\nExit status: "), std::string::npos) << p.name << ": " << help.out;
    // An option that is none of its own: one line naming it, then where help is.
    for (const char* args : {"--bogus", "--bogus x"}) {
      const RunResult bogus = run(args);
      EXPECT_EQ(bogus.status, 2) << p.name << " " << args;
      EXPECT_EQ(bogus.out, "") << p.name << " " << args;
      EXPECT_EQ(bogus.err, p.said_as + ": unknown argument --bogus\nTry '" + p.name + " --help'.\n")
          << p.name << " " << args;
    }
    for (const std::string& args : p.also_bad) {
      const RunResult bad = run(args);
      EXPECT_EQ(bad.status, 2) << p.name << " " << args;
      EXPECT_EQ(bad.out, "") << p.name << " " << args;
      EXPECT_EQ(bad.err.rfind(p.said_as + ": ", 0), 0u) << p.name << " " << args << ": " << bad.err;
      const size_t first = bad.err.find('\n');
      EXPECT_EQ(bad.err.substr(first + 1), "Try '" + p.name + " --help'.\n") << p.name << " " << args << ": " << bad.err;
    }
    for (const std::string& args : p.usage_for) {
      const RunResult bare = run(args);
      EXPECT_EQ(bare.status, 2) << p.name << " " << args;
      EXPECT_EQ(bare.out, "") << p.name << " " << args;
      EXPECT_EQ(bare.err, help.out) << p.name << " " << args;
    }
    if (p.has_version) {
      const RunResult version = run("--bogus --version");
      EXPECT_EQ(version.status, 0) << p.name;
      EXPECT_EQ(version.out, p.name + " v1.09\n") << p.name;
      EXPECT_EQ(version.err, "") << p.name;
      EXPECT_NE(help.out.find("\n  --version "), std::string::npos) << p.name << ": " << help.out;
    }
    EXPECT_TRUE(std::filesystem::is_empty(work)) << p.name << " wrote into its working folder";
  }
}
