#include "MenuBenchBoot.h"

#include "SavePrep.h"
#include "bench/support/BenchPlatforms.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"

bool ActOneStore(const TempDir& save, std::string* error) {
  ResetGameStatics();
  SavePrepOptions o;
  o.data_dir = save.path().string();
  o.act = 1;
  o.stages = {{1, 3}, {2, 1}, {6, 2}};
  o.heroes = {"drew"};
  o.intro_done = true;
  o.tutorial_done = 10;
  return WriteSavePrep(o, error);
}

void OnHeadlessActOne(benchmark::State& state,
                      const std::function<void(ShellHost&, const std::function<void()>&)>& run) {
  TempDir save;
  std::string error;
  if (!ActOneStore(save, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  HeadlessPlatform platform(FreshHeadlessOptions(save));
  ShellHost host(platform.Bundle());
  const Stage& stage = platform.display().GetStage();
  Bitmap shown(stage.Width(), stage.Height(), false, 0xFF000000u);
  auto frame = [&] {
    platform.RunFrame([&](Platform&) { host.Frame(); });
    CompositeStage(stage, shown);
    benchmark::DoNotOptimize(shown.Data());
  };
  run(host, frame);
}

void OnSdlOffscreenActOne(benchmark::State& state,
                          const std::function<void(ShellHost&, const std::function<void()>&)>& run) {
  TempDir save;
  std::string error;
  if (!ActOneStore(save, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto platform = FreshOffscreenSdl(save, &error);
  if (!platform) {
    state.SkipWithError(error.c_str());
    return;
  }
  ShellHost host(platform->Bundle());
  auto frame = [&] {
    // Frames are not paced beyond the display's rate, so it is raised out of the way.
    platform->Bundle().display->SetFrameRate(1000);
    platform->Run([&](Platform&) { host.Frame(); }, 1);
  };
  run(host, frame);
}
