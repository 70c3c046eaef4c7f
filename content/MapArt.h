#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The game map's symbols: the page dots, the two paging arrows, the mode
// icons (a normal and a chosen look each), the tick of a cleared mode and
// the marker of the mode to play next in both languages; the stage buttons
// of the stage box and the introduction's hole and pointing finger.
std::vector<ArtSymbol> MapArt();

}  // namespace content
