// The notice page and the in-house ad page on the headless shell, opened as
// the game map and the options page open them, with the lists set in memory
// and stored, and the ad's picture put in the download cache.
#include <algorithm>
#include <filesystem>

#include "core/C.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "online/Announcement.h"
#include "online/InHouseAd.h"
#include "online/PicLoad.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/headless/Screenshot.h"
#include "shell/ShellFixture.h"

namespace {

namespace sv = savevalue;

// Runs the game's shell frame by frame without a screen and checks what the two pages show, open
// and store. A test begins on the game map, fills the static lists of Announcement or InHouseAd,
// opens a page and taps widgets by their id. It then reads the results from the shell's widget
// maps, the stage's node list, the links handed to the platform and the save store. The lists
// outlive a single shell, so they are filled after the shell is made and before the page opens.
// Loops over cases shut the shell down at the end of a pass and make a new one.
constexpr int kDim = 36999, kBox = 37000, kButton = 37001, kText = 37002, kPicture = 37020, kClose = 37050;
const std::string kReborn = G_Assets::ClipPath(G::SfxClipMember(G::sfxReborn));

// The parent of the pack directory, so that screenshots land beside the packed data and not among
// it.
std::filesystem::path BuildTree() { return std::filesystem::path(KORDAVINE_PACK_DIR).parent_path(); }

// Two absent dates count as equal, and one absent date differs from any present one. After the
// first check a present a means a present b, so both can be dereferenced.
bool SameDate(const std::optional<LocalTime>& a, const std::optional<LocalTime>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || sv::LocalToEpoch(*a) == sv::LocalToEpoch(*b);
}

struct Notice {
  std::string text, caption, link;
};

}  // namespace

class NoticePagesTest : public ShellTest {
 protected:
  // Started past the first run and the introduction, on the game map.
  AppShell& OnMap() {
    AppShell& a = Make();
    a.OnFrame();
    Frames(6);
    // Progress and the introduction flag are set before the page change, so the map's first frame
    // already sees them.
    Global::stages[0][C::mode_duel] = 4;
    Global::intro_done = true;
    a.SetPage(AppShell::c_gamemap);
    Frame();
    return a;
  }
  // The three lists run in parallel: index i holds the text, button caption and link of one
  // notice, so they must grow together. show_i is the index of the first notice not yet dismissed.
  // Saving puts the same state in the store, which the restart test reads back.
  void SetNotices(const std::vector<Notice>& notices) {
    Announcement::texts.clear();
    Announcement::links.clear();
    Announcement::land_URLs.clear();
    for (const auto& n : notices) {
      Announcement::texts.push_back(n.text);
      Announcement::links.push_back(n.caption);
      Announcement::land_URLs.push_back(n.link);
    }
    Announcement::show_i = 0;
    Announcement::Save();
  }
  // What the options page (or the map) does when a notice is unseen.
  void OpenNotices(PageId from) {
    // The page of origin gets a frame of its own first. The return page is set before the switch,
    // because leaving the last notice goes back to it.
    app->SetPage(from);
    Frame();
    app->announcement_return_page = from;
    app->SetPage(AppShell::c_announcement);
    Frame();
  }
  // Ads 0 and 1, the current one `current`, its picture w x h in the cache.
  void SetAds(int current, int w, int h, const std::string& link0 = "https://ads.test/0") {
    InHouseAd::bmp_URLs = {"http://127.0.0.1:9/pics/ad0.png", "http://127.0.0.1:9/pics/ad1.png"};
    InHouseAd::land_URLs = {link0, "https://ads.test/1"};
    InHouseAd::show_i = current;
    InHouseAd::Save();
    auto picture = Bitmap::Create(w, h, true, 0xFF3366CC);
    // The cache is keyed by the picture's full URL, so the entry must use the same string as the
    // list. Only the current ad is given a picture here; the page takes it from the cache without
    // a download.
    PicLoad::bmp[InHouseAd::bmp_URLs[static_cast<size_t>(current)]] = PicLoad::Entry{"", picture};
  }
  void OpenAd() {
    app->SetPage(AppShell::c_in_house_ad);
    Frame();
  }
  // A press of the player's finger on button `id`, its release and a frame
  // without a touch, a frame each.
  void Tap(int id) {
    // The position is read before the press, since the tap may close the page and remove the
    // button. An id without a button makes at() throw, which fails the test.
    const double x = app->buttons_x.at(id), y = app->buttons_y.at(id);
    TapAt(x, y);
  }
  void TapAt(double x, double y) {
    platform->input().Push(InputEvent{InputEventKind::PointerDown, 0, x, y});
    Frame();
    platform->input().Push(InputEvent{InputEventKind::PointerUp, 0, x, y});
    Frame();
    Frame();
  }
  std::vector<std::string>& Opened() { return platform->services().opened_links; }
  // Sizes as displayed, after scaling, which makes them comparable with positions on the 1280 x
  // 720 stage.
  static double W(const DisplayNode& n) { return AppShell::DisplayedWidth(n); }
  static double H(const DisplayNode& n) { return AppShell::DisplayedHeight(n); }
  bool OnStage(const std::shared_ptr<DisplayNode>& n) const {
    return n && Runtime::Get().display->GetStage().Contains(n);
  }
  void Screenshot(const std::string& name) {
    std::string error;
    EXPECT_TRUE(WriteStagePng(Runtime::Get().display->GetStage(), (BuildTree() / name).string(), &error)) << error;
  }
};

