#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "platform/codec/amf/AmfValue.h"

// Bounded big-endian reading and writing shared by the AMF codecs. Every
// read checks the bytes left first, so a short input fails with a message
// that names what was being read and where.
namespace amf::detail {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Pos() const { return pos_; }
  size_t Left() const { return bytes_.size() - pos_; }

  void Need(size_t count, const char* what) const {
    if (count > Left()) [[unlikely]] Short(count, what);
  }
  std::span<const uint8_t> Take(size_t count, const char* what) {
    Need(count, what);
    auto part = bytes_.subspan(pos_, count);
    pos_ += count;
    return part;
  }
  std::span<const uint8_t> Since(size_t start) const { return bytes_.subspan(start, pos_ - start); }
  // A pointer to the next `count` bytes, which are then consumed.
  const uint8_t* Consume(size_t count, const char* what) {
    Need(count, what);
    const uint8_t* p = bytes_.data() + pos_;
    pos_ += count;
    return p;
  }
  uint8_t U8(const char* what) { return *Consume(1, what); }
  uint16_t U16(const char* what) {
    const uint8_t* b = Consume(2, what);
    return static_cast<uint16_t>(b[0] << 8 | b[1]);
  }
  uint32_t U32(const char* what) {
    const uint8_t* b = Consume(4, what);
    return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 |
           static_cast<uint32_t>(b[3]);
  }
  double Double(const char* what) {
    const uint8_t* b = Consume(8, what);
    uint64_t bits = 0;
    std::memcpy(&bits, b, 8);
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    return std::bit_cast<double>(bits);
  }
  std::string Text(size_t count, const char* what) {
    const uint8_t* b = Consume(count, what);
    return std::string(reinterpret_cast<const char*>(b), count);
  }
  // The bytes stay where they are: the view lives as long as the input.
  std::string_view TextView(size_t count, const char* what) {
    const uint8_t* b = Consume(count, what);
    return std::string_view(reinterpret_cast<const char*>(b), count);
  }
  // The unread bytes, for a caller that has checked Left() itself.
  const uint8_t* Here() const { return bytes_.data() + pos_; }
  // AMF3's variable-length 29-bit integer. Four bytes hold the longest form,
  // so the common case needs one bounds check.
  uint32_t U29(const char* what) {
    if (Left() >= 4) {
      const uint8_t* b = Here();
      if (!(b[0] & 0x80)) {
        Skip(1);
        return b[0];
      }
      if (!(b[1] & 0x80)) {
        Skip(2);
        return uint32_t{b[0] & 0x7Fu} << 7 | b[1];
      }
      if (!(b[2] & 0x80)) {
        Skip(3);
        return uint32_t{b[0] & 0x7Fu} << 14 | uint32_t{b[1] & 0x7Fu} << 7 | b[2];
      }
      Skip(4);
      return uint32_t{b[0] & 0x7Fu} << 22 | uint32_t{b[1] & 0x7Fu} << 15 | uint32_t{b[2] & 0x7Fu} << 8 | b[3];
    }
    uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
      uint8_t b = U8(what);
      v = v << 7 | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
    return v << 8 | U8(what);
  }
  void Skip(size_t count) { pos_ += count; }

 private:
  [[noreturn, gnu::noinline, gnu::cold]] void Short(size_t count, const char* what) const {
    throw DecodeError("AMF: " + std::string(what) + " needs " + std::to_string(count) + " bytes, " +
                      std::to_string(Left()) + " left at offset " + std::to_string(pos_));
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

inline std::string HexByte(uint8_t b) {
  const char* digits = "0123456789ABCDEF";
  return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

// What a decoded value costs when walked as a tree: one unit per value and
// per text byte, and a reference costs what it refers to. References let a
// short input stand for a huge tree (a long string referenced many times, a
// chain of arrays each holding the previous one twice); whoever copies the
// value into records walks that tree, so the reader refuses such input.
// Values are counted apart as well: each takes a value's room in memory
// however few bytes it was read from, so their number has a bound of its own.
class Expansion {
 public:
  explicit Expansion(size_t input_size, uint64_t max_values = UINT64_MAX)
      : limit_(uint64_t{input_size} * 64 + (uint64_t{16} << 20)), max_values_(max_values) {}
  uint64_t used() const { return used_; }
  void Add(uint64_t units) {
    used_ += units;
    if (used_ > limit_) [[unlikely]] TooMuch();
  }
  // `count` values made.
  void AddValues(uint64_t count) {
    Add(count);
    values_ += count;
    if (values_ > max_values_) [[unlikely]] TooManyValues();
  }
  // Room for `count` more values, checked before a list is sized for them.
  void ExpectValues(uint64_t count) const {
    if (count > max_values_ - values_) [[unlikely]] TooManyValues();
  }

 private:
  [[noreturn, gnu::noinline, gnu::cold]] void TooMuch() const {
    throw DecodeError("AMF: references expand the value beyond " + std::to_string(limit_) +
                      " units, too much for an input of this size");
  }
  [[noreturn, gnu::noinline, gnu::cold]] void TooManyValues() const {
    throw DecodeError("AMF: the value holds more than " + std::to_string(max_values_) + " values");
  }

  uint64_t limit_;
  uint64_t used_ = 0;
  uint64_t max_values_;
  uint64_t values_ = 0;
};

class ByteWriter {
 public:
  explicit ByteWriter(Bytes& out) : out_(out) {}

  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) {
    out_.push_back(static_cast<uint8_t>(v >> 8));
    out_.push_back(static_cast<uint8_t>(v));
  }
  void U32(uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(static_cast<uint8_t>(v >> shift));
  }
  void Double(double v) {
    uint64_t bits = std::bit_cast<uint64_t>(v);
    for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(static_cast<uint8_t>(bits >> shift));
  }
  void Raw(std::span<const uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  void Raw(const std::string& s) { out_.insert(out_.end(), s.begin(), s.end()); }

 private:
  Bytes& out_;
};

}  // namespace amf::detail
