#pragma once

class Bitmap;
struct TextField;

// A white label drawn into a picture at (x, y) with the dark outline glow the
// menu pictures share (0x221100, alpha 0.75, blur 1/80 of the picture's width
// but never under 2 pixels, strength 6): the hero tiles, the setup's
// portraits and its preview.
void DrawOutlinedLabel(Bitmap& picture, const TextField& label, double x, double y);
