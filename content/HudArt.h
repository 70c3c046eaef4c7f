#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The fight HUD's symbols: the overhead bars and their backing, the player
// and squad-order labels, and the battle hire bar's faces in both languages.
std::vector<ArtSymbol> HudArt();

}  // namespace content
