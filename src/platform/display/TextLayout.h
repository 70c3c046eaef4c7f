#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/FontCache.h"
#include "platform/display/TextField.h"

// One glyph of a laid-out line, its pen position relative to the line's left edge.
struct PlacedGlyph {
  char32_t cp = 0;
  FontFace* face = nullptr;
  int x = 0;
  uint32_t color = 0;  // RGB
};

struct TextLine {
  std::vector<PlacedGlyph> glyphs;
  int width = 0;
  int ascent = 0, descent = 0;
  int x = 0, y = 0;  // top-left of the line in field pixels (gutter and alignment included)
};

// A field laid out with the real fonts: what MeasureText reports and what
// rendering draws come from this one computation, so they always agree.
struct TextLayout {
  std::vector<TextLine> lines;
  std::vector<FontHandle> faces;  // keeps the faces the glyphs point at alive
  TextMetrics metrics;
};

// Pixels between a field's edge and its text, on each side.
constexpr int kTextGutter = 2;

TextLayout LayoutField(const TextField& field);

// Forgets the pictures RenderText keeps; the font table calls it when a name
// changes file, since equal fields would otherwise keep their old look.
void ClearRenderedText();
