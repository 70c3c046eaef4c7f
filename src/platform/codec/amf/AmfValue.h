#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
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
  Value() = default;  // undefined
  static Value Null() {
    Value v;
    v.type_ = Type::Null;
    return v;
  }
  Value(bool b) : type_(Type::Boolean), data_(b) {}
  Value(int32_t i) : type_(Type::Integer), data_(static_cast<double>(i)) {}
  Value(double d) : type_(Type::Double), data_(d) {}
  Value(const char* s) : type_(Type::String), data_(std::string(s)) {}
  Value(std::string s) : type_(Type::String), data_(std::move(s)) {}
  Value(std::shared_ptr<Date> d) : type_(Type::Date), data_(std::move(d)) {}
  Value(std::shared_ptr<Array> a) : type_(Type::Array), data_(std::move(a)) {}
  Value(std::shared_ptr<Object> o) : type_(Type::Object), data_(std::move(o)) {}
  Value(std::shared_ptr<Bytes> b) : type_(Type::ByteArray), data_(std::move(b)) {}
  Value(std::shared_ptr<Dictionary> d) : type_(Type::Dictionary), data_(std::move(d)) {}
  // type must be Xml or XmlDoc
  static Value Xml(std::string text, Type type = Type::Xml);
  // type must be one of the Vector types
  static Value MakeVector(Type type, std::shared_ptr<Vector> v);

  Type type() const { return type_; }
  bool IsUndefined() const { return type_ == Type::Undefined; }
  bool IsNull() const { return type_ == Type::Null; }
  bool IsNumber() const { return type_ == Type::Integer || type_ == Type::Double; }

  // Typed access; throws DecodeError when the value is of another type.
  bool AsBool() const;
  double AsNumber() const;  // Integer or Double
  const std::string& AsString() const;  // String, Xml or XmlDoc
  const std::shared_ptr<Date>& AsDate() const;
  const std::shared_ptr<Array>& AsArray() const;
  const std::shared_ptr<Object>& AsObject() const;
  const std::shared_ptr<Bytes>& AsByteArray() const;
  const std::shared_ptr<Vector>& AsVector() const;
  const std::shared_ptr<Dictionary>& AsDictionary() const;

  // Structural equality (references compared by content).
  bool operator==(const Value& other) const;

 private:
  Type type_ = Type::Undefined;
  std::variant<std::monostate, bool, double, std::string, std::shared_ptr<Date>, std::shared_ptr<Array>,
               std::shared_ptr<Object>, std::shared_ptr<Bytes>, std::shared_ptr<Vector>,
               std::shared_ptr<Dictionary>>
      data_;
};

}  // namespace amf
