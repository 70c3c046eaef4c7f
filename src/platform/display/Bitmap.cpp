#include "platform/display/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/api/Trace.h"
#include "platform/display/BitmapImpl.h"
#include "platform/display/PixelMath.h"

namespace {
std::atomic<uint64_t> writes{0};
}  // namespace

#ifdef KORDAVINE_TSAN
// cairo is not built with ThreadSanitizer: it hands its freed patterns, paths
// and states from thread to thread through atomics the sanitizer cannot see,
// so each reuse on another thread reads as a race inside cairo. A bitmap of
// ours is drawn by one thread at a time (a decoded picture is handed to the
// frame through the work queue's lock), and races in our own code still show.
// Every program that draws links this file, so its runs (the tests, the pack
// writer in the build) leave these out without any setting. cairo has no
// frame pointers, so a free it makes of a pooled context can show with none of
// its frames on the stack: its calls into the allocator are left out too.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libcairo.so\ncalled_from_lib:libcairo.so\n";
}
#endif

void CountWrite() { writes.fetch_add(1, std::memory_order_relaxed); }

uint64_t Bitmap::Writes() { return writes.load(std::memory_order_relaxed); }

uint32_t* Bitmap::Impl::BeginWrite() {
  cairo_surface_flush(surface);
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
}

const uint32_t* Bitmap::Impl::BeginRead() const {
  cairo_surface_flush(surface);
  return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
}

void Bitmap::Impl::EndWrite() {
  cairo_surface_mark_dirty(surface);
  ++version;
  CountWrite();
}

int Bitmap::Impl::StrideWords() const { return cairo_image_surface_get_stride(surface) / 4; }

IntRect ClipToBounds(const IntRect& rect, int width, int height) {
  int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  // 64-bit sums: callers may pass huge widths meaning "to the edge".
  int64_t x1 = std::min<int64_t>(static_cast<int64_t>(rect.x) + std::max(rect.width, 0), width);
  int64_t y1 = std::min<int64_t>(static_cast<int64_t>(rect.y) + std::max(rect.height, 0), height);
  IntRect r{x0, y0, 0, 0};
  if (x1 > x0 && y1 > y0) {
    r.width = static_cast<int>(x1 - x0);
    r.height = static_cast<int>(y1 - y0);
  }
  return r;
}

void ForceOpaque(Bitmap& bitmap, const IntRect& rect) {
  Bitmap::Impl& im = bitmap.impl();
  IntRect r = ClipToBounds(rect, im.width, im.height);
  if (r.width == 0 || r.height == 0) return;
  uint32_t* base = im.BeginWrite();
  for (int y = r.y; y < r.y + r.height; ++y) {
    uint32_t* row = im.Row(base, y);
    for (int x = r.x; x < r.x + r.width; ++x) row[x] = pixel::Unpremultiply(row[x]) | 0xFF000000u;
  }
  im.EndWrite();
}

Bitmap::Bitmap(int width, int height, bool transparent, uint32_t fill_argb) : impl_(std::make_unique<Impl>()) {
  impl_->width = std::clamp(width, 1, kMaxSide);
  impl_->height = std::clamp(height, 1, kMaxSide);
  impl_->transparent = transparent;
  impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, impl_->width, impl_->height);
  if (cairo_surface_status(impl_->surface) != CAIRO_STATUS_SUCCESS) {
    // Out of memory: keep a 1 x 1 picture rather than a surface without pixels.
    trace::Write("Bitmap: cannot allocate " + std::to_string(impl_->width) + " x " + std::to_string(impl_->height));
    cairo_surface_destroy(impl_->surface);
    impl_->width = impl_->height = 1;
    impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  }
  uint32_t fill = transparent ? fill_argb : (fill_argb | 0xFF000000u);
  if (fill != 0) FillRect(IntRect{0, 0, impl_->width, impl_->height}, fill);
  impl_->version = 1;
  CountWrite();
}

Bitmap::~Bitmap() {
  if (impl_ && impl_->surface) cairo_surface_destroy(impl_->surface);
}

std::shared_ptr<Bitmap> Bitmap::Create(int width, int height, bool transparent, uint32_t fill_argb) {
  return std::make_shared<Bitmap>(width, height, transparent, fill_argb);
}

