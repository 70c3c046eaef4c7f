// Least menu pages until the menu sources replace them: a game setup that
// starts the chosen stage and a titled page with a close cross for each page
// the top bar opens before it exists. They use the widget ids 150 to 159.
#include <algorithm>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "world/MatchChoice.h"

namespace {

constexpr int kStandInTitle = 154;
constexpr int kStandInClose = 155;

void FillWithOwnedHeroes(std::vector<std::string>& heroes, int act, int mode, int round) {
  const StageRow* row = Global::StageRowAt(act, mode, round);
  const size_t most = static_cast<size_t>(std::max(1, row ? row->hero_count : 1));
  std::vector<std::pair<int, std::string>> owned;
  for (const auto& [id, hero] : Global::pow)
    if (hero.state == "a") owned.emplace_back(hero.i, id);
  std::sort(owned.begin(), owned.end());
  for (const auto& [order, id] : owned) {
    if (heroes.size() >= most) break;
    if (std::find(heroes.begin(), heroes.end(), id) == heroes.end()) heroes.push_back(id);
  }
}

}  // namespace

void AppShell::GameSetupRun() {
  // The heroes chosen before stand when none is set; a first run owns lucas.
  std::vector<std::string> heroes;
  for (const auto& h : gamesetup_hero) {
    if (h && !h->empty()) heroes.push_back(*h);
  }
  if (heroes.empty()) heroes = Global::gamesetup_hero;
  // After the first run, empty slots take owned heroes in hero-table order.
  if (!IsFirstRun()) FillWithOwnedHeroes(heroes, playing_act, playing_mode, playing_round);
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
  // Starting the match ends the map's first-run introduction.
  if (!Global::intro_done) Global::SetIntro_done();
  intro = 0;
  SetPage(c_to_play);
}

void AppShell::CardListRun() { StandInPage("cards"); }

void AppShell::StandInPage(const std::string& title_key) {
  HideTopBar();
  ShowUIText(kStandInTitle, Txt(title_key), 0xFFFFFF, 0, TopTitleY(), stageW, TopTitleH(), "c");
  const double side = 0.8 * TopTitleH();
  AddButton(kStandInClose, "button_cross2", side * 100 / stageW, side * 100 / stageH);
  if (auto it = buttons_bmp.find(kStandInClose); it != buttons_bmp.end() && it->second) {
    buttons_x[kStandInClose] = stageW - 0.8 * it->second->Height();
    buttons_y[kStandInClose] = TopTitleY() + 0.1 * TopTitleH() + 0.5 * it->second->Width();
  }
  PosButton(kStandInClose);
  if (!CheckPressButton(kStandInClose, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true)) return;
  ButtonsClear(kStandInTitle, kStandInClose);
  UITextClear(kStandInTitle, kStandInClose);
  SetPage(c_gamemap);
}
