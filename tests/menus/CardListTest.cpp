// The card list in both modes: its panels and grid shapes, the order it
// builds itself in, the large view and its texts, the usability rule of
// choose mode and the ways back to the game setup.
#include <string>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "menus/MenuPageFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"

namespace {

constexpr int kBack = 50, kDetailPanel = 110, kGridPanel = 111, kTitle = 113;
constexpr int kChoose = 114, kNotice = 115, kNoCard = 216;
constexpr int kLargeView = 400, kDescription = 404, kCountLine = 405, kHint = 406, kFrame = 500, kCells = 22000;
constexpr const char* kNotHeld = "You do not have this card";
constexpr const char* kTwoHeroes = "This card can only be\nused when there are 2 or\nmore heroes on field";

}  // namespace

class CardList : public MenuPageTest {
 protected:
  void SetUp() override {
    MenuPageTest::SetUp();
    Start();
    Hold(std::vector<int>(20, 3));
  }
  // The held counts as the store keeps them (the page reloads them).
  void Hold(std::vector<int> counts) {
    Global::cards_num = std::move(counts);
    Global::SaveCardNum(SaveStore());
  }
  void Hold(int card, int count) {
    std::vector<int> counts = Global::cards_num;
    counts[card] = count;
    Hold(counts);
  }
  // A press on a control that leaves the page, and the pointer up again
  // without another frame, so that the page it opens does not take the same press.
  void PressAndLeave(const DisplayNode& node) {
    PressOn(node);
    app->touchcount = 0;
  }
  void OpenBrowse() {
    app->gamesetup_page = false;
    app->SetPage(AppShell::c_cardlist);
  }
  // Opened from the game setup of (act, mode, round), its rules decoded, then
  // the fielded and held-back heroes as a test gives them.
  void OpenChoose(int mode, int card_was = -1, int act = 0, int round = 0) {
    app->playing_act = act;
    app->playing_mode = mode;
    app->playing_round = round;
    Global::ClearRuleParameters();
    Global::SetRuleParameters(act, mode, round);
    app->gamesetup_page = true;
    app->gamesetup_card_was = card_was;
    app->gamesetup_card = Global::gamesetup_card = card_was;
    app->SetPage(AppShell::c_cardlist);
  }
  void Settle() { Frames(8); }
  // The cell of a card in the shape installed; -1 without one.
  int Cell(int card) const {
    int k = 0;
    for (const auto& row : app->cardlist)
      for (int c : row) {
        if (c == card) return kCells + k;
        ++k;
      }
    return -1;
  }
  void TapCard(int card) {
    Tap(*Image(Cell(card)));
    Frames(4);
  }
  // One pixel of a widget's picture, premultiplied ARGB.
  static uint32_t PixelAt(const DisplayNode& n, double fx, double fy) {
    return n.bitmap->GetPixel32(static_cast<int>(fx * n.bitmap->Width()), static_cast<int>(fy * n.bitmap->Height()));
  }
};

TEST_F(CardList, PanelsAndTheThreeRowGridOnAWideStage) {
  OpenBrowse();
  Frame();
  // 648 above the banner: 577 less 6.48 high from y 71; the detail panel
  // 336 wide, the grid 938.
  const DisplayNode& detail = *Image(kDetailPanel);
  EXPECT_EQ(detail.bitmap->Width(), 336);
  EXPECT_EQ(detail.bitmap->Height(), 570);
  EXPECT_DOUBLE_EQ(X(detail), 944);
  EXPECT_DOUBLE_EQ(Y(detail), 71);
  EXPECT_EQ(Image(kGridPanel)->bitmap->Width(), 938);
  EXPECT_DOUBLE_EQ(X(*Image(kGridPanel)), 0);
  ASSERT_EQ(app->cardlist.size(), 3u);
  EXPECT_EQ(app->cardlist_w, 7);
  EXPECT_EQ(app->cardlist[2], (std::vector<int>{16, 19, 14, 13, 15, 18, 17}));
  // Cell box 0.94 x 938 / 7 by 0.85 x 570.52 / 3: 125.96 x 161.65; a cell
  // fills 95% of it.
  const DisplayNode& cell = *Image(kCells);
  EXPECT_TRUE(std::abs(W(cell) - 0.95 * 125.96) < 0.5 || std::abs(H(cell) - 0.95 * 161.65) < 0.5);
  EXPECT_LE(W(cell), 0.95 * 125.96 + 0.5);
  EXPECT_LE(H(cell), 0.95 * 161.65 + 0.5);
  EXPECT_EQ(Shown(kTitle), "Card List");
}

