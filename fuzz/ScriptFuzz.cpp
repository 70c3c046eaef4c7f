// Headless scripts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzPack.h"
#include "platform/headless/HeadlessScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Made anew for each input, so steps parsed from one input cannot reach the next.
  HeadlessScript script;
  std::string error;
  fuzzpack::Refusing([&] { script.Parse(std::string(data, data + size), &error); });
  return 0;
}
