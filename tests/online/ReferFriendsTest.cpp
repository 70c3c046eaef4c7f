// The code box, the share picture and the refer-friends page.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "data/ServerSettings.h"
#include "online/HTTP.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/headless/Screenshot.h"
#include "shell/ShellFixture.h"

namespace {

using Row = AppShell::CodeBoxRow;

uint8_t Alpha(const Bitmap& b, int x, int y) { return static_cast<uint8_t>(b.GetPixel32(x, y) >> 24); }

// The limits are exclusive and every channel must pass: 0xFFD1D1D1 counts as white, 0xFFD0FFFF
// does not. The alpha limit keeps faint edge pixels of a glyph out of the count.
bool Whitish(uint32_t argb) {
  return (argb >> 24) > 0xC0 && ((argb >> 16) & 0xFF) > 0xD0 && ((argb >> 8) & 0xFF) > 0xD0 && (argb & 0xFF) > 0xD0;
}

// White pixels in a column band of the bitmap.
int WhiteIn(const Bitmap& b, int x0, int x1, int y0, int y1) {
  // x1 and y1 are exclusive, so neighbouring bands can share a bound without counting a pixel
  // twice.
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Whitish(b.GetPixel32(x, y));
  return n;
}

// A picture of its own (not the stage) written as the screenshots are.
bool SavePng(const Bitmap& b, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  png::Picture picture;
  picture.width = b.Width();
  picture.height = b.Height();
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  // Rows are copied one at a time because the bitmap steps by its own stride, while the picture
  // packs its rows with no gap.
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(&picture.pixels[static_cast<size_t>(y) * picture.width], b.Data() + static_cast<size_t>(y) * b.Stride(),
                static_cast<size_t>(picture.width) * 4);
  std::string error;
  return WritePicturePng(picture, path, &error);
}

}  // namespace

using ReferFriends = ShellTest;

// The stretch depends on the row as well as on the length: five characters give 1.1 on the page
// but 1.25 on the share picture. On the share picture seven and nine characters both give 1.45, so
// the box stops growing there.
TEST_F(ReferFriends, CodeBoxStretchesItsMiddleByTheRowOfItsUse) {
  // The pack's code_back is 100 x 40 with a 60-wide middle: a stretch s makes
  // it 100 + 60 (s - 1) wide before the box is scaled to its height.
  const struct {
    std::string code;
    Row row;
    double stretch;
  } cases[] = {
      {"123", Row::ReferFriends, 1},        {"1234", Row::SharePicture, 1.1},
      {"12345", Row::ReferFriends, 1.1},    {"12345", Row::SharePicture, 1.25},
      {"123456", Row::ReferralBanner, 1.2}, {"1234567", Row::ReferralBanner, 1.4},
      {"1234567", Row::SharePicture, 1.45}, {"123456789", Row::ReferFriends, 1.45},
      {"123456789", Row::SharePicture, 1.45},
  };
  AppShell& a = Boot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The target starts fully transparent, so any alpha above zero found later was put there by
    // DrawCodeBox.
    auto target = Bitmap::Create(600, 120, true, 0);
    const ArtRect r = a.DrawCodeBox(*target, c.code, c.row, 100, 300, 10, 0.5);
    // The box is drawn 100 high from art 40 high, a scale of 2.5. For "123456" the stretch 1.2
    // gives (100 + 12) * 2.5 = 280, and with the anchor 0.5 its left edge lies at 300 - 140 = 160.
    const double w = (100 + 60 * (c.stretch - 1)) * 100 / 40;
    EXPECT_NEAR(r.width, w, 1e-6);
    EXPECT_NEAR(r.height, 100, 1e-9);
    EXPECT_NEAR(r.x, 300 - w / 2, 1e-6);
    EXPECT_NEAR(r.y, 10, 1e-9);
    // Drawn inside its rectangle and nowhere else.
    EXPECT_GT(Alpha(*target, 300, 60), 0xF0);
    // These probes lie two pixels beyond either side and five above the top edge at 10. The widest
    // box, 317.5, still leaves room for them in the 600-pixel target.
    EXPECT_EQ(Alpha(*target, static_cast<int>(r.x) - 2, 60), 0);
    EXPECT_EQ(Alpha(*target, static_cast<int>(r.x + w) + 2, 60), 0);
    EXPECT_EQ(Alpha(*target, 300, 5), 0);
  }
}

