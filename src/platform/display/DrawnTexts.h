#pragma once
#include <string>
#include <vector>

class Bitmap;

// The texts drawn into a bitmap, so that a list of what the stage shows can
// name the words inside its pictures as well as its text nodes. Kept only
// while recording is on (the headless text list and tests turn it on before
// anything is drawn): each DrawText notes its field's box; drawing, copying
// or filtering one bitmap into another carries the source's notes along,
// moved and cut as its pixels are; a fill or an opaque picture drawn over a
// note drops it.
struct DrawnText {
  double x = 0, y = 0, width = 0, height = 0;  // the field's box in the bitmap's pixels
  double size = 0;                             // the font size as drawn, in those pixels
  std::string text;
};

void RecordDrawnTexts(bool on);
bool RecordingDrawnTexts();
// Bottom first, as they were drawn.
const std::vector<DrawnText>& DrawnTexts(const Bitmap& bitmap);
