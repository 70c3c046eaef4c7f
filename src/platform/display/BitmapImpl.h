#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/DrawnTexts.h"

// cairo's surface type, named without its header so this file stays library-free.
struct _cairo_surface;

// The bitmap's pixels: one cairo image surface, ARGB32 premultiplied.
struct Bitmap::Impl {
  _cairo_surface* surface = nullptr;
  int width = 1, height = 1;
  bool transparent = true;
  uint64_t version = 1;
  std::vector<DrawnText> texts;  // only while recording (DrawnTexts.h)

  // Direct access: Begin flushes cairo's pending drawing, End tells cairo the
  // pixels changed and bumps the version.
  uint32_t* BeginWrite();
  const uint32_t* BeginRead() const;
  void EndWrite();
  int StrideWords() const;
  uint32_t* Row(uint32_t* base, int y) const { return base + static_cast<ptrdiff_t>(y) * StrideWords(); }
  const uint32_t* Row(const uint32_t* base, int y) const { return base + static_cast<ptrdiff_t>(y) * StrideWords(); }
};

// Counts a bitmap made or its pixels changed, for Bitmap::Writes.
void CountWrite();

// Clips `rect` to [0, width) x [0, height); empty results have width or height 0.
IntRect ClipToBounds(const IntRect& rect, int width, int height);
// Sets the alpha of every pixel of `rect` to 255 (colours unpremultiplied first),
// which keeps an opaque bitmap opaque after a raw copy or a filter.
void ForceOpaque(Bitmap& bitmap, const IntRect& rect);

// The drawn-text notes of DrawnTexts.h, kept by the drawing operations; each
// does nothing while recording is off. `area` is the part of the target the
// drawing may touch.
void NoteText(Bitmap& target, const TextField& text, const Matrix& matrix, const IntRect& area);
// `source` drawn through `matrix`; `covers`: opaque and drawn plainly, so the
// notes it lands on wholly are hidden.
void CarryTexts(Bitmap& target, const Bitmap& source, const Matrix& matrix, const IntRect& area, bool covers);
// The pixels of `source_rect` of `source` written at (dest_x, dest_y) in place of the target's.
void CopyTexts(Bitmap& target, const Bitmap& source, const IntRect& source_rect, int dest_x, int dest_y);
// The pixels of `area` replaced by a fill.
void DropTexts(Bitmap& target, const IntRect& area);
