#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The options page's symbols: the short orange button, the two notice button
// faces (an icon on the left, room for a caption right of it) and the three
// row icons, each with its "bounds" frame.
std::vector<ArtSymbol> OptionsArt();

}  // namespace content