using NoticePage = NoticePagesTest;
using InHouseAdPage = NoticePagesTest;

// ---- the notice page

TEST_F(NoticePage, TextIsShownPlainWithLineBreaksAndWithoutTheLeadingMarker) {
  struct Case {
    std::string raw, shown;
    int lines;
  };
  // One leading marker (!, # or >) is dropped and each ^ becomes a line break, so ">New^act^open"
  // gives three lines. A ! at the end stays, and markup is shown letter by letter.
  const Case cases[] = {
      {"!Hello^World", "Hello\nWorld", 2},
      {"#Maintenance tonight", "Maintenance tonight", 1},
      {">New^act^open", "New\nact\nopen", 3},
      {"Sale!", "Sale!", 1},
      {"<font color='#ff0000'>red</font>", "<font color='#ff0000'>red</font>", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    AppShell& a = OnMap();
    SetNotices({{c.raw, "", ""}});
    // The count is taken before the page opens. The second frame after opening would reveal a
    // sound that is played again on each frame.
    const int reborn = Plays(kReborn);
    OpenNotices(AppShell::c_gamemap);
    Frame();
    EXPECT_EQ(Shown(kText), c.shown);
    EXPECT_EQ(Plays(kReborn), reborn + 1) << "once, when the text is built";
    const DisplayNode& text = *a.ui_texts.at(kText);
    EXPECT_FALSE(text.text->html);
    EXPECT_EQ(MeasureText(*text.text).lines, c.lines);
    // 0.06 of 720 per line.
    EXPECT_LE(H(text), 43.2 * c.lines);
    // 960 is three quarters of the stage's width.
    EXPECT_LE(W(text), 960);
    Shutdown();
  }
}

TEST_F(NoticePage, BoxButtonTextAndCrossAreLaidOutFromTheStage) {
  AppShell& a = OnMap();
  SetNotices({{"!Hello^World", "", ""}});
  OpenNotices(AppShell::c_gamemap);
  Frame();
  const DisplayNode &box = *a.ui_bm.at(kBox), &text = *a.ui_texts.at(kText);
  const DisplayNode &ok = *a.buttons_bm.at(kButton), &cross = *a.buttons_bm.at(kClose);
  // Two lines must be taller than the limit for one line, 43.2, and no taller than twice that,
  // 86.4.
  EXPECT_GT(H(text), 43.2);
  EXPECT_LE(H(text), 86.4);
  EXPECT_NEAR(a.ui_bm.at(kDim)->alpha, 0.7, 1e-9);
  // The button fits 512 x 55.44 (40 % of 1280, 0.7 x 0.11 x 720), its
  // picture rounded up to whole pixels.
  EXPECT_LE(W(ok), 513);
  EXPECT_LE(H(ok), 56);
  // Scaling keeps the picture's proportions, so just one of the two limits has to be reached;
  // which one depends on the picture's shape.
  EXPECT_TRUE(std::fabs(W(ok) - 512) < 1 || std::fabs(H(ok) - 55.44) < 1);
  // The box is at least half the stage wide plus 72: a text narrower than 640 gives 712, a text
  // 800 wide gives 872.
  EXPECT_NEAR(W(box), std::max(std::trunc(W(text)), 640.0) + 72, 1);
  // The 72 is made of 28.8 above the text, 28.8 below the button and the 14.4 left between them.
  EXPECT_NEAR(H(box), H(text) + H(ok) + 72, 1);
  EXPECT_NEAR(box.matrix.tx + W(box) / 2, 640, 1);
  EXPECT_NEAR(box.matrix.ty + H(box) / 2, 360, 1);
  EXPECT_NEAR(text.matrix.tx + W(text) / 2, 640, 1);
  EXPECT_NEAR(text.matrix.ty, box.matrix.ty + 28.8, 1e-6);
  EXPECT_NEAR(a.buttons_x.at(kButton), 640, 1e-9);
  EXPECT_NEAR(ok.matrix.ty + H(ok), box.matrix.ty + H(box) - 28.8, 1e-6);
  EXPECT_NEAR(W(cross), 61.2, 1);  // 0.9 of the title band, 68
  // Button positions are centres. The cross's centre lies 0.15 of its width inside the box's right
  // edge, about 9 of 61, so the larger part of it sticks out over the corner.
  EXPECT_NEAR(a.buttons_x.at(kClose), box.matrix.tx + W(box) - 0.15 * W(cross), 1e-9);
  EXPECT_NEAR(a.buttons_y.at(kClose), box.matrix.ty + 0.15 * H(cross), 1e-9);
  // The shared message-box fields hold the page's widgets.
  EXPECT_EQ(a.alertbox, a.ui_bm.at(kBox));
  EXPECT_EQ(a.alerttext, a.ui_texts.at(kText));
  EXPECT_EQ(a.alertbut, a.buttons_bm.at(kButton));
  // Dimming layer, box, text, button, cross: stacked in that order, on top.
  const auto& nodes = Runtime::Get().display->GetStage().Nodes();
  // A node that is not on the stage gets the index nodes.size(). The sort check alone would accept
  // equal indices, but the last check needs the cross at size - 1, so a missing widget fails one
  // of the two.
  auto at = [&](const std::shared_ptr<DisplayNode>& n) { return std::find(nodes.begin(), nodes.end(), n) - nodes.begin(); };
  const long order[] = {at(a.ui_bm.at(kDim)), at(a.ui_bm.at(kBox)), at(a.ui_texts.at(kText)),
                        at(a.buttons_bm.at(kButton)), at(a.buttons_bm.at(kClose))};
  EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
  EXPECT_EQ(order[4], static_cast<long>(nodes.size()) - 1);
  Screenshot("notice.png");
}

TEST_F(NoticePage, ThreeOksFromTheOptionsPageShowTheNoticesInOrderAndReturnThere) {
  AppShell& a = OnMap();
  SetNotices({{"one", "", ""}, {"two", "", ""}, {"three", "", ""}});
  OpenNotices(AppShell::c_options);
  for (const char* expected : {"one", "two", "three"}) {
    ASSERT_EQ(a.page, AppShell::c_announcement);
    EXPECT_EQ(Shown(kText), expected);
    Tap(kButton);
    // Checked between notices only, since the third OK leaves the page and takes the dimming layer
    // with it.
    if (a.page == AppShell::c_announcement) {
      EXPECT_TRUE(a.ui_bm.count(kDim)) << "the dimming layer stays";
    }
  }
  EXPECT_EQ(a.page, AppShell::c_options);
  // One past the last index means that all notices have been dismissed. The stored array keeps
  // this index as its first element.
  EXPECT_EQ(Announcement::show_i, 3);
  EXPECT_FALSE(AnyWidgetFrom(kDim));
  const auto stored = FlushedValue("ann");
  ASSERT_TRUE(stored);
  EXPECT_EQ(sv::ReadInt(*stored->AsArray()->At(0)), 3);
}

TEST_F(NoticePage, ACaptionOpensItsLinkAndKeepsTheNoticeTheCrossMovesOn) {
  AppShell& a = OnMap();
  SetNotices({{"Read the news", "More", "https://news.test/1"}, {"after", "", ""}});
  OpenNotices(AppShell::c_gamemap);
  // With a caption the button opens the link and does not dismiss the notice, so two taps give two
  // links and show_i stays 0. Only the cross moves on from such a notice.
  Tap(kButton);
  Tap(kButton);
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://news.test/1", "https://news.test/1"}));
  EXPECT_EQ(a.page, AppShell::c_announcement);
  EXPECT_EQ(Shown(kText), "Read the news");
  EXPECT_EQ(Announcement::show_i, 0);
  Tap(kClose);
  EXPECT_EQ(Announcement::show_i, 1);
  EXPECT_EQ(Shown(kText), "after");
  Tap(kClose);
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  // Still the two links from the button: the cross opened none.
  EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(NoticePage, AnUnsafeOrMissingLinkOpensNothingAndThePageStays) {
  // The notice has a caption, so its button stays a link button even when the link is refused or
  // empty. The tap must not fall back to the plain OK, which would dismiss the notice.
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "intent://x", ""}) {
    SCOPED_TRACE(link);
    AppShell& a = OnMap();
    SetNotices({{"Look", "Go", link}});
    OpenNotices(AppShell::c_gamemap);
    Tap(kButton);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(a.page, AppShell::c_announcement);
    EXPECT_EQ(Shown(kText), "Look");
    EXPECT_EQ(Announcement::show_i, 0);
    Shutdown();
  }
}

