#pragma once
#include "platform/api/Matrix.h"

// A node's matrix as SDL_RenderCopyExF takes it: scale, an optional vertical
// flip, then a clockwise rotation about the centre. Skewed and degenerate
// matrices have no such form (ok false).
struct NodePlacement {
  bool ok = false;
  double scale_x = 1, scale_y = 1;  // scale_y < 0: flipped vertically
  double angle_deg = 0;
};
NodePlacement DecomposeMatrix(const Matrix& m);
