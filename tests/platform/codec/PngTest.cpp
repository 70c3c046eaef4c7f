#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/codec/HexBytes.h"
#include "platform/codec/png/Png.h"
#include "platform/codec/zlib/Zlib.h"
#include "support/PictureBomb.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Crc32(const Bytes& data, size_t from) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < data.size(); ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void Be32(Bytes& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(Bytes& png, const char* type, const Bytes& data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  Be32(png, Crc32(png, start));
}

// A PNG built chunk by chunk: `rows` are the scanlines, each led by its filter byte.
Bytes MakePng(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour, const Bytes& rows, const Bytes& plte = {},
              const Bytes& trns = {}, uint8_t interlace = 0) {
  Bytes png = Hex("89 'PNG' 0D 0A 1A 0A");
  Bytes ihdr;
  Be32(ihdr, w);
  Be32(ihdr, h);
  ihdr.insert(ihdr.end(), {depth, colour, 0, 0, interlace});
  Chunk(png, "IHDR", ihdr);
  if (!plte.empty()) Chunk(png, "PLTE", plte);
  if (!trns.empty()) Chunk(png, "tRNS", trns);
  if (!rows.empty()) Chunk(png, "IDAT", zlib::Deflate(rows));
  Chunk(png, "IEND", {});
  return png;
}

struct DecodeCase {
  const char* what;
  Bytes png;
  std::vector<uint32_t> pixels;
};

TEST(Png, EveryColourTypeDecodesToPremultipliedArgb) {
  const DecodeCase cases[] = {
      {"gray 8", MakePng(2, 1, 8, 0, Hex("00 00 FF")), {0xFF000000, 0xFFFFFFFF}},
      {"gray 1", MakePng(4, 1, 1, 0, Hex("00 A0")), {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000}},
      {"gray 8 with alpha", MakePng(2, 1, 8, 4, Hex("00 C8 00 64 FF")), {0x00000000, 0xFF646464}},
      {"rgb 8", MakePng(1, 1, 8, 2, Hex("00 0A 14 1E")), {0xFF0A141E}},
      {"rgb 16", MakePng(1, 1, 16, 2, Hex("00 12 34 AB CD FF FF")), {0xFF12ABFF}},
      {"rgba 8", MakePng(2, 1, 8, 6, Hex("00 FF 00 00 80 00 00 00 00")), {0x80800000, 0x00000000}},
      {"palette 2 with transparency", MakePng(2, 1, 2, 3, Hex("00 40"), Hex("FF 00 00 00 FF 00"), Hex("00 80")),
       {0x80008000, 0x00000000}},
      {"gray 8 with a transparent shade", MakePng(2, 1, 8, 0, Hex("00 10 20"), {}, Hex("00 10")),
       {0x00000000, 0xFF202020}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    png::Picture picture = png::Decode(c.png);
    EXPECT_EQ(picture.width, static_cast<int>(c.pixels.size()));
    EXPECT_EQ(picture.height, 1);
    EXPECT_EQ(picture.pixels, c.pixels);
  }
}

// Every colour byte under every alpha, in rows whose width is no multiple of
// the pixels taken at once: each channel keeps its place and rounds to nearest.
TEST(Png, EveryColourUnderEveryAlphaPremultipliesToNearest) {
  const uint32_t w = 259, h = 256;
  auto channels = [](uint32_t x) {
    const uint32_t c = x % 256;
    return std::array<uint32_t, 3>{c, 255 - c, (c * 7 + 3) % 256};
  };
  Bytes rows;
  for (uint32_t y = 0; y < h; ++y) {
    rows.push_back(0);
    for (uint32_t x = 0; x < w; ++x) {
      for (uint32_t c : channels(x)) rows.push_back(static_cast<uint8_t>(c));
      rows.push_back(static_cast<uint8_t>(y));
    }
  }
  png::Picture picture = png::Decode(MakePng(w, h, 8, 6, rows));
  ASSERT_EQ(picture.pixels.size(), size_t{w} * h);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const auto [r, g, b] = channels(x);
      const uint32_t a = y;
      auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
      const uint32_t want = a << 24 | mul(r) << 16 | mul(g) << 8 | mul(b);
      ASSERT_EQ(picture.pixels[size_t{y} * w + x], want) << "x " << x << " alpha " << a;
    }
  }
}

TEST(Png, EncodeThenDecodeKeepsPremultipliedPixels) {
  png::Picture picture;
  picture.width = 3;
  picture.height = 2;
  picture.pixels = {0xFF102030, 0x80402010, 0x00000000, 0x01010101, 0x7F7F0000, 0xFFFFFFFF};
  png::Picture back = png::Decode(png::Encode(picture));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, picture.pixels);
}

