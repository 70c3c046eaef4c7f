/*
 * Reads small hand-written AMF3 values and checks the type, content and length that come back. The
 * Read helper passes the text through Hex to amf::Read3, and the tests look into the result
 * through its typed accessors. Strings, traits and objects have separate reference tables, so many
 * inputs repeat an item by index; comparing raw pointers then shows that an object reference
 * yields the same object. The externalizable tests change a shared class registry, which their
 * fixture resets.
 */
#include <gtest/gtest.h>

#include "platform/codec/amf/Amf.h"
#include "platform/codec/HexBytes.h"

namespace {

// The bytes are gone once this returns, so the tests rely on the value owning its strings and
// data.
amf::Value Read(const std::string& hex, size_t* consumed = nullptr) {
  auto bytes = Hex(hex);
  return amf::Read3(bytes, consumed);
}

struct IntCase {
  const char* hex;
  int32_t value;
};

TEST(Amf3Integer, BoundariesReadAndWrittenInTheVariableLengthForm) {
  // Bytes give seven bits each, but a fourth gives eight, 29 bits in all. 81 00 is 1 << 7 = 128.
  // Bit 28 is the sign: C0 80 80 00 is 2^28 - 2^29 = -268435456. The rows sit on both sides of
  // each change in length.
  const IntCase cases[] = {
      {"04 00", 0},
      {"04 7F", 127},
      {"04 81 00", 128},
      {"04 FF 7F", 16383},
      {"04 81 80 00", 16384},
      {"04 FF FF 7F", 2097151},
      {"04 80 C0 80 00", 2097152},
      {"04 BF FF FF FF", 268435455},
      {"04 FF FF FF FF", -1},
      {"04 C0 80 80 00", -268435456},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.hex);
    size_t consumed = 0;
    amf::Value v = Read(c.hex, &consumed);
    EXPECT_EQ(v.type(), amf::Type::Integer);
    EXPECT_EQ(v.AsNumber(), c.value);
    EXPECT_EQ(consumed, Hex(c.hex).size());
    // Writing must give the same bytes back, so the rows also pin the shortest form for each
    // number.
    EXPECT_EQ(amf::Write3(amf::Value(c.value)), Hex(c.hex));
  }
}

TEST(Amf3Read, ScalarMarkers) {
  EXPECT_TRUE(Read("00").IsUndefined());
  EXPECT_TRUE(Read("01").IsNull());
  EXPECT_FALSE(Read("02").AsBool());
  EXPECT_TRUE(Read("03").AsBool());
  amf::Value d = Read("05 3F F8 00 00 00 00 00 00");
  EXPECT_EQ(d.type(), amf::Type::Double);
  EXPECT_EQ(d.AsNumber(), 1.5);
}

TEST(Amf3Read, BytesAfterTheValueAreLeftUnread) {
  size_t consumed = 0;
  amf::Value v = Read("06 05 'hi' FF FF", &consumed);
  EXPECT_EQ(v.AsString(), "hi");
  // Counts the marker, the length byte 05 (2 << 1 | 1) and two letters, but not the FF bytes.
  EXPECT_EQ(consumed, 4u);
}

TEST(Amf3Read, StringReferencesSkipTheEmptyString) {
  // ["abc", ref 0, "", "x", ref 1]: the empty string takes no table slot.
  amf::Value v = Read("09 0B 01 06 07 'abc' 06 00 06 01 06 03 'x' 06 02");
  const auto& dense = v.AsArray()->dense;
  ASSERT_EQ(dense.size(), 5u);
  EXPECT_EQ(dense[0].AsString(), "abc");
  EXPECT_EQ(dense[1].AsString(), "abc");
  EXPECT_EQ(dense[2].AsString(), "");
  EXPECT_EQ(dense[3].AsString(), "x");
  // 06 02 is index 2 >> 1 = 1. Had the empty string taken a slot, this would read back as empty.
  EXPECT_EQ(dense[4].AsString(), "x");
}

// The header's low bits mean inline object, inline traits, externalizable and dynamic, with the
// sealed count above them. 0x23 is thus two sealed names and neither flag; 0x01 is an inline
// object whose traits are reference 0, so its names aren't sent again.
TEST(Amf3Read, TraitReferencesAndObjectReferences) {
  // [P{x:1,y:2}, P{x:3,y:4} by trait reference, reference to the first P].
  // Object table: the array is 0, the first P is 1.
  amf::Value v = Read(
      "09 07 01"
      " 0A 23 03 'P' 03 'x' 03 'y' 04 01 04 02"
      " 0A 01 04 03 04 04"
      " 0A 02");
  const auto& dense = v.AsArray()->dense;
  ASSERT_EQ(dense.size(), 3u);
  const auto& first = dense[0].AsObject();
  EXPECT_EQ(first->class_name, "P");
  EXPECT_EQ(first->sealed_names, (std::vector<std::string>{"x", "y"}));
  EXPECT_FALSE(first->dynamic);
  EXPECT_EQ(first->Find("y")->AsNumber(), 2);
  const auto& second = dense[1].AsObject();
  EXPECT_EQ(second->class_name, "P");
  EXPECT_EQ(second->Find("x")->AsNumber(), 3);
  EXPECT_EQ(second->Find("y")->AsNumber(), 4);
  EXPECT_EQ(dense[2].AsObject().get(), first.get()) << "a reference is the very same object";
}

