#pragma once
#include "core/DecodedPicture.h"
#include "core/WorkTicket.h"

// The cover's own state beside the selector and toggle fields it shares with
// the tutorial pages on AppShell.
struct CoverState {
  // Widget ids of the cover.
  static constexpr int kVeilId = 99;
  static constexpr int kBackgroundId = 100;
  static constexpr int kLogoId = 101;
  static constexpr int kPromptId = 102;
  static constexpr int kCreditId = 103;
  static constexpr int kVersionId = 107;

  // Music-toggle presses counted towards the hidden skip; lives for the run.
  int begin_skip_count = 0;
  // The background and the logo, decoding off the frame thread from the
  // loading frame on, for the frame that builds the cover.
  WorkTicket<DecodedPicture> background_ahead, logo_ahead;
};
