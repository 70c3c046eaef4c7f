#pragma once
#include <cstdint>
#include <memory>
#include <string>

enum class TextAlign { Left, Center, Right };

class Bitmap;

// A text to lay out: plain, or HTML with <font color='#rrggbb'> spans and <br/>.
// "Arial" is the device font; other names are looked up in the font table
// (FontTable.h). Sizes are whole pixels. Without `multiline`, <br/> tags break
// nothing; "\n" always breaks. Lines wrap at `width` only with `word_wrap`.
struct TextField {
  std::string text;
  bool html = false;
  std::string font = "Arial";
  double size = 12;
  uint32_t color = 0x000000;  // RGB
  bool bold = false;
  TextAlign align = TextAlign::Left;
  bool auto_size = true;  // size to the text; otherwise width and height are fixed
  bool word_wrap = false;
  bool multiline = true;
  double width = 100, height = 100;  // box size when not auto-sized (and wrap width)
};

struct TextMetrics {
  double width = 0, height = 0;  // laid-out size of the field (with the gutter)
  double text_width = 0, text_height = 0;
  int lines = 0;
};

// MeasureText and RenderText are for the main thread only, as the fonts and
// the pictures they keep (FontCache.h).

// Lays the field out with the real fonts. The gutter is 2 pixels on each side: an
// auto-sized field is its text plus 4 pixels each way (a wrapping one keeps `width`).
TextMetrics MeasureText(const TextField& field);

// The field drawn at its measured size (rounded up, at least 1 x 1). Equal fields
// share one picture while it stays cached, so a compositor can keep one texture each.
std::shared_ptr<const Bitmap> RenderText(const TextField& field);
