// The referral and rating banners at the bottom of the menu pages: when they
// are up, what each drawing places, where a press on them leads.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "core/C.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "online/Banners.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/headless/Screenshot.h"
#include "shell/ShellFixture.h"

namespace {

std::filesystem::path BuildTree() { return std::filesystem::path(KORDAVINE_PACK_DIR).parent_path(); }

std::vector<std::string> Heroes(const BannerLayout& layout) {
  std::vector<std::string> out;
  for (const auto& a : layout.avatars) out.push_back(a.hero);
  return out;
}

// The width of a hero's avatar scaled to `height`, from its picture.
double AvatarWidth(const std::string& hero, double height) {
  auto picture = G_Assets::NewPicture(G::char_avatar.at(hero));
  return picture->Width() * height / picture->Height();
}

// The strips of 1280 x 720, a 4:3 tablet and a wide phone.
struct Strip {
  int w, h;
};
constexpr Strip kStrips[] = {{1280, 72}, {1024, 66}, {2340, 131}};

// Leaves the faces the referral banner draws without their avatars, so that
// the next drawing shows the banner bare.
void DropFaces() {
  for (const char* hero : {"taylor", "legge", "yaga", "iczzy", "livermore", "eason", "leo", "heater", "raye"})
    G::char_avatar.erase(hero);
}

// How many pixels from (x0, y0) up to (x1, y1) differ between two drawings.
int Differing(const Bitmap& drawn, const Bitmap& bare, int x0, int y0, double x1, double y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) count += drawn.GetPixel32(x, y) != bare.GetPixel32(x, y);
  return count;
}

void WriteBanner(const Bitmap& banner, const std::string& name) {
  png::Picture picture;
  picture.width = banner.Width();
  picture.height = banner.Height();
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(&picture.pixels[static_cast<size_t>(y) * picture.width],
                banner.Data() + static_cast<size_t>(y) * banner.Stride(), static_cast<size_t>(picture.width) * 4);
  }
  std::string error;
  EXPECT_TRUE(WritePicturePng(picture, (BuildTree() / name).string(), &error)) << error;
}

}  // namespace

class Banners : public ShellTest {
 protected:
  // Booted on a 960 x 640 stage (a strip of 960 x 64 at y 576), past the
  // first run and the introduction when asked, on `page`.
  AppShell& Ready(PageId page, bool first_run_over = true, bool intro_done = true,
                  std::vector<std::string> languages = {"en-US"}) {
    ShellSetup setup;
    setup.width = 960;
    setup.height = 640;
    setup.languages = std::move(languages);
    AppShell& a = Make(setup);
    a.OnFrame();
    Frames(6);
    Global::stages[0][C::mode_duel] = first_run_over ? 4 : 3;
    Global::intro_done = intro_done;
    a.SetPage(page);
    Frame();
    return a;
  }
  // A finger put down at (x, y) for the next frame.
  void Down(double x, double y) {
    platform->input().Push(InputEvent{InputEventKind::PointerDown, 0, x, y});
    Frame();
    platform->input().Push(InputEvent{InputEventKind::PointerUp, 0, x, y});
    Frame();
  }
  bool OnStage(const std::shared_ptr<DisplayNode>& n) const {
    return n && Runtime::Get().display->GetStage().Contains(n);
  }
  bool Up(const std::shared_ptr<DisplayNode>& n) const { return OnStage(n) && n->visible; }
};

TEST_F(Banners, NoBannerBeforeTheFirstRunAndTheIntroductionAreOver) {
  struct Case {
    bool first_run_over, intro_done;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.first_run_over);
    AppShell& a = Ready(AppShell::c_cardlist, c.first_run_over, c.intro_done);
    EXPECT_FALSE(a.showing_referral_ad || a.showing_rate_ad);
    EXPECT_FALSE(OnStage(a.referral_ad_bm));
    Down(100, 600);
    EXPECT_EQ(a.page, AppShell::c_cardlist) << "the press is the page's";
    EXPECT_FALSE(a.showing_referral_ad);
    Shutdown();
  }
}

