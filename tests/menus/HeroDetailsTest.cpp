/*
 * Checks the hero list's detail panel by tapping tiles and links and then reading the widgets by
 * id: what is shown for a hero, where, and in which frame. The fixture owns a set of heroes at
 * progress 3000, opens the list and selects a tile; the panel's link leads on to the move view,
 * which takes the place of part of the panel. The panel is built over several frames, so the
 * helpers let the page settle after each step, and only the test of the build order counts single
 * frames.
 */
#include <string>
#include <vector>

#include "data/Global.h"
#include "menus/MenuPageFixture.h"
#include "platform/display/TextField.h"

namespace {

// Pictures and texts have separate id ranges, so 400 is the portrait as an image and the name as a
// text, and 401 likewise the cover and the level.
constexpr int kPortrait = 400, kName = 400, kCover = 401, kLevel = 401, kIcon = 402, kExp = 403, kDesc = 404;
constexpr int kLink = 407, kStars = 600;
// The cost and requirement ids are the first of a run: the line of move i has the id plus i.
constexpr int kViewTitle = 8020, kViewCost = 8011, kViewReq = 8021, kBack = 8070;
constexpr double kEps = 1e-6;
// The detail panel on a 1280 x 720 stage: 336 x 570 at (944, 71).
constexpr double kPX = 944, kPY = 71, kPW = 336, kPH = 570;

}  // namespace

class HeroDetails : public MenuPageTest {
 protected:
  void SetUp() override {
    MenuPageTest::SetUp();
    Start();
    // Progress 3000 is level 3 with no experience towards the next. lucas is not in this list, yet
    // the tests open his moves too.
    for (const char* id : {"drew", "shawn", "jenny", "taylor", "gordon", "livermore", "vivian"}) Own(id, 3000);
  }
  void Browse() {
    OpenBrowse();
    Settle();
  }
  void Select(const std::string& id) {
    Tap(*Image(Tile(id)));
    Settle();
  }
  // Selects the hero and follows the link. A fatal check here ends only this helper, not the test
  // that called it; the hero's id in the message tells which one it was.
  void OpenMoves(const std::string& id) {
    Select(id);
    ASSERT_TRUE(Visible(Text(kLink))) << id;
    Tap(*Text(kLink));
    Settle();
    ASSERT_TRUE(app->hero_list.move_details) << id;
  }
};

TEST_F(HeroDetails, ThePanelFillsOneHeavyBuildAFrame) {
  for (bool choose : {false, true}) {
    SCOPED_TRACE(choose ? "choose mode" : "browse mode");
    if (choose) {
      app->gamesetup_hero.clear();
      OpenChoose(1, 0);
    } else {
      OpenBrowse();
    }
    Settle();
    const DisplayNode& tile = *Image(Tile("drew"));
    // Pressed and held rather than tapped, so that each Frame() below is exactly one step of the
    // build.
    PressAt(X(tile) + W(tile) / 2, Y(tile) + H(tile) / 2);
    // The frame of the change: name and stars only.
    Frame();
    EXPECT_EQ(Shown(kName), "Drew");
    EXPECT_TRUE(Visible(Image(kStars)));
    EXPECT_EQ(Image(kPortrait), nullptr);
    // Then the portrait and its cover.
    Frame();
    EXPECT_NE(Image(kPortrait), nullptr);
    EXPECT_NE(Image(kCover), nullptr);
    EXPECT_EQ(Text(kDesc), nullptr);
    // Then level, experience and (browse) the description; choose mode has no
    // description, so the icons and the link come in the same frame.
    Frame();
    EXPECT_NE(Text(kLevel), nullptr);
    EXPECT_NE(Text(kExp), nullptr);
    EXPECT_EQ(Text(kDesc) != nullptr, !choose);
    EXPECT_EQ(Image(kIcon) != nullptr, choose);
    // For browse mode this fourth frame brings the icons and the link; in choose mode they are
    // there already.
    Frame();
    EXPECT_NE(Image(kIcon), nullptr);
    EXPECT_TRUE(Visible(Text(kLink)));
    Lift();
    PressOn(*Button(50));
    app->touchcount = 0;
  }
}