TEST_F(ReferFriends, CodeBoxCentresEachCharacterInItsOwnCell) {
  AppShell& a = Boot();
  auto target = Bitmap::Create(400, 100, true, 0);
  // "1 1": two digits, a blank between, unstretched; at height 80 the box is
  // 200 wide, the inner area 8 in, so each of three cells is 184 / 3 wide.
  const ArtRect r = a.DrawCodeBox(*target, "1 1", Row::ReferFriends, 80, 0, 0);
  ASSERT_NEAR(r.width, 200, 1e-6);
  // The first cell starts at 8 and each is about 61.3 wide, so the cells start near 8, 69.3 and
  // 130.7 and the last one ends at 192.
  const double c0 = 8, c = 184.0 / 3;
  auto white = [&](double from, double to) {
    // Only rows 16 to 63 are counted, which leaves out the top and bottom 16 of the 80 rows of the
    // box.
    return WhiteIn(*target, static_cast<int>(from), static_cast<int>(to), 16, 64);
  };
  // Each digit must show in the middle half of its cell. The blank has to take up a full cell of
  // its own, otherwise the second digit would move into the range that must hold no white.
  EXPECT_GT(white(c0 + c / 4, c0 + c * 3 / 4), 20);
  EXPECT_EQ(white(c0 + c + 6, c0 + 2 * c - 6), 0);
  EXPECT_GT(white(c0 + 2 * c + c / 4, c0 + 2 * c + c * 3 / 4), 20);
  // Nothing white near a cell's edges: each digit stands centred in it.
  EXPECT_EQ(white(c0, c0 + c / 5), 0);
  EXPECT_EQ(white(c0 + c * 4 / 5, c0 + c), 0);
}

TEST_F(ReferFriends, SharePictureHasItsBackgroundsSizeWithTheSentenceAndCodeBelow) {
  AppShell& a = Boot();
  // The code is set before the picture is made, as GenShareCodePic takes no code as an argument.
  Global::invite_code = "12345";
  auto pic = a.GenShareCodePic();
  ASSERT_NE(pic, nullptr);
  auto back = a.art->Picture("share_code_back");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(pic->Width(), back->Width());
  EXPECT_EQ(pic->Height(), back->Height());
  const int W = pic->Width(), H = pic->Height();
  // The upper 78 % is the background untouched; the sentence and the box below.
  EXPECT_EQ(pic->GetPixel32(W / 4, H / 2), back->GetPixel32(W / 4, H / 2));
  EXPECT_GT(WhiteIn(*pic, 0, W, static_cast<int>(0.783 * H), static_cast<int>(0.853 * H)), 50);
  EXPECT_GT(WhiteIn(*pic, 0, W, static_cast<int>(0.86 * H), H), 50);
  // A new picture each call, from a fresh copy of the background.
  EXPECT_NE(a.GenShareCodePic(), pic);
  // The probe lies 20 pixels above the bottom, in the part where the code is drawn. If the code
  // were painted onto the library's own picture, later share pictures would start from a used
  // background.
  EXPECT_EQ(a.art->Picture("share_code_back")->GetPixel32(W / 2, H - 20), back->GetPixel32(W / 2, H - 20));
  EXPECT_TRUE(SavePng(*a.GenShareCodePic(), std::string(KORDAVINE_SHOT_DIR) + "/share_picture_en.png"));
  // The language is switched on the running app, so the second file shows that a new picture
  // follows the current language.
  a.SetLang("b5");
  EXPECT_TRUE(SavePng(*a.GenShareCodePic(), std::string(KORDAVINE_SHOT_DIR) + "/share_picture_b5.png"));
}