TEST_F(Banners, TheOptionsPageCarriesTheRatingBannerAndTheMapTheReferralBanner) {
  AppShell& a = Ready(AppShell::c_gamemap);
  EXPECT_TRUE(a.showing_referral_ad);
  EXPECT_TRUE(Up(a.referral_ad_bm));
  a.SetPage(AppShell::c_options);
  Frame();
  EXPECT_TRUE(a.showing_rate_ad);
  EXPECT_FALSE(a.showing_referral_ad);
  EXPECT_TRUE(Up(a.rate_ad_bm));
  EXPECT_FALSE(OnStage(a.referral_ad_bm));
  const auto rate_picture = a.rate_ad_bmp;
  a.SetPage(AppShell::c_gamemap);
  Frame();
  EXPECT_TRUE(Up(a.referral_ad_bm));
  EXPECT_FALSE(OnStage(a.rate_ad_bm));
  EXPECT_FALSE(a.showing_rate_ad);
  EXPECT_EQ(a.rate_ad_bmp, rate_picture) << "taken down, the drawing is kept";
  // Above everything the page drew this frame.
  EXPECT_EQ(Runtime::Get().display->GetStage().Nodes().back(), a.referral_ad_bm);
}

TEST_F(Banners, TheStripIsTheWholeWidthAtTheBottomAndTheAvatarsShowTheirUpperBand) {
  AppShell& a = Ready(AppShell::c_gamemap);
  EXPECT_EQ(a.ad_w, 960);
  EXPECT_EQ(a.ad_h, 64);
  EXPECT_EQ(a.ad_y, 576);
  ASSERT_TRUE(a.referral_ad_bmp);
  EXPECT_EQ(a.referral_ad_bmp->Width(), 960);
  EXPECT_EQ(a.referral_ad_bmp->Height(), 64);
  EXPECT_FALSE(a.referral_ad_bmp->Transparent());
  EXPECT_EQ(a.referral_ad_bm->matrix.tx, 0);
  EXPECT_EQ(a.referral_ad_bm->matrix.ty, 576);
  // Every avatar 2.5 x 64 = 160 high.
  for (const auto& avatar : a.banners.referral.avatars) {
    EXPECT_NEAR(avatar.width, AvatarWidth(avatar.hero, 160), 1e-6) << avatar.hero;
  }
}

