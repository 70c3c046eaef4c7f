// The options page reached from the map's top bar by a script, its language
// switched there and back, in both starting languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/codec/amf/AmfValue.h"
#include "platform/store/SqliteStore.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kActOneStore =
    " --act 1 --stages duel=3,mission=1,vs=2 --heroes drew --intro-done --tutorial-done 10 --cards 3 --lang ";

RunResult Play(const std::string& save, const std::string& frames, const std::string& shot, const TempDir& dir) {
  return RunProgram(KORDAVINE_EXE, "--headless --frames " + frames + " --package " KORDAVINE_PACK_DIR " --data-dir " +
                                       save + " --script " KORDAVINE_E2E_DIR "/options.txt --screenshot " + shot,
                    dir.path());
}

std::string StoredLanguage(const TempDir& dir) {
  SqliteStoreProvider stores((dir.path() / "save" / "kordavine.db").string());
  Store* so = stores.Open("kordavine", "");
  if (!so) return "(no store)";
  auto v = so->Get("current_lang");
  return v && v->type() == amf::Type::String ? v->AsString() : "(none)";
}

std::string LastPage(const std::string& out) {
  const size_t last = out.rfind("page=");
  return last == std::string::npos ? "(none)" : out.substr(last, 9);
}

}  // namespace

TEST(OptionsEndToEnd, TheLanguageRowSwitchesAndSwitchesBackInBothLanguages) {
  // Its own folder: the page walks keep a shot of the same name in the shared
  // one, and their sheet may read it while this test writes.
  const std::string shots = std::string(KORDAVINE_SHOT_DIR) + "/options_end_to_end";
  std::filesystem::create_directories(shots);
  for (const std::string lang : {"en", "b5"}) {
    SCOPED_TRACE(lang);
    TempDir dir;
    const std::string save = (dir.path() / "save").string();
    const std::string shot = shots + "/options_" + lang + ".png";
    // Stopped after the first switch, the other language is stored; at the
    // end, after the second, the first one again.
    const std::string other = lang == "en" ? "b5" : "en";
    for (const auto& [frames, stored] : {std::pair{std::string("55"), other}, std::pair{std::string("70"), lang}}) {
      SCOPED_TRACE(frames);
      std::filesystem::remove_all(save);
      const RunResult prep = RunProgram(KORDAVINE_SAVEPREP, "--data-dir " + save + kActOneStore + lang, dir.path());
      ASSERT_EQ(prep.status, 0) << prep.err;
      const RunResult r = Play(save, frames, shot, dir);
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(LastPage(r.out), "page=114 ") << r.out;
      EXPECT_EQ(StoredLanguage(dir), stored);
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
  }
}
