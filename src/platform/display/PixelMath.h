#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/api/ColorTransform.h"

// Pixel arithmetic shared by the bitmap, the filters and the text renderer.
// Stored pixels are premultiplied 0xAARRGGBB words; colours handed in and out
// are unpremultiplied. Every rounding rule lives here so the kernels agree.
namespace pixel {

inline uint32_t A(uint32_t p) { return p >> 24; }
inline uint32_t R(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t G(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t B(uint32_t p) { return p & 0xFF; }
inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// c * a / 255, rounded to nearest.
inline uint32_t MulDiv255(uint32_t c, uint32_t a) { return (c * a + 127) / 255; }

inline uint32_t Premultiply(uint32_t argb) {
  uint32_t a = A(argb);
  if (a == 255) return argb;
  if (a == 0) return 0;
  return Pack(a, MulDiv255(R(argb), a), MulDiv255(G(argb), a), MulDiv255(B(argb), a));
}

inline uint32_t Unpremultiply(uint32_t p) {
  uint32_t a = A(p);
  if (a == 255) return p;
  if (a == 0) return 0;
  auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return Pack(a, un(R(p)), un(G(p)), un(B(p)));
}

// Channel results are cut toward zero and clamped to 0..255.
inline uint32_t ClampChannel(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<uint32_t>(v);
}

// Colour transform on an unpremultiplied colour.
inline uint32_t TransformColor(uint32_t argb, const ColorTransform& t) {
  return Pack(ClampChannel(A(argb) * t.alpha_mul + t.alpha_offset), ClampChannel(R(argb) * t.red_mul + t.red_offset),
              ClampChannel(G(argb) * t.green_mul + t.green_offset), ClampChannel(B(argb) * t.blue_mul + t.blue_offset));
}

// Colour transform on a stored (premultiplied) pixel.
inline uint32_t TransformPremultiplied(uint32_t p, const ColorTransform& t) {
  return Premultiply(TransformColor(Unpremultiply(p), t));
}

// Source over destination, both premultiplied.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  uint32_t sa = A(src);
  if (sa == 255) return src;
  if (sa == 0) return dst;
  uint32_t inv = 255 - sa;
  return Pack(sa + MulDiv255(A(dst), inv), R(src) + MulDiv255(R(dst), inv), G(src) + MulDiv255(G(dst), inv),
              B(src) + MulDiv255(B(dst), inv));
}

}  // namespace pixel
