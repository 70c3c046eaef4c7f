/*
 * Gives elapsed time that never runs backwards, and epoch time that jumps when the system clock is
 * set.
 */
#include "platform/sdl/SteadyClock.h"

#include "platform/headless/LocalCalendar.h"

int64_t SteadyClock::Milliseconds() const {
  using namespace std::chrono;
  // The cast truncates: 1.9 ms after start_ reads as 1.
  return duration_cast<milliseconds>(steady_clock::now() - start_).count();
}

double SteadyClock::EpochMilliseconds() const {
  using namespace std::chrono;
  // Whole milliseconds too, so the double carries no fraction.
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

LocalTime SteadyClock::ToLocal(double epoch_ms) const { return EpochToLocal(epoch_ms); }

double SteadyClock::FromLocal(const LocalTime& t) const { return LocalToEpoch(t); }
