// The game map's stage box and introduction at 1280 x 720 on the act-1 store,
// headless (the frame event and the CPU compositor): the frame that builds a
// stage preview with a tournament of 12 in two rows, and the frame that cuts
// the holes of an introduction dimmer. Wall and CPU time per frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "MenuBenchBoot.h"
#include "bench/support/FrameBudget.h"
#include "core/C.h"
#include "data/Global.h"
#include "shell/AppShell.h"
#include "shell/ShellHost.h"

namespace {

constexpr int kIdleFrames = 6;
constexpr int kMapFrames = 4;

void OnMap(benchmark::State& state, const std::function<void(AppShell&, const std::function<void()>&)>& run) {
  OnHeadlessActOne(state, [&](ShellHost& host, const std::function<void()>& frame) {
    for (int k = 0; k < kIdleFrames; ++k) frame();
    host.App().SetPage(AppShell::c_gamemap);
    for (int k = 0; k < kMapFrames; ++k) frame();
    run(host.App(), frame);
  });
}

void BM_MapPreviewTournamentOf12Headless(benchmark::State& state) {
  OnMap(state, [&](AppShell& app, const std::function<void()>& frame) {
    // Act index 1's tournament, opened, with a line-up of twelve.
    auto& row = Global::stage_setting[1][C::mode_tournament][0];
    const std::vector<std::string> four = {"lucas", "drew", "giggs", "z_wrestler"};
    row.lineup.clear();
    for (int k = 0; k < 12; ++k) row.lineup.push_back(four[k % 4]);
    row.unlock_mode = -1;
    Global::stages[1][C::mode_tournament] = 1;
    app.gamemap_i = 1;
    app.ChooseOnMap(1, C::mode_tournament, 0);
    frame();
    FrameBudget budget(kMapFrameBudgetMs);
    for (auto _ : state) {
      state.PauseTiming();
      app.RemoveBoxContent();
      app.RemoveBoxContentText();
      state.ResumeTiming();
      budget.Time(frame);
    }
    budget.Report(state);
    if (!app.box_content_bm) state.SkipWithError("no preview was built");
  });
}

void BM_MapIntroDimmerHeadless(benchmark::State& state) {
  OnMap(state, [&](AppShell& app, const std::function<void()>& frame) {
    // Step 2 cuts three holes.
    Global::intro_done = false;
    app.intro = 2;
    frame();
    FrameBudget budget(kMapFrameBudgetMs);
    for (auto _ : state) {
      state.PauseTiming();
      app.intro = 2;
      app.UIClear(3002, 3002);
      state.ResumeTiming();
      budget.Time(frame);
    }
    budget.Report(state);
    if (!app.ui_bm.count(3002)) state.SkipWithError("no dimmer was cut");
  });
}

BENCHMARK(BM_MapPreviewTournamentOf12Headless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_MapIntroDimmerHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
