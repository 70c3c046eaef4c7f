#pragma once

class Bitmap;
struct TextField;

// Where the game setup's hero slots stand: m slots of w x h, the first with
// its top left corner at (x0, y0), each next one w + gap to the right.
struct SetupSlots {
  int m = 0;
  double w = 0, h = 0, gap = 0, x0 = 0, y0 = 0;
};

// A white label drawn into a picture at (x, y) with the dark outline glow of
// the setup's portraits and preview (0x221100, alpha 0.75, blur 1/80 of the
// picture's width, strength 6).
void DrawSetupLabel(Bitmap& picture, const TextField& label, double x, double y);
