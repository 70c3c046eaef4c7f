#include "platform/codec/png/Png.h"

#include <png.h>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

// libpng reports errors by longjmp. The jump only crosses libpng's frames and
// our trivial callbacks, landing in a function whose own locals are plain;
// every C++ object (vectors, strings) lives in the caller, which throws once
// the C part has returned.
namespace png {
namespace {

struct Io {
  std::vector<uint8_t>* out = nullptr;
  char error[256] = {};
};

void OnError(png_structp p, png_const_charp message) {
  Io* io = static_cast<Io*>(png_get_error_ptr(p));
  std::snprintf(io->error, sizeof io->error, "%s", message ? message : "unknown error");
  png_longjmp(p, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// On read, a warning about the image data (data past the rows the header
// promises, or a damaged stream end) refuses the picture.
void OnReadWarning(png_structp p, png_const_charp message) {
  if (!message || !std::strstr(message, "IDAT")) return;
  Io* io = static_cast<Io*>(png_get_error_ptr(p));
  if (std::strstr(message, "Extra compress")) {
    std::snprintf(io->error, sizeof io->error, "image data runs past the rows of its header (%s)", message);
  } else {
    std::snprintf(io->error, sizeof io->error, "%s", message);
  }
  png_longjmp(p, 1);
}

void WriteBytes(png_structp p, png_bytep src, png_size_t count) {
  Io* io = static_cast<Io*>(png_get_io_ptr(p));
  bool ok = true;
  try {
    io->out->insert(io->out->end(), src, src + count);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) png_error(p, "out of memory");
}

void Flush(png_structp) {}

enum class Step { Ok, Failed, TooLarge };

bool FitsLimits(uint32_t w, uint32_t h, const Limits& limits) {
  return w != 0 && h != 0 && w <= limits.max_side && h <= limits.max_side && uint64_t{w} * h <= limits.max_pixels;
}

uint32_t Premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // Opaque and clear pixels need no arithmetic, and give what it would.
  if (a == 0xFF) return 0xFF000000u | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
  if (a == 0) return 0;
  auto mul = [a](uint8_t c) { return static_cast<uint32_t>((c * a + 127) / 255); };
  return uint32_t{a} << 24 | mul(r) << 16 | mul(g) << 8 | mul(b);
}

void PremultiplyRow(const uint8_t* rgba, uint32_t* out, uint32_t w) {
  uint32_t x = 0;
#if defined(__x86_64__)
  // Four pixels at a time in 16-bit lanes. With t = c * a + 128,
  // (t + (t >> 8)) >> 8 is (c * a + 127) / 255 for every byte c and a; alpha
  // is multiplied by 255, which keeps it. Red and blue then swap places.
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128);
  const __m128i colour_lanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  const __m128i alpha_255 = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
  auto two = [&](__m128i v) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_or_si128(_mm_and_si128(a, colour_lanes), alpha_255);
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, a), half);
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
  };
  for (; x + 4 <= w; x += 4, rgba += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba));
    const __m128i lo = two(_mm_unpacklo_epi8(v, zero));
    const __m128i hi = two(_mm_unpackhi_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < w; ++x, rgba += 4) out[x] = Premultiply(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// The progressive reader's state, handed to its callbacks.
struct Read {
  const Limits* limits = nullptr;
  const Allocate* allocate = nullptr;
  std::vector<uint8_t>* rgba = nullptr;
  Target target;
  uint32_t width = 0;
  uint32_t height = 0;
  bool interlaced = false;
  bool too_large = false;
  bool rows_done = false;  // the last row of the last pass has come
  bool ended = false;      // IEND has been read
};

uint32_t* RowOf(const Target& target, uint32_t y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) + size_t{y} * target.stride);
}

