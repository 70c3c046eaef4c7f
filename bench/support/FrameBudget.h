#pragma once
#include <benchmark/benchmark.h>

#include <chrono>

// One page frame's budget: a frame at the page's display rate. The map runs
// at 58.83 frames a second, every other page at 30.303.
inline constexpr double kMapFrameBudgetMs = 1000 / 58.83;
inline constexpr double kPageFrameBudgetMs = 1000 / 30.303;

// The measured frames' mean wall time beside the budget, as the benchmark's
// counters frame_ms, budget_ms and ratio (above 1: over the budget).
class FrameBudget {
 public:
  explicit FrameBudget(double budget_ms) : budget_ms_(budget_ms) {}

  template <class Frame>
  void Time(Frame&& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    total_ms_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++frames_;
  }

  void Report(benchmark::State& state) const {
    if (frames_ == 0) return;
    const double mean = total_ms_ / frames_;
    state.counters["frame_ms"] = mean;
    state.counters["budget_ms"] = budget_ms_;
    state.counters["ratio"] = mean / budget_ms_;
  }

 private:
  double budget_ms_;
  double total_ms_ = 0;
  long frames_ = 0;
};
