// The introduction and the stage preview played by scripts on prepared
// stores, as the program runs them, with their screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/codec/png/Png.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// The store tool's store, then the program for `frames` frames on a script of
// tests/e2e; the last status line, and a screenshot when `shot` is named.
std::string RunScript(const std::string& store, const std::string& script, int frames, const std::string& shot = "") {
  TempDir dir;
  const std::string data = (dir.path() / "save").string();
  std::filesystem::create_directories(data);
  const RunResult prep = RunProgram(KORDAVINE_SAVEPREP, "--data-dir " + data + " " + store, dir.path());
  EXPECT_EQ(prep.status, 0) << prep.err;
  std::string extra;
  if (!shot.empty()) {
    std::filesystem::create_directories(KORDAVINE_SHOT_DIR);
    const std::string path = std::string(KORDAVINE_SHOT_DIR) + "/" + shot;
    std::filesystem::remove(path);
    extra = " --screenshot " + path;
  }
  const RunResult r = RunProgram(KORDAVINE_EXE, "--headless --frames " + std::to_string(frames) +
                                                    " --package " KORDAVINE_PACK_DIR " --data-dir " + data +
                                                    " --script " KORDAVINE_E2E_DIR "/" + script + extra,
                                 dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  const size_t last = r.out.rfind("page=");
  return last == std::string::npos ? r.out : r.out.substr(last, r.out.find('\n', last) - last);
}

png::Picture Shot(const std::string& name) {
  std::ifstream f(std::string(KORDAVINE_SHOT_DIR) + "/" + name, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes.empty() ? png::Picture{} : png::Decode(bytes);
}

int Brightness(const png::Picture& p, int x, int y) {
  const uint32_t c = p.pixels[static_cast<size_t>(y) * p.width + x];
  return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255);
}

const std::string kAfterFirstRun = "--act 0 --stages duel=4,mission=1 --tutorial-done 10";
const std::string kActOneStore =
    "--act 1 --stages duel=3,mission=1,vs=2 --heroes drew --intro-done --tutorial-done 10";

}  // namespace

TEST(IntroEndToEnd, NextTwiceThenFightStartsTheFirstMission) {
  EXPECT_EQ(RunScript(kAfterFirstRun, "intro.txt", 15, "intro_step1.png").rfind("page=100 ", 0), 0u);
  EXPECT_EQ(RunScript(kAfterFirstRun, "intro.txt", 36, "intro_step3.png").rfind("page=100 ", 0), 0u);
  const std::string status = RunScript(kAfterFirstRun, "intro.txt", 150);
  EXPECT_EQ(status.rfind("page=14 ", 0), 0u) << status;
  for (const char* name : {"intro_step1.png", "intro_step3.png"}) {
    SCOPED_TRACE(name);
    const png::Picture p = Shot(name);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
  }
  // Step 1 lights the duel icon's surroundings and dims the mission icon's;
  // step 3 the other way round (both on act index 0's green ground).
  const png::Picture one = Shot("intro_step1.png"), three = Shot("intro_step3.png");
  EXPECT_GT(Brightness(one, 641, 349), Brightness(one, 434, 465) + 60);
  EXPECT_GT(Brightness(three, 434, 465), Brightness(three, 641, 349) + 60);
}

TEST(IntroEndToEnd, StageButtonTwoShowsItsPreview) {
  const std::string status = RunScript(kActOneStore, "map_preview.txt", 45, "map_preview.png");
  EXPECT_EQ(status.rfind("page=100 ", 0), 0u) << status;
  const png::Picture p = Shot("map_preview.png");
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  // "Cleared" in orange at the preview's top right.
  int orange = 0;
  for (int y = 315; y < 345; ++y)
    for (int x = 1120; x < 1230; ++x) {
      const uint32_t c = p.pixels[static_cast<size_t>(y) * p.width + x];
      orange += ((c >> 16) & 255) > 220 && ((c >> 8) & 255) > 70 && ((c >> 8) & 255) < 140 && (c & 255) < 60;
    }
  EXPECT_GT(orange, 20);
}
