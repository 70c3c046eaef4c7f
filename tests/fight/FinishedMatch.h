#pragma once
#include <gtest/gtest.h>

#include "core/C.h"
#include "data/Global.h"
#include "fight/ChooseMatch.h"
#include "shell/ShellFixture.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/World.h"

// Act 1's fourth duel loaded through the match start, every slot shown up, so
// a test can end it as any stage with any outcome and book the result.
class FinishedMatch : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LoadMatch();
  }
  // Boots on `setup` and loads the duel.
  void LoadMatch(const ShellSetup& setup = {}) {
    Boot(setup);
    Frames(6);
    ChooseMatch(*app, C::mode_duel, 1, 3);
    app->fightTick = [](AppShell&) {};
    app->SetPage(AppShell::c_to_play);
    for (int k = 0; k < 400 && (app->loading_state != 0 || !GamePlay::world); ++k) Frame();
    app->fightTick = nullptr;
    ASSERT_TRUE(GamePlay::world);
    ASSERT_GE(GamePlay::manlist_i, 2);
    for (int k = 0; k < GamePlay::manlist_i; ++k) Global::manlist[k]->shownUp = true;
  }
  World& W() { return *GamePlay::world; }
  // Books the match as the given stage ending now with `winner`.
  void End(int mode, int act, int stage, int winner, int clock = 3000) {
    Global::playing_mode = app->playing_mode = mode;
    Global::playing_act = app->playing_act = act;
    Global::playing_round = app->playing_round = stage;
    W().winTeam = winner;
    W().clock = clock;
    app->SetPage(AppShell::c_play);
    app->StageResult();
    EXPECT_EQ(app->page, AppShell::c_summary);
  }
};
