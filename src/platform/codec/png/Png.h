#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

// PNG pictures held as bytes. Every colour type and bit depth decodes to
// premultiplied ARGB32, the pixel form of our bitmaps.
namespace png {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // row-major, 0xAARRGGBB with colour premultiplied by alpha
};

// Pictures beyond these are refused from the header, before any pixel is decoded.
struct Limits {
  uint32_t max_side = 8192;
  uint64_t max_pixels = uint64_t{4096} * 4096;
};

Picture Decode(std::span<const uint8_t> bytes, const Limits& limits = {});

// Where DecodeInto writes: given the picture's size, rows of `width` premultiplied
// ARGB32 pixels, `stride` bytes apart. Called once, after the header checks.
struct Target {
  uint32_t* pixels = nullptr;
  size_t stride = 0;
};
using Allocate = std::function<Target(int width, int height)>;

// As Decode, straight into the caller's pixels (a bitmap's own rows).
void DecodeInto(std::span<const uint8_t> bytes, const Allocate& allocate, const Limits& limits = {});

// Writes 8-bit RGBA, un-premultiplying the pixels.
std::vector<uint8_t> Encode(const Picture& picture);

}  // namespace png
