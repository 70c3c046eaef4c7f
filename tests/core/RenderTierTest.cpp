/*
 * Checks which row of drawing settings RenderTier::Choose picks for a system description, and the
 * values in that row.
 */
#include <gtest/gtest.h>

#include "core/CoreFakes.h"
#include "core/RenderTier.h"

namespace {
struct TierCase {
  const char* os;
  int row;
  double pic_r, bg_r0, ren_r;
  int mapC_;
  bool gm_q;
};
}  // namespace

using RenderTierTest = CoreTest;

TEST_F(RenderTierTest, RowChosenFromTheSystemText) {
  // The text can start the same and still differ in row: iPad3,2 gives row 3 and iPad3,4 row 4, so
  // the number after the comma counts. Row 5 takes what matches no other row, the empty text
  // included, and is the only one with gm_q set.
  const TierCase cases[] = {
      {"iPhone OS 6.1 iPhone3,1", 1, 2, 4, 2, 66, false},
      {"iPhone OS 7 iPhone4,1", 2, 1.414, 3, 2, 33, false},
      {"iPhone OS 7 iPad2,5", 2, 1.414, 3, 2, 33, false},
      {"iPhone OS 7 iPod5,1", 2, 1.414, 3, 2, 33, false},
      {"iPhone OS 7 iPad3,2", 3, 1, 2, 1.414, 22, false},
      {"iPhone OS 7 iPad3,4", 4, 1, 2, 1.414, 11, false},
      {"iPhone OS 7 iPhone5,2", 4, 1, 2, 1.414, 11, false},
      {"Linux 3.4.0 Android 4.4", 5, 1, 2, 1.414, 11, true},
      {"", 5, 1, 2, 1.414, 11, true},
  };
  for (const auto& c : cases) {
    const RenderTier& t = RenderTier::Choose(c.os);
    EXPECT_EQ(t.row, c.row) << c.os;
    EXPECT_DOUBLE_EQ(t.pic_r, c.pic_r) << c.os;
    EXPECT_DOUBLE_EQ(t.bg_r0, c.bg_r0) << c.os;
    EXPECT_DOUBLE_EQ(t.ren_r, c.ren_r) << c.os;
    EXPECT_TRUE(t.draw_ren) << c.os;
    EXPECT_EQ(t.mapC_, c.mapC_) << c.os;
    EXPECT_EQ(t.gm_q, c.gm_q) << c.os;
    EXPECT_FALSE(t.hl_q || t.cl_q || t.gs_q) << c.os;
  }
}
