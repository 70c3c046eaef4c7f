/*
 * Checks the bar of four slots in the map's borders: where buttons and labels stand, which page a
 * press opens and when presses are ignored. The fixture goes to the map, ends its building state
 * and draws the bar once. Most tests then call DrawTopBar by hand, since that one call both places
 * the bar and answers the pointer. What decides a press, such as the page, a pending message or
 * the invite codes, is written straight into the app or Global beforehand.
 */
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "core/Runtime.h"
#include "data/Global.h"
#include "menus/MenuPageFixture.h"
#include "platform/display/TextField.h"

namespace {

constexpr double kEps = 1e-6;

}  // namespace

class TopBar : public MenuPageTest {
 protected:
  void SetUp() override {
    MenuPageTest::SetUp();
    Start();
    app->SetPage(AppShell::c_gamemap);
    // While drawing is set the slots ignore presses, so it has to be cleared before a test can
    // press anything.
    app->drawing = false;
    app->DrawTopBar();
  }
  // A new press at (x, y), then one call of the bar.
  // (A draw with the pointer up first lets a button pressed before come back
  // up and places the bar for the stage as it is now.)
  void PressBar(const std::function<std::pair<double, double>()>& where) {
    Pointer(0, 0, false);
    app->DrawTopBar();
    // The place is asked for only now, after the draw with the pointer up, which is why it comes
    // as a function: a point worked out earlier could belong to an older layout.
    const auto [x, y] = where();
    Pointer(static_cast<int>(x), static_cast<int>(y), true);
    app->DrawTopBar();
  }
  void PressSlot(int id) {
    PressBar([&] { return std::pair{app->buttons_x.at(id), app->buttons_y.at(id)}; });
  }
};

TEST_F(TopBar, SlotsStandInTheBordersAsTabled) {
  // 1280 x 648 above the banner strip, border ratio 0.11: borders 71.28 high.
  const char* labels[] = {"Heroes", "Cards", "Friends", "Options"};
  for (int id = 0; id < 4; ++id) {
    SCOPED_TRACE(id);
    ASSERT_NE(Button(id), nullptr);
    ASSERT_NE(Text(id), nullptr);
    // The limits come from 0.07 x 1280 = 89.6 and 0.75 x 71.28 = 53.46, each rounded up to a whole
    // pixel.
    const double b = app->buttons_bmp.at(id)->Width(), bh = app->buttons_bmp.at(id)->Height();
    // At most 7 % of the width and 75 % of the border, one of them reached.
    EXPECT_LE(b, 90);
    EXPECT_LE(bh, 54);
    // A button that reached neither limit would be smaller than its room allows.
    EXPECT_TRUE(b >= 89 || bh >= 53) << b << " x " << bh;
    const DisplayNode& label = *Text(id);
    EXPECT_EQ(label.text->text, labels[id]);
    // This product is about 41.3, the greatest height a label may have within the border of 71.28.
    EXPECT_LE(H(label), 0.52 * 0.564 * 0.11 * 1280 + kEps);
    // Slots 0 and 1 lie in the top border, whose middle is 71.28 / 2 = 35.64; slots 2 and 3 lie in
    // the bottom one, at 648 - 35.64 = 612.36.
    const double mid = id < 2 ? 35.64 : 612.36;
    EXPECT_NEAR(app->buttons_y.at(id), mid, kEps);
    EXPECT_NEAR(Y(label) + H(label) / 2, mid, kEps);
    EXPECT_NEAR(Y(*Button(id)) + H(*Button(id)) / 2, mid, kEps);
    // Options is laid out from the right: its label ends at 1244.8 and the button stands 9.6 to
    // the left of it. The other slots begin with the button and put the label 9.6 after it.
    if (id == 3) {
      EXPECT_NEAR(X(label) + W(label), 1244.8, kEps);
      EXPECT_NEAR(app->buttons_x.at(id), X(label) - 9.6 - b / 2, kEps);
    } else {
      // Heroes and Friends share the left edge 25.6, one above the other. The stored button
      // position is the centre, hence the half width added to the edge.
      const double left = id == 1 ? 332.8 : 25.6;
      EXPECT_NEAR(app->buttons_x.at(id), left + b / 2, kEps);
      EXPECT_NEAR(X(label), left + 9.6 + b, kEps);
    }
  }
}

