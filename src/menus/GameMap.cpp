// The game map: the hub between matches. One call of GameMapRun is one
// display frame of the page; every frame builds what is missing, places it,
// tests the touches and acts, and the frame that leaves tears it down.
#include <algorithm>

#include "core/C.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "shell/AppShell.h"

namespace {

void Drop(AppShell& app, std::shared_ptr<DisplayNode>& node) { node = app.RemoveAndNullBitmap(node); }

void DropAll(AppShell& app, std::vector<std::shared_ptr<DisplayNode>>& nodes) {
  for (auto& node : nodes) Drop(app, node);
  nodes.clear();
}

int OpenDuelStages() { return Global::OpenStages(0, C::mode_duel); }

// Pages shown over the map that come back to it without a rebuild.
bool ShownOverMap(PageId p) {
  return p == AppShell::c_gamemap || p == AppShell::c_wait_playing_interstitial || p == AppShell::c_in_house_ad ||
         p == AppShell::c_announcement;
}

}  // namespace

void AppShell::GameMapRun() {
  // 3. The lists learn afresh whether the game setup opened them.
  gamesetup_page = false;
  // 4. The guided first run goes straight to the next duel.
  if (IsFirstRun()) {
    FirstRunSkip();
    return;
  }
  // 5. Progress held on the server for a move to another device.
  if (Global::saved_hold) {
    SetPage(c_saved_hold_page_refresh);
    LeaveGameMap();
    return;
  }
  // 6. Smooth scrolling while the map shows.
  Display* display = Runtime::Get().display;
  if (display && display->FrameRate() < uiFrameRate - 1) display->SetFrameRate(uiFrameRate);

  ShowUIText(151, Txt("game_title"), 0xFFFFFF, 0, stageH * 0.4, stageW, stageH * 0.15, "c");
  if (new_ver_showing) {
    AskUpdateAppRun();
  } else {
    RunPendingPopup();
  }

  // 30. Leaving.
  if (!ShownOverMap(page)) LeaveGameMap();
  // 31.
  released = false;
}

void AppShell::FirstRunSkip() {
  const int open = OpenDuelStages();
  gamemap_i = 0;
  icon_chosen_map = 0;
  icon_chosen = C::mode_duel;
  icon_stage_chosen = std::max(0, open - 1);
  playing_act = 0;
  playing_mode = C::mode_duel;
  playing_round = icon_stage_chosen;
  SetPlayingBg();
  Global::playing_act = playing_act;
  Global::playing_mode = playing_mode;
  Global::playing_round = playing_round;
  GenHeroUsedByComputerList();
  gamesetup_page = true;
  SetPage(c_gamesetup);
  Global::ClearRuleParameters();
  Global::SetRuleParameters(playing_act, playing_mode, playing_round);
  if (open < 2) {
    Global::gamesetup_card = -1;
    gamesetup_card = -1;
    Global::gamesetup_hero = {"lucas"};
    gamesetup_hero = {std::string("lucas")};
    Global::gamesetup_hero_assigned_to = {{"lucas", 0}};
    gamesetup_hero_assigned_to = {{"lucas", 0}};
    SetPage(c_gamesetup);
  }
}

void AppShell::RemoveBox() {
  Drop(*this, box_bm);
  box_bmp.reset();
}

void AppShell::RemoveBoxContent() {
  Drop(*this, box_content_bm);
  box_content_bmp.reset();
}

void AppShell::RemoveActText() { Drop(*this, act_text); }

void AppShell::RemoveBoxText() { Drop(*this, box_text); }

void AppShell::RemoveBoxContentText() { Drop(*this, box_content_text); }

void AppShell::RemoveBoxStageIconsBmps() { box_stage_icons_bmps.clear(); }

void AppShell::RemoveIcons() {
  Drop(*this, act_dots_bm);
  act_dots_bmps.clear();
  RemoveActText();
  RemoveBoxText();
  RemoveBoxContent();
  RemoveBoxContentText();
  RemoveBoxStageIconsBmps();
  DropAll(*this, icon_bms);
  icon_bmps.clear();
  DropAll(*this, icon_text_bms);
  icon_text_bmps.clear();
  gamemap.icon_place.clear();
  gamemap.icon_pressed = -1;
}

void AppShell::ClearGameMap() {
  DropAll(*this, map_bm);
  DropAll(*this, gamemap_border_bm);
  gamemap.gamemap_border_bmp.reset();
}
