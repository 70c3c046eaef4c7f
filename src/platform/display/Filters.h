#pragma once
#include <array>
#include <cstdint>

#include "platform/display/Bitmap.h"

// 4 x 5 colour matrix on unpremultiplied channels (rows r, g, b, a; last column an offset in 0..255).
struct ColorMatrixFilter {
  std::array<double, 20> m{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
};

struct BlurFilter {
  double blur_x = 4, blur_y = 4;
  int quality = 1;  // box-blur passes
};

struct GlowFilter {
  uint32_t color = 0xFF0000;  // RGB
  double alpha = 1;
  double blur_x = 6, blur_y = 6;
  double strength = 2;
  int quality = 1;
  bool inner = false;
  bool knockout = false;
};

// Each reads `source_rect` of `source` and writes the result into `dest` at (dest_x, dest_y).
void ApplyFilter(Bitmap& dest, const Bitmap& source, const IntRect& source_rect, int dest_x, int dest_y,
                 const ColorMatrixFilter& filter);
void ApplyFilter(Bitmap& dest, const Bitmap& source, const IntRect& source_rect, int dest_x, int dest_y,
                 const BlurFilter& filter);
void ApplyFilter(Bitmap& dest, const Bitmap& source, const IntRect& source_rect, int dest_x, int dest_y,
                 const GlowFilter& filter);
