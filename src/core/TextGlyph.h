#pragma once

// Short glyphs put inside texts. Equal values stay separate names: which one
// stands is decided by the rule in force, not by the text.
struct TextGlyph {
  static constexpr const char* C_to = ">";
  static constexpr const char* C_to_zero = "!!!";
  static constexpr const char* C_drop = "!!!";
  static constexpr const char* C_stop = "!";
  static constexpr const char* C_ally = "@";
  static constexpr const char* C_AD = "x";
  static constexpr const char* C_mult = "x";
  static constexpr const char* C_rise = "+";
};
