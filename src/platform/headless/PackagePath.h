#pragma once
#include <string>

// A path inside the package folder: relative, no "." or ".." parts, no empty
// parts, no NUL or backslash. Data files name sounds and pictures, so a name
// must never reach outside the folder.
bool IsPackagePath(const std::string& path);
