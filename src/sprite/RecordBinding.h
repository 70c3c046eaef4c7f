#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/api/Matrix.h"
#include "platform/api/Numeric.h"
#include "platform/codec/amf/AmfValue.h"
#include "sprite/Limb.h"
#include "sprite/PoseMatrix.h"
#include "sprite/ReadBudget.h"
#include "sprite/SharedList.h"

// Binding of typed records to AMF values, by member name, through explicit
// per-record tables. A number stored in a 32-bit integer field goes through
// ToInt32; an absent member keeps the field's initial value; derived members
// are written for readers that expect them and skipped when read.

// A data file or record that cannot be read.
struct DataFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class BindReader;
class BindWriter;
class Amf3RecordStream;
class Amf0RecordStream;

// Whether a class alias has been registered (see AMF_util).
bool AliasRegistered(const std::string& alias);

namespace bindings {

// A list longer than its entries by more than this is refused: holes cost
// memory that the bytes do not justify.
constexpr size_t kMaxListHoles = 1024;

[[noreturn]] void Fail(const std::string& what, const amf::Value& found);

void ReadField(int32_t& f, const amf::Value& v, BindReader& r);
void ReadField(uint32_t& f, const amf::Value& v, BindReader& r);
void ReadField(double& f, const amf::Value& v, BindReader& r);
void ReadField(bool& f, const amf::Value& v, BindReader& r);
void ReadField(std::string& f, const amf::Value& v, BindReader& r);
void ReadField(std::optional<std::string>& f, const amf::Value& v, BindReader& r);
void ReadField(XY& f, const amf::Value& v, BindReader& r);
void ReadField(JointList& f, const amf::Value& v, BindReader& r);
void ReadField(std::optional<Matrix>& f, const amf::Value& v, BindReader& r);
void ReadField(PoseMatrix& f, const amf::Value& v, BindReader& r);
// A read pose matrix into its place, charged to the read's budget as the
// matrix it holds apart.
void TakeCharged(PoseMatrix& f, const std::optional<Matrix>& read);
void ReadField(std::shared_ptr<amf::Bytes>& f, const amf::Value& v, BindReader& r);
void ReadField(amf::Value& f, const amf::Value& v, BindReader& r);
template <class R>
void ReadField(std::shared_ptr<R>& f, const amf::Value& v, BindReader& r);
template <class T>
void ReadField(std::vector<T>& f, const amf::Value& v, BindReader& r);
template <class T>
void ReadField(std::optional<std::vector<T>>& f, const amf::Value& v, BindReader& r);
template <class T>
void ReadField(SharedList<T>& f, const amf::Value& v, BindReader& r);
template <class T>
void ReadField(std::unordered_map<std::string, T>& f, const amf::Value& v, BindReader& r);

// An empty place in a list of positions means "none".
void ReadListItem(int32_t& f, const amf::Value& v, BindReader& r);
template <class T>
void ReadListItem(T& f, const amf::Value& v, BindReader& r);

amf::Value WriteField(int32_t f, BindWriter& w);
amf::Value WriteField(uint32_t f, BindWriter& w);
amf::Value WriteField(double f, BindWriter& w);
amf::Value WriteField(bool f, BindWriter& w);
amf::Value WriteField(const std::string& f, BindWriter& w);
amf::Value WriteField(const std::optional<std::string>& f, BindWriter& w);
amf::Value WriteField(const XY& f, BindWriter& w);
amf::Value WriteField(const JointList& f, BindWriter& w);
amf::Value WriteField(const std::optional<Matrix>& f, BindWriter& w);
amf::Value WriteField(const PoseMatrix& f, BindWriter& w);
amf::Value WriteField(const std::shared_ptr<amf::Bytes>& f, BindWriter& w);
amf::Value WriteField(const amf::Value& f, BindWriter& w);
template <class R>
amf::Value WriteField(const std::shared_ptr<R>& f, BindWriter& w);
template <class T>
amf::Value WriteField(const std::vector<T>& f, BindWriter& w);
template <class T>
amf::Value WriteField(const std::optional<std::vector<T>>& f, BindWriter& w);
template <class T>
amf::Value WriteField(const SharedList<T>& f, BindWriter& w);
template <class T>
amf::Value WriteField(const std::unordered_map<std::string, T>& f, BindWriter& w);

// Binds a field straight from the AMF3 or AMF0 bytes (see Amf3RecordStream, Amf0RecordStream).
template <class F>
void StreamField(F& f, Amf3RecordStream& s);
template <class F>
void StreamField0(F& f, Amf0RecordStream& s);

}  // namespace bindings

// The binding table of one record class: its alias and its members.
template <class R>
class RecordBinding {
 public:
  using ReadFn = void (*)(R&, const amf::Value&, BindReader&);
  using WriteFn = amf::Value (*)(const R&, BindWriter&);
  using StreamFn = void (*)(R&, Amf3RecordStream&);
  using Stream0Fn = void (*)(R&, Amf0RecordStream&);

