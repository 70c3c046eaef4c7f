// The hero list reached from the map's top bar by a script, in both languages.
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

// The act-1 store: drew owned besides lucas, the introduction done.
constexpr const char* kActOneStore =
    " --act 1 --stages duel=3,mission=1,vs=2 --heroes drew --intro-done --tutorial-done 10 --lang ";

png::Picture ReadPng(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return png::Decode(bytes);
}

// How many pixels of the detail panel (x from 944, y 71 to 641) differ.
int PanelDifference(const png::Picture& a, const png::Picture& b) {
  int differ = 0;
  for (int y = 71; y < 641; y += 2)
    for (int x = 944; x < 1280; x += 2) {
      const size_t at = static_cast<size_t>(y) * a.width + x;
      differ += a.pixels[at] != b.pixels[at];
    }
  return differ;
}

}  // namespace

TEST(HeroListEndToEnd, HeroesThenDrewThenDetailsOpensTheMoveViewInBothLanguages) {
  // Its own folder: the page walks keep a shot of the same name in the shared
  // one, and their sheet may read it while this test writes.
  const std::string shots = std::string(KORDAVINE_SHOT_DIR) + "/herolist_end_to_end";
  std::filesystem::create_directories(shots);
  for (const std::string lang : {"en", "b5"}) {
    SCOPED_TRACE(lang);
    TempDir dir;
    const std::string save = (dir.path() / "save").string();
    const RunResult prep = RunProgram(KORDAVINE_SAVEPREP, "--data-dir " + save + kActOneStore + lang, dir.path());
    ASSERT_EQ(prep.status, 0) << prep.err;

    const std::string list = shots + "/herolist_" + lang + ".png";
    const std::string moves = shots + "/herodetails_moves_" + lang + ".png";
    // The same walk stopped before Details, then played to its end.
    for (const auto& [frames, shot] : {std::pair{"75", list}, std::pair{"100", moves}}) {
      const RunResult r = RunProgram(KORDAVINE_EXE, std::string("--headless --frames ") + frames +
                                                        " --package " KORDAVINE_PACK_DIR " --data-dir " + save +
                                                        " --script " KORDAVINE_E2E_DIR "/herolist.txt --screenshot " +
                                                        shot,
                                     dir.path());
      ASSERT_EQ(r.status, 0) << r.err;
      const size_t last = r.out.rfind("page=");
      ASSERT_NE(last, std::string::npos) << r.out;
      EXPECT_EQ(r.out.compare(last, 9, "page=101 "), 0) << r.out.substr(last);
    }
    const png::Picture a = ReadPng(list), b = ReadPng(moves);
    ASSERT_EQ(a.width, 1280);
    ASSERT_EQ(a.height, 720);
    ASSERT_EQ(b.width, 1280);
    ASSERT_EQ(b.height, 720);
    // The move view replaced the portrait, description and icons.
    EXPECT_GT(PanelDifference(a, b), 2000);
  }
}
