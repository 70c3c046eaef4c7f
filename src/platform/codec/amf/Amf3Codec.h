#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/codec/amf/Amf.h"
#include "platform/codec/amf/ByteCursor.h"

// The AMF3 reader and writer with their reference tables. One instance
// serves one top-level value; the AMF0 codec makes a fresh one at each
// switch to AMF3.
namespace amf::detail {

class Amf3Decoder {
 public:
  Amf3Decoder(ByteReader& in, const ReadOptions& options, int depth, Expansion& expansion)
      : in_(in), options_(options), depth_(depth), expansion_(expansion) {}

  Value ReadValue();
  ByteReader& in() { return in_; }

 private:
  struct Traits {
    std::string class_name;
    std::vector<std::string> sealed_names;
    bool dynamic = false;
    bool externalizable = false;
    uint64_t name_units = 0;  // what the names cost each time the traits are referenced
  };
  struct Slot {
    Slot(Value v, uint64_t start_) : value(std::move(v)), start(start_) {}
    Value value;
    bool complete = false;
    uint64_t start = 0;   // expansion used when the value began
    uint64_t weight = 0;  // expansion of the whole value, charged again per reference
  };
  class DepthGuard;

  uint32_t ReadU29(const char* what) { return in_.U29(what); }
  // The text stays in the input; the string table holds views of it.
  std::string_view ReadStringView();
  std::string ReadString() { return std::string(ReadStringView()); }
  // Reads the U29 header of a reference-table value. Returns true with `out`
  // set when it is a reference; otherwise `length` is the header's payload.
  bool ReadHeader(const char* what, Value* out, uint32_t* length);
  size_t AddSlot(Value value);
  void Complete(size_t slot);
  void CheckCount(uint64_t count, size_t min_bytes_each, const char* what) const;

  Value ReadXml(Type type);
  Value ReadDate();
  Value ReadArray();
  Value ReadObject();
  Value ReadByteArray();
  Value ReadVector(Type type);
  Value ReadDictionary();
  const Traits& ReadTraits(uint32_t header);

  ByteReader& in_;
  const ReadOptions& options_;
  int depth_;
  Expansion& expansion_;
  std::vector<std::string_view> strings_;
  std::vector<Traits> traits_;
  std::vector<Slot> objects_;
  std::vector<std::pair<std::string, Value>> pending_;  // members of open dynamic objects
};

class Amf3Encoder {
 public:
  explicit Amf3Encoder(Bytes& out) : w_(out) {}

  void WriteValue(const Value& value);
  ByteWriter& w() { return w_; }

 private:
  void WriteU29(uint32_t v);
  void WriteString(const std::string& s);
  // Writes a reference when `identity` was written before and returns true;
  // otherwise takes the next object index for it (null identity: no reuse).
  bool WriteReference(const void* identity);
  void WriteObject(const Object& object);
  void WriteArray(const Array& array);
  void WriteVector(Type type, const Vector& vector);
  void WriteDictionary(const Dictionary& dictionary);

  ByteWriter w_;
  std::unordered_map<std::string, uint32_t> strings_;
  std::map<std::string, uint32_t> traits_;
  std::unordered_map<const void*, uint32_t> objects_;
  uint32_t object_count_ = 0;
};

}  // namespace amf::detail
