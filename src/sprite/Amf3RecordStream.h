#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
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

// Binds typed records straight from the AMF3 bytes of one item, through the
// same binding tables, without first building the generic value tree. It walks
// the encoding exactly as the tree reader does (bounds, reference tables,
// depth, cycles, expansion) and binds by the same rules (value kinds, class
// aliases, shared objects), so whatever it reads, the tree path reads alike.
// Rare shapes that the tree path alone can bind (untyped objects inside
// records, one object read as two kinds of place, lists with named keys) end
// the walk with Unsupported; callers then read the item through the tree.
class Amf3RecordStream : public RecordStreamCore<Amf3RecordStream> {
 public:
  // `bytes` runs from the item to the end of the body, as the tree reader sees it.
  explicit Amf3RecordStream(std::span<const uint8_t> bytes) : in_(bytes), expansion_(bytes.size()) {}

  // One top-level value; null or undefined give no record.
  template <class R>
  std::shared_ptr<R> ReadTop() {
    std::shared_ptr<R> record;
    Field(record);
    return record;
  }
  size_t Used() const { return in_.Pos(); }

  template <class F>
  [[gnu::always_inline]] void Field(F& f) {
    Read(f, Marker());
  }
  // Most numbers of a record are one-byte integers or reals: their marker and
  // bytes are taken together.
  [[gnu::always_inline]] void Field(int32_t& f) {
    if (in_.Left() >= 2) [[likely]] {
      const uint8_t* b = in_.Here();
      if (b[0] == 0x04 && !(b[1] & 0x80)) [[likely]] {
        in_.Skip(2);
        expansion_.Add(1);
        f = b[1];
        return;
      }
    }
    Read(f, Marker());
  }
  [[gnu::always_inline]] void Field(double& f) {
    if (in_.Left() >= 9) [[likely]] {
      const uint8_t* b = in_.Here();
      if (b[0] == 0x05) [[likely]] {
        in_.Skip(9);
        expansion_.Add(1);
        f = BigEndianDouble(b + 1);
        return;
      }
    }
    Read(f, Marker());
  }
  // A list entry: an empty place in a list of positions means "none".
  template <class F>
  void ListItem(F& f) {
    Field(f);
  }
  void ListItem(int32_t& f);

 private:
  enum class Kind : uint8_t { Other, Record, Bytes };
  // Always made whole by AddSlot: the table is not cleared beforehand.
  struct Slot {
    uint64_t weight;  // expansion of the whole value, charged again per reference
    uint32_t payload;
    Kind kind;
    bool complete;
  };
  struct Trait {
    std::string_view class_name;
    std::vector<std::string_view> names;
    bool dynamic = false;
    uint64_t name_units = 0;
    const void* resolved = nullptr;  // the binding whose members `members` holds
    std::vector<const void*> members;
    bool repeats_member = false;
    const void* checked = nullptr;  // the binding whose class and alias it was found to match
    bool in_table_order = false;    // every member in its binding's place
    int8_t joint_form = -1;         // a JointForm once asked
    bool plain_matrix = false;      // a matrix in its binding's order, found by a whole read
  };
  // The shapes of joint traits that are read without matching names.
  enum JointForm : int8_t { kOtherJoint = 0, kSealedXY = 1, kDynamicXY = 2 };
  // A string reference of one or two bytes, as it stands in the bytes; none while size is 0.
  struct NameRef {
    uint8_t bytes[2] = {0, 0};
    uint8_t size = 0;
  };
  // What was opened and where its expansion started.
  struct Open {
    uint32_t slot;
    uint64_t start;
  };
  friend class RecordStreamCore<Amf3RecordStream>;
  static constexpr const char* kFormat = "AMF3";