TEST(Amf3Read, SealedAndDynamicMembers) {
  // 0x1B is one sealed name plus the dynamic flag. The sealed value comes first, then name and
  // value pairs until an empty name (01), and members keeps that order.
  amf::Value v = Read("0A 1B 03 'T' 03 'x' 04 01 03 'y' 06 03 'v' 01");
  const auto& o = v.AsObject();
  EXPECT_EQ(o->class_name, "T");
  EXPECT_TRUE(o->dynamic);
  ASSERT_EQ(o->members.size(), 2u);
  EXPECT_EQ(o->members[0].first, "x");
  EXPECT_EQ(o->members[1].first, "y");
  EXPECT_EQ(o->Find("y")->AsString(), "v");

  amf::Value anon = Read("0A 0B 01 03 'a' 04 05 01");
  EXPECT_EQ(anon.AsObject()->class_name, "");
  EXPECT_EQ(anon.AsObject()->Find("a")->AsNumber(), 5);
}

TEST(Amf3Read, ArrayWithNamedAndDenseParts) {
  // Named pairs come before the dense elements even though the dense count, 5 >> 1 = 2, is sent
  // first; the empty key between them ends the named part.
  amf::Value v = Read("09 05 03 'k' 06 03 'v' 01 04 01 04 02");
  const auto& a = v.AsArray();
  ASSERT_EQ(a->named.size(), 1u);
  EXPECT_EQ(a->named[0].first, "k");
  EXPECT_EQ(a->named[0].second.AsString(), "v");
  ASSERT_EQ(a->dense.size(), 2u);
  EXPECT_EQ(a->dense[1].AsNumber(), 2);
}

TEST(Amf3Read, ListElementsAfterAHoleComeFromNamedKeys) {
  // [0, hole, 2]: writers send the part after the first hole under decimal keys.
  amf::Value v = Read("09 03 03 '2' 04 02 01 04 00");
  const auto& a = v.AsArray();
  // One dense element and the key '2' give length 3: the highest index plus one, with the hole
  // counted.
  EXPECT_EQ(a->Length(), 3u);
  EXPECT_EQ(a->At(0)->AsNumber(), 0);
  // A hole is a null pointer, not an undefined value, so callers must check before they
  // dereference.
  EXPECT_EQ(a->At(1), nullptr);
  EXPECT_EQ(a->At(2)->AsNumber(), 2);
}

TEST(Amf3Read, DateByteArrayAndXml) {
  amf::Value date = Read("08 01 40 8F 40 00 00 00 00 00");
  EXPECT_EQ(date.AsDate()->epoch_ms, 1000.0);

  amf::Value bytes = Read("0C 07 01 02 03");
  EXPECT_EQ(*bytes.AsByteArray(), (amf::Bytes{1, 2, 3}));

  amf::Value xml = Read("0B 09 '<a/>'");
  EXPECT_EQ(xml.type(), amf::Type::Xml);
  EXPECT_EQ(xml.AsString(), "<a/>");
  amf::Value doc = Read("07 09 '<b/>'");
  EXPECT_EQ(doc.type(), amf::Type::XmlDoc);
  EXPECT_EQ(doc.AsString(), "<b/>");
}

// The references keep their own markers, 08 and 0C, yet index one table shared with the outer
// array in slot 0.
TEST(Amf3Read, DatesAndByteArraysTakeObjectTableSlots) {
  // [date, bytes, ref 1 (the date), ref 2 (the bytes)]
  amf::Value v = Read("09 09 01 08 01 00 00 00 00 00 00 00 00 0C 03 AA 08 02 0C 04");
  const auto& dense = v.AsArray()->dense;
  EXPECT_EQ(dense[2].AsDate().get(), dense[0].AsDate().get());
  EXPECT_EQ(dense[3].AsByteArray().get(), dense[1].AsByteArray().get());
}

