#pragma once
#include <cstdlib>
#include <filesystem>

// The build's data pack for a benchmark run from anywhere in the build tree:
// KORDAVINE_BUILD_DIR when set, else the nearest folder above holding data/global.dat.
// Empty when there is none.
inline std::filesystem::path BenchPackDir() {
  if (const char* build = std::getenv("KORDAVINE_BUILD_DIR")) return std::filesystem::path(build) / "data";
  for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "data" / "global.dat")) return dir / "data";
    if (dir == dir.parent_path()) break;
  }
  return {};
}
