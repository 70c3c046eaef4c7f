/*
 * Converts between epoch milliseconds and local calendar fields through localtime_r and mktime,
 * shifting the C library's years since 1900 and months from 0 into full years and months from 1.
 * Failures are traced and give a default LocalTime or 0, and 0 is also a real result for the epoch
 * itself.
 */
#include "platform/headless/LocalCalendar.h"

#include <cmath>
#include <ctime>
#include <string>

#include "platform/api/Trace.h"

namespace {
// time_t covers far more than this; beyond it localtime_r may fail.
constexpr double kMaxEpochSeconds = 8.64e15;
}  // namespace

LocalTime EpochToLocal(double epoch_ms) {
  LocalTime out;
  if (!std::isfinite(epoch_ms) || std::fabs(epoch_ms / 1000.0) > kMaxEpochSeconds) {
    trace::Write("clock: date out of range: " + std::to_string(epoch_ms));
    return out;
  }
  // Floor keeps the milliseconds in 0 to 999 before 1970 too: -1 ms becomes second -1 and
  // millisecond 999.
  double seconds = std::floor(epoch_ms / 1000.0);
  time_t t = static_cast<time_t>(seconds);
  struct tm tm {};
  if (localtime_r(&t, &tm) == nullptr) {
    trace::Write("clock: localtime_r failed for " + std::to_string(epoch_ms));
    return out;
  }
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.millisecond = static_cast<int>(epoch_ms - seconds * 1000.0);
  out.weekday = tm.tm_wday;
  return out;
}

double LocalToEpoch(const LocalTime& t) {
  struct tm tm {};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_isdst = -1;  // let the C library decide summer time for that date
  time_t seconds = mktime(&tm);
  // mktime returns -1 on failure, but also for the second before the epoch, which falls in 1969 or
  // 1970 depending on the time zone.
  if (seconds == static_cast<time_t>(-1) && !(t.year == 1969 || t.year == 1970)) {
    trace::Write("clock: mktime failed for year " + std::to_string(t.year));
    return 0;
  }
  return static_cast<double>(seconds) * 1000.0 + t.millisecond;
}