  struct Member {
    std::string name;
    ReadFn read = nullptr;          // none: a derived member, skipped when read
    StreamFn stream = nullptr;      // as `read`, from the AMF3 bytes
    Stream0Fn stream0 = nullptr;    // as `read`, from the AMF0 bytes
    WriteFn write = nullptr;
    WriteFn write_saved = nullptr;  // how a data file carries it; none: as `write`
  };

  explicit RecordBinding(std::string alias_) : alias(std::move(alias_)) {}

  template <auto Field>
  RecordBinding& Add(std::string name, WriteFn write_saved = nullptr) {
    Member m;
    m.name = std::move(name);
    m.read = [](R& rec, const amf::Value& v, BindReader& r) { bindings::ReadField(rec.*Field, v, r); };
    m.stream = [](R& rec, Amf3RecordStream& s) { bindings::StreamField(rec.*Field, s); };
    m.stream0 = [](R& rec, Amf0RecordStream& s) { bindings::StreamField0(rec.*Field, s); };
    m.write = [](const R& rec, BindWriter& w) { return bindings::WriteField(rec.*Field, w); };
    m.write_saved = write_saved;
    return Insert(std::move(m));
  }
  RecordBinding& Derived(std::string name, WriteFn write) {
    Member m;
    m.name = std::move(name);
    m.write = write;
    return Insert(std::move(m));
  }

  const Member* Find(const std::string& name) const {
    auto it = by_name.find(name);
    return it == by_name.end() ? nullptr : &members[it->second];
  }

  std::string alias;
  std::vector<Member> members;
  std::unordered_map<std::string, size_t> by_name;

 private:
  RecordBinding& Insert(Member m) {
    by_name.emplace(m.name, members.size());
    members.push_back(std::move(m));
    return *this;
  }
};

// Adds the field of the same name: the member names of files are the field names.
#define BIND_FIELD(Record, field) Add<&Record::field>(#field)
#define BIND_FIELD_SAVED(Record, field, saved) Add<&Record::field>(#field, saved)

// Specialised once per record class, beside its table.
template <class R>
const RecordBinding<R>& BindingOf();

// Binds one item: an object met twice inside it gives the same record.
class BindReader {
 public:
  template <class R>
  std::shared_ptr<R> Bind(const amf::Value& v) {
    const auto& binding = BindingOf<R>();
    if (v.type() != amf::Type::Object) bindings::Fail("a " + binding.alias + " record", v);
    const auto& held = v.AsObject();
    // Only an object held in more than one place can be met again.
    const bool shared = held.use_count() > 1;
    if (shared) {
      auto it = bound_.find(held.get());
      if (it != bound_.end()) {
        if (it->second.binding != &binding) throw DataFormatError("one object bound as two record classes");
        return std::static_pointer_cast<R>(it->second.record);
      }
    }
    ReadBudget::ChargeItems<R>(1);
    auto rec = std::make_shared<R>();
    if (shared) bound_.emplace(held.get(), Bound{rec, &binding});
    BindInto(*rec, *held);
    return rec;
  }

  template <class R>
  void BindInto(R& rec, const amf::Object& obj) {
    const auto& binding = BindingOf<R>();
    // The usual case, the expected class already found registered, needs no call.
    if (obj.externalizable || obj.class_name != binding.alias ||
        std::find(registered_.begin(), registered_.end(), &binding) == registered_.end()) {
      CheckClass(obj, binding.alias, &binding);
    }
    // Members usually come in table order; the name table is the fallback.
    size_t next = 0;
    for (const auto& [name, value] : obj.members) {
      const typename RecordBinding<R>::Member* m = nullptr;
      if (next < binding.members.size() && binding.members[next].name == name) {
        m = &binding.members[next];
      } else {
        m = binding.Find(name);
      }
      if (!m) continue;
      next = static_cast<size_t>(m - binding.members.data()) + 1;
      if (!m->read) continue;
      try {
        m->read(rec, value, *this);
      } catch (const DataFormatError& e) {
        throw DataFormatError(binding.alias + "." + name + ": " + e.what());
      }
    }
  }

 private:
  void CheckClass(const amf::Object& obj, const std::string& alias, const void* binding);

  struct Bound {
    std::shared_ptr<void> record;
    const void* binding;
  };
  std::unordered_map<const amf::Object*, Bound> bound_;
  // Record classes found registered during this item.
  std::vector<const void*> registered_;
};

// Writes one item: a record met twice inside it is written as one object.
class BindWriter {
 public:
  // A data file carries the members its reader rebuilds blank.
  explicit BindWriter(bool saving_file_ = false) : saving_file(saving_file_) {}

  template <class R>
  amf::Value Emit(const R& rec) {
    const auto& binding = BindingOf<R>();
    auto it = written_.find(&rec);
    if (it != written_.end() && it->second.binding == &binding) return it->second.value;
    auto obj = std::make_shared<amf::Object>();
    amf::Value value(obj);
    written_.insert_or_assign(&rec, Written{&binding, value});
    // Without a registered alias a record goes out as an anonymous object.
    if (AliasRegistered(binding.alias)) {
      obj->class_name = binding.alias;
      obj->sealed_names.reserve(binding.members.size());
    } else {
      obj->dynamic = true;
    }
    obj->members.reserve(binding.members.size());
    for (const auto& m : binding.members) {
      auto write = saving_file && m.write_saved ? m.write_saved : m.write;
      if (!obj->class_name.empty()) obj->sealed_names.push_back(m.name);
      obj->members.emplace_back(m.name, write(rec, *this));
    }
    return value;
  }

