/*
 * Serves repeatable draws from a seeded state, and system randomness through StrongBytes, which
 * neither reads nor changes that state. Equal seeds give equal sequences. Injected values are
 * returned first, unchanged and without advancing the generator, and they survive a call to Seed.
 */
#include "platform/headless/SeededRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/api/Trace.h"

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must stay within 1 to 63, because shifting a 64-bit value by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

bool ReadUrandom(uint8_t* out, size_t count) {
  FILE* f = std::fopen("/dev/urandom", "rb");
  if (f == nullptr) return false;
  size_t got = std::fread(out, 1, count, f);
  std::fclose(f);
  return got == count;
}
}  // namespace

void SeededRandom::Seed(uint64_t seed) {
  uint64_t x = seed;
  // Spreads one seed over four different words, so even seed 0 avoids the all-zero state, from
  // which the generator would only return 0.
  for (auto& s : s_) s = SplitMix(x);
}

uint64_t SeededRandom::NextBits() {
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

double SeededRandom::Next() {
  if (!injected_.empty()) {
    double v = injected_.front();
    injected_.pop_front();
    return v;
  }
  // 53 random bits: every double in [0, 1) at that spacing, never 1.
  return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

void SeededRandom::StrongBytes(uint8_t* out, int count) {
  if (out == nullptr || count <= 0) return;
  size_t done = 0;
  size_t want = static_cast<size_t>(count);
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
  // on from done. The fallbacks fill only what is still lacking.
  while (done < want) {
    ssize_t n = getrandom(out + done, want - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (done == want) return;
  if (ReadUrandom(out + done, want - done)) return;
  trace::Write("random: getrandom and /dev/urandom unavailable; using std::random_device");
  std::random_device rd;
  for (size_t i = done; i < want; ++i) out[i] = static_cast<uint8_t>(rd());
}
