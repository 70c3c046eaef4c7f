#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/api/ColorTransform.h"
#include "platform/api/Matrix.h"

enum class BlendMode { Normal, Add, Screen };

struct IntRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct TextField;
struct Shape;

// An off-screen picture: ARGB32, premultiplied, in memory. Colours passed in and
// out (fills, GetPixel32) are unpremultiplied 0xAARRGGBB.
class Bitmap {
 public:
  // A bitmap of at least 1 x 1; sizes are clamped to [1, kMaxSide].
  Bitmap(int width, int height, bool transparent = true, uint32_t fill_argb = 0x00000000);
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  static constexpr int kMaxSide = 8192;
  static std::shared_ptr<Bitmap> Create(int width, int height, bool transparent = true, uint32_t fill_argb = 0);

  int Width() const;
  int Height() const;
  bool Transparent() const;

  uint32_t GetPixel32(int x, int y) const;  // 0 outside the bitmap
  void SetPixel32(int x, int y, uint32_t argb);
  void FillRect(const IntRect& rect, uint32_t argb);
  void CopyPixels(const Bitmap& source, const IntRect& source_rect, int dest_x, int dest_y);
  std::shared_ptr<Bitmap> Clone() const;

  // Draws `source` through `matrix` (source pixels to this bitmap's pixels).
  void Draw(const Bitmap& source, const Matrix& matrix, const ColorTransform* color = nullptr,
            BlendMode blend = BlendMode::Normal, const IntRect* clip = nullptr, bool smoothing = false);
  void DrawText(const TextField& text, const Matrix& matrix, const ColorTransform* color = nullptr,
                BlendMode blend = BlendMode::Normal, const IntRect* clip = nullptr);
  void DrawShape(const Shape& shape, const Matrix& matrix, const ColorTransform* color = nullptr,
                 BlendMode blend = BlendMode::Normal, const IntRect* clip = nullptr, bool smoothing = true);
  void ApplyColorTransform(const IntRect& rect, const ColorTransform& color);

  // Premultiplied ARGB32 rows (native-endian uint32 per pixel), Stride() bytes apart.
  const uint8_t* Data() const;
  uint8_t* MutableData();  // call MarkDirty after writing through it
  int Stride() const;
  void MarkDirty();
  // Grows on every change to the pixels, so a compositor re-uploads only what changed.
  uint64_t Version() const;
  // Bitmaps made and changes to pixels so far, all bitmaps together: what an
  // idle frame draws shows here (benchmarks and tests count it).
  static uint64_t Writes();

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};
