// The notices and the in-house ad from the fake game server to the screen:
// a maintenance keyword on the name page asks for the lists again, the next
// beat brings them, and the game map shows the ad and then the notices.
#include <string>

#include "ServerShellFixture.h"
#include "core/C.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "data/ServerSettings.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "support/GameStatics.h"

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
