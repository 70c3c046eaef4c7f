#pragma once
#include <cstdint>
#include <vector>

// Mono 16-bit samples encoded as a constant-bit-rate MP3 stream.
std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& samples, int rate);
