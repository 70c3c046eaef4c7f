#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The how-it-works page's symbols: `box_orange_long_button` (caps `l` and
// `r`, a stretchable middle `b`) and the reward-table pictures
// `referral_table_en` and `referral_table_b5`.
std::vector<ArtSymbol> HowItWorksArt();

}  // namespace content
