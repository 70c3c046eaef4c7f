#include "menus/OutlinedLabel.h"

#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/Filters.h"
#include "platform/display/TextField.h"

void DrawOutlinedLabel(Bitmap& picture, const TextField& label, double x, double y) {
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