TEST_F(CardList, APanelAThirdWiderThanHighHasThreeRowsToBrowseAndFourToChoose) {
  // 1078 x 720: a grid about 1.29 times as wide as high.
  Shutdown();
  Start(1078, 720);
  Hold(std::vector<int>(20, 3));
  OpenBrowse();
  Frame();
  const double ratio = static_cast<double>(Image(kGridPanel)->bitmap->Width()) / Image(kGridPanel)->bitmap->Height();
  ASSERT_GT(ratio, 1.104);
  ASSERT_LT(ratio, 1.38);
  EXPECT_EQ(app->cardlist.size(), 3u);
  PressAndLeave(*Button(kBack));
  OpenChoose(C::mode_duel);
  Frame();
  ASSERT_EQ(app->cardlist.size(), 4u);
  EXPECT_EQ(app->cardlist_w, 5);
  EXPECT_EQ(app->cardlist[3], (std::vector<int>{14, 13, 15, 18, 17}));
  EXPECT_EQ(Shown(kTitle), "Use Card");
}

TEST_F(CardList, BuildsARowAFrameThenTheHintAndTheNoCardButton) {
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    OpenChoose(C::mode_duel);
    Frame();
    for (int k = 0; k < 20; ++k) EXPECT_EQ(Image(kCells + k) != nullptr, k < 7) << k;
    EXPECT_NE(Button(kBack), nullptr);
    EXPECT_NE(Image(kFrame), nullptr);
    EXPECT_FALSE(Visible(Image(kFrame)));
    EXPECT_NE(Text(kTitle), nullptr);
    Frame();
    EXPECT_NE(Image(kCells + 12), nullptr);
    EXPECT_EQ(Image(kCells + 13), nullptr);
    Frame();
    EXPECT_NE(Image(kCells + 19), nullptr);
    EXPECT_EQ(Text(kHint), nullptr);
    Frame();
    EXPECT_TRUE(Visible(Text(kHint)));
    EXPECT_TRUE(Visible(Button(kNoCard)));
    EXPECT_EQ(app->card_chosen, -1);
    // Back once a card is tapped; the next visit starts with none.
    TapCard(0);
    EXPECT_EQ(app->card_chosen, 0);
    PressAndLeave(*Button(kBack));
    EXPECT_EQ(app->page, AppShell::c_gamesetup);
    EXPECT_EQ(Image(kCells), nullptr);
  }
}

TEST_F(CardList, ATapShowsTheLargeViewThenItsDescriptionThenTheCountLine) {
  Hold(16, 5);
  OpenBrowse();
  Settle();
  PressOn(*Image(Cell(16)));
  EXPECT_EQ(app->card_chosen, 16);
  EXPECT_TRUE(Visible(Image(kFrame)));
  EXPECT_EQ(Image(kLargeView), nullptr);
  Lift();
  ASSERT_NE(Image(kLargeView), nullptr);
  EXPECT_EQ(Text(kDescription), nullptr);
  Frame();
  ASSERT_NE(Text(kDescription), nullptr);
  EXPECT_EQ(Text(kCountLine), nullptr);
  Frame();
  EXPECT_EQ(Shown(kCountLine), "You have 5 of this card");
  EXPECT_FALSE(Visible(Text(kHint)));
  // The tall face in 84% of the panel's width (its 85% of the height is wider).
  const DisplayNode& large = *Image(kLargeView);
  EXPECT_NEAR(W(large), 0.84 * 336, 0.5);
  EXPECT_NEAR(X(large) + W(large) / 2, 944 + 168, 0.5);
  EXPECT_NEAR(Y(large), 71 + 0.06 * 570.52, 0.5);
  // The description's size is kept for the card and laid out directly next time.
  ASSERT_EQ(app->cardlist_desc_font.count(16), 1u);
  const double size = app->cardlist_desc_font[16];
  EXPECT_LE(H(*Text(kDescription)), H(large) * 135 / 435 + 0.5);
  TapCard(0);
  TapCard(16);
  EXPECT_DOUBLE_EQ(Text(kDescription)->text->size, size);
}

