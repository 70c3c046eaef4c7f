/*
 * Holds the slower paths of the AMF3 walk; the inline readers in the header take the common byte
 * patterns and fall back to these. Strings, traits and objects each have a reference table filled
 * in reading order, so a value must be entered even when nothing is bound from it. What is learned
 * on a slow read, such as a trait's joint form or the references to "x" and "y", is stored and
 * lets later joints and matrices take the fast path.
 */
#include "sprite/Amf3RecordStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/codec/amf/Amf.h"
#include "sprite/SpriteBindings.h"

using namespace amf3_markers;

// The header's low bit tells a reference (0) from a new string (1), the rest being index or
// length: 4 is index 2, 7 is a string of 3 bytes. String serves references within the table
// itself. The views in the table point into the input, which must outlive the stream.
std::string_view Amf3RecordStream::NewString(uint32_t h) {
  if (!(h & 1)) {
    uint32_t index = h >> 1;
    if (index >= strings_.size()) throw amf::DecodeError("AMF3: string reference beyond its table");
    expansion_.Add(strings_[index].size() + 1);
    return strings_[index];
  }
  uint32_t length = h >> 1;
  // The empty string never enters the table; adding it would shift every later index.
  if (length == 0) return std::string_view();
  std::string_view s = in_.TextView(length, "string");
  expansion_.Add(length);
  // Joints name their members by reference to these two (see Read(XY&)).
  if (s.size() == 1 && (s[0] == 'x' || s[0] == 'y') && strings_.size() < 8192) {
    NameRef& name = s[0] == 'x' ? x_ref_ : y_ref_;
    // Taken before the push below, so the current size is the index this string will get. Index 70
    // gives header 140, stored as the bytes 0x81 and 0x0C; indices below 64 need one byte.
    const auto header = static_cast<uint32_t>(strings_.size() << 1);
    if (name.size == 0 && header < 0x80) {
      name = NameRef{{static_cast<uint8_t>(header), 0}, 1};
    } else if (name.size == 0) {
      name = NameRef{{static_cast<uint8_t>(0x80 | header >> 7), static_cast<uint8_t>(header & 0x7F)}, 2};
    }
  }
  strings_.push_back(s);
  return s;
}

const Amf3RecordStream::Slot* Amf3RecordStream::Reference(uint32_t index) {
  if (index >= slot_count_) throw amf::DecodeError("AMF3: object reference beyond its table");
  const Slot& slot = slots_[index];
  if (!slot.complete) throw amf::DecodeError("AMF3: reference to a value still being read (a cycle)");
  expansion_.Add(slot.weight + 1);
  return &slot;
}

// Sized for records like those of the game's sprites, which spend about 18
// bytes per object and 70 per record.
void Amf3RecordStream::GrowSlots() {
  const bool first = slot_room_ == 0;
  const size_t room = first ? in_.Left() / 16 + 16 : slot_room_ * 2;
  // The new room is left uninitialized; AddSlot writes a whole Slot before it is used.
  auto bigger = std::make_unique_for_overwrite<Slot[]>(room);
  if (slot_count_) std::memcpy(bigger.get(), slots_.get(), slot_count_ * sizeof(Slot));
  slots_ = std::move(bigger);
  slot_room_ = room;
  if (first) records_.reserve(in_.Left() / 64 + 16);
}

void Amf3RecordStream::CheckCount(uint64_t count, size_t min_bytes_each) const {
  if (count * min_bytes_each > in_.Left()) throw amf::DecodeError("AMF3: a count larger than the bytes left");
}

// With the low bit set, bit 1 marks an externalizable class, bit 2 dynamic members, and the rest
// counts sealed names: 17 means two sealed names and no dynamic part.
Amf3RecordStream::Trait& Amf3RecordStream::ReadNewTraits(uint32_t info) {
  if (!(info & 1)) throw amf::DecodeError("AMF3: trait reference beyond its table");
  if (info & 2) Unsupport("an externalizable object");
  Trait t;
  t.dynamic = (info & 4) != 0;
  uint32_t sealed_count = info >> 3;
  t.class_name = String();
  // Each sealed member needs at least one byte for its name and one for its value.
  CheckCount(sealed_count, 2);
  t.names.reserve(sealed_count);
  // The sum is what ReadTraits charges when this trait is referred to again: an empty class name
  // with "x" and "y" costs 1 + 2 + 2 = 5.
  t.name_units = t.class_name.size() + 1;
  for (uint32_t i = 0; i < sealed_count; ++i) {
    std::string_view name = String();
    t.name_units += name.size() + 1;
    t.names.push_back(name);
  }
  traits_.push_back(std::make_unique<Trait>(std::move(t)));
  return *traits_.back();
}

void Amf3RecordStream::CheckNewClass(Trait& t, const std::string& alias, const void* binding) {
  RecordStreamCore::CheckClass(t.class_name, alias, binding);
  // Set only after the check has passed, so further objects of this trait skip the comparison.
  t.checked = binding;
}

double Amf3RecordStream::OtherNumber(uint8_t m) {
  switch (m) {
    case kTrue: return 1;
    case kFalse:
    case kNull:
    case kUndefined: return 0;
    default: Mismatch("a number");
  }
}

void Amf3RecordStream::Skip(uint8_t m) {
  switch (m) {
    case kUndefined:
    case kNull:
    case kFalse:
    case kTrue: return;
    case kInteger: U29("integer"); return;
    case kDouble: Double(); return;
    // Goes through String because a new text must enter the string table even if its value is
    // dropped.
    case kString: String(); return;
    default: Unsupport("an untyped value that is not plain");
  }
}

