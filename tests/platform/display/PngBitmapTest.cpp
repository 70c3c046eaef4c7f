#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codec/png/Png.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PngBitmap.h"

namespace {

std::vector<uint8_t> Encoded(int w, int h, std::vector<uint32_t> pixels) {
  png::Picture p;
  p.width = w;
  p.height = h;
  p.pixels = std::move(pixels);
  return png::Encode(p);
}

png::Limits Limits(uint32_t side, uint64_t pixels) {
  png::Limits l;
  l.max_side = side;
  l.max_pixels = pixels;
  return l;
}

}  // namespace

// Premultiplied pixels land in the bitmap's own rows, row by row at its stride.
TEST(PngBitmap, DecodesIntoABitmapOfThePicturesSize) {
  const std::vector<uint32_t> pixels = {0xFF102030, 0x80402010, 0x00000000, 0xFFFFFFFF, 0x7F7F0000, 0xFF00FF00};
  std::string error;
  auto bitmap = DecodePngBitmap(Encoded(3, 2, pixels), Limits(3, 6), &error);
  ASSERT_TRUE(bitmap) << error;
  EXPECT_EQ(bitmap->Width(), 3);
  EXPECT_EQ(bitmap->Height(), 2);
  for (int y = 0; y < 2; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(bitmap->Data() + static_cast<size_t>(y) * bitmap->Stride());
    for (int x = 0; x < 3; ++x) EXPECT_EQ(row[x], pixels[static_cast<size_t>(y) * 3 + x]) << x << "," << y;
  }
}

// Refused with the reason and no bitmap: by the caller's limits, by the
// bitmap's own bound even where the limits allow more, and bytes that are no
// PNG or stop short.
TEST(PngBitmap, RefusesWhatTheLimitsOrTheBytesDoNotAllow) {
  const std::vector<uint8_t> wide = Encoded(Bitmap::kMaxSide + 1, 1, std::vector<uint32_t>(Bitmap::kMaxSide + 1));
  std::vector<uint8_t> cut = Encoded(4, 4, std::vector<uint32_t>(16, 0xFF000000));
  cut.resize(cut.size() - 20);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    png::Limits limits;
    const char* reason;
  };
  const Case cases[] = {
      {"a side over the limit", Encoded(5, 1, std::vector<uint32_t>(5)), Limits(4, 100), "too large"},
      {"more pixels than the limit", Encoded(4, 4, std::vector<uint32_t>(16)), Limits(4, 15), "too large"},
      {"wider than any bitmap", wide, Limits(100000, 100000), "too large"},
      {"no PNG", std::vector<uint8_t>{'n', 'o', 't'}, Limits(4, 16), "signature"},
      {"cut short", cut, Limits(4, 16), "truncated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_EQ(DecodePngBitmap(c.bytes, c.limits, &error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}
