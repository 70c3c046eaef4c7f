#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The cover's symbols: the background and logo pictures, the credit line,
// the sound-effects and music toggles and the language selector's clip.
std::vector<ArtSymbol> CoverArt();

}  // namespace content
