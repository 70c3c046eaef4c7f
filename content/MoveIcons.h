#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The super-move buttons "button_move_" + icon number: a round face 100 across
// with a picture of the move, frame 0 usable, frame 1 unusable (greyed).
std::vector<ArtSymbol> MoveIcons();

// The icon numbers that have a picture.
std::vector<int> MoveIconNumbers();

}  // namespace content
