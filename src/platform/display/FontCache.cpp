#include "platform/display/FontCache.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "platform/api/Trace.h"
#include "platform/display/FontTable.h"

namespace {

// Sizes grow while text is fitted to a box, so every cache is bounded, the
// least recently used going first (faces let go live on through their
// handles). A face without its font open holds only measures, so many are
// kept; open fonts hold FreeType's tables and the glyph pictures, so few are.
constexpr size_t kMaxFaces = 512;
constexpr size_t kMaxOpenFonts = 16;
constexpr size_t kMaxGlyphsPerFace = 4096;
constexpr size_t kMaxKerningPairsPerFace = 16384;
constexpr size_t kMaxMaskBytesPerFace = 32u << 20;
constexpr off_t kMaxFontFileBytes = off_t{256} << 20;

using FaceKey = std::pair<std::string, int>;
struct FaceKeyHash {
  size_t operator()(const FaceKey& k) const { return std::hash<std::string>()(k.first) * 31 + std::hash<int>()(k.second); }
};

LruCache<FaceKey, FontHandle, FaceKeyHash>& Faces() {
  static LruCache<FaceKey, FontHandle, FaceKeyHash> faces(kMaxFaces);
  return faces;
}

std::map<std::string, bool>& Failed() {
  static std::map<std::string, bool> failed;
  return failed;
}

// A font file mapped once: every size opens from its bytes, and FreeType
// reads them as memory, with no seek or read of the file per glyph.
struct FontFile {
  void* data = nullptr;
  size_t size = 0;
  ~FontFile() {
    if (data) munmap(data, size);
  }
};

std::map<std::string, std::shared_ptr<const FontFile>>& Files() {
  static std::map<std::string, std::shared_ptr<const FontFile>> files;
  return files;
}

std::shared_ptr<const FontFile> MapFile(const std::string& file) {
  auto& files = Files();
  if (auto it = files.find(file); it != files.end()) return it->second;
  auto mapped = std::make_shared<FontFile>();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= kMaxFontFileBytes) {
      void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        mapped->data = p;
        mapped->size = static_cast<size_t>(st.st_size);
      }
    }
    ::close(fd);
  }
  // A file that does not map is opened by name instead.
  files.emplace(file, mapped);
  return mapped;
}

// The open fonts by face. Never destroyed: faces left in other statics close
// their fonts at exit and take themselves off it after it would otherwise be gone.
LruCache<FontFace*, TTF_Font*>& OpenFonts() {
  static auto* open = new LruCache<FontFace*, TTF_Font*>(kMaxOpenFonts);
  return *open;
}

uint64_t& Opens() {
  static uint64_t opens = 0;
  return opens;
}

bool InitOnce() {
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    trace::Notice(std::string("Text: TTF_Init failed: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

}  // namespace

FontFace::FontFace(std::string file, int size)
    : file(std::move(file)),
      size(size),
      info_(kMaxGlyphsPerFace),
      kerning_(kMaxKerningPairsPerFace),
      masks_(kMaxGlyphsPerFace, kMaxMaskBytesPerFace) {}

std::shared_ptr<FontFace> FontFace::Load(const std::string& file, int size) {
  std::shared_ptr<FontFace> face(new FontFace(file, size));
  TTF_Font* font = face->Font();
  if (!font) return nullptr;
  face->ascent = TTF_FontAscent(font);
  face->descent = -TTF_FontDescent(font);
  return face;
}

FontFace::~FontFace() {
  if (auto font = OpenFonts().Take(this)) TTF_CloseFont(*font);
}

TTF_Font* FontFace::Font() {
  LruCache<FontFace*, TTF_Font*>& open = OpenFonts();
  if (TTF_Font** font = open.Find(this)) return *font;
  if (!bytes_) bytes_ = MapFile(file);
  const auto* mapped = static_cast<const FontFile*>(bytes_.get());
  ++Opens();
  TTF_Font* font = nullptr;
  if (mapped->data) {
    SDL_RWops* rw = SDL_RWFromConstMem(mapped->data, static_cast<int>(mapped->size));
    font = rw ? TTF_OpenFontIndexRW(rw, 1, size, 0) : nullptr;
  } else {
    font = TTF_OpenFontIndex(file.c_str(), size, 0);
  }
  if (!font) return nullptr;
  // This face is the newest use, so it is never the one closed.
  open.Put(this, font, 1, [](FontFace* closed, TTF_Font* f) {
    TTF_CloseFont(f);
    closed->masks_.Clear();
  });
  return font;
}

void FontFace::Used() { OpenFonts().Find(this); }

const GlyphInfo& FontFace::Info(char32_t cp) {
  if (const GlyphInfo* kept = info_.Find(cp)) {
    Used();
    return *kept;
  }
  GlyphInfo g;
  if (TTF_Font* font = Font()) {
    g.provided = TTF_GlyphIsProvided32(font, cp) != 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
  }
  return *info_.Put(cp, g);
}

const GlyphMask& FontFace::Mask(char32_t cp) {
  if (const GlyphMask* kept = masks_.Find(cp)) {
    Used();
    return *kept;
  }
  TTF_Font* font = Font();
  GlyphMask m;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  SDL_Surface* s = nullptr;
  if (font && TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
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
  // Only an open font keeps glyph pictures: one whose font did not open keeps none.
  if (font) {
    const size_t bytes = m.alpha.size();
    if (GlyphMask* kept = masks_.Put(cp, std::move(m), bytes)) return *kept;
  }
  unkept_ = std::move(m);
  return unkept_;
}

int FontFace::Kerning(char32_t previous, char32_t cp) {
  const uint64_t pair = (static_cast<uint64_t>(previous) << 32) | cp;
  if (const int* kept = kerning_.Find(pair)) {
    Used();
    return *kept;
  }
  TTF_Font* font = Font();
  const int k = font ? TTF_GetFontKerningSizeGlyphs32(font, previous, cp) : 0;
  kerning_.Put(pair, k);
  return k;
}

namespace font_cache {

FontHandle Open(const std::string& file, int size) {
  if (!InitOnce()) return nullptr;
  size = std::clamp(size, 1, 2048);
  FaceKey key(file, size);
  auto& faces = Faces();
  if (FontHandle* kept = faces.Find(key)) return *kept;
  FontHandle face = Failed().count(file) ? nullptr : FontFace::Load(file, size);
  if (!face) {
    if (!Failed()[file]) {
      Failed()[file] = true;
      trace::Notice("Text: font file " + file + " does not open; using DejaVu Sans");
    }
    bool bold = file == FontTable::kBoldFile;
    std::string dejavu = bold ? FontTable::kBoldFile : FontTable::kRegularFile;
    if (file != dejavu) return Open(dejavu, size);
    if (file != FontTable::kRegularFile) return Open(FontTable::kRegularFile, size);
    return nullptr;
  }
  faces.Put(key, face);
  return face;
}

FontHandle Fallback(int size) { return Open(FontTable::kFallbackFile, size); }

void Clear() {
  Faces().Clear();
  Failed().clear();
  // Faces still held keep their file's bytes through their own handle.
  Files().clear();
}

uint64_t FontOpens() { return Opens(); }

}  // namespace font_cache
