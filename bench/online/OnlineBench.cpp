// A heart-beat reply at every cap (20 ads, 50 notices, 1000 friends) read,
// checked and applied, the lists stored and the referral list rebuilt.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/Runtime.h"
#include "data/Global.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/GameStatics.h"

namespace {

// Builds the reply as one string of markup and returns its bytes. The text is the same on every
// call, so runs parse identical input.
std::vector<uint8_t> FullBeat() {
  std::string s = "<r><av>9</av>";
  for (int i = 0; i < 20; ++i) {
    s += "<ad><b>http://127.0.0.1:9/pics/ad" + std::to_string(i) + ".png</b><l>http://127.0.0.1:9/land/" +
         std::to_string(i) + "</l></ad>";
  }
  s += "<nv>9</nv>";
  for (int i = 0; i < 50; ++i) {
    // The padding makes titles long: "Notice 7" plus 200 letters is 208 characters.
    s += "<an><t>Notice " + std::to_string(i) + std::string(200, 'n') + "</t><n>More</n><l>http://127.0.0.1:9/n/" +
         std::to_string(i) + "</l></an>";
  }
  s += "<succ/><v>1090</v><hard/>";
  // Codes run from 100000 to 100999, so no two friends share one.
  for (int i = 0; i < 1000; ++i) {
    s += "<rf><n>Friend " + std::to_string(i) + "</n><a>" + std::to_string(i % 8) + "</a><c>" +
         std::to_string(100000 + i) + "</c></rf>";
  }
  s += "<u>12</u></r>";
  return {s.begin(), s.end()};
}

void BM_HeartBeatReplyAtTheCaps(benchmark::State& state) {
  ResetGameStatics();
  HeadlessPlatform platform;
  Runtime::platform = &platform.Bundle();
  Store* store = platform.Bundle().stores->Open("kordavine", "");
  Global::so = store;
  Announcement::init(store);
  InHouseAd::init(store);
  Global::invite_code = "4321";
  // Built once ahead of the loop, so its cost stays out of the timing.
  const std::vector<uint8_t> body = FullBeat();
  for (auto _ : state) {
    // No request is sent here: the result handler is called directly, so the heart beat is marked
    // as under way again before each pass.
    HTTP::requests[HTTP::heart_beat].in_flight = true;
    HTTP::Heart_Beat_Result(body);
    benchmark::DoNotOptimize(Global::referrals.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
  state.counters["friends"] = static_cast<double>(Global::referrals.size());
  // The bundle belongs to the local platform, so the global pointer is cleared before that
  // platform is destroyed and would leave it dangling.
  Runtime::platform = nullptr;
  ResetGameStatics();
}
BENCHMARK(BM_HeartBeatReplyAtTheCaps)->Unit(benchmark::kMicrosecond);

}  // namespace
