#include <cmath>
#include <string>

#include "platform/api/Numeric.h"
#include "platform/codec/amf/Amf.h"
#include "platform/codec/amf/Amf3Codec.h"

namespace amf {
namespace detail {
namespace {

constexpr uint32_t kU29Max = 0x1FFFFFFF;
constexpr uint32_t kHeaderMax = kU29Max >> 1;  // longest length or highest index a header carries
constexpr double kIntMin = -268435456.0;       // -2^28
constexpr double kIntMax = 268435455.0;        // 2^28 - 1

uint32_t Header(size_t length, const char* what) {
  if (length > kHeaderMax) throw EncodeError("AMF3: " + std::string(what) + " too long to encode");
  return static_cast<uint32_t>(length) << 1 | 1;
}

bool IsSealed(const Object& object, const std::string& name) {
  for (const std::string& s : object.sealed_names) {
    if (s == name) return true;
  }
  return false;
}

std::string TraitsKey(const std::string& class_name, const std::vector<std::string>& sealed, bool dynamic,
                      bool externalizable) {
  std::string key;
  key += externalizable ? 'e' : (dynamic ? 'd' : 's');
  auto add = [&key](const std::string& s) {
    key += std::to_string(s.size());
    key += ':';
    key += s;
  };
  add(class_name);
  for (const std::string& s : sealed) add(s);
  return key;
}

}  // namespace

void Amf3Encoder::WriteU29(uint32_t v) {
  if (v < 0x80) {
    w_.U8(static_cast<uint8_t>(v));
  } else if (v < 0x4000) {
    w_.U8(static_cast<uint8_t>(v >> 7 | 0x80));
    w_.U8(static_cast<uint8_t>(v & 0x7F));
  } else if (v < 0x200000) {
    w_.U8(static_cast<uint8_t>(v >> 14 | 0x80));
    w_.U8(static_cast<uint8_t>((v >> 7 & 0x7F) | 0x80));
    w_.U8(static_cast<uint8_t>(v & 0x7F));
  } else if (v <= kU29Max) {
    w_.U8(static_cast<uint8_t>(v >> 22 | 0x80));
    w_.U8(static_cast<uint8_t>((v >> 15 & 0x7F) | 0x80));
    w_.U8(static_cast<uint8_t>((v >> 8 & 0x7F) | 0x80));
    w_.U8(static_cast<uint8_t>(v & 0xFF));
  } else {
    throw EncodeError("AMF3: " + std::to_string(v) + " does not fit 29 bits");
  }
}

void Amf3Encoder::WriteString(const std::string& s) {
  if (s.empty()) {
    WriteU29(1);
    return;
  }
  auto it = strings_.find(s);
  if (it != strings_.end()) {
    WriteU29(it->second << 1);
    return;
  }
  uint32_t header = Header(s.size(), "string");
  if (strings_.size() <= kHeaderMax) strings_.emplace(s, static_cast<uint32_t>(strings_.size()));
  WriteU29(header);
  w_.Raw(s);
}

bool Amf3Encoder::WriteReference(const void* identity) {
  if (identity) {
    auto it = objects_.find(identity);
    if (it != objects_.end()) {
      WriteU29(it->second << 1);
      return true;
    }
    if (object_count_ <= kHeaderMax) objects_.emplace(identity, object_count_);
  }
  ++object_count_;
  return false;
}

void Amf3Encoder::WriteValue(const Value& value) {
  switch (value.type()) {
    case Type::Undefined: w_.U8(0x00); return;
    case Type::Null: w_.U8(0x01); return;
    case Type::Boolean: w_.U8(value.AsBool() ? 0x03 : 0x02); return;
    case Type::Integer: {
      double d = value.AsNumber();
      if (d >= kIntMin && d <= kIntMax && std::trunc(d) == d) {
        w_.U8(0x04);
        WriteU29(static_cast<uint32_t>(static_cast<int32_t>(d)) & kU29Max);
      } else {
        w_.U8(0x05);
        w_.Double(d);
      }
      return;
    }
    case Type::Double:
      w_.U8(0x05);
      w_.Double(value.AsNumber());
      return;
    case Type::String:
      w_.U8(0x06);
      WriteString(value.AsString());
      return;
    case Type::Xml:
    case Type::XmlDoc: {
      const std::string& text = value.AsString();
      w_.U8(value.type() == Type::Xml ? 0x0B : 0x07);
      WriteReference(nullptr);
      WriteU29(Header(text.size(), "xml"));
      w_.Raw(text);
      return;
    }
    default: break;
  }

  // Reference types: a null pointer is written as null.
  switch (value.type()) {
    case Type::Date: {
      const auto& date = value.AsDate();
      if (!date) break;
      w_.U8(0x08);
      if (WriteReference(date.get())) return;
      WriteU29(1);
      w_.Double(date->epoch_ms);
      return;
    }
    case Type::Array: {
      const auto& array = value.AsArray();
      if (!array) break;
      w_.U8(0x09);
      if (WriteReference(array.get())) return;
      WriteArray(*array);
      return;
    }
    case Type::Object: {
      const auto& object = value.AsObject();
      if (!object) break;
      w_.U8(0x0A);
      if (WriteReference(object.get())) return;
      WriteObject(*object);
      return;
    }
    case Type::ByteArray: {
      const auto& bytes = value.AsByteArray();
      if (!bytes) break;
      w_.U8(0x0C);
      if (WriteReference(bytes.get())) return;
      WriteU29(Header(bytes->size(), "byte array"));
      w_.Raw(*bytes);
      return;
    }
    case Type::VectorInt:
    case Type::VectorUint:
    case Type::VectorDouble:
    case Type::VectorObject: {
      const auto& vector = value.AsVector();
      if (!vector) break;
      w_.U8(static_cast<uint8_t>(0x0D + (static_cast<int>(value.type()) - static_cast<int>(Type::VectorInt))));
      if (WriteReference(vector.get())) return;
      WriteVector(value.type(), *vector);
      return;
    }
    case Type::Dictionary: {
      const auto& dictionary = value.AsDictionary();
      if (!dictionary) break;
      w_.U8(0x11);
      if (WriteReference(dictionary.get())) return;
      WriteDictionary(*dictionary);
      return;
    }
    default: break;
  }
  w_.U8(0x01);
}

void Amf3Encoder::WriteArray(const Array& array) {
  WriteU29(Header(array.dense.size(), "array"));
  for (const auto& [key, v] : array.named) {
    if (key.empty()) throw EncodeError("AMF3: array key is empty");
    WriteString(key);
    WriteValue(v);
  }
  WriteU29(1);
  for (const Value& v : array.dense) WriteValue(v);
}

void Amf3Encoder::WriteObject(const Object& object) {
  // Members outside the sealed traits travel as dynamic members, so nothing set on an object is lost.
  bool dynamic = object.dynamic;
  if (!object.externalizable) {
    for (const auto& member : object.members) {
      if (!IsSealed(object, member.first)) dynamic = true;
    }
  }
  std::string key = TraitsKey(object.class_name, object.sealed_names, dynamic, object.externalizable);
  auto it = traits_.find(key);
  if (it != traits_.end()) {
    WriteU29(it->second << 2 | 1);
  } else {
    traits_.emplace(key, static_cast<uint32_t>(traits_.size()));
    if (object.externalizable) {
      WriteU29(0x07);
    } else {
      if (object.sealed_names.size() > (kU29Max >> 4)) throw EncodeError("AMF3: too many sealed members");
      WriteU29(static_cast<uint32_t>(object.sealed_names.size()) << 4 | (dynamic ? 0x08u : 0u) | 0x03u);
    }
    WriteString(object.class_name);
    if (!object.externalizable) {
      for (const std::string& name : object.sealed_names) WriteString(name);
    }
  }

  if (object.externalizable) {
    if (ExternalWriter writer = FindExternalWriter(object.class_name)) {
      ExternalOutput output(*this);
      writer(output, object);
    } else {
      w_.Raw(object.external);
    }
    return;
  }
  for (const std::string& name : object.sealed_names) {
    const Value* v = object.Find(name);
    WriteValue(v ? *v : Value());
  }
  if (!dynamic) return;
  for (const auto& [name, v] : object.members) {
    if (IsSealed(object, name)) continue;
    if (name.empty()) throw EncodeError("AMF3: dynamic member name is empty");
    WriteString(name);
    WriteValue(v);
  }
  WriteU29(1);
}

void Amf3Encoder::WriteVector(Type type, const Vector& vector) {
  WriteU29(Header(vector.items.size(), "vector"));
  w_.U8(vector.fixed ? 1 : 0);
  if (type != Type::VectorObject) {
    for (const Value& v : vector.items) {
      if (!v.IsNumber()) throw EncodeError(std::string("AMF3: numeric vector holds a ") + TypeName(v.type()));
    }
  }
  switch (type) {
    case Type::VectorInt:
    case Type::VectorUint:
      for (const Value& v : vector.items) w_.U32(ToUint32(v.AsNumber()));
      break;
    case Type::VectorDouble:
      for (const Value& v : vector.items) w_.Double(v.AsNumber());
      break;
    default:
      WriteString(vector.type_name);
      for (const Value& v : vector.items) WriteValue(v);
      break;
  }
}

void Amf3Encoder::WriteDictionary(const Dictionary& dictionary) {
  WriteU29(Header(dictionary.entries.size(), "dictionary"));
  w_.U8(dictionary.weak_keys ? 1 : 0);
  for (const auto& [key, v] : dictionary.entries) {
    WriteValue(key);
    WriteValue(v);
  }
}

}  // namespace detail

void ExternalOutput::WriteU8(uint8_t v) { encoder_.w().U8(v); }
void ExternalOutput::WriteU16(uint16_t v) { encoder_.w().U16(v); }
void ExternalOutput::WriteU32(uint32_t v) { encoder_.w().U32(v); }
void ExternalOutput::WriteDouble(double v) { encoder_.w().Double(v); }
void ExternalOutput::WriteUtf(const std::string& s) {
  if (s.size() > 0xFFFF) throw EncodeError("AMF3: external text longer than 65535 bytes");
  encoder_.w().U16(static_cast<uint16_t>(s.size()));
  encoder_.w().Raw(s);
}
void ExternalOutput::WriteBytes(std::span<const uint8_t> bytes) { encoder_.w().Raw(bytes); }
void ExternalOutput::WriteValue(const Value& value) { encoder_.WriteValue(value); }

Bytes Write3(const Value& value) {
  Bytes out;
  detail::Amf3Encoder encoder(out);
  encoder.WriteValue(value);
  return out;
}

}  // namespace amf
