#pragma once
#include <cstdint>
#include <string>

enum class TextAlign { Left, Center, Right };

// A text to lay out: plain, or HTML with <font color='#rrggbb'> spans and <br/>.
// "Arial" is the device font; other names are looked up in the font table.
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

// Lays the field out with the real fonts.
TextMetrics MeasureText(const TextField& field);
