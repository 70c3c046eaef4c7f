#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The wide backdrops of the bottom banners and the referral pages' hero
// strip: `cover_back` (dusk blue) and `cover_back2` (warm gold). Their middle
// band is what a strip shows.
std::vector<ArtSymbol> NoticeArt();

}  // namespace content