TEST_F(TopBar, HiddenBarShowsAgainOnTheNextDraw) {
  // Hiding lasts only until the bar is drawn again, so a page that wants it gone must not call
  // DrawTopBar.
  app->HideTopBar();
  for (int id = 0; id < 4; ++id) EXPECT_FALSE(Visible(Button(id)) || Visible(Text(id))) << id;
  app->DrawTopBar();
  for (int id = 0; id < 4; ++id) EXPECT_TRUE(Visible(Button(id)) && Visible(Text(id))) << id;
}

TEST_F(TopBar, HeroesEmptiesTheEnemyLineUpAndOpensTheHeroList) {
  // Filled beforehand, so that finding it empty afterwards shows the press did it.
  Global::enemy_hero = {{"drew", true}};
  PressSlot(0);
  EXPECT_EQ(app->page, AppShell::c_herolist);
  EXPECT_TRUE(Global::enemy_hero.empty());
}

TEST_F(TopBar, ATapOnALabelCountsAsItsButton) {
  // The far end of the Cards label lies beyond 1.3 times the button.
  const DisplayNode& label = *Text(1);
  const double x = X(label) + W(label) * 0.9;
  // An area of 1.3 button widths ends 0.65 widths from the centre. The tap must lie beyond that,
  // or the button alone could have caught it and the label would prove nothing.
  ASSERT_GT(x, app->buttons_x.at(1) + W(*Button(1)) * 0.65);
  PressBar([&] { return std::pair{x, Y(label) + H(label) / 2}; });
  EXPECT_EQ(app->page, AppShell::c_cardlist);
}

TEST_F(TopBar, FriendsOpensTheCodePageOnlyWithAnInviteCodeAndNoAcceptedCode) {
  struct Case {
    const char* by_code;
    const char* invite_code;
    const char* submitting;
    PageId page;
    int askcode_state;
  };
  const Case cases[] = {
      {"", "", "", AppShell::c_referfriend, 7},              // no invite code yet
      {"ABC123", "555", "", AppShell::c_referfriend, 7},     // a friend's code accepted
      {"ABC123", "555", "XYZ", AppShell::c_referfriend, 7},  // accepted wins over waiting
      {"", "555", "", AppShell::c_askcode, 0},               // the entry starts afresh
      {"", "555", "XYZ", AppShell::c_askcode, 4},            // waiting: the not-connected state
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.by_code) + "/" + c.invite_code + "/" + c.submitting);
    app->SetPage(AppShell::c_gamemap);
    Global::by_code = c.by_code;
    Global::invite_code = c.invite_code;
    Global::by_code_submitting = c.submitting;
    // These start values differ from what the code page leaves behind. A 7 still there shows that
    // the friends page did not touch the state, while "12" and the hide flag must be reset by
    // whichever page opens.
    app->askcode_state = 7;
    app->askcode_code = "12";
    app->hide_detail_button_in_referfriend = true;
    PressSlot(2);
    EXPECT_EQ(app->page, c.page);
    EXPECT_EQ(app->askcode_state, c.askcode_state);
    if (c.page == AppShell::c_askcode) {
      EXPECT_TRUE(app->askcode_code.empty());
      EXPECT_EQ(app->askcode_pressing, -1);
    } else {
      EXPECT_FALSE(app->hide_detail_button_in_referfriend);
    }
  }
}