TEST_F(NoticePage, ARestartContinuesWithTheFirstNoticeNotDismissed) {
  AppShell& a = OnMap();
  SetNotices({{"first", "", ""}, {"second", "", ""}});
  OpenNotices(AppShell::c_gamemap);
  Tap(kButton);
  EXPECT_EQ(Shown(kText), "second");
  ASSERT_EQ(a.page, AppShell::c_announcement);
  // Read back as start-up reads it.
  Announcement::Reset();
  // The lists in memory were emptied by the reset, so the index 1 checked next can only come from
  // the store. The dismissed notice stays in the list; the index alone skips it.
  Announcement::init(&SaveStore());
  EXPECT_EQ(Announcement::show_i, 1);
  EXPECT_EQ(Announcement::texts.size(), 2u);
}

// ---- the in-house ad page

TEST_F(InHouseAdPage, PictureIsFittedToTheStageAndTheCrossSitsOnItsCorner) {
  struct Case {
    int w, h;
    double shown_w, shown_h;
  };
  // The picture may take 1177.6 (0.92 x 1280) by 648 (0.9 x 720), and the smaller factor wins.
  // 1000 x 500 allows 1.1776 and 1.296, so it is enlarged to 1177.6 x 588.8. 800 x 800 allows
  // 1.472 and 0.81, so it shrinks to 648 x 648.
  const Case cases[] = {{1000, 500, 1177.6, 588.8}, {800, 800, 648, 648}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    AppShell& a = OnMap();
    SetAds(1, c.w, c.h);
    OpenAd();
    Frame();
    ASSERT_EQ(a.page, AppShell::c_in_house_ad);
    const DisplayNode &pic = *a.buttons_bm.at(kPicture), &cross = *a.buttons_bm.at(kClose);
    EXPECT_NEAR(W(pic), c.shown_w, 1e-6);
    EXPECT_NEAR(H(pic), c.shown_h, 1e-6);
    EXPECT_NEAR(pic.matrix.tx + W(pic) / 2, 640, 1e-6);
    EXPECT_NEAR(pic.matrix.ty + H(pic) / 2, 360, 1e-6);
    EXPECT_NEAR(W(cross), 61.2, 1);
    EXPECT_NEAR(a.buttons_x.at(kClose), pic.matrix.tx + W(pic) - 0.15 * W(cross), 1e-9);
    EXPECT_NEAR(a.buttons_y.at(kClose), pic.matrix.ty + 0.15 * H(cross), 1e-9);
    EXPECT_NEAR(a.ui_bm.at(kDim)->alpha, 0.7, 1e-9);
    // The page removes the entry when it takes the picture; from then on the button's node shows
    // it.
    EXPECT_EQ(PicLoad::bmp.count(InHouseAd::bmp_URLs[1]), 0u) << "taken out of the cache";
    const auto& nodes = Runtime::Get().display->GetStage().Nodes();
    EXPECT_EQ(nodes.back(), a.buttons_bm.at(kClose));
    if (c.w == 1000) Screenshot("in_house_ad.png");
    Shutdown();
  }
}