TEST_F(CardList, ANeverHeldCardIsDarkenedOnlyWhenChoosing) {
  Hold(2, 0);
  OpenBrowse();
  Settle();
  const uint32_t plain = PixelAt(*Image(Cell(2)), 0.5, 0.6);
  TapCard(2);
  EXPECT_EQ(Shown(kCountLine), kNotHeld);
  PressAndLeave(*Button(kBack));

  OpenChoose(C::mode_duel);
  Settle();
  const uint32_t dimmed = PixelAt(*Image(Cell(2)), 0.5, 0.6);
  for (int shift : {0, 8, 16}) {
    EXPECT_NEAR(static_cast<double>((dimmed >> shift) & 0xFF), 0.6 * ((plain >> shift) & 0xFF), 1.5) << shift;
  }
  EXPECT_EQ(dimmed >> 24, plain >> 24) << "alpha unchanged";
  TapCard(2);
  EXPECT_EQ(Shown(kNotice), kNotHeld);
  EXPECT_FALSE(Visible(Button(kChoose)));
}

TEST_F(CardList, TheNoticeNamesTheFirstRuleTheCardBreaks) {
  struct Case {
    const char* name;
    int card, mode, held, fielded, backups;
    std::string notice;  // empty: usable
  };
  const Case cases[] = {
      {"card 13 in a duel", 13, C::mode_duel, 3, 1, -1, "This card cannot be\nused in Duel"},
      {"card 13 in a duel, not held", 13, C::mode_duel, 0, 1, -1, kNotHeld},
      {"card 13 in a battle", 13, C::mode_battle, 3, 1, -1, ""},
      {"card 4, one fielded", 4, C::mode_mission, 3, 1, -1, kTwoHeroes},
      {"card 4, three with two back", 4, C::mode_mission, 3, 3, 2, kTwoHeroes},
      {"card 4, three with none back", 4, C::mode_mission, 3, 3, 0, ""},
      {"card 5, two fielded", 5, C::mode_mission, 3, 2, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(c.card, c.held);
    OpenChoose(c.mode);
    Global::playing_hero_no = c.fielded;
    Global::player_backup = c.backups;
    Settle();
    TapCard(c.card);
    if (c.notice.empty()) {
      EXPECT_EQ(Text(kNotice), nullptr);
      EXPECT_TRUE(Visible(Button(kChoose)));
    } else {
      EXPECT_EQ(Shown(kNotice), c.notice);
      EXPECT_FALSE(Visible(Button(kChoose)));
    }
    PressAndLeave(*Button(kBack));
  }
}

TEST_F(CardList, ChoosingNoCardOrACardOrGoingBackHandsTheSetupItsCard) {
  struct Case {
    const char* name;
    int tap;     // -1: none
    int button;  // what is pressed
    int expected;
  };
  for (const Case& c : {Case{"no card before any tap", -1, kNoCard, -1}, Case{"card 0 chosen", 0, kChoose, 0},
                        Case{"back after taps", 1, kBack, 7}}) {
    SCOPED_TRACE(c.name);
    OpenChoose(C::mode_duel, 7);
    Settle();
    if (c.tap >= 0) {
      TapCard(11);
      TapCard(c.tap);
    }
    Global::playing_hero_no = 99;  // the rules are decoded anew on the way back
    PressAndLeave(*Button(c.button));
    EXPECT_EQ(app->page, AppShell::c_gamesetup);
    EXPECT_EQ(app->gamesetup_card, c.expected);
    EXPECT_EQ(Global::gamesetup_card, c.expected);
    EXPECT_EQ(Global::playing_hero_no, Global::StageRowAt(0, C::mode_duel, 0)->hero_count);
  }
}

TEST_F(CardList, AQueuedMessageIsShownAndBackWaitsForItsOk) {
  OpenBrowse();
  Settle();
  app->AddAlert("Something happened");
  Frame();
  ASSERT_NE(app->alertbut, nullptr) << "the page shows the message itself";
  PressOn(*Button(kBack));
  Lift();
  EXPECT_EQ(app->page, AppShell::c_cardlist);
  Tap(*Image(Cell(3)));
  EXPECT_EQ(app->card_chosen, -1) << "no cell takes a press either";
  PressOn(*app->alertbut);
  Lift();
  EXPECT_TRUE(app->alertmsg.empty());
  PressOn(*Button(kBack));
  EXPECT_EQ(app->page, AppShell::c_gamemap);
}
