#include "platform/codec/zlib/Zlib.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace zlib {
namespace {

constexpr size_t kChunk = size_t{64} << 10;
constexpr size_t kMaxFeed = std::numeric_limits<uInt>::max();

std::string Message(const z_stream& s, int code) {
  return s.msg ? std::string(s.msg) : "code " + std::to_string(code);
}

#if defined(__x86_64__)
// Adler-32 over 32-byte blocks with SSSE3 (byte sums by SAD, weighted sums by
// multiply-add), the rest by zlib; the same value as zlib's, several times as
// fast. Blocks are cut so that no 32-bit lane can overflow before the modulo.
__attribute__((target("ssse3"))) uint32_t Adler32Ssse3(uint32_t adler, const uint8_t* p, size_t n) {
  constexpr uint32_t kBase = 65521;
  constexpr size_t kBlock = 32;
  constexpr size_t kMaxBlocks = 5552 / kBlock;
  uint32_t s1 = adler & 0xFFFF;
  uint32_t s2 = adler >> 16;
  const __m128i tap1 = _mm_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17);
  const __m128i tap2 = _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
  const __m128i zero = _mm_setzero_si128();
  const __m128i ones = _mm_set1_epi16(1);
  size_t blocks = n / kBlock;
  n -= blocks * kBlock;
  while (blocks) {
    size_t count = std::min(blocks, kMaxBlocks);
    blocks -= count;
    __m128i v_ps = _mm_set_epi32(0, 0, 0, static_cast<int>(s1 * count));
    __m128i v_s2 = _mm_set_epi32(0, 0, 0, static_cast<int>(s2));
    __m128i v_s1 = zero;
    do {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
      v_ps = _mm_add_epi32(v_ps, v_s1);
      v_s1 = _mm_add_epi32(v_s1, _mm_sad_epu8(a, zero));
      v_s2 = _mm_add_epi32(v_s2, _mm_madd_epi16(_mm_maddubs_epi16(a, tap1), ones));
      v_s1 = _mm_add_epi32(v_s1, _mm_sad_epu8(b, zero));
      v_s2 = _mm_add_epi32(v_s2, _mm_madd_epi16(_mm_maddubs_epi16(b, tap2), ones));
      p += kBlock;
    } while (--count);
    v_s2 = _mm_add_epi32(v_s2, _mm_slli_epi32(v_ps, 5));
    v_s1 = _mm_add_epi32(v_s1, _mm_shuffle_epi32(v_s1, _MM_SHUFFLE(2, 3, 0, 1)));
    v_s1 = _mm_add_epi32(v_s1, _mm_shuffle_epi32(v_s1, _MM_SHUFFLE(1, 0, 3, 2)));
    s1 += static_cast<uint32_t>(_mm_cvtsi128_si32(v_s1));
    v_s2 = _mm_add_epi32(v_s2, _mm_shuffle_epi32(v_s2, _MM_SHUFFLE(2, 3, 0, 1)));
    v_s2 = _mm_add_epi32(v_s2, _mm_shuffle_epi32(v_s2, _MM_SHUFFLE(1, 0, 3, 2)));
    s2 = static_cast<uint32_t>(_mm_cvtsi128_si32(v_s2));
    s1 %= kBase;
    s2 %= kBase;
  }
  return static_cast<uint32_t>(adler32(s2 << 16 | s1, p, static_cast<uInt>(n)));
}

__attribute__((target("avx2"))) uint32_t Sum8(__m256i v) {
  __m128i s = _mm_add_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, _MM_SHUFFLE(2, 3, 0, 1)));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, _MM_SHUFFLE(1, 0, 3, 2)));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(s));
}

