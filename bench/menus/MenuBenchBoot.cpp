/*
 * Boots a shell on a freshly written act-1 save and lends it to a caller's benchmark body,
 * headless or on an offscreen SDL window. The store is written before the boot, and a failure
 * there skips the benchmark without running the body. Save folder, platform and host live only for
 * that one call, so the body must not keep the host or the callables it is given.
 */
#include "MenuBenchBoot.h"

#include "SavePrep.h"
#include "bench/support/BenchPlatforms.h"
#include "bench/support/HeadlessShell.h"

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
  OnHeadlessShell(save, run);
}

void OnSdlOffscreenActOneCounted(
    benchmark::State& state,
    const std::function<void(ShellHost&, const std::function<void()>&, const std::function<SdlPlatform::RenderCounts()>&)>&
        run) {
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
  // Declared after the platform whose bundle it is built on, so it is destroyed first.
  ShellHost host(platform->Bundle());
  auto frame = [&] {
    // Frames are not paced beyond the display's rate, so it is raised out of the way.
    platform->Bundle().display->SetFrameRate(1000);
    platform->Run([&](Platform&) { host.Frame(); }, 1);
  };
  run(host, frame, [&] { return platform->Counts(); });
}

void OnSdlOffscreenActOne(benchmark::State& state,
                          const std::function<void(ShellHost&, const std::function<void()>&)>& run) {
  // Both SDL variants share one boot; this adapter just drops the render-count callable.
  OnSdlOffscreenActOneCounted(state, [&](ShellHost& host, const std::function<void()>& frame,
                                         const std::function<SdlPlatform::RenderCounts()>&) { run(host, frame); });
}
