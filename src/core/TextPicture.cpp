#include "core/TextPicture.h"

#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/Filters.h"
#include "platform/display/TextField.h"

std::shared_ptr<Bitmap> OutlinedTextPicture(const TextField& field, double unit, double opacity) {
  const TextMetrics m = MeasureText(field);
  const int w = static_cast<int>(std::ceil(m.width + 3 * unit));
  const int h = static_cast<int>(std::ceil(m.height + 3 * unit));
  Bitmap text(w, h, true, 0);
  Matrix at;
  at.Translate(1.5 * unit, 1.5 * unit);
  text.DrawText(field, at);
  auto out = Bitmap::Create(w, h, true, 0);
  GlowFilter glow;
  glow.color = 0x000000;
  glow.alpha = 0.75;
  glow.blur_x = glow.blur_y = unit;
  glow.strength = 6;
  glow.quality = 2;
  ApplyFilter(*out, text, IntRect{0, 0, w, h}, 0, 0, glow);
  if (opacity < 1) {
    ColorTransform fade;
    fade.alpha_mul = opacity;
    out->ApplyColorTransform(IntRect{0, 0, w, h}, fade);
  }
  return out;
}
