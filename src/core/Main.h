#pragma once
#include "platform/api/Input.h"

// The device's natural orientation. The platform's Portrait is the device's
// default orientation, PortraitUpsideDown its upside-down one, and the two
// landscape values are its rotated ones.
struct Main {
  static bool verticalScreen;

  static void Reset();
  // Start-up: the natural orientation from the stage's orientation and the
  // full-screen size.
  static void SetVerticalScreen(Orientation stage, int full_width, int full_height);
  // The orientations in which the game is played (landscape view): the rotated
  // ones on a portrait device, the default one otherwise.
  static bool GivesLandscapeView(Orientation o);
};
