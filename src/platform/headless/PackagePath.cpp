#include "platform/headless/PackagePath.h"

bool IsPackagePath(const std::string& path) {
  if (path.empty() || path.size() > 4096 || path.front() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  for (char ch : path) {
    if (ch == '\0' || ch == '\\') return false;
  }
  return true;
}
