// The tutorial pages: the sets of the map and of the first fights, their
// buttons, counter, layout and language switch, pressed as a player presses.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/C.h"
#include "data/Global.h"
#include "menus/MenuPageFixture.h"
#include "menus/Tutorial.h"
#include "platform/display/TextField.h"

// Runs the tutorial from both places that use it: the map's set through SetPage and whole frames,
// a fight's set by calling TutorialRun directly. A set is the range from tutorial_first to
// tutorial_last, with tutorial_p as the current page and 0 once it is closed. tutorial_allow_back
// decides which buttons it has, and tutorial_exit names the page it ends on.
class Tutorial : public MenuPageTest {
 protected:
  void SetUp() override {
    MenuPageTest::SetUp();
    Start();
    app->SetPage(AppShell::c_gamemap);
    Frames(2);
  }
  // The game map's set, as its tutorial icon opens it.
  void OpenMapSet(int done) {
    Fresh();
    Global::tutorial_done = done;
    app->tutorial_first = app->tutorial_p = 1;
    // The map offers at least two pages: a counter of 0 or 1 gives pages 1 to 2, a counter of 4
    // gives 1 to 4.
    app->tutorial_last = done < 2 ? 2 : done;
    app->tutorial_allow_back = true;
    app->tutorial_exit = AppShell::c_gamemap;
    app->SetPage(AppShell::c_tutorial);
    Frame();
  }
  // A fight's set, as loading opens it on the play page (no banner there);
  // its pages are run here by hand, with no match loading underneath.
  void OpenFightSet(int first, int last) {
    Fresh();
    app->SetPage(AppShell::c_play);
    // A fight's set records its last page as done when it opens, whereas in the map's set the
    // counter rises as the pages are read.
    Global::SetTutorial_done(last);
    app->tutorial_first = app->tutorial_p = first;
    app->tutorial_last = last;
    app->tutorial_allow_back = false;
    // The exit is the page already showing, so closing the set changes no page.
    app->tutorial_exit = AppShell::c_play;
    RunFightFrame();
  }
  // Nothing left of an earlier set.
  void Fresh() {
    // Some tests leave a set open halfway and open the next one, so the widgets and the language
    // button are taken down here and not left to the closing press.
    app->ClearTutorialWidgets();
    app->RemoveLangBut();
    if (app->page != AppShell::c_gamemap) app->SetPage(AppShell::c_gamemap);
  }
  void RunFightFrame() {
    app->TutorialRun();
    // Keeps the touch count as it was after this run, so that the next run can tell a new touch
    // from one already answered.
    app->touchcount0 = app->touchcount;
  }
  // A fresh press on button `id` and its lift, on whichever page runs it.
  void PressButton(int id, bool fight = false) {
    // Two runs are needed, one with the pointer down and one with it up; without the second the
    // button would still be held when the next press comes.
    Press(id);
    fight ? RunFightFrame() : Frame();
    Pointer(0, 0, false);
    fight ? RunFightFrame() : Frame();
  }
  std::string Counter() const { return Shown(TutorialPage::kCounterId); }
  // What the next button reads: its picture against buttons labelled each way.
  std::string NextLabel() {
    // The label is part of the button's picture and cannot be read as text. So a scratch button is
    // made with each key in turn, and the key whose picture is the same is the answer.
    auto shown = app->buttons_bmp.at(TutorialPage::kNextId);
    // The scratch button must be fitted like the one on show, 0.75 beside a previous button and
    // 0.65 without one, or neither picture would match.
    const double fit = app->tutorial_allow_back ? 0.75 : 0.65;
    for (const char* key : {"tutorial_next", "done_tutorial"}) {
      const int scratch = 29990;
      app->AddTutorialButton(scratch, "box_orange_button", key, fit);
      auto made = app->buttons_bmp.at(scratch);
      // Removed before the comparison, because a match returns at once and would leave the scratch
      // button on the page.
      app->ButtonsClear(scratch, scratch);
      if (Same(*made, *shown)) return key;
    }
    return "?";
  }
  static bool Same(const Bitmap& a, const Bitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    // Goes row by row and compares only the width times 4 bytes of each, since two pictures of one
    // size may have different strides, and what lies past the width is not part of the picture.
    for (int y = 0; y < a.Height(); ++y)
      if (std::memcmp(a.Data() + y * a.Stride(), b.Data() + y * b.Stride(), a.Width() * 4) != 0) return false;
    return true;
  }
};