namespace {

// The numbers the page registers its parts under. They are keys into three separate maps: buttons
// (kCross, kBack, kHow), texts (kTitle, kNotice, kCount) and bitmaps (kNoticePanel, kPanel, kVeil,
// kSpinner), so a lookup has to use the map of its kind.
constexpr int kCross = 50, kTitle = 113, kNoticePanel = 3, kNotice = 4, kBack = 5, kPanel = 110, kYourCode = 114,
              kShareCode = 115, kHow = 116, kTwitter = 117, kFacebook = 118, kWeibo = 119, kGeneric = 120,
              kCount = 121, kLink = 122, kVeil = 99, kSpinner = 777;
constexpr const char* kUrl = "http://127.0.0.1:9/game";
const std::string kNotConnect =
    "Unable to connect to the game server...\nPlease check your network connection and try again later.";

// What the headless device offers. The defaults are an English device off Android with every way
// of sharing, so a test names just what differs. Designated initializers must follow the order of
// these fields.
struct Device {
  bool android = false;
  bool sharing = true;
  std::vector<ShareTarget> targets = {ShareTarget::Twitter, ShareTarget::Facebook, ShareTarget::SinaWeibo};
  bool generic = true;
  std::string lang = "en";
};

}  // namespace

// Boots the app on a chosen device, opens the page and taps on it. Tests that boot more than once
// call Shutdown in between, and a reference to the earlier AppShell must not be used after that.
class ReferFriendsPage : public ReferFriends {
 protected:
  AppShell& BootDevice(const Device& d = {}) {
    ServerSettings::Current().server_root = "http://127.0.0.1:9/";
    ShellSetup s;
    s.android = d.android;
    AppShell& a = Make(s);
    // The services are set between Make and the first frame run here, so that frame and all later
    // ones see the device the test asked for.
    HeadlessServices& services = platform->services();
    services.sharing_supported = d.sharing;
    services.share_targets = d.targets;
    services.generic_share = d.generic;
    a.OnFrame();
    Frames(8);
    if (d.lang != a.current_lang) a.SetLang(d.lang);
    // The link, code and name are set after the boot frames, so nothing in those frames can
    // replace them. A test that needs one of them empty or changed must do it after this call.
    a.share_url = kUrl;
    Global::invite_code = "1234";
    Global::player_name = "Kim";
    return a;
  }

  // As the game map's friends button opens it.
  void Open(bool hide_details = false) {
    app->ButtonsClear();
    app->UIClear();
    app->UITextClear();
    // The flag is set before the page is entered. After the single frame below, tests expect the
    // layout to be in place.
    app->hide_detail_button_in_referfriend = hide_details;
    app->SetPage(AppShell::c_referfriend);
    Frame();
  }

  // The frame with the pointer up comes first so that the press counts as a new one even straight
  // after another tap. The frame after the press lets the page act on it, so counters that step
  // per frame move on during a tap.
  void Tap(int id) {
    Pointer(0, 0, false);
    Frame();
    Press(id);
    Frame();
  }
  // For nodes without a button number, such as the link text. The point is the node's middle, its
  // translation plus half its displayed size, which holds for nodes placed by their top left
  // corner.
  void TapOn(const DisplayNode& n) {
    Pointer(0, 0, false);
    Frame();
    Pointer(static_cast<int>(n.matrix.tx + AppShell::DisplayedWidth(n) / 2),
            static_cast<int>(n.matrix.ty + AppShell::DisplayedHeight(n) / 2), true);
    Frame();
  }

  // The services also record the page's questions about what is available. Those are dropped here,
  // leaving the shares really opened, in call order. The result is a copy, so it does not grow
  // with later taps.
  std::vector<HeadlessServices::ShareRecord> Opened() const {
    std::vector<HeadlessServices::ShareRecord> out;
    for (const auto& r : platform->services().shares)
      if (r.call != HeadlessServices::ShareCall::TargetAvailable &&
          r.call != HeadlessServices::ShareCall::GenericAvailable)
        out.push_back(r);
    return out;
  }

  // The button's picture is the named art at the button's size limits.
  bool ButtonIs(int id, const std::string& symbol, double wP, double hP) {
    // The expected picture is built by the app itself under the spare number 9000, with limits in
    // percent of the stage, so it passes through the same scaling as the button under test.
    app->AddButton(9000, symbol, wP, hP);
    const Bitmap& want = *app->buttons_bmp.at(9000);
    const Bitmap& got = *app->buttons_bmp.at(id);
    bool same = want.Width() == got.Width() && want.Height() == got.Height();
    // Every third pixel in both directions is compared, and the loops stop at the first
    // difference. Both bitmaps are read before the spare button is cleared, because the references
    // point at what the buttons hold.
    for (int y = 0; same && y < got.Height(); y += 3)
      for (int x = 0; same && x < got.Width(); x += 3) same = want.GetPixel32(x, y) == got.GetPixel32(x, y);
    app->ButtonsClear(9000, 9000);
    return same;
  }

