// PNG pictures.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzPack.h"
#include "platform/codec/png/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The picture is discarded: returning and throwing a std::exception both end the input normally.
  fuzzpack::Refusing([&] { png::Decode(std::span<const uint8_t>(data, size)); });
  return 0;
}