// ---- the sets

TEST_F(Tutorial, TheFirstRunSetsOpenInTurnThenTheMapShowsFourPages) {
  // Starts the counter at 0. The three sets raise it to 2, 3 and 4 in turn, and the last value
  // then gives the map's set its four pages.
  Global::tutorial_done = 0;
  struct Set {
    int first, last;
  };
  for (const Set s : {Set{1, 2}, Set{3, 3}, Set{4, 4}}) {
    OpenFightSet(s.first, s.last);
    for (int p = s.first; p <= s.last; ++p) {
      ASSERT_EQ(app->tutorial_p, p);
      const bool last = p == s.last;
      EXPECT_EQ(NextLabel(), last ? "done_tutorial" : "tutorial_next") << p;
      // The counter starts from the set's own first page and not from the tutorial's, and a set of
      // one page shows none.
      EXPECT_EQ(Counter(), s.first == s.last ? "(none)" : std::to_string(p - s.first + 1) + " / 2");
      EXPECT_EQ(Button(TutorialPage::kPrevId), nullptr) << "a fight's set has no previous button";
      PressButton(TutorialPage::kNextId, true);
    }
    // The press on the last page has closed the set, so its widgets and the language button must
    // be gone without any page change.
    EXPECT_EQ(app->tutorial_p, 0);
    EXPECT_FALSE(AnyWidgetFrom(TutorialPage::kFirstId));
    EXPECT_EQ(app->langbut_bm, nullptr);
    EXPECT_EQ(Global::tutorial_done, s.last);
  }
  OpenMapSet(Global::tutorial_done);
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(Counter(), std::to_string(p) + " / 4");
    EXPECT_EQ(NextLabel(), p == 4 ? "done_tutorial" : "tutorial_next");
    PressButton(TutorialPage::kNextId);
  }
  EXPECT_EQ(app->tutorial_p, 0);
  EXPECT_EQ(app->page, AppShell::c_gamemap);
  EXPECT_FALSE(AnyWidgetFrom(TutorialPage::kFirstId));
}

TEST_F(Tutorial, TheMapSetFollowsTheCounter) {
  // A counter of 0 and one of 1 both offer two pages and end at 2; with 10 all ten are offered and
  // the counter stays.
  struct Case {
    int done, pages, done_after;
  } cases[] = {{0, 2, 2}, {1, 2, 2}, {10, 10, 10}};
  for (const Case& c : cases) {
    OpenMapSet(c.done);
    EXPECT_EQ(Counter(), "1 / " + std::to_string(c.pages));
    // One press fewer than there are pages stops on the last one, so that the counter can be read
    // before the press that closes the set.
    for (int p = 1; p < c.pages; ++p) PressButton(TutorialPage::kNextId);
    EXPECT_EQ(app->tutorial_p, c.pages);
    EXPECT_EQ(Counter(), std::to_string(c.pages) + " / " + std::to_string(c.pages));
    EXPECT_EQ(Global::tutorial_done, c.done_after) << "reading a page raises the counter to it";
    PressButton(TutorialPage::kNextId);
    EXPECT_EQ(app->page, AppShell::c_gamemap);
  }
}

TEST_F(Tutorial, ForwardDoesWhatNextDoes) {
  // The second id serves two buttons: without a way back it is a forward button that must act like
  // next, while in the map's set it is the cross that leaves at once.
  for (int button : {TutorialPage::kNextId, TutorialPage::kCrossOrForwardId}) {
    OpenFightSet(5, 6);
    PressButton(button, true);
    EXPECT_EQ(app->tutorial_p, 6) << button;
    EXPECT_EQ(Counter(), "2 / 2");
    PressButton(button, true);
    EXPECT_EQ(app->tutorial_p, 0) << button;
    EXPECT_EQ(app->page, AppShell::c_play) << "a fight's set leaves the page alone";
    EXPECT_FALSE(AnyWidgetFrom(TutorialPage::kFirstId));
  }
}

