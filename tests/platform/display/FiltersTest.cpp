#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/display/Bitmap.h"
#include "platform/display/Filters.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

// A transparent square bitmap with opaque white at the given pixels.
std::shared_ptr<Bitmap> WhiteDots(int side, std::initializer_list<std::pair<int, int>> dots) {
  auto bmp = Bitmap::Create(side, side);
  for (auto [x, y] : dots) bmp->SetPixel32(x, y, kWhite);
  return bmp;
}

IntRect Whole(const Bitmap& b) { return IntRect{0, 0, b.Width(), b.Height()}; }

}  // namespace

TEST(ColorMatrix, MixesUnpremultipliedChannels) {
  Bitmap src(2, 1);
  src.SetPixel32(0, 0, 0xFF102030);
  src.SetPixel32(1, 0, 0x00000000);
  ColorMatrixFilter swap;
  // red <- blue, green <- green + 16, blue <- red, alpha kept
  swap.m = {0, 0, 1, 0, 0,  //
            0, 1, 0, 0, 16,  //
            1, 0, 0, 0, 0,  //
            0, 0, 0, 1, 0};
  Bitmap dest(2, 1);
  ApplyFilter(dest, src, Whole(src), 0, 0, swap);
  EXPECT_EQ(dest.GetPixel32(0, 0), 0xFF303010u);
  EXPECT_EQ(dest.GetPixel32(1, 0), 0u);  // transparent stays transparent: alpha row keeps 0
}

TEST(ColorMatrix, HalvedAlphaAndClampedChannels) {
  Bitmap src(1, 1, true, 0xFF102030);
  ColorMatrixFilter f;
  f.m = {4, 0, 0, 0, 200,  // 64 + 200 clamps to 255
         0, 1, 0, 0, -100,  // 32 - 100 clamps to 0
         0, 0, 1, 0, 0,  //
         0, 0, 0, 0.5, 0};  // 127.5 cut to 127
  Bitmap dest(1, 1);
  ApplyFilter(dest, src, Whole(src), 0, 0, f);
  // Stored premultiplied at alpha 127: blue 48 -> 24 -> back to (24 * 255 + 63) / 127 = 48.
  EXPECT_EQ(dest.GetPixel32(0, 0), 0x7FFF0030u);
}

TEST(ColorMatrix, EveryColourOfAManyColouredPictureGetsItsOwnResult) {
  // 64 x 64 opaque pixels, no two alike, then the same again: colours that
  // share a slot of any table of results must still come out their own.
  Bitmap src(64, 128, false);
  auto colour = [](int x, int y) {
    const uint32_t n = static_cast<uint32_t>((y % 64) * 64 + x);
    return 0xFF000000u | ((n * 37u & 0xFF) << 16) | ((n >> 4) << 8) | (n & 0xFF);
  };
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 64; ++x) src.SetPixel32(x, y, colour(x, y));
  ColorMatrixFilter swap;  // red and blue change places
  swap.m = {0, 0, 1, 0, 0,  //
            0, 1, 0, 0, 0,  //
            1, 0, 0, 0, 0,  //
            0, 0, 0, 1, 0};
  Bitmap dest(64, 128, false);
  ApplyFilter(dest, src, Whole(src), 0, 0, swap);
  int wrong = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint32_t c = colour(x, y);
      const uint32_t want = 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
      wrong += dest.GetPixel32(x, y) != want;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(Blur, SinglePixelSpreadsEvenly) {
  // A blur of 3 averages 3 pixels each way: 255 / 3 = 85 across, then (85 + 1) / 3 = 28 down.
  auto srcp = WhiteDots(7, {{3, 3}});
  Bitmap& src = *srcp;
  Bitmap dest(7, 7);
  BlurFilter blur;
  blur.blur_x = blur.blur_y = 3;
  blur.quality = 1;
  ApplyFilter(dest, src, Whole(src), 0, 0, blur);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      bool near = std::abs(x - 3) <= 1 && std::abs(y - 3) <= 1;
      EXPECT_EQ(dest.GetPixel32(x, y), near ? 0x1CFFFFFFu : 0u) << x << "," << y;
    }
}

TEST(Blur, MorePassesReachFurtherSymmetrically) {
  auto srcp = WhiteDots(9, {{4, 4}});
  Bitmap& src = *srcp;
  Bitmap dest(9, 9);
  BlurFilter blur;
  blur.blur_x = 3;
  blur.blur_y = 0;
  blur.quality = 2;
  ApplyFilter(dest, src, Whole(src), 0, 0, blur);
  // Two passes of a 3-wide box: 255 -> 85 at +-1 -> 28, 57, 85, 57, 28 (rounded thirds).
  const uint32_t expected[] = {0, 0, 28, 57, 85, 57, 28, 0, 0};
  for (int x = 0; x < 9; ++x) {
    EXPECT_EQ(dest.GetPixel32(x, 4) >> 24, expected[x]) << x;
    EXPECT_EQ(dest.GetPixel32(x, 3), 0u) << x;  // nothing vertically
  }
}

