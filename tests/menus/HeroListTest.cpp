/*
 * Drives the hero list page through the real app shell and checks its layout, its selection rules
 * and what it hands back to the page that opened it. A test seeds ownership, stages and game-setup
 * slots in Global and in the app, opens the page to browse or to choose for a slot, runs frames,
 * then presses widgets. Results are read from the widget maps and from shared state such as
 * hero_chosen and the two slot tables. Seeding comes before the open call wherever the opening
 * page depends on it, and frames must run before tiles can be looked up, because the grid is built
 * over several of them.
 */
#include <string>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "menus/MenuPageFixture.h"
#include "platform/display/TextField.h"

namespace {

constexpr int kClose = 50, kDetailPanel = 110, kGridPanel = 111, kTitle = 113;
// 1116 serves twice without a clash: kRandom is looked up among the buttons and kNotAllowed among
// the texts.
constexpr int kChoose = 1114, kNotOwned = 1115, kRandom = 1116, kNotAllowed = 1116, kLink = 407, kBack = 8070;
constexpr double kEps = 1e-6;

}  // namespace

// Holds the started app for each test and keeps the two slot tables in step: gamesetup_hero maps a
// slot to its hero, gamesetup_hero_assigned_to maps a hero back to its slot.
class HeroList : public MenuPageTest {
 protected:
  void SetUp() override {
    MenuPageTest::SetUp();
    Start();
  }
  // The tile's image is dereferenced unchecked, so the grid must already be built; callers run
  // Settle() first.
  void TapTile(const std::string& id) { Tap(*Image(Tile(id))); }
  // The game setup's slot s holds the hero (or is emptied with "").
  void Slot(int s, const std::string& id) {
    // Only grows the list, so filling slot 0 after slot 2 keeps both; slots skipped on the way
    // stay empty.
    if (static_cast<int>(app->gamesetup_hero.size()) <= s) app->gamesetup_hero.resize(s + 1);
    if (id.empty()) {
      // The reverse table is left as it is, so a hero assigned here earlier would still point at
      // this slot. Clear that table first when a test needs it empty.
      app->gamesetup_hero[s].reset();
    } else {
      app->gamesetup_hero[s] = id;
      app->gamesetup_hero_assigned_to[id] = s;
    }
  }
};

TEST_F(HeroList, PanelsAndGridOnAWideStage) {
  OpenBrowse();
  Frame();
  // 648 above the banner: panels ceil(648 x 0.89) = 577 less 6.48, so 570
  // high from y 71; the detail panel ceil(570 / 1.7) = 336 wide.
  const DisplayNode& detail = *Image(kDetailPanel);
  EXPECT_EQ(detail.bitmap->Width(), 336);
  EXPECT_EQ(detail.bitmap->Height(), 570);
  EXPECT_DOUBLE_EQ(X(detail), 944);
  EXPECT_DOUBLE_EQ(Y(detail), 71);
  const DisplayNode& grid = *Image(kGridPanel);
  // The grid ends at 938, leaving a 6 px gap before the detail panel at 944.
  EXPECT_EQ(grid.bitmap->Width(), 938);
  EXPECT_DOUBLE_EQ(X(grid), 0);
  // 938 > 1.3 x 570: three rows of eight; rows 171 apart, tiles 171 / 0.92 high.
  EXPECT_EQ(app->hero_list.herolist.size(), 3u);
  EXPECT_EQ(app->hero_list.herolist_w, 8);
  EXPECT_NEAR(H(*Image(23000)), 185.87, 0.01);
  // The close cross fits a square of 0.8 x 61.2 = 48.96 px.
  const double side = std::max(W(*Button(kClose)), H(*Button(kClose)));
  EXPECT_LE(side, 49);
  EXPECT_GE(side, 48);
  EXPECT_NEAR(app->buttons_x.at(kClose), 1280 - 0.8 * app->buttons_bmp.at(kClose)->Height(), kEps);
  EXPECT_NEAR(app->buttons_y.at(kClose), 5.4 + 6.12 + 0.5 * app->buttons_bmp.at(kClose)->Width(), kEps);
  EXPECT_EQ(Shown(kTitle), "Hero List");
}

