// A match end books its results in one commit: cut short at any change it
// makes to the files, the save holds all of them or none, and the game starts
// on what it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/C.h"
#include "data/Global.h"
#include "fight/FinishedMatch.h"
#include "platform/store/SqliteStore.h"
#include "support/StoreCut.h"
#include "support/TempDir.h"

namespace {

using Rows = std::map<std::string, amf::Value>;

Rows RowsOf(const Store& so) {
  Rows rows;
  for (const std::string& key : so.Keys()) rows.emplace(key, *so.Get(key));
  return rows;
}

// The save store as the next start reads it.
Rows OnDisk(const std::filesystem::path& folder) {
  SqliteStoreProvider provider((folder / "kordavine.db").string());
  const Store* so = provider.Open("kordavine", "");
  return so != nullptr ? RowsOf(*so) : Rows{};
}

// The keys whose values differ, for a failure's message.
std::string Differing(const Rows& a, const Rows& b) {
  std::string keys;
  for (const auto& [key, value] : a) {
    auto it = b.find(key);
    if (it == b.end() || !(it->second == value)) keys += " " + key;
  }
  return keys;
}

class ResultsCommit : public FinishedMatch {
 protected:
  // Each run loads its own match on a save folder of its own.
  void SetUp() override { ShellTest::SetUp(); }

  static ShellSetup In(const std::filesystem::path& folder) {
    ShellSetup s;
    s.data_dir = folder.string();
    return s;
  }

  struct Run {
    Rows before;   // the save as the match found it
    Rows meant;    // what the match end meant the save to hold
    int changes = 0, commits = 0;
  };

  // A new player's save (the first start, then the duel loaded) wins the
  // first duel of act 1, which also grants a hero; the files take the match
  // end's changes up to change `cut` (0: all), then the process ends.
  Run WinFirstDuel(const std::filesystem::path& folder, int cut_at) {
    Run run;
    LoadMatch(In(folder));
    Global::add_hero_when_clear = 3;
    run.before = OnDisk(folder);
    cut.CutAt(cut_at);
    End(C::mode_duel, 0, 0, 0);
    run.meant = RowsOf(SaveStore());
    run.changes = cut.Changes();
    run.commits = cut.Commits();
    Shutdown();
    cut.CutAt(0);
    return run;
  }

  StoreCut cut;
};

}  // namespace

TEST_F(ResultsCommit, CutAtAnyChangeTheSaveHoldsAllTheResultsOrNoneAndTheGameStartsOnIt) {
  TempDir whole;
  const Run full = WinFirstDuel(whole.path(), 0);
  EXPECT_EQ(full.commits, 1);
  EXPECT_EQ(OnDisk(whole.path()), full.meant) << Differing(full.meant, OnDisk(whole.path()));
  // A first win of the first duel changes all of these.
  EXPECT_EQ(full.before.at("total_win").AsNumber(), 0);
  EXPECT_EQ(full.meant.at("total_win").AsNumber(), 1);
  for (const char* key : {"stages", "pow_c", "total_min", "mode_to_choose", "stage_to_choose"}) {
    EXPECT_FALSE(full.before.at(key) == full.meant.at(key)) << key;
  }
  ASSERT_GT(full.changes, 3);


  for (int n = 1; n <= full.changes; ++n) {
    TempDir dir;
    const Run run = WinFirstDuel(dir.path(), n);
    const Rows found = OnDisk(dir.path());
    EXPECT_TRUE(found == run.before || found == run.meant)
        << "cut at change " << n << " of " << full.changes << ", differing from before:"
        << Differing(run.before, found) << "; from the results:" << Differing(run.meant, found);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "kordavine.db.damaged-1")) << n;
    Boot(In(dir.path()));
    EXPECT_EQ(app->page, AppShell::c_cover) << n;
    EXPECT_EQ(Global::total_win, found.at("total_win").AsNumber()) << n;
    Shutdown();
  }
}
