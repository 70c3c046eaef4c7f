/*
 * Checks the stage's side of the game setup: its title, the arrows to the neighbouring stages and
 * the looks given to line-up entries. A test opens a visit, which runs frames until the rules text
 * stands, then finds the widgets by their ids. A press on an arrow moves the round in the app and
 * in Global together. How much of the page outlives that step depends on whether a hero slot was
 * still empty.
 */
#include <string>
#include <utility>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "menus/SetupPageFixture.h"
#include "platform/display/TextField.h"
#include "stage/Story.h"

namespace {

constexpr int kStageBox = 110, kHeroHeading = 202, kNext = 1000, kPrevious = 1001, kTitle = 1200, kRules = 21000;

}  // namespace

class StagePanel : public SetupPageTest {
 protected:
  void SetUp() override {
    SetupPageTest::SetUp();
    // Opens rounds 0 to 2 of the duel in act 1, which makes round 2 the last open one.
    Global::stages[1][C::mode_duel] = 3;
  }
  // Hides the fixture's Open and waits for the build as well. The rules text comes last in the
  // build order, so the title and arrows exist when this returns.
  void Open(int act, int mode, int stage, std::vector<std::string> heroes = {}, int slots = 0) {
    SetupPageTest::Open(act, mode, stage, std::move(heroes), slots);
    Built();
  }
};

TEST_F(StagePanel, ArrowsFollowTheOpenStagesAndTheUnlockOfTheNext) {
  // This refers to the row in the shared table, so the changes below act on the real stage; the
  // copy puts the row back before the next visit.
  StageRow& next = Global::stage_setting[1][C::mode_duel][1];
  const StageRow kept = next;
  next.unlock_mode = C::mode_mission;
  next.unlock_count = 1;
  Global::stages[1][C::mode_mission] = 1;
  Open(1, C::mode_duel, 0);
  // Stage 0: no previous; the next is open but its unlock (2 missions open) is not met.
  EXPECT_DOUBLE_EQ(Button(kPrevious)->alpha, 0.2);
  EXPECT_DOUBLE_EQ(Button(kNext)->alpha, 0.2);
  // An unlock count of 1 is met only with two missions open. The arrow must brighten on the next
  // frame, without a new visit.
  Global::stages[1][C::mode_mission] = 2;
  Frame();
  EXPECT_DOUBLE_EQ(Button(kNext)->alpha, 1);
  next = kept;
  // The last open stage dims the next arrow.
  Open(1, C::mode_duel, 2);
  EXPECT_DOUBLE_EQ(Button(kNext)->alpha, 0.2);
  EXPECT_DOUBLE_EQ(Button(kPrevious)->alpha, 1);
  // The arrows hug the fitted title.
  const DisplayNode& title = *Text(kTitle);
  // Each arrow's centre stands half a border height outside the title's edge, so the arrows move
  // with the width of the title.
  EXPECT_NEAR(app->buttons_x.at(kNext), X(title) + W(title) + 0.5 * app->gamemap_border_h, 1e-9);
  EXPECT_NEAR(app->buttons_x.at(kPrevious), X(title) - 0.5 * app->gamemap_border_h, 1e-9);
  EXPECT_EQ(Shown(kTitle), "Duel. 3");
}

TEST_F(StagePanel, AStepWithEverySlotFilledBringsTheEmptyLayoutBack) {
  // This duel fields one hero, so drew alone fills every slot and the page has the full 720
  // height.
  Open(1, C::mode_duel, 1, {"drew"});
  ASSERT_EQ(app->stageH, 720);
  PressButton(kPrevious);
  EXPECT_EQ(app->page, AppShell::c_gamesetup);
  EXPECT_EQ(app->playing_round, 0);
  EXPECT_EQ(Global::playing_round, 0);
  EXPECT_EQ(app->icon_stage_chosen, 0);
  EXPECT_TRUE(app->gamesetup_hero.empty());
  EXPECT_TRUE(Global::gamesetup_hero.empty());
  EXPECT_EQ(Global::gamesetup_card, -1);
  // The step clears every widget at once and brings the height back to 648; the stage box is built
  // again only by the frame that follows.
  EXPECT_FALSE(AnyWidgetFrom(0));
  EXPECT_EQ(app->stageH, 648);
  Frame();
  EXPECT_EQ(Image(kStageBox)->bitmap->Height(), 236);
}