TEST_F(HeroList, OnlyAGridStrictlyWiderThanOneAndAThirdItsHeightGetsThreeRows) {
  // 1083 x 709 makes a 570-high grid panel 741 = 1.3 x 570 wide; one pixel more is wider.
  struct Case {
    int width;
    size_t rows;
    int columns;
  };
  // At width 1083 the grid is 741 wide, which equals the limit and so keeps four rows of six. At
  // 1084 it is 742 and switches to three rows of eight. Both layouts have 24 cells.
  for (const Case& c : {Case{1083, 4, 6}, Case{1084, 3, 8}}) {
    SCOPED_TRACE(c.width);
    // SetUp has already started the app at the default size, so it is shut down before starting at
    // another.
    Shutdown();
    Start(c.width, 709);
    OpenBrowse();
    Frame();
    ASSERT_EQ(Image(kGridPanel)->bitmap->Height(), 570);
    EXPECT_EQ(Image(kGridPanel)->bitmap->Width(), c.width == 1083 ? 741 : 742);
    EXPECT_EQ(app->hero_list.herolist.size(), c.rows);
    EXPECT_EQ(app->hero_list.herolist_w, c.columns);
  }
}

TEST_F(HeroList, TheGridBuildsARowAFrame) {
  OpenBrowse();
  // Highest image id present after each frame: the first reaches 23007, the next two add seven ids
  // each. Checking the id after it as well catches a frame that builds too much.
  const int last_of_frame[] = {23007, 23014, 23021};
  for (int last : last_of_frame) {
    Frame();
    EXPECT_NE(Image(last), nullptr) << last;
    EXPECT_EQ(Image(last + 1), nullptr) << last;
  }
}

TEST_F(HeroList, TheFirstRunHasNoCloseAndReturnsOnceTheOneHeroIsChosen) {
  Global::stages[0][C::mode_duel] = 1;
  OpenChoose(1, 0);
  Settle();
  EXPECT_FALSE(Visible(Button(kClose)));
  ASSERT_TRUE(Visible(Button(kRandom)));
  Tap(*Button(kRandom));
  EXPECT_EQ(app->hero_chosen, "lucas");
  Settle();
  ASSERT_TRUE(Visible(Button(kChoose)));
  PressOn(*Button(kChoose));
  EXPECT_EQ(app->page, AppShell::c_gamesetup);
  // With a single slot, filling it leaves nothing to choose, so the page returns to the setup at
  // once.
  ASSERT_EQ(app->gamesetup_hero.size(), 1u);
  EXPECT_EQ(app->gamesetup_hero[0], "lucas");
  EXPECT_EQ(app->gamesetup_hero_assigned_to.at("lucas"), 0);
  EXPECT_FALSE(app->hero_chosen);
  EXPECT_FALSE(AnyWidgetFrom(10));
}

TEST_F(HeroList, AReopenedSlotClosedKeepsItsHeroAndAnotherChoiceLeavesItWithout) {
  Own("drew", 3000);
  Own("jenny", 2000);
  for (bool close : {true, false}) {
    SCOPED_TRACE(close ? "closed" : "another chosen");
    app->gamesetup_hero.clear();
    app->gamesetup_hero_assigned_to.clear();
    Slot(0, "lucas");
    // The setup took drew out of slot 1 before it opened the list.
    Slot(1, "");
    app->hero_chosen = "drew";
    // Closing has to put drew back although slot 1 is already empty, so the former hero is kept
    // apart from hero_chosen, which changes when another tile is tapped.
    app->gamesetup_hero_was = "drew";
    OpenChoose(2, 1);
    Settle();
    EXPECT_EQ(app->hero_chosen, "drew");
    // Being preselected is not being assigned: drew gets a reverse entry again only when the page
    // is closed.
    EXPECT_FALSE(app->gamesetup_hero_assigned_to.count("drew"));
    if (close) {
      PressOn(*Button(kClose));
      EXPECT_EQ(app->gamesetup_hero[1], "drew");
      EXPECT_EQ(app->gamesetup_hero_assigned_to.at("drew"), 1);
    } else {
      TapTile("jenny");
      Settle();
      PressOn(*Button(kChoose));
      EXPECT_EQ(app->gamesetup_hero[1], "jenny");
      EXPECT_FALSE(app->gamesetup_hero_assigned_to.count("drew"));
    }
    EXPECT_EQ(app->page, AppShell::c_gamesetup);
    // Drops the press left over from PressOn so that the second round starts without a touch.
    app->touchcount = 0;
  }
}

