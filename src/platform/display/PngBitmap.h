#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/codec/png/Png.h"

class Bitmap;

// PNG bytes as a new bitmap of their size, decoded straight into its rows.
// `limits` refuses a picture from its header, and so does a bitmap that cannot
// get pixels of that size (it would be a 1 x 1 stand-in). Null, with the
// reason in `error`, for bytes that are no such picture. Touches nothing
// shared, so it runs on any thread.
std::shared_ptr<Bitmap> DecodePngBitmap(std::span<const uint8_t> bytes, const png::Limits& limits,
                                        std::string* error);
