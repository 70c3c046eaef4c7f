// Pictures from the net, as the picture downloads decode them: within
// 2048 x 2048, on white.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzPack.h"
#include "online/PicLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  PicLoad::Decode(std::span<const uint8_t>(data, size), &error);
  return 0;
}
