#pragma once
#include <string>
#include <string_view>

// Paths that the package, data files and scripts name are resolved inside the
// package folder only: relative, no ".." part, no backslash, no drive letter, no NUL.
// On refusal `reason` (when given) says why.
inline bool IsSafePackagePath(std::string_view path, std::string* reason = nullptr) {
  auto refuse = [&](const char* why) {
    if (reason) *reason = "path \"" + std::string(path) + "\" refused: " + why;
    return false;
  };
  if (path.empty()) return refuse("empty");
  if (path.size() > 4096) return refuse("too long");
  if (path.find('\0') != std::string_view::npos) return refuse("contains a NUL byte");
  if (path.find('\\') != std::string_view::npos) return refuse("contains a backslash");
  if (path.front() == '/') return refuse("absolute");
  if (path.size() > 1 && path[1] == ':') return refuse("names a drive");
  std::string_view rest = path;
  while (true) {
    size_t slash = rest.find('/');
    if (rest.substr(0, slash) == "..") return refuse("leaves the package folder");
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return true;
}
