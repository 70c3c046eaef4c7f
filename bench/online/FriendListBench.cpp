// The friend list built with 1000 friends (the reply's cap) at 1280 x 720,
// headless: the one frame that draws the whole table into the box's picture,
// then composites the stage. Rows below the box are not drawn.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/support/HeadlessShell.h"
#include "data/Global.h"
#include "shell/AppShell.h"
#include "shell/ShellHost.h"

namespace {

constexpr int kIdleFrames = 8;
constexpr int kFriends = 1000;

void BM_FriendListBuildWith1000Friends(benchmark::State& state) {
  TempDir save;
  OnHeadlessShell(save, [&](ShellHost& host, const std::function<void()>& frame) {
    for (int k = 0; k < kIdleFrames; ++k) frame();
    Global::invite_code = "4321";
    Global::player_name = "Kim";
    for (int i = 0; i < kFriends; ++i) {
      const std::string code = std::to_string(100000 + i);
      Global::referrals[code] = ReferralEntry{"Friend " + std::to_string(i), i % 9, code, 0};
    }
    Global::referral_num = kFriends;
    AppShell& app = host.App();
    for (auto _ : state) {
      state.PauseTiming();
      app.ButtonsClear();
      app.UIClear();
      app.UITextClear();
      app.SetPage(AppShell::c_friendlist);
      state.ResumeTiming();
      frame();
    }
    state.counters["rows"] = static_cast<double>(app.rf_referrals.size());
  });
}
BENCHMARK(BM_FriendListBuildWith1000Friends)->Unit(benchmark::kMillisecond);

}  // namespace