TEST_F(HeroDetails, MoveIconsFillTwoRowsColumnByColumnAndAThirdSitsBetween) {
  struct Icon {
    double x, y;
  };
  struct Case {
    const char* hero;
    std::vector<Icon> icons;  // top left, within the panel
  };
  // In pixels the first column is at 188.16 and the step is 65.55, which puts the rows at 171 and
  // 236.55. A third icon without a fourth goes to 203.775, halfway between the rows, and 57 to the
  // right.
  const double col = 0.56 * kPW, step = 0.115 * kPH;
  const Case cases[] = {
      {"shawn", {{col, 0.3 * kPH}, {col, 0.415 * kPH}, {col + 0.1 * kPH, 0.3575 * kPH}}},
      {"drew", {{col, 0.3 * kPH}, {col, 0.415 * kPH}, {col + step, 0.3 * kPH}, {col + step, 0.415 * kPH}}},
  };
  Browse();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    Select(c.hero);
    for (size_t i = 0; i < c.icons.size(); ++i) {
      const DisplayNode* icon = Image(kIcon + static_cast<int>(i));
      ASSERT_NE(icon, nullptr) << i;
      EXPECT_NEAR(X(*icon), kPX + c.icons[i].x, kEps) << i;
      EXPECT_NEAR(Y(*icon), kPY + c.icons[i].y, kEps) << i;
      EXPECT_NEAR(H(*icon), 59, 1) << i;  // floor(0.105 x 570)
    }
    // The id after the last icon must be empty, so the hero has exactly the listed number.
    EXPECT_EQ(Image(kIcon + static_cast<int>(c.icons.size())), nullptr);
  }
}

// MP is a share of 500, so 12% stands for 60. HP counts in tenths of a percent: 25 reads as 2.5%,
// and 20 as 2% without a decimal. A part that costs nothing is left out, and a move with neither
// part shows the pack's own words.
TEST_F(HeroDetails, CostLinesShowMpAgainst500AndHpInTenthsOfAPercent) {
  struct Case {
    const char* hero;
    int move;
    std::string line;
  };
  const std::string none = app->Txt("nocost");  // the pack's words for "no cost"
  const Case cases[] = {
      {"lucas", 0, "costs <font color='#0000FF'>MP12%</font>"},
      {"livermore", 1, "costs <font color='#0000FF'>MP40%</font> <font color='#FF0000'>HP2.5%</font>"},
      {"taylor", 1, "costs <font color='#0000FF'>MP50%</font> <font color='#FF0000'>HP2%</font>"},
      {"jenny", 2, none},
      {"gordon", 0, none},
  };
  Browse();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    OpenMoves(c.hero);
    EXPECT_EQ(Shown(kViewTitle), "Special Moves");
    EXPECT_EQ(Shown(kViewCost + c.move), c.line);
    // Without the html flag the font tags would be shown as text instead of colouring the two
    // parts.
    EXPECT_TRUE(Text(kViewCost + c.move)->text->html);
  }
}

TEST_F(HeroDetails, OnlyGrabbingAndTheHealingMovesCarryARequirement) {
  struct Case {
    const char* hero;
    int moves;
    int with_line;  // -1 none
    const char* line;
  };
  const Case cases[] = {
      {"drew", 4, 1, "Requirement: Grabbing"},
      {"vivian", 3, 2, "Restore HP to 50% at max."},
      {"taylor", 4, 3, "Restore HP to 50% at max."},
      {"lucas", 2, -1, ""},
  };
  Browse();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    OpenMoves(c.hero);
    for (int i = 0; i < c.moves; ++i) {
      EXPECT_NE(Text(8001 + i), nullptr) << i;
      // The comparison works both ways: the line must be there for the one move and absent for the
      // others. With -1 no index matches, so lucas may have none at all.
      EXPECT_EQ(Text(kViewReq + i) != nullptr, i == c.with_line) << i;
    }
    if (c.with_line >= 0) {
      EXPECT_EQ(Shown(kViewReq + c.with_line), c.line);
    }
    // The panel's own widgets give way to the view.
    EXPECT_FALSE(Visible(Image(kPortrait)));
    EXPECT_FALSE(Visible(Image(kIcon)));
    // The cover and the name belong to both views and stay.
    EXPECT_TRUE(Visible(Image(kCover)));
    EXPECT_TRUE(Visible(Text(kName)));
  }
}