// The same over one 32-byte register per block, where the processor has AVX2:
// about twice as fast again.
__attribute__((target("avx2"))) uint32_t Adler32Avx2(uint32_t adler, const uint8_t* p, size_t n) {
  constexpr uint32_t kBase = 65521;
  constexpr size_t kBlock = 32;
  constexpr size_t kMaxBlocks = 5552 / kBlock;
  uint32_t s1 = adler & 0xFFFF;
  uint32_t s2 = adler >> 16;
  const __m256i tap = _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13,
                                       12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i ones = _mm256_set1_epi16(1);
  size_t blocks = n / kBlock;
  n -= blocks * kBlock;
  while (blocks) {
    size_t count = std::min(blocks, kMaxBlocks);
    blocks -= count;
    __m256i v_ps = _mm256_set_epi32(0, 0, 0, 0, 0, 0, 0, static_cast<int>(s1 * count));
    __m256i v_s2 = _mm256_set_epi32(0, 0, 0, 0, 0, 0, 0, static_cast<int>(s2));
    __m256i v_s1 = zero;
    do {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
      v_ps = _mm256_add_epi32(v_ps, v_s1);
      v_s1 = _mm256_add_epi32(v_s1, _mm256_sad_epu8(a, zero));
      v_s2 = _mm256_add_epi32(v_s2, _mm256_madd_epi16(_mm256_maddubs_epi16(a, tap), ones));
      p += kBlock;
    } while (--count);
    v_s2 = _mm256_add_epi32(v_s2, _mm256_slli_epi32(v_ps, 5));
    s1 = (s1 + Sum8(v_s1)) % kBase;
    s2 = Sum8(v_s2) % kBase;
  }
  return static_cast<uint32_t>(adler32(s2 << 16 | s1, p, static_cast<uInt>(n)));
}
#endif

}  // namespace

uint32_t Adler32(std::span<const uint8_t> bytes) {
  uint32_t adler = static_cast<uint32_t>(adler32(0, nullptr, 0));
  const uint8_t* p = bytes.data();
  size_t left = bytes.size();
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return Adler32Avx2(adler, p, left);
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  if (ssse3) return Adler32Ssse3(adler, p, left);
#endif
  while (left > 0) {
    const size_t n = std::min(left, kMaxFeed);
    adler = static_cast<uint32_t>(adler32(adler, p, static_cast<uInt>(n)));
    p += n;
    left -= n;
  }
  return adler;
}

namespace {

// Frees the stream whichever way the caller leaves.
struct InflateStream {
  z_stream s{};
  InflateStream() {
    int rc = inflateInit(&s);
    if (rc != Z_OK) throw Error("zlib: cannot start inflating: " + Message(s, rc));
  }
  ~InflateStream() { inflateEnd(&s); }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;
};

struct DeflateStream {
  z_stream s{};
  explicit DeflateStream(int level) {
    int rc = deflateInit(&s, level);
    if (rc != Z_OK) throw Error("zlib: cannot start deflating: " + Message(s, rc));
  }
  ~DeflateStream() { deflateEnd(&s); }
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;
};

}  // namespace

namespace {

// Where a stream inflates: kept from call to call, so that neither zeroing nor
// growing copies are paid again. Its bytes are lent out whole, not copied
// (InflateLent), and come back through GiveBack. Its size is the room already
// zeroed; one holding more than a default cap of bytes is let go after its
// call.
class Window {
 public:
  static constexpr size_t kKeptWindow = kDefaultMaxOutput;
  Window() { Live() = this; }
  ~Window() { Live() = nullptr; }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // This thread's window, if it has one still alive.
  static Window*& Live() {
    thread_local Window* live = nullptr;
    return live;
  }

  uint8_t* data() { return bytes_.data(); }
  size_t size() const { return bytes_.size(); }
  // Room for at least `size` bytes, the first `used` kept. Growing beyond the
  // capacity copies only what is used and reserves at least `hint` bytes, or
  // twice what is used: reserving costs nothing until the room is zeroed.
  void Grow(size_t size, size_t used, size_t hint) {
    if (size <= bytes_.size()) return;
    if (size > bytes_.capacity()) {
      std::vector<uint8_t> bigger;
      bigger.reserve(std::max({size, used * 2, hint}));
      bigger.assign(bytes_.data(), bytes_.data() + used);
      bytes_ = std::move(bigger);
    }
    bytes_.resize(size);
  }
  // The first `used` bytes, handed over with all the room behind them.
  std::vector<uint8_t> Lend(size_t used) {
    bytes_.resize(used);
    return std::move(bytes_);
  }
  // Keeps the roomier of the two, unless too large to keep.
  void Take(std::vector<uint8_t>&& bytes) {
    if (bytes.size() > kKeptWindow || bytes.capacity() <= bytes_.capacity()) return;
    bytes_ = std::move(bytes);
  }
  void Trim() {
    if (bytes_.size() > kKeptWindow) bytes_ = std::vector<uint8_t>();
  }

