// The global data file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzPack.h"
#include "data/Global.h"

// Runs once before the first input, so the sink is silent by the first refusal.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzpack::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  // Only a std::exception counts as a refusal; a crash ends the run.
  fuzzpack::Refusing([&] { Global::LoadGlobalDatFromCompressedBytes(bytes); });
  return 0;
}
