#include "platform/codec/zlib/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

namespace zlib {
namespace {

constexpr size_t kChunk = size_t{64} << 10;
constexpr size_t kMaxFeed = std::numeric_limits<uInt>::max();

std::string Message(const z_stream& s, int code) {
  return s.msg ? std::string(s.msg) : "code " + std::to_string(code);
}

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

std::vector<uint8_t> Inflate(std::span<const uint8_t> input, size_t max_output) {
  InflateStream stream;
  z_stream& s = stream.s;
  std::vector<uint8_t> out;
  size_t fed = 0;
  size_t used = 0;
  // One byte beyond the cap tells "exactly the cap" from "more than the cap".
  const size_t limit = max_output == std::numeric_limits<size_t>::max() ? max_output : max_output + 1;
  // Few large output windows: zlib copies its window out after every call, so
  // small steps cost a copy of up to 32 KiB each. The room doubles when full.
  size_t room = std::min(limit, std::max(kChunk, input.size() > kMaxFeed / 4 ? kMaxFeed : input.size() * 4));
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
    if (used == out.size()) out.resize(std::min(limit, std::max(room, used + kChunk)));
    const size_t free_bytes = std::min(out.size() - used, kMaxFeed);
    s.next_out = out.data() + used;
    s.avail_out = static_cast<uInt>(free_bytes);
    int rc = inflate(&s, Z_NO_FLUSH);
    used += free_bytes - s.avail_out;
    if (used == out.size()) room = out.size() * 2;
    if (rc == Z_STREAM_END) break;
    if (rc == Z_NEED_DICT) throw Error("zlib: stream needs a preset dictionary");
    if (rc == Z_DATA_ERROR) throw Error("zlib: corrupt stream: " + Message(s, rc));
    if (rc == Z_MEM_ERROR) throw Error("zlib: out of memory");
    if (rc == Z_BUF_ERROR || (rc == Z_OK && s.avail_in == 0 && fed == input.size() && s.avail_out != 0)) {
      throw Error("zlib: stream ends before its checksum (truncated)");
    }
  }
  out.resize(used);
  if (out.size() > max_output) {
    throw Error("zlib: stream inflates to more than " + std::to_string(max_output) + " bytes");
  }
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

}  // namespace zlib