TEST_F(Banners, WithoutACodeFiveHeroesFanLeftAndOneIsMirroredRightThenTheCodeComes) {
  AppShell& a = Ready(AppShell::c_gamemap);
  ASSERT_TRUE(Global::invite_code.empty());
  const BannerLayout& before = a.banners.referral;
  EXPECT_TRUE(a.referral_banner_without_code);
  EXPECT_FALSE(before.code_box);
  EXPECT_FALSE(before.code_label);
  ASSERT_EQ(before.avatars.size(), 6u);
  // Drawn in the order entry 0, entry 5 (mirrored), entries 1 to 4.
  const double edges[6] = {249.6, 0, 192, 134.4, 76.8, 19.2};  // 0.26, -, 0.2, 0.14, 0.08, 0.02 of 960
  for (size_t k = 0; k < 6; ++k) {
    const BannerAvatar& av = before.avatars[k];
    EXPECT_EQ(av.mirrored, k == 1) << k;
    if (k != 1) {
      EXPECT_NEAR(av.left, edges[k] - 0.38 * av.width, 1e-6) << k;
    }
  }
  // "How?": 38.4 high (under both width limits), its right edge at 950.4.
  EXPECT_NEAR(before.button.height, 38.4, 1e-6);
  EXPECT_LE(before.button.width, 134.4 + 1e-6);
  EXPECT_NEAR(before.button.x + before.button.width, 950.4, 1e-6);
  // The mirrored one: right edge at the area's right edge (button less 9.6) + 0.36 sw.
  const BannerAvatar& right = before.avatars[1];
  EXPECT_NEAR(right.left + right.width, before.button.x - 9.6 + 0.36 * right.width, 1e-6);
  // The sentence's area: 0.22 sw on from L and 0.27 sw in from the right,
  // or further in as far as keeps it 4.8 clear of what the faces show.
  double shown_right = 0;
  for (size_t k = 0; k < 6; ++k) {
    if (k != 1) shown_right = std::max(shown_right, before.avatars[k].shown_right);
  }
  EXPECT_NEAR(before.text_left, std::max(249.6 + 0.22 * before.avatars[0].width, shown_right + 4.8), 1e-6);
  EXPECT_NEAR(before.text_right, std::min(before.button.x - 9.6 - 0.27 * right.width, right.shown_left - 4.8), 1e-6);
  WriteBanner(*a.referral_ad_bmp, "banner_referral_nocode_en.png");

  const auto old_picture = a.referral_ad_bmp;
  Global::invite_code = "1234567";
  Global::player_name = "Ann";
  Frame();
  EXPECT_NE(a.referral_ad_bmp, old_picture);
  EXPECT_FALSE(a.referral_banner_without_code);
  const BannerLayout& after = a.banners.referral;
  ASSERT_TRUE(after.code_label && after.code_box);
  // "Code:" fitted into 115.2 x 32 from x 9.6, the box 51.2 high 4.8 to its right.
  EXPECT_NEAR(after.code_label->x, 9.6, 1e-6);
  EXPECT_LE(after.code_label->width, 115.2);
  EXPECT_LE(after.code_label->height, 32);
  EXPECT_NEAR(after.code_box->height, 51.2, 1e-6);
  EXPECT_NEAR(after.code_box->y, 6.4, 1e-6);
  EXPECT_NEAR(after.code_box->x, after.code_label->x + after.code_label->width + 4.8, 1e-6);
  ASSERT_EQ(after.avatars.size(), 2u);
  // The first face 0.38 of its width left of L, or as much further right as
  // keeps it off the code box; the sentence's area 0.6 of that width on, or
  // 4.8 past what it shows.
  const double L = after.code_box->x + after.code_box->width + 14.4;
  EXPECT_GE(after.avatars[0].left, L - 0.38 * after.avatars[0].width - 1e-6);
  EXPECT_NEAR(after.text_left,
              std::max(after.avatars[0].left + 0.6 * after.avatars[0].width, after.avatars[0].shown_right + 4.8), 1e-6);
  EXPECT_TRUE(after.avatars[1].mirrored);
  EXPECT_TRUE(Up(a.referral_ad_bm));
  WriteBanner(*a.referral_ad_bmp, "banner_referral_en.png");
}

TEST_F(Banners, TheCodeBoxStretchesBy1Point4ForSevenCharactersAnd1Point45ForEight) {
  AppShell& a = Ready(AppShell::c_gamemap);
  Global::player_name = "Ann";
  // code_back is 100 wide with a middle of 60 and 40 high: stretched middles
  // of 84 and 87 make boxes 124 and 127 wide, times 51.2 / 40.
  const std::pair<std::string, double> cases[] = {{"1234567", 158.72}, {"12345678", 162.56}};
  for (const auto& [code, width] : cases) {
    Global::invite_code = code;
    a.GenReferralBanner(960, 64);
    ASSERT_TRUE(a.banners.referral.code_box) << code;
    EXPECT_NEAR(a.banners.referral.code_box->width, width, 1.5) << code;
  }
}

