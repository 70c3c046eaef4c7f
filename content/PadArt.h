#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The fight pad's symbols: the stick with its command and order pictures, the
// attack, jump, guard and command buttons, the super-move icons and their
// gauge, and the adjusting page's handles and OK button face.
std::vector<ArtSymbol> PadArt();

}  // namespace content
