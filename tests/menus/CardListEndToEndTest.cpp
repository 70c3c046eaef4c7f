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

#include "data/SaveValue.h"
#include "platform/codec/png/Png.h"
#include "platform/store/SqliteStore.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kActOneStore =
    " --act 1 --stages duel=3,mission=1,vs=2 --heroes drew --intro-done --tutorial-done 10 --cards 3 --lang ";
// The same with act index 1's first duel the one open, which the map chooses.
constexpr const char* kFirstDuelStore =
    " --act 1 --stages duel=1,mission=1,vs=2 --heroes drew --intro-done --tutorial-done 10 --cards 3 --lang ";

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

Played Play(const TempDir& dir, const std::string& lang, const std::string& script, int frames, const std::string& shot,
            const char* store = kActOneStore) {
  const std::string save = (dir.path() / "save").string();
  std::filesystem::remove_all(save);
  Played run;
  run.result = RunProgram(KORDAVINE_SAVEPREP, "--data-dir " + save + store + lang, dir.path());
  if (run.result.status != 0) return run;
  run.result = RunProgram(KORDAVINE_EXE, "--headless --frames " + std::to_string(frames) +
                                             " --package " KORDAVINE_PACK_DIR " --data-dir " + save +
                                             " --script " KORDAVINE_E2E_DIR "/" + script + " --screenshot " + shot,
                          dir.path());
  const size_t last = run.result.out.rfind("page=");
  run.page = last == std::string::npos ? "(none)" : run.result.out.substr(last, run.result.out.find(' ', last) - last);
  return run;
}

// The stored count of card 0, -1 when the store or the value is missing.
int StoredCardZero(const TempDir& dir) {
  SqliteStoreProvider stores((dir.path() / "save" / "kordavine.db").string());
  Store* so = stores.Open("kordavine", "");
  if (!so) return -1;
  auto v = savevalue::Get(*so, "cards_num");
  if (!v) return -1;
  auto list = savevalue::ReadIntListUpTo(*v, 20, 0, 1000);
  return list && !list->empty() ? (*list)[0] : -1;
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

TEST(CardListEndToEnd, CardOneChosenInTheSetupIsUsedByFightInBothLanguages) {
  for (const std::string lang : {"en", "b5"}) {
    SCOPED_TRACE(lang);
    TempDir dir;
    const std::string shot = (dir.path() / "choose.png").string();
    const Played run = Play(dir, lang, "cards_choose.txt", 160, shot, kFirstDuelStore);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.page, "page=14") << run.result.out;
    EXPECT_EQ(StoredCardZero(dir), 2);
  }
}