  // The height left for the share buttons under the sentence. The fixed parts take 19.23 + 96 =
  // 115.23 of the 720, so a sentence ending at 400 leaves 204.77. Callers pass R * 100 / 720, here
  // about 28.4, as AddButton takes percent. It reads the laid-out text, so the page must be open.
  double ShareRowBudget() const {
    const DisplayNode& t = *app->ui_texts.at(kShareCode);
    return 720 - 0.03 * 641 - 1.2 * 80 - (t.matrix.ty + AppShell::DisplayedHeight(t));
  }
};

TEST_F(ReferFriendsPage, WithoutANameTheNamePageComesFirstAndReturnsHere) {
  AppShell& a = BootDevice();
  // BootDevice has filled in a name, so it is cleared between booting and opening the page.
  Global::player_name.clear();
  Open();
  EXPECT_EQ(a.page, AppShell::c_askname);
  EXPECT_EQ(a.askname_return_page, AppShell::c_referfriend);
  platform->text_input().Type("Lee");
  platform->text_input().PressReturn();
  Frames(3);
  EXPECT_EQ(a.page, AppShell::c_referfriend);
  EXPECT_EQ(Shown(kYourCode), "Your Referral Code:");
}

TEST_F(ReferFriendsPage, WithoutACodeTheNoticeAndBothWaysOutLeadToTheMap) {
  // Each way out leaves the page, so every pass boots a new app and shuts it down at the end.
  for (int way : {kCross, kBack}) {
    SCOPED_TRACE(way);
    AppShell& a = BootDevice();
    ServerSettings::Current().server_root = "";  // no server set: the code never comes
    Global::invite_code.clear();
    Open();
    Frame();
    EXPECT_EQ(Shown(kTitle), "Refer-Friends");
    EXPECT_EQ(Shown(kNotice), kNotConnect);
    EXPECT_EQ(a.ui_texts.at(kNotice)->text->color, 0u);
    const DisplayNode& panel = *a.ui_bm.at(kNoticePanel);
    EXPECT_EQ(panel.bitmap->Width(), 1280);
    EXPECT_EQ(panel.bitmap->Height(), 640);
    EXPECT_NEAR(panel.matrix.ty, 80, 1e-9);
    // The notice panel starts at 80 and is 640 high, so 400 is its middle.
    EXPECT_NEAR(a.buttons_y.at(kBack), 400, 1e-9);
    EXPECT_LE(a.buttons_bmp.at(kBack)->Width(), 321);
    EXPECT_LE(a.buttons_bmp.at(kBack)->Height(), 58);  // 9 % of 640
    // The panel of the full layout must not exist at all while there is no code.
    EXPECT_FALSE(a.ui_bm.count(kPanel));
    Tap(way);
    EXPECT_EQ(a.page, AppShell::c_gamemap);
    EXPECT_FALSE(a.buttons_bm.count(kBack) || a.ui_texts.count(kNotice));
    Shutdown();
  }
}

TEST_F(ReferFriendsPage, TheCodeArrivingReplacesTheNoticeOnTheNextFrame) {
  AppShell& a = BootDevice();
  Global::invite_code.clear();
  Open();
  ASSERT_TRUE(a.ui_texts.count(kNotice));
  Global::invite_code = "1234";
  Frame();
  ASSERT_TRUE(a.ui_bm.count(kPanel));
  // The notice's parts are hidden and not removed, as at() would throw if they were gone. The
  // title belongs to both layouts and stays visible.
  EXPECT_FALSE(a.ui_texts.at(kNotice)->visible);
  EXPECT_FALSE(a.buttons_bm.at(kBack)->visible);
  EXPECT_FALSE(a.ui_bm.at(kNoticePanel)->visible);
  EXPECT_TRUE(a.ui_texts.at(kTitle)->visible);
  EXPECT_EQ(Shown(kTitle), "Refer-Friends");
}

