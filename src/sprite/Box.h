#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Boxes come anchored (l, j, centre offset x1/y1, width x2, height y2, depth z1)
// as authored, and resolved (extents relative to the root) after pose calculation.

// Attack box.
struct Box {
  int32_t l = 1;
  int32_t j = 0;
  int32_t x1 = 0;
  int32_t x2 = 150;
  int32_t y1 = 0;
  int32_t y2 = 150;
  int32_t z1 = 60;
  int32_t z2 = 0;
  int32_t ref = -1;
  std::optional<std::string> refName;
};

// Body box.
struct Body {
  int32_t l = 1;
  int32_t j = 0;
  int32_t x1 = 0;
  int32_t x2 = 110;
  int32_t y1 = 0;
  int32_t y2 = 240;
  int32_t z1 = 60;
  int32_t z2 = 0;
  int32_t cx = 0;
  int32_t cy = 0;
  int32_t w = 0;
  int32_t h = 0;
  int32_t t = 0;
  double g0 = 0;
  double g1 = 0;
};
