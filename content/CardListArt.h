#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The card list's symbols: the count badge, the selection frame round a
// short card face and the no-card button.
std::vector<ArtSymbol> CardListArt();

}  // namespace content
