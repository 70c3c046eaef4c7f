// Frames while a heart beat's reply never ends: the fake game server streams
// a reply without end to beat.php while the headless shell runs the cover
// over the real net, a frame about every 17 ms, until the request has failed
// and 30 frames more. Counters: the median frame, the worst frame and its
// excess over the median (budget 50 ms), and the frames until the failure.
// Arg 0: the transport's caps as the game sets them (512 KiB + 1 for a server
// reply); arg 1: a server reply allowed 8 MiB, as the picture cap is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "bench/support/BenchPlatforms.h"
#include "data/Global.h"
#include "data/ServerSettings.h"
#include "online/HTTP.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/net/CurlNet.h"
#include "shell/ShellHost.h"
#include "support/FakeServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

struct FrameTimes {
  std::vector<double> ms;
  int until_failed = -1;
};

FrameTimes RunEndlessBeat(size_t post_cap) {
  FrameTimes out;
  FakeServerProcess server;
  if (!server.Running()) return out;
  TempDir save;
  HeadlessPlatform platform(FreshHeadlessOptions(save));
  ServerSettings::Current().server_root = server.Root();
  CurlNetSettings settings;
  settings.package_dir = KORDAVINE_PACK_DIR;
  settings.max_post_bytes = post_cap;
  platform.SetNet(std::make_unique<CurlNet>(settings));
  ShellHost host(platform.Bundle());
  const Stage& stage = platform.display().GetStage();
  Bitmap shown(stage.Width(), stage.Height(), false, 0xFF000000u);
  auto frame = [&] {
    const auto start = Clock::now();
    platform.RunFrame([&](Platform&) { host.Frame(); });
    CompositeStage(stage, shown);
    benchmark::DoNotOptimize(shown.Data());
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(17));
    return ms;
  };
  auto frames_until = [&](const std::function<bool()>& done, std::vector<double>* times) {
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (!done() && Clock::now() < limit) {
      const double ms = frame();
      if (times) times->push_back(ms);
    }
    return done();
  };
  // The code first, so the driver beats.
  if (!frames_until([] { return !Global::invite_code.empty(); }, nullptr)) return out;
  if (!server.Next("beat.php", "endless")) return out;
  Global::SetNextBeatTime(0);
  if (!frames_until([] { return HTTP::requests[HTTP::heart_beat].failed; }, &out.ms)) return out;
  out.until_failed = static_cast<int>(out.ms.size());
  for (int k = 0; k < 30; ++k) out.ms.push_back(frame());
  return out;
}

void BM_FramesDuringAnEndlessBeatReply(benchmark::State& state) {
  const size_t cap = state.range(0) == 0 ? CurlNetSettings{}.max_post_bytes : CurlNetSettings{}.max_download_bytes;
  FrameTimes t;
  for (auto _ : state) t = RunEndlessBeat(cap);
  if (t.until_failed < 0) {
    state.SkipWithError("the beat never failed (or no fake server)");
    return;
  }
  std::vector<double> sorted = t.ms;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2], worst = sorted.back();
  state.counters["median_ms"] = median;
  state.counters["worst_ms"] = worst;
  state.counters["over_median_ms"] = worst - median;
  state.counters["budget_ms"] = 50;
  state.counters["frames_to_fail"] = t.until_failed;
  state.counters["cap_KiB"] = static_cast<double>(cap) / 1024;
}
BENCHMARK(BM_FramesDuringAnEndlessBeatReply)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
