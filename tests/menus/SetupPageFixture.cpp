/*
 * Sets up three owned heroes and rebuilds the game setup for the act, mode and stage a test names.
 * Open clears the old widgets, writes the choice to both the app and Global, then selects the
 * page; Built runs the frames that draw it.
 */
#include "menus/SetupPageFixture.h"

#include "data/Global.h"

void SetupPageTest::SetUp() {
  MenuPageTest::SetUp();
  Start();
  Own("drew");
  Own("jenny");
  Global::hero_no = 3;
}

void SetupPageTest::Open(int act, int mode, int stage, std::vector<std::string> heroes, int slots, int backups) {
  // A new visit: whatever the last one built is gone.
  app->ButtonsClear();
  app->UIClear();
  app->UITextClear();
  app->playing_act = Global::playing_act = act;
  app->playing_mode = Global::playing_mode = mode;
  app->playing_round = Global::playing_round = stage;
  app->SetPlayingBg();
  app->gamesetup_hero.clear();
  app->gamesetup_hero_assigned_to.clear();
  for (size_t k = 0; k < heroes.size(); ++k) {
    app->gamesetup_hero.push_back(heroes[k]);
    app->gamesetup_hero_assigned_to[heroes[k]] = static_cast<int>(k);
  }
  app->gamesetup_card = -1;
  app->GenHeroUsedByComputerList();
  Global::ClearRuleParameters();
  Global::SetRuleParameters(act, mode, stage);
  // The forced counts have to follow the stage's own rule parameters, or those would replace them;
  // backups counts only when slots is above zero.
  if (slots > 0) {
    Global::playing_hero_no = slots;
    Global::player_backup = backups;
  }
  app->gamesetup_page = true;
  app->SetPage(AppShell::c_gamesetup);
}

void SetupPageTest::Built() {
  // Gives up after ten frames, so a text that never appears is left for the caller's own checks to
  // notice.
  for (int k = 0; k < 10 && !Text(kRulesId); ++k) Frame();
}

void SetupPageTest::PressButton(int id) {
  Press(id);
  Frame();
  Pointer(0, 0, false);
}