TEST_F(InHouseAdPage, ClosingAtTenPostponesTheNextAdToTwoAndMakesTheNextCurrent) {
  AppShell& a = OnMap();
  const double ten = platform->clock().FromLocal(LocalTime{2026, 3, 10, 10, 0, 0});
  // The clock's time is its starting epoch plus the milliseconds already run, so these are
  // subtracted to make it ten o'clock now and not a little later.
  platform->clock().SetEpochAtStart(ten - platform->clock().ExactMilliseconds());
  SetAds(1, 1000, 500);
  OpenAd();
  Tap(kClose);
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  ASSERT_TRUE(Global::next_ad_date);
  const LocalTime& d = *Global::next_ad_date;
  // From 10:00 to 02:00 is 16 hours and crosses midnight, so the day must change too. Seconds are
  // left out, as time may pass between setting the clock and the tap.
  EXPECT_EQ(std::vector<int>({d.year, d.month, d.day, d.hour, d.minute}), std::vector<int>({2026, 3, 11, 2, 0}));
  const auto stored = FlushedValue("next_ad_date");
  ASSERT_TRUE(stored);
  const auto back = sv::ReadDate(*stored);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::vector<int>({back->day, back->hour, back->minute}), std::vector<int>({11, 2, 0}));
  // Ad 1 was the last: the list wraps to ad 0, stored, and its picture is on its way.
  EXPECT_EQ(InHouseAd::show_i, 0);
  const auto iha = FlushedValue("iha");
  ASSERT_TRUE(iha);
  EXPECT_EQ(sv::ReadInt(*iha->AsArray()->At(0)), 0);
  // The download may still be queued or already be over. Either shows that the picture was asked
  // for, and a failed attempt counts as well, since it also leaves an entry in the cache.
  const bool asked = std::any_of(PicLoad::ToDo.begin(), PicLoad::ToDo.end(),
                                 [](const auto& job) { return job->url == InHouseAd::bmp_URLs[0]; }) ||
                     PicLoad::bmp.count(InHouseAd::bmp_URLs[0]);
  EXPECT_TRUE(asked);
  EXPECT_FALSE(AnyWidgetFrom(kDim));
  EXPECT_TRUE(Opened().empty());
}