TEST_F(Tutorial, PreviousIsDimmedAndDeadOnTheFirstPage) {
  OpenMapSet(4);
  const DisplayNode* prev = Button(TutorialPage::kPrevId);
  ASSERT_NE(prev, nullptr);
  // The button is dimmed and not left out on page 1, so the press below does reach it and has to
  // change nothing.
  EXPECT_DOUBLE_EQ(prev->alpha, 0.3);
  PressButton(TutorialPage::kPrevId);
  EXPECT_EQ(app->tutorial_p, 1);
  PressButton(TutorialPage::kNextId);
  PressButton(TutorialPage::kNextId);
  EXPECT_EQ(app->tutorial_p, 3);
  // Looked up again and not read through prev, since turning a page may have built the buttons
  // anew.
  EXPECT_DOUBLE_EQ(Button(TutorialPage::kPrevId)->alpha, 1);
  PressButton(TutorialPage::kPrevId);
  EXPECT_EQ(app->tutorial_p, 2);
  EXPECT_EQ(Counter(), "2 / 4");
}

TEST_F(Tutorial, TheCrossReturnsToTheMapFromAnyPage) {
  for (int page = 1; page <= 4; ++page) {
    // The cross closes the set, so every pass opens it again and walks to the page under test.
    OpenMapSet(4);
    for (int p = 1; p < page; ++p) PressButton(TutorialPage::kNextId);
    ASSERT_EQ(app->tutorial_p, page);
    PressButton(TutorialPage::kCrossOrForwardId);
    EXPECT_EQ(app->tutorial_p, 0);
    EXPECT_EQ(app->page, AppShell::c_gamemap);
    EXPECT_FALSE(AnyWidgetFrom(TutorialPage::kFirstId));
    EXPECT_EQ(app->langbut_bm, nullptr);
  }
}

// ---- layout and language

TEST_F(Tutorial, StandsAsMeasuredAt1280By720) {
  // T = 360 - 275 x 1280 / 1136 = 50.14; TopTitleH 68.
  OpenFightSet(5, 6);
  const DisplayNode& next = *Button(TutorialPage::kNextId);
  // Without a previous button next stands in the middle. Its centre is 0.6 x 68 = 40.8 above the
  // bottom, 720 - 40.8 = 679.2, and its height is at most 0.75 x 68 = 51, with one pixel for
  // rounding.
  EXPECT_NEAR(app->buttons_x.at(TutorialPage::kNextId), 640, 1e-9);
  EXPECT_NEAR(app->buttons_y.at(TutorialPage::kNextId), 679.2, 1e-9);
  EXPECT_LE(H(next), 51 + 1);
  const DisplayNode& caption = *Text(TutorialPage::kCaptionId);
  EXPECT_EQ(caption.text->text, "Riding");
  // The caption takes the lower of two places: 1.3 of its height above T, or centred 40.8 below
  // the top. The second keeps a tall caption from rising out of its line.
  EXPECT_NEAR(Y(caption), std::max(50.14 - 1.3 * H(caption), 0.6 * 68 - H(caption) / 2), 0.01);
  EXPECT_NEAR(X(caption) + W(caption) / 2, 640, 0.5);
  // The forward button 0.8 of its height in from the right, on the caption's line.
  EXPECT_NEAR(app->buttons_y.at(TutorialPage::kCrossOrForwardId), Y(caption) + H(caption) / 2, 1e-9);
  EXPECT_NEAR(H(*Button(TutorialPage::kCrossOrForwardId)), 0.8 * 68, 1);
  EXPECT_NEAR(H(*app->langbut_bm), 43.2, 1);
  // most is the greatest height of the picture, and top_share the part of it above the middle of
  // the screen. A picture 540 high with a share of 0.54 starts at 360 - 291.6 = 68.4.
  struct Case {
    int page;
    double most, top_share;
  } cases[] = {{1, 540, 0.54}, {2, 540, 0.55}, {5, 540, 0.515}, {8, 626.4, 0.515}};
  for (const Case& c : cases) {
    OpenMapSet(10);
    while (app->tutorial_p < c.page) PressButton(TutorialPage::kNextId);
    const DisplayNode& pic = *Image(TutorialPage::kPictureId);
    EXPECT_LE(H(pic), c.most + 0.01) << c.page;
    EXPECT_LE(W(pic), 1280 + 0.01) << c.page;
    EXPECT_NEAR(Y(pic), 360 - H(pic) * c.top_share, 0.01) << c.page;
    // With a previous button the two stand evenly about 640, each centre 0.65 of a button's width
    // away, so equal buttons leave 0.3 of a width between them.
    const double bw = W(*Button(TutorialPage::kNextId));
    EXPECT_NEAR(app->buttons_x.at(TutorialPage::kNextId), 640 + 0.65 * bw, 1e-9);
    EXPECT_NEAR(app->buttons_x.at(TutorialPage::kPrevId), 640 - 0.65 * bw, 1e-9);
  }
  EXPECT_FALSE(Traced("tutorial: no art"));
}

