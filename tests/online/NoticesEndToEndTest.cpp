// The notices and the in-house ad from the fake game server to the screen:
// a maintenance keyword on the name page asks for the lists again, the next
// beat brings them, and the game map shows the ad and then the notices. An
// ad whose picture is a decompression bomb fails while the map runs on.
#include <fstream>
#include <string>

#include "ServerShellFixture.h"
#include "core/C.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "data/ServerSettings.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "online/PicLoad.h"
#include "shell/GameStatics.h"
#include "support/PictureBomb.h"
#include "support/TempDir.h"

namespace {

namespace sv = savevalue;

constexpr int kPicture = 37020, kClose = 37050, kButton = 37001, kText = 37002;

class NoticesEndToEnd : public ServerShellTest {
 protected:
  // Past the first run and its introduction, on the cover.
  AppShell& StartGame() {
    app->OnFrame();
    Frames(6);
    Global::stages[0][C::mode_duel] = 4;
    Global::intro_done = true;
    return *app;
  }
  // The game again on the same device and save store.
  AppShell& Restart() {
    app.reset();
    ResetGameStatics();
    app = std::make_unique<AppShell>();
    return StartGame();
  }

  void Tap(int id) {
    Pointer(0, 0, false);
    Frame();
    Press(id);
    Frame();
    Pointer(0, 0, false);
    Frame();
  }
  void DueNow() {
    Global::next_ad_date = sv::EpochToLocal(sv::NowEpoch() - 1000);
    Global::SaveNextAdTime();
  }
};

}  // namespace

TEST_F(NoticesEndToEnd, TheKeywordBringsTheListsAndTheMapShowsTheAdThenTheNotices) {
  ASSERT_TRUE(server.Running());
  ServerSettings::Current().server_root = server.Root();
  Make();
  UseServer();
  AppShell& a = StartGame();
  ASSERT_TRUE(FramesUntil([] { return !Global::invite_code.empty() && Idle(); })) << server.Log();
  ASSERT_TRUE(Announcement::texts.empty()) << "no beat before the keyword's";

  // "#QUIBBLE" on the name page, as the options page opens it.
  a.ButtonsClear();
  a.UIClear();
  a.UITextClear();
  a.SetPage(AppShell::c_askname);
  a.ResetDisplayName();
  a.askname_return_page = AppShell::c_options;
  a.EnterDisplayName();
  platform->text_input().Type("#QUIBBLE");
  platform->text_input().PressReturn();
  Frames(2);
  ASSERT_TRUE(FramesUntil([] { return Announcement::texts.size() == 2 && InHouseAd::bmp_URLs.size() == 1; }))
      << server.Log();
  EXPECT_NE(InHouseAd::bmp_URLs[0].find("/pics/ad0.png"), std::string::npos);
  // Left on the name page until the ad's picture is in (the map asks for it the same way).
  ASSERT_TRUE(FramesUntil([] { return InHouseAd::CurrentAdReady(); })) << server.Log();

  DueNow();
  a.SetPage(AppShell::c_gamemap);
  ASSERT_TRUE(FramesUntil([&] { return a.page == AppShell::c_in_house_ad && a.buttons_bm.count(kPicture); }));
  EXPECT_EQ(a.buttons_bm.at(kPicture)->bitmap->Width(), 4) << "the fake server's picture";
  Tap(kClose);
  ASSERT_TRUE(FramesUntil([&] { return a.page == AppShell::c_announcement && a.ui_texts.count(kText); }));
  EXPECT_EQ(Shown(kText), "First notice\nsecond line");
  ASSERT_TRUE(Global::next_ad_date);
  EXPECT_GT(sv::LocalToEpoch(*Global::next_ad_date), sv::NowEpoch() + 57000.0 * 1000);
  // The first notice has a caption: its cross moves on.
  Tap(kClose);
  ASSERT_TRUE(FramesUntil([&] { return a.ui_texts.count(kText) != 0; }));
  EXPECT_EQ(Shown(kText), "Second notice");
  EXPECT_EQ(Announcement::show_i, 1);

  // A restart in the middle: the beat at start-up brings no new list.
  server.Next("beat.php", "succ");
  AppShell& b = Restart();
  EXPECT_EQ(Announcement::show_i, 1);
  b.SetPage(AppShell::c_gamemap);
  ASSERT_TRUE(FramesUntil([&] { return b.page == AppShell::c_announcement && b.ui_texts.count(kText); }));
  EXPECT_EQ(Shown(kText), "Second notice");
  Tap(kButton);
  EXPECT_EQ(b.page, AppShell::c_gamemap);
  EXPECT_EQ(Announcement::show_i, 2);
}

