#pragma once
#include <cstdint>

#include "platform/api/Clock.h"

// A virtual clock: time moves only when the runner advances it by a frame
// duration or a test sets it, so a run gives the same readings every time.
class HeadlessClock : public Clock {
 public:
  // `epoch_at_start_ms`: the wall clock at virtual time 0.
  explicit HeadlessClock(double epoch_at_start_ms = 0) : epoch_at_start_ms_(epoch_at_start_ms) {}

  int64_t Milliseconds() const override;
  double EpochMilliseconds() const override { return epoch_at_start_ms_ + now_ms_; }
  LocalTime ToLocal(double epoch_ms) const override;
  double FromLocal(const LocalTime& t) const override;

  // Moves time forward; negative or non-finite steps are ignored, so the clock never goes back.
  void Advance(double ms);
  // Jumps to `ms` since start when that is not earlier than now.
  void SetMilliseconds(double ms);
  void SetEpochAtStart(double epoch_ms) { epoch_at_start_ms_ = epoch_ms; }
  double ExactMilliseconds() const { return now_ms_; }

 private:
  double now_ms_ = 0;
  double epoch_at_start_ms_;
};
