// Least bodies of operations whose own sources come later: the banners and
// the fight screen's HUD drops. Each drops
// what exists and nothing more, so the language switch and start-up can call
// them today; the sources that take them over replace these bodies.
#include "core/G.h"
#include "core/Runtime.h"
#include "shell/AppShell.h"

namespace {

void Drop(AppShell& app, std::shared_ptr<DisplayNode>& node) { node = app.RemoveAndNullBitmap(node); }

}  // namespace

void AppShell::CleanReferralAd() {
  Drop(*this, referral_ad_bm);
  referral_ad_bmp.reset();
}

void AppShell::CleanRateAd() {
  Drop(*this, rate_ad_bm);
  rate_ad_bmp.reset();
}
