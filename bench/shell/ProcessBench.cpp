// Whole-process figures of the built program, each beside its budget and the
// ratio of the two: the headless start to its first frame, the window to its
// drawn cover on an X display, the peak memory of a duel and a battle played
// headless, and the peak memory of a long run of rounds against its first
// ten. Every run is a new process, as a player starts one; wall time from the
// spawn to the exit, peak resident memory as the kernel counts it for the child.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

struct Run {
  double wall_ms = 0;  // to the exit, or to the marker line when one is given
  double peak_mb = 0;  // MiB
  int status = -1;
};

// Runs `args` with `extra_env` added, its output thrown away, and waits for
// it. With a `marker`, the time taken is the time to the first line of its
// error stream that holds the marker (-1 when none does).
Run Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env = {},
          const std::string& marker = "") {
  SpawnOptions options;
  options.env = extra_env;
  double marked = -1;
  if (!marker.empty()) {
    options.err_line = [&](const std::string& line, double ms) {
      if (marked < 0 && line.find(marker) != std::string::npos) marked = ms;
    };
  }
  const Spawned spawned = SpawnProgram(args, options);
  return Run{marker.empty() ? spawned.wall_ms : marked, spawned.peak_mib, spawned.status};
}

// Runs `args` once untimed, then once an iteration, and reports the median
// wall time (as the iteration time) and the largest peak, each beside its
// budget (0: none) and the ratio. `before_each` runs, untimed, before every run.
void Measure(benchmark::State& state, const std::vector<std::string>& args, double budget_ms, double budget_mb,
             const std::vector<std::string>& env = {}, const std::string& marker = "",
             const std::function<void()>& before_each = {}) {
  if (before_each) before_each();
  if (const Run first = Spawn(args, env, marker); first.status != 0 || first.wall_ms < 0) {
    state.SkipWithError(("exit status " + std::to_string(first.status) + " of " + args[0] +
                         (first.wall_ms < 0 ? ", no line with \"" + marker + "\"" : std::string()))
                            .c_str());
    return;
  }
  std::vector<double> walls;
  double peak = 0;
  for (auto _ : state) {
    if (before_each) before_each();
    const Run run = Spawn(args, env, marker);
    if (run.status != 0 || run.wall_ms < 0) {
      state.SkipWithError(("exit status " + std::to_string(run.status)).c_str());
      return;
    }
    state.SetIterationTime(run.wall_ms / 1000);
    walls.push_back(run.wall_ms);
    peak = std::max(peak, run.peak_mb);
  }
  std::sort(walls.begin(), walls.end());
  const double median = walls[walls.size() / 2];
  state.counters["wall_ms"] = median;
  if (budget_ms > 0) {
    state.counters["budget_ms"] = budget_ms;
    state.counters["ratio_ms"] = median / budget_ms;
  }
  state.counters["peak_MiB"] = peak;
  if (budget_mb > 0) {
    state.counters["budget_MiB"] = budget_mb;
    state.counters["ratio_MiB"] = peak / budget_mb;
  }
}

// An X display for the window: the one the environment names, else a virtual
// one started here (it writes its number once it listens) and ended when the
// benchmark is done.
class Display {
 public:
  Display() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
      name_ = d;
      return;
    }
    xvfb_ = std::make_unique<BackgroundProgram>(
        std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, false,
        10000);
    if (!xvfb_->FirstLine().empty()) name_ = ":" + xvfb_->FirstLine();
  }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  std::unique_ptr<BackgroundProgram> xvfb_;
};

const std::string kProgram = KORDAVINE_EXE;

