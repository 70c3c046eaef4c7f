#pragma once
#include <cstdint>

// The platform's general random generator (not the game's shared random table).
class Random {
 public:
  virtual ~Random() = default;
  // A number in [0, 1).
  virtual double Next() = 0;
  virtual void Seed(uint64_t seed) = 0;
  // Bytes from a strong source, for identifiers that must not be guessable.
  virtual void StrongBytes(uint8_t* out, int count) = 0;
};
