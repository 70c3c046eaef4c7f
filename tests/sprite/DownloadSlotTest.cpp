/*
 * Starts sprite and limb file loads in numbered slots against a test network and checks the
 * records they leave in Global. A start marks the path as loading and fills its slot;
 * DownloadSlot::Poll then takes the completions, empties the slot and either stores the result or
 * counts an error. The records are kept by path and not by slot, so two slots working on one path
 * share them, and the order of their completions must not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SpriteEnv.h"
#include "data/Global.h"
#include "sprite/DownloadSlot.h"
#include "sprite/LimbInfoFile.h"
#include "sprite/SptFileWriter.h"

namespace {

using sprite_env::SpriteEnv;

const std::string kPath = "spt_data/lucas.spt";

// A sprite with nothing but an id is enough, because the id is the key under which the loaded
// object appears in sptHash.
std::vector<uint8_t> LucasFile() {
  Spt s;
  s.id = "lucas";
  return WriteSptFile(s, RecordForm::Amf3);
}

class DownloadSlotTest : public ::testing::Test {
 protected:
  // Requests go out with "./" before the path, so the file has to be registered under that name.
  void Serve(const std::string& path, std::vector<uint8_t> bytes) { env.net.SetAppFile("./" + path, std::move(bytes)); }

  SpriteEnv env;
};

TEST_F(DownloadSlotTest, ADownloadCompletesOnALaterPoll) {
  Serve(kPath, LucasFile());
  env.clock.SetMilliseconds(1000);
  Spt::LoadFromURL1(kPath);
  EXPECT_TRUE(Global::spt[kPath].IsLoading());
  EXPECT_EQ(Global::startLoadTime[kPath], 1000);
  EXPECT_EQ(Global::reloadTrial[kPath], 0);
  EXPECT_EQ(Spt::loadingURL1, kPath);
  ASSERT_EQ(env.net.Requests().size(), 1u);
  EXPECT_EQ(env.net.Requests()[0].url, "./" + kPath);

  EXPECT_TRUE(DownloadSlot::Poll().empty());
  ASSERT_TRUE(Global::spt[kPath].IsLoaded());
  EXPECT_EQ(Global::sptHash["lucas"], Global::spt[kPath].value);
  EXPECT_FALSE(Spt::loadingURL1);
  // Asked with contains(), since reading with [] would create the very entry that must be absent.
  EXPECT_FALSE(Global::fileLoadError.contains(kPath));
}

TEST_F(DownloadSlotTest, FailuresAreCountedAndTheFileMayStartAgain) {
  struct Case {
    std::string name;
    bool serve;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {{"missing file", false, {}},
                                   {"broken bytes", true, {0x0C, 0x05, 1, 2}},
                                   {"not a byte array", true, {0x04, 0x05}}};
  for (const Case& c : cases) {
    Global::Reset();
    // Served files stay in env from one case to the next, so the case with no file has to come
    // first.
    if (c.serve) Serve(kPath, c.bytes);
    for (int round = 1; round <= 3; ++round) {
      Spt::LoadFromURL3(kPath);
      DownloadSlot::Poll();
      // A failure raises the count but removes the loading mark, the start time and the slot's
      // path. Any of these left behind would make the file look as if it were still on its way.
      EXPECT_EQ(Global::fileLoadError[kPath], round) << c.name;
      EXPECT_FALSE(Global::spt.contains(kPath)) << c.name;
      EXPECT_FALSE(Global::startLoadTime.contains(kPath)) << c.name;
      EXPECT_FALSE(Spt::loadingURL3) << c.name;
    }
    Spt::LoadFromURL3(kPath);
    // The first start counts as trial 0, so the fourth, after three failures, is trial 3.
    EXPECT_EQ(Global::reloadTrial[kPath], 3) << c.name;
    DownloadSlot::Poll();
  }
  // Each of the three cases reaches its third error once, which makes three such lines in all.
  EXPECT_EQ(env.CountTraces(" error " + kPath + " 3"), 3);
}

TEST_F(DownloadSlotTest, ALateErrorOfAStaleSlotKeepsTheLoadedSprite) {
  Spt::LoadFromURL1(kPath);  // no file yet: this one will fail
  Serve(kPath, LucasFile());
  env.clock.SetMilliseconds(4000);
  Spt::LoadFromURL2(kPath);  // the restart, which succeeds
  EXPECT_EQ(Global::reloadTrial[kPath], 1);
  // Taken from the network by hand and reversed, so that the failure of slot 1 is handled after
  // the success of slot 2.
  std::vector<NetCompletion> done = env.net.Poll();
  ASSERT_EQ(done.size(), 2u);
  std::reverse(done.begin(), done.end());
  DownloadSlot::Poll(std::move(done));
  EXPECT_TRUE(Global::spt[kPath].IsLoaded());
  EXPECT_TRUE(Global::sptHash.contains("lucas"));
  // The path was already loaded when the late failure arrived, so it must neither be counted nor
  // remove the sprite.
  EXPECT_FALSE(Global::fileLoadError.contains(kPath));
  EXPECT_FALSE(Spt::loadingURL1);
  EXPECT_FALSE(Spt::loadingURL2);
}

TEST_F(DownloadSlotTest, TwoSlotsOfOnePathReadItOnce) {
  Serve(kPath, LucasFile());
  Spt::LoadFromURL4(kPath);
  Spt::LoadFromURL5(kPath);
  DownloadSlot::Poll();
  auto first = Global::sptHash["lucas"];
  // The comparison is by object: the second completion must not put a new sprite in place of the
  // one others may already hold.
  EXPECT_EQ(Global::spt[kPath].value, first);
  // A restart of a loaded path marks nothing and reads nothing.
  Spt::LoadFromURL1(kPath);
  EXPECT_TRUE(Global::spt[kPath].IsLoaded());
  DownloadSlot::Poll();
  EXPECT_EQ(Global::sptHash["lucas"], first);
}

TEST_F(DownloadSlotTest, OtherCompletionsAreHandedBack) {
  NetCompletion foreign;
  // No slot has started a request with this id, so Poll must return it for another reader instead
  // of dropping it.
  foreign.id = 4242;
  foreign.ok = true;
  auto rest = DownloadSlot::Poll({foreign});
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].id, 4242u);
}

TEST_F(DownloadSlotTest, LimbPictureFilesMoveTheSameWay) {
  const std::string path = "lmi_data/lucas.lmi";
  LimbInfoFile::LoadFromURL2(path);
  EXPECT_TRUE(Global::limbInfoFile[path].IsLoading());
  DownloadSlot::Poll();
  EXPECT_FALSE(Global::limbInfoFile.contains(path));
  // The file is not served until after this first round, so the error here comes first and the
  // restart counts as trial 1.
  EXPECT_EQ(Global::fileLoadError[path], 1);
  Serve(path, WriteLimbInfoFile({}, {}, RecordForm::Amf3));
  LimbInfoFile::LoadFromURL2(path);
  EXPECT_EQ(Global::reloadTrial[path], 1);
  EXPECT_EQ(LimbInfoFile::loadingURL2, path);
  DownloadSlot::Poll();
  EXPECT_TRUE(Global::limbInfoFile[path].IsLoaded());
  EXPECT_FALSE(LimbInfoFile::loadingURL2);
}

TEST_F(DownloadSlotTest, PathsOutsideTheApplicationFolderAreNotFetched) {
  for (const std::string path : {"../spt_data/x.spt", "/etc/passwd", "spt_data/../../x.spt", "C:/x.spt", ""}) {
    Spt::LoadFromURL1(path);
    LimbInfoFile::LoadFromURL1(path);
    // Both loaders refuse the path at once, without a poll. They count in the same table under the
    // same key, hence 2.
    EXPECT_EQ(Global::fileLoadError[path], 2) << path;
    EXPECT_FALSE(Spt::loadingURL1) << path;
    EXPECT_FALSE(LimbInfoFile::loadingURL1) << path;
  }
  EXPECT_TRUE(env.net.Requests().empty());
  // Dots inside a name are accepted; only a whole ".." step between slashes is refused, so
  // "a..b.lmi" and "..." pass.
  for (const std::string path : {"spt_data/x.spt", "./lmi_data/a..b.lmi", "a/.../b"}) {
    EXPECT_TRUE(DownloadSlot::IsSafeDataPath(path)) << path;
  }
}

}  // namespace