// 2048 x 2048 RGBA whose image data inflates to 1 GiB of zeros (its rows need
// 16 MiB), about 1 MB as served: decoded off the frame thread while the map's
// frames go on, it counts as a failed picture, so no ad comes for 30 minutes.
TEST_F(NoticesEndToEnd, ABombForAnAdPictureFailsTheAdWhileTheMapRunsOn) {
  ASSERT_TRUE(server.Running());
  TempDir dir;
  const std::string bomb_path = (dir.path() / "bomb.png").string();
  {
    const std::vector<uint8_t> bomb = bomb::RgbaPng(2048, 2048, bomb::ZerosStream(uint64_t{1} << 30));
    std::ofstream(bomb_path, std::ios::binary).write(reinterpret_cast<const char*>(bomb.data()),
                                                      static_cast<std::streamsize>(bomb.size()));
  }
  ASSERT_TRUE(server.Next("pics", "file " + bomb_path));
  ServerSettings::Current().server_root = server.Root();
  Make();
  UseServer();
  // As on a device: the frames never wait for the decoder.
  platform->Bundle().wait_for_workers = false;
  AppShell& a = StartGame();
  ASSERT_TRUE(FramesUntil([] { return !Global::invite_code.empty() && Idle(); })) << server.Log();
  Global::SetNextBeatTime(0);
  ASSERT_TRUE(FramesUntil([] { return InHouseAd::bmp_URLs.size() == 1 && Idle(); })) << server.Log();
  // The beat's notices taken as seen, so that only the ad is due.
  Announcement::show_i = static_cast<int>(Announcement::texts.size());
  Announcement::Save();

  DueNow();
  a.SetPage(AppShell::c_gamemap);
  int map_frames = 0;
  auto ad_failed = [] {
    return Global::next_ad_date && sv::LocalToEpoch(*Global::next_ad_date) > sv::NowEpoch() + 1000.0 * 1000;
  };
  ASSERT_TRUE(FramesUntil([&] {
    map_frames += a.page == AppShell::c_gamemap;
    return ad_failed() || a.page != AppShell::c_gamemap;
  })) << server.Log();
  ASSERT_EQ(a.page, AppShell::c_gamemap);
  ASSERT_TRUE(ad_failed());
  EXPECT_NEAR(sv::LocalToEpoch(*Global::next_ad_date) - sv::NowEpoch(), 1800.0 * 1000, 1000);
  EXPECT_EQ(PicLoad::bmp.count(InHouseAd::bmp_URLs[0]), 0u) << "the failure is taken";
  EXPECT_GT(map_frames, 1);
  // The next ad (the same one again) gets its picture, a sound one now, and
  // still waits out the 30 minutes while the map goes on.
  ASSERT_TRUE(FramesUntil([] { return InHouseAd::CurrentAdReady(); })) << server.Log();
  for (int k = 0; k < 60; ++k) {
    Frame();
    ASSERT_EQ(a.page, AppShell::c_gamemap) << "frame " << k;
  }
}

TEST_F(NoticesEndToEnd, WithoutAServerNeitherPageOpensAndTheBannerShowsNoCode) {
  Make();
  AppShell& a = StartGame();
  DueNow();
  a.SetPage(AppShell::c_gamemap);
  for (int k = 0; k < 90; ++k) {
    Frame();
    ASSERT_EQ(a.page, AppShell::c_gamemap) << "frame " << k;
  }
  EXPECT_TRUE(Announcement::texts.empty());
  EXPECT_FALSE(InHouseAd::isAvailable);
  EXPECT_TRUE(a.showing_referral_ad);
  EXPECT_TRUE(a.referral_banner_without_code);
  EXPECT_FALSE(a.banners.referral.code_box);
}
