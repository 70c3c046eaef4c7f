#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The card faces and the game setup's symbols: card00 to card20, each with a
// two-frame part `back` (the tall face of 268 x 435 for the pop-ups and the
// large view, then the short face of 268 x 305 for the card list's grid and
// the setup's card slot; card00 is the face of no card), the hero slot frame
// `select_char_box_b` with its stretchable part `box`, and the stage arrows
// `stage_arrow` (next) and `stage_arrow2` (previous).
std::vector<ArtSymbol> SetupArt();

}  // namespace content