  static double BigEndianDouble(const uint8_t* b) {
    uint64_t bits = 0;
    std::memcpy(&bits, b, 8);
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    return std::bit_cast<double>(bits);
  }
  [[gnu::always_inline]] uint8_t Marker() {
    uint8_t m = in_.U8("value marker");
    expansion_.Add(1);
    return m;
  }
  // Most headers, references and integers of a record take one byte.
  [[gnu::always_inline]] uint32_t U29(const char* what) {
    if (in_.Left() >= 2) [[likely]] {
      const uint8_t* b = in_.Here();
      if (!(b[0] & 0x80)) [[likely]] {
        in_.Skip(1);
        return b[0];
      }
      if (!(b[1] & 0x80)) {
        in_.Skip(2);
        return uint32_t{b[0] & 0x7Fu} << 7 | b[1];
      }
    }
    return in_.U29(what);
  }
  [[gnu::always_inline]] int32_t Integer() {
    uint32_t u = U29("integer");
    return (u & 0x10000000) ? static_cast<int32_t>(u) - 0x20000000 : static_cast<int32_t>(u);
  }
  double Double() { return in_.Double("double"); }
  // A reference to a string already read is the usual case.
  [[gnu::always_inline]] std::string_view String() {
    uint32_t h = U29("string header");
    if (!(h & 1) && (h >> 1) < strings_.size()) [[likely]] {
      const std::string_view s = strings_[h >> 1];
      expansion_.Add(s.size() + 1);
      return s;
    }
    return NewString(h);
  }
  std::string_view NewString(uint32_t header);
  // The slot a reference header names (checked), or none with `payload` set.
  const Slot* Header(const char* what, uint32_t* payload) {
    uint32_t h = U29(what);
    if (h & 1) [[likely]] {
      *payload = h >> 1;
      return nullptr;
    }
    return Reference(h >> 1);
  }
  const Slot* Reference(uint32_t index);
  [[gnu::always_inline]] Open AddSlot(Kind kind = Kind::Other, uint32_t payload = 0) {
    if (slot_count_ == slot_room_) [[unlikely]] GrowSlots();
    slots_[slot_count_] = Slot{0, payload, kind, false};
    return Open{static_cast<uint32_t>(slot_count_++), expansion_.used()};
  }
  void GrowSlots();
  [[gnu::always_inline]] void Complete(Open open) {
    Slot& slot = slots_[open.slot];
    slot.complete = true;
    slot.weight = expansion_.used() - open.start;
  }
  void CheckCount(uint64_t count, size_t min_bytes_each) const;
  Trait& ReadTraits(uint32_t info) {
    if (!(info & 1)) [[likely]] {
      uint32_t index = info >> 1;
      if (index < traits_.size()) [[likely]] {
        Trait& t = *traits_[index];
        expansion_.Add(t.name_units);
        return t;
      }
    }
    return ReadNewTraits(info);
  }
  Trait& ReadNewTraits(uint32_t info);
  void CheckClass(Trait& t, const std::string& alias, const void* binding) {
    if (t.checked != binding) CheckNewClass(t, alias, binding);
  }
  void CheckNewClass(Trait& t, const std::string& alias, const void* binding);
  [[gnu::always_inline]] double Number(uint8_t marker) {
    if (marker == 0x05) return Double();
    if (marker == 0x04) return Integer();
    return OtherNumber(marker);
  }
  double OtherNumber(uint8_t marker);
  // A value whose place binds nothing, or an untyped value kept as it is.
  void Skip(uint8_t marker);
  amf::Value Plain(uint8_t marker);
  // Markers of values kept in the object table: a reference under any of
  // them gives the value referred to, whatever its kind.
  static bool TableMarker(uint8_t m) { return m >= 0x07 && m <= 0x11; }

