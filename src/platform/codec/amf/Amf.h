#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/codec/amf/AmfValue.h"

// AMF0 and AMF3 readers and writers. Readers check every length against the
// bytes left, every reference against its table and nesting against
// `max_depth`, the number of values against `max_values`, and throw
// DecodeError; they never allocate more than the input can justify. A
// reference to a value still being read (a cycle) is refused, and so is input
// whose references would make the value, walked as a tree, more than about 64
// times the input's size.
//
// Read forms: AMF3 integers read as Type::Integer, every AMF0 number as
// Type::Double; int vectors hold Integer items, uint and double vectors Double
// items. AMF0 objects (anonymous or typed) read as dynamic objects without
// sealed names. An ECMA array's keys "0", "1", ... in order fill the dense part.
//
// Write forms: Integer values outside the 29-bit range are written as doubles;
// object members that the sealed names do not list are written as dynamic
// members. The AMF0 writer switches to AMF3 for the values AMF0 has no marker
// for (XmlDoc, byte arrays, vectors, dictionaries, externalizable objects).
namespace amf {

struct ReadOptions {
  int max_depth = 64;
  // Values one read may make. Each takes 40 to 100 bytes of memory however
  // few bytes of input it came from (a null is one), so a large input of
  // small values would otherwise cost gigabytes; the largest record of the
  // game's data files holds about half a million.
  uint64_t max_values = uint64_t{4} << 20;
};

// A value the encodings cannot carry (a member name too long for AMF0, an
// externalizable object with neither writer nor payload).
struct EncodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads one value from the front of `bytes`; `consumed` receives the bytes used.
Value Read3(std::span<const uint8_t> bytes, size_t* consumed = nullptr, const ReadOptions& options = {});
Value Read0(std::span<const uint8_t> bytes, size_t* consumed = nullptr, const ReadOptions& options = {});

// Writes one value, with string, trait and object reference tables.
Bytes Write3(const Value& value);
Bytes Write0(const Value& value);

namespace detail {
class Amf3Decoder;
class Amf3Encoder;
}  // namespace detail

// The stream as an externalizable class's reader sees it: big-endian
// primitives and nested AMF3 values that share the enclosing reference tables.
class ExternalInput {
 public:
  explicit ExternalInput(detail::Amf3Decoder& decoder) : decoder_(decoder) {}
  uint8_t ReadU8();
  uint16_t ReadU16();
  uint32_t ReadU32();
  double ReadDouble();
  std::string ReadUtf();  // 16-bit byte count, then UTF-8
  Bytes ReadBytes(size_t count);
  Value ReadValue();

 private:
  detail::Amf3Decoder& decoder_;
};

class ExternalOutput {
 public:
  explicit ExternalOutput(detail::Amf3Encoder& encoder) : encoder_(encoder) {}
  void WriteU8(uint8_t v);
  void WriteU16(uint16_t v);
  void WriteU32(uint32_t v);
  void WriteDouble(double v);
  void WriteUtf(const std::string& s);
  void WriteBytes(std::span<const uint8_t> bytes);
  void WriteValue(const Value& value);

 private:
  detail::Amf3Encoder& encoder_;
};

// Fills `object` (members or `external`) from the class's own serialised form.
using ExternalReader = std::function<void(ExternalInput& in, Object& object)>;
using ExternalWriter = std::function<void(ExternalOutput& out, const Object& object)>;

// The class-alias registry, shared by every reader and writer; it only grows
// (ResetClassRegistry is for tests). Typed objects are read whatever their
// alias; whoever binds them to records asks IsClassAliasRegistered. An
// externalizable class is readable only once its reader is registered,
// because its payload has no length of its own. Without a writer, the
// object's `external` bytes are written back as they are.
void RegisterClassAlias(const std::string& alias);
bool IsClassAliasRegistered(const std::string& alias);
void RegisterExternalizable(const std::string& alias, ExternalReader reader, ExternalWriter writer = {});
ExternalReader FindExternalReader(const std::string& alias);
ExternalWriter FindExternalWriter(const std::string& alias);
void ResetClassRegistry();

}  // namespace amf
