/*
 * Draws a text into a scratch bitmap, then filters that into a second one that gets the glow, and
 * fades the result if asked.
 */
#include "core/TextPicture.h"

#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/Filters.h"
#include "platform/display/TextField.h"

std::shared_ptr<Bitmap> OutlinedTextPicture(const TextField& field, const TextOutline& outline, double opacity,
                                            const IntRect* text_clip) {
  const TextMetrics m = MeasureText(field);
  // A text 40.2 wide with margin 1.5 gives 43.2, so 44 pixels.
  const int w = static_cast<int>(std::ceil(m.width + 2 * outline.margin));
  const int h = static_cast<int>(std::ceil(m.height + 2 * outline.margin));
  Bitmap text(w, h, true, 0);
  Matrix at;
  at.Translate(outline.margin, outline.margin);
  text.DrawText(field, at, nullptr, BlendMode::Normal, text_clip);
  auto out = Bitmap::Create(w, h, true, 0);
  GlowFilter glow;
  glow.color = outline.color;
  glow.alpha = 0.75;
  glow.blur_x = glow.blur_y = outline.blur;
  glow.strength = 6;
  glow.quality = outline.quality;
  ApplyFilter(*out, text, IntRect{0, 0, w, h}, 0, 0, glow);
  // Fading comes after the glow, so text and outline fade together.
  if (opacity < 1) {
    ColorTransform fade;
    fade.alpha_mul = opacity;
    out->ApplyColorTransform(IntRect{0, 0, w, h}, fade);
  }
  return out;
}

std::shared_ptr<Bitmap> OutlinedTextPicture(const TextField& field, double unit, double opacity) {
  TextOutline black;
  black.blur = unit;
  // At the default quality of 2 the glow reaches 2 times half of `unit`, so half a unit stays
  // spare.
  black.margin = 1.5 * unit;
  return OutlinedTextPicture(field, black, opacity);
}
