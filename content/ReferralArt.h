#pragma once
#include <vector>

#include "platform/display/ArtFile.h"

namespace content {

// The referral pages' symbols: `numpad` (the keypad, then its one-key and
// zero-key lights), `box_cancel_button`, the code box's separator
// `code_backs`, the share picture's background `share_code_back` and the
// eight share buttons of both languages.
std::vector<ArtSymbol> ReferralArt();

}  // namespace content
