#pragma once
#include <string>

#include <gtest/gtest.h>

#include "shell/AppShell.h"
#include "world/MatchChoice.h"

// Chooses a stage with lucas as its one hero, as the match start finds it.
inline void ChooseMatch(AppShell& app, int mode, int act, int stage) {
  MatchChoice choice;
  choice.mode = mode;
  choice.act = act;
  choice.stage = stage;
  choice.heroes = {"lucas"};
  std::string error;
  EXPECT_TRUE(choice.Check(&error)) << error;
  choice.Apply();
  app.playing_act = act;
  app.playing_mode = mode;
  app.playing_round = stage;
}
