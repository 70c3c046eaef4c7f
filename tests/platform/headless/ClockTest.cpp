/*
 * Checks how the headless clock moves, how tests may set it, and how it turns epoch milliseconds
 * into calendar fields and back. The stepping tests go through HeadlessPlatform: RunFrame calls
 * the callback first and then moves the clock by one frame at the display's current rate. The
 * calendar tests share a fixture that pins the process time zone to UTC, so their expected values
 * hold on any machine.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <string>

#include "platform/headless/HeadlessPlatform.h"

namespace {

// The clock must carry the fraction of a millisecond from frame to frame. At 58.83 fps a frame
// lasts 16.998 ms, so three frames give 50.994, read as 50; steps cut to 16 would give 48, and
// steps rounded to 17 would give 51.
TEST(HeadlessClock, AdvancesByOneFrameDurationPerFrame) {
  struct Case {
    double fps;
    int frames;
    int64_t want_ms;  // floor(frames * 1000 / fps)
  };
  const Case cases[] = {
      {30.303, 1, 33},      // 33.00003
      {30.303, 3, 99},      // 99.0001
      {30.303, 100, 3300},  // 3300.003
      {58.83, 3, 50},       // 50.994
      {0.1, 2, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    HeadlessPlatform p;
    p.display().SetFrameRate(c.fps);
    std::vector<int64_t> seen;
    for (int i = 0; i < c.frames; ++i) p.RunFrame([&](Platform& pl) { seen.push_back(pl.clock->Milliseconds()); });
    EXPECT_EQ(seen.front(), 0);  // the first frame sees the start
    EXPECT_EQ(p.clock().Milliseconds(), c.want_ms);
  }
}

TEST(HeadlessClock, FrameRateChangeTakesEffectOnTheNextStep) {
  HeadlessPlatform p;
  p.display().SetFrameRate(10);
  // The rate is changed inside the callback, before the clock moves for that same frame, so the
  // step is 1000 / 0.1 = 10000 ms and not the 100 ms of the old rate.
  p.RunFrame([](Platform& pl) { pl.display->SetFrameRate(0.1); });
  EXPECT_EQ(p.clock().Milliseconds(), 10000);
}

TEST(HeadlessClock, RefusedFrameRatesKeepTheCurrentOne) {
  HeadlessPlatform p;
  p.display().SetFrameRate(58.83);
  // None of these gives a usable frame length: zero divides by zero, a negative rate runs time
  // backwards, NaN spreads into the time, and infinity makes a step of no length.
  for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
    p.display().SetFrameRate(bad);
    EXPECT_EQ(p.display().FrameRate(), 58.83) << bad;
  }
}

TEST(HeadlessClock, TestsSetTimeButNeverBackwards) {
  // The constructor argument is the epoch time at clock zero, hence 1000 + 500.5 = 1500.5 below.
  // Milliseconds() drops the fraction while EpochMilliseconds() keeps it.
  HeadlessClock c(1000);
  c.SetMilliseconds(500.5);
  EXPECT_EQ(c.Milliseconds(), 500);
  EXPECT_EQ(c.EpochMilliseconds(), 1500.5);
  c.SetMilliseconds(100);
  c.Advance(-50);
  // NaN compares false with everything, so it needs handling of its own beside the check for
  // negative steps.
  c.Advance(std::nan(""));
  EXPECT_EQ(c.Milliseconds(), 500);
}

class LocalTimeInUtc : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = getenv("TZ");
    had_tz_ = tz != nullptr;
    // The text is copied because the pointer from getenv may stop being valid once setenv changes
    // the variable.
    if (had_tz_) old_tz_ = tz;
    setenv("TZ", "UTC", 1);
    // The C library caches the zone, so tzset must follow each change of TZ, here and in TearDown.
    tzset();
  }
  void TearDown() override {
    if (had_tz_) setenv("TZ", old_tz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  bool had_tz_ = false;
  std::string old_tz_;
};

// Each row is checked in both directions. Weekdays count from Sunday as 0, so Thursday 1 January
// 1970 is 4. The row at -1000 needs rounding down across the epoch, to the last second of 1969.
TEST_F(LocalTimeInUtc, ConvertsBothWays) {
  struct Case {
    double epoch_ms;
    LocalTime t;
  };
  // 2024-01-01 is 1704067200 s; 29 February is 59 days later; 12:34:56 is 45296 s.
  const Case cases[] = {
      {0, {1970, 1, 1, 0, 0, 0, 0, 4}},
      {1709210096789, {2024, 2, 29, 12, 34, 56, 789, 4}},
      {1704067199999, {2023, 12, 31, 23, 59, 59, 999, 0}},
      {-1000, {1969, 12, 31, 23, 59, 59, 0, 3}},
  };
  HeadlessClock clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.epoch_ms);
    LocalTime got = clock.ToLocal(c.epoch_ms);
    EXPECT_EQ(got.year, c.t.year);
    EXPECT_EQ(got.month, c.t.month);
    EXPECT_EQ(got.day, c.t.day);
    EXPECT_EQ(got.hour, c.t.hour);
    EXPECT_EQ(got.minute, c.t.minute);
    EXPECT_EQ(got.second, c.t.second);
    EXPECT_EQ(got.millisecond, c.t.millisecond);
    EXPECT_EQ(got.weekday, c.t.weekday);
    EXPECT_EQ(clock.FromLocal(c.t), c.epoch_ms);
  }
}

TEST_F(LocalTimeInUtc, MonthPastDecemberRollsIntoNextYear) {
  HeadlessClock clock;
  LocalTime t;
  t.year = 2023;
  // Months count from 1, so month 13 of 2023 is January 2024. The time of day stays at its
  // defaults, and the expected midnight relies on those being zero.
  t.month = 13;
  t.day = 1;
  EXPECT_EQ(clock.FromLocal(t), 1704067200000.0);
}

TEST_F(LocalTimeInUtc, DatesOutOfRangeGiveTheDefaultDate) {
  HeadlessClock clock;
  // 1e300 is finite but far beyond any integer second count, so a check for NaN and infinity alone
  // would not catch it.
  for (double bad : {std::nan(""), HUGE_VAL, 1e300}) {
    LocalTime t = clock.ToLocal(bad);
    EXPECT_EQ(t.year, LocalTime{}.year) << bad;
  }
}

}  // namespace
