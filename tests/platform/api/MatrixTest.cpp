/*
 * Checks the order in which matrix steps apply, the direction of a turn and the inverse.
 */
#include "platform/api/Matrix.h"

#include <gtest/gtest.h>

TEST(Matrix, ConcatAppliesLeftStepFirst) {
  Matrix m;
  m.Translate(10, 0);
  m.Scale(2, 3);  // translate, then scale: (1, 1) -> (11, 1) -> (22, 3)
  EXPECT_DOUBLE_EQ(m.MapX(1, 1), 22);
  EXPECT_DOUBLE_EQ(m.MapY(1, 1), 3);
}

TEST(Matrix, PositiveRotationTurnsClockwiseOnScreen) {
  Matrix m;
  m.RotateDegrees(90);  // +x axis turns to +y (down)
  EXPECT_NEAR(m.MapX(1, 0), 0, 1e-12);
  EXPECT_NEAR(m.MapY(1, 0), 1, 1e-12);
}

TEST(Matrix, InvertUndoesAndRefusesSingular) {
  // Its determinant is 2*3 - 1*0.5 = 5.5, so an inverse exists; the second matrix has 1*4 - 2*2 =
  // 0 and must be refused.
  Matrix m{2, 1, 0.5, 3, 7, -4};
  Matrix inv = m;
  ASSERT_TRUE(inv.Invert());
  double x = m.MapX(5, 6), y = m.MapY(5, 6);
  EXPECT_NEAR(inv.MapX(x, y), 5, 1e-12);
  EXPECT_NEAR(inv.MapY(x, y), 6, 1e-12);
  Matrix s{1, 2, 2, 4, 0, 0};
  EXPECT_FALSE(s.Invert());
}