amf::Value Amf3RecordStream::Plain(uint8_t m) {
  switch (m) {
    case kUndefined: return amf::Value();
    case kNull: return amf::Value::Null();
    case kFalse: return amf::Value(false);
    case kTrue: return amf::Value(true);
    case kInteger: return amf::Value(Integer());
    case kDouble: return amf::Value(Double());
    case kString: return amf::Value(std::string(String()));
    default: Unsupport("an untyped value that is not plain");
  }
}

void Amf3RecordStream::ListItem(int32_t& f) {
  uint8_t m = Marker();
  if (m == kNull || m == kUndefined) {
    // Null means no position; Read would turn it into 0.
    f = -1;
    return;
  }
  Read(f, m);
}

void Amf3RecordStream::Read(bool& f, uint8_t m) {
  if (m == kTrue || m == kFalse) {
    f = m == kTrue;
    return;
  }
  double n = Number(m);
  f = n != 0 && !std::isnan(n);
}

void Amf3RecordStream::Read(std::string& f, uint8_t m) {
  if (m == kNull || m == kUndefined) {
    f.clear();
  } else if (m == kString) {
    f.assign(String());
  } else {
    Mismatch("a text");
  }
}

void Amf3RecordStream::Read(std::optional<std::string>& f, uint8_t m) {
  if (m == kNull || m == kUndefined) {
    f.reset();
  } else if (m == kString) {
    f.emplace(String());
  } else {
    Mismatch("a text");
  }
}

void Amf3RecordStream::ReadJoint(XY& f, uint8_t m) {
  if (!TableMarker(m)) Mismatch("a point with x and y");
  uint32_t info = 0;
  // The header is examined before the exact marker because a reference may stand under any table
  // marker; a repeated point then goes to the tree reader instead of being a mismatch.
  if (Header("object header", &info)) Unsupport("a point met twice");
  if (m != kObject) Mismatch("a point with x and y");
  DepthGuard guard(*this);
  // The slot comes before the traits and members, so an outer object gets a lower index than those
  // inside it.
  Open open = AddSlot();
  Trait& t = ReadTraits(info);
  f = XY{};
  // Joints are the most numerous objects of a sprite; the usual traits are
  // read without matching names.
  if (t.joint_form < 0) {
    if (!t.dynamic && t.names.size() == 2 && t.names[0] == "x" && t.names[1] == "y") {
      t.joint_form = kSealedXY;
    } else if (t.dynamic && t.names.empty()) {
      t.joint_form = kDynamicXY;
    } else {
      t.joint_form = kOtherJoint;
    }
  }
  if (t.joint_form == kSealedXY) {
    Field(f.x);
    Field(f.y);
    Complete(open);
    return;
  }
  PointSeen seen;
  // Sealed values come first, in trait order; dynamic name and value pairs follow until an empty
  // key.
  for (std::string_view name : t.names) PointMember(f, seen, name);
  if (t.dynamic) {
    for (;;) {
      std::string_view key = String();
      if (key.empty()) break;
      PointMember(f, seen, key);
    }
  }
  Complete(open);
}

// A matrix place may hold 0 for "no matrix".
void Amf3RecordStream::ReadMatrix(std::optional<Matrix>& f, uint8_t m) {
  if (m == kNull || m == kUndefined) {
    f.reset();
    return;
  }
  if (m == kInteger || m == kDouble) {
    Number(m);
    f.reset();
    return;
  }
  if (!TableMarker(m)) Mismatch("a matrix");
  uint32_t info = 0;
  if (Header("object header", &info)) Unsupport("a matrix met twice");
  if (m != kObject) Mismatch("a matrix");
  DepthGuard guard(*this);
  Open open = AddSlot();
  Trait& t = ReadTraits(info);
  const auto& binding = CachedBinding<Matrix>();
  CheckClass(t, binding.alias, &binding);
  f.emplace();
  Members(t, *f, binding);
  // Must follow Members, which resolves the trait. Later matrices of this trait can then be taken
  // in one step if they are 55 bytes: a one-byte trait reference and six reals of nine bytes each.
  t.plain_matrix = t.resolved == &binding && t.in_table_order && !t.dynamic && !t.repeats_member;
  Complete(open);
}

void Amf3RecordStream::Read(std::shared_ptr<amf::Bytes>& f, uint8_t m) {
  if (m == kNull || m == kUndefined) {
    f.reset();
    return;
  }
  if (!TableMarker(m)) Mismatch("a byte array");
  uint32_t length = 0;
  if (const Slot* ref = Header("byte array header", &length)) {
    if (ref->kind != Kind::Bytes) Unsupport("a byte array met first in another kind of place");
    // A repeated byte array shares the same buffer; it is not copied.
    f = bytes_[ref->payload];
    return;
  }
  if (m != kByteArray) Mismatch("a byte array");
  auto part = in_.Take(length, "byte array");
  f = std::make_shared<amf::Bytes>(part.begin(), part.end());
  // The payload is the index the push below fills, so the two must stay together.
  Open open = AddSlot(Kind::Bytes, static_cast<uint32_t>(bytes_.size()));
  bytes_.push_back(f);
  // Charged between AddSlot and Complete so that it enters the weight: 100 bytes weigh 100, and
  // each later reference adds 101.
  expansion_.Add(length);
  Complete(open);
}