  bool saving_file = false;

 private:
  struct Written {
    const void* binding;
    amf::Value value;
  };
  std::unordered_map<const void*, Written> written_;
};

namespace bindings {

template <class R>
void ReadField(std::shared_ptr<R>& f, const amf::Value& v, BindReader& r) {
  if (v.IsNull() || v.IsUndefined()) {
    f.reset();
    return;
  }
  f = r.template Bind<R>(v);
}

template <class T>
void ReadListItem(T& f, const amf::Value& v, BindReader& r) {
  ReadField(f, v, r);
}

template <class T>
void ReadField(std::vector<T>& f, const amf::Value& v, BindReader& r) {
  f.clear();
  static const amf::Value kNull = amf::Value::Null();
  switch (v.type()) {
    case amf::Type::Null:
    case amf::Type::Undefined:
      return;
    case amf::Type::Array: {
      const auto& a = *v.AsArray();
      size_t n = a.Length();
      if (n > a.dense.size() + a.named.size() + kMaxListHoles) Fail("a list without long holes", v);
      ReadBudget::ChargeItems<T>(n);
      f.resize(n);
      const std::vector<const amf::Value*> items = a.Elements(n);
      for (size_t i = 0; i < n; ++i) ReadListItem(f[i], items[i] ? *items[i] : kNull, r);
      return;
    }
    case amf::Type::VectorInt:
    case amf::Type::VectorUint:
    case amf::Type::VectorDouble:
    case amf::Type::VectorObject: {
      const auto& items = v.AsVector()->items;
      ReadBudget::ChargeItems<T>(items.size());
      f.resize(items.size());
      for (size_t i = 0; i < items.size(); ++i) ReadListItem(f[i], items[i], r);
      return;
    }
    default:
      Fail("a list", v);
  }
}

template <class T>
void ReadField(std::optional<std::vector<T>>& f, const amf::Value& v, BindReader& r) {
  if (v.IsNull() || v.IsUndefined()) {
    f.reset();
    return;
  }
  f.emplace();
  ReadField(*f, v, r);
}

// Null or absent is a list the file does not carry, not an empty one.
template <class T>
void ReadField(SharedList<T>& f, const amf::Value& v, BindReader& r) {
  if (v.IsNull() || v.IsUndefined()) {
    f.Reset();
    return;
  }
  ReadField(f.Mut(), v, r);
}

template <class T>
void ReadField(std::unordered_map<std::string, T>& f, const amf::Value& v, BindReader& r) {
  f.clear();
  switch (v.type()) {
    case amf::Type::Null:
    case amf::Type::Undefined:
      return;
    case amf::Type::Array: {
      const auto& a = *v.AsArray();
      ReadBudget::ChargeItems<TableNode<T>>(a.dense.size() + a.named.size());
      for (size_t i = 0; i < a.dense.size(); ++i) ReadField(f[std::to_string(i)], a.dense[i], r);
      for (const auto& [key, item] : a.named) ReadField(f[key], item, r);
      return;
    }
    case amf::Type::Object: {
      const auto& o = *v.AsObject();
      if (!o.class_name.empty()) Fail("a table", v);
      ReadBudget::ChargeItems<TableNode<T>>(o.members.size());
      for (const auto& [key, item] : o.members) ReadField(f[key], item, r);
      return;
    }
    default:
      Fail("a table", v);
  }
}

template <class R>
amf::Value WriteField(const std::shared_ptr<R>& f, BindWriter& w) {
  return f ? w.Emit(*f) : amf::Value::Null();
}

template <class T>
amf::Value WriteField(const std::vector<T>& f, BindWriter& w) {
  auto a = std::make_shared<amf::Array>();
  a->dense.reserve(f.size());
  for (const auto& item : f) a->dense.push_back(WriteField(item, w));
  return amf::Value(a);
}

template <class T>
amf::Value WriteField(const std::optional<std::vector<T>>& f, BindWriter& w) {
  return f ? WriteField(*f, w) : amf::Value::Null();
}

template <class T>
amf::Value WriteField(const SharedList<T>& f, BindWriter& w) {
  return WriteField(f.Get(), w);
}

// Keys in order, so the same table always gives the same bytes.
template <class T>
amf::Value WriteField(const std::unordered_map<std::string, T>& f, BindWriter& w) {
  std::vector<const std::string*> keys;
  keys.reserve(f.size());
  for (const auto& entry : f) keys.push_back(&entry.first);
  std::sort(keys.begin(), keys.end(), [](const std::string* x, const std::string* y) { return *x < *y; });
  auto a = std::make_shared<amf::Array>();
  for (const auto* key : keys) a->named.emplace_back(*key, WriteField(f.at(*key), w));
  return amf::Value(a);
}

}  // namespace bindings
