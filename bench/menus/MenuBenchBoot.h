#pragma once
// The menu benchmarks' common start: the act-1 store and a headless shell on it.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "platform/sdl/SdlPlatform.h"
#include "shell/ShellHost.h"
#include "support/TempDir.h"

// The act-1 store written into `save`, every static module then reset as a
// new process starts.
bool ActOneStore(const TempDir& save, std::string* error);

// Boots a headless shell on a fresh act-1 store and hands `run` the host and a
// function that runs one display frame and composites the stage.
void OnHeadlessActOne(benchmark::State& state,
                      const std::function<void(ShellHost&, const std::function<void()>&)>& run);
// The same on the SDL window through the offscreen video driver: one frame is
// the frame event, DrawStage and present.
void OnSdlOffscreenActOne(benchmark::State& state,
                          const std::function<void(ShellHost&, const std::function<void()>&)>& run);
// The same, `run` also getting the window's render counts so far.
void OnSdlOffscreenActOneCounted(
    benchmark::State& state,
    const std::function<void(ShellHost&, const std::function<void()>&, const std::function<SdlPlatform::RenderCounts()>&)>&
        run);
