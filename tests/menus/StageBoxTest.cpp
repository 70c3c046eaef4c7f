// The stage box: its lock sentences, FIGHT's visibility and press, and the
// texts that say what to do.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "data/SaveValue.h"

namespace {

using G = Global;
constexpr int kFight = GameMapState::kFightId;

}  // namespace

class StageBox : public MapTest {};

TEST_F(StageBox, LockSentencesNameWhatOpensTheMode) {
  OnMap(2, {{C::mode_duel, 2}});
  EXPECT_EQ(app->ModeLockSentence(0, C::mode_battle), "Battle is locked until all stages of Mission is cleared.");
  EXPECT_EQ(app->ModeLockSentence(1, C::mode_battle), "Battle is locked until stage 2 of Team Fight is cleared.");
  const StageRow* story1 = G::StageRowAt(1, C::mode_story, 0);
  const StageRow* story2 = G::StageRowAt(2, C::mode_story, 0);
  ASSERT_TRUE(story1 && story2);
  // The sentence is compared only where the stage table gives an unlock mode of -2; a row with
  // another value passes this check by.
  if (story1->unlock_mode == -2) {
    EXPECT_EQ(app->ModeLockSentence(1, C::mode_story),
              "Story is locked until Duel, Mission, Battle and Tournament are all completed.");
  }
  if (story2->unlock_mode == -2) {
    EXPECT_EQ(app->ModeLockSentence(2, C::mode_story), "Story is locked until all game modes in this Act are completed.");
  }
}

TEST_F(StageBox, FightShowsOnlyForAPlayableStageAndOpensTheSetup) {
  struct Case {
    const char* what;
    int mode, open, stage;
    bool waiting;
    bool shown;
  };
  const Case cases[] = {
      {"open duel", C::mode_duel, 2, 0, false, true},
      {"a stage whose condition waits", C::mode_duel, 2, 1, false, false},
      {"open mode with no stage chosen", C::mode_duel, 2, -1, false, false},
      {"locked mode", C::mode_battle, 0, -1, false, false},
      {"training during its wait", C::mode_training, 1, 0, true, false},
      {"training after its wait", C::mode_training, 1, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds the map anew and shuts down at its end, because the cases that show FIGHT
    // finish on the setup page.
    OnMap(1, {{c.mode, c.open}});
    // Puts the training date well ahead of the clock or well behind it, so the time the test
    // itself takes cannot change the outcome. The cases of other modes get a past date.
    G::training_date = savevalue::EpochToLocal(savevalue::NowEpoch() + (c.waiting ? 100000 : -100000));
    app->ChooseOnMap(1, c.mode, c.stage);
    Frames(2);
    // FIGHT is in the button table in every case, even for a locked mode, so whether it can be
    // used shows in its visible flag and not in its presence.
    ASSERT_TRUE(app->buttons_bm.count(kFight));
    EXPECT_EQ(app->buttons_bm[kFight]->visible, c.shown);
    // A press where FIGHT stands starts the stage only when it shows.
    Pointer(static_cast<int>(app->buttons_x[kFight]), static_cast<int>(app->buttons_y[kFight]), true);
    Frame();
    EXPECT_EQ(app->page, c.shown ? AppShell::c_gamesetup : AppShell::c_gamemap);
    if (c.shown) {
      // A press that counts hands the chosen mode and stage to Global, puts the frame rate back to
      // the default and empties the map's pictures.
      EXPECT_EQ(G::playing_mode, c.mode);
      EXPECT_EQ(G::playing_round, c.stage);
      EXPECT_DOUBLE_EQ(Rate(), AppShell::defaultFrameRate);
      EXPECT_TRUE(app->map_bm.empty());
    }
    Shutdown();
  }
}

TEST_F(StageBox, FightWithOneOwnedHeroPutsThatHeroInSlotZero) {
  OnMap(1, {{C::mode_duel, 2}});
  // Leaves drew as the only hero in state "a". The count has to be taken again afterwards, since
  // hero_no does not follow the states by itself.
  for (auto& [id, hero] : G::pow) hero.state = id == "drew" ? "a" : "l";
  G::CountHeroNo();
  ASSERT_EQ(G::hero_no, 1);
  app->ChooseOnMap(1, C::mode_duel, 0);
  Frames(2);
  Press(kFight);
  Frame();
  ASSERT_EQ(app->page, AppShell::c_gamesetup);
  ASSERT_EQ(app->gamesetup_hero.size(), 1u);
  // The same choice must stand in three places: the slot itself, the way back from hero to slot
  // number, and Global's list.
  EXPECT_EQ(*app->gamesetup_hero[0], "drew");
  EXPECT_EQ(app->gamesetup_hero_assigned_to.at("drew"), 0);
  EXPECT_EQ(G::gamesetup_hero, std::vector<std::string>{"drew"});
}

TEST_F(StageBox, FightTakesPressesInTheIntroductionsThirdStep) {
  OnMap(1, {{C::mode_duel, 2}});
  app->ChooseOnMap(1, C::mode_duel, 0);
  // Step 2 has to ignore the press and step 3 to take it. The pointer is lifted in between so that
  // the second press is a new one.
  app->intro = 2;
  Frames(2);
  Press(kFight);
  Frame();
  EXPECT_EQ(app->page, AppShell::c_gamemap);
  Pointer(0, 0, false);
  app->intro = 3;
  Frame();
  Press(kFight);
  Frame();
  EXPECT_EQ(app->page, AppShell::c_gamesetup);
}

TEST_F(StageBox, BoxTextsSayWhatToDo) {
  OnMap(1, {{C::mode_duel, 2}});
  // Looks the field up afresh on every call, and gives "(none)" when there is no text, so a
  // missing field fails a comparison instead of stopping the test.
  auto text = [&] { return app->box_content_text ? app->box_content_text->text->text : std::string("(none)"); };
  EXPECT_EQ(text(), "Tap on the icons\non the map to\nstart fighting.");
  app->gamemap_i = 2;
  Frame();
  EXPECT_EQ(text(), "This Act is locked\nuntil the previous\nAct is completed");
  app->gamemap_i = 1;
  // Stage -1 chooses the mode without a stage. The box then shows the same words ModeLockSentence
  // gives for Battle in act 1.
  app->ChooseOnMap(1, C::mode_battle, -1);
  Frame();
  EXPECT_EQ(text(), "Battle is locked until stage 2 of Team Fight is cleared.");
  // The closing page shows no box.
  app->gamemap_i = 7;
  Frame();
  EXPECT_FALSE(app->box_bm->visible);
  EXPECT_FALSE(app->buttons_bm[kFight]->visible);
}
