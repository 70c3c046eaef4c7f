// The cover's hidden skip played by scripts on the game itself, and its
// count living for one run only.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/C.h"
#include "data/Global.h"
#include "platform/store/SqliteStore.h"
#include "shell/GameStatics.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// `presses` taps on the music toggle from frame 8, two frames each, then a
// tap in the middle when `then_tap`.
std::string Script(int presses, bool then_tap) {
  std::string s;
  int f = 8;
  auto tap = [&](int x, int y) {
    s += "frame " + std::to_string(f) + " pointer_down " + std::to_string(x) + " " + std::to_string(y) + "\n";
    s += "frame " + std::to_string(f + 1) + " pointer_up " + std::to_string(x) + " " + std::to_string(y) + "\n";
    f += 2;
  };
  for (int k = 0; k < presses; ++k) tap(120, 690);
  if (then_tap) tap(640, 360);
  return s;
}

class CoverEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStatics(); }
  void TearDown() override { ResetGameStatics(); }

  // The last status line's page of a run of `frames` frames on the script.
  std::string Run(const std::string& script, int frames) {
    const auto path = dir.path() / "script.txt";
    std::ofstream(path) << script;
    const RunResult r = RunProgram(KORDAVINE_EXE,
                                   "--headless --frames " + std::to_string(frames) + " --package " KORDAVINE_PACK_DIR
                                   " --data-dir " + save() + " --script " + path.string(),
                                   dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    const size_t last = r.out.rfind("page=");
    if (last == std::string::npos) return r.out;
    return r.out.substr(last, r.out.find(' ', last) - last);
  }
  std::string save() const { return (dir.path() / "save").string(); }
  void LoadBack() {
    ResetGameStatics();
    SqliteStoreProvider stores((dir.path() / "save" / "kordavine.db").string());
    Store* so = stores.Open("kordavine", "");
    ASSERT_NE(so, nullptr);
    Global::so = so;
    Global::LoadGameSaveData(*so);
    Global::so = nullptr;
  }
  TempDir dir;
};

}  // namespace

TEST_F(CoverEndToEnd, ThirteenMusicPressesOpenActZeroAndKeepItsBattle) {
  const RunResult prep =
      RunProgram(KORDAVINE_SAVEPREP, "--data-dir " + save() + " --act 0 --stages duel=2,battle=1", dir.path());
  ASSERT_EQ(prep.status, 0) << prep.err;
  EXPECT_EQ(Run(Script(13, true), 40), "page=100");
  LoadBack();
  ASSERT_FALSE(Global::stages.empty());
  EXPECT_EQ(Global::stages[0][C::mode_duel], 4);
  EXPECT_EQ(Global::stages[0][C::mode_mission], 3);
  EXPECT_EQ(Global::stages[0][C::mode_battle], 1);
  EXPECT_EQ(Global::tutorial_done, 10);
  EXPECT_TRUE(Global::intro_done);
}

TEST_F(CoverEndToEnd, TwelvePressesARestartAndOneMoreKeepTheFirstRun) {
  EXPECT_EQ(Run(Script(12, false), 36), "page=12");
  EXPECT_EQ(Run(Script(1, true), 16), "page=14");
}
