#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The results page's symbols: the portrait backdrop and the faces of its
// "Play Again" and "Next Stage" buttons.
std::vector<ArtSymbol> SummaryArt();

}  // namespace content
