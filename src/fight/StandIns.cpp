// Least pieces of the fight screen until their sources replace them: the
// summary. Each does the least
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

void AppShell::SummaryRun() {
  StageBitmapPool::ClearOverlays();
  if (!NewPress(*this)) return;
  touchcount0 = touchcount;
  SetPage(c_gamemap);
}
