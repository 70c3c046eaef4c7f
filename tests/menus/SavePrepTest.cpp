// The test tool that writes a save store: its arguments, and the store the
// game then loads.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SavePrep.h"
#include "core/C.h"
#include "data/Global.h"
#include "platform/store/SqliteStore.h"
#include "shell/GameStatics.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// The store as the game's start-up reads it.
void LoadBack(const TempDir& dir) {
  // Clears what WriteSavePrep or an earlier load left in the statics, so that the values checked
  // afterwards can only come from the store.
  ResetGameStatics();
  SqliteStoreProvider stores((dir.path() / "kordavine.db").string());
  Store* so = stores.Open("kordavine", "");
  ASSERT_NE(so, nullptr);
  Global::so = so;
  Global::LoadGameSaveData(*so);
  // The store was opened through the local provider, so the shared pointer is dropped before that
  // provider goes out of scope.
  Global::so = nullptr;
}

// Splits at spaces and skips empty pieces: "a  b" gives two words. An argument cannot hold a space
// itself, so the temporary folder's path must have none.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from < line.size()) {
    size_t at = line.find(' ', from);
    if (at == std::string::npos) at = line.size();
    if (at > from) out.push_back(line.substr(from, at - from));
    from = at + 1;
  }
  return out;
}

class SavePrep : public ::testing::Test {
 protected:
  // The statics outlive a test, so they are reset on both sides: for this test and for whichever
  // runs next.
  void SetUp() override { ResetGameStatics(); }
  void TearDown() override { ResetGameStatics(); }
};

}  // namespace

TEST_F(SavePrep, TheActOneStoreLoadsBackAsGiven) {
  TempDir dir;
  SavePrepOptions o;
  std::string error;
  ASSERT_TRUE(ParseSavePrepArgs(Words("--data-dir " + dir.path().string() +
                                      " --act 1 --stages duel=3,mission=1,vs=2 --heroes drew --intro-done"
                                      " --tutorial-done 10"),
                                &o, &error))
      << error;
  ASSERT_TRUE(WriteSavePrep(o, &error)) << error;
  LoadBack(dir);
  EXPECT_EQ(Global::act_reached, 1);
  // Acts before the one reached count as finished: with --act 1, every mode of act 0 stands at its
  // maximum.
  for (int m = 0; m <= C::mode_training; ++m) EXPECT_EQ(Global::stages[0][m], Global::progress_stage_max) << m;
  // Indexed by mode: duel=3 lands at 1, mission=1 at 2 and vs=2 at 6, and modes not named stay at
  // 0. The eight entries must cover every mode up to mode_training.
  const int open[] = {0, 3, 1, 0, 0, 0, 2, 0};
  for (int m = 0; m <= C::mode_training; ++m) EXPECT_EQ(Global::stages[1][m], open[m]) << m;
  EXPECT_EQ(Global::pow.at("lucas").state, "a");
  EXPECT_EQ(Global::pow.at("drew").state, "a");
  // lucas is owned without being asked for, so naming drew makes two.
  EXPECT_EQ(Global::hero_no, 2);
  EXPECT_TRUE(Global::intro_done);
  EXPECT_EQ(Global::tutorial_done, 10);
}

TEST_F(SavePrep, TheStoreKeepsTheCodesOfAFirstStart) {
  // No invite code yet (the game asks the server for one) and no friend's
  // code entered (the map's friends button offers the code entry, whose
  // reward is still to come).
  TempDir dir;
  SavePrepOptions o;
  std::string error;
  ASSERT_TRUE(ParseSavePrepArgs(Words("--data-dir " + dir.path().string() + " --act 1 --intro-done"), &o, &error));
  ASSERT_TRUE(WriteSavePrep(o, &error)) << error;
  // Looked at twice: here in the statics as the write leaves them, and below as they come back
  // from the store.
  EXPECT_TRUE(Global::invite_code.empty());
  EXPECT_TRUE(Global::by_code.empty());
  LoadBack(dir);
  EXPECT_TRUE(Global::invite_code.empty());
  EXPECT_TRUE(Global::by_code.empty());
  EXPECT_FALSE(Global::gained_3_star_by_entercode);
  EXPECT_EQ(Global::act_reached, 1);
}

