#pragma once
#include <cstdint>

// The one generator of a match's own random choices (the depth of the heroes
// and enemies, hurt sounds, ambush spots ...): seeded when the match is set
// up and drawn only by the match, so loading, drawing and music, which use the
// platform's generator, never shift it. SplitMix64: the same seed gives the
// same numbers in every build and on every machine.
class MatchRandom {
 public:
  MatchRandom() = default;
  explicit MatchRandom(uint64_t seed) : state_(seed) {}
  void Seed(uint64_t seed) { state_ = seed; }
  // A number in [0, 1).
  double Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
  }
  uint64_t State() const { return state_; }

 private:
  uint64_t state_ = 1;
};
