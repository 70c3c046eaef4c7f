/*
 * Feeds hand-written matrices to DecomposeMatrix and checks the two scales and the angle in
 * degrees that come back, or that ok is false when no such split exists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/NodePlacement.h"

namespace {

TEST(DecomposeMatrix, SplitsScaleFlipAndRotation) {
  struct Case {
    const char* name;
    Matrix m;
    double sx, sy, angle;
  };
  // r is both the sine and the cosine of 45 degrees, so the row {2r, 2r, -2r, 2r} has axes of
  // length 2 * sqrt(0.5 + 0.5) = 2.
  const double r = std::sqrt(0.5);
  const Case cases[] = {
      {"identity", {1, 0, 0, 1, 5, 6}, 1, 1, 0},
      {"scale", {2, 0, 0, 3, 0, 0}, 2, 3, 0},
      {"quarter turn", {0, 1, -1, 0, 0, 0}, 1, 1, 90},
      {"eighth turn scaled", {2 * r, 2 * r, -2 * r, 2 * r, 0, 0}, 2, 2, 45},
      {"vertical flip", {1, 0, 0, -1, 0, 0}, 1, -1, 0},
      // A horizontal mirror is a vertical flip turned half way round.
      {"horizontal mirror", {-1, 0, 0, 1, 0, 0}, 1, -1, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NodePlacement p = DecomposeMatrix(c.m);
    ASSERT_TRUE(p.ok);
    EXPECT_NEAR(p.scale_x, c.sx, 1e-12);
    EXPECT_NEAR(p.scale_y, c.sy, 1e-12);
    EXPECT_NEAR(p.angle_deg, c.angle, 1e-9);
  }
}

TEST(DecomposeMatrix, SkewedAndDegenerateMatricesNeedTheCpu) {
  // In the third row the axes (1, 2) and (2, 4) are parallel: 1 * 4 - 2 * 2 = 0, so no area is
  // left.
  const Matrix cases[] = {
      {1, 0, 0.5, 1, 0, 0},  // skew
      {0, 0, 0, 1, 0, 0},    // no width
      {1, 2, 2, 4, 0, 0},    // collapsed to a line
      {NAN, 0, 0, 1, 0, 0},
  };
  for (const Matrix& m : cases) EXPECT_FALSE(DecomposeMatrix(m).ok) << m.a << " " << m.c;
}

}  // namespace