TEST_F(ReferFriendsPage, FullLayoutStandsWhereTheStageSizeSaysAndTheCountMovesTheFirstLine) {
  for (int friends : {0, 3}) {
    SCOPED_TRACE(friends);
    AppShell& a = BootDevice();
    Global::referral_num = friends;
    Open();
    const DisplayNode& panel = *a.ui_bm.at(kPanel);
    EXPECT_EQ(panel.bitmap->Height(), 641);
    // The panel stands on the bottom edge of the stage: 720 - 641 = 79.
    EXPECT_NEAR(panel.matrix.ty, 79, 1e-9);
    EXPECT_EQ(a.rf_referral_num, friends);
    // The cross fitted into 0.8 of the 68-pixel title band.
    const Bitmap& cross = *a.buttons_bmp.at(kCross);
    // 0.8 * 68 is 54.4, so the longer side may come out as 54 or 55 after rounding.
    EXPECT_LE(std::max(cross.Width(), cross.Height()), 55);
    EXPECT_GE(std::max(cross.Width(), cross.Height()), 54);
    EXPECT_NEAR(a.buttons_x.at(kCross), 1280 - 0.8 * cross.Height(), 1e-9);
    // "Your Referral Code:" in its band of 0.6 x 80 from 28.85 below the panel top (67.3 without friends).
    const DisplayNode& line = *a.ui_texts.at(kYourCode);
    // With no friends the line sits lower, as there is no count to make room for: the band starts
    // at 146.3 and its middle is at 170.3. With friends it starts at 107.85, with the middle at
    // 131.85.
    const double band = 79 + (friends == 0 ? 67.3 : 28.85);
    EXPECT_NEAR(line.matrix.ty + AppShell::DisplayedHeight(line) / 2, band + 24, 0.6);
    EXPECT_EQ(Shown(kShareCode), "Share your Referral Code with friends to get more heroes");
    EXPECT_EQ(a.ui_texts.count(kCount), friends > 0 ? 1u : 0u);
    Shutdown();
  }
}

TEST_F(ReferFriendsPage, ThreeFriendsReadAsACountAndAnOrangeLinkToTheList) {
  AppShell& a = BootDevice();
  Global::referral_num = 3;
  Open();
  EXPECT_EQ(Shown(kCount), "3 people entered your referral code - ");
  EXPECT_EQ(Shown(kLink), "View list");
  EXPECT_EQ(a.ui_texts.at(kLink)->text->color, 0xFD7C48u);
  EXPECT_EQ(a.ui_texts.at(kCount)->text->color, 0u);
  // Same size as the share sentence, side by side.
  EXPECT_NEAR(a.ui_texts.at(kCount)->text->size, a.ui_texts.at(kShareCode)->text->size, 1e-9);
  const DisplayNode& count = *a.ui_texts.at(kCount);
  const DisplayNode& link = *a.ui_texts.at(kLink);
  // The link begins exactly where the count ends, and the two are centred as one line. With widths
  // of 500 and 100 the count would start at 340 and the link at 840.
  EXPECT_NEAR(link.matrix.tx, count.matrix.tx + AppShell::DisplayedWidth(count), 1e-9);
  const double total = AppShell::DisplayedWidth(count) + AppShell::DisplayedWidth(link);
  EXPECT_NEAR(count.matrix.tx, (1280 - total) / 2, 1e-9);
  const DisplayNode& fb = *a.buttons_bm.at(kFacebook);
  EXPECT_NEAR(link.matrix.ty, fb.matrix.ty + 1.15 * AppShell::DisplayedHeight(*a.buttons_bm.at(kWeibo)), 1e-9);
  // A list that grows while the page shows is counted on the next visit.
  Global::referral_num = 4;
  TapOn(link);
  EXPECT_EQ(a.page, AppShell::c_friendlist);
}