TEST_F(Banners, TheFirstFaceLeavesTheCodeBoxUncovered) {
  // The strips of 1280 x 720, a 4:3 tablet and a wide phone, codes of 6 to 9
  // digits: left of the code box's right edge the banner is the same with
  // its avatars as without them.
  AppShell& a = Ready(AppShell::c_gamemap);
  Global::player_name = "Ann";
  const auto avatars = G::char_avatar;
  for (const Strip strip : kStrips) {
    for (const std::string code : {"100001", "1234567", "123456789"}) {
      SCOPED_TRACE(std::to_string(strip.w) + "x" + std::to_string(strip.h) + " " + code);
      Global::invite_code = code;
      G::char_avatar = avatars;
      const auto drawn = a.GenReferralBanner(strip.w, strip.h);
      ASSERT_TRUE(a.banners.referral.code_box);
      ASSERT_FALSE(a.banners.referral.avatars.empty());
      const int right = static_cast<int>(std::ceil(a.banners.referral.code_box->x + a.banners.referral.code_box->width));
      DropFaces();
      const auto bare = a.GenReferralBanner(strip.w, strip.h);
      EXPECT_EQ(Differing(*drawn, *bare, 0, 0, right, strip.h), 0);
    }
  }
  G::char_avatar = avatars;
}

TEST_F(Banners, TheSentenceAndHowKeepClearOfTheFaces) {
  // The strips of 1280 x 720, a 4:3 tablet and a wide phone, in both
  // languages, without and with a code: the sentence's field lies between
  // what the faces beside it show of their band (its first and last visible
  // columns in 17 % to 57 % of the picture's height, read here from the
  // pictures), and inside "How?" the banner is the same with its faces as
  // without them.
  AppShell& a = Ready(AppShell::c_gamemap);
  const auto avatars = G::char_avatar;
  for (const Strip strip : kStrips) {
    for (const char* lang : {"en", "b5"}) {
      for (const bool code : {false, true}) {
        SCOPED_TRACE(std::to_string(strip.w) + "x" + std::to_string(strip.h) + " " + lang + (code ? " code" : ""));
        a.SetLang(lang);
        Global::invite_code = code ? "1234567" : "";
        Global::player_name = code ? "Ann" : "";
        G::char_avatar = avatars;
        const auto drawn = a.GenReferralBanner(strip.w, strip.h);
        const BannerLayout layout = a.banners.referral;
        ASSERT_EQ(layout.avatars.size(), code ? 2u : 6u);
        const ArtRect& text = layout.text;
        for (const BannerAvatar& av : layout.avatars) {
          auto picture = G_Assets::NewPicture(G::char_avatar.at(av.hero));
          const int y0 = static_cast<int>(0.17 * picture->Height());
          const int y1 = static_cast<int>(std::ceil(0.57 * picture->Height()));
          int first = picture->Width(), last = -1;
          for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < picture->Width(); ++x) {
              if (picture->GetPixel32(x, y) >> 24) {
                first = std::min(first, x);
                last = std::max(last, x);
              }
            }
          }
          ASSERT_LE(first, last) << av.hero;
          const double s = 2.5 * strip.h / picture->Height();
          if (av.mirrored) {
            EXPECT_LE(text.x + text.width, av.left + av.width - (last + 1) * s) << av.hero;
          } else {
            EXPECT_GE(text.x, av.left + (last + 1) * s) << av.hero;
          }
        }
        DropFaces();
        const auto bare = a.GenReferralBanner(strip.w, strip.h);
        const ArtRect& b = layout.button;
        ASSERT_GT(b.width, 0);
        EXPECT_EQ(Differing(*drawn, *bare, static_cast<int>(b.x + 0.1 * b.width), static_cast<int>(b.y + 0.2 * b.height),
                            b.x + 0.9 * b.width, b.y + 0.8 * b.height),
                  0);
      }
    }
  }
  G::char_avatar = avatars;
}

TEST_F(Banners, AQueuedMessageHidesTheBannerAndLetsThePressThrough) {
  AppShell& a = Ready(AppShell::c_gamemap);
  ASSERT_TRUE(Up(a.referral_ad_bm));
  a.AddAlert("Hello");
  Frame();
  EXPECT_TRUE(OnStage(a.referral_ad_bm));
  EXPECT_FALSE(a.referral_ad_bm->visible);
  Down(100, 600);
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  a.alertmsg.clear();
  a.alertmsg_plain.clear();
  Frame();
  EXPECT_TRUE(Up(a.referral_ad_bm));
}

