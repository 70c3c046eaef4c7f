#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/BenchPack.h"
#include "core/C.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "data/StageRow.h"
#include "objects/ObjH.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sprite/DownloadSlot.h"
#include "sprite/Spt.h"
#include "world/Bt_troop.h"
#include "world/GamePlay.h"
#include "world/MatchChoice.h"
#include "runner/MatchRunner.h"
#include "world/World.h"

// Whole matches on the sample data pack, headless:
//  - Match/MODE: a duel, a mission, the story and a battle played AI against
//    AI for KORDAVINE_BENCH_TICKS ticks (3000 by default), every tick drawn as
//    the match runner does; ticks per second of the ticks alone (not the load)
//    and the state hash after the last tick, which two builds must agree on.
//  - Crowd/N: the pack's first four-army battle filled through TryHireTroop to
//    about N living characters; microseconds per world step and per drawing,
//    with the count reached. Goal: a step under 1.5 % of the 33 ms frame
//    (0.495 ms) at 150, and step(200) / step(50) at most 6.
//  - Hour: team fights of act 1, AI against AI, match after match for one
//    game hour (118,800 ticks), every tick drawn; seconds of the steps and of
//    the drawing. Goal: steps under 10 s.
// Run from the build tree (the pack is its data/ folder) or set
// KORDAVINE_BUILD_DIR.

namespace {

using Clock = std::chrono::steady_clock;

int64_t Ticks() {
  const char* env = std::getenv("KORDAVINE_BENCH_TICKS");
  const long long n = env ? std::atoll(env) : 0;
  return n > 0 ? n : 3000;
}

// The runner's options from a command line's words.
bool Options(const std::string& words, int64_t ticks, MatchRunner::Options* options, std::string* error) {
  std::vector<std::string> args = {"kordavine", "--headless"};
  std::istringstream in(words);
  for (std::string w; in >> w;) args.push_back(w);
  for (const std::string& extra : {std::string("--ai-vs-ai"), std::string("--ticks"), std::to_string(ticks),
                                   std::string("--hash-every"), std::to_string(ticks), std::string("--package"),
                                   BenchPackDir().string()}) {
    args.push_back(extra);
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return MatchRunner::ParseArgs(static_cast<int>(argv.size()), argv.data(), options, error);
}

// The hash of the last "tick T HASH" line.
std::string LastHash(const std::string& out) {
  std::istringstream in(out);
  std::string hash;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("tick ", 0) == 0) hash = line.substr(line.rfind(' ') + 1);
  }
  return hash;
}

