// Start-up to the first drawn frame: the platform made, StartUp on frame 0,
// five idle frames, frame 6 laid out and drawn. Headless (composited on the
// CPU) and the SDL window on the offscreen video driver. Wall and CPU time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/BenchPlatforms.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/ShellHost.h"

namespace {

constexpr int kFirstDrawnFrame = 6;

void BM_StartUpHeadless(benchmark::State& state) {
  for (auto _ : state) {
    TempDir save;
    HeadlessPlatform platform(FreshHeadlessOptions(save));
    ShellHost host(platform.Bundle());
    for (int frame = 0; frame <= kFirstDrawnFrame; ++frame) platform.RunFrame([&](Platform&) { host.Frame(); });
    const Stage& stage = platform.display().GetStage();
    Bitmap shown(stage.Width(), stage.Height(), false, 0xFF000000u);
    CompositeStage(stage, shown);
    benchmark::DoNotOptimize(shown.Data());
  }
}
BENCHMARK(BM_StartUpHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_StartUpSdlOffscreen(benchmark::State& state) {
  for (auto _ : state) {
    TempDir save;
    std::string error;
    auto platform = FreshOffscreenSdl(save, &error);
    if (!platform) {
      state.SkipWithError(error.c_str());
      return;
    }
    ShellHost host(platform->Bundle());
    // Run presents every frame it runs; the frames are not paced by the clock
    // beyond the display's frame rate, so the rate is raised out of the way.
    platform->Bundle().display->SetFrameRate(1000);
    platform->Run([&](Platform&) { host.Frame(); }, kFirstDrawnFrame + 1);
  }
}
BENCHMARK(BM_StartUpSdlOffscreen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