// The server lists more friends than the list keeps: the count line says how
// many it sent, the friend list holds the first 1000.
TEST_F(ReferFriendsPage, AListPastTheCapCountsEveryFriendSentAndListsThoseKept) {
  AppShell& a = BootDevice();
  std::string beat = "<r><succ/>";
  // The codes run from 100000 to 104999, so each friend's name shows its place in the reply.
  for (int i = 0; i < 5000; ++i) {
    const std::string c = std::to_string(100000 + i);
    beat += "<rf><n>f" + c + "</n><a>1</a><c>" + c + "</c></rf>";
  }
  beat += "</r>";
  // The reply is handed straight to the result handler and no request is sent, so the heartbeat is
  // marked as under way by hand.
  HTTP::requests[HTTP::heart_beat].in_flight = true;
  HTTP::Heart_Beat_Result({beat.begin(), beat.end()});
  Open();
  EXPECT_EQ(a.rf_referral_num, 5000);
  EXPECT_EQ(Shown(kCount), "5000 people entered your referral code - ");
  TapOn(*a.ui_texts.at(kLink));
  ASSERT_EQ(a.page, AppShell::c_friendlist);
  Frame();
  EXPECT_EQ(a.rf_referral_num, 1000);
  ASSERT_EQ(a.rf_referrals.size(), 1000u);
  EXPECT_EQ(a.rf_referrals.front().n, "f100000");
  // The thousandth friend has i = 999. Finding it last shows that the list keeps the start of the
  // reply, in order.
  EXPECT_EQ(a.rf_referrals.back().n, "f100999");
}

TEST_F(ReferFriendsPage, EnglishAndroidShowsTwoServicesAndTheGeneralShare) {
  AppShell& a = BootDevice(Device{.android = true});
  Open();
  // Taken after Open, since it measures the sentence the page has laid out.
  const double R = ShareRowBudget();
  EXPECT_TRUE(ButtonIs(kTwitter, "button_post_twitter", 27, R * 100 / 720));
  EXPECT_TRUE(ButtonIs(kFacebook, "button_post_fb", 27, R * 100 / 720));
  EXPECT_TRUE(ButtonIs(kGeneric, "button_post_other", 12, R * 100 / 720));
  EXPECT_TRUE(a.buttons_bm.at(kTwitter)->visible);
  EXPECT_FALSE(a.buttons_bm.at(kWeibo)->visible);
  const double w = a.buttons_bmp.at(kTwitter)->Width();
  // The width limit of 27 percent of 1280 is 345.6, with one pixel allowed for rounding.
  EXPECT_LE(w, 345.6 + 1);
  // Positions are button centres. Two buttons 1.1 widths apart lie evenly around 640 with a gap of
  // a tenth of a width; for w = 340 the centres are 453 and 827.
  EXPECT_NEAR(a.buttons_x.at(kTwitter), 640 - 0.55 * w, 1e-9);
  EXPECT_NEAR(a.buttons_x.at(kFacebook), 640 + 0.55 * w, 1e-9);
  const double gw = a.buttons_bmp.at(kGeneric)->Width();
  // Facebook ends at 640 + 1.05 w and the general button begins at 640 + 1.15 w, so the same gap
  // of 0.1 w is kept although its own width differs.
  EXPECT_NEAR(a.buttons_x.at(kGeneric), 640 + 0.55 * w + 0.6 * w + gw / 2, 1e-9);
  const DisplayNode& fb = *a.buttons_bm.at(kFacebook);
  const DisplayNode& g = *a.buttons_bm.at(kGeneric);
  // The general button has its own size limits, so the row is lined up by the bottom edges and not
  // by the tops.
  EXPECT_NEAR(g.matrix.ty + g.bitmap->Height(), fb.matrix.ty + fb.bitmap->Height(), 1e-9);
  EXPECT_TRUE(a.buttons_bm.count(kHow));
}

TEST_F(ReferFriendsPage, ChineseOffAndroidShowsThreeServicesWithTheChineseArt) {
  AppShell& a = BootDevice(Device{.lang = "b5"});
  Open();
  const double R = ShareRowBudget();
  EXPECT_TRUE(ButtonIs(kTwitter, "button_post_twitter_b5", 21, R * 100 / 720));
  EXPECT_TRUE(ButtonIs(kFacebook, "button_post_fb_b5", 21, R * 100 / 720));
  EXPECT_TRUE(ButtonIs(kWeibo, "button_post_sina_b5", 21, R * 100 / 720));
  EXPECT_TRUE(ButtonIs(kGeneric, "button_post_other_b5", 9, R * 100 / 720));
  EXPECT_TRUE(a.buttons_bm.at(kWeibo)->visible);
  const double w = a.buttons_bmp.at(kTwitter)->Width();
  // With three services the middle one stands on the centre line and the others 1.1 widths to
  // either side.
  EXPECT_NEAR(a.buttons_x.at(kTwitter), 640 - 1.1 * w, 1e-9);
  EXPECT_NEAR(a.buttons_x.at(kFacebook), 640, 1e-9);
  EXPECT_NEAR(a.buttons_x.at(kWeibo), 640 + 1.1 * w, 1e-9);
}

