#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/codec/zlib/Zlib.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sprite/DownloadSlot.h"
#include "sprite/LimbInfoFile.h"
#include "sprite/RecordContainer.h"
#include "sprite/Spt.h"

// Loading a battle stage's whole asset set from the sample data pack, one
// loader call per headless frame, beside the bare inflating of the same files.
// Run from the build tree (the pack is its data/ folder) or set
// KORDAVINE_BUILD_DIR.

namespace {

std::filesystem::path PackDir() {
  if (const char* build = std::getenv("KORDAVINE_BUILD_DIR")) return std::filesystem::path(build) / "data";
  for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "data" / "global.dat")) return dir / "data";
    if (dir == dir.parent_path()) break;
  }
  return {};
}

void ResetAll() {
  Global::Reset();
  G::Reset();
  Spt::Reset();
  LimbInfoFile::Reset();
  DownloadSlot::Reset();
}

bool ChooseFirstBattle() {
  const auto& stages = Global::stage_setting[0][Global::s_battle];
  for (size_t n = 0; n < stages.size(); ++n) {
    if (!stages[n].Has(7) || stages[n].backgrounds.empty()) continue;
    Global::playing_act = 0;
    Global::playing_mode = Global::s_battle;
    Global::playing_round = static_cast<int>(n);
    return true;
  }
  return false;
}

// One whole battle load; the frames it took.
int LoadBattle(HeadlessPlatform& headless) {
  ResetAll();
  ChooseFirstBattle();
  Global::gamesetup_hero = {"lucas"};
  Global::StartLoad();
  int frames = 0;
  while (Global::loading && frames < 5000) {
    headless.RunFrame([](Platform&) {
      Global::Loading();
      DownloadSlot::Poll();
      Global::RunPngDecodes();
    });
    ++frames;
  }
  return frames;
}

void BM_LoadBattleStage(benchmark::State& state) {
  const auto dir = PackDir();
  if (dir.empty()) {
    state.SkipWithError("no data pack");
    return;
  }
  trace::SetSink([](const std::string&) {});
  HeadlessOptions options;
  options.package_dir = dir.string();
  HeadlessPlatform headless(options);
  Runtime::platform = &headless.Bundle();
  int frames = 0;
  for (auto _ : state) frames = LoadBattle(headless);
  state.counters["frames"] = frames;
  state.counters["pictures"] = static_cast<double>(Global::bmpFilesToLoad.size());
  Runtime::platform = nullptr;
  ResetAll();
  trace::SetSink({});
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files a battle load reads, from a finished load.
std::vector<std::filesystem::path> BattleFiles(const std::filesystem::path& dir) {
  trace::SetSink([](const std::string&) {});
  HeadlessOptions options;
  options.package_dir = dir.string();
  HeadlessPlatform headless(options);
  Runtime::platform = &headless.Bundle();
  LoadBattle(headless);
  std::vector<std::filesystem::path> files = {dir / "global.dat", dir / "bgi_data/bg0.bgi"};
  for (const auto& p : Global::sptFilesToLoad) files.push_back(dir / p);
  for (const auto& p : Global::lmiFilesToLoad) files.push_back(dir / p);
  Runtime::platform = nullptr;
  ResetAll();
  trace::SetSink({});
  return files;
}

void BM_InflateBattleFiles(benchmark::State& state) {
  const auto dir = PackDir();
  if (dir.empty()) {
    state.SkipWithError("no data pack");
    return;
  }
  std::vector<std::shared_ptr<amf::Bytes>> compressed;
  for (const auto& f : BattleFiles(dir)) compressed.push_back(RecordContainerReader::OuterBytes(ReadFile(f)));
  for (auto _ : state) {
    for (const auto& c : compressed) benchmark::DoNotOptimize(zlib::Inflate(*c));
  }
  state.counters["files"] = static_cast<double>(compressed.size());
}

BENCHMARK(BM_LoadBattleStage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateBattleFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
