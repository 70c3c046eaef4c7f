// The how-it-works page: its layout at 1280 x 720, its two ways out, the
// reward table of the language and the hero strip.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "data/ServerSettings.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/headless/Screenshot.h"
#include "shell/ShellFixture.h"

namespace {

constexpr int kClose = 50, kBox = 110, kTitle = 113, kShare = 120, kStrip = 121, kReferFriendsHow = 116;
constexpr uint32_t kEnTable = 0xFFFF0000, kB5Table = 0xFF0000FF;

uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// The pack's art with the two reward tables replaced by plain pictures.
std::shared_ptr<const ArtLibrary> ArtWithTables(int w, int h) {
  std::ifstream in(std::string(KORDAVINE_PACK_DIR) + "/" + kArtPackagePath, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ArtPackage package = ReadArtFile(bytes);
  std::erase_if(package.symbols, [](const ArtSymbol& s) { return s.name.starts_with("referral_table_"); });
  package.symbols.push_back(ArtPictureSymbol("referral_table_en", Bitmap(w, h, false, kEnTable)));
  package.symbols.push_back(ArtPictureSymbol("referral_table_b5", Bitmap(w, h, false, kB5Table)));
  return std::make_shared<ArtLibrary>(std::move(package));
}

}  // namespace

class HowItWorks : public ShellTest {
 protected:
  AppShell& Open(const std::string& lang = "en", std::shared_ptr<const ArtLibrary> art = nullptr,
                 PageId from = AppShell::c_gamemap) {
    ServerSettings::Current().server_root = "http://127.0.0.1:9/";
    AppShell& a = Boot({}, std::move(art));
    Frames(8);
    if (lang != a.current_lang) a.SetLang(lang);
    Global::invite_code = "1234";
    Global::player_name = "Kim";
    a.ButtonsClear();
    a.UIClear();
    a.UITextClear();
    a.SetPage(from);
    if (from != AppShell::c_referhowitworks) a.SetPage(AppShell::c_referhowitworks);
    Frame();
    return a;
  }

