// Least pieces of the fight screen until their sources replace them: the pad
// and its keys, the super moves, the HUD and its log column, the battle HUD,
// the pad adjusting page and the summary. Each does the least
// that keeps a match playable to its end and the pages moving.
#include "core/G.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "shell/AppShell.h"
#include "world/GamePlay.h"
#include "world/World.h"

namespace {

constexpr int kPlayButton = 2;

bool NewPress(const AppShell& a) { return a.touchcount != 0 && a.touchcount0 == 0; }

}  // namespace

// Of the HUD only the player's label, kept above the scene, and the game log.
void AppShell::DrawFightHud() {
  if (GamePlay::world) CopyPlayerLabel(*GamePlay::world);
  GameLogDisplay();
}
void AppShell::MakeBattleHud() {}
void AppShell::RemoveHireButtons() {
  hire_back_bmps.clear();
  hire_but_bmps.clear();
}

// The text column under the mini map: the game log, the card line and the
// backup line, empty until the HUD writes them.
void AppShell::MakeLogTexts() {
  textlog_y = static_cast<int>(stageH * 0.22);
  const double w = stageW * 0.45, h = stageH * 0.06;
  ShowUIText(4321, "", 0xFFFFFF, stageW * 0.01, textlog_y, w, h, "l");
  ShowUIText(4320, "", 0xFFFFFF, stageW * 0.01, textlog_y, w, h, "l");
  if (!Global::battleMode) ShowUIText(4319, "", 0xFFFFFF, stageW * 0.01, textlog_y, w, h, "l");
  for (int id : {4321, 4320, 4319}) {
    if (auto it = ui_texts.find(id); it != ui_texts.end() && it->second) it->second->visible = false;
  }
}

void AppShell::InitHudValues() {
  text4320_h = 0;
  text4319_h = 0;
}

void AppShell::PadAdjustRun() { gamepaused_and_quit = 0; }

void AppShell::SummaryRun() {
  StageBitmapPool::ClearOverlays();
  if (!NewPress(*this)) return;
  touchcount0 = touchcount;
  SetPage(c_gamemap);
}
