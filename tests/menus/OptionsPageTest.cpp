// The options page: its rows and figures, the three switches and what they
// store, the notice hand-off, the buttons and their refusal while a message
// waits.
#include <cstdint>
#include <string>
#include <vector>

#include "core/G.h"
#include "data/Global.h"
#include "menus/MenuPageFixture.h"
#include "online/Announcement.h"
#include "online/InHouseAd.h"
#include "platform/display/TextField.h"

namespace {

// Labels and values are numbered by row: row 3 has its label at 114 + 3 and its value at 124 + 3.
// The name button shares 124 with the first value without a clash, because texts, buttons and
// images are looked up in separate lists.
constexpr int kClose = 20, kPanel = 110, kTitle = 113, kLabel = 114, kValue = 124;
constexpr int kNameButton = 124, kShareButton = 130, kWebsite = 150, kGroup = 151, kNotices = 153;
constexpr const char* kClick2 = "media/sfx_click2.mp3";
constexpr const char* kMusic = "bgm/06.mp3";

}  // namespace

class OptionsPage : public MenuPageTest {
 protected:
  void SetUp() override {
    MenuPageTest::SetUp();
    Start();
  }
  // The page opened and built (values, then the name and share buttons).
  void Open() {
    app->SetPage(AppShell::c_options);
    Frames(3);
  }
  // Empty for a missing key and for a value of another type, so comparing the result with false
  // fails unless a real false was stored.
  std::optional<bool> StoredBool(const std::string& key) {
    auto v = FlushedValue(key);
    if (!v || v->type() != amf::Type::Boolean) return std::nullopt;
    return v->AsBool();
  }
  // Out by the close cross, which clears the page.
  void Leave() {
    PressOn(*Button(kClose));
    Lift();
  }
  void TapAt(double x, double y) {
    PressAt(x, y);
    Frame();
    Lift();
  }
  // A tap in the middle of a row's band, `dx` from the label's left edge.
  void TapRow(int row, double dx) {
    // The point is worked out from the label as it stands now, before the tap can rebuild it. A
    // negative `dx` lands left of the label.
    const DisplayNode& label = *Text(kLabel + row);
    TapAt(X(label) + dx, Y(label) + H(label) / 2);
  }
};

TEST_F(OptionsPage, RowsStandInTheirBandsWithTheirFigures) {
  // The rate is rounded and the time cut: 1 win in 8 games is 12.5% and shows 13%, while 125.9
  // minutes show 2 hrs 5 mins. No games at all must give 0% and not a division by zero. The
  // INT32_MAX cases have a sum of games beyond 32 bits, which must not wrap.
  struct Case {
    int wins, losses;
    double minutes;
    std::string rate, time;
  };
  // 2147483647 / 2147483648 is 99.99999995%; 1 / 2147483648 is 0.00000005%.
  for (const Case& c : {Case{0, 0, 0, "0%", "0 hrs 0 mins"}, Case{1, 7, 125.9, "13%", "2 hrs 5 mins"},
                        Case{2, 1, 59.99, "67%", "0 hrs 59 mins"}, Case{INT32_MAX, 1, 0, "100%", "0 hrs 0 mins"},
                        Case{1, INT32_MAX, 0, "0%", "0 hrs 0 mins"}, Case{INT32_MAX, INT32_MAX, 0, "50%", "0 hrs 0 mins"}}) {
    SCOPED_TRACE(c.rate);
    Global::total_win = c.wins;
    Global::total_lose = c.losses;
    Global::total_min = c.minutes;
    Open();
    EXPECT_EQ(Shown(kValue + 4), c.rate);
    EXPECT_EQ(Shown(kValue + 5), c.time);
    // The page keeps its widgets until it is cleared, so each case leaves by the cross to have the
    // next one built from its own figures.
    Leave();
  }
  Open();
  EXPECT_EQ(Shown(kTitle), "Options");
  EXPECT_EQ(Shown(kLabel + 3), "Language:");
  EXPECT_EQ(Shown(kLabel + 7), "Control pad can be adjusted at the pause screen");
  EXPECT_EQ(Shown(kValue + 3), "English");
  // Language row: band from 648 x 0.42 = 272.16, 36.72 high; labels end at
  // 576, values start at 640.
  const DisplayNode& label = *Text(kLabel + 3);
  const DisplayNode& value = *Text(kValue + 3);
  // The gap from 576 to 640 is 64 px, 5% of the 1280 stage. Labels are checked by their right edge
  // and values by their left, so the length of a text does not matter.
  EXPECT_NEAR(X(label) + W(label), 576, 0.01);
  EXPECT_NEAR(X(value), 640, 0.01);
  EXPECT_NEAR(Y(label) + H(label) / 2, 272.16 + 18.36, 0.01);
  EXPECT_LE(H(label), 36.72 + 0.01);
  // The panel: the stage wide, 577 less 6.48 high, from the border's foot.
  ASSERT_NE(Image(kPanel), nullptr);
  EXPECT_EQ(Image(kPanel)->bitmap->Width(), 1280);
  // 577 - 6.48 = 570.52, and the bitmap takes the whole pixels.
  EXPECT_EQ(Image(kPanel)->bitmap->Height(), 570);
  EXPECT_DOUBLE_EQ(Y(*Image(kPanel)), 71);
  // The sound icon sits left of its label, a fifth of its width apart.
  const DisplayNode& icon = *Image(kLabel + 1);
  EXPECT_NEAR(X(icon) + 1.2 * W(icon), X(*Text(kLabel + 1)), 0.01);
}