  void Tap(int id) {
    Pointer(0, 0, false);
    Frame();
    Press(id);
    Frame();
  }
};

TEST_F(HowItWorks, LaysOutTheBoxTheStripAndTheShareButtonFromTheBorderHeight) {
  AppShell& a = Open();
  ASSERT_EQ(a.page, AppShell::c_referhowitworks);
  // 1280 x 720: border 80; the box 1280 x (560 - 8) below it; the strip 80 high on the bottom edge.
  const DisplayNode& box = *a.ui_bm.at(kBox);
  EXPECT_EQ(a.ui_bmp.at(kBox)->Width(), 1280);
  EXPECT_EQ(a.ui_bmp.at(kBox)->Height(), 552);
  EXPECT_DOUBLE_EQ(box.matrix.tx, 0);
  EXPECT_DOUBLE_EQ(box.matrix.ty, 80);
  const DisplayNode& strip = *a.ui_bm.at(kStrip);
  EXPECT_EQ(a.ui_bmp.at(kStrip)->Width(), 1280);
  EXPECT_EQ(a.ui_bmp.at(kStrip)->Height(), 80);
  EXPECT_DOUBLE_EQ(strip.matrix.ty, 640);
  EXPECT_DOUBLE_EQ(a.buttons_x.at(kShare), 640);
  EXPECT_DOUBLE_EQ(a.buttons_y.at(kShare), 680);
  EXPECT_EQ(Shown(kTitle), "Refer-Friends");
  // The share button's height is 1.3 label heights, its label fitted into 48 % of the border.
  EXPECT_LE(AppShell::DisplayedHeight(*a.buttons_bm.at(kShare)), 1.3 * 0.48 * 80 + 2);
  // The strip is drawn over, the share button over the strip; the glow blinks above it.
  const DisplayNode& share = *a.buttons_bm.at(kShare);
  EXPECT_DOUBLE_EQ(a.ui_bm.at(kShare)->matrix.tx, share.matrix.tx);
  EXPECT_EQ(a.ui_bm.at(kShare)->blend, BlendMode::Add);
  EXPECT_LE(a.ui_bm.at(kShare)->alpha, 0.55 + 1e-9);
}

TEST_F(HowItWorks, CloseLeadsToTheGameMapEvenWhenTheReferFriendsPageOpenedIt) {
  for (PageId from : {AppShell::c_gamemap, AppShell::c_referfriend}) {
    AppShell& a = Open("en", nullptr, from);
    a.referfriend_return_page = AppShell::c_referfriend;  // the driver sets it back before the page runs
    Tap(kClose);
    EXPECT_EQ(a.page, AppShell::c_gamemap);
    EXPECT_FALSE(AnyWidgetFrom(kBox));
    Shutdown();
  }
}

TEST_F(HowItWorks, ShareOpensTheReferFriendsPageWithoutItsHowItWorksButton) {
  AppShell& a = Open();
  Tap(kShare);
  EXPECT_EQ(a.page, AppShell::c_referfriend);
  EXPECT_TRUE(a.hide_detail_button_in_referfriend);
  Frames(2);
  EXPECT_EQ(a.page, AppShell::c_referfriend);
  EXPECT_FALSE(a.buttons_bm.count(kReferFriendsHow));
}

TEST_F(HowItWorks, TheTableOfTheLanguageFillsHalfTheBoxOrAtMost95PercentOfTheWidth) {
  const struct {
    std::string lang;
    int w, h;
    uint32_t colour;
    double shownW, shownH;
  } cases[] = {
      // 400 x 200 to half of 552: 552 x 276.
      {"en", 400, 200, kEnTable, 552, 276},
      {"b5", 400, 200, kB5Table, 552, 276},
      // 4000 x 200 held to 0.95 x 1280 = 1216 wide: 60.8 high.
      {"b5", 4000, 200, kB5Table, 1216, 60.8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang + " " + std::to_string(c.w));
    AppShell& a = Open(c.lang, ArtWithTables(c.w, c.h));
    const Bitmap& box = *a.ui_bmp.at(kBox);
    // Centred across; find its rows by the colour in the middle column.
    int top = -1, bottom = -1;
    for (int y = 0; y < box.Height(); ++y) {
      if (Rgb(box.GetPixel32(640, y)) == Rgb(c.colour)) {
        if (top < 0) top = y;
        bottom = y;
      }
    }
    ASSERT_GE(top, 0);
    EXPECT_NEAR(bottom - top + 1, c.shownH, 2);
    const int mid = (top + bottom) / 2;
    const int left = static_cast<int>(640 - c.shownW / 2), right = static_cast<int>(640 + c.shownW / 2);
    EXPECT_EQ(Rgb(box.GetPixel32(left + 2, mid)), Rgb(c.colour));
    EXPECT_EQ(Rgb(box.GetPixel32(right - 3, mid)), Rgb(c.colour));
    EXPECT_NE(Rgb(box.GetPixel32(left - 3, mid)), Rgb(c.colour));
    EXPECT_NE(Rgb(box.GetPixel32(right + 2, mid)), Rgb(c.colour));
    // The other language's table is nowhere.
    const uint32_t other = c.colour == kEnTable ? kB5Table : kEnTable;
    EXPECT_NE(Rgb(box.GetPixel32(640, mid)), Rgb(other));
    Shutdown();
  }
}

TEST_F(HowItWorks, AMissingAvatarLeavesItsPlaceEmptyAndTheOthersKeepTheirs) {
  AppShell& a = Open();
  const std::shared_ptr<Bitmap> full = a.ui_bmp.at(kStrip)->Clone();
  const int buttonLeft =
      static_cast<int>(a.buttons_x.at(kShare) - AppShell::DisplayedWidth(*a.buttons_bm.at(kShare)) / 2);
  // "leo" stands innermost on the left, wholly left of the button; the next visit draws without it.
  ASSERT_TRUE(G::char_avatar.count("leo"));
  G::char_avatar.erase("leo");
  a.ButtonsClear();
  a.UIClear();
  a.UITextClear();
  Frame();
  const Bitmap& without = *a.ui_bmp.at(kStrip);
  int left = 0, right = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 1280; ++x) {
      if (full->GetPixel32(x, y) == without.GetPixel32(x, y)) continue;
      ++(x < buttonLeft ? left : right);
    }
  }
  EXPECT_GT(left, 100);
  EXPECT_EQ(right, 0);
}

TEST_F(HowItWorks, ScreenshotsInBothLanguages) {
  for (const std::string lang : {"en", "b5"}) {
    Open(lang);
    Frame();
    std::filesystem::create_directories(KORDAVINE_SHOT_DIR);
    std::string error;
    EXPECT_TRUE(WriteStagePng(Runtime::Get().display->GetStage(),
                              std::string(KORDAVINE_SHOT_DIR) + "/how_it_works_" + lang + ".png", &error))
        << error;
    Shutdown();
  }
}
