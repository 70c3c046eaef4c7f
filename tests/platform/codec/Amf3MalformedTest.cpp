/*
 * Feeds hand-written AMF3 bytes to amf::Read3 and checks that broken or oversized input ends in
 * amf::DecodeError. Hex turns the readable text into bytes, and rows of BadCase run through loops
 * that trace the row's label. Valid input sits beside the bad in several tests, so a reader that
 * refused everything would fail too. Larger inputs are built in code, with PushU29 writing lengths
 * and references.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/codec/amf/Amf.h"
#include "platform/codec/HexBytes.h"

namespace {

struct BadCase {
  const char* what;
  std::string hex;
};

TEST(Amf3Malformed, EveryTruncationOfAValidValueFails) {
  // An array with one named member and four dense elements: two P objects, an int vector and a
  // dictionary. The second P reuses the traits (0A 01), and the dictionary's key and value are
  // references, so cuts fall in lengths, references and raw numbers alike.
  const amf::Bytes sample = Hex(
      "09 09 03 'k' 06 03 'v' 01"
      " 0A 23 03 'P' 03 'x' 03 'y' 04 81 00 05 3F F8 00 00 00 00 00 00"
      " 0A 01 08 01 40 8F 40 00 00 00 00 00 0C 03 AA"
      " 0D 03 00 00 00 00 07"
      " 11 03 00 06 00 0A 02");
  ASSERT_NO_THROW(amf::Read3(sample));
  for (size_t length = 0; length < sample.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_THROW(amf::Read3(std::span(sample.data(), length)), amf::DecodeError);
  }
}

TEST(Amf3Malformed, BadInputFailsWithADecodeError) {
  std::string deep;
  // Each round opens an array of one element: 03 is 1 << 1 | 1, and 01 ends the named part. The
  // closing null completes the value, which leaves depth as the reason to fail.
  for (int i = 0; i < 100; ++i) deep += "09 03 01 ";
  deep += "01";
  // The low bit tells an inline length (1) from a reference (0). 06 09 claims 9 >> 1 = 4
  // characters but one follows; 06 02 asks for slot 1 when 'a' filled just slot 0; 09 BF FF FF FF
  // claims 134217727 elements.
  const BadCase cases[] = {
      {"string longer than the bytes left", "06 09 'a'"},
      {"byte array longer than the bytes left", "0C 21 00"},
      {"xml longer than the bytes left", "0B 0B '<a'"},
      {"string reference beyond its table", "06 00"},
      {"string reference past the strings read", "09 05 01 06 03 'a' 06 02"},
      {"object reference beyond its table", "0A 02"},
      {"trait reference beyond its table", "0A 05"},
      {"reference to the array being read", "09 03 01 09 00"},
      {"reference to the object being read", "0A 0B 01 03 'a' 0A 00 01"},
      {"nesting beyond the depth limit", deep},
      {"huge dense count with few bytes", "09 BF FF FF FF 01"},
      {"huge sealed count with few bytes", "0A FF FF FF F3 01"},
      {"huge int vector with few bytes", "0D BF FF FF FF 00 00 00 00 01"},
      {"huge double vector with few bytes", "0F 05 00 00 00 00 00"},
      {"huge object vector with few bytes", "10 BF FF FF FF 00 01 01"},
      {"huge dictionary with few bytes", "11 BF FF FF FF 00 01"},
      {"unknown marker", "12"},
      {"unknown marker inside an array", "09 03 01 FF"},
      {"externalizable class without a reader", "0A 07 03 'Q' 00"},
      {"empty input", ""},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = Hex(c.hex);
    EXPECT_THROW(amf::Read3(bytes), amf::DecodeError);
  }
}

TEST(Amf3Malformed, DepthLimitCountsNestedContainers) {
  amf::ReadOptions options;
  options.max_depth = 3;
  auto three = Hex("09 03 01 09 03 01 0A 0B 01 01");
  EXPECT_NO_THROW(amf::Read3(three, nullptr, options));
  // The fourth level is an object used as the dictionary's key, so keys count towards depth as
  // elements do.
  auto four = Hex("09 03 01 09 03 01 11 03 00 0A 0B 01 01 01");
  EXPECT_THROW(amf::Read3(four, nullptr, options), amf::DecodeError);
}

// Every value made counts, lists before they are sized: a null is one byte of
// input but a whole value in memory.
TEST(Amf3Malformed, InputMakingMoreValuesThanTheLimitFails) {
  amf::ReadOptions options;
  // The limit is inclusive: a container and three nulls make four and pass. Member names don't
  // count.
  options.max_values = 4;
  const BadCase within[] = {
      {"an array and three nulls", "09 07 01 01 01 01"},
      {"an int vector of three", "0D 07 00 00 00 00 01 00 00 00 02 00 00 00 03"},
      {"an object and three members", "0A 33 01 03 'a' 03 'b' 03 'c' 01 01 01"},
  };
  for (const BadCase& c : within) {
    SCOPED_TRACE(c.what);
    EXPECT_NO_THROW(amf::Read3(Hex(c.hex), nullptr, options));
  }
  // The last row makes seven values though no list in it holds more than two: the total runs
  // across nested lists.
  const BadCase beyond[] = {
      {"an array and four nulls", "09 09 01 01 01 01 01"},
      {"an int vector of four", "0D 09 00 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04"},
      {"an object and four members", "0A 43 01 03 'a' 03 'b' 03 'c' 03 'd' 01 01 01 01"},
      {"two arrays of two nulls in an array", "09 05 01 09 05 01 01 01 09 05 01 01 01"},
  };
  for (const BadCase& c : beyond) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(amf::Read3(Hex(c.hex), nullptr, options), amf::DecodeError);
  }
}

// Seven bits go in a byte, with the high bit set on those before the last. Holds for values below
// 2^21: 100000 << 1 | 1 = 200001 becomes 8C 9A 41.
void PushU29(amf::Bytes& out, uint32_t v) {
  if (v < 0x80) {
    out.push_back(static_cast<uint8_t>(v));
  } else if (v < 0x4000) {
    out.insert(out.end(), {static_cast<uint8_t>(v >> 7 | 0x80), static_cast<uint8_t>(v & 0x7F)});
  } else {
    out.insert(out.end(), {static_cast<uint8_t>(v >> 14 | 0x80), static_cast<uint8_t>((v >> 7 & 0x7F) | 0x80),
                           static_cast<uint8_t>(v & 0x7F)});
  }
}

TEST(Amf3Malformed, ReferencesThatExpandFarBeyondTheInputFail) {
  // A 100000-byte string, then 300 references to it: 30 MB of text from 100 KB.
  amf::Bytes strings = {0x09};
  PushU29(strings, 301 << 1 | 1);
  strings.push_back(0x01);
  strings.push_back(0x06);
  PushU29(strings, 100000 << 1 | 1);
  strings.insert(strings.end(), 100000, 'x');
  for (int i = 0; i < 300; ++i) strings.insert(strings.end(), {0x06, 0x00});
  EXPECT_THROW(amf::Read3(strings), amf::DecodeError);

  // Arrays that each hold the previous one twice: 2^60 elements as a tree, in a few hundred bytes.
  amf::Bytes chain = {0x09};
  PushU29(chain, 61 << 1 | 1);
  chain.insert(chain.end(), {0x01, 0x09, 0x01, 0x01});
  // Level k lands in object slot k + 1, behind the outer array and the empty one.
  for (uint32_t k = 1; k <= 60; ++k) {
    chain.insert(chain.end(), {0x09, 0x05, 0x01});
    for (int twice = 0; twice < 2; ++twice) {
      chain.push_back(0x09);
      PushU29(chain, k << 1);  // the array before this one: slot k (the outer array is slot 0)
    }
  }
  EXPECT_THROW(amf::Read3(chain), amf::DecodeError);
  // One byte can be patched because 61 << 1 | 1 = 123 is below 0x80. The 40 levels no longer
  // claimed become trailing bytes, which don't fail the read.
  chain[1] = 21 << 1 | 1;  // the first 20 levels alone are harmless
  EXPECT_NO_THROW(amf::Read3(chain));
}

TEST(Amf3Malformed, AnArrayOfFiveMillionNullsFailsByDefault) {
  // 5 MB of input, some 200 MB as values; the default limit is 4 Mi values.
  const uint32_t count = 5'000'000;
  // 10000001 needs the four-byte form, whose last byte carries eight bits and so isn't masked: 82
  // B1 96 81.
  amf::Bytes nulls = {0x09, static_cast<uint8_t>((count << 1 | 1) >> 22 | 0x80),
                      static_cast<uint8_t>(((count << 1 | 1) >> 15 & 0x7F) | 0x80),
                      static_cast<uint8_t>(((count << 1 | 1) >> 8 & 0x7F) | 0x80), static_cast<uint8_t>(count << 1 | 1),
                      0x01};
  // The bytes back up the claimed count, so comparing it with the input left can't catch this.
  nulls.insert(nulls.end(), count, 0x01);
  try {
    amf::Read3(nulls);
    FAIL() << "no error";
  } catch (const amf::DecodeError& e) {
    EXPECT_NE(std::string(e.what()).find("more than 4194304 values"), std::string::npos) << e.what();
  }
}

TEST(Amf3Malformed, ErrorNamesTheProblem) {
  auto bytes = Hex("0A 02");
  try {
    amf::Read3(bytes);
    FAIL() << "no error";
  } catch (const amf::DecodeError& e) {
    EXPECT_NE(std::string(e.what()).find("reference"), std::string::npos) << e.what();
  }
}

TEST(AmfValue, TypedAccessOfTheWrongTypeFails) {
  EXPECT_THROW(amf::Value("s").AsNumber(), amf::DecodeError);
  EXPECT_THROW(amf::Value(1.0).AsObject(), amf::DecodeError);
  EXPECT_THROW(amf::Value().AsString(), amf::DecodeError);
}

}  // namespace
