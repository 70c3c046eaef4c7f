#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The tutorial's symbols: the lesson pictures `tutorial_1_en` to
// `tutorial_10_b5`, drawn for a stage 1136 wide, and the forward button
// `button_play2`.
std::vector<ArtSymbol> TutorialArt();

}  // namespace content
