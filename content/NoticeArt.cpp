// Backdrops for strips that show only a band across their middle: a strip
// scales the picture to its own width and shows about a quarter of its
// height, so the horizon sits at mid height and the sky and floor fade out.
#include "content/NoticeArt.h"

#include <cmath>

#include "content/Raster.h"

namespace content {
namespace {

constexpr int kW = 1136, kH = 256;

struct Palette {
  uint32_t sky_top, sky_bottom, glow, ridge, floor_top, floor_bottom, sparkle;
};

ArtSymbol Backdrop(const std::string& name, const Palette& c) {
  auto bm = Bitmap::Create(kW, kH, false, 0xFF000000);
  VerticalGradient(*bm, c.sky_top, c.sky_bottom, 0, kH / 2);
  // A soft glow along the horizon.
  ShapePath glow = Gradient(c.sky_bottom, c.glow, 0, kH * 0.3, 0, kH * 0.5, 0);
  glow.commands.push_back(Rect(0, kH * 0.3, kW, kH * 0.2));
  Fill(*bm, glow);
  // A low ridge line just above the middle.
  ShapePath ridge = Solid(Argb(c.ridge));
  std::vector<PolyPoint> pts = {{0, kH * 0.55}};
  for (int k = 0; k <= 32; ++k) {
    const double x = k * kW / 32.0;
    pts.push_back({x, kH * 0.5 - 14 * std::fabs(std::sin(k * 1.3)) - 6 * std::sin(k * 2.9)});
  }
  pts.push_back({double(kW), kH * 0.55});
  Fill(*bm, Poly(ridge, pts));
  ShapePath floor = Gradient(c.floor_top, c.floor_bottom, 0, kH * 0.5, 0, kH, 0);
  floor.commands.push_back(Rect(0, kH * 0.5, kW, kH * 0.5));
  Fill(*bm, floor);
  // Small lights scattered over the visible band.
  ShapePath lights = Solid(Argb(c.sparkle, 0x90));
  for (int k = 0; k < 40; ++k) {
    const double x = std::fmod(k * 197.0 + 31, kW);
    const double y = kH * 0.38 + std::fmod(k * 53.0, kH * 0.24);
    lights.commands.push_back(PathCommand{PathCommand::Op::Circle, x, y, 1.5 + (k % 3)});
  }
  Fill(*bm, lights);
  return ArtPictureSymbol(name, *bm);
}

}  // namespace

std::vector<ArtSymbol> NoticeArt() {
  return {
      Backdrop("cover_back", {0x0A0E28, 0x243C78, 0x5A7AC0, 0x141C3C, 0x1C2440, 0x06080E, 0xC0D8FF}),
      Backdrop("cover_back2", {0x2A1008, 0x8A4818, 0xE0A040, 0x3A1C0C, 0x40240E, 0x0C0602, 0xFFE0A0}),
  };
}

}  // namespace content
