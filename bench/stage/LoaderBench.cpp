#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/BenchPack.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/codec/zlib/Zlib.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/GameStatics.h"
#include "sprite/DownloadSlot.h"
#include "sprite/LimbInfoFile.h"
#include "sprite/RecordContainer.h"
#include "sprite/Spt.h"

// Loading a battle stage's whole asset set from the sample data pack, one
// loader call per headless frame, beside its floor: plain zlib and plain libpng
// on the same files and pictures.
// Run from the build tree (the pack is its data/ folder) or set
// KORDAVINE_BUILD_DIR.

namespace {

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

// One whole battle load, the previous one already released; the frames it took.
int LoadBattle(HeadlessPlatform& headless) {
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

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// What the floor does: the files a battle load reads and the pictures it
// decodes, taken from one finished load.
struct FloorWork {
  std::vector<std::filesystem::path> files;
  std::vector<size_t> inflated;             // each file's inflated size, known up front
  std::vector<std::vector<uint8_t>> pngs;   // every picture the load decoded
};

FloorWork MakeFloorWork(HeadlessPlatform& headless, const std::filesystem::path& dir) {
  ResetGameStatics();
  LoadBattle(headless);
  FloorWork work;
  work.files = {dir / "global.dat", dir / "bgi_data/bg0.bgi"};
  for (const auto& p : Global::sptFilesToLoad) work.files.push_back(dir / p);
  for (const auto& p : Global::lmiFilesToLoad) work.files.push_back(dir / p);
  for (const auto& f : work.files) work.inflated.push_back(zlib::Inflate(*RecordContainerReader::OuterBytes(ReadFile(f))).size());
  for (const auto& [path, slot] : Global::bitmapData) {
    auto png = Global::pngByteArray.find(path);
    if (slot.IsLoaded() && png != Global::pngByteArray.end()) work.pngs.push_back(png->second);
  }
  ResetGameStatics();
  return work;
}

// The floor: each file read whole and inflated by plain zlib into a buffer of
// its known size, and each picture decoded by plain libpng into RGBA.
[[gnu::noinline]] void RunFloor(const FloorWork& work) {
  for (size_t k = 0; k < work.files.size(); ++k) {
    const auto bytes = ReadFile(work.files[k]);
    const auto compressed = RecordContainerReader::OuterBytes(bytes);
    std::vector<uint8_t> out(work.inflated[k]);
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &size, compressed->data(), static_cast<uLong>(compressed->size())) != Z_OK) std::abort();
    benchmark::DoNotOptimize(out.data());
  }
  std::vector<uint8_t> rgba;
  for (const auto& png : work.pngs) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) std::abort();
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) std::abort();
    benchmark::DoNotOptimize(rgba.data());
  }
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The loader on the battle stage beside its floor, alternating in every
// iteration so both see the same machine. The time reported is the load's
// alone; releasing the previous load is timed apart ("release_ms").
void BM_LoadBattleStageBesideFloor(benchmark::State& state) {
  const auto dir = BenchPackDir();
  if (dir.empty()) {
    state.SkipWithError("no data pack");
    return;
  }
  trace::SetSink([](const std::string&) {});
  HeadlessOptions options;
  options.package_dir = dir.string();
  HeadlessPlatform headless(options);
  Runtime::platform = &headless.Bundle();
  const FloorWork work = MakeFloorWork(headless, dir);
  LoadBattle(headless);  // the first load also fills the run-long tables
  double load = 0, floor = 0, release = 0;
  int frames = 0;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    ResetGameStatics();
    release += Seconds(t);
    t = std::chrono::steady_clock::now();
    frames = LoadBattle(headless);
    const double one = Seconds(t);
    load += one;
    t = std::chrono::steady_clock::now();
    RunFloor(work);
    floor += Seconds(t);
    state.SetIterationTime(one);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = load / n * 1000;
  state.counters["floor_ms"] = floor / n * 1000;
  state.counters["ratio"] = load / floor;
  state.counters["release_ms"] = release / n * 1000;
  state.counters["frames"] = frames;
  state.counters["files"] = static_cast<double>(work.files.size());
  state.counters["pictures"] = static_cast<double>(work.pngs.size());
  Runtime::platform = nullptr;
  ResetGameStatics();
  trace::SetSink({});
}

BENCHMARK(BM_LoadBattleStageBesideFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
