#include <string>
#include <unordered_map>

#include "platform/codec/amf/Amf.h"
#include "platform/codec/amf/Amf3Codec.h"
#include "platform/codec/amf/ByteCursor.h"

namespace amf {
namespace {

class Amf0Encoder {
 public:
  explicit Amf0Encoder(Bytes& out) : out_(out), w_(out) {}

  void WriteValue(const Value& value) {
    switch (value.type()) {
      case Type::Undefined: w_.U8(0x06); return;
      case Type::Null: w_.U8(0x05); return;
      case Type::Boolean:
        w_.U8(0x01);
        w_.U8(value.AsBool() ? 1 : 0);
        return;
      case Type::Integer:
      case Type::Double:
        w_.U8(0x00);
        w_.Double(value.AsNumber());
        return;
      case Type::String: WriteString(value.AsString()); return;
      case Type::Xml: {
        const std::string& text = value.AsString();
        if (text.size() > 0xFFFFFFFFu) throw EncodeError("AMF0: xml too long");
        w_.U8(0x0F);
        w_.U32(static_cast<uint32_t>(text.size()));
        w_.Raw(text);
        return;
      }
      case Type::Date:
        if (const auto& date = value.AsDate()) {
          w_.U8(0x0B);
          w_.Double(date->epoch_ms);
          w_.U16(0);
          return;
        }
        break;
      case Type::Array:
        if (const auto& array = value.AsArray()) {
          if (!WriteReference(array.get())) WriteArray(*array);
          return;
        }
        break;
      case Type::Object:
        if (const auto& object = value.AsObject()) {
          if (object->externalizable) break;
          if (!WriteReference(object.get())) WriteObject(*object);
          return;
        }
        break;
      default: break;
    }
    if (IsNullReference(value)) {
      w_.U8(0x05);
      return;
    }
    // XMLDocument, byte arrays, vectors, dictionaries and externalizable
    // objects exist only in AMF3: switch to it for this one value.
    w_.U8(0x11);
    detail::Amf3Encoder amf3(out_);
    amf3.WriteValue(value);
  }

 private:
  static bool IsNullReference(const Value& v) {
    switch (v.type()) {
      case Type::Date: return !v.AsDate();
      case Type::Array: return !v.AsArray();
      case Type::Object: return !v.AsObject();
      case Type::ByteArray: return !v.AsByteArray();
      case Type::VectorInt:
      case Type::VectorUint:
      case Type::VectorDouble:
      case Type::VectorObject: return !v.AsVector();
      case Type::Dictionary: return !v.AsDictionary();
      default: return false;
    }
  }

  void WriteString(const std::string& s) {
    if (s.size() <= 0xFFFF) {
      w_.U8(0x02);
      w_.U16(static_cast<uint16_t>(s.size()));
    } else {
      if (s.size() > 0xFFFFFFFFu) throw EncodeError("AMF0: string too long");
      w_.U8(0x0C);
      w_.U32(static_cast<uint32_t>(s.size()));
    }
    w_.Raw(s);
  }

  void WriteName(const std::string& name) {
    if (name.empty()) throw EncodeError("AMF0: member name is empty");
    if (name.size() > 0xFFFF) throw EncodeError("AMF0: member name longer than 65535 bytes");
    w_.U16(static_cast<uint16_t>(name.size()));
    w_.Raw(name);
  }

  void WriteEnd() {
    w_.U16(0);
    w_.U8(0x09);
  }

  // Objects and arrays share one table; only the first 65536 can be referenced.
  bool WriteReference(const void* identity) {
    auto it = objects_.find(identity);
    if (it != objects_.end()) {
      w_.U8(0x07);
      w_.U16(static_cast<uint16_t>(it->second));
      return true;
    }
    if (count_ <= 0xFFFF) objects_.emplace(identity, count_);
    ++count_;
    return false;
  }

  void WriteArray(const Array& array) {
    if (array.dense.size() > 0xFFFFFFFFu) throw EncodeError("AMF0: array too long");
    if (array.named.empty()) {
      w_.U8(0x0A);
      w_.U32(static_cast<uint32_t>(array.dense.size()));
      for (const Value& v : array.dense) WriteValue(v);
      return;
    }
    w_.U8(0x08);
    w_.U32(static_cast<uint32_t>(array.dense.size()));
    for (size_t i = 0; i < array.dense.size(); ++i) {
      WriteName(std::to_string(i));
      WriteValue(array.dense[i]);
    }
    for (const auto& [key, v] : array.named) {
      WriteName(key);
      WriteValue(v);
    }
    WriteEnd();
  }

  void WriteObject(const Object& object) {
    if (object.class_name.empty()) {
      w_.U8(0x03);
    } else {
      if (object.class_name.size() > 0xFFFF) throw EncodeError("AMF0: class name longer than 65535 bytes");
      w_.U8(0x10);
      w_.U16(static_cast<uint16_t>(object.class_name.size()));
      w_.Raw(object.class_name);
    }
    for (const auto& [name, v] : object.members) {
      WriteName(name);
      WriteValue(v);
    }
    WriteEnd();
  }

  Bytes& out_;
  detail::ByteWriter w_;
  std::unordered_map<const void*, uint32_t> objects_;
  uint32_t count_ = 0;
};

}  // namespace

Bytes Write0(const Value& value) {
  Bytes out;
  Amf0Encoder encoder(out);
  encoder.WriteValue(value);
  return out;
}

}  // namespace amf
