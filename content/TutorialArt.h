#pragma once
#include <string>
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The tutorial's symbols: the lesson pictures `tutorial_1_en` to
// `tutorial_10_b5`, drawn for a stage 1136 wide, and the forward button
// `button_play2`.
std::vector<ArtSymbol> TutorialArt();

// What the status-bar lesson says of the tags over the heads, in English or
// the other language: the colours the fight's tags wear.
std::string TagColoursText(bool en);

}  // namespace content
