// The game setup at 1280 x 720 on the act-1 store: each frame of its build
// order (the argument, 1 to 6) for the first mission stage with one of its
// two slots filled, headless (the CPU compositor) and on the SDL offscreen
// driver; and the rules summary of every stage of acts 0 to 6. Wall and CPU time.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "MenuBenchBoot.h"
#include "bench/support/BenchPlatforms.h"
#include "core/C.h"
#include "data/Global.h"
#include "shell/AppShell.h"
#include "shell/ShellHost.h"

namespace {

constexpr int kIdleFrames = 6;

// The setup entered anew: its widgets gone, the choice as the map's FIGHT leaves it.
void EnterSetup(AppShell& app) {
  app.ButtonsClear();
  app.UIClear();
  app.UITextClear();
  app.playing_act = Global::playing_act = 1;
  app.playing_mode = Global::playing_mode = C::mode_mission;
  app.playing_round = Global::playing_round = 0;
  app.SetPlayingBg();
  app.gamesetup_hero = {std::string("drew")};
  app.gamesetup_hero_assigned_to = {{"drew", 0}};
  app.gamesetup_card = -1;
  app.GenHeroUsedByComputerList();
  Global::ClearRuleParameters();
  Global::SetRuleParameters(1, C::mode_mission, 0);
  app.gamesetup_page = true;
  app.SetPage(AppShell::c_gamesetup);
}

// Frame `which` of a visit, the earlier ones run untimed.
void BuildFrame(benchmark::State& state, ShellHost& host, const std::function<void()>& frame) {
  const int which = static_cast<int>(state.range(0));
  for (int k = 0; k < kIdleFrames; ++k) frame();
  for (auto _ : state) {
    state.PauseTiming();
    EnterSetup(host.App());
    for (int k = 1; k < which; ++k) frame();
    state.ResumeTiming();
    frame();
  }
}

void BM_GameSetupBuildFrameHeadless(benchmark::State& state) {
  OnHeadlessActOne(state, [&](ShellHost& host, const std::function<void()>& frame) { BuildFrame(state, host, frame); });
}

void BM_GameSetupBuildFrameSdlOffscreen(benchmark::State& state) {
  OnSdlOffscreenActOne(state,
                       [&](ShellHost& host, const std::function<void()>& frame) { BuildFrame(state, host, frame); });
}

void BM_RulesTextActs0To6(benchmark::State& state) {
  OnHeadlessActOne(state, [&](ShellHost& host, const std::function<void()>& frame) {
    for (int k = 0; k < kIdleFrames; ++k) frame();
    AppShell& app = host.App();
    size_t length = 0;
    for (auto _ : state) {
      for (int act = 0; act <= 6; ++act) {
        for (int mode = C::mode_duel; mode <= C::mode_training; ++mode) {
          for (int stage = 0; stage < Global::StageCount(act, mode); ++stage) {
            app.playing_act = Global::playing_act = act;
            app.playing_mode = Global::playing_mode = mode;
            app.playing_round = Global::playing_round = stage;
            Global::ClearRuleParameters();
            Global::SetRuleParameters(act, mode, stage);
            length += app.GenRulesText().size();
          }
        }
      }
    }
    benchmark::DoNotOptimize(length);
  });
}

}  // namespace

BENCHMARK(BM_GameSetupBuildFrameHeadless)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_GameSetupBuildFrameSdlOffscreen)
    ->DenseRange(1, 6)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_RulesTextActs0To6)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
