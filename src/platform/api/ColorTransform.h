#pragma once

// Per-channel multiply then add, applied to unpremultiplied colour: out = in * mul + offset.
// Offsets are in 0..255 units.
struct ColorTransform {
  double red_mul = 1, green_mul = 1, blue_mul = 1, alpha_mul = 1;
  double red_offset = 0, green_offset = 0, blue_offset = 0, alpha_offset = 0;

  bool IsIdentity() const {
    return red_mul == 1 && green_mul == 1 && blue_mul == 1 && alpha_mul == 1 && red_offset == 0 &&
           green_offset == 0 && blue_offset == 0 && alpha_offset == 0;
  }
  bool operator==(const ColorTransform&) const = default;
};