TEST_F(OptionsPage, SoundOffIsSilentDimmedAndStored) {
  app->sfx_on = G::sfx_on = true;
  Open();
  // Clicks are compared with this count, not with zero, since opening the page may have played
  // some. The setting changes before the click is played: switching off adds none, switching on
  // adds one.
  const int clicks = Plays(kClick2);
  TapRow(1, 10);
  EXPECT_FALSE(app->sfx_on);
  EXPECT_FALSE(G::sfx_on);
  EXPECT_EQ(StoredBool("sfx_on"), false);
  EXPECT_EQ(Plays(kClick2), clicks) << "the click obeys the new setting";
  EXPECT_EQ(Shown(kValue + 1), "OFF");
  EXPECT_EQ(Text(kValue + 1)->text->color, 0x000000u);
  for (DisplayNode* n : {Text(kValue + 1), Text(kLabel + 1), Image(kLabel + 1)}) EXPECT_DOUBLE_EQ(n->alpha, 0.4);
  EXPECT_DOUBLE_EQ(Text(kLabel + 2)->alpha, 1) << "music stays on";
  TapRow(1, 10);
  EXPECT_EQ(Shown(kValue + 1), "ON");
  EXPECT_EQ(Text(kValue + 1)->text->color, 0xFD7C48u);
  EXPECT_EQ(Plays(kClick2), clicks + 1);
}

TEST_F(OptionsPage, MusicOnStartsTheMenuTrackAndIsStored) {
  app->music_on = G::music_on = false;
  G::StopBGM();
  Open();
  // Counted after the page is built, so the one extra play can only come from the tap that turns
  // the music on.
  const int plays = Plays(kMusic);
  TapRow(2, 10);
  EXPECT_TRUE(app->music_on);
  EXPECT_TRUE(G::music_on);
  EXPECT_EQ(StoredBool("music_on"), true);
  EXPECT_EQ(Plays(kMusic), plays + 1);
  EXPECT_EQ(Shown(kValue + 2), "ON");
}

TEST_F(OptionsPage, OnlyTapsWithinTheSwitchRowsReach) {
  app->sfx_on = G::sfx_on = true;
  Open();
  // Just inside the 5% (64 px) margin left of the label, then just outside it.
  TapRow(1, -60);
  EXPECT_FALSE(app->sfx_on);
  // Had this tap reached the row, it would have switched the sound back on, so a sound still off
  // proves the miss. The win-rate tap below relies on the same.
  TapRow(1, -70);
  EXPECT_FALSE(app->sfx_on);
  // The win-rate row switches nothing.
  TapRow(4, 10);
  EXPECT_FALSE(app->sfx_on);
  EXPECT_TRUE(app->music_on);
  EXPECT_EQ(app->current_lang, "en");
  EXPECT_EQ(app->page, AppShell::c_options);
}

