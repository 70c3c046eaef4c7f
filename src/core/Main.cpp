/*
 * Works out the device's natural orientation from the stage, then tells from it which orientations
 * give a landscape view.
 */
#include "core/Main.h"

bool Main::verticalScreen = true;

void Main::Reset() { verticalScreen = true; }

namespace {
bool IsRotated(Orientation o) { return o == Orientation::Landscape || o == Orientation::LandscapeFlipped; }
}  // namespace

void Main::SetVerticalScreen(Orientation stage, int full_width, int full_height) {
  const bool wide = full_width > full_height;
  // A rotated stage of 1024 by 768 means true; a square one counts as not wide.
  verticalScreen = IsRotated(stage) ? wide : !wide;
}

bool Main::GivesLandscapeView(Orientation o) {
  if (verticalScreen) return IsRotated(o);
  return o == Orientation::Portrait;
}
