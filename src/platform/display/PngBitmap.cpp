/*
 * Lets the PNG decoder write into a bitmap that a callback creates once the picture's size is
 * known, and turns an exception on the way into null plus its message.
 */
#include "platform/display/PngBitmap.h"

#include <algorithm>
#include <exception>

#include "platform/display/Bitmap.h"

std::shared_ptr<Bitmap> DecodePngBitmap(std::span<const uint8_t> bytes, const png::Limits& limits,
                                        std::string* error) {
  // A bitmap is never larger than its own bound, whatever the caller allows.
  png::Limits bounded = limits;
  bounded.max_side = std::min<uint32_t>(bounded.max_side, Bitmap::kMaxSide);
  std::shared_ptr<Bitmap> bitmap;
  try {
    png::DecodeInto(
        bytes,
        [&bitmap](int w, int h) {
          bitmap = Bitmap::Create(w, h, true, 0);
          // A bitmap of another size has no room for w x h pixels, so its rows are not handed
          // over.
          if (bitmap->Width() != w || bitmap->Height() != h) return png::Target{};
          return png::Target{reinterpret_cast<uint32_t*>(bitmap->MutableData()), static_cast<size_t>(bitmap->Stride())};
        },
        bounded);
  } catch (const std::exception& e) {
    *error = e.what();
    return nullptr;
  }
  bitmap->MarkDirty();
  return bitmap;
}
