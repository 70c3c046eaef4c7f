#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Small PNG pictures of every colour type at every bit depth it allows, plain
// and interlaced, and those that may carry a transparent colour with one:
// the picture fuzzers' seeds, so that their mutations start from every path
// through the decoder's header. The image data is stored, not compressed, so
// a mutated pixel or filter byte still inflates. Named by what they are.
std::vector<std::pair<std::string, std::vector<uint8_t>>> PngSeeds();