TEST_F(TopBar, NoSlotReactsWhileAPopUpIsPendingOrTheMapBuilds) {
  struct Case {
    const char* name;
    std::function<void(AppShell&)> set;
  };
  const std::vector<Case> cases = {
      {"introduction", [](AppShell& a) { a.intro = 1; }},
      {"message", [](AppShell& a) { a.alertmsg = {"hello"}; a.alertmsg_plain = {false}; }},
      {"hero award", [](AppShell& a) { a.gethero_hero_id = "drew"; }},
      {"card award", [](AppShell& a) { a.getcard_card_id = {3}; }},
      {"update prompt", [](AppShell& a) { a.new_ver_showing = true; }},
      {"building frame", [](AppShell& a) { a.drawing = true; }},
      {"another page", [](AppShell& a) { a.page = AppShell::c_gamesetup; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(*app);
    // Read after the case has been set, because one of the cases changes the page itself.
    const PageId before = app->page;
    for (int id = 0; id < 4; ++id) {
      PressSlot(id);
      EXPECT_EQ(app->page, before) << id;
    }
    // Every condition is undone whichever case ran, so that the next case is blocked by its own
    // condition alone.
    app->intro = 0;
    app->alertmsg.clear();
    app->alertmsg_plain.clear();
    app->gethero_hero_id.reset();
    app->getcard_card_id.clear();
    app->new_ver_showing = false;
    app->drawing = false;
    app->page = AppShell::c_gamemap;
  }
  // With all conditions gone the same kind of press opens a page, which shows that the conditions
  // held the slots back and not the way of pressing.
  PressSlot(3);
  EXPECT_EQ(app->page, AppShell::c_options);
}

TEST_F(TopBar, TheDebugNameShowsTheSecondsSinceTheNextAdOffer) {
  struct Case {
    int64_t offset_ms;  // nextAskAdTime less the clock
    const char* shown;
  };
  for (const Case& c : {Case{65000, "-65"}, Case{-3500, "3"}}) {
    // The text is made only when missing, so the one from the previous case has to go first.
    app->UITextClear(3, 3);
    Global::player_name = "#qwayygxxe";
    // An offer 65 seconds ahead reads as -65; one 3.5 seconds past reads as 3, with the fraction
    // dropped.
    app->nextAskAdTime = Runtime::Get().clock->Milliseconds() + c.offset_ms;
    app->DrawTopBar();
    EXPECT_EQ(Shown(3), c.shown);
  }
  // Made once: a later draw keeps the value.
  app->nextAskAdTime += 100000;
  // Made anew, the text would now read -96, so an unchanged 3 shows that the old one was kept.
  app->DrawTopBar();
  EXPECT_EQ(Shown(3), "3");
}

TEST_F(TopBar, CardsAndOptionsOpenTheirPagesWithTheBarHiddenAndACrossBackToTheMap) {
  struct Case {
    int slot;
    PageId page;
    const char* title;
    int title_id, cross;
  };
  for (const Case& c : {Case{1, AppShell::c_cardlist, "Card List", 113, 50}, Case{3, AppShell::c_options, "Options", 113, 20}}) {
    SCOPED_TRACE(c.title);
    app->SetPage(AppShell::c_gamemap);
    app->drawing = false;  // as the map's frame begins
    PressSlot(c.slot);
    ASSERT_EQ(app->page, c.page);
    // The pointer is lifted before the cross is pressed, so that this counts as a press of its
    // own.
    Lift();
    EXPECT_EQ(Shown(c.title_id), c.title);
    // The card list hides the bar; the options page draws over it.
    if (c.page == AppShell::c_cardlist) {
      for (int id = 0; id < 4; ++id) EXPECT_FALSE(Visible(Button(id))) << id;
    }
    ASSERT_TRUE(Visible(Button(c.cross)));
    PressOn(*Button(c.cross));
    EXPECT_EQ(app->page, AppShell::c_gamemap);
    EXPECT_EQ(Text(c.title_id), nullptr);
    // Leaves no counted touch from the cross for the next case.
    app->touchcount = 0;
  }
}