TEST_F(OptionsPage, LanguageSwitchRebuildsEveryTextInItsFrameAndAsksForTheAdListAgain) {
  // Both versions are saved as non-zero first, so that the reset of the ad list and the survival
  // of the notices can each be told from a default.
  InHouseAd::ver = 7;
  InHouseAd::Save();
  Announcement::ver = 9;
  Announcement::Save();
  Open();
  const DisplayNode& label = *Text(kLabel + 3);
  // Pressed without a lift, so the checks below see the one frame in which the language changed; a
  // text rebuilt a frame later would fail them.
  PressAt(X(label) + 10, Y(label) + H(label) / 2);
  Frame();
  EXPECT_EQ(app->current_lang, "b5");
  EXPECT_EQ(Shown(kTitle), "設定");
  EXPECT_EQ(Shown(kLabel + 3), "語言:");
  EXPECT_EQ(Shown(kValue + 3), "中文");
  EXPECT_EQ(Shown(kValue + 5), "0 小時 0 分鐘");
  EXPECT_EQ(FlushedValue("current_lang")->AsString(), "b5");
  EXPECT_EQ(InHouseAd::ver, 0);
  EXPECT_EQ(Announcement::ver, 9);
  Lift();
  TapRow(3, 10);
  EXPECT_EQ(app->current_lang, "en");
  EXPECT_EQ(Shown(kValue + 3), "English");
}

TEST_F(OptionsPage, AnUnseenNoticeOpensTheNoticePageAndTheOptionsComeBackUnchanged) {
  Open();
  // Kept to compare by address: the same pointer after the trip to the notices means the panel was
  // not built anew.
  DisplayNode* panel = Image(kPanel);
  Announcement::texts = {"Hello"};
  Announcement::links = {""};
  Announcement::land_URLs = {""};
  // The three lists run in parallel, one entry for each notice. With show_i at 0 and one text, a
  // notice is still unseen; at 1 the list is used up and the options page stays.
  Announcement::show_i = 0;
  Frame();
  EXPECT_EQ(app->page, AppShell::c_announcement);
  EXPECT_EQ(app->announcement_return_page, AppShell::c_options);
  EXPECT_EQ(Image(kPanel), panel) << "the page's widgets stay";
  Announcement::show_i = 1;  // as the notice page leaves it once seen
  // The notice page's own way back is not driven here; the page is set by hand to where
  // announcement_return_page points.
  app->SetPage(AppShell::c_options);
  Frame();
  EXPECT_EQ(app->page, AppShell::c_options);
  EXPECT_EQ(Image(kPanel), panel);
  // The notices button shows them again from the first.
  ASSERT_TRUE(Visible(Button(kNotices)));
  Tap(*Button(kNotices));
  EXPECT_EQ(Announcement::show_i, 0);
  EXPECT_EQ(app->page, AppShell::c_announcement);
}

TEST_F(OptionsPage, NoNoticesHideTheNoticesButton) {
  Announcement::texts.clear();
  Announcement::links.clear();
  Open();
  // Visible is false for a missing button as well as for a hidden one, so either passes.
  EXPECT_FALSE(Visible(Button(kNotices)));
}

TEST_F(OptionsPage, NameButtonTakesTheValuePlaceWhileNoNameIsSet) {
  for (const std::string name : {"", "Kim"}) {
    SCOPED_TRACE(name);
    Global::player_name = name;
    Open();
    const DisplayNode& value = *Text(kValue);
    const DisplayNode& button = *Button(kNameButton);
    EXPECT_EQ(Shown(kValue), name);
    if (name.empty()) {
      EXPECT_NEAR(X(button), X(value), 0.5);
    } else {
      // Centres are compared: 0.6 of a width past the value's end puts the button's left edge 0.1
      // of its width after the name. Without a name it starts where the value would.
      EXPECT_NEAR(X(button) + W(button) / 2, X(value) + W(value) + 0.6 * W(button), 0.5);
    }
    EXPECT_LE(W(button), 0.2 * 1280 + 1);
    // 0.6 x 61.2 = 36.72, the height of a row's band; the extra pixel leaves room for rounding.
    EXPECT_LE(H(button), 0.6 * 61.2 + 1);
    Leave();
  }
  EXPECT_EQ(app->Txt("input"), "Input");
}

