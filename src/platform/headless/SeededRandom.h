#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/api/Random.h"

// The platform random of both backends: a seedable xoshiro256** generator.
// Tests inject the values the next draws return, ahead of the generator.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(uint64_t seed = 1) { Seed(seed); }
  double Next() override;
  void Seed(uint64_t seed) override;
  void StrongBytes(uint8_t* out, int count) override;

  void Inject(const std::vector<double>& values) { injected_.insert(injected_.end(), values.begin(), values.end()); }

 private:
  uint64_t NextBits();
  uint64_t s_[4] = {};
  std::deque<double> injected_;
};
