#pragma once
#include <string>

#include <gtest/gtest.h>

#include "shell/AppShell.h"
#include "world/GamePlay.h"
#include "world/MatchChoice.h"
#include "world/World.h"

// Chooses a stage with one hero (lucas unless named), as the match start finds it.
inline void ChooseMatch(AppShell& app, int mode, int act, int stage, const std::string& hero = "lucas") {
  MatchChoice choice;
  choice.mode = mode;
  choice.act = act;
  choice.stage = stage;
  choice.heroes = {hero};
  std::string error;
  EXPECT_TRUE(choice.Check(&error)) << error;
  choice.Apply();
  app.playing_act = act;
  app.playing_mode = mode;
  app.playing_round = stage;
}

// Opens the chosen match and runs frames until the fight is past its tenth step;
// the first frame starts the load even while an earlier match's world stands.
template <class Frame>
void RunToFight(AppShell& app, Frame frame) {
  app.SetPage(AppShell::c_to_play);
  frame();
  for (int k = 0; k < 400 && (app.loading_state != 0 || !GamePlay::world || GamePlay::world->clock <= 11); ++k) frame();
  EXPECT_EQ(app.page, AppShell::c_play);
}
