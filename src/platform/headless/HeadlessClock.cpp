/*
 * Reads and moves a virtual time kept in fractional milliseconds; only the whole reading is
 * floored, so 33.4 reads as 33 while later steps still add to 33.4.
 */
#include "platform/headless/HeadlessClock.h"

#include <cmath>

#include "platform/headless/LocalCalendar.h"

int64_t HeadlessClock::Milliseconds() const { return static_cast<int64_t>(std::floor(now_ms_)); }

LocalTime HeadlessClock::ToLocal(double epoch_ms) const { return EpochToLocal(epoch_ms); }

double HeadlessClock::FromLocal(const LocalTime& t) const { return LocalToEpoch(t); }

void HeadlessClock::Advance(double ms) {
  if (std::isfinite(ms) && ms > 0) now_ms_ += ms;
}

void HeadlessClock::SetMilliseconds(double ms) {
  if (std::isfinite(ms) && ms >= now_ms_) now_ms_ = ms;
}
