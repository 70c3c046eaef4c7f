#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

// zlib streams (header, deflate data, checksum). Inflation has a cap on its
// output so that a hostile file cannot make us allocate without bound.
namespace zlib {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Sprite and stage bodies are a few megabytes at most.
constexpr size_t kDefaultMaxOutput = size_t{64} << 20;

// Inflates one whole stream; bytes after its checksum are ignored. Throws
// zlib::Error when the stream is corrupt or truncated, or would inflate to
// more than `max_output` bytes.
std::vector<uint8_t> Inflate(std::span<const uint8_t> input, size_t max_output = kDefaultMaxOutput);

// As Inflate, without the copy: the bytes come in this thread's kept room,
// lent out whole. Handing them back through GiveBack when done lets the next
// inflate on the thread reuse that room instead of making and zeroing its own.
std::vector<uint8_t> InflateLent(std::span<const uint8_t> input, size_t max_output = kDefaultMaxOutput);
void GiveBack(std::vector<uint8_t>&& bytes);

// The Adler-32 checksum of `bytes`, as zlib computes it.
uint32_t Adler32(std::span<const uint8_t> bytes);

// Deflates `input` into one stream; `level` 0 (store) to 9 (smallest).
std::vector<uint8_t> Deflate(std::span<const uint8_t> input, int level = 6);

// As Deflate, with the byte ranges [first, second) of `input` stored as they
// are: stretches already compressed, which deflating again barely shrinks
// and makes several times slower to inflate. Ranges come in order and do not
// overlap; any beyond the input is refused.
std::vector<uint8_t> DeflateStoring(std::span<const uint8_t> input, int level,
                                    std::span<const std::pair<size_t, size_t>> stored);

}  // namespace zlib
