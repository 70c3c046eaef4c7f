// Start-up to the first drawn frame: the platform made, StartUp on frame 0,
// five idle frames, frame 6 laid out and drawn. Headless (composited on the
// CPU) and the SDL window on the offscreen video driver. Wall and CPU time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/G.h"
#include "core/Main.h"
#include "data/Global.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/ShellHost.h"
#include "sprite/Spt.h"
#include "stage/MapGadget.h"
#include "world/World.h"

namespace {

constexpr int kFirstDrawnFrame = 6;

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kordavine-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Each run starts as a fresh process would.
void ResetStatics() {
  G::Reset();
  Global::Reset();
  Main::Reset();
  MapGadget::Reset();
  Spt::Reset();
  World::mapC_ = 12;
  InHouseAd::Reset();
  Announcement::Reset();
  HTTP::Reset();
}

void BM_StartUpHeadless(benchmark::State& state) {
  for (auto _ : state) {
    ScratchFolder save;
    ResetStatics();
    HeadlessOptions options;
    options.package_dir = KORDAVINE_PACK_DIR;
    options.data_dir = save.path().string();
    HeadlessPlatform platform(options);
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
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (auto _ : state) {
    ScratchFolder save;
    ResetStatics();
    SdlOptions options;
    options.package_dir = KORDAVINE_PACK_DIR;
    options.data_dir = save.path().string();
    std::string error;
    auto platform = SdlPlatform::Create(options, &error);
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

BENCHMARK_MAIN();