TEST_F(HeroList, AHeroMovedToAnotherSlotEmptiesItsOldOneWhichIsFilledNext) {
  Own("drew");
  Own("jenny");
  Slot(0, "lucas");
  Slot(1, "drew");
  OpenChoose(3, 2);
  Settle();
  TapTile("drew");
  Settle();
  Tap(*Button(kChoose));
  // Taking drew for slot 2 empties slot 1, so the page stays open and moves on to that slot
  // instead of returning.
  EXPECT_EQ(app->page, AppShell::c_herolist);
  EXPECT_EQ(app->gamesetup_hero[2], "drew");
  EXPECT_FALSE(app->gamesetup_hero[1]);
  EXPECT_EQ(app->gamesetup_hero_assigned_to.at("drew"), 2);
  EXPECT_EQ(app->gamesetup_choosing, 1);
  Frame();
  EXPECT_EQ(Shown(kTitle), "Choose Teammate(1)");
  // The next free hero is offered at once.
  EXPECT_EQ(app->hero_chosen, "jenny");
}

TEST_F(HeroList, SlotLabelsAndTitlesByStage) {
  struct Case {
    int slots, backups, slot;
    const char* label;
    const char* title;
  };
  // A backup count of -1 or 0 gives teammates, a positive one backups. The number appears with
  // three slots and equals the slot index, since slot 0 is the player.
  const Case cases[] = {
      {1, -1, 0, "Player", "Choose the Hero for Player"},
      {2, -1, 1, "Teammate", "Choose the Hero for Teammate"},
      {3, -1, 1, "Teammate\n(1)", "Choose Teammate(1)"},
      {3, 0, 2, "Teammate\n(2)", "Choose Teammate(2)"},
      {2, 1, 1, "Backup", "Choose the Hero for Backup"},
      {3, 2, 1, "Backup\n(1)", "Choose Backup(1)"},
      {3, 2, 2, "Backup\n(2)", "Choose Backup(2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slots) + " slots, " + std::to_string(c.backups) + " backups, slot " +
                 std::to_string(c.slot));
    app->gamesetup_hero.clear();
    OpenChoose(c.slots, c.slot);
    Global::player_backup = c.backups;
    EXPECT_EQ(app->HeroSlotLabel(c.slot), c.label);
    Frame();
    EXPECT_EQ(Shown(kTitle), c.title);
  }
}

