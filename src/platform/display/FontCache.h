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

// One font file at one pixel size. Its glyphs' measures are kept for as long as
// the face is cached, so that fitting a text to a box, which measures it at
// many sizes, asks FreeType only once per glyph and size; the font itself is
// open only while recently used (reopening gives the same measures).
struct FontFace {
  std::string file;
  int size = 0;
  int ascent = 0, descent = 0;  // both positive, in pixels

  ~FontFace();
  const GlyphInfo& Info(char32_t cp);
  const GlyphMask& Mask(char32_t cp);
  int Kerning(char32_t previous, char32_t cp);

  // The cache's bookkeeping: the file's bytes, the font while open, when it
  // was last used, and what has been asked of it.
  std::shared_ptr<const void> bytes;
  _TTF_Font* font = nullptr;
  uint64_t last_use = 0;
  std::unordered_map<char32_t, GlyphInfo> info;
  std::unordered_map<uint64_t, int> kerning;
  std::unordered_map<char32_t, GlyphMask> masks;
  size_t mask_bytes = 0;
};

using FontHandle = std::shared_ptr<FontFace>;

namespace font_cache {
// The face of `file` at `size` pixels; a file that does not open falls back to
// DejaVu Sans (traced once). Null only when no font opens at all.
FontHandle Open(const std::string& file, int size);
// The face for glyphs the chosen font lacks.
FontHandle Fallback(int size);
void Clear();
// Fonts opened from their files so far (for tests and benchmarks).
uint64_t FontOpens();
}  // namespace font_cache
