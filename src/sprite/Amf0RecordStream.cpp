/*
 * Reads AMF0 values whose marker byte the caller has already taken, and either binds them to a
 * field or walks over them. Each object or array takes a slot in the table before its contents are
 * read and is completed afterwards, so later references find the right index and a reference into
 * an open value is recognized as a cycle. Markers and texts add to a running expansion count.
 * DecodeError stands for broken bytes, Mismatch for a value of the wrong kind, and Unsupport for a
 * shape left to the tree reader.
 */
#include "sprite/Amf0RecordStream.h"

#include <algorithm>
#include <cmath>

#include "sprite/SpriteBindings.h"

// The caller has just read the empty name before this byte. It is taken raw, not through Marker,
// so it adds nothing to the expansion.
void Amf0RecordStream::End() {
  if (in_.U8("object end marker") != 0x09) throw amf::DecodeError("AMF0: expected object end");
}

const Amf0RecordStream::Slot& Amf0RecordStream::Reference() {
  const uint16_t index = in_.U16("reference");
  if (index >= slots_.size()) throw amf::DecodeError("AMF0: reference beyond its table");
  const Slot& slot = slots_[index];
  if (!slot.complete) throw amf::DecodeError("AMF0: reference to a value still being read (a cycle)");
  // Charges the value as if it were written out again: three references to a value of weight 40
  // add 123. The weight is final only once the slot is complete, hence the check above.
  expansion_.Add(slot.weight + 1);
  return slot;
}

uint32_t Amf0RecordStream::Count(const char* what) {
  const uint32_t count = in_.U32(what);
  // Every element takes at least its marker byte, so 5 elements cannot fit in 4 bytes. Checking
  // here comes before a list is resized to the count.
  if (count > in_.Left()) throw amf::DecodeError("AMF0: a count larger than the bytes left");
  return count;
}

double Amf0RecordStream::OtherNumber(uint8_t m) {
  if (m == 0x01) return in_.U8("boolean") != 0 ? 1 : 0;
  if (IsNone(m)) return 0;
  Mismatch("a number");
}

void Amf0RecordStream::SkipMembers() {
  for (;;) {
    if (Name().empty()) break;
    Skip(Marker());
  }
  End();
}

// Skipped objects and arrays still take slots, and skipped references are still checked and
// charged; without that, the indices of later references would be off.
void Amf0RecordStream::Skip(uint8_t m) {
  switch (m) {
    case 0x00: in_.Double("number"); return;
    case 0x01: in_.U8("boolean"); return;
    case 0x02: Text(in_.U16("string length"), "string"); return;
    case 0x05:
    case 0x06:
    case 0x0D: return;
    case 0x07: Reference(); return;
    case 0x0B:
      in_.Double("date");
      in_.U16("date time zone");
      return;
    case 0x0C: Text(in_.U32("long string length"), "long string"); return;
    case 0x0F: Text(in_.U32("xml length"), "xml"); return;
    // After its class name a typed object is laid out like an anonymous one. The name is not
    // compared with anything, since nothing is bound.
    case 0x10: Text(in_.U16("class name length"), "class name"); [[fallthrough]];
    case 0x03: {
      DepthGuard guard(*this);
      const uint32_t slot = AddSlot();
      SkipMembers();
      Complete(slot);
      return;
    }
    case 0x08: {
      // The count is read but not relied on; the empty name and end marker close the array.
      in_.U32("ECMA array count");
      DepthGuard guard(*this);
      const uint32_t slot = AddSlot();
      SkipMembers();
      Complete(slot);
      return;
    }
    case 0x0A: {
      const uint32_t count = Count("strict array count");
      DepthGuard guard(*this);
      const uint32_t slot = AddSlot();
      for (uint32_t i = 0; i < count; ++i) Skip(Marker());
      Complete(slot);
      return;
    }
    case 0x11: Unsupport("an AMF3 value");
    default: throw amf::DecodeError("AMF0: unknown or unsupported marker");
  }
}

