// Whole-process figures of the built program, each beside its budget and the
// ratio of the two: the headless start to its first frame, the window to its
// drawn cover on an X display, the peak memory of a duel and a battle played
// headless, and the peak memory of a long run of rounds against its first ten. Every run is a new process, as a player starts one; wall
// time from the spawn to the exit, peak resident memory as the kernel counts
// it for the child.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace {

struct Run {
  double wall_ms = 0;  // to the exit, or to the marker line when one is given
  double peak_mb = 0;  // MiB
  int status = -1;
};

// Spawns `args` with `extra_env` added, its output thrown away, and waits for
// it. With a `marker`, the time taken is the time to the first line of its
// error stream that holds the marker (-1 when none does).
Run Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env = {},
          const std::string& marker = "") {
  std::vector<std::string> env_strings(extra_env);
  for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);
  std::vector<char*> env, argv;
  for (auto& s : env_strings) env.push_back(s.data());
  env.push_back(nullptr);
  std::vector<std::string> arg_strings(args);
  for (auto& s : arg_strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  int err[2] = {-1, -1};
  if (marker.empty() || pipe(err) != 0) {
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, err[0]);
  }
  Run run;
  const auto start = std::chrono::steady_clock::now();
  auto since = [&start] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (err[1] >= 0) close(err[1]);
  if (rc != 0) {
    if (err[0] >= 0) close(err[0]);
    return run;
  }
  double marked = -1;
  if (err[0] >= 0) {
    // Read to the end, so the child never blocks on a full pipe.
    std::string line;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(err[0], buffer, sizeof buffer)) > 0) {
      for (ssize_t i = 0; i < n && marked < 0; ++i) {
        if (buffer[i] != '\n') {
          line += buffer[i];
          continue;
        }
        if (line.find(marker) != std::string::npos) marked = since();
        line.clear();
      }
    }
    close(err[0]);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.wall_ms = marker.empty() ? since() : marked;
  run.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// Runs `args` once untimed, then once an iteration, and reports the median
// wall time (as the iteration time) and the largest peak, each beside its
// budget (0: none) and the ratio.
void Measure(benchmark::State& state, const std::vector<std::string>& args, double budget_ms, double budget_mb,
             const std::vector<std::string>& env = {}, const std::string& marker = "") {
  if (const Run first = Spawn(args, env, marker); first.status != 0 || first.wall_ms < 0) {
    state.SkipWithError(("exit status " + std::to_string(first.status) + " of " + args[0] +
                         (first.wall_ms < 0 ? ", no line with \"" + marker + "\"" : std::string()))
                            .c_str());
    return;
  }
  std::vector<double> walls;
  double peak = 0;
  for (auto _ : state) {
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
// one started here and ended when the benchmark is done.
class Display {
 public:
  Display() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
      name_ = d;
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // Xvfb writes its display number once it listens.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~Display() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  pid_t pid_ = -1;
};

const std::string kProgram = KORDAVINE_EXE;

// `kordavine --headless --frames 1`: start-up, the save store made, the art
// read, StartUp run. Budget 60 ms and 40 MB in the release build.
void BM_HeadlessFirstFrame(benchmark::State& state) {
  Measure(state, {kProgram, "--headless", "--frames", "1"}, 60, 40);
}
BENCHMARK(BM_HeadlessFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// The window from the spawn to its drawn cover: frame 7 is the first that
// shows the whole cover. A script action the window cannot play, put on frame
// 8, writes its trace line as soon as frame 7 is presented; that line stops
// the clock, so the program's ending is not counted. The save store is made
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
          {kProgram, "--frames", "9", "--script", script, "--data-dir", (save.path() / "data").string()}, 500, 0,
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
// it did (no card is used up), so the rounds after the first repeat.
constexpr int kRoundFrames = 840;

std::string RoundsScript(int rounds) {
  std::ostringstream s;
  auto tap = [&s](int frame, int x, int y) {
    s << "frame " << frame << " touch_begin 1 " << x << " " << y << "\n"
      << "frame " << frame << " pointer_down " << x << " " << y << "\n"
      << "frame " << frame + 1 << " touch_end 1 " << x << " " << y << "\n"
      << "frame " << frame + 1 << " pointer_up " << x << " " << y << "\n";
  };
  tap(8, 640, 360);  // the cover
  struct Tap {
    int frame, x, y;
  };
  static constexpr Tap kTaps[] = {{0, 152, 359},    {10, 1085, 512},  {45, 278, 450},  {60, 211, 200},
                                  {70, 1110, 472},  {80, 105, 190},   {90, 1110, 472}, {100, 420, 190},
                                  {110, 1110, 472}, {160, 640, 659}};
  static constexpr Tap kEnd[] = {{580, 1279, 1}, {600, 510, 647}, {620, 500, 423}, {790, 640, 532}, {810, 496, 679}};
  for (int r = 0; r < rounds; ++r) {
    const int at = 20 + r * kRoundFrames;
    for (const Tap& t : kTaps) tap(at + t.frame, t.x, t.y);
    s << "frame " << at + 220 << " key_down right\n";
    for (int f = at + 222; f < at + 540; f += 6)
      s << "frame " << f << " key_down j\nframe " << f + 2 << " key_up j\n";
    s << "frame " << at + 540 << " key_up right\n";
    for (const Tap& t : kEnd) tap(at + t.frame, t.x, t.y);
  }
  return s.str();
}

// Memory over a long run: `state.range(0)` rounds of map, setup, fight,
// results and map again, played headless in one process, and the first ten
// of them alone in another. Both read the whole script, which the program
// holds from start to end, so that only what the rounds leave behind tells
// the two apart. The long run's peak should end within 10 % of the ten
// rounds' peak (budget ratio 1.10).
void BM_LongRunPeak(benchmark::State& state) {
  const int rounds = static_cast<int>(state.range(0));
  auto play = [rounds](int played, Run* run) {
    TempDir dir;
    const std::string save = (dir.path() / "save").string();
    const Run made = Spawn({KORDAVINE_SAVEPREP_EXE, "--data-dir", save, "--act", "1", "--stages",
                            "duel=3,mission=1,vs=3,battle=1", "--heroes", "drew,jenny", "--intro-done",
                            "--tutorial-done", "10", "--cards", "3", "--lang", "en"});
    if (made.status != 0) return "the save tool failed";
    const std::string script = (dir.path() / "rounds.script").string();
    std::ofstream(script) << RoundsScript(rounds);
    *run = Spawn({kProgram, "--headless", "--frames", std::to_string(40 + played * kRoundFrames), "--script", script,
                  "--data-dir", save});
    return run->status == 0 ? "" : "the game failed";
  };
  Run first, whole;
  for (auto _ : state) {
    const char* error = play(10, &first);
    if (!*error) error = play(rounds, &whole);
    if (*error) {
      state.SkipWithError(error);
      return;
    }
    state.SetIterationTime(whole.wall_ms / 1000);
  }
  state.counters["rounds"] = rounds;
  state.counters["peak10_MiB"] = first.peak_mb;
  state.counters["peak_MiB"] = whole.peak_mb;
  state.counters["ratio"] = whole.peak_mb / first.peak_mb;
  state.counters["budget_ratio"] = 1.10;
}
BENCHMARK(BM_LongRunPeak)->Arg(300)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
