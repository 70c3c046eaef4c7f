/*
 * Drives the in-match pause menu through the shell, frame by frame, and checks what each button
 * leaves behind. Each test loads a match with Play, pauses it by flag or by a corner tap, then
 * presses buttons by id and reads back the app's widget maps, the match globals and the world
 * clock. The step the menu is on lives in app->gamepaused_and_quit: 0 for the menu itself, 2 for
 * the quit question, 3 for the surrender question, 4 for the adjusting page. A press takes effect
 * only when a frame runs, so the frames between the steps are part of each scenario.
 */
#include <string>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "fight/ChooseMatch.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/display/Bitmap.h"
#include "shell/ShellFixture.h"
#include "sprite/Spt.h"
#include "world/GamePlay.h"
#include "world/World.h"

namespace {

constexpr int kPauseButton = 1, kPlayButton = 2, kDim = 99;
constexpr int kResume = 234, kControl = 235, kQuit = 236, kQuestion = 237, kCancel = 238, kConfirm = 239,
              kSurrender = 240;

// True only for a button that is present, non-null and shown. A false result therefore doesn't
// tell a hidden button from a released one; tests that need it gone count the map entry instead.
bool Visible(const AppShell& a, int id) {
  auto it = a.buttons_bm.find(id);
  return it != a.buttons_bm.end() && it->second && it->second->visible;
}

// The pointers are borrowed from w.obj, so they are good only while the world keeps those objects.
std::vector<ObjH*> Army0Fighters(World& w) {
  std::vector<ObjH*> out;
  for (auto& o : w.obj)
    if (auto* h = dynamic_cast<ObjH*>(o.get()); h && h->type == Spt::HUMAN && h->bt_team == 0) out.push_back(h);
  return out;
}

}  // namespace

class PauseMenu : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Boot();
    Frames(6);
  }
  // Loads the stage through the match start and runs it past its tenth step.
  World& Play(int mode, int act, int stage, bool first_run) {
    ChooseMatch(*app, mode, act, stage);
    Global::tutorial_done = 99;  // no tutorial page holds the match
    // A non-zero duel entry in the first stages row is how a test asks for a player past the first
    // run; the check below confirms that IsFirstRun agrees before the match is run.
    if (!first_run) Global::stages[0][C::mode_duel] = 4;
    EXPECT_EQ(AppShell::IsFirstRun(), first_run);
    RunToFight(*app, [this] { Frame(); });
    return *GamePlay::world;
  }
  // Sets the flags directly, so a test doesn't depend on the pause button; the one frame lets the
  // page react to them.
  void Pause() {
    app->gamepaused = true;
    app->gamepaused_and_quit = 0;
    Frame();
  }
  // A press and release on button `id`, one frame each.
  void Click(int id) {
    Press(id);
    Frame();
    // The release lands on the button's own position, read after the press frame. at() throws if
    // the id has no position by then.
    Pointer(static_cast<int>(app->buttons_x.at(id)), static_cast<int>(app->buttons_y.at(id)), false);
    Frame();
  }
};

TEST_F(PauseMenu, FirstRunOffersRestartAndGoesBackToTheSetupOfTheSameDuel) {
  World& w = Play(C::mode_duel, 1, 3, true);
  Pause();
  // Read after the frame in Pause, so only frames spent wholly paused are compared.
  const int clock = w.clock;
  Frames(3);
  EXPECT_EQ(w.clock, clock) << "the world stands still";
  for (int id : {kPlayButton, kResume, kQuit, kControl}) EXPECT_TRUE(Visible(*app, id)) << id;
  EXPECT_FALSE(Visible(*app, kSurrender));
  EXPECT_FALSE(Visible(*app, kPauseButton));
  EXPECT_EQ(app->loadingtext->text->text, "Game Paused");
  EXPECT_TRUE(app->loadingtext->visible);
  EXPECT_DOUBLE_EQ(app->ui_bm.at(kDim)->alpha, 0.4);

  Click(kQuit);
  EXPECT_EQ(app->gamepaused_and_quit, 2);
  Frame();
  EXPECT_EQ(Shown(kQuestion), "Are you sure you want to restart?");
  EXPECT_FALSE(Visible(*app, kPlayButton));

  const int losses = Global::total_lose;
  Click(kConfirm);
  EXPECT_EQ(app->page, AppShell::c_gamesetup);
  EXPECT_FALSE(app->gamepaused);
  EXPECT_EQ(app->gamepaused_and_quit, 0);
  EXPECT_EQ(Global::total_lose, losses) << "nothing booked";
  ASSERT_EQ(app->gamesetup_hero.size(), Global::gamesetup_hero.size());
  EXPECT_EQ(app->gamesetup_hero[0], std::optional<std::string>("lucas"));
  EXPECT_TRUE(app->gamesetup_page);
  EXPECT_TRUE(app->gamesetup_page_removed_ad);
  EXPECT_EQ(Global::playing_mode, C::mode_duel);
  EXPECT_EQ(Global::playing_act, 1);
  EXPECT_EQ(Global::playing_round, 3);
  EXPECT_FALSE(AnyWidgetFrom(kResume)) << "the page's widgets are cleared";
}