// The header is in: checks the size, sets the transforms to 8-bit RGBA and
// asks for the target.
void OnInfo(png_structp p, png_infop info) {
  Read* r = static_cast<Read*>(png_get_progressive_ptr(p));
  const uint32_t w = png_get_image_width(p, info);
  const uint32_t h = png_get_image_height(p, info);
  r->width = w;
  r->height = h;
  if (!FitsLimits(w, h, *r->limits)) {
    r->too_large = true;
    png_error(p, "too large");
  }
  const int color = png_get_color_type(p, info);
  const int depth = png_get_bit_depth(p, info);
  if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(p);
  if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(p);
  if (png_get_valid(p, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(p);
  if (depth == 16) png_set_strip_16(p);
  if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(p);
  if (!(color & PNG_COLOR_MASK_ALPHA) && !png_get_valid(p, info, PNG_INFO_tRNS)) {
    png_set_add_alpha(p, 0xFF, PNG_FILLER_AFTER);
  }
  r->interlaced = png_set_interlace_handling(p) > 1;
  png_read_update_info(p, info);
  if (png_get_rowbytes(p, info) != size_t{w} * 4) png_error(p, "unexpected row layout");

  // The callback may throw; nothing C++ may unwind through libpng's frames.
  bool allocated = true;
  try {
    r->target = (*r->allocate)(static_cast<int>(w), static_cast<int>(h));
    // Interlaced rows build up over the passes in one RGBA picture.
    if (r->interlaced) r->rgba->assign(size_t{w} * h * 4, 0);
  } catch (...) {
    allocated = false;
  }
  if (!allocated || !r->target.pixels) png_error(p, "out of memory");
}

// One row of one pass, transformed to RGBA; null for a row the pass leaves
// as it is. With interlace handling every pass goes through every row, and
// the last pass (6, or 0 without interlacing) is never skipped.
void OnRow(png_structp p, png_bytep row, png_uint_32 y, int pass) {
  Read* r = static_cast<Read*>(png_get_progressive_ptr(p));
  if (y >= r->height) png_error(p, "row out of range");
  if (row) {
    if (r->interlaced) {
      png_progressive_combine_row(p, r->rgba->data() + size_t{y} * r->width * 4, row);
    } else {
      PremultiplyRow(row, RowOf(r->target, y), r->width);
    }
  }
  if (y + 1 == r->height && pass == (r->interlaced ? 6 : 0)) r->rows_done = true;
}

void OnEnd(png_structp p, png_infop) { static_cast<Read*>(png_get_progressive_ptr(p))->ended = true; }

// Reads the picture with libpng's progressive reader, which stops inflating
// at the first byte of image data past the rows the header promises (the
// sequential reader inflates the whole rest of the stream before it finds
// that out). Its warning about such data, and every other warning about the
// image data, refuses the picture.
Step ReadInto(Io& io, std::span<const uint8_t> bytes, Read& r) {
  png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnReadWarning);
  if (!p) return Step::Failed;
  png_infop info = png_create_info_struct(p);
  if (!info) {
    png_destroy_read_struct(&p, nullptr, nullptr);
    return Step::Failed;
  }
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_read_struct(&p, &info, nullptr);
    return r.too_large ? Step::TooLarge : Step::Failed;
  }
  // libpng lets a "benign" error pass as a warning, the chunk size limit among
  // them; on read every one of them is an error.
  png_set_benign_errors(p, 0);
#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
  // A mutated byte breaks its chunk's CRC, or the image data's Adler-32, at
  // once: the fuzz build reads past both, so that mutations reach the decoder.
  png_set_crc_action(p, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_set_option(p, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_set_user_limits(p, r.limits->max_side, r.limits->max_side);
  png_set_chunk_malloc_max(p, 8u << 20);
  png_set_progressive_read_fn(p, &r, OnInfo, OnRow, OnEnd);
  png_process_data(p, info, const_cast<png_bytep>(bytes.data()), bytes.size());
  const bool complete = r.ended && r.rows_done;
  if (complete && r.interlaced) {
    for (uint32_t y = 0; y < r.height; ++y) {
      PremultiplyRow(r.rgba->data() + size_t{y} * r.width * 4, RowOf(r.target, y), r.width);
    }
  }
  png_destroy_read_struct(&p, &info, nullptr);
  if (!complete) {
    std::snprintf(io.error, sizeof io.error, "image data ends before the last row (truncated)");
    return Step::Failed;
  }
  return Step::Ok;
}

uint32_t Be32(const uint8_t* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

// Bytes of filtered scanlines the picture needs, all interlace passes counted.
uint64_t RawImageBytes(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour, bool interlaced) {
  const uint64_t channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 3 ? 1 : colour == 4 ? 2 : 4;
  const uint64_t bits = channels * (depth == 0 ? 8 : depth);
  const uint64_t rows = (uint64_t{w} * bits + 7) / 8 + 1;
  // Each of the 7 passes can add a filter byte and a part byte per row.
  return uint64_t{h} * rows + (interlaced ? uint64_t{h} * 16 : 0);
}

// Walks the chunks up to IEND before libpng sees them: every chunk must lie
// inside the bytes, and the image data may not run far past what its rows can
// need, so neither a claimed length nor an endless data stream costs memory or
// time. Gives the length of the bytes up to the end of IEND.
size_t CheckChunks(std::span<const uint8_t> bytes) {
  const uint8_t* ihdr = bytes.data() + 16;
  const uint64_t need = RawImageBytes(Be32(ihdr), Be32(ihdr + 4), ihdr[8], ihdr[9], ihdr[12] != 0);
  // Stored deflate blocks add about 5 bytes per 16 KiB; twice the rows is far beyond any encoder.
  const uint64_t cap = 2 * need + 65536;
  uint64_t image_data = 0;
  size_t pos = 8;
  for (;;) {
    if (bytes.size() - pos < 12) throw Error("PNG: data ends before IEND (truncated)");
    const uint32_t length = Be32(bytes.data() + pos);
    if (length > 0x7FFFFFFFu) throw Error("PNG: chunk length " + std::to_string(length) + " is out of range");
    if (bytes.size() - pos - 12 < length) throw Error("PNG: data ends inside a chunk (truncated)");
    const uint8_t* type = bytes.data() + pos + 4;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      image_data += length;
      if (image_data > cap) {
        throw Error("PNG: image data runs past " + std::to_string(cap) + " bytes, more than the picture can need");
      }
    }
    pos += size_t{length} + 12;
    if (std::memcmp(type, "IEND", 4) == 0) return pos;
  }
}

Step WriteRgba(Io& io, const std::vector<uint8_t>& rgba, uint32_t w, uint32_t h) {
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
  if (!p) return Step::Failed;
  png_infop info = png_create_info_struct(p);
  if (!info) {
    png_destroy_write_struct(&p, nullptr);
    return Step::Failed;
  }
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_write_struct(&p, &info);
    return Step::Failed;
  }
  png_set_write_fn(p, &io, WriteBytes, Flush);
  png_set_IHDR(p, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(p, info);
  for (uint32_t y = 0; y < h; ++y) png_write_row(p, rgba.data() + size_t{y} * w * 4);
  png_write_end(p, nullptr);
  png_destroy_write_struct(&p, &info);
  return Step::Ok;
}

uint8_t Unpremultiply(uint32_t c, uint32_t a) {
  if (a == 0) return 0;
  uint32_t v = (c * 255 + a / 2) / a;
  return static_cast<uint8_t>(v > 255 ? 255 : v);
}

}  // namespace

void DecodeInto(std::span<const uint8_t> bytes, const Allocate& allocate, const Limits& limits) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) throw Error("PNG: not a PNG signature");
  // The size is checked from IHDR, which must come first, before libpng sees any byte.
  if (bytes.size() < 8 + 8 + 13) throw Error("PNG: data ends inside the header (truncated)");
  if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) throw Error("PNG: the first chunk is not IHDR");
  auto be32 = [&bytes](size_t at) { return Be32(bytes.data() + at); };
  if (!FitsLimits(be32(16), be32(20), limits)) {
    throw Error("PNG: picture of " + std::to_string(be32(16)) + "x" + std::to_string(be32(20)) +
                " is too large or empty");
  }
  const size_t end = CheckChunks(bytes);
  Io io;
  std::vector<uint8_t> rgba;
  Read read;
  read.limits = &limits;
  read.allocate = &allocate;
  read.rgba = &rgba;
  switch (ReadInto(io, bytes.first(end), read)) {
    case Step::Ok: break;
    case Step::TooLarge:
      throw Error("PNG: picture of " + std::to_string(read.width) + "x" + std::to_string(read.height) +
                  " is too large or empty");
    case Step::Failed: throw Error(std::string("PNG: ") + (io.error[0] ? io.error : "cannot start the decoder"));
  }
}