int Bitmap::Width() const { return impl_->width; }
int Bitmap::Height() const { return impl_->height; }
bool Bitmap::Transparent() const { return impl_->transparent; }

uint32_t Bitmap::GetPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return 0;
  const uint32_t* base = impl_->BeginRead();
  return pixel::Unpremultiply(impl_->Row(base, y)[x]);
}

void Bitmap::SetPixel32(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return;
  if (!impl_->transparent) argb |= 0xFF000000u;
  uint32_t* base = impl_->BeginWrite();
  impl_->Row(base, y)[x] = pixel::Premultiply(argb);
  impl_->EndWrite();
}

void Bitmap::FillRect(const IntRect& rect, uint32_t argb) {
  IntRect r = ClipToBounds(rect, impl_->width, impl_->height);
  if (r.width == 0 || r.height == 0) return;
  if (!impl_->transparent) argb |= 0xFF000000u;
  uint32_t p = pixel::Premultiply(argb);
  uint32_t* base = impl_->BeginWrite();
  for (int y = r.y; y < r.y + r.height; ++y) std::fill_n(impl_->Row(base, y) + r.x, r.width, p);
  impl_->EndWrite();
  DropTexts(*this, r);
}

void Bitmap::CopyPixels(const Bitmap& source, const IntRect& source_rect, int dest_x, int dest_y) {
  // Clip the source rectangle to the source, then the moved rectangle to this bitmap.
  IntRect s = ClipToBounds(source_rect, source.Width(), source.Height());
  int dx = dest_x + (s.x - source_rect.x), dy = dest_y + (s.y - source_rect.y);
  IntRect d = ClipToBounds(IntRect{dx, dy, s.width, s.height}, impl_->width, impl_->height);
  if (d.width == 0 || d.height == 0) return;
  int sx = s.x + (d.x - dx), sy = s.y + (d.y - dy);

  const Impl& si = source.impl();
  const uint32_t* src_base = si.BeginRead();
  // Rows go through a buffer so a copy within one bitmap may overlap.
  std::vector<uint32_t> rows(static_cast<size_t>(d.width) * d.height);
  for (int y = 0; y < d.height; ++y)
    std::memcpy(&rows[static_cast<size_t>(y) * d.width], si.Row(src_base, sy + y) + sx, d.width * sizeof(uint32_t));
  uint32_t* base = impl_->BeginWrite();
  for (int y = 0; y < d.height; ++y)
    std::memcpy(impl_->Row(base, d.y + y) + d.x, &rows[static_cast<size_t>(y) * d.width], d.width * sizeof(uint32_t));
  impl_->EndWrite();
  if (!impl_->transparent && source.Transparent()) ForceOpaque(*this, d);
  CopyTexts(*this, source, source_rect, dest_x, dest_y);
}

std::shared_ptr<Bitmap> Bitmap::Clone() const {
  auto copy = Create(impl_->width, impl_->height, impl_->transparent);
  copy->CopyPixels(*this, IntRect{0, 0, impl_->width, impl_->height}, 0, 0);
  return copy;
}

void Bitmap::ApplyColorTransform(const IntRect& rect, const ColorTransform& color) {
  IntRect r = ClipToBounds(rect, impl_->width, impl_->height);
  if (r.width == 0 || r.height == 0 || color.IsIdentity()) return;
  uint32_t* base = impl_->BeginWrite();
  for (int y = r.y; y < r.y + r.height; ++y) {
    uint32_t* row = impl_->Row(base, y);
    for (int x = r.x; x < r.x + r.width; ++x) {
      uint32_t c = pixel::TransformColor(pixel::Unpremultiply(row[x]), color);
      if (!impl_->transparent) c |= 0xFF000000u;
      row[x] = pixel::Premultiply(c);
    }
  }
  impl_->EndWrite();
}

const uint8_t* Bitmap::Data() const { return reinterpret_cast<const uint8_t*>(impl_->BeginRead()); }

uint8_t* Bitmap::MutableData() { return reinterpret_cast<uint8_t*>(impl_->BeginWrite()); }

int Bitmap::Stride() const { return cairo_image_surface_get_stride(impl_->surface); }

void Bitmap::MarkDirty() { impl_->EndWrite(); }

uint64_t Bitmap::Version() const { return impl_->version; }