TEST(Png, OversizedHeaderIsRefusedBeforeDecoding) {
  // No pixel data at all: the size alone must refuse it.
  EXPECT_THROW(png::Decode(MakePng(20000, 1, 8, 6, {})), png::Error);
  png::Limits small;
  small.max_pixels = 100;
  EXPECT_THROW(png::Decode(MakePng(11, 10, 8, 0, {}), small), png::Error);
  try {
    png::Decode(MakePng(11, 10, 8, 0, {}), small);
  } catch (const png::Error& e) {
    EXPECT_NE(std::string(e.what()).find("11x10"), std::string::npos) << e.what();
  }
}

TEST(Png, GarbageIsRefused) {
  Bytes good = MakePng(2, 1, 8, 0, Hex("00 00 FF"));
  Bytes bad_crc = good;
  bad_crc[29] ^= 1;  // last byte of the IHDR checksum
  Bytes bad_pixels = MakePng(2, 2, 8, 0, Hex("00 00 FF"));  // one row short
  Bytes bad_filter = MakePng(2, 1, 8, 0, Hex("09 00 FF"));
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"not a PNG", Hex("'GIF89a not a png'")},
      {"signature then garbage", Hex("89 'PNG' 0D 0A 1A 0A 'garbage garbage garbage'")},
      {"IHDR checksum wrong", bad_crc},
      {"too few rows", bad_pixels},
      {"unknown filter", bad_filter},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    EXPECT_THROW(png::Decode(bytes), png::Error);
  }
}

TEST(Png, EveryTruncationFails) {
  png::Picture picture;
  picture.width = 2;
  picture.height = 2;
  picture.pixels = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0x80808080};
  Bytes bytes = png::Encode(picture);
  for (size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_THROW(png::Decode(std::span(bytes.data(), length)), png::Error);
  }
}

