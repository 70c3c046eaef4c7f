#pragma once
#include <string>

// At most `max_chars` of a line for a message, marked when cut.
inline std::string ShortCut(const std::string& line, size_t max_chars = 80) {
  if (line.size() <= max_chars) return line;
  return line.substr(0, max_chars) + "... (" + std::to_string(line.size()) + " characters)";
}
