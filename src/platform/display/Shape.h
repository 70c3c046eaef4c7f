#pragma once
#include <cstdint>
#include <vector>

// A vector shape: paths filled with a solid colour or a gradient and stroked.
struct GradientStop {
  double offset = 0;  // 0..1
  uint32_t argb = 0xFF000000;
};

struct Fill {
  enum class Kind { None, Solid, Linear, Radial } kind = Kind::Solid;
  uint32_t argb = 0xFF000000;
  std::vector<GradientStop> stops;
  // Linear: from (x0, y0) to (x1, y1). Radial: circle (x0, y0, r0) to circle (x1, y1, r1).
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, r0 = 0, r1 = 0;
};

struct Stroke {
  double width = 0;  // 0: no stroke
  uint32_t argb = 0xFF000000;
};

// Operands: MoveTo, LineTo (a, b); CurveTo cubic, controls (a, b) and (c, d), end (e, f);
// Rect (a, b, width c, height d); RoundRect the same with corner ellipse e by f (f 0: e);
// Circle centre (a, b), radius c; Ellipse bounding box (a, b, c, d). Fills are even-odd.
struct PathCommand {
  enum class Op { MoveTo, LineTo, CurveTo, Close, Rect, RoundRect, Circle, Ellipse } op;
  double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

struct ShapePath {
  Fill fill;
  Stroke stroke;
  std::vector<PathCommand> commands;
};

struct Shape {
  std::vector<ShapePath> paths;
};
