/*
 * Gives AMF values their equality, list-style array lookup, type names for errors, and the copying
 * and moving of held texts and records. The type tag decides which union member is live, so the
 * switches here must agree with the header's release code on which member belongs to which tag.
 * Equality recurses: comparing two values compares the records they point to, whose items are
 * values again, and it ends because values form no cycles. Copies of a value share the record
 * behind the pointer, so a change made through one copy shows in the others.
 */
#include "platform/codec/amf/AmfValue.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace amf {
namespace {

// Canonical decimal array index ("0", "17"; not "017", "+1" or "4294967295").
bool ParseIndex(const std::string& key, size_t* index) {
  // Ten digits are the most a 32-bit index can have, so the sum below cannot overflow 64 bits.
  // Refusing leading zeros gives each index a single spelling: "7" is an index, "07" stays an
  // ordinary name.
  if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) return false;
  uint64_t v = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  // The largest index accepted is 4294967294, so index + 1 in Length still fits in 32 bits.
  if (v >= 0xFFFFFFFFull) return false;
  *index = static_cast<size_t>(v);
  return true;
}

// The same record, or two nulls, is equal without a walk. One null against a record is unequal, so
// both pointers are set before the contents are compared.
template <typename T>
bool SamePointee(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  if (a == b) return true;
  if (!a || !b) return false;
  return *a == *b;
}

}  // namespace

bool operator==(const Date& a, const Date& b) {
  // NaN == NaN is false, so without the second test a NaN date would differ from another one read
  // from the same bytes.
  return a.epoch_ms == b.epoch_ms || (std::isnan(a.epoch_ms) && std::isnan(b.epoch_ms));
}
bool operator==(const Array& a, const Array& b) { return a.named == b.named && a.dense == b.dense; }
// Members compare as an ordered list: the same names and values in another order make unequal
// objects.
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
  // Reached only by a number outside the enum. Having no default lets compilers warn when a new
  // type gets no name above.
  return "?";
}

const Value* Object::Find(const std::string& name) const {
  for (const auto& [key, value] : members) {
    if (key == name) return &value;
  }
  return nullptr;
}

// A known name keeps its place in the list and a new one goes to the end; sealed_names is not
// touched. Appending can reallocate the list, which invalidates pointers obtained from Find.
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

// The pointers lead into this array's own storage and go stale once either part is resized.
std::vector<const Value*> Array::Elements(size_t length) const {
  std::vector<const Value*> out(length, nullptr);
  const size_t from_dense = std::min(length, dense.size());
  for (size_t i = 0; i < from_dense; ++i) out[i] = &dense[i];
  // The first key spelling an index wins, as in At.
  for (const auto& [key, value] : named) {
    size_t i = 0;
    // With two dense elements, a key "1" is ignored because slot 1 is already filled, while "4"
    // fills slot 4 if length is at least 5.
    if (ParseIndex(key, &i) && i < length && !out[i]) out[i] = &value;
  }
  return out;
}

// Two dense elements and a key "5" give 6; keys such as "05" or "name" add nothing.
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
  // Builds a String and then only changes the tag. The three text types share s_, so the
  // destructor still releases the right member.
  Value v(std::move(text));
  v.type_ = type;
  return v;
}

Value Value::MakeVector(Type type, std::shared_ptr<Vector> vec) {
  if (type != Type::VectorInt && type != Type::VectorUint && type != Type::VectorDouble && type != Type::VectorObject) {
    throw std::invalid_argument("Value::MakeVector needs a vector type");
  }
  Value v;
  v.type_ = type;
  // Until now v holds a plain double, which needs no destruction. The pointer must be constructed
  // in place, since an assignment would treat those bytes as a live shared_ptr.
  new (&v.vector_) std::shared_ptr<Vector>(std::move(vec));
  return v;
}

// Has to throw: the accessors read the union member right after this check.
void Value::WrongType(const char* want) const {
  throw DecodeError(std::string("AMF value is ") + TypeName(type_) + ", expected " + want);
}

// type_ must already match the source and no held member may be live here, since placement new
// overwrites the storage without releasing it.
void Value::CopyHeld(const Value& other) {
  switch (type_) {
    case Type::String:
    case Type::Xml:
    case Type::XmlDoc: new (&s_) std::string(other.s_); return;
    case Type::Date: new (&date_) std::shared_ptr<Date>(other.date_); return;
    case Type::Array: new (&array_) std::shared_ptr<Array>(other.array_); return;
    case Type::Object: new (&object_) std::shared_ptr<Object>(other.object_); return;
    case Type::ByteArray: new (&bytes_) std::shared_ptr<Bytes>(other.bytes_); return;
    case Type::VectorInt:
    case Type::VectorUint:
    case Type::VectorDouble:
    case Type::VectorObject: new (&vector_) std::shared_ptr<Vector>(other.vector_); return;
    case Type::Dictionary: new (&dictionary_) std::shared_ptr<Dictionary>(other.dictionary_); return;
    default: d_ = other.d_; return;
  }
}

// The source keeps its tag and a moved-from member, which its destructor still releases. A
// moved-from record value therefore has a null pointer under its old type.
void Value::MoveHeld(Value&& other) noexcept {
  switch (type_) {
    case Type::String:
    case Type::Xml:
    case Type::XmlDoc: new (&s_) std::string(std::move(other.s_)); return;
    case Type::Date: new (&date_) std::shared_ptr<Date>(std::move(other.date_)); return;
    case Type::Array: new (&array_) std::shared_ptr<Array>(std::move(other.array_)); return;
    case Type::Object: new (&object_) std::shared_ptr<Object>(std::move(other.object_)); return;
    case Type::ByteArray: new (&bytes_) std::shared_ptr<Bytes>(std::move(other.bytes_)); return;
    case Type::VectorInt:
    case Type::VectorUint:
    case Type::VectorDouble:
    case Type::VectorObject: new (&vector_) std::shared_ptr<Vector>(std::move(other.vector_)); return;
    case Type::Dictionary: new (&dictionary_) std::shared_ptr<Dictionary>(std::move(other.dictionary_)); return;
    default: d_ = other.d_; return;
  }
}

bool Value::operator==(const Value& other) const {
  // Integer 1 and Double 1.0 are unequal here, though AsNumber gives 1 for both.
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Undefined:
    case Type::Null: return true;
    case Type::Boolean: return (d_ != 0) == (other.d_ != 0);
    case Type::Integer:
    case Type::Double: {
      double a = d_;
      double b = other.d_;
      return a == b || (std::isnan(a) && std::isnan(b));
    }
    case Type::String:
    case Type::Xml:
    case Type::XmlDoc: return s_ == other.s_;
    case Type::Date: return SamePointee(date_, other.date_);
    case Type::Array: return SamePointee(array_, other.array_);
    case Type::Object: return SamePointee(object_, other.object_);
    case Type::ByteArray: return SamePointee(bytes_, other.bytes_);
    case Type::VectorInt:
    case Type::VectorUint:
    case Type::VectorDouble:
    case Type::VectorObject: return SamePointee(vector_, other.vector_);
    case Type::Dictionary: return SamePointee(dictionary_, other.dictionary_);
  }
  return false;
}

}  // namespace amf
