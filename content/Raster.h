#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

// Small drawing helpers of the pack's procedural pictures.
namespace content {

inline uint32_t Argb(uint32_t rgb, uint8_t alpha = 0xFF) { return (uint32_t{alpha} << 24) | (rgb & 0xFFFFFF); }

// A path filled with a gradient from `c0` at (x0, y0) to `c1` at (x1, y1), with an outline.
ShapePath Gradient(uint32_t c0, uint32_t c1, double x0, double y0, double x1, double y1, double outline = 1.5,
                   uint32_t outline_argb = 0xC0101010);
ShapePath Solid(uint32_t argb, double outline = 0, uint32_t outline_argb = 0xC0101010);

struct PolyPoint {
  double x, y;
};
// `p` with the closed polygon through `pts` added.
ShapePath Poly(ShapePath p, const std::vector<PolyPoint>& pts);

PathCommand RoundRect(double x, double y, double w, double h, double r);
PathCommand Ellipse(double x, double y, double w, double h);
PathCommand Rect(double x, double y, double w, double h);

void Fill(Bitmap& bm, const ShapePath& path);
// A vertical gradient over the whole bitmap.
void VerticalGradient(Bitmap& bm, uint32_t top_rgb, uint32_t bottom_rgb, int y0, int y1);
// Text centred on (cx, cy).
void Label(Bitmap& bm, const std::string& text, double cx, double cy, double size, uint32_t rgb, bool bold = true);

std::vector<uint8_t> EncodePng(const Bitmap& bm);

}  // namespace content
