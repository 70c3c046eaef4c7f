#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/amf/Amf.h"
#include "platform/codec/amf/Amf3Codec.h"
#include "platform/codec/amf/ByteCursor.h"

namespace amf {
namespace {

using detail::ByteReader;

// Canonical decimal index ("0", "12"), as AMF0 writers key list elements in ECMA arrays.
bool IsIndex(const std::string& key, size_t index) { return key == std::to_string(index); }

class Amf0Decoder {
 public:
  Amf0Decoder(ByteReader& in, const ReadOptions& options, detail::Expansion& expansion)
      : in_(in), options_(options), expansion_(expansion) {}

  Value ReadValue() {
    size_t at = in_.Pos();
    uint8_t marker = in_.U8("value marker");
    expansion_.AddValues(1);
    switch (marker) {
      case 0x00: return Value(in_.Double("number"));
      case 0x01: return Value(in_.U8("boolean") != 0);
      case 0x02: return Value(Text(in_.U16("string length"), "string"));
      case 0x03: return ReadObject(std::string());
      case 0x05: return Value::Null();
      case 0x06: return Value();
      case 0x07: return ReadReference();
      case 0x08: return ReadEcmaArray();
      case 0x0A: return ReadStrictArray();
      case 0x0B: return ReadDate();
      case 0x0C: return Value(Text(in_.U32("long string length"), "long string"));
      case 0x0D: return Value();  // "unsupported": the writer had no encoding for it
      case 0x0F: return Value::Xml(Text(in_.U32("xml length"), "xml"), Type::Xml);
      case 0x10: {
        std::string class_name = Text(in_.U16("class name length"), "class name");
        return ReadObject(std::move(class_name));
      }
      case 0x11: {
        detail::Amf3Decoder amf3(in_, options_, depth_, expansion_);
        return amf3.ReadValue();
      }
      case 0x09:
        throw DecodeError("AMF0: object end where a value was expected at offset " + std::to_string(at));
      default:
        throw DecodeError("AMF0: unknown or unsupported marker " + detail::HexByte(marker) + " at offset " +
                          std::to_string(at));
    }
  }

 private:
  struct Slot {
    Value value;
    bool complete = false;
    uint64_t start = 0;
    uint64_t weight = 0;
  };

  class DepthGuard {
   public:
    explicit DepthGuard(Amf0Decoder& d) : d_(d) {
      if (++d_.depth_ > d_.options_.max_depth) {
        throw DecodeError("AMF0: nesting deeper than " + std::to_string(d_.options_.max_depth) + " at offset " +
                          std::to_string(d_.in_.Pos()));
      }
    }
    ~DepthGuard() { --d_.depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    Amf0Decoder& d_;
  };

  // Texts count toward the expansion so that a reference to an object holding long texts costs their length.
  std::string Text(size_t length, const char* what) {
    std::string s = in_.Text(length, what);
    expansion_.Add(length);
    return s;
  }

  size_t AddSlot(Value v) {
    // Every value in the table took at least a byte, so a few slots are always justified.
    if (objects_.empty()) objects_.reserve(std::min<size_t>(in_.Left() + 1, 16));
    objects_.push_back(Slot{std::move(v), false, expansion_.used(), 0});
    return objects_.size() - 1;
  }

  void Complete(size_t slot) {
    objects_[slot].complete = true;
    objects_[slot].weight = expansion_.used() - objects_[slot].start;
  }

  // Name/value pairs closed by an empty name and the object-end marker.
  template <typename Add>
  void ReadMembers(Add add) {
    for (;;) {
      std::string name = Text(in_.U16("member name length"), "member name");
      if (name.empty()) {
        size_t at = in_.Pos();
        uint8_t end = in_.U8("object end marker");
        if (end != 0x09) {
          throw DecodeError("AMF0: expected object end, found " + detail::HexByte(end) + " at offset " +
                            std::to_string(at));
        }
        return;
      }
      Value v = ReadValue();
      add(std::move(name), std::move(v));
    }
  }

  Value ReadObject(std::string class_name) {
    DepthGuard guard(*this);
    auto object = std::make_shared<Object>();
    object->class_name = std::move(class_name);
    object->dynamic = true;
    size_t slot = AddSlot(Value(object));
    // Members gather on a stack shared by all open objects, so each object's
    // list is allocated once at its final size instead of growing pair by pair.
    size_t mark = pending_.size();
    ReadMembers([&](std::string name, Value v) { pending_.emplace_back(std::move(name), std::move(v)); });
    object->members.assign(std::make_move_iterator(pending_.begin() + static_cast<std::ptrdiff_t>(mark)),
                           std::make_move_iterator(pending_.end()));
    pending_.resize(mark);
    Complete(slot);
    return Value(std::move(object));
  }

  Value ReadEcmaArray() {
    in_.U32("ECMA array count");  // a hint only; the pairs end with the object-end marker
    DepthGuard guard(*this);
    auto array = std::make_shared<Array>();
    size_t slot = AddSlot(Value(array));
    ReadMembers([&](std::string name, Value v) {
      if (IsIndex(name, array->dense.size())) {
        array->dense.push_back(std::move(v));
      } else {
        array->named.emplace_back(std::move(name), std::move(v));
      }
    });
    Complete(slot);
    return Value(std::move(array));
  }

  Value ReadStrictArray() {
    uint32_t count = in_.U32("strict array count");
    if (count > in_.Left()) {
      throw DecodeError("AMF0: strict array count " + std::to_string(count) + " needs at least as many bytes, " +
                        std::to_string(in_.Left()) + " left at offset " + std::to_string(in_.Pos()));
    }
    DepthGuard guard(*this);
    auto array = std::make_shared<Array>();
    size_t slot = AddSlot(Value(array));
    expansion_.ExpectValues(count);
    array->dense.reserve(count);
    for (uint32_t i = 0; i < count; ++i) array->dense.push_back(ReadValue());
    Complete(slot);
    return Value(std::move(array));
  }

  Value ReadDate() {
    auto date = std::make_shared<Date>();
    date->epoch_ms = in_.Double("date");
    in_.U16("date time zone");  // always written as 0 and ignored by readers
    return Value(date);
  }

  Value ReadReference() {
    uint16_t index = in_.U16("reference");
    if (index >= objects_.size()) {
      throw DecodeError("AMF0: reference " + std::to_string(index) + " beyond table of " +
                        std::to_string(objects_.size()) + " at offset " + std::to_string(in_.Pos()));
    }
    if (!objects_[index].complete) {
      throw DecodeError("AMF0: reference " + std::to_string(index) + " to a value still being read (a cycle)");
    }
    expansion_.Add(objects_[index].weight + 1);
    return objects_[index].value;
  }

  ByteReader& in_;
  const ReadOptions& options_;
  detail::Expansion& expansion_;
  int depth_ = 0;
  std::vector<Slot> objects_;
  std::vector<std::pair<std::string, Value>> pending_;
};

}  // namespace

Value Read0(std::span<const uint8_t> bytes, size_t* consumed, const ReadOptions& options) {
  ByteReader in(bytes);
  detail::Expansion expansion(bytes.size(), options.max_values);
  Amf0Decoder decoder(in, options, expansion);
  Value v = decoder.ReadValue();
  if (consumed) *consumed = in.Pos();
  return v;
}

}  // namespace amf
