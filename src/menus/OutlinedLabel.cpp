#include "menus/OutlinedLabel.h"

#include <algorithm>
#include <cmath>

#include "core/TextPicture.h"
#include "platform/display/Bitmap.h"

void DrawOutlinedLabel(Bitmap& picture, const TextField& label, double x, double y) {
  const int w = picture.Width(), h = picture.Height();
  TextOutline outline;
  outline.color = 0x221100;
  // A narrow picture (a four-slot setup on a 4:3 tablet) would give a blur
  // that reaches no pixel, and a white label on a white stripe no ring.
  outline.blur = std::max(w / 80.0, 2.0);
  outline.quality = 1;
  // Whole pixels, so the label lands on the pixels it would be drawn at.
  outline.margin = std::ceil(outline.blur);
  const int left = static_cast<int>(std::round(x) - outline.margin);
  const int top = static_cast<int>(std::round(y) - outline.margin);
  // The label is cut by the picture's edge before it glows.
  const IntRect inside{-left, -top, w, h};
  const auto lit = OutlinedTextPicture(label, outline, 1, &inside);
  Matrix at;
  at.Translate(left, top);
  picture.Draw(*lit, at);
}
