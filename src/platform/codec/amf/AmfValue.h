#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The value model shared by the AMF0 and AMF3 codecs. Reference types (objects,
// arrays, byte arrays, vectors, dictionaries, dates, XML) are held by shared
// pointer, so a value read with internal references keeps their identity.
// Decoders refuse reference cycles, so a value is always a DAG.
namespace amf {

class Value;
using Bytes = std::vector<uint8_t>;

struct DecodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Type : uint8_t {
  Undefined,
  Null,
  Boolean,
  Integer,  // AMF3 29-bit integer (AMF0 has only doubles)
  Double,
  String,
  Date,
  Xml,     // E4X XML (AMF3 0x0B, AMF0 0x0F)
  XmlDoc,  // legacy XMLDocument (AMF3 0x07)
  Array,
  Object,
  ByteArray,
  VectorInt,
  VectorUint,
  VectorDouble,
  VectorObject,
  Dictionary,
};

struct Date {
  double epoch_ms = 0;
};

struct XmlText {
  std::string text;
};

struct Array {
  std::vector<std::pair<std::string, Value>> named;  // associative part, in stream order
  std::vector<Value> dense;

  // Element `index` of the list the array stands for: the dense part first,
  // then a named key spelling the index in decimal (writers put elements after
  // a hole there). Null when absent.
  const Value* At(size_t index) const;
  // One past the highest index present in either part.
  size_t Length() const;
  // Elements 0 .. length-1 as At gives them (null where absent), in one pass
  // over the named part rather than one per index.
  std::vector<const Value*> Elements(size_t length) const;
  const Value* Find(const std::string& name) const;
};

struct Object {
  std::string class_name;                              // alias; empty for an anonymous object
  std::vector<std::string> sealed_names;               // trait member names, in trait order
  bool dynamic = false;
  bool externalizable = false;
  std::vector<std::pair<std::string, Value>> members;  // sealed members first, then dynamic
  Bytes external;                                      // payload of an externalizable object

  const Value* Find(const std::string& name) const;
  void Set(const std::string& name, Value v);
};

struct Vector {
  bool fixed = false;
  std::string type_name;  // element class of an object vector
  std::vector<Value> items;
};

struct Dictionary {
  bool weak_keys = false;
  std::vector<std::pair<Value, Value>> entries;
};

// Structural equality of the held records (used by Value::operator==).
bool operator==(const Date& a, const Date& b);
bool operator==(const Array& a, const Array& b);
bool operator==(const Object& a, const Object& b);
bool operator==(const Vector& a, const Vector& b);
bool operator==(const Dictionary& a, const Dictionary& b);

// "Integer", "Object", ...: for error messages.
const char* TypeName(Type type);

class Value {
 public:
  Value() noexcept : d_(0) {}  // undefined
  static Value Null() {
    Value v;
    v.type_ = Type::Null;
    return v;
  }
  Value(bool b) noexcept : type_(Type::Boolean), d_(b ? 1 : 0) {}
  Value(int32_t i) noexcept : type_(Type::Integer), d_(static_cast<double>(i)) {}
  Value(double d) noexcept : type_(Type::Double), d_(d) {}
  Value(const char* s) : type_(Type::String), s_(s) {}
  Value(std::string s) noexcept : type_(Type::String), s_(std::move(s)) {}
  Value(std::shared_ptr<Date> d) noexcept : type_(Type::Date), date_(std::move(d)) {}
  Value(std::shared_ptr<Array> a) noexcept : type_(Type::Array), array_(std::move(a)) {}
  Value(std::shared_ptr<Object> o) noexcept : type_(Type::Object), object_(std::move(o)) {}
  Value(std::shared_ptr<Bytes> b) noexcept : type_(Type::ByteArray), bytes_(std::move(b)) {}
  Value(std::shared_ptr<Dictionary> d) noexcept : type_(Type::Dictionary), dictionary_(std::move(d)) {}
  // type must be Xml or XmlDoc
  static Value Xml(std::string text, Type type = Type::Xml);
  // type must be one of the Vector types
  static Value MakeVector(Type type, std::shared_ptr<Vector> v);

