#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The top bar's four buttons and the hero list's symbols: the close cross,
// the selection light, the lock, the two panel buttons, the portrait cover
// and the rank star.
std::vector<ArtSymbol> HeroListArt();

}  // namespace content
