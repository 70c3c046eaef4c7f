/*
 * Classifies trace lines by searching for fixed, case-sensitive marks anywhere in the line, and
 * filters longer text by applying that test line by line.
 */
#include "support/DataErrors.h"

#include <sstream>

bool DataError(const std::string& line) {
  for (const char* mark : {"Error!", "WARNING", "undefined", " is null", "no interface sound"})
    if (line.find(mark) != std::string::npos) return true;
  return false;
}

std::vector<std::string> DataErrors(const std::string& text) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (DataError(line)) found.push_back(line);
  return found;
}
