/*
 * Draws tiny pictures and shapes into tiny bitmaps and reads the pixels back, so that an expected
 * colour can be worked out by hand. The BitmapPixels tests cover storage, clipping, copying and
 * the version counter. The BitmapDraw and BitmapPlacement tests cover drawing one bitmap into
 * another through a matrix, a colour transform, a blend mode and a clip, and the BitmapShape tests
 * do the same for vector paths. Colours go in and come out unpremultiplied, although the bitmap
 * stores them premultiplied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"

namespace {

// A bitmap whose pixels are given row by row as unpremultiplied colours.
std::shared_ptr<Bitmap> Picture(int width, int height, const std::vector<uint32_t>& argb) {
  // The list runs row by row and must hold at least width * height colours. Pixel (x, y) is entry
  // y * width + x.
  auto bmp = Bitmap::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bmp->SetPixel32(x, y, argb[static_cast<size_t>(y) * width + x]);
  return bmp;
}

// Channel-wise comparison with a tolerance for cairo's own rounding.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance) {
  // Goes through blue, green, red and alpha in turn. Comparing whole numbers would not do:
  // 0x80FFFFFF and 0x7FFFFFFF are one step apart in alpha but far apart as integers. The failure
  // text carries both colours, so EXPECT_TRUE can show them.
  for (int shift = 0; shift < 32; shift += 8) {
    int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not within " << std::dec
                                           << tolerance << " of 0x" << std::hex << expected;
  }
  return ::testing::AssertionSuccess();
}

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// 3 x 2 picture of distinct colours, used by the placement cases.
std::shared_ptr<Bitmap> ThreeByTwo() {
  // The last pixel is half transparent, so a copy that loses alpha, or the colour under it, is
  // noticed too.
  return Picture(3, 2, {kRed, kGreen, kBlue, 0xFF112233, 0xFF445566, 0x80FF8000});
}

}  // namespace

TEST(BitmapPixels, SizesAreClampedToAtLeastOnePixel) {
  // A size of 0 and a negative one both become 1, and a side over kMaxSide is cut to it.
  Bitmap zero(0, -4);
  EXPECT_EQ(zero.Width(), 1);
  EXPECT_EQ(zero.Height(), 1);
  Bitmap wide(Bitmap::kMaxSide + 10, 2);
  EXPECT_EQ(wide.Width(), Bitmap::kMaxSide);
}

TEST(BitmapPixels, SetAndGetAreUnpremultiplied) {
  Bitmap bmp(2, 2);
  bmp.SetPixel32(1, 0, 0x80FF0000);
  EXPECT_EQ(bmp.GetPixel32(1, 0), 0x80FF0000u);
  // Stored premultiplied: red 255 at alpha 128 keeps (255 * 128 + 127) / 255 = 128.
  const auto* row = reinterpret_cast<const uint32_t*>(bmp.Data());
  EXPECT_EQ(row[1], 0x80800000u);
  // A pixel that was not set reads as transparent black, the default fill.
  EXPECT_EQ(bmp.GetPixel32(0, 0), 0u);
}

TEST(BitmapPixels, OutsideReadsZeroAndWritesNothing) {
  Bitmap bmp(2, 2, true, kRed);
  uint64_t v = bmp.Version();
  // Column -1 and column 2, one past the last, are both outside. Such a write must not raise the
  // version either, since no pixel changed.
  bmp.SetPixel32(-1, 0, kBlue);
  bmp.SetPixel32(2, 1, kBlue);
  EXPECT_EQ(bmp.GetPixel32(5, 5), 0u);
  EXPECT_EQ(bmp.GetPixel32(-1, 0), 0u);
  EXPECT_EQ(bmp.Version(), v);
}

TEST(BitmapPixels, OpaqueBitmapKeepsFullAlpha) {
  Bitmap bmp(2, 1, false, 0x00123456);
  // The fill colour has alpha 0, but a bitmap made without transparency stores it as 0xFF.
  EXPECT_EQ(bmp.GetPixel32(0, 0), 0xFF123456u);
  bmp.SetPixel32(1, 0, 0x00ABCDEF);
  EXPECT_EQ(bmp.GetPixel32(1, 0), 0xFFABCDEFu);
  Bitmap half(1, 1, true, 0x80FFFFFF);
  // The copied pixel has alpha 0x80, and the opaque target still keeps 0xFF.
  bmp.CopyPixels(half, IntRect{0, 0, 1, 1}, 0, 0);
  EXPECT_EQ(bmp.GetPixel32(0, 0) >> 24, 0xFFu);
}

TEST(BitmapPixels, FillRectIsClippedToTheBitmap) {
  Bitmap bmp(4, 3);
  // Only columns 2 to 3 and rows 1 to 2 of this 10 x 10 rect lie in the bitmap.
  bmp.FillRect(IntRect{2, 1, 10, 10}, kGreen);
  bmp.FillRect(IntRect{-5, -5, 2, 2}, kRed);  // wholly outside
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bmp.GetPixel32(x, y), (x >= 2 && y >= 1) ? kGreen : 0u) << x << "," << y;
}

TEST(BitmapPixels, CopyPixelsClipsBothSidesAndAllowsOverlap) {
  auto bmp = Picture(4, 1, {kRed, kGreen, kBlue, kWhite});
  // Copying in place from left to right would read pixels it had just overwritten and spread the
  // red over the whole row.
  bmp->CopyPixels(*bmp, IntRect{0, 0, 3, 1}, 1, 0);  // shift right by one within itself
  EXPECT_EQ(bmp->GetPixel32(0, 0), kRed);
  EXPECT_EQ(bmp->GetPixel32(1, 0), kRed);
  EXPECT_EQ(bmp->GetPixel32(2, 0), kGreen);
  EXPECT_EQ(bmp->GetPixel32(3, 0), kBlue);

  Bitmap dest(2, 2);
  auto src = ThreeByTwo();
  dest.CopyPixels(*src, IntRect{-1, 0, 3, 2}, 0, 0);  // column -1 does not exist: starts at dest x 1
  EXPECT_EQ(dest.GetPixel32(0, 0), 0u);
  EXPECT_EQ(dest.GetPixel32(1, 0), kRed);
  // Clipping the missing column moves the target along with the source, so source (0, 1) lands on
  // (1, 1) and column 0 stays empty.
  EXPECT_EQ(dest.GetPixel32(1, 1), 0xFF112233u);
}

TEST(BitmapPixels, CloneIsIndependent) {
  auto src = ThreeByTwo();
  auto copy = src->Clone();
  copy->SetPixel32(0, 0, kWhite);
  EXPECT_EQ(src->GetPixel32(0, 0), kRed);
  EXPECT_EQ(copy->GetPixel32(1, 0), kGreen);
  EXPECT_EQ(copy->GetPixel32(2, 1), 0x80FF8000u);
}

TEST(BitmapPixels, VersionGrowsOnEveryChange) {
  Bitmap bmp(4, 4);
  auto src = ThreeByTwo();
  Shape shape;
  shape.paths.push_back(ShapePath{Fill{}, Stroke{}, {PathCommand{PathCommand::Op::Rect, 0, 0, 2, 2}}});
  ColorTransform tint;
  tint.red_mul = 0.5;
  std::vector<std::function<void()>> changes = {
      [&] { bmp.SetPixel32(0, 0, kRed); },
      [&] { bmp.FillRect(IntRect{0, 0, 2, 2}, kBlue); },
      [&] { bmp.CopyPixels(*src, IntRect{0, 0, 3, 2}, 0, 0); },
      [&] { bmp.Draw(*src, Matrix{}); },
      [&] { bmp.DrawShape(shape, Matrix{}); },
      [&] { bmp.ApplyColorTransform(IntRect{0, 0, 4, 4}, tint); },
      [&] { bmp.MarkDirty(); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    // The changes share one bitmap and run in order, so the version is read again before each of
    // them.
    uint64_t before = bmp.Version();
    changes[i]();
    EXPECT_GT(bmp.Version(), before) << "change " << i;
  }
  // Reading a pixel or fetching the data pointer is not a change.
  uint64_t before = bmp.Version();
  (void)bmp.GetPixel32(1, 1);
  (void)bmp.Data();
  EXPECT_EQ(bmp.Version(), before);
}

TEST(BitmapPixels, ApplyColorTransformWorksOnUnpremultipliedColour) {
  Bitmap bmp(2, 1);
  bmp.SetPixel32(0, 0, 0xFF804020);
  bmp.SetPixel32(1, 0, 0xFF804020);
  ColorTransform t;
  t.red_mul = 0.5;       // 128 -> 64
  t.green_offset = 100;  // 64 -> 164
  t.blue_mul = 2;        // 32 -> 64
  bmp.ApplyColorTransform(IntRect{0, 0, 1, 1}, t);
  EXPECT_EQ(bmp.GetPixel32(0, 0), 0xFF40A440u);
  // The rect covers column 0 only, so its neighbour keeps the colour that both pixels started
  // with.
  EXPECT_EQ(bmp.GetPixel32(1, 0), 0xFF804020u);
}

// Placements with smoothing off copy pixels exactly: (matrix, expected dest x/y of source (sx, sy)).
struct PlacementCase {
  const char* name;
  Matrix matrix;
  // The target position is written out by hand for each case and not computed from the matrix, so
  // an error in the matrix code cannot hide in the expected value. Plain function pointers suffice
  // because the lambdas capture nothing.
  int (*dest_x)(int sx, int sy);
  int (*dest_y)(int sx, int sy);
};
// Named by its case, so the test list is the same on every build (the
// default would print the matrix and the function pointers' bytes).
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class BitmapPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(BitmapPlacement, NearestDrawCopiesPixelsExactly) {
  const PlacementCase& c = GetParam();
  auto src = ThreeByTwo();
  Bitmap dest(8, 8);
  dest.Draw(*src, c.matrix);
  // Marks the target pixels that a source pixel should reach. The loop at the end requires the
  // others to be empty, so a pixel drawn twice or in the wrong place fails as well.
  std::vector<bool> covered(64, false);
  for (int sy = 0; sy < 2; ++sy)
    for (int sx = 0; sx < 3; ++sx) {
      int dx = c.dest_x(sx, sy), dy = c.dest_y(sx, sy);
      EXPECT_EQ(dest.GetPixel32(dx, dy), src->GetPixel32(sx, sy)) << c.name << " source " << sx << "," << sy;
      covered[static_cast<size_t>(dy) * 8 + dx] = true;
    }
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (!covered[static_cast<size_t>(y) * 8 + x]) {
        EXPECT_EQ(dest.GetPixel32(x, y), 0u) << c.name << " " << x << "," << y;
      }
}

// A mirrored pixel covers the span below its mapped edge, hence the expected values one less than
// the offset. In mirror_both x' = -x + 7, so source column 2 spans 4 to 5 and lands on column 4 =
// 6 - 2. In quarter_turn x' = -y + 4, so source row 0 spans 3 to 4 and lands on column 3.
INSTANTIATE_TEST_SUITE_P(
    Matrices, BitmapPlacement,
    ::testing::Values(
        PlacementCase{"translate", Matrix{1, 0, 0, 1, 3, 1}, [](int sx, int) { return sx + 3; },
                      [](int, int sy) { return sy + 1; }},
        // x' = -x + 5: source column 0 covers [4, 5), so it lands on column 4.
        PlacementCase{"mirror_x", Matrix{-1, 0, 0, 1, 5, 2}, [](int sx, int) { return 4 - sx; },
                      [](int, int sy) { return sy + 2; }},
        PlacementCase{"mirror_y", Matrix{1, 0, 0, -1, 0, 4}, [](int sx, int) { return sx; },
                      [](int, int sy) { return 3 - sy; }},
        PlacementCase{"mirror_both", Matrix{-1, 0, 0, -1, 7, 7}, [](int sx, int) { return 6 - sx; },
                      [](int, int sy) { return 6 - sy; }},
        // A quarter turn clockwise: (x, y) -> (-y, x), then moved right by 4.
        PlacementCase{"quarter_turn", Matrix{0, 1, -1, 0, 4, 0}, [](int, int sy) { return 3 - sy; },
                      [](int sx, int) { return sx; }}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST(BitmapDraw, NearestScaleByTwoMakesBlocks) {
  auto src = Picture(2, 1, {kRed, kBlue});
  Bitmap dest(4, 2);
  // Each source pixel becomes a 2 x 2 block, which fills the 4 x 2 target exactly.
  dest.Draw(*src, Matrix{2, 0, 0, 2, 0, 0});
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(dest.GetPixel32(0, y), kRed);
    EXPECT_EQ(dest.GetPixel32(1, y), kRed);
    EXPECT_EQ(dest.GetPixel32(2, y), kBlue);
    EXPECT_EQ(dest.GetPixel32(3, y), kBlue);
  }
}

TEST(BitmapDraw, SmoothingAtWholePixelsIsStillExact) {
  auto src = ThreeByTwo();
  Bitmap dest(5, 4);
  // With a move by whole pixels the sample points fall on the source pixels' centres, so smoothing
  // has nothing to blend.
  dest.Draw(*src, Matrix{1, 0, 0, 1, 1, 1}, nullptr, BlendMode::Normal, nullptr, true);
  for (int sy = 0; sy < 2; ++sy)
    for (int sx = 0; sx < 3; ++sx) EXPECT_EQ(dest.GetPixel32(sx + 1, sy + 1), src->GetPixel32(sx, sy));
}

TEST(BitmapDraw, SmoothingAtHalfPixelsBlendsNeighbours) {
  // Moved right by half a pixel, dest column 0 samples halfway between transparent
  // and white (alpha 127.5), column 1 halfway between the two whites.
  Bitmap src(2, 1, true, kWhite);
  Bitmap dest(3, 1);
  dest.Draw(src, Matrix{1, 0, 0, 1, 0.5, 0}, nullptr, BlendMode::Normal, nullptr, true);
  EXPECT_TRUE(Near(dest.GetPixel32(0, 0), 0x80FFFFFF, 1));
  EXPECT_EQ(dest.GetPixel32(1, 0), kWhite);
  EXPECT_TRUE(Near(dest.GetPixel32(2, 0), 0x80FFFFFF, 1));
  // Without smoothing the same placement lands whole pixels.
  Bitmap hard(3, 1);
  // The centre of column 0, at 0.5, maps back to 0, exactly on the picture's left edge. Column 0
  // staying empty while column 2 turns white shows that such ties go to the pixel on the left.
  hard.Draw(src, Matrix{1, 0, 0, 1, 0.5, 0});
  EXPECT_EQ(hard.GetPixel32(0, 0) >> 24, 0u);
  EXPECT_EQ(hard.GetPixel32(1, 0), kWhite);
  EXPECT_EQ(hard.GetPixel32(2, 0), kWhite);
}

TEST(BitmapDraw, ColorTransformAppliesToUnpremultipliedSource) {
  Bitmap src(1, 1, true, 0xFF804020);
  Bitmap dest(1, 1);
  ColorTransform t;
  t.red_mul = 0.5;
  t.green_offset = 100;
  t.blue_mul = 2;
  // The same numbers as in the ApplyColorTransform test, so transforming while drawing and
  // transforming in place must agree.
  dest.Draw(src, Matrix{}, &t);
  EXPECT_EQ(dest.GetPixel32(0, 0), 0xFF40A440u);
}

TEST(BitmapDraw, AlphaMultiplierHalvesCoverage) {
  Bitmap src(1, 1, true, kWhite);
  Bitmap dest(1, 1, false, 0xFF000000);
  ColorTransform t;
  t.alpha_mul = 0.5;
  dest.Draw(src, Matrix{}, &t);
  // White at half strength over opaque black gives 127.5 a channel, which may round either way.
  // The target's alpha stays 0xFF.
  EXPECT_TRUE(Near(dest.GetPixel32(0, 0), 0xFF808080, 1));
}

TEST(BitmapDraw, BlendModes) {
  struct Case {
    BlendMode blend;
    uint32_t dst, src, expected;
    // Zero where the result needs no rounding, 1 where screen's product gives a fraction.
    int tolerance;
  };
  const Case cases[] = {
      // normal: opaque source replaces
      {BlendMode::Normal, 0xFF808080, 0xFF123456, 0xFF123456, 0},
      // add: 0x80 + 0x90 saturates to 0xFF; 0x80 + 0x10 = 0x90
      {BlendMode::Add, 0xFF808080, 0xFF909010, 0xFFFFFF90, 0},
      // screen: s + d - s * d / 255 = 0x40 + 0x80 - 32.1 = 159.9
      {BlendMode::Screen, 0xFF808080, 0xFF404040, 0xFFA0A0A0, 1},
      // screen with black leaves the destination
      {BlendMode::Screen, 0xFF336699, 0xFF000000, 0xFF336699, 0},
  };
  for (const Case& c : cases) {
    Bitmap src(1, 1, true, c.src);
    Bitmap dest(1, 1, true, c.dst);
    dest.Draw(src, Matrix{}, nullptr, c.blend);
    EXPECT_TRUE(Near(dest.GetPixel32(0, 0), c.expected, c.tolerance)) << static_cast<int>(c.blend);
  }
}

TEST(BitmapDraw, ClipLimitsTheDrawnArea) {
  Bitmap src(4, 4, true, kRed);
  Bitmap dest(4, 4);
  IntRect clip{1, 1, 2, 2};
  // The clip is given in target pixels as x, y, width and height, so this one leaves columns and
  // rows 1 and 2.
  dest.Draw(src, Matrix{}, nullptr, BlendMode::Normal, &clip);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
      EXPECT_EQ(dest.GetPixel32(x, y), inside ? kRed : 0u) << x << "," << y;
    }
}

TEST(BitmapDraw, DegenerateMatricesDrawNothing) {
  Bitmap src(2, 2, true, kRed);
  Bitmap dest(2, 2);
  // Everything maps to a single point, and such a matrix has no inverse to sample through.
  dest.Draw(src, Matrix{0, 0, 0, 0, 0, 0});
  dest.Draw(src, Matrix{1, 0, 0, 1, std::nan(""), 0});
  // Taken literally this scale would cover the whole target in red. A matrix that large counts as
  // unusable and draws nothing.
  dest.Draw(src, Matrix{1e300, 0, 0, 1e300, 0, 0});
  IntRect empty{5, 5, 3, 3};
  // This clip starts at (5, 5), wholly outside the 2 x 2 target, so nothing is left to draw.
  dest.Draw(src, Matrix{}, nullptr, BlendMode::Normal, &empty);
  EXPECT_EQ(dest.GetPixel32(0, 0), 0u);
  EXPECT_EQ(dest.GetPixel32(1, 1), 0u);
}

TEST(BitmapDraw, DrawingIntoItselfReadsTheOldPixels) {
  auto bmp = Picture(2, 1, {kRed, 0});
  // The red pixel moves to column 1 and the transparent one falls off at column 2. Column 0 keeps
  // its red because the moved picture does not reach it.
  bmp->Draw(*bmp, Matrix{1, 0, 0, 1, 1, 0});
  EXPECT_EQ(bmp->GetPixel32(0, 0), kRed);
  EXPECT_EQ(bmp->GetPixel32(1, 0), kRed);
}

TEST(BitmapShape, SolidRectWithoutSmoothingFillsWholePixels) {
  Shape shape;
  ShapePath path;
  path.fill.argb = kGreen;
  path.commands.push_back(PathCommand{PathCommand::Op::Rect, 1, 1, 3, 2});
  shape.paths.push_back(path);
  Bitmap dest(6, 4);
  // The final false turns smoothing off. The rect's edges lie on whole pixels, so it fills columns
  // 1 to 3 and rows 1 to 2.
  dest.DrawShape(shape, Matrix{}, nullptr, BlendMode::Normal, nullptr, false);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
      EXPECT_EQ(dest.GetPixel32(x, y), inside ? kGreen : 0u) << x << "," << y;
    }
}

TEST(BitmapShape, MatrixPlacesTheShape) {
  Shape shape;
  ShapePath path;
  path.fill.argb = kBlue;
  path.commands.push_back(PathCommand{PathCommand::Op::Rect, 0, 0, 1, 1});
  shape.paths.push_back(path);
  Bitmap dest(6, 6);
  // The unit square is scaled by 2 and 3, then moved by (1, 2), so it covers x 1 to 3 and y 2 to
  // 5. Pixel (2, 4) is its last corner, and (3, 2) and (1, 5) lie just past it.
  dest.DrawShape(shape, Matrix{2, 0, 0, 3, 1, 2}, nullptr, BlendMode::Normal, nullptr, false);
  EXPECT_EQ(dest.GetPixel32(1, 2), kBlue);
  EXPECT_EQ(dest.GetPixel32(2, 4), kBlue);
  EXPECT_EQ(dest.GetPixel32(3, 2), 0u);
  EXPECT_EQ(dest.GetPixel32(1, 5), 0u);
}

TEST(BitmapShape, LinearGradientRunsBetweenItsStops) {
  Shape shape;
  ShapePath path;
  path.fill.kind = Fill::Kind::Linear;
  path.fill.x0 = 0;
  path.fill.x1 = 10;
  path.fill.stops = {GradientStop{0, 0xFF000000}, GradientStop{1, 0xFFFFFFFF}};
  path.commands.push_back(PathCommand{PathCommand::Op::Rect, 0, 0, 10, 1});
  shape.paths.push_back(path);
  Bitmap dest(10, 1);
  dest.DrawShape(shape, Matrix{}, nullptr, BlendMode::Normal, nullptr, false);
  // Pixel x samples at x + 0.5: grey = (x + 0.5) / 10 * 255.
  for (int x : {0, 4, 9}) {
    // The last 0.5 rounds to the nearest whole grey: for x = 4, 4.5 / 10 * 255 = 114.75 becomes
    // 115.
    uint32_t grey = static_cast<uint32_t>((x + 0.5) / 10 * 255 + 0.5);
    EXPECT_TRUE(Near(dest.GetPixel32(x, 0), 0xFF000000 | grey << 16 | grey << 8 | grey, 2)) << x;
  }
}

TEST(BitmapShape, RadialGradientAndStroke) {
  Shape shape;
  ShapePath disc;
  disc.fill.kind = Fill::Kind::Radial;
  disc.fill.x0 = disc.fill.x1 = 10;
  disc.fill.y0 = disc.fill.y1 = 10;
  // The gradient ends at the disc's own radius, so the last stop falls on its outline.
  disc.fill.r1 = 8;
  disc.fill.stops = {GradientStop{0, kRed}, GradientStop{1, kBlue}};
  disc.commands.push_back(PathCommand{PathCommand::Op::Circle, 10, 10, 8});
  shape.paths.push_back(disc);
  ShapePath frame;
  frame.fill.kind = Fill::Kind::None;
  // A stroke lies half on either side of its path, so a width of 2 around x = 1 covers columns 0
  // and 1 fully.
  frame.stroke = Stroke{2, kWhite};
  frame.commands.push_back(PathCommand{PathCommand::Op::Rect, 1, 1, 18, 18});
  shape.paths.push_back(frame);
  Bitmap dest(20, 20);
  dest.DrawShape(shape, Matrix{});
  // The pixel's centre is (10.5, 10.5), about 0.7 from the disc's centre. That is 9 percent of the
  // way to blue, or some 23 steps in red and blue, hence the wide tolerance.
  EXPECT_TRUE(Near(dest.GetPixel32(10, 10), kRed, 40));  // the centre is the first stop
  EXPECT_EQ(dest.GetPixel32(1, 10), kWhite);               // on the stroke
  // Its centre (3.5, 3.5) is about 9.2 from the disc's centre, beyond the radius of 8, and the
  // frame has no fill.
  EXPECT_EQ(dest.GetPixel32(3, 3), 0u);                    // outside the disc, inside the frame
}

TEST(BitmapShape, ColorTransformAndAddBlendApplyToTheWholeShape) {
  // Two overlapping rects added as one shape: the overlap is not added twice.
  Shape shape;
  ShapePath a;
  a.fill.argb = 0xFF404040;
  a.commands.push_back(PathCommand{PathCommand::Op::Rect, 0, 0, 2, 1});
  ShapePath b = a;
  // Moves the second rect right by one, so the two share column 1.
  b.commands[0].a = 1;
  shape.paths = {a, b};
  Bitmap dest(3, 1, true, 0xFF101010);
  ColorTransform t;
  t.red_mul = 2;  // 0x40 -> 0x80
  dest.DrawShape(shape, Matrix{}, &t, BlendMode::Add, nullptr, false);
  EXPECT_EQ(dest.GetPixel32(0, 0), 0xFF905050u);
  // Red is 0x10 + 0x80 = 0x90 and green 0x10 + 0x40 = 0x50. Blending the rects one by one would
  // add twice here and give red 0xFF and green 0x90, so the shape has to be composed first and
  // blended once.
  EXPECT_EQ(dest.GetPixel32(1, 0), 0xFF905050u);
  EXPECT_EQ(dest.GetPixel32(2, 0), 0xFF905050u);
}