TEST(Blur, QualityZeroCopiesTheRect) {
  auto srcp = WhiteDots(3, {{1, 1}});
  Bitmap& src = *srcp;
  Bitmap dest(3, 3);
  BlurFilter blur;
  blur.quality = 0;
  ApplyFilter(dest, src, Whole(src), 0, 0, blur);
  EXPECT_EQ(dest.GetPixel32(1, 1), kWhite);
  EXPECT_EQ(dest.GetPixel32(0, 1), 0u);
}

TEST(Glow, OuterGlowAddsOutsideOnly) {
  struct Case {
    double strength;
    bool knockout;
    uint32_t centre, ring;
  };
  // The blurred alpha around the dot is 28 (as in the blur case), times strength.
  const Case cases[] = {
      {1, false, kWhite, 0x1CFF0000},
      {2, false, kWhite, 0x38FF0000},
      {1, true, 0u, 0x1CFF0000},
  };
  for (const Case& c : cases) {
    auto srcp = WhiteDots(7, {{3, 3}});
    Bitmap& src = *srcp;
    Bitmap dest(7, 7);
    GlowFilter glow;
    glow.color = 0xFF0000;
    glow.blur_x = glow.blur_y = 3;
    glow.strength = c.strength;
    glow.knockout = c.knockout;
    ApplyFilter(dest, src, Whole(src), 0, 0, glow);
    EXPECT_EQ(dest.GetPixel32(3, 3), c.centre) << c.strength << " " << c.knockout;
    EXPECT_EQ(dest.GetPixel32(2, 3), c.ring) << c.strength << " " << c.knockout;
    EXPECT_EQ(dest.GetPixel32(4, 4), c.ring) << c.strength << " " << c.knockout;
    EXPECT_EQ(dest.GetPixel32(1, 3), 0u) << c.strength << " " << c.knockout;
  }
}

TEST(Glow, InnerGlowStaysInsideThePicture) {
  // A 3 x 3 white block in a 5 x 5 field. Inverted alpha blurred by 3:
  // edge middle (1, 2) gets 85, corner (1, 1) gets (255 + 85 + 85 + 1) / 3 = 142, centre 0.
  Bitmap src(5, 5);
  src.FillRect(IntRect{1, 1, 3, 3}, kWhite);
  Bitmap dest(5, 5);
  GlowFilter glow;
  glow.color = 0xFF0000;
  glow.blur_x = glow.blur_y = 3;
  glow.strength = 1;
  glow.inner = true;
  ApplyFilter(dest, src, Whole(src), 0, 0, glow);
  EXPECT_EQ(dest.GetPixel32(2, 2), kWhite);
  // red at 85 over white: green and blue keep 255 * 170 / 255 = 170
  EXPECT_EQ(dest.GetPixel32(1, 2), 0xFFFFAAAAu);
  // red at 142 over white: 113 left
  EXPECT_EQ(dest.GetPixel32(1, 1), 0xFFFF7171u);
  EXPECT_EQ(dest.GetPixel32(0, 0), 0u);
  EXPECT_EQ(dest.GetPixel32(0, 2), 0u);
}

TEST(Filters, RectanglesOutsideEitherBitmapAreSafe) {
  auto srcp = WhiteDots(4, {{0, 0}, {3, 3}});
  Bitmap& src = *srcp;
  Bitmap dest(4, 4);
  BlurFilter blur;
  GlowFilter glow;
  ColorMatrixFilter cm;
  const IntRect rects[] = {{-10, -10, 5, 5}, {2, 2, 100, 100}, {0, 0, -3, 4}, {0, 0, 0, 0}, {1, 1, 2, 2}};
  const std::pair<int, int> offsets[] = {{0, 0}, {-2, -2}, {3, 3}, {100, 0}};
  for (const IntRect& r : rects)
    for (auto [dx, dy] : offsets) {
      ApplyFilter(dest, src, r, dx, dy, blur);
      ApplyFilter(dest, src, r, dx, dy, glow);
      ApplyFilter(dest, src, r, dx, dy, cm);
    }
  // A part of the source moved: (0, 0) of a rect at (2, 2) lands at dest (1, 1).
  Bitmap moved(4, 4);
  ApplyFilter(moved, src, IntRect{2, 2, 2, 2}, 0, 0, cm);
  EXPECT_EQ(moved.GetPixel32(1, 1), kWhite);
  EXPECT_EQ(moved.GetPixel32(0, 0), 0u);
}

TEST(Filters, SourceMayBeTheDestination) {
  auto bmpp = WhiteDots(7, {{3, 3}});
  Bitmap& bmp = *bmpp;
  BlurFilter blur;
  blur.blur_x = blur.blur_y = 3;
  ApplyFilter(bmp, bmp, Whole(bmp), 0, 0, blur);
  EXPECT_EQ(bmp.GetPixel32(3, 3), 0x1CFFFFFFu);
  EXPECT_EQ(bmp.GetPixel32(2, 2), 0x1CFFFFFFu);
}