TEST_F(SavePrep, CardsAndLanguageAreStored) {
  TempDir dir;
  SavePrepOptions o;
  std::string error;
  ASSERT_TRUE(ParseSavePrepArgs(Words("--data-dir " + dir.path().string() + " --act 0 --cards 7 --lang b5"), &o,
                                &error));
  ASSERT_TRUE(WriteSavePrep(o, &error)) << error;
  LoadBack(dir);
  // Asserted before the loop, which would pass on an empty list.
  ASSERT_EQ(Global::cards_num.size(), 20u);
  for (int n : Global::cards_num) EXPECT_EQ(n, 7);
  // lucas alone, and no duel stage open: the first run.
  EXPECT_EQ(Global::hero_no, 1);
  EXPECT_EQ(Global::stages[0][C::mode_duel], 0);
  EXPECT_FALSE(Global::intro_done);
  // The language is read from the store itself, through a new provider, since LoadBack's has
  // closed with that function.
  SqliteStoreProvider stores((dir.path() / "kordavine.db").string());
  auto lang = stores.Open("kordavine", "")->Get("current_lang");
  ASSERT_TRUE(lang);
  EXPECT_EQ(lang->AsString(), "b5");
}

TEST_F(SavePrep, ABadArgumentIsNamed) {
  struct Case {
    const char* args;
    const char* named;
  };
  // The first two lack a required argument; the others give both and spoil one thing, be it a
  // value, a missing value or an unknown name. Nothing is written, so "d" is never used as a
  // folder here.
  const Case cases[] = {
      {"--act 1", "--data-dir"},
      {"--data-dir d", "--act"},
      {"--data-dir d --act 9", "--act"},
      {"--data-dir d --act x", "--act"},
      {"--data-dir d --act 1 --stages duel", "--stages"},
      {"--data-dir d --act 1 --stages flying=2", "--stages"},
      {"--data-dir d --act 1 --stages duel=18", "--stages"},
      {"--data-dir d --act 1 --heroes nobody", "--heroes"},
      {"--data-dir d --act 1 --cards -1", "--cards"},
      {"--data-dir d --act 1 --lang fr", "--lang"},
      {"--data-dir d --act 1 --tutorial-done", "--tutorial-done"},
      {"--data-dir d --act 1 --color red", "unknown argument --color"},
  };
  for (const Case& c : cases) {
    SavePrepOptions o;
    std::string error;
    EXPECT_FALSE(ParseSavePrepArgs(Words(c.args), &o, &error)) << c.args;
    // rfind from position 0 can match only at the start, so the message has to begin with the
    // argument at fault.
    EXPECT_EQ(error.rfind(c.named, 0), 0u) << c.args << ": " << error;
  }
}

TEST_F(SavePrep, TheToolExitsTwoOnABadArgumentAndOneOnAFailedWrite) {
  TempDir dir;
  const RunResult bad = RunProgram(KORDAVINE_SAVEPREP, "--data-dir " + dir.path().string() + " --act 1 --heroes nobody",
                                   dir.path());
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "kordavine_saveprep: --heroes: no hero \"nobody\"\nTry 'kordavine_saveprep --help'.\n");
  // Help wins over the bad --act before it: status 0, and the text goes to the standard output.
  const RunResult help = RunProgram(KORDAVINE_SAVEPREP, "--act x -h", dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("\n  --data-dir DIR "), std::string::npos) << help.out;
  // A store that cannot be written is an input/output failure.
  const std::string file = (dir.path() / "file.txt").string();
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // tool is given it in place of a folder.
  std::ofstream(file) << "x";
  EXPECT_EQ(RunProgram(KORDAVINE_SAVEPREP, "--data-dir " + file + " --act 1", dir.path()).status, 1);
  const RunResult good = RunProgram(KORDAVINE_SAVEPREP, "--data-dir " + dir.path().string() + " --act 2", dir.path());
  EXPECT_EQ(good.status, 0) << good.err;
  // The tool ran as its own process, so act 2 can reach these statics only through the store it
  // wrote.
  LoadBack(dir);
  EXPECT_EQ(Global::act_reached, 2);
}
