// The game map at 1280 x 720 on the act-1 store: the two first-visit frames
// that build the map (act pictures and box, then icons and captions), the
// first frame of the run's first visit (nothing kept from a visit before;
// straight, and after the cover, which decodes the act pictures ahead), a
// frame of the strip gliding to the next act, and an idle frame with what it
// draws and uploads. Headless: the frame event and the CPU compositor (the
// idle frame: the frame event alone); SDL on the offscreen video driver: the
// frame event, DrawStage and present. Wall and CPU time per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "MenuBenchBoot.h"
#include "bench/support/BenchPlatforms.h"
#include "bench/support/FrameBudget.h"
#include "core/Workers.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/AppShell.h"
#include "shell/ShellHost.h"

namespace {

constexpr int kIdleFrames = 6;
constexpr int kMapFrames = 4;

// Boots the shell and opens the map; `frame` runs one display frame.
void OpenMap(ShellHost& host, const std::function<void()>& frame) {
  for (int k = 0; k < kIdleFrames; ++k) frame();
  host.App().SetPage(AppShell::c_gamemap);
  for (int k = 0; k < kMapFrames; ++k) frame();
}

// One measured frame after `prepare` has run untimed, beside the map's budget.
void Measure(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& frame) {
  FrameBudget budget(kMapFrameBudgetMs);
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    budget.Time(frame);
  }
  budget.Report(state);
}

// Frame 1 or 2 of a visit (the argument): the map left, then entered again.
void FirstVisit(benchmark::State& state, ShellHost& host, const std::function<void()>& frame) {
  const int which = static_cast<int>(state.range(0));
  AppShell& app = host.App();
  Measure(
      state,
      [&] {
        app.LeaveGameMap();
        for (int k = 1; k < which; ++k) frame();
      },
      frame);
}

// Frame 1 of the run's first visit: the map left and what it keeps for the
// run (the act pictures, the icons and captions) forgotten, so all is decoded
// and drawn again.
void LeaveAndForget(AppShell& app) {
  app.LeaveGameMap();
  app.gamemap.act_pictures.clear();
  app.gamemap.act_pictures_ahead.clear();
  app.gamemap.kept_icons = GameMapState::IconPictures{};
}

void RunFirstVisit(benchmark::State& state, ShellHost& host, const std::function<void()>& frame) {
  AppShell& app = host.App();
  Measure(state, [&] { LeaveAndForget(app); }, frame);
}

// The same after the cover, from which the run's first visit comes: the act
// pictures decode off the frame thread while the cover stands (the map's
// preload), and the player looks at the cover longer than that takes.
constexpr int kMaxCoverFrames = 60;

void RunFirstVisitAfterCover(benchmark::State& state, ShellHost& host, const std::function<void()>& frame) {
  AppShell& app = host.App();
  Measure(
      state,
      [&] {
        LeaveAndForget(app);
        app.SetPage(AppShell::c_cover);
        const auto& ahead = app.gamemap.act_pictures_ahead;
        auto started = [&ahead] {
          return std::any_of(ahead.begin(), ahead.end(), [](const auto& t) { return t.Pending(); });
        };
        for (int k = 0; k < kMaxCoverFrames && !started(); ++k) frame();
        if (!started()) state.SkipWithError("the cover did not decode the act pictures");
        else Workers::Queue().Settle();
        app.SetPage(AppShell::c_gamemap);
      },
      frame);
}

// A frame of the glide: the strip a whole page short of the next act.
void Glide(benchmark::State& state, ShellHost& host, const std::function<void()>& frame) {
  AppShell& app = host.App();
  Measure(
      state,
      [&] {
        app.gamemap_i = 2;
        app.gamemap_draged_x = app.gamemap_w > 0 ? app.gamemap_w : 1000;
      },
      frame);
}

// Idle map frames: nothing touched, nothing moving, after the map has
// settled. Per frame: bitmaps made or drawn into (writes_per_frame) and, on
// the window, textures uploaded and frames drawn at all.
constexpr int kSettleFrames = 60;
constexpr int kIdleMapFrames = 120;