 private:
  std::vector<uint8_t> bytes_;
};

Window& ThreadWindow() {
  thread_local Window window;
  return window;
}

// Lets go of a window too large to keep, whichever way the call leaves.
struct TrimWindow {
  Window& window;
  ~TrimWindow() { window.Trim(); }
};

}  // namespace

std::vector<uint8_t> InflateLent(std::span<const uint8_t> input, size_t max_output) {
  InflateStream stream;
  z_stream& s = stream.s;
  // zlib's own checksum loop is the slowest part of inflating: the check is
  // made here instead, over the whole output, against the stream's trailer.
  const bool check_here = inflateValidate(&s, 0) == Z_OK;
  Window& window = ThreadWindow();
  TrimWindow trim{window};
  size_t fed = 0;
  size_t used = 0;
  // One byte beyond the cap tells "exactly the cap" from "more than the cap".
  const size_t limit = max_output == std::numeric_limits<size_t>::max() ? max_output : max_output + 1;
  // Few large output steps: zlib copies its window out after every call, so
  // small steps cost a copy of up to 32 KiB each. The room zeroed before is
  // taken whole; past it, room is zeroed as it is made, so it grows by an
  // eighth at a time, after one small step that an exact fit needs.
  bool past_room = false;
  size_t end = 0;  // the part of the window this call writes into
  for (;;) {
    if (s.avail_in == 0 && fed < input.size()) {
      size_t n = std::min(input.size() - fed, kMaxFeed);
      s.next_in = const_cast<Bytef*>(input.data() + fed);
      s.avail_in = static_cast<uInt>(n);
      fed += n;
    }
    if (used >= limit) {
      throw Error("zlib: stream inflates to more than " + std::to_string(max_output) + " bytes");
    }
    if (used == end) {
      size_t want = window.size();
      if (used + kChunk > want) {
        want = past_room ? used + std::max(kChunk, used / 8) : used + kChunk;
        past_room = true;
      }
      end = std::min(limit, want);
      window.Grow(end, used, std::min(limit, input.size() > kMaxFeed / 4 ? kMaxFeed : input.size() * 4));
    }
    const size_t free_bytes = std::min(end - used, kMaxFeed);
    s.next_out = window.data() + used;
    s.avail_out = static_cast<uInt>(free_bytes);
    int rc = inflate(&s, Z_NO_FLUSH);
    used += free_bytes - s.avail_out;
    if (rc == Z_STREAM_END) break;
    if (rc == Z_NEED_DICT) throw Error("zlib: stream needs a preset dictionary");
    if (rc == Z_DATA_ERROR) throw Error("zlib: corrupt stream: " + Message(s, rc));
    if (rc == Z_MEM_ERROR) throw Error("zlib: out of memory");
    if (rc == Z_BUF_ERROR || (rc == Z_OK && s.avail_in == 0 && fed == input.size() && s.avail_out != 0)) {
      throw Error("zlib: stream ends before its checksum (truncated)");
    }
  }
  if (used > max_output) {
    throw Error("zlib: stream inflates to more than " + std::to_string(max_output) + " bytes");
  }
  if (check_here) {
    // The four bytes just read are the big-endian Adler-32 of the output.
    const uint8_t* t = s.next_in - 4;
    const uint32_t stored = uint32_t{t[0]} << 24 | uint32_t{t[1]} << 16 | uint32_t{t[2]} << 8 | t[3];
    if (stored != Adler32(std::span<const uint8_t>(window.data(), used))) {
      throw Error("zlib: corrupt stream: incorrect data check");
    }
  }
  return window.Lend(used);
}

