/*
 * Follows the offer of a card for watching an ad, from its opening over the game map to the return
 * there. The tests set the clock, tap the buttons and fire the ad service's events by hand, then
 * run frames and look at the page, the cards, the music and the time of the next offer. The flag
 * to_reward_card carries the promise: opening sets it, and the event that grants the card, a
 * refusal or a failed video clears it. The last test runs the built program with a script instead.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/C.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/headless/Screenshot.h"
#include "shell/ShellFixture.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// Ids of the offer's widgets, the veil being the lowest, so a search from 36999 upward finds
// whatever is left of the offer. The wait page has its own ids from 56999.
constexpr int kVeil = 36999, kBox = 37000, kAccept = 37001, kText = 37003, kIcon = 37004, kClose = 37050;
// Shown in two cases: when no interstitial is ready at the moment of accepting, and when the video
// ad fails.
constexpr const char* kNotAvailable = "!Video is not available at the moment. Please try again later.";
const std::string kReborn = G_Assets::ClipPath(G::SfxClipMember(G::sfxReborn));

// The folder that holds the pack; the screenshots are written there.
std::filesystem::path BuildTree() { return std::filesystem::path(KORDAVINE_PACK_DIR).parent_path(); }

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // Moves on by one character after each match, so overlapping matches count too.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

// Drives the whole shell with a headless ad service. Times are in milliseconds of a clock that the
// tests set, so minutes pass without waiting.
class AdOffers : public ShellTest {
 protected:
  // Started past the first run and the introduction, on the game map, with an
  // interstitial ready (and the video-ad service when asked for).
  AppShell& OnMap(bool video = false) {
    AppShell& a = Make();
    // Set before the first frame, so the app already finds the service as the test wants it when
    // it starts to run.
    platform->services().video_supported = video;
    a.OnFrame();
    Frames(6);
    Global::stages[0][C::mode_duel] = 4;
    Global::intro_done = true;
    a.SetPage(AppShell::c_gamemap);
    Frame();
    Ads().interstitial_supported = true;
    Ads().interstitial_ready = true;
    // Music has to be playing for the tests to see it paused by an ad and resumed after it.
    G::PlayBGM("06.mp3");
    return a;
  }
  HeadlessServices& Ads() { return platform->services(); }
  void At(double ms) { platform->clock().SetMilliseconds(ms); }
  // What the game map does when it opens an offer, then the offer's first frame.
  void OpenOffer() {
    app->SetPage(AppShell::c_ask_play_interstitial);
    // Puts the next offer ten minutes after this moment: opened at 70000, it is 670000. The times
    // expected after a close or a failure build on this.
    app->AddNextAskAdTime();
    app->video_return_page = AppShell::c_gamemap;
    app->to_reward_card = true;
    Frame();
  }
  // A press and a release of the player's finger on button `id`, a frame each.
  void Tap(int id) {
    // Copied before the press, since the page may change and take the button away. A button that
    // is not there makes at() throw, which fails the test.
    const double x = app->buttons_x.at(id), y = app->buttons_y.at(id);
    platform->input().Push(InputEvent{InputEventKind::PointerDown, 0, x, y});
    Frame();
    platform->input().Push(InputEvent{InputEventKind::PointerUp, 0, x, y});
    Frame();
  }
  // An offer opened at `open` and accepted at `accept`: the ad is showing.
  void Watching(double open, double accept) {
    At(open);
    OpenOffer();
    At(accept);
    Tap(kAccept);
    ASSERT_EQ(app->page, AppShell::c_wait_playing_interstitial);
  }
  int CardsHeld() {
    // Loaded again from the save, so the sum is of cards that were stored, not just granted in
    // memory.
    Global::LoadCardNum(SaveStore());
    int n = 0;
    for (int c : Global::cards_num) n += c;
    return n;
  }
  void Fire(AdEvent event) { Ads().Fire(AdKind::Interstitial, event); }
  bool OnStage(int id) const {
    // An entry in the table is not enough: the node must also hang on the stage. Buttons are
    // looked up before pictures, and an id in neither table gives false.
    const auto& table = app->buttons_bm.count(id) ? app->buttons_bm : app->ui_bm;
    return table.count(id) && Runtime::Get().display->GetStage().Contains(table.at(id));
  }
};

TEST_F(AdOffers, OfferIsLaidOutFromTheTitleBandAndTheText) {
  AppShell& a = OnMap();
  const int reborn = Plays(kReborn);
  OpenOffer();
  // A second frame of the same page: a sound tied to drawing instead of building would be counted
  // twice below.
  Frame();
  EXPECT_EQ(Shown(kText), "Earn a card?");
  EXPECT_EQ(Plays(kReborn), reborn + 1) << "once, when the text is built";
  const DisplayNode &box = *a.ui_bm.at(kBox), &text = *a.ui_texts.at(kText), &icon = *a.ui_bm.at(kIcon);
  const DisplayNode &accept = *a.buttons_bm.at(kAccept), &cross = *a.buttons_bm.at(kClose);
  const double textW = AppShell::DisplayedWidth(text), textH = AppShell::DisplayedHeight(text);
  const double iconW = AppShell::DisplayedWidth(icon);
  EXPECT_LE(textH, 43.2);
  EXPECT_NEAR(AppShell::DisplayedHeight(icon), textH, 1);
  // The text counts as at least 768 wide, so a short text does not shrink the box. With a text of
  // 500 and an icon of 40 the box is 72 + 768 + 48 = 888 wide.
  EXPECT_NEAR(AppShell::DisplayedWidth(box), 72 + std::max(textW, 768.0) + 1.2 * iconW, 1);
  EXPECT_NEAR(box.matrix.tx + AppShell::DisplayedWidth(box) / 2, 640, 1);
  EXPECT_NEAR(box.matrix.ty + AppShell::DisplayedHeight(box) / 2, 360, 1);
  EXPECT_NEAR(AppShell::DisplayedHeight(accept), 93.6, 1e-9);
  EXPECT_LE(AppShell::DisplayedWidth(accept), 512);
  EXPECT_NEAR(AppShell::DisplayedWidth(cross), 61.2, 1);  // 0.9 of the title band, 68
  // The cross is pressed at the box's top right corner, so it follows the box when a longer text
  // widens it.
  EXPECT_NEAR(a.buttons_x.at(kClose), box.matrix.tx + AppShell::DisplayedWidth(box), 1e-9);
  EXPECT_NEAR(a.buttons_y.at(kClose), box.matrix.ty, 1e-9);
  // The icon left of the text, the row above the centre, the button under the text.
  EXPECT_LT(icon.matrix.tx + iconW, text.matrix.tx + 1);
  EXPECT_LT(text.matrix.ty + textH / 2, 360);
  EXPECT_NEAR(a.buttons_x.at(kAccept), text.matrix.tx + textW / 2, 1e-9);
  EXPECT_GT(accept.matrix.ty, text.matrix.ty + textH);
  // Stacked in the order of the page's steps, over the map.
  const auto& nodes = Runtime::Get().display->GetStage().Nodes();
  // A node that is not on the stage gets the index past the end, so a missing widget breaks the
  // order or the check of the last place.
  auto at = [&](const std::shared_ptr<DisplayNode>& n) { return std::find(nodes.begin(), nodes.end(), n) - nodes.begin(); };
  const long order[] = {at(a.ui_bm.at(kVeil)), at(a.ui_bm.at(kBox)), at(a.ui_texts.at(kText)),
                        at(a.ui_bm.at(kIcon)), at(a.buttons_bm.at(kAccept)), at(a.buttons_bm.at(kClose))};
  EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
  EXPECT_EQ(order[5], static_cast<long>(nodes.size()) - 1);
  std::string error;
  // The picture is for looking at; here only the writing of it can fail.
  EXPECT_TRUE(WriteStagePng(Runtime::Get().display->GetStage(), (BuildTree() / "ad_offer.png").string(), &error))
      << error;
}

// Three events that each end an ad arrive with no frame between them. The first uses up the
// promise of a card, so the others must find nothing to grant.
TEST_F(AdOffers, ClickedClosedAndDismissedGiveExactlyOneCard) {
  AppShell& a = OnMap();
  const int before = CardsHeld();
  Watching(70000, 75000);
  EXPECT_EQ(Ads().interstitial_show_calls, 1);
  EXPECT_EQ(a.play_ad_start_time, 75000);
  EXPECT_TRUE(a.sfx_paused);
  EXPECT_TRUE(G::bgm_paused);
  // Accepting takes the whole offer away at once, before the wait page has drawn anything of its
  // own.
  for (int id : {kVeil, kBox, kIcon}) EXPECT_EQ(a.ui_bm.count(id), 0u) << id;
  EXPECT_EQ(a.ui_texts.count(kText), 0u);
  EXPECT_EQ(a.buttons_bm.count(kAccept) + a.buttons_bm.count(kClose), 0u);
  Frame();
  EXPECT_TRUE(OnStage(56999));
  EXPECT_TRUE(OnStage(57001));
  EXPECT_EQ(a.ui_bm.at(56999)->alpha, 0.7);
  std::string error;
  EXPECT_TRUE(WriteStagePng(Runtime::Get().display->GetStage(), (BuildTree() / "ad_wait.png").string(), &error))
      << error;

  // With nothing ready at the return, the shell has to ask for the next interstitial; the count
  // taken here shows that it asks just once.
  Ads().interstitial_ready = false;
  const int caches = Ads().interstitial_cache_calls;
  Fire(AdEvent::Clicked);
  Fire(AdEvent::Closed);
  Fire(AdEvent::Dismissed);
  Frame();
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  ASSERT_EQ(a.getcard_card_id.size(), 1u);
  EXPECT_FALSE(a.to_reward_card);
  EXPECT_FALSE(a.sfx_paused);
  EXPECT_FALSE(G::bgm_paused);
  EXPECT_EQ(Ads().interstitial_cache_calls, caches + 1) << "none was ready at the hand-back";
  EXPECT_FALSE(AnyWidgetFrom(56999));
  EXPECT_EQ(CardsHeld(), before + 1);
  // Stored at once: a second connection sees the count.
  auto stored = savevalue::ReadIntList(*FlushedValue("cards_num"), 20, 0, 999);
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)[a.getcard_card_id[0]], Global::cards_num[a.getcard_card_id[0]]);
  // The card is granted in one frame and its pop-up comes with the next, once the map runs again.
  Frame();
  EXPECT_TRUE(a.ui_bm.count(7100)) << "the map shows the card pop-up";
}

// A close moves the next offer to 30 seconds later only if that is later than the time already
// set. From 190000 it would be 220000, so 670000 stays; from 660000 it is 690000, which replaces
// it.
TEST_F(AdOffers, CloseGivesNoCardAndMovesTheNextOfferOnlyWhenLate) {
  const struct {
    double open, close;
    int64_t next;
  } cases[] = {{70000, 190000, 670000}, {70000, 660000, 690000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.close);
    AppShell& a = OnMap();
    At(c.open);
    OpenOffer();
    At(c.close);
    Tap(kClose);
    EXPECT_EQ(a.page, AppShell::c_gamemap);
    EXPECT_EQ(a.nextAskAdTime, c.next);
    EXPECT_FALSE(a.to_reward_card);
    EXPECT_FALSE(AnyWidgetFrom(36999));
    Fire(AdEvent::Closed);  // nothing is due any more
    Frame();
    EXPECT_TRUE(a.getcard_card_id.empty());
    EXPECT_EQ(Ads().interstitial_show_calls, 0);
    // Each pass starts an app of its own, so this one has to be shut down first.
    Shutdown();
  }
}

// Silence ends the wait but not the promise: the flag stays set after the return, so a close that
// comes later still earns the card.
TEST_F(AdOffers, SilentServiceHandsBackAfterFortySecondsAndALateCloseStillGrants) {
  AppShell& a = OnMap();
  Watching(99000, 100000);
  EXPECT_EQ(a.play_ad_start_time, 100000);
  At(140000);
  Frame();
  EXPECT_EQ(a.page, AppShell::c_wait_playing_interstitial) << "40000 ms is not yet more than 40000";
  At(140001);
  Frame();
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  // Half a minute after this return would be 170001, earlier than the time set at the opening, so
  // that time stands.
  EXPECT_EQ(a.nextAskAdTime, 699000) << "ten minutes past the opening";
  EXPECT_TRUE(a.to_reward_card);
  // Two cards of other rewards wait for the pop-up when the close comes.
  a.getcard_card_id = {3, 4};
  const int before = CardsHeld();
  Fire(AdEvent::Closed);
  Frame();
  // The new card goes in at the front, so 3 and 4 each move up one place.
  ASSERT_EQ(a.getcard_card_id.size(), 3u);
  EXPECT_EQ(a.getcard_card_id[1], 3);
  EXPECT_EQ(a.getcard_card_id[2], 4);
  EXPECT_EQ(CardsHeld(), before + 1);
  EXPECT_FALSE(a.to_reward_card);
}

// The return removes widgets from an id upward: from the wait page's 56999 as a rule, but from the
// message box's lower ids when a message is due. The layer at 7010 lies between the two and shows
// which was used.
TEST_F(AdOffers, HandBackClearsFromTheMessageBoxUpOnlyWhenAMessageWaits) {
  for (bool message : {false, true}) {
    SCOPED_TRACE(message);
    AppShell& a = OnMap();
    Watching(70000, 75000);
    a.ShowDimLayer(7010);  // something of the map's over the message box's ids
    if (message) a.AddAlert("_waiting");
    Fire(AdEvent::Closed);
    Frame();
    EXPECT_EQ(a.page, AppShell::c_gamemap);
    EXPECT_EQ(a.ui_bm.count(7010), message ? 0u : 1u);
    EXPECT_FALSE(AnyWidgetFrom(56999));
    Shutdown();
  }
}

// Unlike silence, a reported failure cancels the card for good. It comes only 5 seconds after
// accepting, so the limit of forty seconds plays no part.
TEST_F(AdOffers, FailedVideoWhileWaitingReturnsWithTheWarningAndNoCard) {
  AppShell& a = OnMap(true);
  Watching(70000, 665000);  // the offer stood open for almost ten minutes
  At(670000);
  Ads().FireVideoStatus(kVideoAdLevel, "AdFinished|false");
  Frame();
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  ASSERT_EQ(a.alertmsg.size(), 1u);
  EXPECT_EQ(a.alertmsg[0], kNotAvailable);
  EXPECT_TRUE(a.getcard_card_id.empty());
  EXPECT_FALSE(a.to_reward_card);
  // Half a minute from 670000 is later than the 670000 set at the opening, so it wins.
  EXPECT_EQ(a.nextAskAdTime, 700000) << "no offer within 30 s";
  Fire(AdEvent::Closed);  // the dropped card stays dropped
  Frame();
  EXPECT_TRUE(a.getcard_card_id.empty());
}

TEST_F(AdOffers, FinishedVideoGrantsOnceAndOtherServicesChangeNothing) {
  AppShell& a = OnMap(true);
  Watching(70000, 75000);
  // Reports success, but under another service's name, so it must neither end the wait nor grant
  // the card.
  Ads().FireVideoStatus("OtherAds", "AdFinished|true");
  Ads().FireVideoStatus(kVideoAdLevel, "AdStarted");
  Frame();
  EXPECT_EQ(a.page, AppShell::c_wait_playing_interstitial);
  EXPECT_TRUE(a.to_reward_card);
  const int before = CardsHeld();
  Ads().FireVideoStatus(kVideoAdLevel, "AdFinished|true");
  // Sent twice without a frame between, as a service may repeat itself; the second must not add a
  // card.
  Ads().FireVideoStatus(kVideoAdLevel, "AdFinished|true");
  Frame();
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  EXPECT_EQ(a.getcard_card_id.size(), 1u);
  EXPECT_EQ(CardsHeld(), before + 1);
  EXPECT_TRUE(a.alertmsg.empty());
}

TEST_F(AdOffers, AcceptWithNoInterstitialReadyTellsThePlayerAndKeepsTheMusic) {
  AppShell& a = OnMap();
  OpenOffer();
  // Readiness is lost while the offer is open, so it has to be checked when the player accepts,
  // not only when the offer is made.
  Ads().interstitial_ready = false;
  Tap(kAccept);
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  ASSERT_FALSE(a.alertmsg.empty());
  EXPECT_EQ(a.alertmsg[0], kNotAvailable);
  EXPECT_EQ(Ads().interstitial_show_calls, 0);
  // Sound is paused only for an ad that really shows; pausing it here would leave the game silent
  // with nothing to resume it.
  EXPECT_FALSE(a.sfx_paused);
  EXPECT_FALSE(G::bgm_paused);
  EXPECT_TRUE(G::bgm_soundChannel);
}

TEST_F(AdOffers, EveryCallbackIsRegisteredInOrderAndTraced) {
  AppShell& a = OnMap();
  std::vector<std::pair<AdKind, AdEvent>> registered;
  for (const auto& l : a.service_listeners)
    if (l.on == ServiceEventKind::AdCallback) registered.push_back({l.ad_kind, l.ad_event});
  // The count and a few places along the list pin the order of registration without repeating the
  // whole list.
  ASSERT_EQ(registered.size(), 24u);
  EXPECT_EQ(registered.front(), std::make_pair(AdKind::Interstitial, AdEvent::FailedToLoad));
  EXPECT_EQ(registered[12], std::make_pair(AdKind::Any, AdEvent::ClickNotRecorded));
  EXPECT_EQ(registered[16], std::make_pair(AdKind::RewardedVideo, AdEvent::Completed));
  EXPECT_EQ(registered.back(), std::make_pair(AdKind::NativeAd, AdEvent::FailedToLoad));
  // Set by hand so that a card could be granted; otherwise the check that a rewarded video's click
  // gives none would prove nothing.
  a.to_reward_card = true;
  traces.clear();
  Ads().Fire(AdKind::Interstitial, AdEvent::FailedToLoad, "Default", "no fill");
  Ads().Fire(AdKind::RewardedVideo, AdEvent::Completed, "Default", "", 5);
  // An empty location is left out of the traced line, just as the error and the amount appear only
  // where they were given.
  Ads().Fire(AdKind::StoreSheet, AdEvent::FlowCompleted, "");
  Ads().Fire(AdKind::RewardedVideo, AdEvent::Clicked);  // only an interstitial's click grants
  Frame();
  EXPECT_TRUE(Traced("ad callback: interstitial failed to load, location Default, error no fill"));
  EXPECT_TRUE(Traced("ad callback: rewarded video completed, location Default, amount 5"));
  EXPECT_TRUE(Traced("ad callback: store sheet flow completed"));
  EXPECT_TRUE(Traced("ad callback: rewarded video clicked, location Default"));
  EXPECT_TRUE(a.getcard_card_id.empty());
  EXPECT_TRUE(a.to_reward_card);
}

TEST_F(AdOffers, AScriptedCallbackIsTracedOnceAndAnUnknownOneRefused) {
  TempDir dir;
  auto run = [&](const std::string& text) {
    const std::string script = (dir.path() / "s.txt").string();
    // The stream is a temporary, so the script is written out and closed before the program starts
    // to read it.
    std::ofstream(script, std::ios::binary) << text;
    return RunProgram(KORDAVINE_EXE,
                      "--headless --trace --frames 12 --script " + script + " --package " + KORDAVINE_PACK_DIR +
                          " --data-dir " + (dir.path() / "save").string(),
                      dir.path());
  };
  const RunResult cached = run("frame 8 service interstitial_cached Default\n");
  ASSERT_EQ(cached.status, 0) << cached.err;
  // Both output streams are searched together, so it does not matter which one carries the trace.
  // Exactly one match also rules out a callback that is handled twice.
  EXPECT_EQ(Count(cached.out + cached.err, "ad callback: interstitial cached, location Default"), 1)
      << cached.out << cached.err;
  const RunResult unknown = run("frame 8 service nosuch\n");
  // An unknown name ends the program with status 2 and is repeated in the error text, so a typing
  // error in a script cannot pass unnoticed.
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("nosuch"), std::string::npos) << unknown.err;
}
