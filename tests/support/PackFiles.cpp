/*
 * Finds the data pack, with the environment variable taking precedence over the compiled-in
 * folder, and reads whole files from it, throwing when one cannot be opened.
 */
#include "support/PackFiles.h"

#include <cstdlib>
#include <iterator>
#include <fstream>
#include <stdexcept>

std::filesystem::path PackDir() {
  if (const char* build = std::getenv("KORDAVINE_BUILD_DIR")) return std::filesystem::path(build) / "data";
  return KORDAVINE_PACK_DIR;
}

std::vector<uint8_t> ReadPackFile(const std::string& relative) {
  const auto path = PackDir() / relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing pack file " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
