#pragma once
#include <cstdint>
#include <cstring>

#include "core/Runtime.h"

// The online side's draws (nonces, the first ad shown) come from the strong
// source, so a request never moves the generator the rest of the game draws from.
inline double OnlineDraw() {
  Random* random = Runtime::platform ? Runtime::Get().random : nullptr;
  if (random == nullptr) return 0;
  uint8_t bytes[8] = {};
  random->StrongBytes(bytes, 8);
  uint64_t v = 0;
  std::memcpy(&v, bytes, sizeof v);
  return static_cast<double>(v >> 11) * 0x1.0p-53;
}

// A whole number in [0, below).
inline int64_t OnlineDrawBelow(int64_t below) {
  if (below <= 0) return 0;
  const auto v = static_cast<int64_t>(OnlineDraw() * static_cast<double>(below));
  return v < below ? v : below - 1;
}
