// What the game map offers and hands over once its stage box is drawn: the
// card-for-an-ad offer, the order of its pop-ups, in-house ads and notices, and
// the friend-code bonus.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "data/SaveValue.h"
#include "online/Announcement.h"
#include "online/InHouseAd.h"
#include "online/PicLoad.h"
#include "platform/display/Bitmap.h"

namespace {

using Gl = Global;

}  // namespace

class MapOffers : public MapTest {
 protected:
  HeadlessServices& Ads() { return platform->services(); }
  void At(double ms) { platform->clock().SetMilliseconds(ms); }
  // An in-house ad whose picture is in (`ready`) or failed.
  void InHouse(bool ready) {
    InHouseAd::isAvailable = true;
    InHouseAd::bmp_URLs = {"http://127.0.0.1/a.png", "http://127.0.0.1/b.png"};
    InHouseAd::land_URLs = {"", ""};
    InHouseAd::show_i = 0;
    PicLoad::Entry e;
    if (ready) {
      e.picture = Bitmap::Create(4, 4);
    } else {
      e.state = PicLoad::kError;
    }
    PicLoad::bmp[InHouseAd::bmp_URLs[0]] = e;
    Gl::next_ad_date.reset();
  }
};

TEST_F(MapOffers, OfferComesOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* what;
    int act;
    bool intro_done;
    int tutorial_done;
    double clock;
    bool message;
    bool cached;
    bool opens;
  };
  const Case cases[] = {
      {"all hold", 1, true, 6, 65001, false, true, true},
      {"act 0 reached", 0, true, 6, 65001, false, true, false},
      {"introduction not done", 1, false, 6, 65001, false, true, false},
      {"tutorial counter 5", 1, true, 5, 65001, false, true, false},
      {"clock equal to the offer time", 1, true, 6, 65000, false, true, false},
      {"a message queued", 1, true, 6, 65001, true, true, false},
      {"no interstitial cached", 1, true, 6, 65001, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnMap(c.act, {{C::mode_duel, 4}});
    Gl::tutorial_done = c.tutorial_done;
    Gl::intro_done = c.intro_done;
    Ads().interstitial_supported = true;
    Ads().interstitial_ready = c.cached;
    if (c.message) app->AddAlert("hello");
    app->nextAskAdTime = 65000;
    At(c.clock);
    Frame();
    EXPECT_EQ(app->page, c.opens ? AppShell::c_ask_play_interstitial : AppShell::c_gamemap);
    if (c.opens) {
      EXPECT_EQ(app->nextAskAdTime, 665001);
      EXPECT_EQ(app->video_return_page, AppShell::c_gamemap);
      EXPECT_TRUE(app->to_reward_card);
      // The map's widgets stay under the offer page.
      EXPECT_FALSE(app->map_bm.empty());
      EXPECT_TRUE(Visible(app->box_bm));
      EXPECT_DOUBLE_EQ(Rate(), AppShell::uiFrameRate);
    }
    Shutdown();
  }
}

TEST_F(MapOffers, MessageShowsBeforeAPendingCardAward) {
  OnMap(1, {{C::mode_duel, 2}});
  app->getcard_card_id = {3};
  app->AddAlert("first");
  Frames(2);
  EXPECT_EQ(Shown(7002), "first");
  EXPECT_FALSE(app->ui_bm.count(7100));
  Press(7001);  // OK
  Frame();
  Pointer(0, 0, false);
  EXPECT_TRUE(app->alertmsg.empty());
  Frames(2);
  EXPECT_TRUE(app->ui_bm.count(7100));
}

TEST_F(MapOffers, InHouseAdOpensFirstAndTheNoticeOnALaterFrame) {
  OnMap(1, {{C::mode_duel, 2}});
  InHouse(true);
  Announcement::texts = {"news"};
  Announcement::show_i = 0;
  Frame();
  EXPECT_EQ(app->page, AppShell::c_in_house_ad);
  EXPECT_FALSE(app->map_bm.empty());
  // Back on the map with the ad seen: the notice comes next.
  InHouseAd::isAvailable = false;
  app->SetPage(AppShell::c_gamemap);
  Frame();
  EXPECT_EQ(app->page, AppShell::c_announcement);
  EXPECT_EQ(app->announcement_return_page, AppShell::c_gamemap);
  EXPECT_FALSE(app->map_bm.empty());
}

TEST_F(MapOffers, FailedAdPictureWaitsHalfAnHourAndPreparesTheNext) {
  OnMap(1, {{C::mode_duel, 2}});
  InHouse(false);
  const double before = savevalue::NowEpoch();
  Frame();
  EXPECT_EQ(app->page, AppShell::c_gamemap);
  ASSERT_TRUE(Gl::next_ad_date);
  EXPECT_NEAR(savevalue::LocalToEpoch(*Gl::next_ad_date), before + 1800 * 1000.0, 2000);
  EXPECT_TRUE(FlushedValue("next_ad_date"));
  EXPECT_EQ(InHouseAd::show_i, 1);
  // The next ad waits for that date even once its picture is in.
  PicLoad::bmp[InHouseAd::bmp_URLs[1]].picture = Bitmap::Create(4, 4);
  Frame();
  EXPECT_EQ(app->page, AppShell::c_gamemap);
}

TEST_F(MapOffers, FriendCodeBonusWithEveryThreeStarHeroOwnedGivesThreeCards) {
  OnMap(1, {{C::mode_duel, 2}});
  for (auto& [id, hero] : Gl::pow)
    if (hero.stars == 3) hero.state = "a";
  ASSERT_FALSE(Gl::CheckHeroLeft_star(3));
  Gl::by_code = "ABCDEF";
  Frame();
  ASSERT_EQ(app->alertmsg.size(), 1u);
  EXPECT_EQ(app->alertmsg[0], "You have all 3-star heroes already.\nYou are rewarded with 3 cards instead.");
  EXPECT_EQ(app->getcard_card_id.size(), 3u);
  EXPECT_TRUE(Gl::gained_3_star_by_entercode);
  // Given once.
  app->alertmsg.clear();
  app->getcard_card_id.clear();
  Frames(2);
  EXPECT_TRUE(app->alertmsg.empty());
  EXPECT_TRUE(app->getcard_card_id.empty());
}

TEST_F(MapOffers, FriendCodeBonusWaitsForAPendingAward) {
  OnMap(1, {{C::mode_duel, 2}});
  Gl::by_code = "ABCDEF";
  // An earned hero already owned: overwriting it would lose its announcement.
  app->gethero_hero_id = "lucas";
  app->gethero_reason.clear();
  app->gamemap_drag_x = 0;
  app->FriendCodeBonus();
  EXPECT_EQ(*app->gethero_hero_id, "lucas");
  EXPECT_FALSE(Gl::gained_3_star_by_entercode);
  app->gethero_hero_id.reset();
  app->getcard_card_id = {5};
  app->FriendCodeBonus();
  EXPECT_EQ(app->getcard_card_id, std::vector<int>{5});
  EXPECT_FALSE(Gl::gained_3_star_by_entercode);
  // Once the award is shown, the bonus comes: a 3-star hero with its reason line.
  app->getcard_card_id.clear();
  Frame();
  ASSERT_TRUE(app->gethero_hero_id);
  EXPECT_EQ(Gl::pow.at(*app->gethero_hero_id).stars, 3);
  EXPECT_EQ(app->gethero_reason, "Referral Code Award");
  EXPECT_TRUE(Gl::gained_3_star_by_entercode);
}