TEST_F(OptionsPage, NameButtonOpensTheNamePageAndComesBackHere) {
  Global::player_name = "";
  Open();
  const DisplayNode* panel = Image(kPanel);
  PressOn(*Button(kNameButton));
  EXPECT_EQ(app->page, AppShell::c_askname);
  EXPECT_EQ(app->askname_return_page, AppShell::c_options);
  EXPECT_NE(Image(kPanel), panel) << "the page's widgets went; the name page built its own";
  // The last label is looked up as well, to show that the texts went along with the images.
  EXPECT_EQ(Text(kLabel + 7), nullptr);
}

TEST_F(OptionsPage, ShareButtonOnlyWithACode) {
  for (const std::string code : {"", "12345"}) {
    SCOPED_TRACE(code);
    Global::invite_code = code;
    Open();
    EXPECT_EQ(Shown(kValue + 6), code.empty() ? "----" : code);
    EXPECT_EQ(Button(kShareButton) != nullptr, !code.empty());
    if (!code.empty()) {
      PressOn(*Button(kShareButton));
      EXPECT_EQ(app->page, AppShell::c_referfriend);
      // Leave needs the cross of the options page, so the test returns there and gives the page
      // its frames to build before going on.
      app->SetPage(AppShell::c_options);
      Frames(3);
    }
    Leave();
  }
}

TEST_F(OptionsPage, AQueuedMessageStopsCrossNameAndShareButNotRowsOrWebButtons) {
  Global::invite_code = "12345";
  app->website_link = "https://example.org/game";
  app->sfx_on = G::sfx_on = true;
  Open();
  app->AddAlert("Wait");
  Frame();
  // Each of these would lead to another page when obeyed, so an unchanged page after the press
  // shows the refusal.
  for (int id : {kClose, kNameButton, kShareButton}) {
    SCOPED_TRACE(id);
    PressOn(*Button(id));
    Lift();
    EXPECT_EQ(app->page, AppShell::c_options);
  }
  TapRow(1, 10);
  EXPECT_FALSE(app->sfx_on);
  PressOn(*Button(kWebsite));
  Lift();
  EXPECT_EQ(platform->services().opened_links, (std::vector<std::string>{"https://example.org/game"}));
  // The message must still be waiting at the end; otherwise the row and the web button would have
  // been tried without one.
  EXPECT_FALSE(app->alertmsg.empty());
  EXPECT_TRUE(app->alertbox != nullptr) << "shown by the page itself";
}

TEST_F(OptionsPage, WebButtonsOpenTheirLinksAndAnEmptyOneOpensNothing) {
  app->website_link = "";
  app->group_link = "https://example.org/group";
  Open();
  PressOn(*Button(kWebsite));
  Lift();
  EXPECT_TRUE(platform->services().opened_links.empty());
  PressOn(*Button(kGroup));
  Lift();
  // The whole list is compared, so a late opening of the empty website link would show up here
  // too.
  EXPECT_EQ(platform->services().opened_links, (std::vector<std::string>{"https://example.org/group"}));
  EXPECT_EQ(app->page, AppShell::c_options) << "the page stays open";
}

TEST_F(OptionsPage, TheCloseCrossLeavesForTheMapAndClearsThePage) {
  Open();
  PressOn(*Button(kClose));
  EXPECT_EQ(app->page, AppShell::c_gamemap);
  // Checked without a lift: the widgets are already gone after the frame that took the press.
  EXPECT_EQ(Image(kPanel), nullptr);
  EXPECT_EQ(Text(kLabel), nullptr);
}
