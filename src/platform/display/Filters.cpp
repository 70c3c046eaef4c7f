/*
 * Applies colour matrix, blur and glow filters to a rectangle of one bitmap and writes the result
 * into another. Each filter lifts the source pixels into a Buffer with Read, changes them there,
 * puts them back with Write and then moves the drawn-text notes with CopyTexts. Since the pixels
 * are lifted out first, source and target may be the same bitmap and overlap. Blur and glow share
 * the box blur, which works on single channels held one value per element. The result is as large
 * as the source rectangle, so a blur or glow spreads only as far as that rectangle leaves room.
 */
#include "platform/display/Filters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/BitmapImpl.h"
#include "platform/display/PixelMath.h"

namespace {

// A rectangle of premultiplied pixels lifted out of a bitmap; what lies outside
// the bitmap reads as transparent.
struct Buffer {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

Buffer Read(const Bitmap& source, const IntRect& rect) {
  Buffer buf;
  buf.width = std::clamp(rect.width, 0, Bitmap::kMaxSide);
  buf.height = std::clamp(rect.height, 0, Bitmap::kMaxSide);
  // Zero is transparent black, so the parts not copied below already hold their final value.
  buf.pixels.assign(static_cast<size_t>(buf.width) * buf.height, 0);
  IntRect r = ClipToBounds(IntRect{rect.x, rect.y, buf.width, buf.height}, source.Width(), source.Height());
  if (r.width == 0 || r.height == 0) return buf;
  const Bitmap::Impl& si = source.impl();
  const uint32_t* base = si.BeginRead();
  for (int y = r.y; y < r.y + r.height; ++y) {
    const uint32_t* row = si.Row(base, y);
    // Offsets are from the unclipped corner: with rect.x at -3, bitmap column 0 lands in buffer
    // column 3.
    std::copy(row + r.x, row + r.x + r.width, &buf.at(r.x - rect.x, y - rect.y));
  }
  return buf;
}

void Write(Bitmap& dest, const Buffer& buf, int dest_x, int dest_y) {
  IntRect r = ClipToBounds(IntRect{dest_x, dest_y, buf.width, buf.height}, dest.Width(), dest.Height());
  if (r.width == 0 || r.height == 0) return;
  Bitmap::Impl& di = dest.impl();
  uint32_t* base = di.BeginWrite();
  for (int y = r.y; y < r.y + r.height; ++y) {
    // Skips the buffer rows and columns that clipping cut off at the top and left.
    const uint32_t* src = &buf.pixels[static_cast<size_t>(y - dest_y) * buf.width + (r.x - dest_x)];
    std::copy(src, src + r.width, di.Row(base, y) + r.x);
  }
  di.EndWrite();
  // Filter results may be translucent, so an opaque target has its alpha restored over the written
  // part.
  if (!dest.Transparent()) ForceOpaque(dest, r);
}

// Box radius of a blur amount: a blur of n pixels averages 2 * floor(n / 2) + 1 of them.
int Radius(double blur) {
  // Written as a negation so that NaN gives 0 too.
  if (!(blur > 0)) return 0;
  // A blur of 4 gives radius 2, five pixels averaged; anything below 2 gives 0, no blur. The cap
  // makes 127 the largest radius.
  return static_cast<int>(std::min(blur, 255.0) / 2);
}

// Zero passes turn the blur off.
int Passes(int quality) { return std::clamp(quality, 0, 15); }

// One box pass over `count` values spaced `step` apart; outside reads as `pad`.
void BoxLine(const uint32_t* in, uint32_t* out, int count, int step, int radius, uint32_t pad) {
  // A running sum makes the cost independent of the radius. With radius 1 and pad 0, the values 0,
  // 255, 0 have a sum of 255 at each position and become 85, 85, 85. `in` and `out` must not
  // overlap, because values leaving the window are read after their place in `out` is written.
  uint32_t width = 2 * radius + 1;
  auto value = [&](int i) { return (i < 0 || i >= count) ? pad : in[static_cast<ptrdiff_t>(i) * step]; };
  uint32_t sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += value(i);
  for (int i = 0; i < count; ++i) {
    // Adding half the width rounds to nearest.
    out[static_cast<ptrdiff_t>(i) * step] = (sum + width / 2) / width;
    sum += value(i + radius + 1);
    sum -= value(i - radius);
  }
}

// Box blur of one 8-bit plane, horizontal then vertical, `passes` times.
void BlurPlane(std::vector<uint32_t>& plane, int width, int height, int rx, int ry, int passes, uint32_t pad) {
  if (width == 0 || height == 0) return;
  std::vector<uint32_t> tmp(plane.size());
  for (int p = 0; p < passes; ++p) {
    if (rx > 0) {
      for (int y = 0; y < height; ++y)
        BoxLine(&plane[static_cast<size_t>(y) * width], &tmp[static_cast<size_t>(y) * width], width, 1, rx, pad);
      // The swap leaves the newest result in `plane`, so a direction with radius 0 can simply be
      // skipped.
      plane.swap(tmp);
    }
    if (ry > 0) {
      // A column is a line whose values lie `width` apart.
      for (int x = 0; x < width; ++x) BoxLine(&plane[x], &tmp[x], height, width, ry, pad);
      plane.swap(tmp);
    }
  }
}

std::vector<uint32_t> Channel(const Buffer& buf, int shift) {
  std::vector<uint32_t> plane(buf.pixels.size());
  for (size_t i = 0; i < plane.size(); ++i) plane[i] = (buf.pixels[i] >> shift) & 0xFF;
  return plane;
}

}  // namespace

void ApplyFilter(Bitmap& dest, const Bitmap& source, const IntRect& source_rect, int dest_x, int dest_y,
                 const ColorMatrixFilter& filter) {
  Buffer buf = Read(source, source_rect);
  const auto& m = filter.m;
  auto transform = [&m](uint32_t p) {
    // The matrix is defined on unpremultiplied colours, so each pixel is converted before it and
    // back after it.
    uint32_t c = pixel::Unpremultiply(p);
    double in[4] = {static_cast<double>(pixel::R(c)), static_cast<double>(pixel::G(c)),
                    static_cast<double>(pixel::B(c)), static_cast<double>(pixel::A(c))};
    uint32_t out[4];
    for (int row = 0; row < 4; ++row) {
      const double* k = &m[static_cast<size_t>(row) * 5];
      out[row] = pixel::ClampChannel(k[0] * in[0] + k[1] * in[1] + k[2] * in[2] + k[3] * in[3] + k[4]);
    }
    return pixel::Premultiply(pixel::Pack(out[3], out[0], out[1], out[2]));
  };
  // Pictures repeat few colours over many pixels, so results are remembered
  // in a small table by colour.
  constexpr int kMemoBits = 10;
  std::vector<uint32_t> memo_in(size_t{1} << kMemoBits), memo_out(size_t{1} << kMemoBits);
  std::vector<bool> memo_set(size_t{1} << kMemoBits, false);
  for (uint32_t& p : buf.pixels) {
    // The product wraps at 32 bits and its top 10 bits pick one of 1024 slots. Colours sharing a
    // slot replace each other, which costs time but not correctness, as the full colour is
    // compared.
    const size_t slot = (p * 2654435761u) >> (32 - kMemoBits);
    // The flag is needed because an unused slot holds 0, which is also a real pixel: transparent
    // pixels would match it and skip a matrix that adds alpha.
    if (!memo_set[slot] || memo_in[slot] != p) {
      memo_set[slot] = true;
      memo_in[slot] = p;
      memo_out[slot] = transform(p);
    }
    p = memo_out[slot];
  }
  Write(dest, buf, dest_x, dest_y);
  CopyTexts(dest, source, source_rect, dest_x, dest_y);
}

void ApplyFilter(Bitmap& dest, const Bitmap& source, const IntRect& source_rect, int dest_x, int dest_y,
                 const BlurFilter& filter) {
  Buffer buf = Read(source, source_rect);
  int rx = Radius(filter.blur_x), ry = Radius(filter.blur_y), passes = Passes(filter.quality);
  // With nothing to blur the pixels pass through as a plain copy.
  if (passes > 0 && (rx > 0 || ry > 0)) {
    // Premultiplied channels blur independently, so colour never bleeds from transparent pixels.
    std::vector<uint32_t> planes[4];
    for (int c = 0; c < 4; ++c) {
      planes[c] = Channel(buf, c * 8);
      BlurPlane(planes[c], buf.width, buf.height, rx, ry, passes, 0);
    }
    for (size_t i = 0; i < buf.pixels.size(); ++i) {
      uint32_t a = planes[3][i];
      // Rounding may leave a colour a notch above its alpha; keep the pixel valid.
      buf.pixels[i] = pixel::Pack(a, std::min(planes[2][i], a), std::min(planes[1][i], a), std::min(planes[0][i], a));
    }
  }
  Write(dest, buf, dest_x, dest_y);
  CopyTexts(dest, source, source_rect, dest_x, dest_y);
}

void ApplyFilter(Bitmap& dest, const Bitmap& source, const IntRect& source_rect, int dest_x, int dest_y,
                 const GlowFilter& filter) {
  Buffer buf = Read(source, source_rect);
  // The glow is the blurred alpha (inverted for an inner glow), scaled by strength and alpha.
  std::vector<uint32_t> plane = Channel(buf, 24);
  if (filter.inner)
    for (uint32_t& a : plane) a = 255 - a;
  // The padding stands for empty surroundings: 0 for the alpha, 255 once inverted. An inner glow
  // therefore also grows inwards from the rectangle's own edges.
  BlurPlane(plane, buf.width, buf.height, Radius(filter.blur_x), Radius(filter.blur_y), Passes(filter.quality),
            filter.inner ? 255 : 0);
  double alpha = std::clamp(filter.alpha, 0.0, 1.0), strength = std::clamp(filter.strength, 0.0, 255.0);
  uint32_t r = (filter.color >> 16) & 0xFF, g = (filter.color >> 8) & 0xFF, b = filter.color & 0xFF;
  for (size_t i = 0; i < buf.pixels.size(); ++i) {
    uint32_t src = buf.pixels[i], sa = pixel::A(src);
    // Strength saturates before alpha scales: a blurred 200 at strength 2 stops at 255, and alpha
    // 0.2 then gives 51.
    uint32_t ga = pixel::ClampChannel(pixel::ClampChannel(plane[i] * strength) * alpha);
    // Outer: only where the picture is not; inner: only where it is.
    ga = pixel::MulDiv255(ga, filter.inner ? sa : 255 - sa);
    // The colour is multiplied by the final coverage, as the pixels are premultiplied.
    uint32_t glow = pixel::Pack(ga, pixel::MulDiv255(r, ga), pixel::MulDiv255(g, ga), pixel::MulDiv255(b, ga));
    // Knockout leaves the glow alone, without the picture.
    if (filter.knockout) {
      buf.pixels[i] = glow;
    } else if (filter.inner) {
      // An inner glow lies on top of the picture, an outer one beneath it.
      buf.pixels[i] = pixel::Over(glow, src);
    } else {
      buf.pixels[i] = pixel::Over(src, glow);
    }
  }
  Write(dest, buf, dest_x, dest_y);
  CopyTexts(dest, source, source_rect, dest_x, dest_y);
}
