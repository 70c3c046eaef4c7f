#pragma once
#include <cmath>

// Frame rates the backends accept: from one frame in 100 s (the background
// rate of 0.1 fits) up to 1000 per second. Anything else keeps the current rate.
inline constexpr double kMinFrameRate = 0.01;
inline constexpr double kMaxFrameRate = 1000;

inline double AcceptFrameRate(double requested, double current) {
  if (!std::isfinite(requested) || requested <= 0) return current;
  if (requested < kMinFrameRate) return kMinFrameRate;
  if (requested > kMaxFrameRate) return kMaxFrameRate;
  return requested;
}
