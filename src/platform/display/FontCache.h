#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// SDL_ttf's font type, named without its header so this file stays library-free.
struct _TTF_Font;

// What layout and rendering need of one glyph of one face.
struct GlyphInfo {
  bool provided = false;
  int advance = 0;
};

// A glyph's coverage, ready to tint: `alpha` rows of `width`, its top-left corner
// at (pen x + left, baseline - top).
struct GlyphMask {
  int width = 0, height = 0, left = 0, top = 0;
  std::vector<uint8_t> alpha;
};

// One font file opened at one pixel size, with its glyphs as they are asked for.
struct FontFace {
  _TTF_Font* font = nullptr;
  int ascent = 0, descent = 0;  // both positive, in pixels
  std::unordered_map<char32_t, GlyphInfo> info;
  std::unordered_map<char32_t, GlyphMask> masks;
  size_t mask_bytes = 0;

  ~FontFace();
  const GlyphInfo& Info(char32_t cp);
  const GlyphMask& Mask(char32_t cp);
  int Kerning(char32_t previous, char32_t cp) const;
};

using FontHandle = std::shared_ptr<FontFace>;

namespace font_cache {
// The face of `file` at `size` pixels, opened once; a file that does not open
// falls back to DejaVu Sans (traced once). Null only when no font opens at all.
FontHandle Open(const std::string& file, int size);
// The face for glyphs the chosen font lacks.
FontHandle Fallback(int size);
void Clear();
}  // namespace font_cache
