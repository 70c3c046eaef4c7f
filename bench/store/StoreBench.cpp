// Latency of a save: the game sets a key and flushes at once, or writes a
// batch of keys (a progress import) and flushes once.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/SqliteStore.h"

namespace {

// Owns a uniquely named folder under the system's temporary directory and deletes it with its
// contents on destruction.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kordavine-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern itself; on failure path_ stays empty
    // and the destructor removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    // The error_code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

amf::Value ProgressValue(int i) {
  auto o = std::make_shared<amf::Object>();
  o->dynamic = true;
  o->Set("lv", amf::Value(static_cast<int32_t>(1000 * (i % 30) + 512)));
  o->Set("name", amf::Value("slot " + std::to_string(i)));
  return amf::Value(o);
}

void BM_SetFlushOneKey(benchmark::State& state) {
  // Declared before the provider and so destroyed after it: the folder is removed only once the
  // provider using it is gone.
  ScratchFolder folder;
  SqliteStoreProvider provider((folder.path() / "store.db").string());
  Store* so = provider.Open("kordavine", "");
  if (so == nullptr) {
    state.SkipWithError("cannot open the store");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    // Counts up so that each flush has a changed value to write.
    so->Set("total_win", amf::Value(static_cast<int32_t>(++i)));
    if (!so->Flush()) {
      state.SkipWithError("flush failed");
      return;
    }
  }
}
BENCHMARK(BM_SetFlushOneKey)->Unit(benchmark::kMillisecond);

void BM_SetFlushBatch(benchmark::State& state) {
  ScratchFolder folder;
  SqliteStoreProvider provider((folder.path() / "store.db").string());
  Store* so = provider.Open("kordavine", "");
  if (so == nullptr) {
    state.SkipWithError("cannot open the store");
    return;
  }
  const int keys = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    ++round;
    // Adding round changes every key's value in each iteration: the name under lv0 is "slot 1" in
    // the first and "slot 2" in the second.
    for (int k = 0; k < keys; ++k) so->Set("lv" + std::to_string(k), ProgressValue(k + round));
    if (!so->Flush()) {
      state.SkipWithError("flush failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_SetFlushBatch)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
