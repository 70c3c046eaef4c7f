/*
 * Builds tiny PNG files byte by byte, without an encoder, so that header fields and image data
 * agree for each combination. PngSeeds() walks the table of colour types and depths, Picture()
 * lays out the chunks of one file, and Scanlines() fills its pixels with a fixed byte sequence,
 * which makes the seeds the same on each run.
 */
#include "PngSeeds.h"

#include <zlib.h>

#include <span>

#include "platform/codec/zlib/Zlib.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kWidth = 9, kHeight = 7;  // no multiple of 8: every interlace pass has an edge

void Be32(Bytes& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(Bytes& png, const char* type, const Bytes& data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  // Marks the type's first byte: the CRC covers type and data but not the length, while the length
  // counts the data alone.
  const size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  Be32(png, static_cast<uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

uint32_t Channels(uint8_t colour) {
  switch (colour) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;  // grey, palette
  }
}

// Filtered scanlines of any content: a filter byte (none) and the row's bytes,
// for each row of each pass (one pass when not interlaced).
Bytes Scanlines(uint8_t depth, uint8_t colour, bool interlaced) {
  struct Pass {
    uint32_t x0, y0, dx, dy;
  };
  // Adam7's seven passes in file order: first column and row, then the step between columns and
  // between rows.
  static constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  static constexpr Pass kWhole[] = {{0, 0, 1, 1}};
  const uint32_t bits = Channels(colour) * depth;
  Bytes rows;
  uint8_t next = 11;
  for (const Pass& p : interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWhole)) {
    // Rounds up, so a partly filled step still counts: from column 4 in steps of 8, (9 - 4 + 7) /
    // 8 = 1 column.
    const uint32_t w = kWidth > p.x0 ? (kWidth - p.x0 + p.dx - 1) / p.dx : 0;
    const uint32_t h = kHeight > p.y0 ? (kHeight - p.y0 + p.dy - 1) / p.dy : 0;
    // A pass without columns has no rows in the stream, not even filter bytes.
    if (w == 0) continue;
    for (uint32_t y = 0; y < h; ++y) {
      rows.push_back(0);
      // Rows end on a whole byte: 9 pixels of 1 bit take 2 bytes. The value wraps at 256.
      for (uint32_t k = 0; k < (w * bits + 7) / 8; ++k) rows.push_back(next += 37);
    }
  }
  return rows;
}

Bytes Picture(uint8_t depth, uint8_t colour, bool interlaced, bool transparent) {
  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes ihdr;
  Be32(ihdr, kWidth);
  Be32(ihdr, kHeight);
  ihdr.insert(ihdr.end(), {depth, colour, 0, 0, static_cast<uint8_t>(interlaced ? 1 : 0)});
  Chunk(png, "IHDR", ihdr);
  if (colour == 3) {
    // Every index of the depth has its colour.
    Bytes plte;
    // Three bytes an entry: 6 at depth 1, 768 at depth 8.
    for (uint32_t k = 0; k < (1u << depth) * 3; ++k) plte.push_back(static_cast<uint8_t>(k * 29));
    Chunk(png, "PLTE", plte);
  }
  if (transparent) {
    // A palette takes one alpha per entry, here 0 and 128, and entries past the list stay opaque;
    // rgb and grey name one colour in 16-bit samples. The chunk must stand after PLTE and before
    // IDAT.
    const Bytes trns = colour == 3 ? Bytes{0x00, 0x80} : colour == 2 ? Bytes{0, 1, 0, 2, 0, 3} : Bytes{0, 1};
    Chunk(png, "tRNS", trns);
  }
  Chunk(png, "IDAT", zlib::Deflate(Scanlines(depth, colour, interlaced), 0));
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>> PngSeeds() {
  struct Kind {
    uint8_t colour;
    const char* name;
    std::vector<uint8_t> depths;
    bool may_be_transparent;
  };
  // Types 4 and 6 already have an alpha channel, so PNG forbids them a tRNS chunk.
  const Kind kinds[] = {{0, "grey", {1, 2, 4, 8, 16}, true},
                        {2, "rgb", {8, 16}, true},
                        {3, "palette", {1, 2, 4, 8}, true},
                        {4, "grey_alpha", {8, 16}, false},
                        {6, "rgba", {8, 16}, false}};
  std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
  for (const Kind& k : kinds) {
    for (uint8_t depth : k.depths) {
      for (bool interlaced : {false, true}) {
        const std::string name = std::string(k.name) + std::to_string(depth) + (interlaced ? "_interlaced" : "");
        seeds.emplace_back(name + ".png", Picture(depth, k.colour, interlaced, false));
        // In all 15 type and depth pairs give 30 plain files, and the 11 pairs that allow
        // transparency add 22.
        if (k.may_be_transparent) seeds.emplace_back(name + "_trns.png", Picture(depth, k.colour, interlaced, true));
      }
    }
  }
  return seeds;
}
