/*
 * Builds button icons as lists of vector paths in face coordinates, computed from numbers alone. A
 * translucent disc comes first in the list and the white glyph paths for the requested icon follow
 * it. Glyphs are laid out in a unit square, and Pen maps them onto the face, so one set of
 * proportions serves icons of different sizes and positions.
 */
#include "content/ButtonIcons.h"

#include <cmath>

#include "content/Raster.h"

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCy = 45;

// Positive v points down the face: with r = 20, v = -0.7 lands at y = 45 - 14 = 31.
struct Pen {
  double cx, r;
  // Unit coordinates (-1..1 across the icon) to face coordinates.
  double X(double u) const { return cx + u * r; }
  double Y(double v) const { return kCy + v * r; }
};

// The stroke width is in face units and does not scale with r, so a small icon gets a relatively
// heavier edge.
ShapePath Glyph() { return Solid(0xFFFFFFFF, 2.5, 0x90000000); }

// Takes the styled path by value and appends one closed outline to it, so fill, stroke and earlier
// commands survive.
ShapePath Poly(ShapePath p, const Pen& pen, std::initializer_list<std::pair<double, double>> pts) {
  bool first = true;
  for (auto [u, v] : pts) {
    p.commands.push_back(PathCommand{first ? PathCommand::Op::MoveTo : PathCommand::Op::LineTo, pen.X(u), pen.Y(v)});
    first = false;
  }
  p.commands.push_back(PathCommand{PathCommand::Op::Close});
  return p;
}

// A circular arrow: a band of radius 0.62 from a0 clockwise by `sweep`, its head at the end.
std::vector<ShapePath> Circular(const Pen& pen, double a0, double sweep) {
  // Outer edge forward, then inner edge backward, makes one closed outline; running both the same
  // way would cross the band over itself.
  ShapePath band = Glyph();
  const int steps = 28;
  const double r0 = 0.48, r1 = 0.76;
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + sweep * i / steps;
    band.commands.push_back(PathCommand{i ? PathCommand::Op::LineTo : PathCommand::Op::MoveTo, pen.X(r1 * std::cos(a)),
                                        pen.Y(r1 * std::sin(a))});
  }
  for (int i = steps; i >= 0; --i) {
    const double a = a0 + sweep * i / steps;
    band.commands.push_back(PathCommand{PathCommand::Op::LineTo, pen.X(r0 * std::cos(a)), pen.Y(r0 * std::sin(a))});
  }
  band.commands.push_back(PathCommand{PathCommand::Op::Close});
  const double a = a0 + sweep, mid = (r0 + r1) / 2;
  // (tx, ty) is the middle of the band's end and (dx, dy) the clockwise tangent there, as y grows
  // downward. The head spans 0.36 to either side, against the band's 0.14, and its tip reaches
  // 0.42 ahead.
  const double tx = mid * std::cos(a), ty = mid * std::sin(a), dx = -std::sin(a), dy = std::cos(a);
  ShapePath head = Poly(Glyph(), pen,
                        {{tx + std::cos(a) * 0.36, ty + std::sin(a) * 0.36},
                         {tx + dx * 0.42, ty + dy * 0.42},
                         {tx - std::cos(a) * 0.36, ty - std::sin(a) * 0.36}});
  return {band, head};
}

}  // namespace

