/*
 * Runs the built game as a child process and judges it from outside, by its exit status and the
 * PNG it writes. The fixture gives a test its own temporary folder for the data directory, scripts
 * and screenshot, and Shot runs the game there and decodes the picture. The tests expect status 0
 * for a good run, 1 when the screenshot cannot be written and 2 for a bad command line or script.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/codec/png/Png.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

// Runs the game executable with `args`; its exit status, or -1.
int RunGame(const std::vector<std::string>& args) {
  // argv points into these strings, so the vector must be complete before the first data() is
  // taken and must outlive the spawn call.
  std::vector<std::string> owned{KORDAVINE_EXE};
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : owned) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A child killed by a signal has not exited normally and gives -1, so a crash cannot pass for
  // one of the statuses the tests expect.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  // A file that cannot be opened yields no characters and so an empty vector, which Shot reports
  // as a missing screenshot.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

class HeadlessRunner : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return (dir.path() / name).string(); }
  std::string DataDir() const { return Path("data"); }
  // Runs 30 frames with `extra` appended to the usual arguments. A second call in the same test
  // overwrites shot.png, so the decoded picture is what must be kept.
  png::Picture Shot(const std::vector<std::string>& extra) {
    std::string shot = Path("shot.png");
    std::vector<std::string> args{"--headless", "--frames", "30", "--screenshot", shot, "--data-dir", DataDir()};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(RunGame(args), 0);
    auto bytes = ReadFile(shot);
    EXPECT_FALSE(bytes.empty()) << "no screenshot written";
    if (bytes.empty()) return {};
    return png::Decode(bytes);
  }
  // Pixels are stored row by row: (1200, 60) in a picture 1280 wide is index 60 * 1280 + 1200 =
  // 78000.
  static uint32_t At(const png::Picture& p, int x, int y) { return p.pixels[static_cast<size_t>(y) * p.width + x]; }
  // The sum of red, green and blue, from 0 to 765; alpha is left out.
  static int Brightness(uint32_t argb) { return ((argb >> 16) & 255) + ((argb >> 8) & 255) + (argb & 255); }
  TempDir dir;
};

TEST_F(HeadlessRunner, ScreenshotHasTheStageSizeAndShowsTheScene) {
  png::Picture p = Shot({});
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  int off_background = 0;
  std::set<uint32_t> colours;
  for (uint32_t px : p.pixels) {
    if ((px & 0xFFFFFF) != 0) ++off_background;  // the stage background is black
    colours.insert(px);
  }
  EXPECT_GT(off_background, 1280 * 720 / 2);
  EXPECT_GT(colours.size(), 100u);  // gradients, blends and text, not a flat fill
}

TEST_F(HeadlessRunner, ScriptedTouchMovesTheMarker) {
  // The marker follows the last touch and brightens what is under it.
  const int x = 1200, y = 60;
  png::Picture before = Shot({});
  std::string script = Path("touch.txt");
  // The unnamed stream closes at the end of the statement, so the script is fully on disk before
  // the game starts.
  std::ofstream(script) << "# press near the top right corner\nframe 5 touch_begin 1 " << x << " " << y << "\n";
  png::Picture after = Shot({"--script", script});
  ASSERT_EQ(after.width, 1280);
  EXPECT_GT(Brightness(At(after, x, y)), Brightness(At(before, x, y)) + 150);
}

TEST_F(HeadlessRunner, BadCommandLinesAndScriptsFailWithUsageStatus) {
  std::string script = Path("bad.txt");
  // The touch has an id and one coordinate but lacks the second, so the script is malformed.
  std::ofstream(script) << "frame 1 touch_begin 1 2\n";
  const std::vector<std::vector<std::string>> cases = {
      {"--headless"},
      {"--headless", "--frames"},
      {"--headless", "--frames", "-3"},
      {"--headless", "--frames", "ten"},
      {"--headless", "--frames", "99999999999999"},
      {"--frames", "3", "--screenshot", Path("x.png")},
      {"--bogus"},
      {"--headless", "--frames", "3", "--script", script, "--data-dir", DataDir()},
      {"--headless", "--frames", "3", "--script", Path("missing.txt"), "--data-dir", DataDir()},
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_EQ(RunGame(args), 2) << joined;
  }
}

TEST_F(HeadlessRunner, UnwritableScreenshotIsAnError) {
  // The command line itself is well formed; it is the folder for the picture that does not exist,
  // hence 1 and not 2.
  EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--screenshot", Path("no/such/dir/x.png"), "--data-dir",
                     DataDir()}),
            1);
}

}  // namespace
