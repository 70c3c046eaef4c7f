// The game map's frames while an in-house ad's picture downloads and
// decodes, headless at 1280 x 720 with the frames never waiting for the
// decoder, as on a device: a sound 2048 x 2048 picture (until the map opens
// the ad), and one whose image data inflates to 1 GiB (until the map counts
// the ad as failed). Each frame is the frame event and the composition, in
// wall time, measured from when the ad falls due on a map that has settled.
// Budget: no frame while the picture downloads and decodes more than 50 ms
// over the median frame of the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/BenchPlatforms.h"
#include "bench/support/HeadlessShell.h"
#include "core/C.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "online/InHouseAd.h"
#include "online/PicLoad.h"
#include "platform/codec/png/Png.h"
#include "shell/AppShell.h"
#include "shell/ShellHost.h"
#include "support/PictureBomb.h"

namespace {

constexpr int kSettleFrames = 40;
constexpr int kMaxFrames = 20000;
constexpr double kBudgetOverMedianMs = 50;

std::vector<uint8_t> SoundPicture() {
  png::Picture p;
  p.width = p.height = 2048;
  p.pixels.resize(size_t{2048} * 2048);
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    const uint32_t x = i % 2048, y = static_cast<uint32_t>(i / 2048);
    p.pixels[i] = 0xFF000000u | (x * 7 & 255) << 16 | (y * 5 & 255) << 8 | ((x ^ y) & 255);
  }
  return png::Encode(p);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Boots past the first run onto the settled map, makes the ad due with the
// picture `body`, and times the map's frames until `over` holds.
void MapFramesWhileTheAdPictureDecodes(benchmark::State& state, const std::vector<uint8_t>& body, bool bomb) {
  std::vector<double> ms, decoding;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TempDir save;
    OnHeadlessShell(save, [&](HeadlessPlatform& platform, ShellHost& host, const std::function<void()>& frame) {
      platform.Bundle().wait_for_workers = false;
      for (int k = 0; k < 8; ++k) frame();
      Global::stages[0][C::mode_duel] = 4;
      Global::intro_done = true;
      AppShell& app = host.App();
      app.SetPage(AppShell::c_gamemap);
      for (int k = 0; k < kSettleFrames; ++k) frame();
      const std::string url = "http://127.0.0.1:9/pics/ad" + std::to_string(run++) + ".png";
      CannedReply reply;
      reply.body = body;
      platform.canned_net()->SetReply(url, reply);
      InHouseAd::bmp_URLs = {url};
      InHouseAd::land_URLs = {"http://127.0.0.1:9/land"};
      InHouseAd::show_i = 0;
      InHouseAd::Save();
      Global::next_ad_date = savevalue::EpochToLocal(savevalue::NowEpoch() - 1000);
      auto over = [&] {
        if (!bomb) return app.page != AppShell::c_gamemap;
        return Global::next_ad_date && savevalue::LocalToEpoch(*Global::next_ad_date) > savevalue::NowEpoch();
      };
      state.ResumeTiming();
      for (int k = 0; k < kMaxFrames && !over(); ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        auto entry = PicLoad::bmp.find(url);
        if (entry != PicLoad::bmp.end() && entry->second.state == PicLoad::kLoading) decoding.push_back(ms.back());
      }
      if (!over()) state.SkipWithError("the ad's picture never came to an end");
    });
  }
  auto worst = [](const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
  const double median = Median(ms);
  state.counters["frames"] = static_cast<double>(ms.size());
  state.counters["median_ms"] = median;
  // Every frame of the run; for the bomb, the frame that counts the ad as
  // failed also flushes the save store twice (the next-ad date, the list).
  state.counters["max_ms"] = worst(ms);
  // The frames from the download's start until its picture or failure is in.
  state.counters["decoding_frames"] = static_cast<double>(decoding.size());
  state.counters["max_decoding_over_median_ms"] = worst(decoding) - median;
  state.counters["budget_over_median_ms"] = kBudgetOverMedianMs;
}

void BM_MapFramesWhileASound2048PictureDecodes(benchmark::State& state) {
  MapFramesWhileTheAdPictureDecodes(state, SoundPicture(), false);
}
BENCHMARK(BM_MapFramesWhileASound2048PictureDecodes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MapFramesWhileA1GiBBombPictureDecodes(benchmark::State& state) {
  MapFramesWhileTheAdPictureDecodes(state, bomb::RgbaPng(2048, 2048, bomb::ZerosStream(uint64_t{1} << 30)), true);
}
BENCHMARK(BM_MapFramesWhileA1GiBBombPictureDecodes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