// Hostile lengths fail from the chunk walk, before libpng allocates or inflates.
TEST(Png, ChunksClaimingMoreThanThePictureCanNeedAreRefused) {
  const Bytes rows = [] {
    Bytes r;
    for (int y = 0; y < 64; ++y) {
      r.push_back(0);
      for (int x = 0; x < 64; ++x) r.insert(r.end(), {0x10, 0x20, 0x30, 0xFF});
    }
    return r;
  }();
  Bytes good = MakePng(64, 64, 8, 6, rows);
  ASSERT_EQ(png::Decode(good).pixels.size(), 64u * 64u);

  // A text chunk whose length claims 2^31 - 1 bytes in a 141-byte file.
  Bytes claim = Hex("89 'PNG' 0D 0A 1A 0A");
  Chunk(claim, "IHDR", Hex("00000040 00000040 08 06 00 00 00"));
  Be32(claim, 0x7FFFFFFF);
  claim.insert(claim.end(), {'t', 'E', 'X', 't'});
  claim.resize(141, 'a');

  // The 64x64 picture's rows, then 1 MiB more image data (ten times what it can need).
  Bytes endless(good.begin(), good.end() - 12);
  const Bytes filler(1 << 18, 0);
  for (int k = 0; k < 4; ++k) Chunk(endless, "IDAT", filler);
  Chunk(endless, "IEND", {});

  // A claimed length past the last byte, even with IEND written after it.
  Bytes past(good.begin(), good.end() - 12);
  Be32(past, 1000);
  past.insert(past.end(), {'z', 'z', 'z', 'z'});
  Chunk(past, "IEND", {});

  const struct {
    const char* what;
    const Bytes& png;
    const char* error;
  } cases[] = {
      {"text chunk of 2^31-1", claim, "truncated"},
      {"1 MiB of image data", endless, "more than the picture can need"},
      {"chunk past the end", past, "truncated"},
  };
  for (const auto& c : cases) {
    try {
      png::Decode(c.png);
      ADD_FAILURE() << c.what << " decoded";
    } catch (const png::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// libpng's benign errors (here a transparency chunk on a picture with alpha) fail the read.
TEST(Png, BenignErrorsFailTheRead) {
  Bytes png = MakePng(1, 1, 8, 6, Hex("00 10203040"));
  Bytes trns;
  Chunk(trns, "tRNS", Hex("0000 0000 0000"));
  png.insert(png.begin() + 33, trns.begin(), trns.end());
  EXPECT_THROW(png::Decode(png), png::Error);
  // Image data split into many chunks still decodes.
  Bytes split = Hex("89 'PNG' 0D 0A 1A 0A");
  Chunk(split, "IHDR", Hex("00000001 00000001 08 06 00 00 00"));
  const Bytes z = zlib::Deflate(Hex("00 10203040"));
  for (uint8_t b : z) Chunk(split, "IDAT", {b});
  Chunk(split, "IEND", {});
  EXPECT_EQ(png::Decode(split).pixels.at(0), 0x4004080Cu);
}

// The seven passes of Adam7: first column and row, then their steps.
constexpr int kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// Opaque RGB pixels that tell every place apart.
std::array<uint8_t, 3> Rgb(uint32_t x, uint32_t y) {
  return {static_cast<uint8_t>(x * 13 + 1), static_cast<uint8_t>(y * 29 + 2), static_cast<uint8_t>(x ^ y)};
}

// The scanlines of a w x h RGB picture in Adam7 order: each pass's own
// sub-picture, row by row; a pass with no columns or no rows has no lines.
Bytes Adam7Rows(uint32_t w, uint32_t h) {
  Bytes rows;
  for (const auto& [x0, y0, dx, dy] : kAdam7) {
    if (x0 >= static_cast<int>(w)) continue;
    for (uint32_t y = y0; y < h; y += dy) {
      rows.push_back(0);
      for (uint32_t x = x0; x < w; x += dx) {
        for (uint8_t c : Rgb(x, y)) rows.push_back(c);
      }
    }
  }
  return rows;
}

TEST(Png, InterlacedPicturesDecodeWholeAtEverySize) {
  for (const auto& [w, h] : std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {3, 5}, {5, 1}, {9, 9}, {17, 3}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const png::Picture p = png::Decode(MakePng(w, h, 8, 2, Adam7Rows(w, h), {}, {}, 1));
    ASSERT_EQ(p.width, static_cast<int>(w));
    ASSERT_EQ(p.height, static_cast<int>(h));
    for (uint32_t y = 0; y < h; ++y) {
      for (uint32_t x = 0; x < w; ++x) {
        const auto [r, g, b] = Rgb(x, y);
        ASSERT_EQ(p.pixels[size_t{y} * w + x], 0xFF000000u | uint32_t{r} << 16 | uint32_t{g} << 8 | b)
            << x << "," << y;
      }
    }
  }
}

// Image data must fill the rows the header promises and no more. The reader
// stops at the first byte past them, so a stream whose tail one MiB past the
// rows would not even inflate is refused for running past them, and so is
// 1 GiB of zeros behind a 2048 x 2048 RGBA header (which needs 2048 x 8193).
TEST(Png, ImageDataShortOfOrPastItsRowsIsRefused) {
  const uint32_t w = 64, h = 64;
  const uint64_t need = h * (1 + 4 * w);
  Bytes rows;
  for (uint32_t y = 0; y < h; ++y) {
    rows.push_back(0);
    for (uint32_t x = 0; x < w; ++x) rows.insert(rows.end(), {0x10, 0x20, 0x30, 0xFF});
  }
  Bytes one_more = rows;
  one_more.push_back(0);
  Bytes junk_after = zlib::Deflate(rows);
  junk_after.insert(junk_after.end(), {'j', 'u', 'n', 'k'});
  // The rows and one MiB more as zeros, then a block of the reserved type.
  Bytes rotten = bomb::ZerosStream(need + (1u << 20));
  rotten.resize(rotten.size() - 6);
  rotten.push_back(0xFF);

  const struct {
    const char* what;
    Bytes stream;
    bool stops_at_the_rows;  // refused for data past them, never reaching the tail
  } cases[] = {
      {"a byte short", zlib::Deflate(std::span(rows).first(rows.size() - 1)), false},
      {"a byte more", zlib::Deflate(one_more), true},
      {"bytes after the stream", junk_after, false},
      {"a rotten tail one MiB past the rows", rotten, true},
      {"1 GiB of zeros", {}, true},
  };
  for (const auto& c : cases) {
    const Bytes png = c.stream.empty() ? bomb::RgbaPng(2048, 2048, bomb::ZerosStream(uint64_t{1} << 30))
                                       : bomb::RgbaPng(w, h, c.stream);
    try {
      png::Decode(png);
      ADD_FAILURE() << c.what << " decoded";
    } catch (const png::Error& e) {
      if (c.stops_at_the_rows) {
        EXPECT_NE(std::string(e.what()).find("runs past the rows"), std::string::npos) << c.what << ": " << e.what();
      }
    }
  }
}

TEST(Png, EncodeRefusesAMismatchedPicture) {
  png::Picture picture;
  picture.width = 2;
  picture.height = 2;
  picture.pixels = {0xFFFFFFFF};
  EXPECT_THROW(png::Encode(picture), png::Error);
}

}  // namespace