void PerFrame(benchmark::State& state, const char* name, uint64_t count) {
  state.counters[name] = static_cast<double>(count) / static_cast<double>(state.iterations());
}

void BM_MapIdleFrameHeadless(benchmark::State& state) {
  TempDir save;
  std::string error;
  if (!ActOneStore(save, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  HeadlessPlatform platform(FreshHeadlessOptions(save));
  ShellHost host(platform.Bundle());
  auto frame = [&] { platform.RunFrame([&](Platform&) { host.Frame(); }); };
  OpenMap(host, frame);
  for (int k = 0; k < kSettleFrames; ++k) frame();
  FrameBudget budget(kMapFrameBudgetMs);
  const uint64_t writes = Bitmap::Writes();
  for (auto _ : state) budget.Time(frame);
  PerFrame(state, "writes_per_frame", Bitmap::Writes() - writes);
  budget.Report(state);
  if (host.App().page != AppShell::c_gamemap) state.SkipWithError("the map was left");
}

void BM_MapIdleFrameSdlOffscreen(benchmark::State& state) {
  OnSdlOffscreenActOneCounted(state, [&](ShellHost& host, const std::function<void()>& frame,
                                         const std::function<SdlPlatform::RenderCounts()>& counts) {
    OpenMap(host, frame);
    for (int k = 0; k < kSettleFrames; ++k) frame();
    FrameBudget budget(kMapFrameBudgetMs);
    const SdlPlatform::RenderCounts before = counts();
    const uint64_t writes = Bitmap::Writes();
    for (auto _ : state) budget.Time(frame);
    const SdlPlatform::RenderCounts after = counts();
    PerFrame(state, "writes_per_frame", Bitmap::Writes() - writes);
    PerFrame(state, "uploads_per_frame", after.uploads - before.uploads);
    PerFrame(state, "drawn_per_frame", after.frames_drawn - before.frames_drawn);
    budget.Report(state);
    if (host.App().page != AppShell::c_gamemap) state.SkipWithError("the map was left");
  });
}

using Case = void (*)(benchmark::State&, ShellHost&, const std::function<void()>&);

void OnHeadless(benchmark::State& state, Case run) {
  OnHeadlessActOne(state, [&](ShellHost& host, const std::function<void()>& frame) {
    OpenMap(host, frame);
    run(state, host, frame);
  });
}

void OnSdlOffscreen(benchmark::State& state, Case run) {
  OnSdlOffscreenActOne(state, [&](ShellHost& host, const std::function<void()>& frame) {
    OpenMap(host, frame);
    run(state, host, frame);
  });
}

void BM_MapFirstVisitHeadless(benchmark::State& state) { OnHeadless(state, FirstVisit); }
void BM_MapFirstVisitSdlOffscreen(benchmark::State& state) { OnSdlOffscreen(state, FirstVisit); }
void BM_MapRunFirstVisitHeadless(benchmark::State& state) { OnHeadless(state, RunFirstVisit); }
void BM_MapRunFirstVisitAfterCoverHeadless(benchmark::State& state) { OnHeadless(state, RunFirstVisitAfterCover); }
void BM_MapGlideHeadless(benchmark::State& state) { OnHeadless(state, Glide); }
void BM_MapGlideSdlOffscreen(benchmark::State& state) { OnSdlOffscreen(state, Glide); }

BENCHMARK(BM_MapFirstVisitHeadless)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_MapFirstVisitSdlOffscreen)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_MapRunFirstVisitHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_MapRunFirstVisitAfterCoverHeadless)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_MapIdleFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(kIdleMapFrames);
BENCHMARK(BM_MapIdleFrameSdlOffscreen)->Unit(benchmark::kMillisecond)->Iterations(kIdleMapFrames);
BENCHMARK(BM_MapGlideHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_MapGlideSdlOffscreen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
