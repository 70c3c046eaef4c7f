#include "platform/sdl/NodePlacement.h"

#include <algorithm>
#include <cmath>

NodePlacement DecomposeMatrix(const Matrix& m) {
  NodePlacement p;
  double sx = std::hypot(m.a, m.b);
  double det = m.a * m.d - m.b * m.c;
  if (!std::isfinite(sx) || !std::isfinite(det) || sx == 0 || det == 0) return p;
  double cs = m.a / sx, sn = m.b / sx;
  // Undo the rotation on the second column: what is left must be (0, sy).
  double shear = cs * m.c + sn * m.d;
  double sy = -sn * m.c + cs * m.d;
  if (std::fabs(shear) > 1e-9 * std::max(1.0, std::fabs(sy))) return p;
  p.ok = true;
  p.scale_x = sx;
  p.scale_y = sy;
  p.angle_deg = std::atan2(m.b, m.a) * 180.0 / Matrix::kPi;
  return p;
}
