// The save store as the running game uses it: the start-up's writes in one
// commit, a store that cannot be written found at start-up, and progress that
// could not be written later kept, said once and written when the store takes
// it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Global.h"
#include "shell/GameStatics.h"
#include "shell/ShellFixture.h"
#include "shell/ShellHost.h"
#include "support/StoreCut.h"
#include "support/StoreLock.h"
#include "support/TempDir.h"

namespace {

class ShellSaveStore : public ShellTest {
 protected:
  ShellSetup InSave() const {
    ShellSetup s;
    s.data_dir = save.path().string();
    return s;
  }
  std::string Db() const { return (save.path() / "kordavine.db").string(); }
  int Said(const std::string& text) const {
    return static_cast<int>(std::count_if(traces.begin(), traces.end(),
                                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }
  TempDir save;
};

}  // namespace

TEST_F(ShellSaveStore, StartUpWritesInOneCommitOnAFirstStartAndOnEveryStartAfter) {
  StoreCut cut;
  for (const char* start : {"first", "second"}) {
    cut.CutAt(0);
    Boot(InSave());
    EXPECT_EQ(cut.Commits(), 1) << start;
    Shutdown();
  }
}

TEST_F(ShellSaveStore, AStoreThatCannotBeWrittenStopsStartUpNamingItsFolderAndReason) {
  Boot(InSave());
  Shutdown();
  // Another process in the middle of a write holds the store for longer than a frame may wait.
  StoreLock lock(Db());
  ASSERT_TRUE(lock.held());
  AppShell& a = Make(InSave());
  try {
    a.OnFrame();
    ADD_FAILURE() << "started";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "cannot save progress in " + save.path().string() + ": database is locked");
  }
}

// Said on standard error and in the game's message box, whose queue the map
// and the results page show.
TEST_F(ShellSaveStore, ProgressUnsavedInPlayIsSaidOnceKeptAndWrittenAtExitOnceTheStoreTakesIt) {
  const std::string not_saved = "Your progress could not be saved.\nThe game keeps it and tries again at each save.";
  const std::string saved_again = "Your progress is saved again.";
  HeadlessOptions options;
  options.package_dir = KORDAVINE_PACK_DIR;
  options.data_dir = save.path().string();
  platform = std::make_unique<HeadlessPlatform>(options);
  ResetGameStatics();
  {
    ShellHost host(platform->Bundle());
    ASSERT_TRUE(host.Frame());
    const std::vector<std::string>& box = host.App().alertmsg;
    EXPECT_TRUE(box.empty());
    StoreLock lock(Db());
    ASSERT_TRUE(lock.held());
    EXPECT_FALSE(Global::SetTutorial_done(3));
    ASSERT_TRUE(host.Frame());
    EXPECT_FALSE(Global::SetIntro_done());
    ASSERT_TRUE(host.Frame());
    EXPECT_EQ(Said("progress not saved"), 1);
    EXPECT_EQ(box, std::vector<std::string>{not_saved});
    EXPECT_EQ(SaveStore().Get("tutorial_done")->AsNumber(), 3) << "kept in memory";
    EXPECT_FALSE(host.SaveAtExit());
    ASSERT_TRUE(host.Frame());
    lock.Release();
    EXPECT_TRUE(Global::SetTutorial_done(4));
    ASSERT_TRUE(host.Frame());
    ASSERT_TRUE(host.Frame());
    EXPECT_EQ(box, (std::vector<std::string>{not_saved, saved_again}));
    EXPECT_TRUE(host.SaveAtExit());
  }
  EXPECT_EQ(FlushedValue("tutorial_done")->AsNumber(), 4);
  EXPECT_TRUE(FlushedValue("intro_done")->AsBool());
}