  [[gnu::always_inline]] void Read(int32_t& f, uint8_t m) {
    // An AMF3 integer already fits; only reals need cutting and wrapping.
    f = m == 0x04 ? Integer() : ToInt32(Number(m));
  }
  void Read(uint32_t& f, uint8_t m) { f = ToUint32(Number(m)); }
  [[gnu::always_inline]] void Read(double& f, uint8_t m) { f = Number(m); }
  void Read(bool& f, uint8_t m);
  void Read(std::string& f, uint8_t m);
  void Read(std::optional<std::string>& f, uint8_t m);
  // The trait of an object by a one-byte reference, if it is one already read
  // and the walk may open one more level.
  [[gnu::always_inline]] const Trait* KnownTrait(uint8_t header) const {
    const uint32_t index = header >> 2;
    if ((header & 0x83) != 0x01 || index >= traits_.size() || depth_ >= kMaxDepth) return nullptr;
    return traits_[index].get();
  }
  // The usual joint: an object of a known x-y trait, by trait reference,
  // holding two reals, sealed or as dynamic members "x" and "y" by string
  // reference, read as ReadJoint would read it.
  [[gnu::always_inline]] void Read(XY& f, uint8_t m) {
    if (m == 0x0A && in_.Left() >= 24) [[likely]] {
      const uint8_t* b = in_.Here();
      if (const Trait* t = KnownTrait(b[0])) [[likely]] {
        if (t->joint_form == kDynamicXY) [[likely]] {
          const uint8_t* p = b + 1;
          if (TakeName(p, x_ref_) && p[0] == 0x05) [[likely]] {
            const uint8_t* x = p + 1;
            p += 9;
            if (TakeName(p, y_ref_) && p[0] == 0x05 && p[9] == 0x01) [[likely]] {
              // The names count as referenced strings: one unit plus their length each.
              ReadPlainJoint(f, *t, x, p + 1, static_cast<size_t>(p + 10 - b), 6);
              return;
            }
          }
        } else if (t->joint_form == kSealedXY && b[1] == 0x05 && b[10] == 0x05) {
          ReadPlainJoint(f, *t, b + 2, b + 11, 19, 2);
          return;
        }
      }
    }
    ReadJoint(f, m);
  }
  [[gnu::always_inline]] void ReadPlainJoint(XY& f, const Trait& t, const uint8_t* x, const uint8_t* y, size_t size,
                                             uint64_t units) {
    Open open = AddSlot();
    expansion_.Add(t.name_units + units);
    f.x = BigEndianDouble(x);
    f.y = BigEndianDouble(y);
    in_.Skip(size);
    Complete(open);
  }
  // Whether `p` starts with the reference `name`, stepping over it if so.
  [[gnu::always_inline]] static bool TakeName(const uint8_t*& p, NameRef name) {
    if (name.size == 0 || p[0] != name.bytes[0] || (name.size == 2 && p[1] != name.bytes[1])) return false;
    p += name.size;
    return true;
  }
  void ReadJoint(XY& f, uint8_t m);
  // The usual matrix: an object of a known matrix trait, by trait reference,
  // holding six reals, read as ReadMatrix would read it.
  [[gnu::always_inline]] void Read(std::optional<Matrix>& f, uint8_t m) {
    if (m == 0x0A && in_.Left() >= 55) [[likely]] {
      const uint8_t* b = in_.Here();
      const Trait* t = KnownTrait(b[0]);
      if (t && t->plain_matrix && b[1] == 0x05 && b[10] == 0x05 && b[19] == 0x05 && b[28] == 0x05 && b[37] == 0x05 &&
          b[46] == 0x05) [[likely]] {
        Open open = AddSlot();
        expansion_.Add(t->name_units + 6);
        f.emplace(Matrix{BigEndianDouble(b + 2), BigEndianDouble(b + 11), BigEndianDouble(b + 20),
                         BigEndianDouble(b + 29), BigEndianDouble(b + 38), BigEndianDouble(b + 47)});
        in_.Skip(55);
        Complete(open);
        return;
      }
    }
    ReadMatrix(f, m);
  }
  void ReadMatrix(std::optional<Matrix>& f, uint8_t m);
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
  void Entry(std::unordered_map<std::string, T>& f, std::string key);

  // Whether a binding's members are these, in this order: the unrolled reads
  // below hold only then.
  template <class R>
  static bool InOrder(const RecordBinding<R>& binding, std::initializer_list<const char*> names) {
    if (binding.members.size() != names.size()) return false;
    size_t i = 0;
    for (const char* name : names) {
      if (binding.members[i].name != name || !binding.members[i].stream) return false;
      ++i;
    }
    return true;
  }

  // The members of an object whose traits are `t`, bound into `rec`.
  template <class R>
  void Members(Trait& t, R& rec, const RecordBinding<R>& binding);
  template <class R>
  void BindObject(uint32_t info, std::shared_ptr<R>& f);

