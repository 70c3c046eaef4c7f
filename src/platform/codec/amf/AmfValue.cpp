#include "platform/codec/amf/AmfValue.h"

#include <cmath>
#include <stdexcept>

namespace amf {
namespace {

// Canonical decimal array index ("0", "17"; not "017", "+1" or "4294967295").
bool ParseIndex(const std::string& key, size_t* index) {
  if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) return false;
  uint64_t v = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v >= 0xFFFFFFFFull) return false;
  *index = static_cast<size_t>(v);
  return true;
}

template <typename T>
bool SamePointee(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  if (a == b) return true;
  if (!a || !b) return false;
  return *a == *b;
}

[[noreturn]] void WrongType(Type have, const char* want) {
  throw DecodeError(std::string("AMF value is ") + TypeName(have) + ", expected " + want);
}

}  // namespace

bool operator==(const Date& a, const Date& b) {
  return a.epoch_ms == b.epoch_ms || (std::isnan(a.epoch_ms) && std::isnan(b.epoch_ms));
}
bool operator==(const Array& a, const Array& b) { return a.named == b.named && a.dense == b.dense; }
bool operator==(const Object& a, const Object& b) {
  return a.class_name == b.class_name && a.sealed_names == b.sealed_names && a.dynamic == b.dynamic &&
         a.externalizable == b.externalizable && a.members == b.members && a.external == b.external;
}
bool operator==(const Vector& a, const Vector& b) {
  return a.fixed == b.fixed && a.type_name == b.type_name && a.items == b.items;
}
bool operator==(const Dictionary& a, const Dictionary& b) {
  return a.weak_keys == b.weak_keys && a.entries == b.entries;
}

const char* TypeName(Type type) {
  switch (type) {
    case Type::Undefined: return "Undefined";
    case Type::Null: return "Null";
    case Type::Boolean: return "Boolean";
    case Type::Integer: return "Integer";
    case Type::Double: return "Double";
    case Type::String: return "String";
    case Type::Date: return "Date";
    case Type::Xml: return "Xml";
    case Type::XmlDoc: return "XmlDoc";
    case Type::Array: return "Array";
    case Type::Object: return "Object";
    case Type::ByteArray: return "ByteArray";
    case Type::VectorInt: return "VectorInt";
    case Type::VectorUint: return "VectorUint";
    case Type::VectorDouble: return "VectorDouble";
    case Type::VectorObject: return "VectorObject";
    case Type::Dictionary: return "Dictionary";
  }
  return "?";
}

const Value* Object::Find(const std::string& name) const {
  for (const auto& [key, value] : members) {
    if (key == name) return &value;
  }
  return nullptr;
}

void Object::Set(const std::string& name, Value v) {
  for (auto& [key, value] : members) {
    if (key == name) {
      value = std::move(v);
      return;
    }
  }
  members.emplace_back(name, std::move(v));
}

const Value* Array::At(size_t index) const {
  if (index < dense.size()) return &dense[index];
  for (const auto& [key, value] : named) {
    size_t i = 0;
    if (ParseIndex(key, &i) && i == index) return &value;
  }
  return nullptr;
}

size_t Array::Length() const {
  size_t length = dense.size();
  for (const auto& entry : named) {
    size_t i = 0;
    if (ParseIndex(entry.first, &i) && i + 1 > length) length = i + 1;
  }
  return length;
}

const Value* Array::Find(const std::string& name) const {
  for (const auto& [key, value] : named) {
    if (key == name) return &value;
  }
  return nullptr;
}

Value Value::Xml(std::string text, Type type) {
  if (type != Type::Xml && type != Type::XmlDoc) throw std::invalid_argument("Value::Xml needs Type::Xml or Type::XmlDoc");
  Value v;
  v.type_ = type;
  v.data_ = std::move(text);
  return v;
}

Value Value::MakeVector(Type type, std::shared_ptr<Vector> vec) {
  if (type != Type::VectorInt && type != Type::VectorUint && type != Type::VectorDouble && type != Type::VectorObject) {
    throw std::invalid_argument("Value::MakeVector needs a vector type");
  }
  Value v;
  v.type_ = type;
  v.data_ = std::move(vec);
  return v;
}

bool Value::AsBool() const {
  if (type_ != Type::Boolean) WrongType(type_, "Boolean");
  return std::get<bool>(data_);
}

double Value::AsNumber() const {
  if (!IsNumber()) WrongType(type_, "a number");
  return std::get<double>(data_);
}

const std::string& Value::AsString() const {
  if (type_ != Type::String && type_ != Type::Xml && type_ != Type::XmlDoc) WrongType(type_, "String");
  return std::get<std::string>(data_);
}

const std::shared_ptr<Date>& Value::AsDate() const {
  if (type_ != Type::Date) WrongType(type_, "Date");
  return std::get<std::shared_ptr<Date>>(data_);
}

const std::shared_ptr<Array>& Value::AsArray() const {
  if (type_ != Type::Array) WrongType(type_, "Array");
  return std::get<std::shared_ptr<Array>>(data_);
}

const std::shared_ptr<Object>& Value::AsObject() const {
  if (type_ != Type::Object) WrongType(type_, "Object");
  return std::get<std::shared_ptr<Object>>(data_);
}

const std::shared_ptr<Bytes>& Value::AsByteArray() const {
  if (type_ != Type::ByteArray) WrongType(type_, "ByteArray");
  return std::get<std::shared_ptr<Bytes>>(data_);
}

const std::shared_ptr<Vector>& Value::AsVector() const {
  if (type_ != Type::VectorInt && type_ != Type::VectorUint && type_ != Type::VectorDouble &&
      type_ != Type::VectorObject) {
    WrongType(type_, "a Vector");
  }
  return std::get<std::shared_ptr<Vector>>(data_);
}

const std::shared_ptr<Dictionary>& Value::AsDictionary() const {
  if (type_ != Type::Dictionary) WrongType(type_, "Dictionary");
  return std::get<std::shared_ptr<Dictionary>>(data_);
}

bool Value::operator==(const Value& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Undefined:
    case Type::Null: return true;
    case Type::Boolean: return std::get<bool>(data_) == std::get<bool>(other.data_);
    case Type::Integer:
    case Type::Double: {
      double a = std::get<double>(data_);
      double b = std::get<double>(other.data_);
      return a == b || (std::isnan(a) && std::isnan(b));
    }
    case Type::String:
    case Type::Xml:
    case Type::XmlDoc: return std::get<std::string>(data_) == std::get<std::string>(other.data_);
    case Type::Date: return SamePointee(AsDate(), other.AsDate());
    case Type::Array: return SamePointee(AsArray(), other.AsArray());
    case Type::Object: return SamePointee(AsObject(), other.AsObject());
    case Type::ByteArray: return SamePointee(AsByteArray(), other.AsByteArray());
    case Type::VectorInt:
    case Type::VectorUint:
    case Type::VectorDouble:
    case Type::VectorObject: return SamePointee(AsVector(), other.AsVector());
    case Type::Dictionary: return SamePointee(AsDictionary(), other.AsDictionary());
  }
  return false;
}

}  // namespace amf