// A value without a case yields just the disc.
std::vector<ShapePath> ButtonIconPaths(ButtonIcon icon, double cx, double r, uint32_t well_rgb) {
  const Pen pen{cx, r};
  ShapePath well = Solid(Argb(well_rgb, 0x70));
  well.commands.push_back(PathCommand{PathCommand::Op::Circle, cx, kCy, r * 1.15});
  std::vector<ShapePath> out = {well};
  auto add = [&](std::vector<ShapePath> v) { out.insert(out.end(), v.begin(), v.end()); };
  switch (icon) {
    case ButtonIcon::Play:
      // The points' mean x is (-0.42 - 0.42 + 0.72) / 3 = -0.04, which keeps the triangle visually
      // centred.
      add({Poly(Glyph(), pen, {{-0.42, -0.7}, {0.72, 0}, {-0.42, 0.7}})});
      break;
    case ButtonIcon::Restart:
      // Runs from -63 to 216 degrees, leaving an 81 degree gap at the top for the head to point
      // into.
      add(Circular(pen, -kPi * 0.35, kPi * 1.55));
      break;
    case ButtonIcon::Exit: {
      ShapePath door = Solid(0, 3, 0xFFFFFFFF);
      door.fill.kind = Fill::Kind::None;
      door.commands.push_back(RoundRect(pen.X(-0.7), pen.Y(-0.72), r * 0.9, r * 1.44, 2));
      // The door spans -0.7 to 0.2, so the shaft starts inside it and the tip at 0.82 ends
      // outside.
      ShapePath arrow = Poly(Glyph(), pen, {{-0.25, -0.13}, {0.3, -0.13}, {0.3, -0.42}, {0.82, 0}, {0.3, 0.42}, {0.3, 0.13},
                                            {-0.25, 0.13}});
      add({door, arrow});
      break;
    }
    case ButtonIcon::Pad: {
      ShapePath cross = Glyph();
      cross.commands.push_back(RoundRect(pen.X(-0.24), pen.Y(-0.78), r * 0.48, r * 1.56, 3));
      cross.commands.push_back(RoundRect(pen.X(-0.78), pen.Y(-0.24), r * 1.56, r * 0.48, 3));
      cross.commands.push_back(PathCommand{PathCommand::Op::Circle, cx, kCy, r * 0.24});
      add({cross});
      break;
    }
    case ButtonIcon::Check:
      add({Poly(Glyph(), pen, {{-0.78, 0.02}, {-0.5, -0.26}, {-0.18, 0.08}, {0.5, -0.66}, {0.8, -0.38}, {-0.18, 0.64}})});
      break;
    case ButtonIcon::Cross:
      add({Poly(Glyph(), pen,
                {{-0.7, -0.46}, {-0.46, -0.7}, {0, -0.24}, {0.46, -0.7}, {0.7, -0.46}, {0.24, 0}, {0.7, 0.46},
                 {0.46, 0.7}, {0, 0.24}, {-0.46, 0.7}, {-0.7, 0.46}, {-0.24, 0}})});
      break;
    case ButtonIcon::Flag: {
      ShapePath pole = Glyph();
      pole.commands.push_back(RoundRect(pen.X(-0.62), pen.Y(-0.8), r * 0.14, r * 1.6, 2));
      ShapePath cloth = Glyph();
      // Starts at -0.48, the pole's right edge (-0.62 + 0.14).
      cloth.commands = {{PathCommand::Op::MoveTo, pen.X(-0.48), pen.Y(-0.72)},
                        {PathCommand::Op::CurveTo, pen.X(-0.1), pen.Y(-0.9), pen.X(0.3), pen.Y(-0.5), pen.X(0.78), pen.Y(-0.68)},
                        {PathCommand::Op::LineTo, pen.X(0.78), pen.Y(0.02)},
                        {PathCommand::Op::CurveTo, pen.X(0.3), pen.Y(0.2), pen.X(-0.1), pen.Y(-0.2), pen.X(-0.48), pen.Y(0)},
                        {PathCommand::Op::Close}};
      add({pole, cloth});
      break;
    }
    case ButtonIcon::Next:
      add({Poly(Glyph(), pen, {{-0.8, -0.62}, {-0.08, 0}, {-0.8, 0.62}}),
           Poly(Glyph(), pen, {{-0.08, -0.62}, {0.64, 0}, {-0.08, 0.62}})});
      add({[&] {
        ShapePath bar = Glyph();
        // Begins at 0.62, just before the second triangle's tip at 0.64, so no gap shows.
        bar.commands.push_back(RoundRect(pen.X(0.62), pen.Y(-0.62), r * 0.18, r * 1.24, 2));
        return bar;
      }()});
      break;
  }
  return out;
}

}  // namespace content
