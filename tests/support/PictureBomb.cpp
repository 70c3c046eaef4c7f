/*
 * Writes compressed streams and PNG files by hand, so the inflated size can be huge while memory
 * use stays small. ZerosStream joins ready-made deflate pieces into one zlib stream, and RgbaPng
 * wraps any stream in PNG chunks without checking that it fits the given size.
 */
#include "support/PictureBomb.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace bomb {
namespace {

constexpr uint32_t kPiece = uint32_t{1} << 20;

// Raw deflate data of `n` zeros (at most kPiece), ending byte-aligned with the state reset.
std::vector<uint8_t> Piece(uint32_t n) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflateInit2");
  // For a full piece of 1048576 zeros the output buffer has 16384 + 1024 = 17408 bytes, ample for
  // data that shrinks about a thousandfold.
  std::vector<uint8_t> zeros(std::min(n, kPiece), 0), out(n / 64 + 1024);
  z.next_in = zeros.data();
  z.avail_in = static_cast<uInt>(zeros.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  // A full flush, not a finish: the piece carries no final-block mark, so more pieces can follow
  // it.
  const int ret = deflate(&z, Z_FULL_FLUSH);
  out.erase(out.end() - z.avail_out, out.end());
  deflateEnd(&z);
  if (ret != Z_OK || z.avail_in != 0) throw std::runtime_error("deflate");
  return out;
}

void Be32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const uint8_t* data, size_t size) {
  Be32(png, static_cast<uint32_t>(size));
  // Taken after the length field, because the CRC covers the chunk's type and data but not its
  // length.
  const size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data, data + size);
  Be32(png, static_cast<uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

}  // namespace

std::vector<uint8_t> ZerosStream(uint64_t zeros) {
  std::vector<uint8_t> out = {0x78, 0xDA};
  const std::vector<uint8_t> whole = Piece(kPiece);
  // For 2.5 MiB this appends the piece twice, and the branch below adds one of 524288 zeros.
  for (uint64_t k = 0; k < zeros / kPiece; ++k) out.insert(out.end(), whole.begin(), whole.end());
  if (zeros % kPiece) {
    const std::vector<uint8_t> rest = Piece(static_cast<uint32_t>(zeros % kPiece));
    out.insert(out.end(), rest.begin(), rest.end());
  }
  // An empty final block with fixed codes, then Adler-32: over zeros its low
  // half stays 1 and its high half counts the bytes.
  out.insert(out.end(), {0x03, 0x00});
  // Three zeros give 0x00030001. The modulus 65521 is Adler-32's, so 65522 zeros give 0x00010001.
  Be32(out, static_cast<uint32_t>((zeros % 65521) << 16 | 1));
  return out;
}

std::vector<uint8_t> RgbaPng(uint32_t width, uint32_t height, const std::vector<uint8_t>& stream) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> ihdr;
  Be32(ihdr, width);
  Be32(ihdr, height);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  Chunk(png, "IHDR", ihdr.data(), ihdr.size());
  constexpr size_t kChunk = size_t{1} << 16;
  // A stream of 150000 bytes is split into chunks of 65536, 65536 and 18928.
  for (size_t at = 0; at < stream.size(); at += kChunk) {
    Chunk(png, "IDAT", stream.data() + at, std::min(kChunk, stream.size() - at));
  }
  Chunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace bomb
