/*
 * Checks the AMF0 reader and writer against bytes written out in hex, then against each other in a
 * round trip, and last against malformed input. Two things run through all of it: objects and
 * arrays take slots in a reference table in the order they begin, and bad input must end in a
 * DecodeError, whatever lengths or counts it claims.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/codec/HexBytes.h"
#include "platform/codec/amf/Amf.h"

namespace {

// Quoted parts of the hex text stand for the bytes of their characters. `consumed`, when given,
// receives the number of bytes the value took.
amf::Value Read(const std::string& hex, size_t* consumed = nullptr) {
  auto bytes = Hex(hex);
  return amf::Read0(bytes, consumed);
}

// The eight bytes of the double 1.0, high byte first and without a marker, so a number needs 00 in
// front and a date 0B.
const char* kOne = "3F F0 00 00 00 00 00 00";

TEST(Amf0Read, ScalarMarkers) {
  amf::Value n = Read("00 3F F8 00 00 00 00 00 00");
  EXPECT_EQ(n.type(), amf::Type::Double);
  EXPECT_EQ(n.AsNumber(), 1.5);
  EXPECT_TRUE(Read("01 01").AsBool());
  EXPECT_FALSE(Read("01 00").AsBool());
  EXPECT_EQ(Read("02 00 03 'abc'").AsString(), "abc");
  EXPECT_EQ(Read("0C 00 00 00 03 'abc'").AsString(), "abc");
  EXPECT_TRUE(Read("05").IsNull());
  EXPECT_TRUE(Read("06").IsUndefined());
  EXPECT_TRUE(Read("0D").IsUndefined());
  amf::Value xml = Read("0F 00 00 00 04 '<a/>'");
  EXPECT_EQ(xml.type(), amf::Type::Xml);
  EXPECT_EQ(xml.AsString(), "<a/>");
  // The two bytes after the double are the date's time zone; the expected time is the plain 1000
  // ms.
  EXPECT_EQ(Read("0B 40 8F 40 00 00 00 00 00 00 00").AsDate()->epoch_ms, 1000.0);
}

TEST(Amf0Read, AnonymousAndTypedObjects) {
  size_t consumed = 0;
  amf::Value o = Read(std::string("03 00 01 'a' 00 ") + kOne + " 00 00 09 FF", &consumed);
  // One marker byte, three for the name, nine for the number and three for the end make 16; the
  // trailing FF stays unread.
  EXPECT_EQ(consumed, 16u);
  EXPECT_EQ(o.AsObject()->class_name, "");
  EXPECT_EQ(o.AsObject()->Find("a")->AsNumber(), 1);

  amf::Value t = Read("10 00 08 'Data.Box' 00 01 'x' 00 40 00 00 00 00 00 00 00 00 01 'y' 05 00 00 09");
  const auto& box = t.AsObject();
  EXPECT_EQ(box->class_name, "Data.Box");
  ASSERT_EQ(box->members.size(), 2u);
  EXPECT_EQ(box->members[0].first, "x");
  EXPECT_EQ(box->members[0].second.AsNumber(), 2);
  EXPECT_TRUE(box->members[1].second.IsNull());
}

TEST(Amf0Read, ReferenceGivesTheSameObject) {
  // Strict array [o, reference 1]: the array itself takes table slot 0.
  amf::Value v = Read("0A 00 00 00 02 03 00 01 'a' 05 00 00 09 07 00 01");
  const auto& dense = v.AsArray()->dense;
  ASSERT_EQ(dense.size(), 2u);
  // Compares pointers, since an equal copy would not show that the reference was followed.
  EXPECT_EQ(dense[1].AsObject().get(), dense[0].AsObject().get());
}

// The header counts 2 but three members follow: the end marker closes the list, not the count.
// Keys "0" and "1" go to the dense part and "k" to the named one.
TEST(Amf0Read, EcmaArrayIndexKeysFormTheDensePart) {
  amf::Value v = Read(std::string("08 00 00 00 02 00 01 '0' 00 ") + kOne +
                      " 00 01 '1' 02 00 01 'x' 00 01 'k' 01 01 00 00 09");
  const auto& a = v.AsArray();
  ASSERT_EQ(a->dense.size(), 2u);
  EXPECT_EQ(a->dense[0].AsNumber(), 1);
  EXPECT_EQ(a->dense[1].AsString(), "x");
  ASSERT_EQ(a->named.size(), 1u);
  EXPECT_EQ(a->named[0].first, "k");
  EXPECT_TRUE(a->named[0].second.AsBool());
}

TEST(Amf0Read, StrictArray) {
  amf::Value v = Read(std::string("0A 00 00 00 02 00 ") + kOne + " 05");
  const auto& dense = v.AsArray()->dense;
  ASSERT_EQ(dense.size(), 2u);
  EXPECT_EQ(dense[0].AsNumber(), 1);
  EXPECT_TRUE(dense[1].IsNull());
}

TEST(Amf0Read, SwitchToAmf3) {
  // After the switch marker 11 comes an AMF3 integer of seven bits a byte: 81 gives 1 and says
  // more follows, so 1*128 + 0 = 128.
  amf::Value i = Read("11 04 81 00");
  EXPECT_EQ(i.type(), amf::Type::Integer);
  EXPECT_EQ(i.AsNumber(), 128);
  // The switch holds for one value: 05 is a length of 2 with the inline bit set, and after AA BB
  // the object's end marker is read as AMF0 again.
  amf::Value bytes = Read("03 00 01 'b' 11 0C 05 AA BB 00 00 09");
  EXPECT_EQ(*bytes.AsObject()->Find("b")->AsByteArray(), (amf::Bytes{0xAA, 0xBB}));
}

TEST(Amf0Write, TypedObjectInThePublishedForm) {
  auto box = std::make_shared<amf::Object>();
  box->class_name = "Data.Box";
  // AMF0 has one kind of number, so the integer 2 is written as a double and would come back as
  // one.
  box->Set("x", amf::Value(int32_t{2}));
  box->Set("s", amf::Value("hi"));
  EXPECT_EQ(amf::Write0(amf::Value(box)),
            Hex("10 00 08 'Data.Box' 00 01 'x' 00 40 00 00 00 00 00 00 00 00 01 's' 02 00 02 'hi' 00 00 09"));
}

// The array takes slot 0 and the object slot 1, so its second place is written as 07 00 01.
TEST(Amf0Write, SharedObjectIsWrittenAsAReference) {
  auto o = std::make_shared<amf::Object>();
  auto list = std::make_shared<amf::Array>();
  list->dense = {amf::Value(o), amf::Value(o)};
  EXPECT_EQ(amf::Write0(amf::Value(list)), Hex("0A 00 00 00 02 03 00 00 09 07 00 01"));
}

TEST(Amf0Write, MixedValueRoundTrips) {
  auto shared = std::make_shared<amf::Object>();
  shared->class_name = "Data.Pt";
  shared->dynamic = true;
  shared->Set("x", amf::Value(-2.5));
  auto anon = std::make_shared<amf::Object>();
  anon->dynamic = true;
  anon->Set("pt", amf::Value(shared));
  // Longer than the 65535 bytes a two-byte length can tell, so it needs the long string form.
  anon->Set("long", amf::Value(std::string(70000, 'q')));
  anon->Set("xml", amf::Value::Xml("<r/>"));

  auto mixed = std::make_shared<amf::Array>();
  mixed->dense = {amf::Value(1.0), amf::Value("two"), amf::Value::Null()};
  mixed->named.emplace_back("k", amf::Value(shared));

  // AMF0 has no marker of its own for vectors and dictionaries, nor for the byte array below.
  auto ints = std::make_shared<amf::Vector>();
  ints->items = {amf::Value(int32_t{3})};
  auto dict = std::make_shared<amf::Dictionary>();
  dict->entries.emplace_back(amf::Value("a"), amf::Value(true));
  auto date = std::make_shared<amf::Date>();
  date->epoch_ms = 86400000.0;

  auto top = std::make_shared<amf::Array>();
  top->dense = {
      amf::Value(anon),
      amf::Value(mixed),
      amf::Value(shared),
      amf::Value(date),
      amf::Value(),
      amf::Value(false),
      amf::Value(std::make_shared<amf::Bytes>(amf::Bytes{9, 8})),
      amf::Value::MakeVector(amf::Type::VectorInt, ints),
      amf::Value(dict),
      amf::Value::Xml("<d/>", amf::Type::XmlDoc),
  };

  amf::Bytes bytes = amf::Write0(amf::Value(top));
  size_t consumed = 0;
  amf::Value back = amf::Read0(bytes, &consumed);
  EXPECT_EQ(consumed, bytes.size());
  EXPECT_TRUE(back == amf::Value(top));
  const auto& items = back.AsArray()->dense;
  // Equality compares contents, so these two checks show that the object reached by three ways is
  // still one object after reading.
  EXPECT_EQ(items[2].AsObject().get(), items[0].AsObject()->Find("pt")->AsObject().get());
  EXPECT_EQ(items[1].AsArray()->Find("k")->AsObject().get(), items[2].AsObject().get());
}

// `what` names the row when a check fails.
struct BadCase {
  const char* what;
  std::string hex;
};

TEST(Amf0Malformed, EveryTruncationOfAValidValueFails) {
  // A strict array of a typed object, an ECMA array and a date, so the cuts fall inside names,
  // lengths, numbers and end markers.
  const amf::Bytes sample = Hex(std::string("0A 00 00 00 03 10 00 01 'T' 00 01 'a' 02 00 02 'hi' 00 00 09") +
                                " 08 00 00 00 01 00 01 '0' 00 " + kOne + " 00 00 09 0B " + kOne + " 00 00");
  // The whole sample must read, or the loop below would pass for a reason other than the cut.
  ASSERT_NO_THROW(amf::Read0(sample));
  for (size_t length = 0; length < sample.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_THROW(amf::Read0(std::span(sample.data(), length)), amf::DecodeError);
  }
}

TEST(Amf0Malformed, BadInputFailsWithADecodeError) {
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "03 00 01 'a' ";
  deep += "05";
  // In the row that refers to the object being read, slot 0 belongs to an object that is still
  // open; refusing it keeps cycles out of the result.
  const BadCase cases[] = {
      {"string longer than the bytes left", "02 00 05 'ab'"},
      {"long string longer than the bytes left", "0C FF FF FF FF 'a'"},
      {"xml longer than the bytes left", "0F 00 00 01 00 '<'"},
      {"reference beyond its table", "07 00 00"},
      {"reference to the object being read", "03 00 01 'a' 07 00 00 00 00 09"},
      {"nesting beyond the depth limit", deep},
      {"huge strict array count with few bytes", "0A FF FF FF FF 05"},
      {"member list without its end marker", "03 00 00 05"},
      {"object end where a value belongs", "09"},
      {"movie clip marker", "04"},
      {"record set marker", "0E"},
      {"unknown marker", "12"},
      {"bad value after the switch to AMF3", "11 12"},
      {"empty input", ""},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = Hex(c.hex);
    EXPECT_THROW(amf::Read0(bytes), amf::DecodeError);
  }
}

TEST(Amf0Malformed, ReferencesThatExpandFarBeyondTheInputFail) {
  // An object holding 60000 bytes of text, referenced 1000 times: 60 MB from 60 KB.
  amf::Bytes bytes = Hex("0A 00 00 03 E9 03 00 01 's' 02 EA 60");
  // The text's length field, EA 60, is 60000, so exactly that many bytes must follow before the
  // end marker.
  bytes.insert(bytes.end(), 60000, 'x');
  bytes.insert(bytes.end(), {0x00, 0x00, 0x09});
  // Three bytes for each reference; with the object itself they make the 1001 items that 03 E9
  // announces.
  for (int i = 0; i < 1000; ++i) bytes.insert(bytes.end(), {0x07, 0x00, 0x01});
  EXPECT_THROW(amf::Read0(bytes), amf::DecodeError);
}

TEST(Amf0Malformed, InputMakingMoreValuesThanTheLimitFails) {
  amf::ReadOptions options;
  options.max_values = 4;
  // The array counts too: with three nulls it makes four values and just fits, with four nulls it
  // makes five and fails.
  EXPECT_NO_THROW(amf::Read0(Hex("0A 00 00 00 03 05 05 05"), nullptr, options));
  EXPECT_THROW(amf::Read0(Hex("0A 00 00 00 04 05 05 05 05"), nullptr, options), amf::DecodeError);
  EXPECT_THROW(amf::Read0(Hex("03 00 01 'a' 05 00 01 'b' 05 00 01 'c' 05 00 01 'd' 05 00 00 09"), nullptr, options),
               amf::DecodeError);
  // Values of an AMF3 part count with the AMF0 ones.
  EXPECT_THROW(amf::Read0(Hex("11 09 07 01 01 01 01"), nullptr, options), amf::DecodeError);
}

TEST(Amf0Write, UnencodableMemberNameFails) {
  auto o = std::make_shared<amf::Object>();
  // A member name has a two-byte length and no long form, unlike a string value, so 70000
  // characters cannot be written.
  o->Set(std::string(70000, 'n'), amf::Value(1.0));
  EXPECT_THROW(amf::Write0(amf::Value(o)), amf::EncodeError);
}

}  // namespace
