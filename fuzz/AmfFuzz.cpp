// AMF3 and AMF0 values: the bytes read as one value of each encoding.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzPack.h"
#include "platform/codec/amf/Amf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  fuzzpack::Refusing([&] {
    size_t consumed = 0;
    const amf::Value v = amf::Read3(bytes, &consumed);
    // What was read writes back and reads again.
    const amf::Bytes again = amf::Write3(v);
    amf::Read3(again);
  });
  fuzzpack::Refusing([&] { amf::Read0(bytes); });
  return 0;
}
