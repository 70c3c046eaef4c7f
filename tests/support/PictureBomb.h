#pragma once
// Pictures whose image data inflates to far more than their rows, built
// without ever holding the inflated bytes.
#include <cstdint>
#include <vector>

namespace bomb {

// A zlib stream of `zeros` zero bytes: one MiB of zeros deflated once and
// repeated (each piece ends in a full flush, so it stands on its own), then
// an empty final block and the checksum. About a thousandth of `zeros` long.
std::vector<uint8_t> ZerosStream(uint64_t zeros);

// A PNG of `width` x `height` 8-bit RGBA pixels whose IDAT chunks carry `stream`.
std::vector<uint8_t> RgbaPng(uint32_t width, uint32_t height, const std::vector<uint8_t>& stream);

}  // namespace bomb
