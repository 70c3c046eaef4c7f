/*
 * Turns a text field into a bitmap once and reuses it. RenderText builds a byte key from the field
 * and looks it up in one shared cache; on a miss it lays the field out, draws the glyphs and
 * stores the result. Bitmap::DrawText takes its picture by the same path, draws it with the
 * caller's matrix and then notes the text on the target.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapImpl.h"
#include "platform/display/LruCache.h"
#include "platform/display/PixelMath.h"
#include "platform/display/TextField.h"
#include "platform/display/TextLayout.h"

namespace {

// Rendered fields are kept by value, so a field drawn every frame is
// rasterised once. Main thread only, as the fonts.
constexpr size_t kMaxRenderedFields = 256;

// The zero bytes keep text and font apart, so "ab" with "c" and "a" with "bc" give different keys.
// A new property that changes the drawing must be put here too, or two fields differing only in it
// would share one picture.
std::string FieldKey(const TextField& f) {
  std::string key = f.text;
  key += '\0';
  key += f.font;
  key += '\0';
  auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
  put(f.html);
  put(f.size);
  put(f.color);
  put(f.bold);
  put(f.align);
  put(f.auto_size);
  put(f.word_wrap);
  put(f.multiline);
  put(f.width);
  put(f.height);
  return key;
}

LruCache<std::string, std::shared_ptr<const Bitmap>>& Rendered() {
  static LruCache<std::string, std::shared_ptr<const Bitmap>> rendered(kMaxRenderedFields);
  return rendered;
}

int PixelSize(double v) {
  // Written as a negation so that NaN also gives 1 instead of reaching the cast; 20.2 gives 21.
  if (!(v > 1)) return 1;
  return static_cast<int>(std::min(std::ceil(v), static_cast<double>(Bitmap::kMaxSide)));
}

// Tints each glyph's coverage with its colour and lays it over the pixels.
void DrawGlyphs(const TextLayout& layout, Bitmap& target) {
  Bitmap::Impl& im = target.impl();
  uint32_t* base = im.BeginWrite();
  for (const TextLine& line : layout.lines) {
    int baseline = line.y + line.ascent;
    for (const PlacedGlyph& g : line.glyphs) {
      if (g.cp == U' ') continue;
      const GlyphMask& mask = g.face->Mask(g.cp);
      // A baseline at 20 with mask.top 15 starts the glyph at row 5. Glyphs may hang over the
      // edges, so the loops skip pixels outside the bitmap.
      int ox = line.x + g.x + mask.left, oy = baseline - mask.top;
      uint32_t r = (g.color >> 16) & 0xFF, gr = (g.color >> 8) & 0xFF, b = g.color & 0xFF;
      for (int y = 0; y < mask.height; ++y) {
        int ty = oy + y;
        if (ty < 0 || ty >= im.height) continue;
        uint32_t* row = im.Row(base, ty);
        const uint8_t* cov = &mask.alpha[static_cast<size_t>(y) * mask.width];
        for (int x = 0; x < mask.width; ++x) {
          int tx = ox + x;
          uint32_t a = cov[x];
          if (a == 0 || tx < 0 || tx >= im.width) continue;
          uint32_t src = pixel::Pack(a, pixel::MulDiv255(r, a), pixel::MulDiv255(gr, a), pixel::MulDiv255(b, a));
          row[tx] = pixel::Over(src, row[tx]);
        }
      }
    }
  }
  im.EndWrite();
}

}  // namespace

void ClearRenderedText() { Rendered().Clear(); }

TextMetrics MeasureText(const TextField& field) { return LayoutField(field).metrics; }

std::shared_ptr<const Bitmap> RenderText(const TextField& field) {
  std::string key = FieldKey(field);
  auto& rendered = Rendered();
  if (const auto* kept = rendered.Find(key)) return *kept;
  TextLayout layout = LayoutField(field);
  auto bmp = Bitmap::Create(PixelSize(layout.metrics.width), PixelSize(layout.metrics.height));
  DrawGlyphs(layout, *bmp);
  rendered.Put(key, bmp);
  return bmp;
}

void Bitmap::DrawText(const TextField& text, const Matrix& matrix, const ColorTransform* color, BlendMode blend,
                      const IntRect* clip) {
  std::shared_ptr<const Bitmap> picture = RenderText(text);
  Draw(*picture, matrix, color, blend, clip, true);
  // A transform that leaves no alpha makes the text invisible, so it is not noted.
  if (color && !(color->alpha_mul > 0 || color->alpha_offset > 0)) return;
  NoteText(*this, text, matrix,
           ClipToBounds(clip ? *clip : IntRect{0, 0, Width(), Height()}, Width(), Height()));
}
