/*
 * Builds amf::Value trees and checks the exact bytes amf::Write3 gives for them, or reads those
 * bytes back and compares. Typed and List make the objects and arrays; members are held through
 * shared pointers, so one object can sit in several places and must come out as a reference. One
 * test registers a class for externalizable output and clears the registry when done.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/codec/amf/Amf.h"
#include "platform/codec/HexBytes.h"

namespace {

// Names go into sealed_names and members in the same order, so the members count as sealed. The
// list is taken by value, which lets the values be moved out.
std::shared_ptr<amf::Object> Typed(const std::string& alias, std::vector<std::pair<std::string, amf::Value>> members) {
  auto o = std::make_shared<amf::Object>();
  o->class_name = alias;
  for (auto& [name, v] : members) {
    o->sealed_names.push_back(name);
    o->members.emplace_back(name, std::move(v));
  }
  return o;
}

amf::Value List(std::vector<amf::Value> items) {
  auto a = std::make_shared<amf::Array>();
  a->dense = std::move(items);
  return amf::Value(a);
}

// The integer form ends at 2^28 - 1 = 268435455 and -2^28 = -268435456. One step past either end
// takes marker 05 and eight bytes, which hold any int32 exactly.
TEST(Amf3Write, IntegersOutsideTwentyNineBitsBecomeDoubles) {
  EXPECT_EQ(amf::Write3(amf::Value(int32_t{268435456})), Hex("05 41 B0 00 00 00 00 00 00"));
  EXPECT_EQ(amf::Write3(amf::Value(int32_t{-268435457})), Hex("05 C1 B0 00 00 01 00 00 00"));
  EXPECT_EQ(amf::Write3(amf::Value(std::numeric_limits<int32_t>::max())), Hex("05 41 DF FF FF FF C0 00 00"));
}

TEST(Amf3Write, RepeatedStringsAreReferencedButNeverTheEmptyOne) {
  amf::Value v = List({amf::Value("abc"), amf::Value("abc"), amf::Value(""), amf::Value("")});
  // A repeat of "abc" costs 06 00, while an empty string is sent inline as 06 01 both times
  // because it has no table slot.
  EXPECT_EQ(amf::Write3(v), Hex("09 09 01 06 07 'abc' 06 00 06 01 06 01"));
}

TEST(Amf3Write, SharedObjectsAreReferencesAndTraitsAreReused) {
  auto p = Typed("P", {{"x", amf::Value(int32_t{1})}});
  auto q = Typed("P", {{"x", amf::Value(int32_t{2})}});
  amf::Value v = List({amf::Value(p), amf::Value(q), amf::Value(p)});
  // 0x13 sends P's traits with one sealed name. q is a separate object, but its alias and names
  // match, so it sends 01 for trait reference 0. The second p is 02, object slot 1 behind the
  // list.
  EXPECT_EQ(amf::Write3(v), Hex("09 07 01 0A 13 03 'P' 03 'x' 04 01 0A 01 04 02 0A 02"));
}

TEST(Amf3Write, MembersOutsideTheSealedTraitsTravelAsDynamic) {
  auto o = std::make_shared<amf::Object>();
  // Nothing goes into sealed_names, so the header is 0B, dynamic with no sealed names, and the
  // pair ends with an empty name.
  o->Set("a", amf::Value(int32_t{5}));
  EXPECT_EQ(amf::Write3(amf::Value(o)), Hex("0A 0B 01 03 'a' 04 05 01"));
}

TEST(Amf3Write, MixedValueRoundTrips) {
  auto shared = Typed("Data.Pt", {{"x", amf::Value(1.25)}, {"y", amf::Value(int32_t{-3})}});
  auto record = Typed("Data.Frame", {{"pt", amf::Value(shared)}, {"name", amf::Value("walk")}});
  record->dynamic = true;
  // In members but not in sealed_names, so it travels as dynamic. Its text repeats "walk" to bring
  // in a string reference.
  record->members.emplace_back("extra", amf::Value("walk"));

  auto array = std::make_shared<amf::Array>();
  array->named.emplace_back("a", amf::Value("x"));
  array->dense = {amf::Value(shared), amf::Value(), amf::Value::Null(), amf::Value(true), amf::Value(false)};

  auto ints = std::make_shared<amf::Vector>();
  ints->items = {amf::Value(int32_t{-1}), amf::Value(int32_t{7})};
  auto uints = std::make_shared<amf::Vector>();
  uints->fixed = true;
  uints->items = {amf::Value(4294967295.0)};
  auto doubles = std::make_shared<amf::Vector>();
  doubles->items = {amf::Value(0.5), amf::Value(std::numeric_limits<double>::infinity())};
  auto objects = std::make_shared<amf::Vector>();
  objects->type_name = "Data.Pt";
  objects->items = {amf::Value(shared)};

  auto dict = std::make_shared<amf::Dictionary>();
  dict->entries.emplace_back(amf::Value("k"), amf::Value(int32_t{268435455}));
  // The record is already the list's first element, so this key is written as a reference. The two
  // numbers are the ends of the integer form.
  dict->entries.emplace_back(amf::Value(record), amf::Value(int32_t{-268435456}));

  auto date = std::make_shared<amf::Date>();
  date->epoch_ms = 1.5e12;

  amf::Value top = List({
      amf::Value(record),
      amf::Value(array),
      amf::Value::MakeVector(amf::Type::VectorInt, ints),
      amf::Value::MakeVector(amf::Type::VectorUint, uints),
      amf::Value::MakeVector(amf::Type::VectorDouble, doubles),
      amf::Value::MakeVector(amf::Type::VectorObject, objects),
      amf::Value(dict),
      amf::Value(date),
      amf::Value(date),
      amf::Value(std::make_shared<amf::Bytes>(amf::Bytes{0, 255, 7})),
      amf::Value::Xml("<a b='1'/>"),
      amf::Value::Xml("<doc/>", amf::Type::XmlDoc),
      amf::Value(std::string(300, 'z')),
  });

  amf::Bytes bytes = amf::Write3(top);
  size_t consumed = 0;
  amf::Value back = amf::Read3(bytes, &consumed);
  EXPECT_EQ(consumed, bytes.size());
  // Compares content, as back and top share no objects. It can't show whether sharing survived, so
  // the pointer checks below do that.
  EXPECT_TRUE(back == top);

  const auto& items = back.AsArray()->dense;
  const auto& pt = items[0].AsObject()->Find("pt")->AsObject();
  EXPECT_EQ(items[1].AsArray()->dense[0].AsObject().get(), pt.get());
  EXPECT_EQ(items[5].AsVector()->items[0].AsObject().get(), pt.get());
  EXPECT_EQ(items[6].AsDictionary()->entries[1].first.AsObject().get(), items[0].AsObject().get());
  EXPECT_EQ(items[8].AsDate().get(), items[7].AsDate().get());
}

TEST(Amf3Write, ExternalizableUsesItsRegisteredWriter) {
  amf::RegisterExternalizable(
      "Ext",
      [](amf::ExternalInput& in, amf::Object& o) { o.Set("v", in.ReadValue()); },
      [](amf::ExternalOutput& out, const amf::Object& o) { out.WriteValue(*o.Find("v")); });
  auto o = std::make_shared<amf::Object>();
  o->class_name = "Ext";
  o->externalizable = true;
  // Must be set before writing, because the registered writer dereferences what Find("v") returns.
  o->Set("v", amf::Value("q"));
  amf::Bytes bytes = amf::Write3(amf::Value(o));
  // 07 is inline object, inline traits and externalizable. After the class name comes just what
  // the writer emitted, with no member names or end mark.
  EXPECT_EQ(bytes, Hex("0A 07 07 'Ext' 06 03 'q'"));
  EXPECT_EQ(amf::Read3(bytes).AsObject()->Find("v")->AsString(), "q");
  // The registry outlives this test; clearing it keeps "Ext" from reaching later ones.
  amf::ResetClassRegistry();
}

}  // namespace
