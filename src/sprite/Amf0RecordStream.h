#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/api/Matrix.h"
#include "platform/api/Numeric.h"
#include "platform/codec/amf/Amf.h"
#include "platform/codec/amf/ByteCursor.h"
#include "sprite/PoseMatrix.h"
#include "sprite/RecordBinding.h"
#include "sprite/RecordBlock.h"
#include "sprite/RecordStreamCore.h"

// Binds typed records straight from the AMF0 bytes of one record, through the
// same binding tables, without first building the generic value tree. It walks
// the encoding as the tree reader does (bounds, the object table, depth,
// cycles, expansion) and binds by the same rules (value kinds, class aliases,
// shared objects), so whatever it reads, the tree path reads alike. Shapes that
// the tree path alone binds (a reference anywhere but in a record's place,
// lists under named keys, members or table keys given twice, AMF3 values
// inside, untyped values that are not plain) end the walk with Unsupported;
// callers then read the record through the tree.
class Amf0RecordStream : public RecordStreamCore<Amf0RecordStream> {
 public:
  // `bytes` are the whole AMF0 bytes of the record, as the tree reader sees them.
  explicit Amf0RecordStream(std::span<const uint8_t> bytes) : in_(bytes), expansion_(bytes.size()) {}

  // One top-level value; null or undefined give no record.
  template <class R>
  std::shared_ptr<R> ReadTop() {
    std::shared_ptr<R> record;
    Field(record);
    return record;
  }

  template <class F>
  [[gnu::always_inline]] void Field(F& f) {
    Read(f, Marker());
  }
  // A list entry: an empty place in a list of positions means "none".
  template <class F>
  void ListItem(F& f) {
    Field(f);
  }
  void ListItem(int32_t& f);

 private:
  enum class Kind : uint8_t { Other, Record };
  struct Slot {
    uint64_t start = 0;   // expansion when the value began
    uint64_t weight = 0;  // expansion of the whole value, charged again per reference
    uint32_t record = 0;
    Kind kind = Kind::Other;
    bool complete = false;
  };
  friend class RecordStreamCore<Amf0RecordStream>;
  static constexpr const char* kFormat = "AMF0";

  [[gnu::always_inline]] uint8_t Marker() {
    uint8_t m = in_.U8("value marker");
    expansion_.Add(1);
    return m;
  }
  // Texts count toward the expansion as in the tree reader.
  std::string_view Text(size_t length, const char* what) {
    std::string_view s = in_.TextView(length, what);
    expansion_.Add(length);
    return s;
  }
  std::string_view Name() { return Text(in_.U16("member name length"), "member name"); }
  // After the empty name that closes an object.
  void End();
  uint32_t AddSlot(Kind kind = Kind::Other, uint32_t record = 0) {
    slots_.push_back(Slot{expansion_.used(), 0, record, kind, false});
    return static_cast<uint32_t>(slots_.size() - 1);
  }
  void Complete(uint32_t slot) {
    Slot& s = slots_[slot];
    s.complete = true;
    s.weight = expansion_.used() - s.start;
  }
  // The slot a reference names, checked and charged.
  const Slot& Reference();
  uint32_t Count(const char* what);
  static bool IsNone(uint8_t m) { return m == 0x05 || m == 0x06 || m == 0x0D; }

  double Number(uint8_t m) {
    if (m == 0x00) [[likely]] return in_.Double("number");
    return OtherNumber(m);
  }
  double OtherNumber(uint8_t m);
  // A value whose place binds nothing, read and checked as the tree reads it.
  void Skip(uint8_t m);
  void SkipMembers();
  amf::Value Plain(uint8_t m);

  [[gnu::always_inline]] void Read(int32_t& f, uint8_t m) { f = ToInt32(Number(m)); }
  void Read(uint32_t& f, uint8_t m) { f = ToUint32(Number(m)); }
  [[gnu::always_inline]] void Read(double& f, uint8_t m) { f = Number(m); }
  void Read(bool& f, uint8_t m);
  void Read(std::string& f, uint8_t m);
  void Read(std::optional<std::string>& f, uint8_t m);
  void Read(XY& f, uint8_t m);
  void Read(std::optional<Matrix>& f, uint8_t m);
  void Read(PoseMatrix& f, uint8_t m) {
    std::optional<Matrix> read;
    Read(read, m);
    bindings::TakeCharged(f, read);
  }
  void Read(std::shared_ptr<amf::Bytes>& f, uint8_t m);
  void Read(amf::Value& f, uint8_t m) { f = Plain(m); }
  template <class R>
  void Read(std::shared_ptr<R>& f, uint8_t m);
  template <class T>
  void Read(std::vector<T>& f, uint8_t m) {
    ReadList(f, m);
  }
  void Read(JointList& f, uint8_t m) { ReadList(f, m); }
  template <class List>
  void ReadList(List& f, uint8_t m);
  template <class T>
  void Read(std::optional<std::vector<T>>& f, uint8_t m);
  template <class T>
  void Read(SharedList<T>& f, uint8_t m);
  template <class T>
  void Read(std::unordered_map<std::string, T>& f, uint8_t m);
  template <class T>
  void Entry(std::unordered_map<std::string, T>& f, std::string_view key);

