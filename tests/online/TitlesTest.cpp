#include <algorithm>
#include <cmath>

#include "core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/ShellFixture.h"

namespace {

// The turn of a widget's placement, in degrees from 0 to 360.
double Degrees(const DisplayNode& node) {
  double d = std::atan2(node.matrix.b, node.matrix.a) * 180 / Matrix::kPi;
  if (d < -1e-6) d += 360;
  return std::fabs(d) < 1e-6 ? 0 : d;
}

// The brightest pixel's red, green and blue summed: the white kind's spokes are white.
int BrightestSum(const Bitmap& bm) {
  int best = 0;
  for (int y = 0; y < bm.Height(); ++y)
    for (int x = 0; x < bm.Width(); ++x) {
      const uint32_t p = bm.GetPixel32(x, y);
      if ((p >> 24) < 0xC0) continue;
      best = std::max(best, static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)));
    }
  return best;
}

}  // namespace

class PageTitles : public ShellTest {};
class Spinners : public ShellTest {};

TEST_F(PageTitles, BandFollowsTheTopBorderOfAPageWithoutBanner) {
  const struct {
    int w, h;
    double border, title_h, title_y;
  } cases[] = {
      {1280, 720, 80, 68, 6},          // the border limit applies
      {1024, 768, 93, 61.44, 15.78},   // the width limit applies
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    ShellSetup s;
    s.width = c.w;
    s.height = c.h;
    AppShell& a = Boot(s);
    Frames(8);  // past the driver's first layout
    a.SetPage(AppShell::c_ask_play_interstitial);
    EXPECT_EQ(a.gamemap_border_h, c.border);
    EXPECT_NEAR(a.TopTitleH(), c.title_h, 1e-9);
    EXPECT_NEAR(a.TopTitleY(), c.title_y, 1e-9);
    // Nothing is cached: a new border gives a new band at once.
    a.gamemap_border_h = 40;
    EXPECT_NEAR(a.TopTitleH(), 34, 1e-9);
    EXPECT_NEAR(a.TopTitleY(), 3, 1e-9);
    Shutdown();
  }
}

TEST_F(Spinners, TurnThirtyDegreesEverySixCallsOfTheSharedCounter) {
  AppShell& a = Boot();
  ASSERT_EQ(a.loading_circle_count, 0);
  const struct {
    int call;
    double degrees;
  } cases[] = {{1, 0}, {5, 0}, {6, 30}, {11, 30}, {12, 60}, {71, 330}, {72, 0}};
  int call = 0;
  for (const auto& c : cases) {
    while (call < c.call) {
      a.ShowRotateCircleW(57001, 50, 45);
      ++call;
    }
    EXPECT_NEAR(Degrees(*a.ui_bm.at(57001)), c.degrees, 1e-9) << "call " << c.call;
  }
  EXPECT_EQ(a.loading_circle_count, 0);
  // Two spinners in one frame take two steps of the one counter.
  a.ShowRotateCircle(777, 50, 55);
  a.ShowRotateCircleW(57001, 50, 45);
  EXPECT_EQ(a.loading_circle_count, 10);
}

TEST_F(Spinners, StandCentredAtTheirPointAndEightPercentHigh) {
  AppShell& a = Boot();
  a.ShowRotateCircleW(57001, 50, 45);
  const DisplayNode& node = *a.ui_bm.at(57001);
  const Bitmap& bm = *a.ui_bmp.at(57001);
  EXPECT_EQ(bm.Height(), 58);  // 57.6 rounded up
  EXPECT_NEAR(node.matrix.MapX(bm.Width() / 2.0, bm.Height() / 2.0), 640, 1e-9);
  EXPECT_NEAR(node.matrix.MapY(bm.Width() / 2.0, bm.Height() / 2.0), 324, 1e-9);
  EXPECT_TRUE(Runtime::Get().display->GetStage().Contains(a.ui_bm.at(57001)));
  // Turned, the centre stays where it was.
  for (int k = 0; k < 11; ++k) a.ShowRotateCircle(777, 25, 80);  // the twelfth step of the counter
  const DisplayNode& turned = *a.ui_bm.at(777);
  const Bitmap& plain = *a.ui_bmp.at(777);
  EXPECT_NEAR(Degrees(turned), 60, 1e-9);
  EXPECT_NEAR(turned.matrix.MapX(plain.Width() / 2.0, plain.Height() / 2.0), 320, 1e-9);
  EXPECT_NEAR(turned.matrix.MapY(plain.Width() / 2.0, plain.Height() / 2.0), 576, 1e-9);
  // The white kind for the dark veils, the plain one for light panels.
  EXPECT_GT(BrightestSum(bm), 700);
  EXPECT_LT(BrightestSum(plain), 400);
}

TEST_F(Spinners, HideThenShowBuildsAFreshPictureAndKeepsTheCounter) {
  AppShell& a = Boot();
  Stage& stage = Runtime::Get().display->GetStage();
  for (int k = 0; k < 7; ++k) a.ShowRotateCircle(777, 50, 55);
  const auto old_node = a.ui_bm.at(777);
  const auto old_picture = a.ui_bmp.at(777);
  a.HideRotateCircle(777);
  EXPECT_FALSE(stage.Contains(old_node));
  EXPECT_EQ(a.ui_bm.count(777), 0u);
  EXPECT_EQ(a.ui_bmp.count(777), 0u);
  a.HideRotateCircle(777);  // nothing left to hide
  a.HideRotateCircleW(4242);
  a.ShowRotateCircle(777, 50, 55);
  EXPECT_NE(a.ui_bmp.at(777), old_picture);
  EXPECT_TRUE(stage.Contains(a.ui_bm.at(777)));
  EXPECT_EQ(a.loading_circle_count, 40);
  EXPECT_NEAR(Degrees(*a.ui_bm.at(777)), 30, 1e-9);
  // A page's own clearing removes it too.
  a.UIClear(700, 800);
  EXPECT_EQ(a.ui_bmp.count(777), 0u);
}
