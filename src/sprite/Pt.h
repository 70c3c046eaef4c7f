#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A point of a frame for another object: held, ridden or created.
struct Pt {
  int32_t l = 1;
  int32_t j = 0;
  int32_t sx = 0;
  int32_t sy = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  double o = 0;
  int32_t ai = 0;
  int32_t facing = 0;
  double vx = 0;
  double vy = 0;
  double vz = 0;
  int32_t int1 = 0;
  int32_t int2 = 0;
  int32_t int3 = 0;
  int32_t ref = -1;
  std::optional<std::string> refName;

  // What a named point lends: the point keeps its own position, tilt and action slot.
  static void CopyRefAttributes(Pt& target, const Pt& source);
};

// A point of the global data file, found by name.
struct PtWithName : Pt {
  std::string name = "no name";
  int32_t i = -1;
  std::string str1;
};
