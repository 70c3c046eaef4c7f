#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The package folder the build wrote, and its files' bytes.
std::filesystem::path PackDir();
std::vector<uint8_t> ReadPackFile(const std::string& relative);