TEST_F(InHouseAdPage, TappingThePictureOpensItsLinkOnlyWhenItIsAWebLink) {
  struct Case {
    std::string link;
    bool opens;
  };
  const Case cases[] = {{"https://ads.test/0", true},
                        {"javascript:alert(1)", false},
                        {"file:///etc/passwd", false},
                        {"intent://x", false},
                        {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    AppShell& a = OnMap();
    SetAds(0, 1000, 500, c.link);
    // Taken before the page opens, and possibly absent. Tapping the picture must change neither
    // this date nor the current ad; both move on when the cross is tapped.
    const auto date = Global::next_ad_date;
    OpenAd();
    Tap(kPicture);
    Tap(kPicture);
    // Two taps give two openings, so a tap does not use the ad up. The count starts from zero in
    // each case because the shell and its platform are made anew.
    EXPECT_EQ(Opened().size(), c.opens ? 2u : 0u);
    EXPECT_EQ(a.page, AppShell::c_in_house_ad);
    EXPECT_EQ(InHouseAd::show_i, 0);
    EXPECT_TRUE(SameDate(Global::next_ad_date, date));
    Shutdown();
  }
}

TEST_F(InHouseAdPage, AMissingPictureSendsThePlayerBackToTheMapWithTheDateUnchanged) {
  AppShell& a = OnMap();
  SetAds(0, 1000, 500);
  // A heart beat replaced the list after the map found the picture ready.
  PicLoad::bmp.clear();
  const auto date = Global::next_ad_date;
  // The single frame in here is enough for the page to find no picture and go back. The ad is not
  // counted as shown: index and date stay as they were.
  OpenAd();
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  EXPECT_FALSE(AnyWidgetFrom(kDim));
  EXPECT_EQ(InHouseAd::show_i, 0);
  EXPECT_TRUE(SameDate(Global::next_ad_date, date));
}

// ---- opened by the game map

TEST_F(InHouseAdPage, AFailedPictureKeepsAdsAwayForHalfAnHourThenTheNextAdShows) {
  AppShell& a = OnMap();
  SetAds(0, 1000, 500);
  PicLoad::bmp[InHouseAd::bmp_URLs[0]] = PicLoad::Entry{PicLoad::kError, nullptr};
  // Due a second ago, so the next frame on the map tries to show ad 0 and meets the failed entry.
  Global::next_ad_date = sv::EpochToLocal(sv::NowEpoch() - 1000);
  Frame();
  const double failed_at = sv::NowEpoch();
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  ASSERT_TRUE(Global::next_ad_date);
  EXPECT_NEAR(sv::LocalToEpoch(*Global::next_ad_date), failed_at + 1800 * 1000.0, 1000);
  EXPECT_EQ(InHouseAd::show_i, 1);
  EXPECT_EQ(PicLoad::bmp.count(InHouseAd::bmp_URLs[0]), 0u) << "the failure is cleared";
  // Ad 1 is ready at once, so from here only the date keeps it away.
  PicLoad::bmp[InHouseAd::bmp_URLs[1]] = PicLoad::Entry{"", Bitmap::Create(800, 800, true, 0xFF22AA44)};
  // 1790 seconds is ten short of the half hour, and the map must stay. The 20 added below make
  // 1810, ten past it, and the ad opens.
  platform->clock().Advance(1790 * 1000.0);
  Frames(3);
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  platform->clock().Advance(20 * 1000.0);
  Frames(2);
  EXPECT_EQ(a.page, AppShell::c_in_house_ad);
  ASSERT_TRUE(a.buttons_bm.count(kPicture));
  EXPECT_NEAR(W(*a.buttons_bm.at(kPicture)), 648, 1e-6) << "ad 1's picture";
}

TEST_F(InHouseAdPage, AnAdAndANoticeDueTogetherShowTheAdFirst) {
  AppShell& a = OnMap();
  SetAds(0, 1000, 500);
  SetNotices({{"News", "", ""}});
  Global::next_ad_date = sv::EpochToLocal(sv::NowEpoch() - 1000);
  Frame();
  EXPECT_EQ(a.page, AppShell::c_in_house_ad);
  // The frame above only switched the page. This one builds its widgets, without which the tap
  // would find no cross.
  Frame();
  // Closing postpones the next ad and returns to the map, which then finds the unseen notice and
  // opens it, all within the three frames of the tap. That is why the notice's return page is the
  // map and not the ad.
  Tap(kClose);
  EXPECT_EQ(a.page, AppShell::c_announcement);
  Frame();
  EXPECT_EQ(Shown(kText), "News");
  EXPECT_EQ(a.announcement_return_page, AppShell::c_gamemap);
  Tap(kButton);
  EXPECT_EQ(a.page, AppShell::c_gamemap);
}
