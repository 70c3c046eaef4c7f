// The stage file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzPack.h"
#include "data/Global.h"
#include "stage/BgInfoFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzpack::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  fuzzpack::Refusing([&] { BgInfoFile::LoadFromCompressedBytes(bytes, "bgi_data/bg0.bgi"); });
  // Both registries are emptied whether the load succeeded or threw, so the next input, loaded
  // under the same path, does not meet this one's entries.
  Global::bgInfoFile.clear();
  Global::bg.clear();
  return 0;
}
