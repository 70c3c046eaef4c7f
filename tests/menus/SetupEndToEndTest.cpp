// The game setup played by a script on a prepared store in both languages, as
// the program runs it, with its screenshots of the empty and the filled slots.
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

const std::string kStore = "--act 1 --stages duel=3,mission=1,vs=2 --heroes drew,jenny --intro-done --tutorial-done 10";

// Its own folder: the page walks keep the shots of the same names in the
// shared one, and their sheet may read them while this test writes.
std::string ShotDir() { return std::string(KORDAVINE_SHOT_DIR) + "/setup_end_to_end"; }

// The program for `frames` frames on tests/e2e/gamesetup.txt from a fresh
// store in `lang`; its last status line, and the screenshot `shot` when named.
std::string RunSetup(const std::string& lang, int frames, const std::string& shot = "") {
  TempDir dir;
  const std::string data = (dir.path() / "save").string();
  std::filesystem::create_directories(data);
  const RunResult prep = RunProgram(KORDAVINE_SAVEPREP, "--data-dir " + data + " " + kStore + " --lang " + lang, dir.path());
  EXPECT_EQ(prep.status, 0) << prep.err;
  std::string extra;
  if (!shot.empty()) {
    std::filesystem::create_directories(ShotDir());
    const std::string path = ShotDir() + "/" + shot;
    std::filesystem::remove(path);
    extra = " --screenshot " + path;
  }
  const RunResult r = RunProgram(KORDAVINE_EXE, "--headless --frames " + std::to_string(frames) +
                                                    " --package " KORDAVINE_PACK_DIR " --data-dir " + data +
                                                    " --script " KORDAVINE_E2E_DIR "/gamesetup.txt" + extra,
                                 dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  const size_t last = r.out.rfind("page=");
  return last == std::string::npos ? r.out : r.out.substr(last, r.out.find('\n', last) - last);
}

uint32_t Pixel(const std::string& shot, int x, int y) {
  std::ifstream f(ShotDir() + "/" + shot, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(bytes.empty()) << shot;
  if (bytes.empty()) return 0;
  const png::Picture p = png::Decode(bytes);
  EXPECT_EQ(p.width, 1280);
  EXPECT_EQ(p.height, 720);
  return p.pixels[static_cast<size_t>(y) * p.width + x];
}

bool Green(uint32_t c) {
  const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  return g > r + 40 && g > b + 40;
}

}  // namespace

TEST(SetupEndToEnd, TheSlotsFilledThroughTheHeroListThenFightStartsTheMatch) {
  for (const std::string lang : {"en", "b5"}) {
    SCOPED_TRACE(lang);
    EXPECT_EQ(RunSetup(lang, 60, "gamesetup_empty_" + lang + ".png").rfind("page=103 ", 0), 0u);
    EXPECT_EQ(RunSetup(lang, 150, "gamesetup_full_" + lang + ".png").rfind("page=103 ", 0), 0u);
    const std::string status = RunSetup(lang, 230);
    EXPECT_EQ(status.rfind("page=14 ", 0), 0u) << status;
    // FIGHT (green) stands below the boxes only once every slot is filled.
    EXPECT_FALSE(Green(Pixel("gamesetup_empty_" + lang + ".png", 500, 685)));
    EXPECT_TRUE(Green(Pixel("gamesetup_full_" + lang + ".png", 500, 685)));
  }
}