// After the count comes a byte for fixed, then the items. Numbers are raw and big-endian with no
// markers, so the vector's own marker decides whether FF FF FF FF is -1 or 4294967295.
TEST(Amf3Read, Vectors) {
  amf::Value ints = Read("0D 05 00 FF FF FF FF 00 00 00 07");
  EXPECT_EQ(ints.type(), amf::Type::VectorInt);
  EXPECT_FALSE(ints.AsVector()->fixed);
  ASSERT_EQ(ints.AsVector()->items.size(), 2u);
  EXPECT_EQ(ints.AsVector()->items[0].AsNumber(), -1);
  EXPECT_EQ(ints.AsVector()->items[1].AsNumber(), 7);

  amf::Value uints = Read("0E 03 01 FF FF FF FF");
  EXPECT_EQ(uints.type(), amf::Type::VectorUint);
  EXPECT_TRUE(uints.AsVector()->fixed);
  EXPECT_EQ(uints.AsVector()->items[0].AsNumber(), 4294967295.0);

  amf::Value doubles = Read("0F 03 00 3F F8 00 00 00 00 00 00");
  EXPECT_EQ(doubles.type(), amf::Type::VectorDouble);
  EXPECT_EQ(doubles.AsVector()->items[0].AsNumber(), 1.5);

  // Object vectors add a type name after the fixed byte, and their items are full values with
  // markers, which lets a null stand among them.
  amf::Value objects = Read("10 05 00 03 'P' 04 01 01");
  EXPECT_EQ(objects.type(), amf::Type::VectorObject);
  EXPECT_EQ(objects.AsVector()->type_name, "P");
  ASSERT_EQ(objects.AsVector()->items.size(), 2u);
  EXPECT_EQ(objects.AsVector()->items[0].AsNumber(), 1);
  EXPECT_TRUE(objects.AsVector()->items[1].IsNull());
}

TEST(Amf3Read, Dictionary) {
  // 05 claims two entries and 01 sets weak keys. Keys are full values, so a string and an integer
  // can mix.
  amf::Value v = Read("11 05 01 06 03 'a' 04 01 04 02 06 03 'b'");
  const auto& d = v.AsDictionary();
  EXPECT_TRUE(d->weak_keys);
  ASSERT_EQ(d->entries.size(), 2u);
  EXPECT_EQ(d->entries[0].first.AsString(), "a");
  EXPECT_EQ(d->entries[0].second.AsNumber(), 1);
  EXPECT_EQ(d->entries[1].first.AsNumber(), 2);
  EXPECT_EQ(d->entries[1].second.AsString(), "b");
}

class Amf3External : public ::testing::Test {
 protected:
  // Registrations outlive a test; left in place, "E" would already be readable when the next run
  // expects a failure.
  void TearDown() override { amf::ResetClassRegistry(); }
};

TEST_F(Amf3External, ReadableOnlyWithARegisteredReader) {
  // Externalizable "E": a 16-bit count, then one AMF3 value; traits reused by reference.
  const std::string hex = "09 05 01 0A 07 03 'E' 00 02 06 03 'z' 0A 01 00 01 06 02";
  // An externalizable body carries no length, so without a reader there is no telling where the
  // next value starts.
  EXPECT_THROW(Read(hex), amf::DecodeError);

  // The reader must take exactly its own body, since the array goes on from where it stops.
  // ReadValue shares the outer tables: 'E' is string 0 and 'z' string 1, which 06 02 then finds.
  amf::RegisterExternalizable("E", [](amf::ExternalInput& in, amf::Object& o) {
    o.Set("n", amf::Value(static_cast<int32_t>(in.ReadU16())));
    o.Set("v", in.ReadValue());
  });
  EXPECT_TRUE(amf::IsClassAliasRegistered("E"));
  amf::Value v = Read(hex);
  const auto& first = v.AsArray()->dense[0].AsObject();
  EXPECT_TRUE(first->externalizable);
  EXPECT_EQ(first->class_name, "E");
  EXPECT_EQ(first->Find("n")->AsNumber(), 2);
  EXPECT_EQ(first->Find("v")->AsString(), "z");
  // The raw body is kept beside the decoded members, without the object header or class name.
  EXPECT_EQ(first->external, Hex("00 02 06 03 'z'"));
  const auto& second = v.AsArray()->dense[1].AsObject();
  EXPECT_EQ(second->class_name, "E");
  EXPECT_EQ(second->Find("v")->AsString(), "z") << "string reference shared with the enclosing value";
}

TEST_F(Amf3External, AliasRegistrationIsIdempotent) {
  EXPECT_FALSE(amf::IsClassAliasRegistered("Data.Box"));
  amf::RegisterClassAlias("Data.Box");
  amf::RegisterClassAlias("Data.Box");
  EXPECT_TRUE(amf::IsClassAliasRegistered("Data.Box"));
}

}  // namespace