TEST_F(PauseMenu, ResumeCancelAndTheAdjustingPageReturnTheMenuAsItWas) {
  World& w = Play(C::mode_duel, 1, 3, false);
  Pause();
  // Back from the adjusting page, which dims harder.
  app->ui_bm.at(kDim)->alpha = 0.7;
  // One paused frame at step 0 has to bring the dimming from 0.7 back to 0.4.
  Frame();
  EXPECT_DOUBLE_EQ(app->ui_bm.at(kDim)->alpha, 0.4);

  Click(kQuit);
  Frame();
  EXPECT_EQ(Shown(kQuestion), "Are you sure you want to quit?");
  // Cancel acts in the press frame, so the results are checked while the pointer is still down;
  // the release follows separately.
  Press(kCancel);
  Frame();
  EXPECT_EQ(app->gamepaused_and_quit, 0);
  EXPECT_FALSE(app->ui_texts.count(kQuestion));
  EXPECT_FALSE(app->buttons_bm.count(kCancel) || app->buttons_bm.count(kConfirm));
  Pointer(0, 0, false);
  Frame();
  for (int id : {kResume, kQuit, kControl}) EXPECT_TRUE(Visible(*app, id)) << id;
  EXPECT_TRUE(app->loadingtext->visible);

  Click(kControl);
  EXPECT_EQ(app->gamepaused_and_quit, 4);
  for (int id : {kResume, kQuit, kControl}) EXPECT_FALSE(Visible(*app, id)) << id;
  Frame();
  Pointer(0, 0, false);
  Frame();
  // The same number as kCancel: the two pages share the id, and the step (4 here) decides which
  // button it is.
  constexpr int kAdjustOk = 238;
  Press(kAdjustOk);
  Frame();  // OK on the adjusting page hands back to the menu
  EXPECT_EQ(app->gamepaused_and_quit, 0);
  Pointer(0, 0, false);
  Frame();
  for (int id : {kResume, kQuit, kControl}) EXPECT_TRUE(Visible(*app, id)) << id;

  Press(kResume);
  Frame();
  EXPECT_FALSE(app->gamepaused);
  EXPECT_FALSE(app->ui_bm.count(kDim)) << "the dim layer is released";
  EXPECT_FALSE(app->loadingtext->visible);
  EXPECT_TRUE(Visible(*app, kPauseButton));
  for (int id : {kPlayButton, kResume, kQuit, kControl}) EXPECT_FALSE(Visible(*app, id)) << id;
  const int clock = w.clock;
  Pointer(0, 0, false);
  Frame();
  EXPECT_GT(w.clock, clock);
}

TEST_F(PauseMenu, ACornerTapPausesAFrameThatRunsTwoTicks) {
  World& w = Play(C::mode_duel, 1, 3, false);
  ASSERT_FALSE(app->gamepaused);
  const double x = app->stageW - 1;
  // Both halves of the tap are queued before the frame, so one frame sees the whole tap, one pixel
  // in from the right edge and one down.
  platform->input().Push(InputEvent{InputEventKind::TouchBegin, 1, x, 1});
  platform->input().Push(InputEvent{InputEventKind::TouchEnd, 1, x, 1});
  platform->clock().Advance(60);  // a slow frame: the driver catches up with a second tick
  const int before = w.clock;
  Frame();
  // The tap must not cost the second tick: from clock 100 the frame ends at 102, already paused.
  EXPECT_EQ(w.clock, before + 2);
  EXPECT_TRUE(app->gamepaused);
}

