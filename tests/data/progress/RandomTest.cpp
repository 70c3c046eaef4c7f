/*
 * Pins the seeded generator to known outputs, then checks the table of 5000 numbers built from it
 * and the cursor that walks the table. Tests set both seeds before generating, because the table
 * depends on them. Each test starts with the table empty and the cursor at 0.
 */
#include <climits>
#include <vector>

#include "ProgressFixture.h"

namespace {

using G = Global;
using RandomTableTest = ProgressTest;

TEST_F(RandomTableTest, SeedsOneAndOneGiveTheKnownOutputs) {
  G::randomseed1 = 1;
  G::randomseed2 = 1;
  const std::vector<uint32_t> expected = {2422818384u, 1583405312u, 3876119375u, 692969033u, 1664658238u, 2334766189u};
  for (size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(G::RandGetUint(), expected[k]);
    // The first word runs negative here; the next step needs the signed shift.
    if (k == 4) {
      // As unsigned this is 2222859819. A signed right shift copies the sign bit where an unsigned
      // one brings in zeros, so the sixth output would differ.
      EXPECT_EQ(G::randomseed1, -2072107477);
    }
  }
}

TEST_F(RandomTableTest, TableEntriesAreTenThousandths) {
  G::randomseed1 = 1;
  G::randomseed2 = 1;
  G::GenerateRandomNumbers();
  ASSERT_EQ(G::r.size(), 5000u);
  // Digits are cut, not rounded: the second output, 1583405312 / 2^32, is 0.36866 and is stored as
  // 0.3686.
  const std::vector<double> first = {0.5641, 0.3686, 0.9024, 0.1613, 0.3875, 0.5436, 0.6274, 0.858};
  for (size_t k = 0; k < first.size(); ++k) EXPECT_DOUBLE_EQ(G::r[k], first[k]) << k;
  for (double v : G::r) {
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
  }
}

TEST_F(RandomTableTest, ZeroSeedsGiveZeros) {
  G::randomseed1 = 0;
  G::randomseed2 = 0;
  EXPECT_EQ(G::RandGetUint(), 0u);
  G::GenerateRandomNumbers();
  for (double v : G::r) ASSERT_EQ(v, 0.0);
}

TEST_F(RandomTableTest, DrawsWrapAfterTheTable) {
  G::randomseed1 = 1;
  G::randomseed2 = 1;
  G::GenerateRandomNumbers();
  double first = G::NextRandom();
  EXPECT_DOUBLE_EQ(first, 0.5641);
  // With the draw above this makes 5000, which brings the cursor back to 0.
  for (int k = 1; k < 5000; ++k) G::NextRandom();
  EXPECT_EQ(G::rp, 0);
  EXPECT_DOUBLE_EQ(G::NextRandom(), first);
  EXPECT_EQ(G::rp, 1);
}

TEST_F(RandomTableTest, CursorNeverGoesNegative) {
  G::randomseed1 = 1;
  G::randomseed2 = 1;
  G::GenerateRandomNumbers();
  // A counter at its limit reads the entry it stands for (2147483647 mod 5000).
  G::rp = INT_MAX;
  EXPECT_DOUBLE_EQ(G::NextRandom(), G::r[3647]);
  EXPECT_EQ(G::rp, 3648);
  // In C++ -1 % 5000 is -1, so a bare remainder would index before the table.
  G::rp = -1;
  EXPECT_DOUBLE_EQ(G::NextRandom(), G::r[4999]);
  EXPECT_EQ(G::rp, 0);
}

TEST_F(RandomTableTest, EmptyTableDrawsZero) {
  EXPECT_EQ(G::NextRandom(), 0.0);
  EXPECT_EQ(G::rp, 0);
}

}  // namespace
