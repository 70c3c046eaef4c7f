// One drawn fight frame of act 0's first duel with Lucas at 1280 x 720, both
// heroes, the pad and the HUD on screen, from the 300th tick on. Headless: the
// frame event and the CPU compositor; SDL on the offscreen video driver: the
// frame event, DrawStage and present. Each iteration is the match's next
// frame; the counters are CPU ms per frame (medians over the iterations),
// split into the world step, the scene drawn, HUD and pad, composition and
// the rest of the frame (polls, pointer step, events), with the world steps
// the frame ran. Then an idle frame of that duel paused, with what it draws
// and uploads.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchPlatforms.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"
#include "shell/ShellHost.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

constexpr int kFromTick = 300;
constexpr int kMaxSetUpFrames = 2000;
constexpr int kFrames = 60;

double Ms(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
double CpuMs() { return Ms(CLOCK_THREAD_CPUTIME_ID); }

enum Part { kRest, kTick, kScene, kHudPad, kCompose, kParts };
const char* const kPartNames[kParts] = {"rest_ms", "tick_ms", "scene_ms", "hud_pad_ms", "compose_ms"};

// CPU time of one frame by part: each mark closes the running part and opens
// the next. The fight tick's own marks split GamePlayRun. The parts count the
// frame's own thread; the whole frame is also taken in process CPU time (the
// GL driver may draw on threads of its own) and in wall time.
class FrameSplit {
 public:
  explicit FrameSplit(AppShell& app) {
    app.fightTick = [this](AppShell& a) {
      Mark(kHudPad);
      a.GamePlayRun();
      Mark(kRest);
    };
    app.fightPartBegins = [this](AppShell::FightPart p) {
      if (p == AppShell::FightPart::Step) ++steps_;
      Mark(p == AppShell::FightPart::Step ? kTick : p == AppShell::FightPart::Scene ? kScene : kHudPad);
    };
  }
  void Begin() {
    ms_.fill(0);
    steps_ = 0;
    part_ = kRest;
    process_at_ = Ms(CLOCK_PROCESS_CPUTIME_ID);
    wall_at_ = Ms(CLOCK_MONOTONIC);
    at_ = CpuMs();
  }
  void Mark(Part next) {
    const double now = CpuMs();
    ms_[part_] += now - at_;
    at_ = now;
    part_ = next;
  }
  void End() {
    Mark(kRest);
    frames_.push_back(ms_);
    steps_seen_.push_back(steps_);
    process_.push_back(Ms(CLOCK_PROCESS_CPUTIME_ID) - process_at_);
    wall_.push_back(Ms(CLOCK_MONOTONIC) - wall_at_);
  }
  // The medians as the benchmark's counters.
  void Report(benchmark::State& state) const {
    if (frames_.empty()) return;
    std::vector<double> total;
    for (const auto& f : frames_) {
      double sum = 0;
      for (double v : f) sum += v;
      total.push_back(sum);
    }
    for (int p = 0; p < kParts; ++p) {
      std::vector<double> v;
      for (const auto& f : frames_) v.push_back(f[p]);
      state.counters[kPartNames[p]] = Median(v);
    }
    state.counters["frame_ms"] = Median(total);
    state.counters["frame_process_ms"] = Median(process_);
    state.counters["frame_wall_ms"] = Median(wall_);
    state.counters["ticks"] = Median(std::vector<double>(steps_seen_.begin(), steps_seen_.end()));
  }

 private:
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }

  std::array<double, kParts> ms_{};
  int steps_ = 0;
  Part part_ = kRest;
  double at_ = 0, process_at_ = 0, wall_at_ = 0;
  std::vector<std::array<double, kParts>> frames_;
  std::vector<int> steps_seen_;
  std::vector<double> process_, wall_;
};

MatchChoice FirstDuel() {
  MatchChoice choice;
  std::string error;
  choice.ParseStage("duel/0/0", &error);
  choice.ParseHeroes("lucas", &error);
  return choice;
}

bool BothHeroesUp() {
  if (GamePlay::manlist_i < 2) return false;
  for (int k = 0; k < 2; ++k) {
    const ManList* slot = Global::manlist[k].get();
    if (!slot || !slot->mlo || slot->mlo->hp <= 0) return false;
  }
  return true;
}

// Start-up, then the duel opened with no tutorial page and run to its 300th tick.
bool ReachFromTick(ShellHost& host, const std::function<void()>& frame, std::string* error) {
  frame();
  Global::tutorial_done = 99;
  AppShell& app = host.App();
  for (int k = 0; k < kMaxSetUpFrames; ++k) {
    if (!host.Error().empty()) break;
    const World* w = GamePlay::world.get();
    if (app.page == AppShell::c_play && app.loading_state == 0 && w && w->clock >= kFromTick) {
      if (BothHeroesUp()) return true;
      break;
    }
    frame();
  }
  *error = "the duel did not reach tick 300 with both heroes up " + host.Error();
  return false;
}