  // Plain values (undefined, null, Boolean, numbers) copy as bits; only the
  // held texts and records need their own copy, move and release.
  Value(const Value& other) : type_(other.type_) {
    if (IsPlain(type_)) {
      d_ = other.d_;
    } else {
      CopyHeld(other);
    }
  }
  Value(Value&& other) noexcept : type_(other.type_) {
    if (IsPlain(type_)) {
      d_ = other.d_;
    } else {
      MoveHeld(std::move(other));
    }
  }
  Value& operator=(const Value& other) {
    if (this != &other) {
      if (IsPlain(type_) && IsPlain(other.type_)) {
        type_ = other.type_;
        d_ = other.d_;
      } else {
        Value copy(other);
        *this = std::move(copy);
      }
    }
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      if (!IsPlain(type_)) ReleaseHeld();
      type_ = other.type_;
      if (IsPlain(type_)) {
        d_ = other.d_;
      } else {
        MoveHeld(std::move(other));
      }
    }
    return *this;
  }
  ~Value() {
    if (!IsPlain(type_)) ReleaseHeld();
  }

  Type type() const { return type_; }
  bool IsUndefined() const { return type_ == Type::Undefined; }
  bool IsNull() const { return type_ == Type::Null; }
  bool IsNumber() const { return type_ == Type::Integer || type_ == Type::Double; }

  // Typed access; throws DecodeError when the value is of another type.
  bool AsBool() const {
    if (type_ != Type::Boolean) WrongType("Boolean");
    return d_ != 0;
  }
  double AsNumber() const {  // Integer or Double
    if (!IsNumber()) WrongType("a number");
    return d_;
  }
  const std::string& AsString() const {  // String, Xml or XmlDoc
    if (type_ != Type::String && type_ != Type::Xml && type_ != Type::XmlDoc) WrongType("String");
    return s_;
  }
  const std::shared_ptr<Date>& AsDate() const {
    if (type_ != Type::Date) WrongType("Date");
    return date_;
  }
  const std::shared_ptr<Array>& AsArray() const {
    if (type_ != Type::Array) WrongType("Array");
    return array_;
  }
  const std::shared_ptr<Object>& AsObject() const {
    if (type_ != Type::Object) WrongType("Object");
    return object_;
  }
  const std::shared_ptr<Bytes>& AsByteArray() const {
    if (type_ != Type::ByteArray) WrongType("ByteArray");
    return bytes_;
  }
  const std::shared_ptr<Vector>& AsVector() const {
    if (type_ != Type::VectorInt && type_ != Type::VectorUint && type_ != Type::VectorDouble &&
        type_ != Type::VectorObject) {
      WrongType("a Vector");
    }
    return vector_;
  }
  const std::shared_ptr<Dictionary>& AsDictionary() const {
    if (type_ != Type::Dictionary) WrongType("Dictionary");
    return dictionary_;
  }

  // Structural equality (references compared by content).
  bool operator==(const Value& other) const;

 private:
  static constexpr bool IsPlain(Type t) { return t <= Type::Double; }
  [[noreturn]] void WrongType(const char* want) const;
  void CopyHeld(const Value& other);
  void MoveHeld(Value&& other) noexcept;
  inline void ReleaseHeld() noexcept;

  Type type_ = Type::Undefined;
  // Which member is live follows from type_; Booleans are held as 0 or 1.
  union {
    double d_;
    std::string s_;
    std::shared_ptr<Date> date_;
    std::shared_ptr<Array> array_;
    std::shared_ptr<Object> object_;
    std::shared_ptr<Bytes> bytes_;
    std::shared_ptr<Vector> vector_;
    std::shared_ptr<Dictionary> dictionary_;
  };
};

// Releases run for every text and record of a decoded value, so they stay inline.
inline void Value::ReleaseHeld() noexcept {
  switch (type_) {
    case Type::String:
    case Type::Xml:
    case Type::XmlDoc: s_.~basic_string(); break;
    case Type::Date: date_.~shared_ptr(); break;
    case Type::Array: array_.~shared_ptr(); break;
    case Type::Object: object_.~shared_ptr(); break;
    case Type::ByteArray: bytes_.~shared_ptr(); break;
    case Type::VectorInt:
    case Type::VectorUint:
    case Type::VectorDouble:
    case Type::VectorObject: vector_.~shared_ptr(); break;
    case Type::Dictionary: dictionary_.~shared_ptr(); break;
    default: break;
  }
  type_ = Type::Undefined;
  d_ = 0;
}

}  // namespace amf