  amf::detail::ByteReader in_;
  amf::detail::Expansion expansion_;
  std::vector<std::string_view> strings_;
  // The references to the strings "x" and "y" as their bytes, once read.
  NameRef x_ref_;
  NameRef y_ref_;
  std::vector<std::unique_ptr<Trait>> traits_;  // stable places: callers hold a Trait& while more are read
  std::unique_ptr<Slot[]> slots_;  // the first slot_count_ of slot_room_ are in use
  size_t slot_count_ = 0;
  size_t slot_room_ = 0;
  std::vector<std::shared_ptr<amf::Bytes>> bytes_;
};

namespace bindings {
template <class F>
[[gnu::always_inline]] inline void StreamField(F& f, Amf3RecordStream& s) {
  s.Field(f);
}
}  // namespace bindings

namespace amf3_markers {
inline constexpr uint8_t kUndefined = 0x00, kNull = 0x01, kFalse = 0x02, kTrue = 0x03, kInteger = 0x04,
                         kDouble = 0x05, kString = 0x06, kArray = 0x09, kObject = 0x0A, kByteArray = 0x0C;
}

template <class R>
void Amf3RecordStream::Read(std::shared_ptr<R>& f, uint8_t m) {
  using namespace amf3_markers;
  if (m == kNull || m == kUndefined) {
    f.reset();
    return;
  }
  if (!TableMarker(m)) Mismatch("a record");
  uint32_t info = 0;
  if (const Slot* ref = Header("object header", &info)) {
    if (ref->kind != Kind::Record) Unsupport("a record met first in another kind of place");
    CopyBound(ref->payload, f);
    return;
  }
  if (m != kObject) Mismatch("a record");
  BindObject<R>(info, f);
}

template <class R>
void Amf3RecordStream::BindObject(uint32_t info, std::shared_ptr<R>& f) {
  DepthGuard guard(*this);
  const auto& binding = CachedBinding<R>();
  Open open = AddSlot(Kind::Record, AddBound(f));
  Trait& t = ReadTraits(info);
  CheckClass(t, binding.alias, &binding);
  f = NewRecord<R>();
  Members(t, *f, binding);
  Complete(open);
}

template <class R>
void Amf3RecordStream::Members(Trait& t, R& rec, const RecordBinding<R>& binding) {
  using Member = typename RecordBinding<R>::Member;
  if (t.resolved != &binding) {
    if (t.resolved) Unsupport("one trait bound as two record classes");
    t.members.resize(t.names.size());
    t.in_table_order = t.names.size() == binding.members.size();
    for (size_t i = 0; i < t.names.size(); ++i) {
      t.members[i] = binding.Find(std::string(t.names[i]));
      for (size_t k = 0; k < i; ++k) t.repeats_member |= t.members[i] && t.members[k] == t.members[i];
      t.in_table_order &= t.members[i] == &binding.members[i];
    }
    t.resolved = &binding;
  }
  if (t.repeats_member) Unsupport("a member named twice");
  // Matrices, poses and draw-list entries are the most numerous objects of a
  // sprite; in the usual order their members are read without a call each.
  if constexpr (std::is_same_v<R, Matrix>) {
    if (t.in_table_order && !t.dynamic) {
      Field(rec.a);
      Field(rec.b);
      Field(rec.c);
      Field(rec.d);
      Field(rec.tx);
      Field(rec.ty);
      return;
    }
  } else if constexpr (std::is_same_v<R, LimbPose>) {
    static const bool kOrder = InOrder(binding, {"limbPicIndex", "blurX", "blurY", "matrix", "rotation", "xScale",
                                                 "yScale", "dpx", "dpy", "j"});
    if (kOrder && t.in_table_order && !t.dynamic) {
      Field(rec.limbPicIndex);
      Field(rec.blurX);
      Field(rec.blurY);
      Field(rec.matrix);
      Field(rec.rotation);
      Field(rec.xScale);
      Field(rec.yScale);
      Field(rec.dpx);
      Field(rec.dpy);
      Field(rec.j);
      return;
    }
  } else if constexpr (std::is_same_v<R, LZ>) {
    static const bool kOrder = InOrder(binding, {"i", "p", "x", "y", "m"});
    if (kOrder && t.in_table_order && !t.dynamic) {
      Field(rec.i);
      Field(rec.p);
      Field(rec.x);
      Field(rec.y);
      Field(rec.m);
      return;
    }
  }
  for (size_t i = 0; i < t.names.size(); ++i) {
    const auto* member = static_cast<const Member*>(t.members[i]);
    if (member && member->stream) {
      member->stream(rec, *this);
    } else {
      Skip(Marker());
    }
  }
  if (!t.dynamic) return;
  for (;;) {
    std::string_view key = String();
    if (key.empty()) break;
    const Member* member = binding.Find(std::string(key));
    if (member && member->stream) Unsupport("a dynamic member of a record");
    Skip(Marker());
  }
}

