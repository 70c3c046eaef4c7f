#pragma once
#include <cmath>
#include <charconv>
#include <cstdint>
#include <string_view>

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

// A whole decimal number, every character a digit, no larger than `limit`.
inline bool ParseWholeNumber(std::string_view s, uint64_t limit, uint64_t* out) {
  if (s.empty() || s.size() > 20) return false;
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v > limit) return false;
  *out = v;
  return true;
}