// On Android the link is both in the text and passed separately. Off Android, Twitter gets it only
// separately, while Facebook gets it only in the text and an empty link.
TEST_F(ReferFriendsPage, EachShareGetsItsMessageAndLinkAsTheBuildAsks) {
  const std::string message = "Let's play Kordavine.  Use my referral code \"1234\" to get a FREE hero. ";
  using C = HeadlessServices::ShareCall;
  const struct {
    const char* name;
    bool android;
    int id;
    C call;
    ShareTarget target;
    std::string text, link;
  } cases[] = {
      {"android twitter", true, kTwitter, C::ToTarget, ShareTarget::Twitter, message + kUrl, kUrl},
      {"android facebook", true, kFacebook, C::ToTarget, ShareTarget::Facebook, message + kUrl, kUrl},
      {"sheet twitter", false, kTwitter, C::Compose, ShareTarget::Twitter, message, kUrl},
      {"sheet facebook", false, kFacebook, C::Compose, ShareTarget::Facebook, message + kUrl, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppShell& a = BootDevice(Device{.android = c.android});
    Open();
    Tap(c.id);
    const auto opened = Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].call, c.call);
    EXPECT_EQ(opened[0].target, c.target);
    EXPECT_EQ(opened[0].message, c.text);
    EXPECT_EQ(opened[0].link, c.link);
    // The page keeps the picture it handed over, so the record must hold that same object and not
    // another one with equal content.
    EXPECT_EQ(opened[0].picture, a.share_code_bmp);
    EXPECT_EQ(a.waiting_social, 32);  // 33, less this frame's step
    Shutdown();
  }
  AppShell& a = BootDevice();
  Open();
  Tap(kGeneric);
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].call, C::Generic);
  EXPECT_EQ(Opened()[0].subject, "Kordavine");
  EXPECT_EQ(Opened()[0].message, message + kUrl);
  EXPECT_FALSE(Opened()[0].option);
  EXPECT_NE(a.share_code_bmp, nullptr);
}