TEST_F(Banners, APressOnTheReferralBannerOpensHowItWorksWithTheSetupChoiceEmptied) {
  AppShell& a = Ready(AppShell::c_gamemap);
  ASSERT_FALSE(a.map_bm.empty());
  // On the game map: the map is torn down first.
  Pointer(100, 600, true);
  a.ReferralAdCheckPress();
  EXPECT_EQ(a.page, AppShell::c_referhowitworks);
  EXPECT_EQ(a.gamemap_w, -10);
  EXPECT_TRUE(a.map_bm.empty() || std::none_of(a.map_bm.begin(), a.map_bm.end(), [&](auto& n) { return OnStage(n); }));
  EXPECT_EQ(a.touchcount0, a.touchcount) << "the press is taken";
  EXPECT_TRUE(a.buttons_bm.empty() && a.ui_bm.empty() && a.ui_texts.empty());

  // On the game setup, with one of two slots filled (so it has a banner).
  Global::playing_hero_no = 2;
  a.gamesetup_hero = {std::string("lucas"), std::nullopt};
  a.gamesetup_hero_assigned_to = {{"lucas", 0}};
  a.gamesetup_card = 3;
  a.SetPage(AppShell::c_gamesetup);
  ASSERT_TRUE(Up(a.referral_ad_bm));
  Pointer(0, 0, false);
  Pointer(500, 630, true);
  a.ReferralAdCheckPress();
  EXPECT_EQ(a.page, AppShell::c_referhowitworks);
  EXPECT_TRUE(a.gamesetup_hero.empty());
  EXPECT_TRUE(a.gamesetup_hero_assigned_to.empty());
  EXPECT_EQ(a.gamesetup_card, -1);
}

