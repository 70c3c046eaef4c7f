// A stored value: the bytes read as the save store reads a row, then given to
// every key of the progress at once for the load.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzPack.h"
#include "data/Global.h"
#include "platform/codec/amf/Amf.h"

namespace {
std::vector<std::string> keys;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzpack::Quiet();
  fuzzpack::MemoryStore first_run;
  Global::LoadGameSaveData(first_run);
  keys = first_run.Keys();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  fuzzpack::Refusing([&] {
    size_t consumed = 0;
    const amf::Value value = amf::Read3(bytes, &consumed);
    if (consumed != bytes.size()) return;
    fuzzpack::MemoryStore store;
    for (const std::string& key : keys) store.Set(key, value);
    Global::LoadGameSaveData(store);
  });
  return 0;
}
