#pragma once
#include <cstdint>
#include <memory>

class Bitmap;
struct IntRect;
struct TextField;

// The glow that outlines a text: alpha 0.75 and strength 6 in `color`, with
// room of `margin` pixels left around the field each way for it (at least
// the glow's reach, `quality` times half the blur, so none of it is cut).
struct TextOutline {
  uint32_t color = 0x000000;  // RGB
  double blur = 1;
  int quality = 2;
  double margin = 1.5;
};

// A text drawn into its own transparent picture and outlined: the picture is
// the field's size plus the margin each way, rounded up, the text at (margin,
// margin). With `text_clip` (in the picture's pixels) only the text inside it
// shows and glows, as a label cut by the edge of the picture it is drawn on.
// `opacity` below 1 fades the whole picture.
std::shared_ptr<Bitmap> OutlinedTextPicture(const TextField& field, const TextOutline& outline, double opacity = 1,
                                            const IntRect* text_clip = nullptr);

// The black outline of the match's texts and the fight's labels at `unit`:
// blur `unit`, margin 1.5 `unit`.
std::shared_ptr<Bitmap> OutlinedTextPicture(const TextField& field, double unit, double opacity = 1);
