#pragma once
#include <string>
#include <vector>

#include "platform/api/Matrix.h"

class Bitmap;

// The computer's line-up standing in front of a stage preview: the game map's
// stage box and the game setup's stage panel draw it the same way and differ
// only in what this style names.
struct LineUpStyle {
  // The least share of a figure's height that shows above the preview's
  // bottom edge in a single row (the most is 0.85).
  double lowest_share = 0.51;
  // Training: every figure a black silhouette.
  bool silhouettes = false;
  // A tournament of more than 8 stands in two rows.
  bool tournament = false;
};

// One figure of the line-up: its portrait reference (already resolved by the
// caller) and the size of that portrait, 0 x 0 when there is none.
struct LineUpFigure {
  std::string ref;
  int width = 0;
  int height = 0;
};

// Where one figure is drawn: `entry` indexes the line-up; `matrix` maps the
// portrait's pixels onto the preview.
struct LineUpPlace {
  int entry = 0;
  Matrix matrix;
};

// The places of the figures that have a portrait, in drawing order: from the
// last entry to the first, so that earlier entries stand in front (the back row
// of a two-row tournament holds the later entries and so comes first). A figure
// without a portrait keeps its place in the spacing.
std::vector<LineUpPlace> PlaceLineUp(const std::vector<LineUpFigure>& figures, double preview_w, double preview_h,
                                     const LineUpStyle& style);

// Draws the line-up of portrait references `refs` (G::char_avatar names the
// pictures) into `preview`; a reference without a picture is skipped.
void DrawLineUp(Bitmap& preview, const std::vector<std::string>& refs, const LineUpStyle& style);