template <class List>
void Amf3RecordStream::ReadList(List& f, uint8_t m) {
  using T = typename List::value_type;
  using namespace amf3_markers;
  f.clear();
  if (m == kNull || m == kUndefined) return;
  if (!TableMarker(m)) Mismatch("a list");
  uint32_t dense = 0;
  if (Header("array header", &dense)) Unsupport("a list met twice");
  if (m != kArray) {
    if (m >= 0x0D && m <= 0x10) Unsupport("a vector as a list");
    Mismatch("a list");
  }
  DepthGuard guard(*this);
  Open open = AddSlot();
  if (!String().empty()) Unsupport("a list with named keys");
  CheckCount(dense, 1);
  ReadBudget::ChargeItems<T>(dense);
  f.resize(dense);
  if constexpr (InRecordBlocks<T>::value) {
    RecordBlockScope<typename T::element_type> scope(dense);
    for (uint32_t i = 0; i < dense; ++i, --scope.block.left) ListItem(f[i]);
  } else {
    for (uint32_t i = 0; i < dense; ++i) ListItem(f[i]);
  }
  Complete(open);
}

template <class T>
void Amf3RecordStream::Read(std::optional<std::vector<T>>& f, uint8_t m) {
  using namespace amf3_markers;
  if (m == kNull || m == kUndefined) {
    f.reset();
    return;
  }
  f.emplace();
  Read(*f, m);
}

// As the tree path: null or undefined is a list the file does not carry.
template <class T>
void Amf3RecordStream::Read(SharedList<T>& f, uint8_t m) {
  using namespace amf3_markers;
  if (m == kNull || m == kUndefined) {
    f.Reset();
    return;
  }
  Read(f.Mut(), m);
}

// The tree path assigns dense entries before named ones; the stream holds them
// the other way round, so a table with both goes through the tree.
template <class T>
void Amf3RecordStream::Read(std::unordered_map<std::string, T>& f, uint8_t m) {
  using namespace amf3_markers;
  f.clear();
  if (m == kNull || m == kUndefined) return;
  if (!TableMarker(m)) Mismatch("a table");
  uint32_t payload = 0;
  if (Header("table header", &payload)) Unsupport("a table met twice");
  if (m != kArray && m != kObject) Mismatch("a table");
  DepthGuard guard(*this);
  Open open = AddSlot();
  if (m == kArray) {
    for (;;) {
      std::string_view key = String();
      if (key.empty()) break;
      if (payload != 0) Unsupport("a table with dense and named entries");
      Entry(f, std::string(key));
    }
    CheckCount(payload, 1);
    for (uint32_t i = 0; i < payload; ++i) Entry(f, std::to_string(i));
  } else {
    Trait& t = ReadTraits(payload);
    if (!t.class_name.empty()) Mismatch("a table");
    for (std::string_view name : t.names) Entry(f, std::string(name));
    if (t.dynamic) {
      for (;;) {
        std::string_view key = String();
        if (key.empty()) break;
        Entry(f, std::string(key));
      }
    }
  }
  Complete(open);
}

template <class T>
void Amf3RecordStream::Entry(std::unordered_map<std::string, T>& f, std::string key) {
  ReadBudget::ChargeItems<TableNode<T>>(1);
  auto [it, fresh] = f.try_emplace(std::move(key));
  if (!fresh) Unsupport("a table key given twice");
  Field(it->second);
}
