// Least menu pages until the menu sources replace them: a card list that gives
// the game setup its card back, and a titled page with a close cross for each
// page the top bar opens before it exists. They use the widget ids 150 to 159.
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"

namespace {

constexpr int kStandInTitle = 154;
constexpr int kStandInClose = 155;

}  // namespace

void AppShell::CardListRun() {
  // From the game setup's card slot: straight back with the card unchanged.
  if (gamesetup_page) {
    gamesetup_card = gamesetup_card_was;
    SetPage(c_gamesetup);
    Global::ClearRuleParameters();
    Global::SetRuleParameters(playing_act, playing_mode, playing_round);
    return;
  }
  StandInPage("cards");
}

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
