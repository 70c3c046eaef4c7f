#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/LruCache.h"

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

// One font file at one pixel size. Its glyphs' measures and kerning are kept
// for as long as the face is cached, so that fitting a text to a box, which
// measures it at many sizes, asks FreeType only once per glyph and size. The
// font itself stays open only while it is among the sixteen most recently
// used (a use of its caches counts), and the glyph pictures drawn from it
// only while it is open; reopening gives the same measures and pictures.
// Main thread only: text is laid out and drawn on the frame thread.
class FontFace {
 public:
  // The face of `file` at `size` pixels with its font open; null when the
  // font does not open.
  static std::shared_ptr<FontFace> Load(const std::string& file, int size);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const GlyphInfo& Info(char32_t cp);
  const GlyphMask& Mask(char32_t cp);
  int Kerning(char32_t previous, char32_t cp);

  const std::string file;
  const int size;
  int ascent = 0, descent = 0;  // both positive, in pixels

 private:
  FontFace(std::string file, int size);
  // The font, opened when it is closed (which may close the least recently
  // used other one); null when it does not open.
  _TTF_Font* Font();
  // A use from the caches, which keeps an open font among the recent ones.
  void Used();

  std::shared_ptr<const void> bytes_;  // the file's bytes, mapped once for every size
  LruCache<char32_t, GlyphInfo> info_;
  LruCache<uint64_t, int> kerning_;
  LruCache<char32_t, GlyphMask> masks_;
  GlyphMask unkept_;  // a glyph picture too large to keep, until the next one
};

using FontHandle = std::shared_ptr<FontFace>;

// Faces by file and size. Main thread only, as FontFace.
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