  // The members of an object up to its end, bound into `rec`.
  template <class R>
  void Members(R& rec, const RecordBinding<R>& binding);
  template <class R>
  void BindObject(std::string_view class_name, std::shared_ptr<R>& f);

  amf::detail::ByteReader in_;
  amf::detail::Expansion expansion_;
  std::vector<Slot> slots_;
};

namespace bindings {
template <class F>
[[gnu::always_inline]] inline void StreamField0(F& f, Amf0RecordStream& s) {
  s.Field(f);
}
}  // namespace bindings

template <class R>
void Amf0RecordStream::Read(std::shared_ptr<R>& f, uint8_t m) {
  if (IsNone(m)) {
    f.reset();
    return;
  }
  if (m == 0x07) {
    const Slot& ref = Reference();
    if (ref.kind != Kind::Record) Unsupport("a record met first in another kind of place");
    CopyBound(ref.record, f);
    return;
  }
  if (m != 0x10) Mismatch("a record");
  BindObject<R>(Text(in_.U16("class name length"), "class name"), f);
}

template <class R>
void Amf0RecordStream::BindObject(std::string_view class_name, std::shared_ptr<R>& f) {
  const auto& binding = CachedBinding<R>();
  CheckClass(class_name, binding.alias, &binding);
  DepthGuard guard(*this);
  const uint32_t slot = AddSlot(Kind::Record, AddBound(f));
  f = NewRecord<R>();
  Members(*f, binding);
  Complete(slot);
}

template <class R>
void Amf0RecordStream::Members(R& rec, const RecordBinding<R>& binding) {
  using Member = typename RecordBinding<R>::Member;
  const size_t n = binding.members.size();
  // Members given twice would bind one field twice; those records go through the tree.
  uint64_t seen[2] = {0, 0};
  size_t next = 0;
  for (;;) {
    const std::string_view name = Name();
    if (name.empty()) {
      End();
      return;
    }
    const Member* member = nullptr;
    if (next < n && binding.members[next].name == name) [[likely]] {
      member = &binding.members[next];
    } else {
      member = binding.Find(std::string(name));
    }
    if (!member) {
      Skip(Marker());
      continue;
    }
    const size_t index = static_cast<size_t>(member - binding.members.data());
    if (index < 128) {
      const uint64_t bit = uint64_t{1} << (index % 64);
      if (seen[index / 64] & bit) Unsupport("a member named twice");
      seen[index / 64] |= bit;
    } else if (index < next) {
      Unsupport("a member out of order in a long record");
    }
    next = index + 1;
    if (member->stream0) {
      member->stream0(rec, *this);
    } else {
      Skip(Marker());
    }
  }
}

template <class List>
void Amf0RecordStream::ReadList(List& f, uint8_t m) {
  using T = typename List::value_type;
  f.clear();
  if (IsNone(m)) return;
  if (m == 0x07) Unsupport("a list met twice");
  if (m == 0x08) Unsupport("a list with named keys");
  if (m == 0x11) Unsupport("an AMF3 value in a list's place");
  if (m != 0x0A) Mismatch("a list");
  const uint32_t count = Count("strict array count");
  DepthGuard guard(*this);
  const uint32_t slot = AddSlot();
  ReadBudget::ChargeItems<T>(count);
  f.resize(count);
  if constexpr (InRecordBlocks<T>::value) {
    RecordBlockScope<typename T::element_type> scope(count);
    for (uint32_t i = 0; i < count; ++i, --scope.block.left) ListItem(f[i]);
  } else {
    for (uint32_t i = 0; i < count; ++i) ListItem(f[i]);
  }
  Complete(slot);
}

template <class T>
void Amf0RecordStream::Read(std::optional<std::vector<T>>& f, uint8_t m) {
  if (IsNone(m)) {
    f.reset();
    return;
  }
  f.emplace();
  Read(*f, m);
}

// As the tree path: null or undefined is a list the file does not carry.
template <class T>
void Amf0RecordStream::Read(SharedList<T>& f, uint8_t m) {
  if (IsNone(m)) {
    f.Reset();
    return;
  }
  Read(f.Mut(), m);
}

template <class T>
void Amf0RecordStream::Read(std::unordered_map<std::string, T>& f, uint8_t m) {
  f.clear();
  if (IsNone(m)) return;
  if (m == 0x07) Unsupport("a table met twice");
  if (m == 0x0A) {
    const uint32_t count = Count("strict array count");
    DepthGuard guard(*this);
    const uint32_t slot = AddSlot();
    for (uint32_t i = 0; i < count; ++i) Entry(f, std::to_string(i));
    Complete(slot);
    return;
  }
  if (m == 0x08) {
    in_.U32("ECMA array count");
  } else if (m != 0x03) {
    Mismatch("a table");
  }
  DepthGuard guard(*this);
  const uint32_t slot = AddSlot();
  for (;;) {
    const std::string_view key = Name();
    if (key.empty()) break;
    Entry(f, key);
  }
  End();
  Complete(slot);
}

template <class T>
void Amf0RecordStream::Entry(std::unordered_map<std::string, T>& f, std::string_view key) {
  ReadBudget::ChargeItems<TableNode<T>>(1);
  auto [it, fresh] = f.try_emplace(std::string(key));
  if (!fresh) Unsupport("a table key given twice");
  Field(it->second);
}
