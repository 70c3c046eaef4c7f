// The first duel played through by a script, from the cover to the results page.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/codec/png/Png.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(const png::Picture& p, int x, int y) {
  const uint32_t v = p.pixels[static_cast<size_t>(y) * p.width + x];
  return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}

}  // namespace

TEST(DuelEndToEnd, TheScriptedFirstDuelIsWonAndEndsOnTheDimmedResultsTable) {
  TempDir dir;
  const std::string shot = (dir.path() / "results.png").string();
  const RunResult r = RunProgram(KORDAVINE_EXE,
                                 "--headless --frames 2090 --package " KORDAVINE_PACK_DIR " --data-dir " +
                                     (dir.path() / "save").string() + " --script " KORDAVINE_E2E_DIR
                                     "/duel_act0_stage0.txt --screenshot " + shot,
                                 dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const size_t last = r.out.rfind("page=");
  ASSERT_NE(last, std::string::npos) << r.out;
  const std::string status = r.out.substr(last);
  EXPECT_EQ(status.rfind("page=105 ", 0), 0u) << status;
  EXPECT_NE(status.find("winTeam=0"), std::string::npos) << status;

  std::ifstream f(shot, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  const png::Picture p = png::Decode(bytes);
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);

  // Left of the table the last frame of the fight shows through the dim
  // layer: nothing there keeps the full light of the sky or the grass.
  int brightest = 0;
  for (int y = 100; y < 620; ++y)
    for (int x = 0; x < 56; ++x) {
      const Rgb c = At(p, x, y);
      brightest = std::max({brightest, c.r, c.g, c.b});
    }
  EXPECT_LT(brightest, 192);
  // The table box stands over most of the stage: its light, warm body and
  // banded rows fill much of the middle.
  int warm = 0, all = 0;
  for (int y = 90; y < 630; y += 3)
    for (int x = 74; x < 1206; x += 3) {
      const Rgb c = At(p, x, y);
      ++all;
      warm += c.r > 120 && c.r >= c.b;
    }
  EXPECT_GT(warm, all / 3) << warm << " of " << all;
  // Its gold frame runs along the top of the box.
  const Rgb edge = At(p, 640, 86);
  EXPECT_GT(edge.r, edge.b + 30) << edge.r << " " << edge.g << " " << edge.b;
}

TEST(DuelEndToEnd, ThePopUpsDismissedNextStageStartsTheSecondDuel) {
  TempDir dir;
  std::ifstream in(KORDAVINE_E2E_DIR "/duel_act0_stage0.txt");
  std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The level-up's OK, the hero award's OK, then Next Stage, one tap each;
  // the setup sends the first run to the hero list for slot 0: lucas's tile,
  // then Choose this Hero, and the setup starts the match.
  const std::pair<int, int> taps[] = {{640, 532}, {640, 557}, {640, 680}, {105, 190}, {1110, 472}};
  int frame = 1910;
  for (const auto& [x, y] : taps) {
    for (const char* down : {"touch_begin 1", "pointer_down"})
      script += "frame " + std::to_string(frame) + " " + down + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    for (const char* up : {"touch_end 1", "pointer_up"})
      script += "frame " + std::to_string(frame + 1) + " " + up + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    frame += 15;
  }
  const std::string path = (dir.path() / "on.txt").string();
  std::ofstream(path) << script;
  const RunResult r = RunProgram(KORDAVINE_EXE,
                                 "--headless --frames 2030 --package " KORDAVINE_PACK_DIR " --data-dir " +
                                     (dir.path() / "save").string() + " --script " + path,
                                 dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string status = r.out.substr(r.out.rfind("page="));
  EXPECT_EQ(status.rfind("page=14 ", 0), 0u) << status;
}
