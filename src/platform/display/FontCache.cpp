#include "platform/display/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/api/Trace.h"
#include "platform/display/FontTable.h"

namespace {

// Sizes grow while text is fitted to a box, so the cache is bounded: when full it
// starts afresh (faces still in use live on through their handles).
constexpr size_t kMaxFaces = 48;
constexpr size_t kMaxGlyphsPerFace = 4096;
constexpr size_t kMaxMaskBytesPerFace = 32u << 20;

std::map<std::pair<std::string, int>, FontHandle>& Faces() {
  static std::map<std::pair<std::string, int>, FontHandle> faces;
  return faces;
}

std::map<std::string, bool>& Failed() {
  static std::map<std::string, bool> failed;
  return failed;
}

bool InitOnce() {
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    trace::Write(std::string("Text: TTF_Init failed: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

FontHandle OpenFile(const std::string& file, int size) {
  TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, 0);
  if (!font) return nullptr;
  auto face = std::make_shared<FontFace>();
  face->font = font;
  face->ascent = TTF_FontAscent(font);
  face->descent = -TTF_FontDescent(font);
  return face;
}

}  // namespace

FontFace::~FontFace() {
  if (font) TTF_CloseFont(font);
}

const GlyphInfo& FontFace::Info(char32_t cp) {
  auto it = info.find(cp);
  if (it != info.end()) return it->second;
  if (info.size() >= kMaxGlyphsPerFace) info.clear();
  GlyphInfo g;
  g.provided = TTF_GlyphIsProvided32(font, cp) != 0;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
  return info.emplace(cp, g).first->second;
}

const GlyphMask& FontFace::Mask(char32_t cp) {
  auto it = masks.find(cp);
  if (it != masks.end()) return it->second;
  if (masks.size() >= kMaxGlyphsPerFace || mask_bytes >= kMaxMaskBytesPerFace) {
    masks.clear();
    mask_bytes = 0;
  }
  GlyphMask m;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  SDL_Surface* s = nullptr;
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
    s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (s && s->format->BytesPerPixel == 4 && SDL_LockSurface(s) == 0) {
    // The rendered surface puts the pen at x = max(0, -minx) and the baseline at
    // max(0, maxy - ascent) + ascent.
    m.width = s->w;
    m.height = s->h;
    m.left = -std::max(0, -minx);
    m.top = std::max(0, maxy - ascent) + ascent;
    m.alpha.resize(static_cast<size_t>(m.width) * m.height);
    for (int y = 0; y < m.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < m.width; ++x) m.alpha[static_cast<size_t>(y) * m.width + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(s);
  }
  if (s) SDL_FreeSurface(s);
  mask_bytes += m.alpha.size();
  return masks.emplace(cp, std::move(m)).first->second;
}

int FontFace::Kerning(char32_t previous, char32_t cp) const {
  return TTF_GetFontKerningSizeGlyphs32(font, previous, cp);
}

namespace font_cache {

FontHandle Open(const std::string& file, int size) {
  if (!InitOnce()) return nullptr;
  size = std::clamp(size, 1, 2048);
  auto key = std::make_pair(file, size);
  auto& faces = Faces();
  auto it = faces.find(key);
  if (it != faces.end()) return it->second;
  FontHandle face = Failed().count(file) ? nullptr : OpenFile(file, size);
  if (!face) {
    if (!Failed()[file]) {
      Failed()[file] = true;
      trace::Write("Text: font file " + file + " does not open; using DejaVu Sans");
    }
    bool bold = file == FontTable::kBoldFile;
    std::string dejavu = bold ? FontTable::kBoldFile : FontTable::kRegularFile;
    if (file != dejavu) return Open(dejavu, size);
    if (file != FontTable::kRegularFile) return Open(FontTable::kRegularFile, size);
    return nullptr;
  }
  if (faces.size() >= kMaxFaces) faces.clear();
  faces.emplace(key, face);
  return face;
}

FontHandle Fallback(int size) { return Open(FontTable::kFallbackFile, size); }

void Clear() {
  Faces().clear();
  Failed().clear();
}

}  // namespace font_cache