amf::Value Amf0RecordStream::Plain(uint8_t m) {
  switch (m) {
    case 0x00: return amf::Value(in_.Double("number"));
    case 0x01: return amf::Value(in_.U8("boolean") != 0);
    case 0x02: return amf::Value(std::string(Text(in_.U16("string length"), "string")));
    case 0x0C: return amf::Value(std::string(Text(in_.U32("long string length"), "long string")));
    case 0x05: return amf::Value::Null();
    case 0x06:
    case 0x0D: return amf::Value();
    default: Unsupport("an untyped value that is not plain");
  }
}

// Null must not reach Number, which would turn it into 0, the first position.
void Amf0RecordStream::ListItem(int32_t& f) {
  const uint8_t m = Marker();
  if (IsNone(m)) {
    f = -1;
    return;
  }
  Read(f, m);
}

void Amf0RecordStream::Read(bool& f, uint8_t m) {
  if (m == 0x01) {
    f = in_.U8("boolean") != 0;
    return;
  }
  const double n = Number(m);
  // So 0.5 is true, while 0, NaN and null are false.
  f = n != 0 && !std::isnan(n);
}

void Amf0RecordStream::Read(std::string& f, uint8_t m) {
  if (IsNone(m)) {
    f.clear();
  } else if (m == 0x02) {
    f.assign(Text(in_.U16("string length"), "string"));
  } else if (m == 0x0C) {
    f.assign(Text(in_.U32("long string length"), "long string"));
  } else {
    Mismatch("a text");
  }
}

// Unlike the plain string above, this keeps null apart from an empty text.
void Amf0RecordStream::Read(std::optional<std::string>& f, uint8_t m) {
  if (IsNone(m)) {
    f.reset();
  } else if (m == 0x02) {
    f.emplace(Text(in_.U16("string length"), "string"));
  } else if (m == 0x0C) {
    f.emplace(Text(in_.U32("long string length"), "long string"));
  } else {
    Mismatch("a text");
  }
}

// Any object is a point (see PointMember).
void Amf0RecordStream::Read(XY& f, uint8_t m) {
  if (m == 0x07) Unsupport("a point met twice");
  if (m == 0x10) {
    Text(in_.U16("class name length"), "class name");
  } else if (m != 0x03) {
    Mismatch("a point with x and y");
  }
  DepthGuard guard(*this);
  const uint32_t slot = AddSlot();
  // Clears what the field held, so a coordinate the object omits keeps its initial value.
  f = XY{};
  PointSeen seen;
  for (;;) {
    const std::string_view name = Name();
    if (name.empty()) break;
    PointMember(f, seen, name);
  }
  End();
  Complete(slot);
}

// A matrix place may hold 0 for "no matrix".
void Amf0RecordStream::Read(std::optional<Matrix>& f, uint8_t m) {
  if (IsNone(m)) {
    f.reset();
    return;
  }
  if (m == 0x00) {
    // The number has to be consumed whatever its value, or the next read would start inside it.
    in_.Double("number");
    f.reset();
    return;
  }
  if (m == 0x07) Unsupport("a matrix met twice");
  // A matrix must be a typed object; an anonymous one, accepted for a point, is a mismatch here.
  if (m != 0x10) Mismatch("a matrix");
  const std::string_view class_name = Text(in_.U16("class name length"), "class name");
  const auto& binding = CachedBinding<Matrix>();
  CheckClass(class_name, binding.alias, &binding);
  DepthGuard guard(*this);
  const uint32_t slot = AddSlot();
  f.emplace();
  Members(*f, binding);
  Complete(slot);
}

void Amf0RecordStream::Read(std::shared_ptr<amf::Bytes>& f, uint8_t m) {
  if (IsNone(m)) {
    f.reset();
    return;
  }
  // Null is the only AMF0 value that binds here; an embedded AMF3 value is left to the tree
  // reader.
  if (m == 0x11) Unsupport("an AMF3 byte array");
  Mismatch("a byte array");
}