TEST_F(HeroDetails, ATilePressOrTheBackLinkClosesTheMoveView) {
  Browse();
  OpenMoves("drew");
  Tap(*Text(kBack));
  EXPECT_FALSE(app->hero_list.move_details);
  // The state changes with the tap, but the view's widgets are gone only after another frame.
  Frame();
  EXPECT_EQ(Text(kViewTitle), nullptr);
  // The tile of the hero already selected must close the view just as another hero's does,
  // although the selection does not change.
  for (const char* next : {"drew", "lucas"}) {
    SCOPED_TRACE(next);
    OpenMoves("drew");
    Tap(*Image(Tile(next)));
    EXPECT_FALSE(app->hero_list.move_details);
    Settle();
    EXPECT_EQ(Text(kViewTitle), nullptr);
    EXPECT_TRUE(Visible(Image(kPortrait)));
  }
}

TEST_F(HeroDetails, ALockedHeroShowsItsRankButNoLevelCoverMovesOrLink) {
  Browse();
  Select("azrael");
  EXPECT_EQ(Shown(kName), "???");
  EXPECT_EQ(Shown(kLevel), "Level ???");
  EXPECT_EQ(Shown(kExp), app->Txt("exp") + " ???");
  EXPECT_EQ(Shown(kDesc), "You do not own this hero yet");
  EXPECT_TRUE(Visible(Image(kPortrait)));
  EXPECT_FALSE(Visible(Image(kCover)));
  EXPECT_EQ(Image(kIcon), nullptr);
  EXPECT_FALSE(Visible(Text(kLink)));
  const int stars = Global::pow.at("azrael").stars;
  // The six star ids are all checked, so a star too many fails just as a missing one does.
  for (int j = 0; j < 6; ++j) EXPECT_EQ(Visible(Image(kStars + j)), j < stars) << j;
  // The details area does nothing.
  PressAt(kPX + 0.7 * kPW, kPY + 0.4 * kPH);
  Frame();
  Lift();
  EXPECT_FALSE(app->hero_list.move_details);
}

TEST_F(HeroDetails, LevelAndExperienceOfTheProgressNumber) {
  // Replaces the 3000 given in the set-up. Whole thousands are the level and the rest is
  // experience: 12345 gives level 12 and 345/1000.
  Own("drew", 12345);
  Browse();
  Select("drew");
  EXPECT_EQ(Shown(kLevel), "Level 12");
  EXPECT_EQ(Shown(kExp), app->Txt("exp") + " 345/1000");
}

TEST_F(HeroDetails, ALongDescriptionShrinksByThreeThenByTwoDownToFiveAndTheSizeIsKept) {
  std::string long_text, endless;
  for (int k = 0; k < 12; ++k) long_text += "A fighter of many battles who never rests. ";
  for (int k = 0; k < 400; ++k) endless += "Endless words about this hero. ";
  // The same text for both languages, so the result does not depend on the one in use.
  Global::langWords["drew_desc"] = LangWord{long_text, long_text};
  Global::langWords["shawn_desc"] = LangWord{endless, endless};
  Browse();

  Select("drew");
  const double level = Text(kLevel)->text->size;
  // A copy, so that trying another size below leaves the field on the page as it is.
  TextField field = *Text(kDesc)->text;
  const double size = field.size;
  EXPECT_EQ(app->herolist_desc_font.at("drew"), size);
  // A size of the sequence level - 3, level - 5, ... that fits 35% of the
  // panel, where the size before it did not.
  ASSERT_LT(size, level);
  // From a level size of 20, say, the sizes tried would be 17, 15, 13 and so on, so the distance
  // from the first one is even.
  EXPECT_EQ(static_cast<int>(level - 3 - size) % 2, 0);
  EXPECT_LE(MeasureText(field).height, 0.35 * kPH);
  // Goes back one step: to the level's own size if the first reduction was enough, otherwise 2 up.
  // That size must overflow the limit of 0.35 x 570 = 199.5 px, or the text was shrunk too far.
  field.size = size == level - 3 ? level : size + 2;
  EXPECT_GT(MeasureText(field).height, 0.35 * kPH);

  // A text that never fits stops at 5.
  Select("shawn");
  EXPECT_EQ(Text(kDesc)->text->size, 5);
  EXPECT_EQ(app->herolist_desc_font.at("shawn"), 5);

  // A remembered size is used as it stands.
  app->herolist_desc_font["drew"] = 9;
  Select("drew");
  EXPECT_EQ(Text(kDesc)->text->size, 9);
}
