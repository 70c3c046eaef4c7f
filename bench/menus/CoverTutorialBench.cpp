// The frame that builds the cover (background, logo, texts, credit line,
// toggles and the selector) and the frame that builds a tutorial page
// (backdrop, lesson picture, caption, buttons, counter), on the act-1 store at
// 1280 x 720. Headless: the frame event and the CPU compositor; SDL on the
// offscreen video driver: the frame event, DrawStage and present.
#include <benchmark/benchmark.h>

#include <functional>

#include "MenuBenchBoot.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"
#include "shell/ShellHost.h"

namespace {

constexpr int kIdleFrames = 6;

// The cover as it stands before its build frame: nothing of it made yet, the
// loading text up.
void UnbuildCover(AppShell& app) {
  app.ButtonsClear();
  app.UIClear();
  app.UITextClear();
  app.RemoveLangBut();
  app.RemoveChildIfContainsBitmap(app.button_sfx_bm);
  app.RemoveChildIfContainsBitmap(app.button_bgm_bm);
  app.button_sfx_bm.reset();
  app.button_bgm_bm.reset();
  app.button_sfx_bmp.clear();
  app.button_bgm_bmp.clear();
  app.page = AppShell::c_cover;
  app.ShowLoading();
}

// The map's set on its fifth page, none of it made yet.
void UnbuildTutorial(AppShell& app) {
  app.ClearTutorialWidgets();
  app.tutorial_first = 1;
  app.tutorial_last = 10;
  app.tutorial_p = 5;
  app.tutorial_allow_back = true;
  app.tutorial_exit = AppShell::c_gamemap;
  app.page = AppShell::c_tutorial;
}

void Measure(benchmark::State& state, ShellHost& host, const std::function<void()>& frame,
             void (*unbuild)(AppShell&)) {
  for (int k = 0; k < kIdleFrames; ++k) frame();
  for (auto _ : state) {
    state.PauseTiming();
    unbuild(host.App());
    state.ResumeTiming();
    frame();
  }
}

void BM_CoverBuildFrameHeadless(benchmark::State& state) {
  OnHeadlessActOne(state, [&](ShellHost& host, const std::function<void()>& frame) {
    Measure(state, host, frame, UnbuildCover);
  });
}
void BM_CoverBuildFrameSdlOffscreen(benchmark::State& state) {
  OnSdlOffscreenActOne(state, [&](ShellHost& host, const std::function<void()>& frame) {
    Measure(state, host, frame, UnbuildCover);
  });
}
void BM_TutorialPageBuildFrameHeadless(benchmark::State& state) {
  OnHeadlessActOne(state, [&](ShellHost& host, const std::function<void()>& frame) {
    Measure(state, host, frame, UnbuildTutorial);
  });
}
void BM_TutorialPageBuildFrameSdlOffscreen(benchmark::State& state) {
  OnSdlOffscreenActOne(state, [&](ShellHost& host, const std::function<void()>& frame) {
    Measure(state, host, frame, UnbuildTutorial);
  });
}

BENCHMARK(BM_CoverBuildFrameHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CoverBuildFrameSdlOffscreen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_TutorialPageBuildFrameHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_TutorialPageBuildFrameSdlOffscreen)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
