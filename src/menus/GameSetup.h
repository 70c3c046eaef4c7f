#pragma once

class Bitmap;
struct TextField;

// Where the game setup's hero slots stand: m slots of w x h, the first with
// its top left corner at (x0, y0), each next one w + gap to the right.
struct SetupSlots {
  int m = 0;
  double w = 0, h = 0, gap = 0, x0 = 0, y0 = 0;
};

