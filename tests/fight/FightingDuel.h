#pragma once
#include <string>

#include <gtest/gtest.h>

#include "core/C.h"
#include "data/Global.h"
#include "fight/ChooseMatch.h"
#include "shell/ShellFixture.h"
#include "world/GamePlay.h"
#include "world/World.h"

// A duel of act 1 loaded through the match start and fighting, the tutorial
// taken as done so that no lesson stands in the way.
class FightingDuel : public ShellTest {
 protected:
  void StartDuel(const ShellSetup& setup = {}, const std::string& hero = "lucas") {
    Boot(setup);
    Frames(6);
    Global::tutorial_done = 99;
    ChooseMatch(*app, C::mode_duel, 0, 0, hero);
    app->SetPage(AppShell::c_to_play);
    Frames(2);
    RunUntilFighting();
  }
  void RunUntilFighting() {
    for (int k = 0; k < 600 && (app->loading_state != 0 || !GamePlay::world || GamePlay::world->clock < 20); ++k)
      Frame();
    ASSERT_EQ(app->loading_state, 0);
    ASSERT_TRUE(GamePlay::world);
  }
};
