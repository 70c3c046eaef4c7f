#include <gtest/gtest.h>

#include <cmath>

#include "menus/OutlinedLabel.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Filters.h"
#include "platform/display/TextField.h"

namespace {

// The label as the menu pictures describe it: the text drawn at (x, y) into a
// transparent picture of the target's size, that picture glowed (0x221100,
// alpha 0.75, blur width / 80, strength 6) and laid over the target.
void Reference(Bitmap& picture, const TextField& label, double x, double y) {
  const int w = picture.Width(), h = picture.Height();
  Bitmap text(w, h, true, 0);
  Matrix at;
  at.Translate(std::round(x), std::round(y));
  text.DrawText(label, at);
  GlowFilter glow;
  glow.color = 0x221100;
  glow.alpha = 0.75;
  glow.blur_x = glow.blur_y = w / 80.0;
  glow.strength = 6;
  Bitmap lit(w, h, true, 0);
  ApplyFilter(lit, text, IntRect{0, 0, w, h}, 0, 0, glow);
  picture.Draw(lit, Matrix{});
}

std::shared_ptr<Bitmap> Backdrop(int w, int h) {
  auto b = Bitmap::Create(w, h, true, 0x30000000);
  b->FillRect(IntRect{w / 3, 0, w / 3, h}, 0xFF4080C0);
  return b;
}

}  // namespace

TEST(OutlinedLabel, GlowsAsTheWholePictureRecipeDoesWhereverTheLabelLies) {
  TextField label;
  label.text = "Level 12";
  label.size = 30;
  label.color = 0xFFFFFF;
  const TextMetrics m = MeasureText(label);
  const int w = 400, h = 120;  // blur 5: the glow reaches 2 pixels
  const struct {
    const char* where;
    double x, y;
  } cases[] = {
      {"inside", 20.4, 50.6},
      {"cut by the left and top edges", -0.4 * m.width, -0.5 * m.height},
      {"cut by the right and bottom edges", w - 0.6 * m.width, h - 0.3 * m.height},
      {"beyond the right edge but for its gutter", w - 2.0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    auto expected = Backdrop(w, h), drawn = Backdrop(w, h);
    Reference(*expected, label, c.x, c.y);
    DrawOutlinedLabel(*drawn, label, c.x, c.y);
    int differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) differing += drawn->GetPixel32(x, y) != expected->GetPixel32(x, y);
    EXPECT_EQ(differing, 0);
  }
}

TEST(OutlinedLabel, ANarrowPictureKeepsARingRoundTheLabel) {
  // A white label on white, as a level on a portrait's white shirt stripe:
  // on pictures too narrow for width / 80 to reach a pixel (a four-slot setup
  // on a 4:3 tablet) the label still shows its dark ring, as much of it as on
  // a picture 240 wide, where the glow reaches a pixel.
  TextField label;
  label.text = "Level 1";
  label.size = 24;
  label.color = 0xFFFFFF;
  auto dark = [&](int w) {
    Bitmap picture(w, 60, false, 0xFFFFFFFF);
    DrawOutlinedLabel(picture, label, 4, 10);
    int n = 0;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) n += ((picture.GetPixel32(x, y) >> 8) & 0xFF) < 128;
    return n;
  };
  const int wide = dark(240);
  ASSERT_GT(wide, 100);
  for (const int w : {100, 150}) EXPECT_GE(dark(w), wide) << w;
}
