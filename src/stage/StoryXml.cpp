/*
 * Supplies the story readers with forgiving number parsing and with document parsing that reports
 * standard exceptions as an empty result.
 */
#include "stage/StoryXml.h"

#include <cmath>
#include <cstdlib>

namespace storyxml {

double Number(const std::string& text) {
  size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return 0;
  size_t e = text.find_last_not_of(" \t\r\n");
  std::string t = text.substr(b, e - b + 1);
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  // The whole trimmed text has to be a finite number: " 12 " gives 12, "12px" gives 0.
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return 0;
  return v;
}

std::optional<xml::Document> Parse(const std::vector<uint8_t>& bytes, std::string* error) {
  try {
    return xml::Parse(std::span<const uint8_t>(bytes.data(), bytes.size()));
  } catch (const std::exception& ex) {
    if (error) *error = ex.what();
    return std::nullopt;
  }
}

}  // namespace storyxml