// The measured frames; `frame` runs one whole frame and marks its composition.
void MeasureFrames(benchmark::State& state, AppShell& app, FrameSplit& split, const std::function<void()>& frame) {
  for (auto _ : state) {
    split.Begin();
    frame();
    split.End();
    if (app.page != AppShell::c_play || !GamePlay::world || GamePlay::world->winTeam >= 0) {
      state.SkipWithError("the duel ended within the measured frames");
      return;
    }
  }
  split.Report(state);
}

// The first duel headless, reached at its 300th tick with both heroes up;
// `run` gets the platform, the host and one frame.
void OnHeadlessDuel(benchmark::State& state,
                    const std::function<void(HeadlessPlatform&, ShellHost&, const std::function<void()>&)>& run) {
  TempDir save;
  HeadlessPlatform platform(FreshHeadlessOptions(save));
  ShellHost host(platform.Bundle());
  host.PlayOnStart(FirstDuel());
  auto frame = [&] { platform.RunFrame([&](Platform&) { host.Frame(); }); };
  std::string error;
  if (!ReachFromTick(host, frame, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  run(platform, host, frame);
}

// The same in an off-screen window. One frame per Run: the frame event (then
// `after_event`), DrawStage and present. The rate is raised out of the way
// before each, so no frame waits on the clock.
void OnOffscreenDuel(benchmark::State& state, const std::function<void()>& after_event,
                     const std::function<void(SdlPlatform&, ShellHost&, const std::function<void()>&)>& run) {
  TempDir save;
  std::string error;
  auto platform = FreshOffscreenSdl(save, &error);
  if (!platform) {
    state.SkipWithError(error.c_str());
    return;
  }
  ShellHost host(platform->Bundle());
  host.PlayOnStart(FirstDuel());
  auto frame = [&] {
    platform->Bundle().display->SetFrameRate(1000);
    platform->Run(
        [&](Platform&) {
          host.Frame();
          if (after_event) after_event();
        },
        1);
  };
  if (!ReachFromTick(host, frame, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  run(*platform, host, frame);
}

void BM_FightFrameHeadless(benchmark::State& state) {
  OnHeadlessDuel(state, [&](HeadlessPlatform& platform, ShellHost& host, const std::function<void()>& frame) {
    const Stage& stage = platform.display().GetStage();
    Bitmap shown(stage.Width(), stage.Height(), false, 0xFF000000u);
    FrameSplit split(host.App());
    MeasureFrames(state, host.App(), split, [&] {
      frame();
      split.Mark(kCompose);
      CompositeStage(stage, shown);
      benchmark::DoNotOptimize(shown.Data());
    });
  });
}
BENCHMARK(BM_FightFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

void BM_FightFrameSdlOffscreen(benchmark::State& state) {
  FrameSplit* split = nullptr;
  OnOffscreenDuel(
      state, [&] { if (split) split->Mark(kCompose); },
      [&](SdlPlatform&, ShellHost& host, const std::function<void()>& frame) {
        FrameSplit timed(host.App());
        split = &timed;
        MeasureFrames(state, host.App(), timed, frame);
        split = nullptr;
      });
}
BENCHMARK(BM_FightFrameSdlOffscreen)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

// The same duel paused at its 300th tick, the pause menu up and settled: an
// idle frame. Per frame: bitmaps made or drawn into (writes_per_frame) and, on
// the window, textures uploaded and frames drawn at all.
constexpr int kPauseSettleFrames = 30;

void Pause(AppShell& app, const std::function<void()>& frame) {
  app.gamepaused = true;
  app.gamepaused_and_quit = 0;
  for (int k = 0; k < kPauseSettleFrames; ++k) frame();
}

void PerFrame(benchmark::State& state, const char* name, uint64_t count) {
  state.counters[name] = static_cast<double>(count) / static_cast<double>(state.iterations());
}

void BM_FightPauseIdleFrameHeadless(benchmark::State& state) {
  OnHeadlessDuel(state, [&](HeadlessPlatform&, ShellHost& host, const std::function<void()>& frame) {
    Pause(host.App(), frame);
    const uint64_t writes = Bitmap::Writes();
    for (auto _ : state) frame();
    PerFrame(state, "writes_per_frame", Bitmap::Writes() - writes);
    if (!host.App().gamepaused) state.SkipWithError("the pause ended");
  });
}
BENCHMARK(BM_FightPauseIdleFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

void BM_FightPauseIdleFrameSdlOffscreen(benchmark::State& state) {
  OnOffscreenDuel(state, {}, [&](SdlPlatform& platform, ShellHost& host, const std::function<void()>& frame) {
    Pause(host.App(), frame);
    const SdlPlatform::RenderCounts before = platform.Counts();
    const uint64_t writes = Bitmap::Writes();
    for (auto _ : state) frame();
    const SdlPlatform::RenderCounts after = platform.Counts();
    PerFrame(state, "writes_per_frame", Bitmap::Writes() - writes);
    PerFrame(state, "uploads_per_frame", after.uploads - before.uploads);
    PerFrame(state, "drawn_per_frame", after.frames_drawn - before.frames_drawn);
    if (!host.App().gamepaused) state.SkipWithError("the pause ended");
  });
}
BENCHMARK(BM_FightPauseIdleFrameSdlOffscreen)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

}  // namespace
