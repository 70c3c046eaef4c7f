/*
 * Converts single fields between AMF values and C++ members, in ReadField and WriteField overloads
 * chosen by the member's type. Reading is lenient where a value has a plain meaning, such as null
 * for zero or for an empty text, and otherwise ends in Fail, which throws DataFormatError. Larger
 * types build on smaller ones: points on numbers, joint lists on points, and pose matrices on
 * optional matrices. CheckClass tests that an object is of the expected record class.
 */
#include "sprite/RecordBinding.h"

#include <cmath>

namespace bindings {

// Names an object by its class, which tells more than the bare type; an empty class name means an
// anonymous object.
void Fail(const std::string& what, const amf::Value& found) {
  std::string name = amf::TypeName(found.type());
  if (found.type() == amf::Type::Object) {
    const auto& cls = found.AsObject()->class_name;
    name = cls.empty() ? "an anonymous object" : cls;
  }
  throw DataFormatError("expected " + what + ", found " + name);
}

namespace {

// Numbers, and what the authoring runtime would turn into one without complaint.
double Number(const amf::Value& v, const char* what) {
  // Booleans count as 1 or 0, null and undefined as 0. A text is refused even if it holds digits.
  switch (v.type()) {
    case amf::Type::Integer:
    case amf::Type::Double:
      return v.AsNumber();
    case amf::Type::Boolean:
      return v.AsBool() ? 1 : 0;
    case amf::Type::Null:
    case amf::Type::Undefined:
      return 0;
    default:
      Fail(what, v);
  }
}

}  // namespace

void ReadField(int32_t& f, const amf::Value& v, BindReader&) {
  // An AMF3 integer already fits; only reals need cutting and wrapping.
  if (v.type() == amf::Type::Integer) {
    f = static_cast<int32_t>(v.AsNumber());
    return;
  }
  // Null and Booleans also come this way, so a null number field reads as 0, unlike a null list
  // item, which gives -1.
  f = ToInt32(Number(v, "an integer"));
}
void ReadField(uint32_t& f, const amf::Value& v, BindReader&) { f = ToUint32(Number(v, "an integer")); }
void ReadField(double& f, const amf::Value& v, BindReader&) { f = Number(v, "a number"); }

void ReadField(bool& f, const amf::Value& v, BindReader&) {
  if (v.type() == amf::Type::Boolean) {
    f = v.AsBool();
    return;
  }
  double n = Number(v, "a Boolean");
  // NaN differs from 0, so without the second test it would read as true.
  f = n != 0 && !std::isnan(n);
}

void ReadField(std::string& f, const amf::Value& v, BindReader&) {
  if (v.IsNull() || v.IsUndefined()) {
    // A plain string cannot tell null from an empty text; the optional overload below keeps them
    // apart.
    f.clear();
  } else if (v.type() == amf::Type::String) {
    f = v.AsString();
  } else {
    Fail("a text", v);
  }
}

void ReadField(std::optional<std::string>& f, const amf::Value& v, BindReader&) {
  if (v.IsNull() || v.IsUndefined()) {
    f.reset();
  } else if (v.type() == amf::Type::String) {
    f = v.AsString();
  } else {
    Fail("a text", v);
  }
}

void ReadField(XY& f, const amf::Value& v, BindReader& r) {
  if (v.type() != amf::Type::Object) Fail("a point with x and y", v);
  // Starts from (0, 0), so a missing x or y reads as 0 and not as what the field held before.
  f = XY{};
  static const std::string kX = "x";
  static const std::string kY = "y";
  const auto& o = *v.AsObject();
  if (const auto* x = o.Find(kX)) ReadField(f.x, *x, r);
  if (const auto* y = o.Find(kY)) ReadField(f.y, *y, r);
}

// As a list of points; a list that fails to read leaves no joints.
void ReadField(JointList& f, const amf::Value& v, BindReader& r) {
  f.clear();
  std::vector<XY> joints;
  ReadField(joints, v, r);
  for (const XY& joint : joints) f.push_back(joint);
}

void TakeCharged(PoseMatrix& f, const std::optional<Matrix>& read) {
  // Charged before the assignment allocates the matrix, so a file over its budget throws first. A
  // pose without a matrix costs nothing here.
  if (read) ReadBudget::ChargeItems<Matrix>(1);
  f = read;
}

void ReadField(PoseMatrix& f, const amf::Value& v, BindReader& r) {
  std::optional<Matrix> read;
  ReadField(read, v, r);
  TakeCharged(f, read);
}

// A matrix place may hold 0 for "no matrix".
void ReadField(std::optional<Matrix>& f, const amf::Value& v, BindReader& r) {
  // Any number means no matrix, not just 0.
  if (v.IsNull() || v.IsUndefined() || v.IsNumber()) {
    f.reset();
    return;
  }
  if (v.type() != amf::Type::Object) Fail("a matrix", v);
  // BindInto fills an existing record, so a default Matrix is put in place first.
  f.emplace();
  r.BindInto(*f, *v.AsObject());
}

void ReadField(std::shared_ptr<amf::Bytes>& f, const amf::Value& v, BindReader&) {
  if (v.IsNull() || v.IsUndefined()) {
    f.reset();
  } else if (v.type() == amf::Type::ByteArray) {
    f = v.AsByteArray();
  } else {
    Fail("a byte array", v);
  }
}

void ReadField(amf::Value& f, const amf::Value& v, BindReader&) { f = v; }

// In a list of integers an empty place must not become 0, which is a valid position; -1 links to
// no picture.
void ReadListItem(int32_t& f, const amf::Value& v, BindReader& r) {
  if (v.IsNull() || v.IsUndefined()) {
    f = -1;
    return;
  }
  ReadField(f, v, r);
}

amf::Value WriteField(int32_t f, BindWriter&) { return amf::Value(f); }
// Written as a real, since values such as 4000000000 do not fit a signed 32-bit integer, while a
// double holds every uint32_t exactly.
amf::Value WriteField(uint32_t f, BindWriter&) { return amf::Value(static_cast<double>(f)); }
amf::Value WriteField(double f, BindWriter&) { return amf::Value(f); }
amf::Value WriteField(bool f, BindWriter&) { return amf::Value(f); }
amf::Value WriteField(const std::string& f, BindWriter&) { return amf::Value(f); }
amf::Value WriteField(const std::optional<std::string>& f, BindWriter&) {
  // Null reads back as an unset optional, so unset and empty texts stay distinct through a write
  // and a read.
  return f ? amf::Value(*f) : amf::Value::Null();
}

amf::Value WriteField(const XY& f, BindWriter&) {
  auto o = std::make_shared<amf::Object>();
  // A dynamic object without a class name, whose x and y members the point reader finds by name.
  o->dynamic = true;
  o->members.emplace_back("x", amf::Value(f.x));
  o->members.emplace_back("y", amf::Value(f.y));
  return amf::Value(o);
}

amf::Value WriteField(const JointList& f, BindWriter& w) { return WriteField(std::vector<XY>(f.begin(), f.end()), w); }

amf::Value WriteField(const std::optional<Matrix>& f, BindWriter& w) {
  return f ? w.Emit(*f) : amf::Value::Null();
}

// The held matrix itself: the writer knows a written record by its address.
amf::Value WriteField(const PoseMatrix& f, BindWriter& w) { return f ? w.Emit(*f) : amf::Value::Null(); }

amf::Value WriteField(const std::shared_ptr<amf::Bytes>& f, BindWriter&) {
  return f ? amf::Value(f) : amf::Value::Null();
}

amf::Value WriteField(const amf::Value& f, BindWriter&) { return f; }

}  // namespace bindings

void BindReader::CheckClass(const amf::Object& obj, const std::string& alias, const void* binding) {
  if (obj.externalizable) throw DataFormatError("an externalizable object where a " + alias + " record belongs");
  // A mismatch always throws; the branches only choose the message, telling apart an anonymous
  // object, an unregistered class and a known record in the wrong place.
  if (obj.class_name != alias) {
    if (obj.class_name.empty()) throw DataFormatError("an anonymous object where a " + alias + " record belongs");
    if (!AliasRegistered(obj.class_name)) throw DataFormatError("class alias " + obj.class_name + " is not registered");
    throw DataFormatError("a " + obj.class_name + " record where a " + alias + " record belongs");
  }
  // Remembers bindings whose alias was found registered, so each is looked up once per reader. The
  // class name is compared before this, because a remembered binding says nothing about the object
  // at hand.
  if (std::find(registered_.begin(), registered_.end(), binding) != registered_.end()) return;
  if (!AliasRegistered(alias)) throw DataFormatError("class alias " + alias + " is not registered");
  registered_.push_back(binding);
}