TEST_F(ReferFriendsPage, AMissingServiceWarnsAndStartsNoWait) {
  const struct {
    const char* name;
    Device device;
    int id;
    const char* text;
  } cases[] = {
      {"android without facebook", Device{.android = true, .targets = {ShareTarget::Twitter}}, kFacebook,
       "It seems like you don't have Facebook installed in this device."},
      {"no sharing at all", Device{.sharing = false}, kTwitter,
       "It seems like you don't have Twitter installed in this device."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppShell& a = BootDevice(c.device);
    Open();
    if (!c.device.sharing) {
      EXPECT_FALSE(a.buttons_bm.count(kGeneric));  // no general share either
    }
    // Counted before the tap, so that only the sound of this warning is measured.
    const int chicken = Plays(G_Assets::ClipPath("sfx_chicken_head"));
    Tap(c.id);
    EXPECT_EQ(a.waiting_social, 0);
    EXPECT_TRUE(Opened().empty());
    // The message is looked for one frame after the tap has been handled.
    Frame();
    EXPECT_EQ(Shown(7002), c.text);
    EXPECT_EQ(Plays(G_Assets::ClipPath("sfx_chicken_head")), chicken + 1);
    // While the message shows, the cross does nothing.
    Tap(kCross);
    EXPECT_EQ(a.page, AppShell::c_referfriend);
    Shutdown();
  }
}

TEST_F(ReferFriendsPage, DuringTheWaitOnlyTheGeneralShareAndTheListReact) {
  AppShell& a = BootDevice();
  Global::referral_num = 2;
  Open();
  Tap(kTwitter);
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_TRUE(a.ui_bm.count(kSpinner));
  const DisplayNode& veil = *a.ui_bm.at(kVeil);
  EXPECT_EQ(veil.bitmap->Width(), 128);
  EXPECT_EQ(veil.bitmap->Height(), 72);
  EXPECT_NEAR(veil.alpha, 0.4, 1e-9);
  EXPECT_TRUE(veil.visible);
  // Any of these would leave the page or open a share if it reacted, so both the page and the
  // number of shares must stay as they were.
  for (int id : {kCross, kHow, kTwitter, kFacebook}) {
    Tap(id);
    EXPECT_EQ(a.page, AppShell::c_referfriend) << id;
  }
  EXPECT_EQ(Opened().size(), 1u);
  Tap(kGeneric);
  EXPECT_EQ(Opened().size(), 2u);
  EXPECT_EQ(Opened()[1].picture, Opened()[0].picture);  // one picture per visit
  // The earlier taps have used up frames of the first wait, so being back at 32 shows that the
  // general share starts the wait again.
  EXPECT_EQ(a.waiting_social, 32);
  // 31 frames bring 32 down to 1 with the spinner still there; the next one reaches 0 and removes
  // it.
  Frames(31);
  EXPECT_EQ(a.waiting_social, 1);
  EXPECT_TRUE(a.ui_bm.count(kSpinner));
  Frame();
  EXPECT_EQ(a.waiting_social, 0);
  EXPECT_FALSE(a.ui_bm.count(kSpinner));
  Tap(kTwitter);
  EXPECT_EQ(Opened().size(), 3u);
  EXPECT_EQ(Opened()[2].picture, Opened()[0].picture);
  // During another wait the list still opens; the picture goes with the visit.
  TapOn(*a.ui_texts.at(kLink));
  EXPECT_EQ(a.page, AppShell::c_friendlist);
  EXPECT_EQ(a.share_code_bmp, nullptr);
  EXPECT_FALSE(a.buttons_bm.count(kTwitter));
  // Kept for the comparison below: the next visit has to make a new picture and not reuse the one
  // dropped when the list was opened.
  const auto first = Opened()[0].picture;
  Open();
  Tap(kTwitter);
  ASSERT_EQ(Opened().size(), 4u);
  EXPECT_NE(Opened()[3].picture, first);
}

TEST_F(ReferFriendsPage, OpenedFromHowItWorksHasNoDetailsButtonAndACentredSentence) {
  AppShell& a = BootDevice();
  Open(true);
  EXPECT_FALSE(a.buttons_bm.count(kHow));
  const DisplayNode& t = *a.ui_texts.at(kShareCode);
  EXPECT_NEAR(t.matrix.tx + AppShell::DisplayedWidth(t) / 2, 640, 1);
  Shutdown();

  AppShell& b = BootDevice();
  Open(false);
  ASSERT_TRUE(b.buttons_bm.count(kHow));
  const DisplayNode& s = *b.ui_texts.at(kShareCode);
  const DisplayNode& how = *b.buttons_bm.at(kHow);
  // Sentence, gap and button are centred as one group, the gap of 12.8 being one percent of the
  // stage width. With widths of 600 and 100 the sentence would start at 283.6 and the button's
  // centre would be at 946.4.
  const double total = AppShell::DisplayedWidth(s) + 12.8 + AppShell::DisplayedWidth(how);
  EXPECT_NEAR(s.matrix.tx, (1280 - total) / 2, 1e-9);
  EXPECT_NEAR(b.buttons_x.at(kHow), s.matrix.tx + AppShell::DisplayedWidth(s) + 12.8 + AppShell::DisplayedWidth(how) / 2,
              1e-9);
  EXPECT_LE(AppShell::DisplayedHeight(how), 40 + 1);
  Tap(kHow);
  EXPECT_EQ(b.page, AppShell::c_referhowitworks);
}

TEST_F(ReferFriendsPage, ScreenshotsInBothLanguages) {
  for (const std::string lang : {"en", "b5"}) {
    AppShell& a = BootDevice(Device{.lang = lang});
    Global::referral_num = 3;
    Open();
    Frame();
    // Stops before writing, so a picture of some other page is never saved under this name.
    ASSERT_EQ(a.page, AppShell::c_referfriend);
    std::filesystem::create_directories(KORDAVINE_SHOT_DIR);
    std::string error;
    EXPECT_TRUE(WriteStagePng(Runtime::Get().display->GetStage(),
                              std::string(KORDAVINE_SHOT_DIR) + "/refer_friends_" + lang + ".png", &error))
        << error;
    Shutdown();
  }
}
