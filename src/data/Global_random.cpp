// The shared random table: 5000 numbers drawn once per run from a two-word
// multiply-with-carry generator, read by every random decision of a match in
// the order the simulation runs.

#include <cmath>
#include <cstdint>

#include "data/Global.h"

uint32_t Global::RandGetUint() {
  // The first word is held signed, so its carry can come out negative; the
  // wrap and the sign-keeping shift are part of the sequence.
  auto wrap = [](int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); };
  randomseed1 = wrap(36969LL * (randomseed1 & 65535) + (randomseed1 >> 16));
  randomseed2 = wrap(18000LL * (randomseed2 & 65535) + (randomseed2 >> 16));
  uint64_t out = static_cast<uint64_t>(randomseed1 & 65535) * 65536ULL + static_cast<uint64_t>(static_cast<int64_t>(randomseed2));
  return static_cast<uint32_t>(out);
}

double Global::RandGetDouble() {
  randomu = RandGetUint();
  return (static_cast<double>(randomu) + 1.0) * 2.328306435454494e-10;
}

void Global::GenerateRandomNumbers() {
  r.clear();
  r.reserve(random_table_size);
  for (int n = 0; n < random_table_size; ++n) r.push_back(std::floor(RandGetDouble() * 10000) / 10000);
}

double Global::NextRandom() {
  if (r.empty()) return 0;
  int size = static_cast<int>(r.size());
  if (rp < 0 || rp >= size) rp = ((rp % size) + size) % size;
  double v = r[static_cast<size_t>(rp)];
  rp = (rp + 1) % size;
  return v;
}
