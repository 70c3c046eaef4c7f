// Least menu pages until the menu sources replace them: the cover, the
// game map's first-run path into the game setup, a game setup that starts the
// chosen stage, the tutorial page and the three operations on the chosen stage.
// They use the widget ids 150 to 159.
#include <algorithm>

#include "core/C.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "world/MatchChoice.h"

namespace {

constexpr int kCoverText = 150;
constexpr int kMapText = 151;
constexpr int kTutorialTitle = 152;
constexpr int kTutorialForward = 153;
constexpr int kLastId = 159;
// A release this soon after its press is a tap on the cover.
constexpr int64_t kCoverTapMs = 2900;

int64_t NowMs() {
  const Clock* clock = Runtime::Get().clock;
  return clock ? clock->Milliseconds() : 0;
}

const StageRow* ChosenRow(const AppShell& a) {
  const auto& acts = Global::stage_setting;
  if (a.playing_act < 0 || a.playing_act >= static_cast<int>(acts.size())) return nullptr;
  const auto& modes = acts[a.playing_act];
  if (a.playing_mode < 0 || a.playing_mode >= static_cast<int>(modes.size())) return nullptr;
  const auto& rows = modes[a.playing_mode];
  if (a.playing_round < 0 || a.playing_round >= static_cast<int>(rows.size())) return nullptr;
  return &rows[a.playing_round];
}

int OpenDuelStages() {
  const auto& stages = Global::stages;
  return !stages.empty() && static_cast<int>(stages[0].size()) > C::mode_duel ? stages[0][C::mode_duel] : 0;
}

void ClearStandInWidgets(AppShell& a) {
  a.ButtonsClear(kCoverText, kLastId);
  a.UIClear(kCoverText, kLastId);
  a.UITextClear(kCoverText, kLastId);
}

}  // namespace

void AppShell::CoverRun() {
  ShowUIText(kCoverText, Txt("taptostart"), 0xFFFFFF, 0, stageH * 0.7, stageW, stageH * 0.12, "c");
  if (!released) return;
  released = false;
  // In the clock's own 32 bits, so the difference survives its wrap.
  if (static_cast<uint32_t>(NowMs()) - begin_touch_time > kCoverTapMs) return;
  ClearStandInWidgets(*this);
  SetPage(c_gamemap);
}

void AppShell::GameMapRun() {
  if (Runtime::Get().display->FrameRate() < uiFrameRate) Runtime::Get().display->SetFrameRate(uiFrameRate);
  if (IsFirstRun()) {
    // The next open duel stage of act 0 goes straight to the game setup.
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
    ClearStandInWidgets(*this);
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
    return;
  }
  ShowUIText(kMapText, Txt("game_title"), 0xFFFFFF, 0, stageH * 0.4, stageW, stageH * 0.15, "c");
  if (new_ver_showing) {
    AskUpdateAppRun();
  } else {
    RunPendingPopup();
  }
}

void AppShell::GameSetupRun() {
  // The heroes chosen before stand when none is set; a first run owns lucas.
  std::vector<std::string> heroes;
  for (const auto& h : gamesetup_hero) {
    if (h && !h->empty()) heroes.push_back(*h);
  }
  if (heroes.empty()) heroes = Global::gamesetup_hero;
  if (heroes.empty()) heroes = {"lucas"};
  MatchChoice choice;
  choice.act = playing_act;
  choice.mode = playing_mode;
  choice.stage = playing_round;
  choice.heroes = heroes;
  choice.card = gamesetup_card;
  std::string error;
  if (!choice.Check(&error)) {
    trace::Write("game setup: " + error);
    SetPage(c_gamemap);
    return;
  }
  choice.Apply();
  SetPage(c_to_play);
}

// The lists and the options have no page yet: back to the map.
void AppShell::HeroListRun() { SetPage(c_gamemap); }
void AppShell::CardListRun() { SetPage(c_gamemap); }
void AppShell::OptionsRun() { SetPage(c_gamemap); }

void AppShell::TutorialRun() {
  if (tutorial_p <= 0) return;
  if (Global::tutorial_done < tutorial_p) Global::SetTutorial_done(tutorial_p);
  const std::string title = Txt("tutorial_" + std::to_string(tutorial_p));
  auto shown = ui_texts.find(kTutorialTitle);
  if (shown != ui_texts.end() && shown->second && shown->second->text && shown->second->text->text != title) {
    // Another page of the tutorial: its title and button are made anew.
    UITextClear(kTutorialTitle, kTutorialTitle);
    ButtonsClear(kTutorialForward, kTutorialForward);
  }
  ShowUIText(kTutorialTitle, title, 0xFFFFFF, 0, stageH * 0.1, stageW, stageH * 0.15, "c");
  AddDialogButton(kTutorialForward, "box_orange_button", 30,
                  tutorial_p < tutorial_last ? "tutorial_next" : "done_tutorial");
  buttons_x[kTutorialForward] = 0.5 * stageW;
  buttons_y[kTutorialForward] = 0.8 * stageH;
  PosButton(kTutorialForward);
  if (!CheckPressButton(kTutorialForward, true)) return;
  if (tutorial_p < tutorial_last) {
    ++tutorial_p;
    return;
  }
  tutorial_p = 0;
  ClearStandInWidgets(*this);
  if (page == c_tutorial) SetPage(tutorial_exit);
}

void AppShell::SetPlayingBg() {
  const StageRow* row = ChosenRow(*this);
  if (!row || !row->Has(7) || row->backgrounds.empty()) return;
  Global::playing_bg = row->backgrounds[0];
  if (playing_mode == C::mode_training && !Global::training_bg.empty() && !Global::training_bg[0].empty()) {
    Global::playing_bg = Global::training_bg[0][0];
  }
}

void AppShell::AddRecentBg(const std::string& id) {
  static const int windows[] = {5, 10, 13, 17, 19, 21};
  const int window = playing_act >= 0 && playing_act < 6 ? windows[playing_act] : 22;
  for (auto it = Global::recent_bg.begin(); it != Global::recent_bg.end();) {
    if (it->second > 0 && ++it->second > window) {
      it = Global::recent_bg.erase(it);
    } else {
      ++it;
    }
  }
  Global::recent_bg[id] = 1;
}

void AppShell::GenHeroUsedByComputerList() {
  gamesetup_hero_used_by_computer.clear();
  const StageRow* row = ChosenRow(*this);
  if (!row) return;
  for (std::string id : row->lineup) {
    if (id.size() > 4 && id.compare(id.size() - 3, 2, "__") == 0) id.erase(id.size() - 3);
    gamesetup_hero_used_by_computer[id] = true;
  }
}
