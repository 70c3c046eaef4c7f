#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "platform/codec/amf/Amf.h"
#include "platform/codec/amf/Amf3Codec.h"

namespace amf {
namespace detail {
namespace {

enum Marker : uint8_t {
  kUndefined = 0x00,
  kNull = 0x01,
  kFalse = 0x02,
  kTrue = 0x03,
  kInteger = 0x04,
  kDouble = 0x05,
  kString = 0x06,
  kXmlDoc = 0x07,
  kDate = 0x08,
  kArray = 0x09,
  kObject = 0x0A,
  kXml = 0x0B,
  kByteArray = 0x0C,
  kVectorInt = 0x0D,
  kVectorUint = 0x0E,
  kVectorDouble = 0x0F,
  kVectorObject = 0x10,
  kDictionary = 0x11,
};

std::string At(const ByteReader& in) { return " at offset " + std::to_string(in.Pos()); }

}  // namespace

class Amf3Decoder::DepthGuard {
 public:
  explicit DepthGuard(Amf3Decoder& d) : d_(d) {
    if (++d_.depth_ > d_.options_.max_depth) {
      throw DecodeError("AMF3: nesting deeper than " + std::to_string(d_.options_.max_depth) + At(d_.in_));
    }
  }
  ~DepthGuard() { --d_.depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  Amf3Decoder& d_;
};

std::string_view Amf3Decoder::ReadStringView() {
  uint32_t h = ReadU29("string header");
  if (!(h & 1)) {
    uint32_t index = h >> 1;
    if (index >= strings_.size()) {
      throw DecodeError("AMF3: string reference " + std::to_string(index) + " beyond table of " +
                        std::to_string(strings_.size()) + At(in_));
    }
    expansion_.Add(strings_[index].size() + 1);
    return strings_[index];
  }
  uint32_t length = h >> 1;
  if (length == 0) return std::string_view();
  std::string_view s = in_.TextView(length, "string");
  expansion_.Add(length);
  // Each entry took at least two bytes, so a few are always justified.
  if (strings_.empty()) strings_.reserve(std::min<size_t>(in_.Left() / 2 + 1, 16));
  strings_.push_back(s);
  return s;
}

bool Amf3Decoder::ReadHeader(const char* what, Value* out, uint32_t* length) {
  uint32_t h = ReadU29(what);
  if (h & 1) {
    *length = h >> 1;
    return false;
  }
  uint32_t index = h >> 1;
  if (index >= objects_.size()) {
    throw DecodeError("AMF3: object reference " + std::to_string(index) + " beyond table of " +
                      std::to_string(objects_.size()) + At(in_));
  }
  if (!objects_[index].complete) {
    throw DecodeError("AMF3: reference " + std::to_string(index) + " to a value still being read (a cycle)" + At(in_));
  }
  expansion_.Add(objects_[index].weight + 1);
  *out = objects_[index].value;
  return true;
}

size_t Amf3Decoder::AddSlot(Value value) {
  // Every value in the table took at least a byte, so a few slots are always justified.
  if (objects_.empty()) objects_.reserve(std::min<size_t>(in_.Left() + 1, 16));
  objects_.emplace_back(std::move(value), expansion_.used());
  return objects_.size() - 1;
}

void Amf3Decoder::Complete(size_t slot) {
  objects_[slot].complete = true;
  objects_[slot].weight = expansion_.used() - objects_[slot].start;
}

void Amf3Decoder::CheckCount(uint64_t count, size_t min_bytes_each, const char* what) const {
  if (count * min_bytes_each > in_.Left()) {
    throw DecodeError("AMF3: " + std::string(what) + " " + std::to_string(count) + " needs at least " +
                      std::to_string(count * min_bytes_each) + " bytes, " + std::to_string(in_.Left()) + " left" +
                      At(in_));
  }
}

Value Amf3Decoder::ReadValue() {
  uint8_t marker = in_.U8("value marker");
  expansion_.AddValues(1);
  switch (marker) {
    case kUndefined: return Value();
    case kNull: return Value::Null();
    case kFalse: return Value(false);
    case kTrue: return Value(true);
    case kInteger: {
      uint32_t u = ReadU29("integer");
      int32_t i = (u & 0x10000000) ? static_cast<int32_t>(u) - 0x20000000 : static_cast<int32_t>(u);
      return Value(i);
    }
    case kDouble: return Value(in_.Double("double"));
    case kString: return Value(ReadString());
    case kXmlDoc: return ReadXml(Type::XmlDoc);
    case kXml: return ReadXml(Type::Xml);
    case kDate: return ReadDate();
    case kArray: return ReadArray();
    case kObject: return ReadObject();
    case kByteArray: return ReadByteArray();
    case kVectorInt: return ReadVector(Type::VectorInt);
    case kVectorUint: return ReadVector(Type::VectorUint);
    case kVectorDouble: return ReadVector(Type::VectorDouble);
    case kVectorObject: return ReadVector(Type::VectorObject);
    case kDictionary: return ReadDictionary();
    default:
      throw DecodeError("AMF3: unknown marker " + HexByte(marker) + " at offset " + std::to_string(in_.Pos() - 1));
  }
}

Value Amf3Decoder::ReadXml(Type type) {
  Value ref;
  uint32_t length = 0;
  if (ReadHeader("xml header", &ref, &length)) return ref;
  Value v = Value::Xml(in_.Text(length, "xml"), type);
  size_t slot = AddSlot(v);
  expansion_.Add(length);
  Complete(slot);
  return v;
}

Value Amf3Decoder::ReadDate() {
  Value ref;
  uint32_t unused = 0;
  if (ReadHeader("date header", &ref, &unused)) return ref;
  auto date = std::make_shared<Date>();
  date->epoch_ms = in_.Double("date");
  Value v(date);
  Complete(AddSlot(v));
  return v;
}

Value Amf3Decoder::ReadByteArray() {
  Value ref;
  uint32_t length = 0;
  if (ReadHeader("byte array header", &ref, &length)) return ref;
  auto part = in_.Take(length, "byte array");
  Value v(std::make_shared<Bytes>(part.begin(), part.end()));
  size_t slot = AddSlot(v);
  expansion_.Add(length);
  Complete(slot);
  return v;
}

Value Amf3Decoder::ReadArray() {
  Value ref;
  uint32_t dense_count = 0;
  if (ReadHeader("array header", &ref, &dense_count)) return ref;
  DepthGuard guard(*this);
  auto array = std::make_shared<Array>();
  size_t slot = AddSlot(Value(array));
  for (;;) {
    std::string_view key = ReadStringView();
    if (key.empty()) break;
    Value v = ReadValue();
    array->named.emplace_back(std::string(key), std::move(v));
  }
  CheckCount(dense_count, 1, "array dense count");
  expansion_.ExpectValues(dense_count);
  array->dense.reserve(dense_count);
  for (uint32_t i = 0; i < dense_count; ++i) array->dense.push_back(ReadValue());
  Complete(slot);
  return Value(std::move(array));
}

Value Amf3Decoder::ReadObject() {
  Value ref;
  uint32_t info = 0;
  if (ReadHeader("object header", &ref, &info)) return ref;
  DepthGuard guard(*this);
  auto object = std::make_shared<Object>();
  size_t slot = AddSlot(Value(object));

  if (!(info & 1)) {
    uint32_t index = info >> 1;
    if (index >= traits_.size()) {
      throw DecodeError("AMF3: trait reference " + std::to_string(index) + " beyond table of " +
                        std::to_string(traits_.size()) + At(in_));
    }
    const Traits& t = traits_[index];
    expansion_.Add(t.name_units);
    object->class_name = t.class_name;
    object->sealed_names = t.sealed_names;
    object->dynamic = t.dynamic;
    object->externalizable = t.externalizable;
  } else if (info & 2) {
    object->externalizable = true;
    object->class_name = ReadString();
    traits_.push_back(Traits{object->class_name, {}, false, true, object->class_name.size() + 1});
  } else {
    object->dynamic = (info & 4) != 0;
    uint32_t sealed_count = info >> 3;
    object->class_name = ReadString();
    CheckCount(sealed_count, 2, "sealed member count");
    object->sealed_names.reserve(sealed_count);
    uint64_t name_units = object->class_name.size() + 1;
    for (uint32_t i = 0; i < sealed_count; ++i) {
      std::string_view name = ReadStringView();
      name_units += name.size() + 1;
      object->sealed_names.emplace_back(name);
    }
    if (traits_.empty()) traits_.reserve(std::min<size_t>(in_.Left() + 1, 8));
    traits_.push_back(Traits{object->class_name, object->sealed_names, object->dynamic, false, name_units});
  }

  if (object->externalizable) {
    ExternalReader reader = FindExternalReader(object->class_name);
    if (!reader) {
      throw DecodeError("AMF3: externalizable class \"" + object->class_name + "\" has no registered reader" + At(in_));
    }
    size_t start = in_.Pos();
    ExternalInput input(*this);
    reader(input, *object);
    auto payload = in_.Since(start);
    object->external.assign(payload.begin(), payload.end());
  } else {
    if (!object->dynamic) {
      expansion_.ExpectValues(object->sealed_names.size());
      object->members.reserve(object->sealed_names.size());
      for (const std::string& name : object->sealed_names) object->members.emplace_back(name, ReadValue());
    } else {
      // The dynamic part has no count: members gather on a stack shared by all
      // open objects, so the list is allocated once at its final size.
      size_t mark = pending_.size();
      for (const std::string& name : object->sealed_names) pending_.emplace_back(name, ReadValue());
      for (;;) {
        std::string_view key = ReadStringView();
        if (key.empty()) break;
        Value v = ReadValue();
        pending_.emplace_back(std::string(key), std::move(v));
      }
      object->members.assign(std::make_move_iterator(pending_.begin() + static_cast<std::ptrdiff_t>(mark)),
                             std::make_move_iterator(pending_.end()));
      pending_.resize(mark);
    }
  }
  Complete(slot);
  return Value(std::move(object));
}

Value Amf3Decoder::ReadVector(Type type) {
  Value ref;
  uint32_t count = 0;
  if (ReadHeader("vector header", &ref, &count)) return ref;
  DepthGuard guard(*this);
  auto vector = std::make_shared<Vector>();
  Value v = Value::MakeVector(type, vector);
  size_t slot = AddSlot(v);
  vector->fixed = in_.U8("vector fixed flag") != 0;
  if (type != Type::VectorObject) expansion_.AddValues(count);
  switch (type) {
    case Type::VectorInt:
      CheckCount(count, 4, "int vector count");
      vector->items.reserve(count);
      for (uint32_t i = 0; i < count; ++i) vector->items.emplace_back(static_cast<int32_t>(in_.U32("int vector item")));
      break;
    case Type::VectorUint:
      CheckCount(count, 4, "uint vector count");
      vector->items.reserve(count);
      for (uint32_t i = 0; i < count; ++i) vector->items.emplace_back(static_cast<double>(in_.U32("uint vector item")));
      break;
    case Type::VectorDouble:
      CheckCount(count, 8, "double vector count");
      vector->items.reserve(count);
      for (uint32_t i = 0; i < count; ++i) vector->items.emplace_back(in_.Double("double vector item"));
      break;
    default:
      vector->type_name = ReadString();
      CheckCount(count, 1, "object vector count");
      expansion_.ExpectValues(count);
      vector->items.reserve(count);
      for (uint32_t i = 0; i < count; ++i) vector->items.push_back(ReadValue());
      break;
  }
  Complete(slot);
  return v;
}

Value Amf3Decoder::ReadDictionary() {
  Value ref;
  uint32_t count = 0;
  if (ReadHeader("dictionary header", &ref, &count)) return ref;
  DepthGuard guard(*this);
  auto dictionary = std::make_shared<Dictionary>();
  size_t slot = AddSlot(Value(dictionary));
  dictionary->weak_keys = in_.U8("dictionary weak-keys flag") != 0;
  CheckCount(count, 2, "dictionary count");
  expansion_.ExpectValues(uint64_t{count} * 2);
  dictionary->entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    Value key = ReadValue();
    Value value = ReadValue();
    dictionary->entries.emplace_back(std::move(key), std::move(value));
  }
  Complete(slot);
  return Value(std::move(dictionary));
}

}  // namespace detail

uint8_t ExternalInput::ReadU8() { return decoder_.in().U8("external payload"); }
uint16_t ExternalInput::ReadU16() { return decoder_.in().U16("external payload"); }
uint32_t ExternalInput::ReadU32() { return decoder_.in().U32("external payload"); }
double ExternalInput::ReadDouble() { return decoder_.in().Double("external payload"); }
std::string ExternalInput::ReadUtf() {
  uint16_t length = decoder_.in().U16("external text length");
  return decoder_.in().Text(length, "external text");
}
Bytes ExternalInput::ReadBytes(size_t count) {
  auto part = decoder_.in().Take(count, "external payload");
  return Bytes(part.begin(), part.end());
}
Value ExternalInput::ReadValue() { return decoder_.ReadValue(); }

Value Read3(std::span<const uint8_t> bytes, size_t* consumed, const ReadOptions& options) {
  detail::ByteReader in(bytes);
  detail::Expansion expansion(bytes.size(), options.max_values);
  detail::Amf3Decoder decoder(in, options, 0, expansion);
  Value v = decoder.ReadValue();
  if (consumed) *consumed = in.Pos();
  return v;
}

}  // namespace amf
