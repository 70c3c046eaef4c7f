#pragma once
#include <benchmark/benchmark.h>

#include <functional>

#include "BenchPlatforms.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/ShellHost.h"

// A headless shell booted on `save` as a new process would; `run` gets the
// platform, the host and a function that runs one display frame and
// composites the stage.
inline void OnHeadlessShell(
    const TempDir& save,
    const std::function<void(HeadlessPlatform&, ShellHost&, const std::function<void()>&)>& run) {
  HeadlessPlatform platform(FreshHeadlessOptions(save));
  ShellHost host(platform.Bundle());
  const Stage& stage = platform.display().GetStage();
  Bitmap shown(stage.Width(), stage.Height(), false, 0xFF000000u);
  auto frame = [&] {
    platform.RunFrame([&](Platform&) { host.Frame(); });
    CompositeStage(stage, shown);
    benchmark::DoNotOptimize(shown.Data());
  };
  run(platform, host, frame);
}

inline void OnHeadlessShell(const TempDir& save,
                            const std::function<void(ShellHost&, const std::function<void()>&)>& run) {
  OnHeadlessShell(save, [&](HeadlessPlatform&, ShellHost& host, const std::function<void()>& frame) {
    run(host, frame);
  });
}