void Match(benchmark::State& state, const std::string& words) {
  if (BenchPackDir().empty()) {
    state.SkipWithError("no data pack: run from the build tree or set KORDAVINE_BUILD_DIR");
    return;
  }
  const int64_t ticks = Ticks();
  MatchRunner::Options options;
  std::string error;
  if (!Options(words, ticks, &options, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Clock::time_point begin;
  double seconds = 0;
  options.ticks_begin = [&] { begin = Clock::now(); };
  options.ticks_end = [&] { seconds = std::chrono::duration<double>(Clock::now() - begin).count(); };
  std::string out;
  double tickSeconds = 0;
  for (auto _ : state) {
    std::ostringstream o, e;
    if (MatchRunner::Run(options, o, e) != 0) {
      state.SkipWithError(("the match failed: " + e.str()).c_str());
      return;
    }
    out = o.str();
    state.SetIterationTime(seconds);
    tickSeconds += seconds;
  }
  state.counters["ticks_per_second"] =
      static_cast<double>(ticks) * static_cast<double>(state.iterations()) / std::max(tickSeconds, 1e-9);
  state.counters["ticks"] = static_cast<double>(ticks);
  state.SetLabel("hash " + LastHash(out));
}

// ---- Crowd/N

bool ChooseFourArmyBattle(MatchChoice* choice) {
  for (int act = 0; act < static_cast<int>(Global::stage_setting.size()); ++act) {
    const auto& rows = Global::stage_setting[static_cast<size_t>(act)][C::mode_battle];
    for (int n = 0; n < static_cast<int>(rows.size()); ++n) {
      const StageRow& row = rows[static_cast<size_t>(n)];
      if (!row.Has(7) || row.backgrounds.empty() || row.backgrounds[0].rfind("battle4", 0) != 0) continue;
      choice->mode = C::mode_battle, choice->act = act, choice->stage = n;
      return true;
    }
  }
  return false;
}

int Living(const World& w) {
  int n = 0;
  for (const auto& o : w.objZ) {
    const auto* h = dynamic_cast<const ObjH*>(o.get());
    if (h && h->type == Spt::HUMAN && h->hp > 0 && h->dieCounter == 0) ++n;
  }
  return n;
}

// One tick as the match runner plays it, parted into the world step and the
// drawing; the seconds of each are added up. Pictures asked for during the
// match decode on a later frame, as under the runner.
void Tick(HeadlessPlatform& platform, double* step, double* draw) {
  platform.RunFrame([&](Platform&) {
    DownloadSlot::Poll();
    Global::RunPngDecodes();
    StageBitmapPool::TickStart();
    const auto a = Clock::now();
    GamePlay::Run();
    const auto b = Clock::now();
    GamePlay::Draw();
    const auto c = Clock::now();
    StageBitmapPool::TickEnd();
    *step += std::chrono::duration<double>(b - a).count();
    *draw += std::chrono::duration<double>(c - b).count();
  });
}

// Loads and sets up the chosen stage as the match runner does; false with
// the benchmark skipped.
bool SetUpMatch(HeadlessPlatform& platform, MatchChoice choice, benchmark::State& state) {
  std::string error;
  if (!choice.Check(&error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  choice.Apply();
  std::ostringstream err;
  if (!MatchRunner::LoadStage(platform, err)) {
    state.SkipWithError(err.str().c_str());
    return false;
  }
  Stage& stage = platform.display().GetStage();
  StageBitmapPool::SetUp(stage);
  if (!GamePlay::Init(stage.Width(), stage.Height(), 1, &stage)) {
    state.SkipWithError(GamePlay::initError.c_str());
    return false;
  }
  return true;
}

HeadlessOptions PackOptions() {
  HeadlessOptions ho;
  ho.package_dir = BenchPackDir().string();
  return ho;
}

void Crowd(benchmark::State& state) {
  const int wanted = static_cast<int>(state.range(0));
  if (BenchPackDir().empty()) {
    state.SkipWithError("no data pack: run from the build tree or set KORDAVINE_BUILD_DIR");
    return;
  }
  HeadlessPlatform platform(PackOptions());
  MatchRunner::Session session(platform);
  MatchChoice choice;
  if (!ChooseFourArmyBattle(&choice)) {
    state.SkipWithError("no four-army battle in the pack");
    return;
  }
  if (!SetUpMatch(platform, choice, state)) return;
  World& w = *GamePlay::world;
  // Fill: every army has the money, and a slot in play is emptied on paper so
  // that it is hired again (its squad stays on the field), until the crowd
  // stands; then the armies fight on without new hires.
  double ignored = 0;
  for (int t = 0; t < 6000 && Living(w) < wanted; ++t) {
    for (size_t a = 0; a < World::bt_hire_id.size() && a < World::bt_troop.size(); ++a) {
      World::bt_money[a] = 100000;
      for (size_t s = 0; s < World::bt_hire_id[a].size() && s < World::bt_troop[a].size(); ++s) {
        if (Living(w) >= wanted) break;
        World::bt_troop[a][s]->num = World::bt_troop[a][s]->reserved = 0;
        w.TryHireTroop(static_cast<int>(a), static_cast<int>(s), true);
      }
    }
    Tick(platform, &ignored, &ignored);
  }
  double step = 0, draw = 0;
  int64_t ticks = 0;
  int counted = 0;
  for (auto _ : state) {
    double s = 0, d = 0;
    Tick(platform, &s, &d);
    state.SetIterationTime(s + d);
    step += s;
    draw += d;
    ++ticks;
    counted += Living(w);
  }
  state.counters["step_us"] = 1e6 * step / static_cast<double>(ticks);
  state.counters["draw_us"] = 1e6 * draw / static_cast<double>(ticks);
  state.counters["characters"] = static_cast<double>(counted) / static_cast<double>(ticks);
}

// ---- Hour: team fights (act 1) AI against AI, match after match, for one
// game hour; every tick drawn. Goal: under 10 s of steps.

void Hour(benchmark::State& state) {
  if (BenchPackDir().empty()) {
    state.SkipWithError("no data pack: run from the build tree or set KORDAVINE_BUILD_DIR");
    return;
  }
  constexpr int64_t kHour = 118800;
  constexpr int64_t kMatchCap = 30000;  // a match that never ends is cut off
  for (auto _ : state) {
    double step = 0, draw = 0;
    int64_t ticks = 0;
    int matches = 0;
    while (ticks < kHour) {
      HeadlessPlatform platform(PackOptions());
      MatchRunner::Session session(platform);
      MatchChoice choice;
      choice.mode = C::mode_vs, choice.act = 1, choice.stage = 0;
      if (!SetUpMatch(platform, choice, state)) return;
      // The player's hero is handed to the computer as well.
      for (const auto& o : GamePlay::world->objZ) {
        if (o->con >= 0) o->con = -1;
      }
      ++matches;
      for (int64_t t = 0; t < kMatchCap && ticks < kHour && GamePlay::world->winWaitC < 81; ++t, ++ticks) {
        Tick(platform, &step, &draw);
      }
    }
    state.SetIterationTime(step + draw);
    state.counters["step_s"] = step;
    state.counters["draw_s"] = draw;
    state.counters["matches"] = matches;
    state.counters["ticks"] = static_cast<double>(ticks);
  }
}

const int kRegistered = [] {
  const std::pair<const char*, const char*> modes[] = {
      {"Match/duel", "--match duel/0/0 --heroes lucas --seed 7"},
      {"Match/mission", "--match mission/0/1 --story story02 --seed 11"},
      {"Match/story", "--match story/0/0 --seed 13"},
      {"Match/battle", "--match battle/0/1 --seed 17"},
  };
  for (const auto& [name, words] : modes) {
    benchmark::RegisterBenchmark(name, [w = std::string(words)](benchmark::State& s) { Match(s, w); })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("Crowd", Crowd)
      ->Arg(50)
      ->Arg(150)
      ->Arg(200)
      ->UseManualTime()
      ->Iterations(600)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Hour", Hour)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
  return 0;
}();

}  // namespace