TEST_F(Banners, ThePressMustBeNewInsideTheStripAndOnAShownBanner) {
  AppShell& a = Ready(AppShell::c_gamemap);
  struct Case {
    int y;
    bool fresh, visible, taken;
  };
  const Case cases[] = {{576, true, true, true}, {575, true, true, false}, {600, false, true, false},
                        {600, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    a.page = AppShell::c_cardlist;
    a.ShowReferralAd();
    a.referral_ad_bm->visible = c.visible;
    Pointer(0, 0, false);
    if (!c.fresh) Pointer(300, c.y, true);
    Pointer(300, c.y, true);
    a.ReferralAdCheckPress();
    EXPECT_EQ(a.page == AppShell::c_referhowitworks, c.taken);
  }
}

TEST_F(Banners, TheRatingBannerOpensTheDownloadPageForMainlandChineseAndTheStoreOtherwise) {
  const std::pair<const char*, bool> cases[] = {
      {"zh-Hans", true}, {"zh-CN", true}, {"zh-chs", true}, {"zh-TW", false}, {"zh-Hant", false}, {"en-US", false}};
  for (const auto& [language, cn] : cases) {
    SCOPED_TRACE(language);
    AppShell& a = Ready(AppShell::c_options, true, true, {language, "en-US"});
    a.rate_link = "https://store.test/kordavine";
    a.download_page_link = "https://maker.test/kordavine";
    ASSERT_TRUE(Up(a.rate_ad_bm));
    Pointer(0, 0, false);
    Pointer(480, 600, true);
    a.RateAdCheckPress();
    EXPECT_EQ(platform->services().opened_links,
              std::vector<std::string>{cn ? "https://maker.test/kordavine" : "https://store.test/kordavine"});
    EXPECT_EQ(a.page, AppShell::c_options);
    Shutdown();
  }
}

TEST_F(Banners, TheSameSeedDrawsTheSameHeroesWithoutTouchingTheSharedTable) {
  AppShell& a = Ready(AppShell::c_gamemap);
  Random& random = *Runtime::Get().random;
  const int rp = Global::rp;
  random.Seed(42);
  a.GenRateBanner(960, 64);
  const auto first = Heroes(a.banners.rate);
  random.Seed(42);
  a.GenRateBanner(960, 64);
  EXPECT_EQ(Heroes(a.banners.rate), first);
  ASSERT_EQ(first.size(), 8u);
  random.Seed(43);
  a.GenRateBanner(960, 64);
  EXPECT_NE(Heroes(a.banners.rate), first);
  EXPECT_EQ(Global::rp, rp);
  // The rating banner's groups: 3, 2, 1, 0 on the left, 7, 6, 5, 4 mirrored on the right.
  const auto& av = a.banners.rate.avatars;
  for (int k = 0; k < 4; ++k) {
    const int i = 3 - k;
    EXPECT_FALSE(av[static_cast<size_t>(k)].mirrored);
    EXPECT_NEAR(av[static_cast<size_t>(k)].left, 960 * (0.008 + 0.06 * i) - 0.38 * av[static_cast<size_t>(k)].width, 1e-6);
    const BannerAvatar& r = av[static_cast<size_t>(k) + 4];
    EXPECT_TRUE(r.mirrored);
    EXPECT_NEAR(r.left + r.width, 960 * (0.992 - 0.06 * i) + 0.38 * r.width, 1e-6);
  }
}

TEST_F(Banners, ADrawingAgainTakesTheKeptBackdropUntilTheArtIsReplaced) {
  AppShell& a = Ready(AppShell::c_gamemap);
  Random& random = *Runtime::Get().random;
  random.Seed(42);
  const auto first = a.GenRateBanner(960, 64);
  const auto kept = a.banners.rate_backdrop.picture;
  ASSERT_TRUE(kept);
  random.Seed(42);
  const auto again = a.GenRateBanner(960, 64);
  EXPECT_EQ(a.banners.rate_backdrop.picture, kept) << "not decoded again";
  ASSERT_EQ(again->Height(), first->Height());
  const size_t row_bytes = static_cast<size_t>(first->Width()) * 4;
  for (int y = 0; y < first->Height(); ++y) {
    const size_t at = static_cast<size_t>(y);
    ASSERT_EQ(std::memcmp(first->Data() + at * first->Stride(), again->Data() + at * again->Stride(), row_bytes), 0)
        << "row " << y;
  }
  a.art = std::make_shared<ArtLibrary>(ArtPackage{});
  a.GenRateBanner(960, 64);
  EXPECT_FALSE(a.banners.rate_backdrop.picture) << "the new art has no backdrop";
}

TEST_F(Banners, ALanguageChangeDrawsBothBannersAgainWithNewHeroes) {
  AppShell& a = Ready(AppShell::c_options);
  a.SetPage(AppShell::c_gamemap);
  Frame();
  a.SetPage(AppShell::c_options);
  Frame();
  ASSERT_TRUE(a.rate_ad_bmp && a.referral_ad_bmp);
  WriteBanner(*a.rate_ad_bmp, "banner_rate_en.png");
  const auto rate_heroes = Heroes(a.banners.rate), referral_heroes = Heroes(a.banners.referral);
  const auto rate_picture = a.rate_ad_bmp;
  a.SetLang("b5");
  EXPECT_FALSE(a.rate_ad_bmp || a.referral_ad_bmp);
  EXPECT_FALSE(OnStage(a.rate_ad_bm));
  Frame();
  ASSERT_TRUE(a.rate_ad_bmp);
  EXPECT_NE(a.rate_ad_bmp, rate_picture);
  EXPECT_TRUE(Up(a.rate_ad_bm));
  EXPECT_NE(Heroes(a.banners.rate), rate_heroes);
  WriteBanner(*a.rate_ad_bmp, "banner_rate_b5.png");
  a.SetPage(AppShell::c_gamemap);
  Frame();
  ASSERT_TRUE(a.referral_ad_bmp);
  EXPECT_NE(Heroes(a.banners.referral), referral_heroes);
  WriteBanner(*a.referral_ad_bmp, "banner_referral_b5.png");
}