TEST_F(PauseMenu, AnIdlePauseDrawsNoPicture) {
  World& w = Play(C::mode_duel, 1, 3, false);
  Pause();
  // Lets the menu finish its own drawing first, so that the count below covers idle frames only.
  Frames(10);
  const int clock = w.clock;
  const uint64_t writes = Bitmap::Writes();
  Frames(30);
  EXPECT_EQ(w.clock, clock);
  EXPECT_EQ(Bitmap::Writes(), writes);
}

TEST_F(PauseMenu, QuitTrainingKeepsItsStoryForTheNextLoading) {
  Play(C::mode_training, 0, 0, false);
  const auto story = Global::storyChosen;
  // Without a story here, the comparison at the end could pass with both sides empty.
  ASSERT_TRUE(story);
  Pause();
  Click(kQuit);
  Frame();
  Click(kConfirm);
  EXPECT_EQ(app->page, AppShell::c_gamesetup);
  EXPECT_EQ(app->Training_story_restart, story);
}

TEST_F(PauseMenu, SurrenderEndsTheBattleWhetherTheCastleStandsOrNot) {
  for (bool castle_stands : {true, false}) {
    SCOPED_TRACE(castle_stands ? "castle standing" : "castle gone");
    if (!castle_stands) {
      // SetUp runs once per test, so the second round restarts the shell itself and repeats the
      // same six frames.
      Shutdown();
      Boot();
      Frames(6);
    }
    World& w = Play(C::mode_battle, 0, 0, false);
    // Army 0's castle, standing or already down.
    std::shared_ptr<ObjI> castle = w.CreateObjI("castle", 0, -1, 300);
    ASSERT_TRUE(castle);
    ASSERT_GT(castle->dura0, 0);
    if (!castle_stands) castle->dura = 0;
    World::bt_castle_obj[0] = castle.get();
    std::vector<ObjH*> army = Army0Fighters(w);
    // An empty army would leave front() undefined and the hp loop below checking nothing.
    ASSERT_FALSE(army.empty());
    // One already lying stays lying.
    ObjH* lying = army.front();
    // Surrender must still take this fighter's hp, but leave its action as set here.
    lying->SetA(C::_nor, C::_hurt, C::_lie);

    Pause();
    EXPECT_TRUE(Visible(*app, kSurrender));
    EXPECT_FALSE(Visible(*app, kQuit));
    Click(kSurrender);
    EXPECT_EQ(app->gamepaused_and_quit, 3);
    Frame();
    EXPECT_EQ(Shown(kQuestion), "Are you sure you want to surrender?");
    Click(kConfirm);

    EXPECT_FALSE(app->gamepaused);
    EXPECT_TRUE(app->surrendered);
    ASSERT_FALSE(World::bt_lose.empty());
    EXPECT_TRUE(World::bt_lose[0]);
    EXPECT_EQ(castle->dura, 0);
    EXPECT_EQ(castle->repair, 0);
    for (ObjH* h : army) EXPECT_LE(h->hp, 0);
    EXPECT_EQ(lying->ati, C::_hurt);
    EXPECT_EQ(lying->ai, C::_lie);
    EXPECT_EQ(w.storyEffect, 7245);
    EXPECT_EQ(World::blinktext, "Player surrendered");
    // Here the dim layer stays in the map, only hidden, whereas Resume removes its entry.
    EXPECT_FALSE(app->ui_bm.at(kDim)->visible);

    // Neither the corner nor the background pauses again.
    app->tap_x.assign(1, app->stageW - 1);
    app->tap_y.assign(1, 1);
    app->tap_no = 1;
    app->GamePlayRun();
    EXPECT_FALSE(app->gamepaused);
    app->Deactivate(InputEvent{});
    EXPECT_FALSE(app->gamepaused);
    // Undoes the Deactivate above before the match runs on.
    app->Activate(InputEvent{});
    // Stops as soon as the page changes; the cap of 300 frames turns a battle that never ends into
    // a failed check instead of a hang.
    for (int k = 0; k < 300 && app->page == AppShell::c_play; ++k) Frame();
    EXPECT_EQ(app->page, AppShell::c_summary) << "the battle ends as lost";
  }
}