void GiveBack(std::vector<uint8_t>&& bytes) {
  if (Window* window = Window::Live()) window->Take(std::move(bytes));
}

std::vector<uint8_t> Inflate(std::span<const uint8_t> input, size_t max_output) {
  std::vector<uint8_t> lent = InflateLent(input, max_output);
  std::vector<uint8_t> out(lent.begin(), lent.end());
  GiveBack(std::move(lent));
  return out;
}

std::vector<uint8_t> Deflate(std::span<const uint8_t> input, int level) {
  if (level < 0 || level > 9) throw Error("zlib: level " + std::to_string(level) + " outside 0 to 9");
  DeflateStream stream(level);
  z_stream& s = stream.s;
  std::vector<uint8_t> out;
  size_t fed = 0;
  for (;;) {
    if (s.avail_in == 0 && fed < input.size()) {
      size_t n = std::min(input.size() - fed, kMaxFeed);
      s.next_in = const_cast<Bytef*>(input.data() + fed);
      s.avail_in = static_cast<uInt>(n);
      fed += n;
    }
    int flush = fed == input.size() ? Z_FINISH : Z_NO_FLUSH;
    size_t before = out.size();
    out.resize(before + kChunk);
    s.next_out = out.data() + before;
    s.avail_out = static_cast<uInt>(kChunk);
    int rc = deflate(&s, flush);
    out.resize(before + (kChunk - s.avail_out));
    if (rc == Z_STREAM_END) break;
    if (rc == Z_STREAM_ERROR) throw Error("zlib: deflate failed");
  }
  return out;
}

std::vector<uint8_t> DeflateStoring(std::span<const uint8_t> input, int level,
                                    std::span<const std::pair<size_t, size_t>> stored) {
  if (level < 0 || level > 9) throw Error("zlib: level " + std::to_string(level) + " outside 0 to 9");
  // The input as stretches of one level each, in order.
  std::vector<std::pair<size_t, int>> stretches;  // end, level
  size_t at = 0;
  for (const auto& [first, second] : stored) {
    if (first < at || second < first || second > input.size()) throw Error("zlib: stored ranges out of order");
    if (first > at) stretches.emplace_back(first, level);
    if (second > first) stretches.emplace_back(second, 0);
    at = second;
  }
  stretches.emplace_back(input.size(), level);
  DeflateStream stream(level);
  z_stream& s = stream.s;
  std::vector<uint8_t> out;
  // Runs deflate until it leaves room in its output, which is when it has
  // taken all its input and written what `flush` asks for.
  auto run = [&](int flush) {
    for (;;) {
      const size_t before = out.size();
      out.resize(before + kChunk);
      s.next_out = out.data() + before;
      s.avail_out = static_cast<uInt>(kChunk);
      const int rc = deflate(&s, flush);
      const bool room = s.avail_out != 0;
      out.resize(before + (kChunk - s.avail_out));
      if (rc == Z_STREAM_END) return;
      if (rc == Z_STREAM_ERROR) throw Error("zlib: deflate failed");
      if (room && s.avail_in == 0 && flush != Z_FINISH) return;
    }
  };
  int current = level;
  size_t fed = 0;
  for (const auto& [end, wanted] : stretches) {
    if (end == fed) continue;
    if (wanted != current) {
      // What came before is closed in a block of its own level first.
      run(Z_BLOCK);
      const size_t before = out.size();
      out.resize(before + kChunk);
      s.next_out = out.data() + before;
      s.avail_out = static_cast<uInt>(kChunk);
      const int rc = deflateParams(&s, wanted, Z_DEFAULT_STRATEGY);
      out.resize(before + (kChunk - s.avail_out));
      if (rc != Z_OK) throw Error("zlib: cannot change the level: " + Message(s, rc));
      current = wanted;
    }
    while (fed < end) {
      const size_t n = std::min(end - fed, kMaxFeed);
      s.next_in = const_cast<Bytef*>(input.data() + fed);
      s.avail_in = static_cast<uInt>(n);
      fed += n;
      run(Z_NO_FLUSH);
    }
  }
  run(Z_FINISH);
  return out;
}

}  // namespace zlib