TEST_F(StagePanel, AStepWithASlotEmptyKeepsTheBoxesAndFollowsTheSlotCount) {
  // Two slots forced on a one-hero duel, one empty.
  Open(1, C::mode_duel, 1, {"drew"}, 2);
  ASSERT_EQ(Shown(kHeroHeading), "Your Heroes");
  // The node's address is kept: finding the same one after the step shows that the box stayed and
  // was not built a second time.
  DisplayNode* box = Image(kStageBox);
  PressButton(kPrevious);
  EXPECT_EQ(app->playing_round, 0);
  EXPECT_EQ(Image(kStageBox), box);
  EXPECT_TRUE(Text(kHeroHeading));
  EXPECT_FALSE(Text(kTitle));
  // Title and rules go while box and heading stay, so the new stage's parts have to be waited for
  // before they can be read.
  EXPECT_FALSE(AnyWidgetFrom(250));
  for (int k = 0; k < 10 && !Text(kRules); ++k) Frame();
  EXPECT_EQ(Shown(kTitle), "Duel. 1");
  // The new stage fields one hero: the heading says so.
  EXPECT_EQ(Shown(kHeroHeading), "Your Hero");
}

TEST_F(StagePanel, LineUpLooks) {
  app->playing_mode = C::mode_duel;
  // An entry the player also fields gets another look: drew becomes drew__3, while jenny, who is
  // not fielded, stays plain. An ending already there is replaced, as livermore__0 becomes
  // livermore__4. z_bandit gets __1 although nobody fields it.
  app->gamesetup_hero = {std::string("drew"), std::string("eason"), std::string("livermore")};
  const std::pair<const char*, const char*> looks[] = {{"drew", "drew__3"},       {"jenny", "jenny"},
                                                       {"z_bandit", "z_bandit__1"}, {"eason0", "eason0__3"},
                                                       {"livermore__0", "livermore__4"}, {"eason", "eason__3"}};
  for (const auto& [entry, look] : looks) EXPECT_EQ(app->SetupLineUpLook(entry), look) << entry;
  // eason and eason0 count as the same hero in both directions: here only eason0 is fielded, and
  // eason still changes.
  app->gamesetup_hero = {std::string("eason0")};
  EXPECT_EQ(app->SetupLineUpLook("eason"), "eason__3");
  // In story mode a fielded hero keeps the plain look, but z_bandit still gets its ending.
  app->playing_mode = C::mode_story;
  EXPECT_EQ(app->SetupLineUpLook("drew"), "drew");
  EXPECT_EQ(app->SetupLineUpLook("z_bandit"), "z_bandit__1");
}

TEST_F(StagePanel, TitlesOfTheSingleStageModes) {
  Global::stages[0][C::mode_training] = 1;
  Open(0, C::mode_training, 0);
  EXPECT_EQ(Shown(kTitle), "Training");
  EXPECT_FALSE(Button(kNext) || Button(kPrevious));
  // The first act that has a tournament is enough, since the title carries no stage number.
  for (int act = 0; act <= 6; ++act) {
    if (Global::StageCount(act, C::mode_tournament) == 0) continue;
    Open(act, C::mode_tournament, 0);
    EXPECT_EQ(Shown(kTitle), "Tournament");
    EXPECT_FALSE(Button(kNext));
    break;
  }
  Open(0, C::mode_story, 0);
  // The name is read from the story data, so the check follows the data and fixes only the word
  // before it.
  const std::string name = Global::story[0]->storyname->at("en");
  EXPECT_EQ(Shown(kTitle), "Episode " + name);
}
