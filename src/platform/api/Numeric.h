#pragma once
#include <cmath>
#include <cstdint>

// The game's data files and rules were authored for a runtime whose int fields
// truncate toward zero and wrap to 32 bits, with NaN and infinities as 0. Every
// such store goes through these, so the rule lives in one place.
inline int32_t ToInt32(double v) {
  if (!std::isfinite(v)) return 0;
  double t = std::trunc(v);
  double m = std::fmod(t, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  uint32_t u = static_cast<uint32_t>(m);
  return static_cast<int32_t>(u);
}

inline uint32_t ToUint32(double v) { return static_cast<uint32_t>(ToInt32(v)); }
