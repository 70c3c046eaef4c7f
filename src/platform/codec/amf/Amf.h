#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codec/amf/AmfValue.h"

// AMF0 and AMF3 readers and writers. Readers check every length against the
// bytes left, every reference against its table and nesting against
// `max_depth`, and throw DecodeError; they never allocate more than the input
// can justify.
namespace amf {

struct ReadOptions {
  int max_depth = 64;
};

// Reads one value from the front of `bytes`; `consumed` receives the bytes used.
Value Read3(std::span<const uint8_t> bytes, size_t* consumed = nullptr, const ReadOptions& options = {});
Value Read0(std::span<const uint8_t> bytes, size_t* consumed = nullptr, const ReadOptions& options = {});

// Writes one value, with string, trait and object reference tables.
Bytes Write3(const Value& value);
Bytes Write0(const Value& value);

}  // namespace amf
