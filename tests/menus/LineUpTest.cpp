// The computer's line-up on a stage preview: spacing, rows, the visible share
// and the figures held off-centre. Preview 400 x 200, portraits scaled by 4.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "menus/LineUp.h"

namespace {

// A default portrait of 100 x 200 becomes 400 x 800 at scale 4, as wide as the preview and four
// times its height, so part of it must hang below the lower edge.
constexpr double kW = 400, kH = 200;

std::vector<LineUpFigure> Figures(int n, int w = 100, int h = 200) {
  std::vector<LineUpFigure> f(n);
  for (int e = 0; e < n; ++e) f[e] = {"hero" + std::to_string(e), w, h};
  return f;
}

// Centre x of entry `e` among the places (NaN when it is not drawn).
double Centre(const std::vector<LineUpPlace>& places, int e, double scaled_w = kW) {
  // Places come in drawing order, not entry order, so they are searched by entry. tx is the left
  // edge, hence the added half width; the default kW fits only portraits 100 wide (100 * 4 = 400).
  for (const LineUpPlace& p : places)
    if (p.entry == e) return p.matrix.tx + scaled_w / 2;
  // NaN equals nothing and is near nothing, so a figure that is not drawn fails a position check
  // instead of passing by chance.
  return std::nan("");
}

double Top(const std::vector<LineUpPlace>& places, int e) {
  for (const LineUpPlace& p : places)
    if (p.entry == e) return p.matrix.ty;
  return std::nan("");
}

}  // namespace

TEST(LineUp, FiguresAreSpreadEvenlyAndTwoStandAtThirtyAndSeventy) {
  const auto three = PlaceLineUp(Figures(3), kW, kH, {});
  ASSERT_EQ(three.size(), 3u);
  // Entry e of n stands at (e + 1) / (n + 1) of the width: 1/4, 2/4 and 3/4 of 400.
  EXPECT_DOUBLE_EQ(Centre(three, 0), 100);
  EXPECT_DOUBLE_EQ(Centre(three, 1), 200);
  EXPECT_DOUBLE_EQ(Centre(three, 2), 300);
  EXPECT_DOUBLE_EQ(three[0].matrix.a, 4);
  const auto two = PlaceLineUp(Figures(2), kW, kH, {});
  // A pair leaves that rule, which would give 133.3 and 266.7: 0.3 * 400 = 120 and 0.7 * 400 =
  // 280.
  EXPECT_DOUBLE_EQ(Centre(two, 0), 120);
  EXPECT_DOUBLE_EQ(Centre(two, 1), 280);
  // Later entries are drawn first, so the earlier ones stand in front.
  EXPECT_EQ(three[0].entry, 2);
  EXPECT_EQ(three[2].entry, 0);
}

TEST(LineUp, VisibleShareIsClampedBetweenTheLowEndAndEightyFivePercent) {
  struct Case {
    const char* what;
    int portrait_h;
    double low;
    // The expected top is the preview height less the visible part. The unclamped visible part is
    // 230, so a height of 800 gives 0.2875, raised to 0.51 and a top of -208, while a height of
    // 200 gives 1.15, cut to 0.85 and a top of 30.
    double top;
  };
  // Scaled heights 800, 400, 200: shares 0.2875, 0.575, 1.15.
  const Case cases[] = {
      {"tall, map's low end", 200, 0.51, 200 - 0.51 * 800},
      {"tall, setup's low end", 200, 0.56, 200 - 0.56 * 800},
      {"inside the clamp", 100, 0.56, 200 - 230},
      {"short, held at 0.85", 50, 0.51, 200 - 0.85 * 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineUpStyle style;
    style.lowest_share = c.low;
    EXPECT_NEAR(Top(PlaceLineUp(Figures(1, 100, c.portrait_h), kW, kH, style), 0), c.top, 1e-9);
  }
}

TEST(LineUp, TournamentOfMoreThanEightStandsInTwoRows) {
  LineUpStyle style;
  style.tournament = true;
  const auto twelve = PlaceLineUp(Figures(12), kW, kH, style);
  ASSERT_EQ(twelve.size(), 12u);
  // Entries 0 to 5 form the front row and 6 to 11 the back one. Each row is spaced by its own six
  // figures, so k and 6 + k share a centre.
  for (int k = 0; k < 6; ++k) {
    EXPECT_NEAR(Centre(twelve, k), (k + 1) / 7.0 * kW, 1e-9);
    EXPECT_NEAR(Centre(twelve, 6 + k), (k + 1) / 7.0 * kW, 1e-9);
    // The front row's top is 200 - 440 = -240 and the back row's 200 - 720 = -520, so the back row
    // stands 280 higher.
    EXPECT_NEAR(Top(twelve, k), kH - 0.55 * 800, 1e-9);
    EXPECT_NEAR(Top(twelve, 6 + k), kH - 0.9 * 800, 1e-9);
  }
  // The back row first.
  EXPECT_EQ(twelve.front().entry, 11);
  EXPECT_EQ(twelve[5].entry, 6);
  // Eight is the largest tournament still in one row, spaced in ninths and held at the low share
  // of 0.51.
  const auto eight = PlaceLineUp(Figures(8), kW, kH, style);
  for (int e = 0; e < 8; ++e) {
    EXPECT_NEAR(Centre(eight, e), (e + 1) / 9.0 * kW, 1e-9);
    EXPECT_NEAR(Top(eight, e), kH - 0.51 * 800, 1e-9);
  }
  // Twelve outside a tournament stay in one row.
  EXPECT_NEAR(Centre(PlaceLineUp(Figures(12), kW, kH, {}), 11), 12 / 13.0 * kW, 1e-9);
}

TEST(LineUp, SomeFiguresMoveLeftAndAMissingPortraitKeepsItsPlace) {
  auto figures = Figures(3);
  figures[0].ref = "titto__3";
  // A portrait without size yields no place but still counts in the spacing: entry 2 stays near
  // 300 and does not move to 280 as in a pair.
  figures[1] = {"nobody", 0, 0};
  figures[2].ref = "z_wrestler__1";
  const auto places = PlaceLineUp(figures, kW, kH, {});
  ASSERT_EQ(places.size(), 2u);
  // The shift is 0.0125 * 400 = 5 to the left, giving 95 here and 295 for entry 2.
  EXPECT_DOUBLE_EQ(Centre(places, 0), 100 - 0.0125 * kW);
  EXPECT_TRUE(std::isnan(Centre(places, 1)));
  EXPECT_DOUBLE_EQ(Centre(places, 2), 300 - 0.0125 * kW);
  // The whole ref decides the shift: the same name with another ending stays at 100.
  figures[0].ref = "titto__1";
  EXPECT_DOUBLE_EQ(Centre(PlaceLineUp(figures, kW, kH, {}), 0), 100);
}
