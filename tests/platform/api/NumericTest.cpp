/*
 * Checks the conversion of doubles to 32-bit integers at the edges of the range.
 */
#include "platform/api/Numeric.h"

#include <gtest/gtest.h>

#include <limits>

// Values wrap modulo 2^32 after truncation: 4294967301 gives 5, and -2147483649 plus 4294967296
// gives 2147483647.
TEST(Numeric, ToInt32TruncatesWrapsAndZeroesNonFinite) {
  struct Case {
    double in;
    int32_t out;
  } cases[] = {
      {0.0, 0},
      {1.9, 1},
      {-1.9, -1},
      {2147483647.0, 2147483647},
      {2147483648.0, -2147483647 - 1},
      {4294967296.0 + 5, 5},
      {-2147483649.0, 2147483647},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0},
      {-std::numeric_limits<double>::infinity(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ToInt32(c.in), c.out) << c.in;
  EXPECT_EQ(ToUint32(-1.0), 4294967295u);
}
