// The card list reached by scripts on the act-1 store: browsing from the
// map's top bar, and choosing from the game setup's card slot, in both
// languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/codec/png/Png.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kActOneStore =
    " --act 1 --stages duel=3,mission=1,vs=2 --heroes drew --intro-done --tutorial-done 10 --cards 3 --lang ";

png::Picture ReadPng(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return png::Decode(bytes);
}

// Distinct colours among every second pixel of every second row.
size_t SampledColours(const png::Picture& p) {
  std::set<uint32_t> seen;
  for (int y = 0; y < p.height; y += 2)
    for (int x = 0; x < p.width; x += 2) seen.insert(p.pixels[static_cast<size_t>(y) * p.width + x]);
  return seen.size();
}

struct Played {
  RunResult result;
  std::string page;
};

Played Play(const TempDir& dir, const std::string& lang, const std::string& script, int frames, const std::string& shot) {
  const std::string save = (dir.path() / "save").string();
  std::filesystem::remove_all(save);
  Played run;
  run.result = RunProgram(KORDAVINE_SAVEPREP, "--data-dir " + save + kActOneStore + lang, dir.path());
  if (run.result.status != 0) return run;
  run.result = RunProgram(KORDAVINE_EXE, "--headless --frames " + std::to_string(frames) +
                                             " --package " KORDAVINE_PACK_DIR " --data-dir " + save +
                                             " --script " KORDAVINE_E2E_DIR "/" + script + " --screenshot " + shot,
                          dir.path());
  const size_t last = run.result.out.rfind("page=");
  run.page = last == std::string::npos ? "(none)" : run.result.out.substr(last, run.result.out.find(' ', last) - last);
  return run;
}

}  // namespace

TEST(CardListEndToEnd, CardsFromTheMapThenCardSixteenInBothLanguages) {
  // Its own folder: the page walks keep a shot of the same name in the shared
  // one, and their sheet may read it while this test writes.
  const std::string shots = std::string(KORDAVINE_SHOT_DIR) + "/cardlist_end_to_end";
  std::filesystem::create_directories(shots);
  for (const std::string lang : {"en", "b5"}) {
    SCOPED_TRACE(lang);
    TempDir dir;
    const std::string shot = shots + "/cardlist_browse_" + lang + ".png";
    const Played run = Play(dir, lang, "cards_browse.txt", 75, shot);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.page, "page=102") << run.result.out;
    const png::Picture p = ReadPng(shot);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    EXPECT_GE(SampledColours(p), 1500u);
  }
}
