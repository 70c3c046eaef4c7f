// The card list and the options page at 1280 x 720 on the act-1 store,
// headless (the frame event and the CPU compositor): each of the list's three
// row-building frames, each frame of its large view after a tap, the options
// page's first frame and its rebuild after a language switch. Wall and CPU time.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "MenuBenchBoot.h"
#include "bench/support/FrameBudget.h"
#include "shell/AppShell.h"
#include "shell/ShellHost.h"

namespace {

constexpr int kIdleFrames = 6;
constexpr int kSettleFrames = 8;

void OnPage(benchmark::State& state, const std::function<void(ShellHost&, const std::function<void()>&)>& run) {
  OnHeadlessActOne(state, [&](ShellHost& host, const std::function<void()>& frame) {
    for (int k = 0; k < kIdleFrames; ++k) frame();
    run(host, frame);
  });
}

// The page's widgets dropped, so that the next frame starts a new visit.
void NewVisit(AppShell& app, PageId page) {
  app.UITextClear(10);
  app.ButtonsClear(10);
  app.UIClear(10);
  app.card_chosen = app.card_chosen0 = -1;
  app.gamesetup_page = false;
  app.SetPage(page);
}

// Row frame 1, 2 or 3 of a visit (the argument).
void BM_CardListRowFrameHeadless(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  OnPage(state, [&](ShellHost& host, const std::function<void()>& frame) {
    FrameBudget budget(kPageFrameBudgetMs);
    for (auto _ : state) {
      state.PauseTiming();
      NewVisit(host.App(), AppShell::c_cardlist);
      for (int k = 1; k < which; ++k) frame();
      state.ResumeTiming();
      budget.Time(frame);
    }
    budget.Report(state);
  });
}

// Large-view frame 1 to 4 after a tap (the argument): the removal, the
// large view, the description and the count line; cards 16 and 0 in turn,
// their description sizes forgotten so that each is fitted again.
void BM_CardListLargeViewFrameHeadless(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  OnPage(state, [&](ShellHost& host, const std::function<void()>& frame) {
    AppShell& app = host.App();
    NewVisit(app, AppShell::c_cardlist);
    for (int k = 0; k < kSettleFrames; ++k) frame();
    bool sixteen = false;
    FrameBudget budget(kPageFrameBudgetMs);
    for (auto _ : state) {
      state.PauseTiming();
      sixteen = !sixteen;
      app.card_chosen = sixteen ? 16 : 0;
      app.cardlist_desc_font.clear();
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

void BM_OptionsFirstFrameHeadless(benchmark::State& state) {
  OnPage(state, [&](ShellHost& host, const std::function<void()>& frame) {
    FrameBudget budget(kPageFrameBudgetMs);
    for (auto _ : state) {
      state.PauseTiming();
      NewVisit(host.App(), AppShell::c_options);
      state.ResumeTiming();
      budget.Time(frame);
    }
    budget.Report(state);
  });
}

// The frame in which the page rebuilds itself after a language switch: the
// other language set and every widget dropped, as the language row leaves them.
void BM_OptionsLanguageSwitchFrameHeadless(benchmark::State& state) {
  OnPage(state, [&](ShellHost& host, const std::function<void()>& frame) {
    AppShell& app = host.App();
    NewVisit(app, AppShell::c_options);
    for (int k = 0; k < 3; ++k) frame();
    FrameBudget budget(kPageFrameBudgetMs);
    for (auto _ : state) {
      state.PauseTiming();
      app.SetLang(app.current_lang == "en" ? "b5" : "en");
      app.ButtonsClear();
      app.UIClear();
      app.UITextClear();
      state.ResumeTiming();
      budget.Time(frame);
      state.PauseTiming();
      frame();
      state.ResumeTiming();
    }
    budget.Report(state);
  });
}

BENCHMARK(BM_CardListRowFrameHeadless)
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_CardListLargeViewFrameHeadless)
    ->DenseRange(1, 4)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_OptionsFirstFrameHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_OptionsLanguageSwitchFrameHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
