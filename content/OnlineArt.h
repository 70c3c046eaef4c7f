#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The online pages' symbols: the name field's frame with its stretchable
// middle `b`, the confirm and unchoose buttons and the white-rimmed cross.
std::vector<ArtSymbol> OnlineArt();

}  // namespace content
