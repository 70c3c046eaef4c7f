#pragma once
#include <string>

// Font names of text fields to font files. "Arial" is the device font and maps to
// DejaVu Sans; glyphs a font lacks (traditional Chinese) come from the fallback font.
struct FontTable {
  static constexpr const char* kDeviceFont = "Arial";
  static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  // Names `name` (bold or regular face) as the font in `file`.
  static void Register(const std::string& name, bool bold, const std::string& file);
  // The file for a name; an unknown name gets the device font's file.
  static std::string FileFor(const std::string& name, bool bold);
  // Back to the device font alone; also forgets opened fonts.
  static void Reset();
};
