#include "platform/display/FontCache.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/api/Trace.h"
#include "platform/display/FontTable.h"

namespace {

// Sizes grow while text is fitted to a box, so the cache is bounded: when full it
// starts afresh (faces still in use live on through their handles). A face
// without its font open holds only measures, so many are kept; open fonts hold
// FreeType's tables and the glyph pictures, so few are.
constexpr size_t kMaxFaces = 512;
constexpr size_t kMaxOpenFonts = 16;
constexpr size_t kMaxGlyphsPerFace = 4096;
constexpr size_t kMaxKerningPairsPerFace = 16384;
constexpr size_t kMaxMaskBytesPerFace = 32u << 20;
constexpr off_t kMaxFontFileBytes = off_t{256} << 20;

std::map<std::pair<std::string, int>, FontHandle>& Faces() {
  static std::map<std::pair<std::string, int>, FontHandle> faces;
  return faces;
}

std::map<std::string, bool>& Failed() {
  static std::map<std::string, bool> failed;
  return failed;
}

// A font file mapped once: every size opens from its bytes, and FreeType's
// reads are copies instead of a seek and a read of the file each.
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

// Never destroyed: faces left in other statics close their fonts at exit and
// take themselves off this list after it would otherwise be gone.
std::vector<FontFace*>& OpenFonts() {
  static auto* open = new std::vector<FontFace*>;
  return *open;
}

uint64_t& UseClock() {
  static uint64_t clock = 0;
  return clock;
}

uint64_t& Opens() {
  static uint64_t opens = 0;
  return opens;
}

bool InitOnce() {
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    trace::Write(std::string("Text: TTF_Init failed: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

void CloseFont(FontFace& face) {
  TTF_CloseFont(face.font);
  face.font = nullptr;
  face.masks.clear();
  face.mask_bytes = 0;
}

// Opens the face's font if it is closed, closing the least recently used
// other one when too many are open. False when the font does not open.
bool Ensure(FontFace& face) {
  face.last_use = ++UseClock();
  if (face.font) return true;
  if (!face.bytes) face.bytes = MapFile(face.file);
  const auto* mapped = static_cast<const FontFile*>(face.bytes.get());
  ++Opens();
  if (mapped->data) {
    SDL_RWops* rw = SDL_RWFromConstMem(mapped->data, static_cast<int>(mapped->size));
    face.font = rw ? TTF_OpenFontIndexRW(rw, 1, face.size, 0) : nullptr;
  } else {
    face.font = TTF_OpenFontIndex(face.file.c_str(), face.size, 0);
  }
  if (!face.font) return false;
  auto& open = OpenFonts();
  open.push_back(&face);
  if (open.size() > kMaxOpenFonts) {
    // This face has the newest use, so it is never the one closed.
    auto oldest = std::min_element(open.begin(), open.end(),
                                   [](const FontFace* a, const FontFace* b) { return a->last_use < b->last_use; });
    CloseFont(**oldest);
    open.erase(oldest);
  }
  return true;
}

FontHandle NewFace(const std::string& file, int size) {
  auto face = std::make_shared<FontFace>();
  face->file = file;
  face->size = size;
  if (!Ensure(*face)) return nullptr;
  face->ascent = TTF_FontAscent(face->font);
  face->descent = -TTF_FontDescent(face->font);
  return face;
}

}  // namespace

FontFace::~FontFace() {
  if (!font) return;
  TTF_CloseFont(font);
  auto& open = OpenFonts();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

const GlyphInfo& FontFace::Info(char32_t cp) {
  auto it = info.find(cp);
  // A use from the caches counts as a use, so that a font in use is not the one closed.
  if (it != info.end()) {
    last_use = ++UseClock();
    return it->second;
  }
  if (info.size() >= kMaxGlyphsPerFace) info.clear();
  GlyphInfo g;
  if (Ensure(*this)) {
    g.provided = TTF_GlyphIsProvided32(font, cp) != 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
  }
  return info.emplace(cp, g).first->second;
}

const GlyphMask& FontFace::Mask(char32_t cp) {
  auto it = masks.find(cp);
  if (it != masks.end()) {
    last_use = ++UseClock();
    return it->second;
  }
  const bool open = Ensure(*this);
  if (masks.size() >= kMaxGlyphsPerFace || mask_bytes >= kMaxMaskBytesPerFace) {
    masks.clear();
    mask_bytes = 0;
  }
  GlyphMask m;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  SDL_Surface* s = nullptr;
  if (open && TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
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

int FontFace::Kerning(char32_t previous, char32_t cp) {
  const uint64_t pair = (static_cast<uint64_t>(previous) << 32) | cp;
  auto it = kerning.find(pair);
  if (it != kerning.end()) {
    last_use = ++UseClock();
    return it->second;
  }
  if (kerning.size() >= kMaxKerningPairsPerFace) kerning.clear();
  const int k = Ensure(*this) ? TTF_GetFontKerningSizeGlyphs32(font, previous, cp) : 0;
  kerning.emplace(pair, k);
  return k;
}

namespace font_cache {

FontHandle Open(const std::string& file, int size) {
  if (!InitOnce()) return nullptr;
  size = std::clamp(size, 1, 2048);
  auto key = std::make_pair(file, size);
  auto& faces = Faces();
  auto it = faces.find(key);
  if (it != faces.end()) return it->second;
  FontHandle face = Failed().count(file) ? nullptr : NewFace(file, size);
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
  // Faces still held keep their file's bytes through their own handle.
  Files().clear();
}

uint64_t FontOpens() { return Opens(); }

}  // namespace font_cache
