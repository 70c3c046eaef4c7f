// The hero list at 1280 x 720 on the act-1 store, headless (the frame event
// and the CPU compositor): a whole first visit until the grid stands, each of
// its three grid-building frames, and each frame of the detail panel after a
// selection. Wall and CPU time.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "MenuBenchBoot.h"
#include "bench/support/BenchPlatforms.h"
#include "bench/support/FrameBudget.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"
#include "shell/ShellHost.h"

namespace {

constexpr int kIdleFrames = 6;
constexpr int kGridFrames = 3;
constexpr int kSettleFrames = 8;

// One boot on the act-1 store with the hero list open; `run` gets the host
// and a function that runs one composited frame.
void OnHeroList(benchmark::State& state, const std::function<void(ShellHost&, const std::function<void()>&)>& run) {
  OnHeadlessActOne(state, [&](ShellHost& host, const std::function<void()>& frame) {
    for (int k = 0; k < kIdleFrames; ++k) frame();
    run(host, frame);
  });
}

// The page's widgets dropped, so that the next frame starts a new visit.
void NewVisit(AppShell& app) {
  app.UITextClear(10);
  app.ButtonsClear(10);
  app.UIClear(10);
  app.hero_chosen.reset();
  app.hero_list.hero_chosen0.reset();
  app.gamesetup_page = false;
  app.SetPage(AppShell::c_herolist);
}

void BM_HeroListFirstVisitHeadless(benchmark::State& state) {
  OnHeroList(state, [&](ShellHost& host, const std::function<void()>& frame) {
    for (auto _ : state) {
      state.PauseTiming();
      NewVisit(host.App());
      state.ResumeTiming();
      for (int k = 0; k < kGridFrames; ++k) frame();
    }
  });
}

// Grid frame 1, 2 or 3 of a visit (the argument).
void BM_HeroListGridFrameHeadless(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  OnHeroList(state, [&](ShellHost& host, const std::function<void()>& frame) {
    FrameBudget budget(kPageFrameBudgetMs);
    for (auto _ : state) {
      state.PauseTiming();
      NewVisit(host.App());
      for (int k = 1; k < which; ++k) frame();
      state.ResumeTiming();
      budget.Time(frame);
    }
    budget.Report(state);
  });
}

// Panel frame 1 to 4 after a selection (the argument), drew and lucas in turn.
void BM_HeroListSelectionFrameHeadless(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  OnHeroList(state, [&](ShellHost& host, const std::function<void()>& frame) {
    AppShell& app = host.App();
    NewVisit(app);
    for (int k = 0; k < kSettleFrames; ++k) frame();
    bool drew = false;
    FrameBudget budget(kPageFrameBudgetMs);
    for (auto _ : state) {
      state.PauseTiming();
      drew = !drew;
      app.hero_chosen = drew ? "drew" : "lucas";
      for (int k = 1; k < which; ++k) frame();
      state.ResumeTiming();
      budget.Time(frame);
      state.PauseTiming();
      for (int k = which; k < kSettleFrames; ++k) frame();
      state.ResumeTiming();
    }
    budget.Report(state);
  });
}

BENCHMARK(BM_HeroListFirstVisitHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_HeroListGridFrameHeadless)
    ->DenseRange(1, kGridFrames)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_HeroListSelectionFrameHeadless)
    ->DenseRange(1, 4)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