TEST_F(HeroList, TheRandomRulePrefersHeroesTheComputerLeavesFree) {
  OpenChoose(3, 1);
  Frame();
  struct Case {
    const char* name;
    std::vector<std::string> owned;  // lucas besides
    std::vector<std::string> computer;
    std::vector<std::pair<std::string, int>> slots;
    bool not_allow;
    std::optional<std::string> chosen;
  };
  // Each case leaves one possible answer, so the random pick is predictable. With enemies
  // forbidden, livermore is returned even while sitting in a slot or in the computer's line-up;
  // with enemies allowed, drew is preferred to a livermore already placed.
  const std::vector<Case> cases = {
      {"free hero", {"drew"}, {"drew"}, {}, false, "lucas"},
      {"only the computer's", {"drew"}, {"drew"}, {{"lucas", 0}}, false, "drew"},
      {"livermore in a slot", {"drew", "livermore"}, {"drew"}, {{"lucas", 0}, {"livermore", 2}}, true, "livermore"},
      {"livermore in the line-up", {"drew", "livermore"}, {"drew", "livermore"}, {{"lucas", 0}}, true, "livermore"},
      {"enemies allowed", {"drew", "livermore"}, {"drew"}, {{"lucas", 0}, {"livermore", 2}}, false, "drew"},
      {"nobody left", {}, {}, {{"lucas", 0}}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets every hero's ownership before granting this case's, otherwise heroes from earlier
    // cases would stay available.
    for (auto& [id, pow] : Global::pow) pow.state = "l";
    Own("lucas");
    for (const auto& id : c.owned) Own(id);
    app->gamesetup_hero_used_by_computer.clear();
    for (const auto& id : c.computer) app->gamesetup_hero_used_by_computer[id] = true;
    app->gamesetup_hero.assign(3, std::nullopt);
    app->gamesetup_hero_assigned_to.clear();
    for (const auto& [id, s] : c.slots) Slot(s, id);
    Global::not_allow_choose_enemy = c.not_allow;
    // Cleared so that "nobody left" cannot pass or fail on the previous case's pick.
    app->hero_chosen.reset();
    app->HeroListRandomChoice();
    EXPECT_EQ(app->hero_chosen, c.chosen);
  }
}

TEST_F(HeroList, ChooseModeOffersOnlyOwnedHeroesOutsideAForbiddenLineUp) {
  Own("drew");
  Global::enemy_hero = {{"drew", true}};
  Global::not_allow_choose_enemy = true;
  OpenChoose(1, 0);
  Settle();
  struct Case {
    const char* hero;
    bool choose, not_owned, not_allowed;
  };
  for (const Case& c : {Case{"lucas", true, false, false}, Case{"drew", false, false, true},
                        Case{"azrael", false, true, false}}) {
    SCOPED_TRACE(c.hero);
    TapTile(c.hero);
    Settle();
    EXPECT_EQ(Visible(Button(kChoose)), c.choose);
    EXPECT_EQ(Visible(Text(kNotOwned)), c.not_owned);
    EXPECT_EQ(Visible(Text(kNotAllowed)), c.not_allowed);
  }
  // azrael was tapped last, so this notice is hidden by now; only its wording is checked.
  EXPECT_EQ(Shown(kNotAllowed), "Choosing enemy's heroes\nis not allowed in this stage");
}

TEST_F(HeroList, APressIsTakenByTheBackLinkBeforeTheDetailsArea) {
  OpenBrowse();
  Settle();
  TapTile("lucas");
  Settle();
  Tap(*Text(kLink));
  Settle();
  ASSERT_TRUE(app->hero_list.move_details);
  // Lucas has two moves, so the back link lies inside the details area.
  const DisplayNode& back = *Text(kBack);
  const auto& hl = app->hero_list;
  // A tenth of the link's width past its right end, which still counts as the link.
  const double x = X(back) + 1.1 * W(back), y = Y(back) + H(back) / 2;
  // These asserts prove that the point also lies in the details area. For a 336 by 570 panel at
  // 944, 71 that means x above 1128.8 and y between 207.8 and 438.65. Without them the test could
  // pass with no overlap to decide.
  ASSERT_GT(x, hl.panel_x + 0.55 * hl.panel_w);
  ASSERT_GT(y, hl.panel_y + 0.24 * hl.panel_h);
  ASSERT_LT(y, hl.panel_y + 0.645 * hl.panel_h);
  PressAt(x, y);
  Frame();
  EXPECT_FALSE(app->hero_list.move_details);
  EXPECT_EQ(app->touchcount0, app->touchcount);
}

TEST_F(HeroList, OnlyANewPressSelectsAndSlidingOntoATileSelectsNothing) {
  Own("drew");
  OpenBrowse();
  Settle();
  const DisplayNode& drew = *Image(Tile("drew"));
  const DisplayNode& lucas = *Image(Tile("lucas"));
  // Rows are 171 apart but tiles 185.87 high, so neighbours overlap by about 15 px. A point 0.6
  // down, about 112 px, is clear of both overlaps.
  PressAt(X(drew) + W(drew) / 2, Y(drew) + H(drew) * 0.6);
  Frame();
  EXPECT_EQ(app->hero_chosen, "drew");
  EXPECT_EQ(app->touchcount0, app->touchcount);  // the press is taken
  // No Lift() in between, so this is the same touch sliding from drew to lucas.
  PressAt(X(lucas) + W(lucas) / 2, Y(lucas) + H(lucas) * 0.6);
  Frame();
  EXPECT_EQ(app->hero_chosen, "drew");
  Lift();
  // A press that began on the panel and slides onto a tile.
  app->hero_chosen.reset();
  Frame();
  // Inside the detail panel, which spans x 944 to 1280 and y 71 to 641, and away from the tiles.
  PressAt(1100, 400);
  Frame();
  PressAt(X(lucas) + W(lucas) / 2, Y(lucas) + H(lucas) * 0.6);
  Frame();
  EXPECT_FALSE(app->hero_chosen);
}

TEST_F(HeroList, LeavingClearsThePageButKeepsTheTopBar) {
  // The list is entered from the map with its top bar drawn, so there are widgets 0 to 3 to hide
  // and to keep.
  app->SetPage(AppShell::c_gamemap);
  app->DrawTopBar();
  app->SetPage(AppShell::c_herolist);
  Settle();
  TapTile("lucas");
  Settle();
  for (int id = 0; id < 4; ++id) EXPECT_FALSE(Visible(Button(id))) << id;
  PressOn(*Button(kClose));
  EXPECT_EQ(app->page, AppShell::c_gamemap);
  EXPECT_FALSE(app->hero_chosen);
  // Page widgets are counted from id 10, which leaves the top bar's ids out; those must still
  // exist afterwards.
  EXPECT_FALSE(AnyWidgetFrom(10));
  for (int id = 0; id < 4; ++id) {
    EXPECT_NE(Button(id), nullptr) << id;
    EXPECT_NE(Text(id), nullptr) << id;
  }
}
