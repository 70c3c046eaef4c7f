#pragma once
#include <cstdint>

// A calendar date and time in the device's local time.
struct LocalTime {
  int year = 1980, month = 1, day = 1;  // month 1..12
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int weekday = 2;  // 0 Sunday .. 6 Saturday
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the application started; never goes backwards.
  virtual int64_t Milliseconds() const = 0;
  // Wall clock: milliseconds since 1970-01-01 UTC.
  virtual double EpochMilliseconds() const = 0;
  // Conversions between the wall clock and the device's local calendar.
  virtual LocalTime ToLocal(double epoch_ms) const = 0;
  virtual double FromLocal(const LocalTime& t) const = 0;
};
