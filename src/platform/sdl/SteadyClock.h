#pragma once
#include <chrono>

#include "platform/api/Clock.h"

// The real clock of the desktop: milliseconds since the platform started on a
// monotonic clock, and the system's wall clock and time zone.
class SteadyClock : public Clock {
 public:
  SteadyClock() : start_(std::chrono::steady_clock::now()) {}
  int64_t Milliseconds() const override;
  double EpochMilliseconds() const override;
  LocalTime ToLocal(double epoch_ms) const override;
  double FromLocal(const LocalTime& t) const override;

 private:
  std::chrono::steady_clock::time_point start_;
};
