// Least fight screen until its sources replace it: loading one state per
// frame, a tick that runs and draws the world, a pause that a new press ends,
// and a summary that goes back to the game map.
#include "core/G.h"
#include "core/Runtime.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"
#include "world/GamePlay.h"
#include "world/MatchChoice.h"
#include "world/World.h"

namespace {

bool NewPress(const AppShell& a) { return a.touchcount != 0 && a.touchcount0 == 0; }

void LoadFailed(AppShell& a, const std::string& why) {
  trace::Write("match load: " + why);
  a.RemoveChildIfContainsTextField(a.loadingtext);
  a.loading_state = 0;
  a.SetPage(AppShell::c_gamemap);
}

}  // namespace

void AppShell::LoadGamePlay() {
  // From state 8 on loading waits for an open tutorial page.
  if (loading_state >= 8 && tutorial_p > 0) return;
  switch (loading_state) {
    case 0:
      return;
    case 1:
      if (loadingtext) loadingtext->visible = true;
      gamepaused = false;
      surrendered = false;
      RemoveGamePlayGamePad();
      RemoveGamePlayGamePad_bmps();
      RemoveHpBarsBmps();
      StageBitmapPool::HideAll();
      MatchChoice::StartStageLoad();
      loading_state = 2;
      return;
    case 2:
      Global::Loading();
      if (Global::loading) return;
      if (Global::loadFailed) {
        std::string paths;
        for (const auto& path : Global::loadFailedPaths) paths += " " + path;
        LoadFailed(*this, "missing data:" + paths);
        return;
      }
      loading_state = 3;
      return;
    case 8: {
      Stage& stage = Runtime::Get().display->GetStage();
      StageBitmapPool::SetUp(stage);
      if (!GamePlay::Init(stageW, stageH, &stage)) {
        LoadFailed(*this, GamePlay::initError);
        return;
      }
      loading_state = 9;
      return;
    }
    case 9:
      // The state that builds the fight's buttons.
      ClearTouch();
      loading_state = 10;
      return;
    case 10:
      if (loadingtext) loadingtext->visible = false;
      loading_state = 0;
      return;
    default:
      ++loading_state;
      return;
  }
}

void AppShell::GamePlayRun() {
  World* w = GamePlay::world.get();
  if (!w) return;
  if (gamepaused && w->clock >= 2) {
    // The pause menu's least form: a new press resumes.
    if (NewPress(*this)) {
      touchcount0 = touchcount;
      gamepaused = false;
    }
    return;
  }
  if (G::hp_bars_bmps.empty()) DrawHpBarsBmps();
  StageBitmapPool::TickStart();
  World::playerLabel = nullptr;
  GamePlay::Run();
  if (!G::sk_f) GamePlay::Draw();
  if (GamePlay::world) CopyPlayerLabel(*GamePlay::world);
  StageBitmapPool::TickEnd();
}

void AppShell::SummaryRun() {
  StageBitmapPool::ClearOverlays();
  if (!NewPress(*this)) return;
  touchcount0 = touchcount;
  SetPage(c_gamemap);
}

void AppShell::CleanUpG_bm() { StageBitmapPool::CleanUp(); }
