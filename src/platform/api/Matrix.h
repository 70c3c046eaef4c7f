#pragma once
#include <algorithm>
#include <cmath>
#include <initializer_list>

// 2D affine matrix mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
// Steps compose in the order they apply to a point: m.Concat(n) means "m, then n".
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr double kPi = 3.14159265358979323846;

  void Identity() { *this = Matrix{}; }
  // this followed by n
  void Concat(const Matrix& n) {
    Matrix r;
    r.a = a * n.a + b * n.c;
    r.b = a * n.b + b * n.d;
    r.c = c * n.a + d * n.c;
    r.d = c * n.b + d * n.d;
    r.tx = tx * n.a + ty * n.c + n.tx;
    r.ty = tx * n.b + ty * n.d + n.ty;
    *this = r;
  }
  void Translate(double dx, double dy) { tx += dx; ty += dy; }
  void Scale(double sx, double sy) { Concat(Matrix{sx, 0, 0, sy, 0, 0}); }
  // radians; positive turns clockwise on a y-down screen
  void Rotate(double rad) {
    double cs = std::cos(rad), sn = std::sin(rad);
    Concat(Matrix{cs, sn, -sn, cs, 0, 0});
  }
  void RotateDegrees(double deg) { Rotate(deg * kPi / 180.0); }
  bool Invert() {
    double det = a * d - b * c;
    if (det == 0) return false;
    Matrix r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    *this = r;
    return true;
  }
  double MapX(double x, double y) const { return a * x + c * y + tx; }
  double MapY(double x, double y) const { return b * x + d * y + ty; }
  // The box that bounds the rectangle (x, y, w, h) once mapped: the least and
  // the greatest x and y of its corners.
  struct Box {
    double x0, y0, x1, y1;
  };
  Box MapBox(double x, double y, double w, double h) const {
    Box box{1e300, 1e300, -1e300, -1e300};
    for (const double cx : {x, x + w}) {
      for (const double cy : {y, y + h}) {
        const double px = MapX(cx, cy), py = MapY(cx, cy);
        box.x0 = std::min(box.x0, px);
        box.y0 = std::min(box.y0, py);
        box.x1 = std::max(box.x1, px);
        box.y1 = std::max(box.y1, py);
      }
    }
    return box;
  }
  bool operator==(const Matrix&) const = default;
};
