#pragma once
#include <string>
#include <vector>

#include "core/C.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/display/Stage.h"
#include "shell/ShellFixture.h"

// The shell booted at 1280 x 720 (the banner strip kept: 648 pixels of stage
// height) with the progress a test gives, then the game map shown.
class MapTest : public ShellTest {
 protected:
  // The driver's idle frames after start-up, then the cover's first frame.
  static constexpr int kIdleFrames = 6;

  // Acts below `act` cleared, act `act` reached with the open counts given
  // (mode, open), the first run over.
  void Progress(int act, const std::vector<std::pair<int, int>>& open) {
    Global::act_reached = act;
    for (auto& row : Global::stages) std::fill(row.begin(), row.end(), 0);
    for (int a = 0; a < act; ++a)
      for (int m = 0; m <= C::mode_training; ++m) Global::stages[a][m] = Global::progress_stage_max;
    for (const auto& [mode, n] : open) Global::stages[act][mode] = n;
    if (act == 0 && Global::stages[0][C::mode_duel] < 4) Global::stages[0][C::mode_duel] = 4;
    Global::intro_done = true;
    app->gamemap_i = std::min(act, 6);
  }
  // Boots, sets the progress, opens the map and runs `frames` map frames.
  AppShell& OnMap(int act, const std::vector<std::pair<int, int>>& open, int frames = 4) {
    Boot();
    Frames(kIdleFrames);
    Progress(act, open);
    app->SetPage(AppShell::c_gamemap);
    Frames(frames);
    return *app;
  }
  double Rate() { return Runtime::Get().display->FrameRate(); }
  // A press and its release on (x, y), one frame each.
  void Tap(double x, double y) {
    Pointer(static_cast<int>(x), static_cast<int>(y), true);
    Frame();
    Pointer(static_cast<int>(x), static_cast<int>(y), false);
    Frame();
  }
  // Centre of the icon of `mode` on act page `act`, where it was last placed.
  std::pair<double, double> IconCentre(int act, int mode) {
    const auto& p = app->gamemap.icon_place.at(mode + act * AppShell::icon_no);
    return {p.x + p.w / 2, p.y + p.h / 2};
  }
  // A finger: down, moved by `dx` per frame for `frames` frames, then lifted.
  void Drag(double x, double y, double dx, int frames) {
    const int64_t now = Runtime::Get().clock->Milliseconds();
    app->td[1] = 0;
    app->tx[1] = x;
    app->ty[1] = y;
    app->tt[1] = static_cast<uint32_t>(now);
    Frame();
    for (int k = 0; k < frames; ++k) {
      app->tx[1] += dx;
      app->tt[1] = static_cast<uint32_t>(Runtime::Get().clock->Milliseconds());
      Frame();
    }
    app->td[1] = -1;
    Frame();
  }
  bool Visible(const std::shared_ptr<DisplayNode>& node) const {
    return node && node->visible && Runtime::Get().display->GetStage().Contains(node);
  }
};
