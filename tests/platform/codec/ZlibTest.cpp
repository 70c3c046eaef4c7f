#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/codec/HexBytes.h"
#include "platform/codec/zlib/Zlib.h"

namespace {

std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> out(size);
  uint32_t x = 12345;
  for (size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    out[i] = static_cast<uint8_t>(i % 7 == 0 ? x >> 24 : i % 13);
  }
  return out;
}

TEST(Zlib, InflatesAStreamWrittenByHand) {
  // "a": header 78 9C, one fixed-Huffman block, Adler-32 00 62 00 62.
  EXPECT_EQ(zlib::Inflate(Hex("78 9C 4B 04 00 00 62 00 62")), Hex("'a'"));
}

TEST(Zlib, RoundTripsAtEveryLevel) {
  const std::vector<std::vector<uint8_t>> inputs = {{}, Hex("'x'"), Pattern(300000)};
  for (int level : {0, 1, 6, 9}) {
    for (const auto& input : inputs) {
      SCOPED_TRACE(std::to_string(level) + "/" + std::to_string(input.size()));
      EXPECT_EQ(zlib::Inflate(zlib::Deflate(input, level)), input);
    }
  }
}

// Stretches kept as they are round-trip with the rest, and zlib's own
// inflater reads the stream alike.
TEST(Zlib, StoredRangesRoundTripAndStayUncompressed) {
  const std::vector<uint8_t> input = Pattern(300000);
  using Ranges = std::vector<std::pair<size_t, size_t>>;
  const Ranges cases[] = {{}, {{0, 300000}}, {{0, 10}, {10, 20}, {20, 20}, {150000, 299999}}, {{5, 70000}, {299000, 300000}}};
  for (const Ranges& stored : cases) {
    SCOPED_TRACE(stored.size());
    const auto stream = zlib::DeflateStoring(input, 9, stored);
    EXPECT_EQ(zlib::Inflate(stream), input);
    std::vector<uint8_t> theirs(input.size());
    uLongf size = theirs.size();
    ASSERT_EQ(uncompress(theirs.data(), &size, stream.data(), stream.size()), Z_OK);
    EXPECT_EQ(size, input.size());
    EXPECT_TRUE(theirs == input);
  }
  // 200000 zeros deflate to a few hundred bytes; with the middle half stored,
  // that half is in the stream byte for byte, with 5 bytes a stored block of
  // at most 65535 bytes (two or three blocks).
  const std::vector<uint8_t> zeros(200000, 0);
  EXPECT_LT(zlib::Deflate(zeros, 9).size(), 1000u);
  const size_t size = zlib::DeflateStoring(zeros, 9, Ranges{{50000, 150000}}).size();
  EXPECT_GE(size, 100000u);
  EXPECT_LT(size, 101000u);
}

TEST(Zlib, StoredRangesOutOfOrderOrBeyondTheInputAreRefused) {
  const std::vector<uint8_t> input(100, 1);
  using Ranges = std::vector<std::pair<size_t, size_t>>;
  for (const Ranges& bad : {Ranges{{10, 5}}, Ranges{{0, 50}, {40, 60}}, Ranges{{90, 101}}}) {
    EXPECT_THROW(zlib::DeflateStoring(input, 6, bad), zlib::Error);
  }
  EXPECT_THROW(zlib::DeflateStoring(input, 10, {}), zlib::Error);
}

TEST(Zlib, BytesAfterTheStreamAreIgnored) {
  EXPECT_EQ(zlib::Inflate(Hex("78 9C 4B 04 00 00 62 00 62 FF FF")), Hex("'a'"));
}

TEST(Zlib, OutputBeyondTheCapFails) {
  std::vector<uint8_t> zeros(100000, 0);
  auto stream = zlib::Deflate(zeros);
  EXPECT_EQ(zlib::Inflate(stream, 100000).size(), 100000u);
  EXPECT_THROW(zlib::Inflate(stream, 99999), zlib::Error);
  EXPECT_THROW(zlib::Inflate(stream, 0), zlib::Error);
}

// The checksum against zlib's own, at every length around the block sizes and
// over bytes that push the sums hardest.
TEST(Zlib, Adler32MatchesZlibAtEveryLengthAndByteValue) {
  std::vector<uint8_t> bytes(20000);
  uint32_t x = 12345;
  for (auto& b : bytes) b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 24);
  std::vector<uint8_t> high(20000, 0xFF);
  for (const auto* data : {&bytes, &high}) {
    for (size_t n : {size_t{0}, size_t{1}, size_t{31}, size_t{32}, size_t{33}, size_t{5551}, size_t{5552},
                     size_t{5553}, size_t{5600}, size_t{11104}, size_t{20000}}) {
      const uint32_t expected = static_cast<uint32_t>(adler32(adler32(0, nullptr, 0), data->data(), static_cast<uInt>(n)));
      EXPECT_EQ(zlib::Adler32(std::span(data->data(), n)), expected) << n;
    }
  }
  // A stream whose checksum is wrong fails with zlib's own words.
  std::vector<uint8_t> stream = zlib::Deflate(bytes);
  stream.back() ^= 1;
  try {
    zlib::Inflate(stream);
    ADD_FAILURE() << "inflated";
  } catch (const zlib::Error& e) {
    EXPECT_STREQ(e.what(), "zlib: corrupt stream: incorrect data check");
  }
}

TEST(Zlib, CorruptStreamsFail) {
  const std::vector<std::string> cases = {
      "78 9D 4B 04 00 00 62 00 62",  // header check bits wrong
      "78 9C 4B 04 00 00 62 00 63",  // Adler-32 wrong
      "78 9C FF FF FF FF",           // invalid block type
      "1F 8B 08 00 00 00",           // a gzip header, not zlib
      "'plain text, not compressed'",
  };
  for (const auto& hex : cases) {
    SCOPED_TRACE(hex);
    EXPECT_THROW(zlib::Inflate(Hex(hex)), zlib::Error);
  }
}

TEST(Zlib, EveryTruncationFails) {
  auto stream = zlib::Deflate(Pattern(5000));
  for (size_t length = 0; length < stream.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_THROW(zlib::Inflate(std::span(stream.data(), length)), zlib::Error);
  }
}

}  // namespace