// `kordavine --headless --frames 1`: start-up, the save store made, the art
// read, StartUp run. Budget 60 ms and 40 MB in the release build.
void BM_HeadlessFirstFrame(benchmark::State& state) {
  Measure(state, {kProgram, "--headless", "--frames", "1"}, 60, 40);
}
BENCHMARK(BM_HeadlessFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// The same on a save folder, whose store waits for the disk at every commit:
// a new player's first start into an empty folder (0), and a start on the
// save a first start left (1). Budget 60 ms.
void BM_HeadlessFirstFrameOnSaveFolder(benchmark::State& state) {
  TempDir save;
  const std::filesystem::path folder = save.path() / "save";
  const bool first_start = state.range(0) == 0;
  Measure(state, {kProgram, "--headless", "--frames", "1", "--data-dir", folder.string()}, 60, 40, {}, "",
          [&] {
            if (first_start) std::filesystem::remove_all(folder);
          });
}
BENCHMARK(BM_HeadlessFirstFrameOnSaveFolder)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

// The window from the spawn to its drawn cover: frame 7 is the first that
// shows the whole cover. A script action the window cannot play, put on frame
// 8, writes its trace line (--trace) as soon as frame 7 is presented; that
// line stops the clock, so the program's ending is not counted. The save store is made
// by the untimed first run, as on a device the game has run on. Budget 0.5 s.
void BM_WindowToDrawnCover(benchmark::State& state) {
  Display display;
  if (display.Name().empty()) {
    state.SkipWithError("no X display: none in DISPLAY and Xvfb could not be started");
    return;
  }
  TempDir save;
  const std::string script = (save.path() / "cover.script").string();
  std::ofstream(script) << "frame 8 advance_ms 0\n";
  Measure(state,
          {kProgram, "--frames", "9", "--trace", "--script", script, "--data-dir", (save.path() / "data").string()}, 500,
          0,
          {"DISPLAY=" + display.Name()}, "script: frame 8:");
}
BENCHMARK(BM_WindowToDrawnCover)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The peak memory of whole matches played headless: the first duel (budget
// 80 MB) and a battle for 3000 ticks (budget 160 MB).
void BM_DuelPeak(benchmark::State& state) {
  TempDir save;
  Measure(state, {kProgram, "--headless", "--match", "duel/0/0", "--data-dir", save.path().string()}, 0, 80);
}
BENCHMARK(BM_DuelPeak)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BattlePeak(benchmark::State& state) {
  TempDir save;
  Measure(state, {kProgram, "--headless", "--match", "battle/1/0", "--ticks", "3000", "--data-dir", save.path().string()},
          0, 160);
}
BENCHMARK(BM_BattlePeak)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One round from the map of act index 1 and back: the battle icon, FIGHT, the
// three slots filled in the hero list (drew, lucas, jenny), no card, FIGHT;
// the stick right and J every six frames, then the pause corner, Surrender
// and its confirmation; OK for a level-up where one comes, and Done. Each
// round takes kRoundFrames frames and leaves the save as the round before
// it did (no card is used up), so the rounds after the first repeat. Before
// each tap the script asks for the status line, whose page must be the one
// the tap is meant for, so taps that no longer land where they should stop
// the run instead of timing something else.
constexpr int kRoundFrames = 840;

// Pages as the status line numbers them (shell/AppShell.h).
constexpr int kCover = 12, kFight = 14, kMap = 100, kHeroList = 101, kSetup = 103, kResults = 105;

struct Tap {
  int frame, x, y;
  int page;  // the page the tap is made on
};
constexpr Tap kCoverTap = {8, 640, 360, kCover};
constexpr Tap kTaps[] = {{0, 152, 359, kMap},        {10, 1085, 512, kMap},      {45, 278, 450, kSetup},
                         {60, 211, 200, kHeroList},  {70, 1110, 472, kHeroList}, {80, 105, 190, kHeroList},
                         {90, 1110, 472, kHeroList}, {100, 420, 190, kHeroList}, {110, 1110, 472, kHeroList},
                         {160, 640, 659, kSetup}};
constexpr Tap kEnd[] = {{580, 1279, 1, kFight},    {600, 510, 647, kFight}, {620, 500, 423, kFight},
                        {790, 640, 532, kResults}, {810, 496, 679, kResults}};

struct Rounds {
  std::string script;
  std::vector<std::pair<int, int>> checks;  // (frame, page) of each status line the script asks for
};

Rounds RoundsScript(int rounds) {
  Rounds out;
  std::ostringstream s;
  auto tap = [&](int frame, const Tap& t) {
    s << "frame " << frame << " status\n"
      << "frame " << frame << " touch_begin 1 " << t.x << " " << t.y << "\n"
      << "frame " << frame << " pointer_down " << t.x << " " << t.y << "\n"
      << "frame " << frame + 1 << " touch_end 1 " << t.x << " " << t.y << "\n"
      << "frame " << frame + 1 << " pointer_up " << t.x << " " << t.y << "\n";
    out.checks.emplace_back(frame, t.page);
  };
  tap(kCoverTap.frame, kCoverTap);
  for (int r = 0; r < rounds; ++r) {
    const int at = 20 + r * kRoundFrames;
    for (const Tap& t : kTaps) tap(at + t.frame, t);
    s << "frame " << at + 220 << " key_down right\n";
    for (int f = at + 222; f < at + 540; f += 6)
      s << "frame " << f << " key_down j\nframe " << f + 2 << " key_up j\n";
    s << "frame " << at + 540 << " key_up right\n";
    for (const Tap& t : kEnd) tap(at + t.frame, t);
  }
  // Done of the last round leads back to the map.
  const int end = 20 + rounds * kRoundFrames;
  s << "frame " << end << " status\n";
  out.checks.emplace_back(end, kMap);
  out.script = s.str();
  return out;
}

// Empty when the status lines of a run of `frames` frames name the pages
// `rounds` meant (the last line, after the last frame, is not one asked for);
// else what differs.
std::string CheckPages(const std::string& out, const Rounds& rounds, int frames) {
  std::vector<std::pair<int, int>> want;
  for (const auto& check : rounds.checks) {
    if (check.first < frames) want.push_back(check);
  }
  std::istringstream lines(out);
  size_t k = 0;
  for (std::string line; std::getline(lines, line); ++k) {
    if (line.rfind("page=", 0) != 0) return "not a status line: " + line;
    const int page = std::atoi(line.c_str() + 5);
    if (k < want.size() && page != want[k].second) {
      return "before frame " + std::to_string(want[k].first) + " the page is " + std::to_string(page) + ", not " +
             std::to_string(want[k].second);
    }
  }
  return k == want.size() + 1 ? "" : std::to_string(k) + " status lines, not " + std::to_string(want.size() + 1);
}

// Memory over a long run: `state.range(0)` rounds of map, setup, fight,
// results and map again, played headless in one process, and the first ten
// of them alone in another. Both read the whole script, which the program
// holds from start to end, so that only what the rounds leave behind tells
// the two apart. The long run's peak should end within 10 % of the ten
// rounds' peak (budget ratio 1.10).
void BM_LongRunPeak(benchmark::State& state) {
  const int rounds = static_cast<int>(state.range(0));
  const Rounds script = RoundsScript(rounds);
  auto play = [&script](int played, Spawned* run) -> std::string {
    TempDir dir;
    const std::string save = (dir.path() / "save").string();
    const Spawned made = SpawnProgram({KORDAVINE_SAVEPREP_EXE, "--data-dir", save, "--act", "1", "--stages",
                                       "duel=3,mission=1,vs=3,battle=1", "--heroes", "drew,jenny", "--intro-done",
                                       "--tutorial-done", "10", "--cards", "3", "--lang", "en"});
    if (made.status != 0) return "the save tool failed";
    const std::string path = (dir.path() / "rounds.script").string();
    std::ofstream(path) << script.script;
    const int frames = 40 + played * kRoundFrames;
    SpawnOptions options;
    options.keep_out = true;
    *run = SpawnProgram({kProgram, "--headless", "--frames", std::to_string(frames), "--script", path, "--data-dir",
                         save},
                        options);
    if (run->status != 0) return "the game failed with " + std::to_string(run->status);
    const std::string wrong = CheckPages(run->out, script, frames);
    return wrong.empty() ? "" : std::to_string(played) + " rounds: " + wrong;
  };
  Spawned first, whole;
  for (auto _ : state) {
    std::string error = play(10, &first);
    if (error.empty()) error = play(rounds, &whole);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(whole.wall_ms / 1000);
  }
  state.counters["rounds"] = rounds;
  state.counters["peak10_MiB"] = first.peak_mib;
  state.counters["peak_MiB"] = whole.peak_mib;
  state.counters["ratio"] = whole.peak_mib / first.peak_mib;
  state.counters["budget_ratio"] = 1.10;
}
BENCHMARK(BM_LongRunPeak)->Arg(300)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
