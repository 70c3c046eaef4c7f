// Limb-picture files.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzPack.h"
#include "data/Global.h"
#include "sprite/LimbInfoFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzpack::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzpack::Refusing(
      [&] { LimbInfoFile::LoadFromCompressedBytes(std::span<const uint8_t>(data, size), "lmi_data/fuzz.lmi"); });
  // Reached after a refusal too, since Refusing() swallows the exception. Entries left here would
  // carry into the next input and make a result depend on input order.
  Global::limbInfoFile.clear();
  Global::pngByteArray.clear();
  Global::r0.clear();
  return 0;
}