Picture Decode(std::span<const uint8_t> bytes, const Limits& limits) {
  Picture picture;
  DecodeInto(
      bytes,
      [&picture](int w, int h) {
        picture.width = w;
        picture.height = h;
        picture.pixels.resize(size_t(w) * size_t(h));
        return Target{picture.pixels.data(), size_t(w) * 4};
      },
      limits);
  return picture;
}

std::vector<uint8_t> Encode(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != size_t(picture.width) * size_t(picture.height)) {
    throw Error("PNG: picture size does not match its pixels");
  }
  std::vector<uint8_t> rgba(picture.pixels.size() * 4);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    uint32_t argb = picture.pixels[i];
    uint32_t a = argb >> 24;
    rgba[i * 4 + 0] = Unpremultiply(argb >> 16 & 0xFF, a);
    rgba[i * 4 + 1] = Unpremultiply(argb >> 8 & 0xFF, a);
    rgba[i * 4 + 2] = Unpremultiply(argb & 0xFF, a);
    rgba[i * 4 + 3] = static_cast<uint8_t>(a);
  }
  std::vector<uint8_t> out;
  Io io;
  io.out = &out;
  if (WriteRgba(io, rgba, static_cast<uint32_t>(picture.width), static_cast<uint32_t>(picture.height)) != Step::Ok) {
    throw Error(std::string("PNG: ") + (io.error[0] ? io.error : "cannot start the encoder"));
  }
  return out;
}

}  // namespace png