TEST_F(Tutorial, ALanguageSwitchRebuildsTheSamePage) {
  // A counter of 6 gives a set of six pages, so "5 / 6" after the switch shows that both the page
  // and the range were kept.
  OpenMapSet(6);
  while (app->tutorial_p < 5) PressButton(TutorialPage::kNextId);
  EXPECT_EQ(Shown(TutorialPage::kCaptionId), "Riding");
  // Sends the press and the lift as input events with a frame after each, so the list sees them in
  // separate frames.
  auto release_at = [&](double x, double y) {
    platform->input().Push(InputEvent{InputEventKind::PointerDown, 0, x, y});
    Frame();
    platform->input().Push(InputEvent{InputEventKind::PointerUp, 0, x, y});
    Frame();
  };
  const DisplayNode& but = *app->langbut_bm;
  release_at(X(but) + W(but) / 2, Y(but) + H(but) / 2);
  ASSERT_TRUE(app->langlist_shown);
  const DisplayNode& list = *app->langlist_bm;
  // Three quarters of the way down falls on the lower of the two languages.
  release_at(X(list) + W(list) / 2, Y(list) + H(list) * 0.75);
  EXPECT_EQ(app->current_lang, "b5");
  // One more frame lets the page stand in the new language before its texts are read.
  Frame();
  EXPECT_EQ(app->tutorial_p, 5);
  EXPECT_EQ(Shown(TutorialPage::kCaptionId), "騎乘");
  EXPECT_EQ(Counter(), "5 / 6");
  EXPECT_EQ(app->langbut_bm->bitmap, app->langbut_bmps[1]);
  // The choice must have reached the store as well, not only the running program.
  auto stored = FlushedValue("current_lang");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->AsString(), "b5");
}

TEST_F(Tutorial, CaptionPictureAndButtonsStandApartOnEveryPage) {
  // Page 8's picture may be taller than the room between the caption and the
  // button row; no page may reach either. At 16:9, on the narrowest stage (4:3)
  // and on a 2:1 phone, in both languages.
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{1280, 720}, Size{1024, 768}, Size{1440, 720}}) {
    for (const char* lang : {"en", "b5"}) {
      // The program already runs, from SetUp or from the previous size, so it has to be shut down
      // before it can start with another one.
      Shutdown();
      Start(size.w, size.h);
      app->SetLang(lang);
      OpenMapSet(10);
      for (int page = 1; page <= 10; ++page) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " " + lang + " page " + std::to_string(page));
        ASSERT_EQ(app->tutorial_p, page);
        const DisplayNode& pic = *Image(TutorialPage::kPictureId);
        const DisplayNode& caption = *Text(TutorialPage::kCaptionId);
        const DisplayNode& next = *Button(TutorialPage::kNextId);
        const DisplayNode& prev = *Button(TutorialPage::kPrevId);
        // Y grows downwards, so the caption's lower edge, the picture and the upper edge of the
        // higher button must follow in this order; touching is allowed, overlapping is not.
        EXPECT_LE(Y(caption) + H(caption), Y(pic));
        EXPECT_LE(Y(pic) + H(pic), std::min(Y(next), Y(prev)));
        EXPECT_GE(X(pic), 0);
        EXPECT_LE(X(pic) + W(pic), size.w + 1e-9);
        EXPECT_NEAR(X(pic) + W(pic) / 2, size.w / 2.0, 1e-6);
        // On page 10 next would close the set, so the walk stops there.
        if (page < 10) PressButton(TutorialPage::kNextId);
      }
    }
  }
}
