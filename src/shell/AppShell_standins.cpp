// Least bodies of operations whose own sources come later: the game map's
// icon drops, the banners and the fight screen's HUD drops. Each drops
// what exists and nothing more, so the language switch and start-up can call
// them today; the sources that take them over replace these bodies.
#include <cstdint>

#include "core/G.h"
#include "core/Runtime.h"
#include "shell/AppShell.h"

namespace {

void Drop(AppShell& app, std::shared_ptr<DisplayNode>& node) { node = app.RemoveAndNullBitmap(node); }

void DropAll(AppShell& app, std::vector<std::shared_ptr<DisplayNode>>& nodes, size_t limit = SIZE_MAX) {
  for (size_t i = 0; i < nodes.size() && i < limit; ++i) Drop(app, nodes[i]);
  nodes.clear();
}

}  // namespace

void AppShell::RemoveIcons() {
  Drop(*this, act_dots_bm);
  act_dots_bmps.clear();
  Drop(*this, act_text);
  Drop(*this, box_text);
  RemoveBoxContent();
  RemoveBoxContentText();
  box_stage_icons_bmps.clear();
  DropAll(*this, icon_bms);
  icon_bmps.clear();
  DropAll(*this, icon_text_bms);
  icon_text_bmps.clear();
}

void AppShell::RemoveBoxContent() { Drop(*this, box_content_bm); }

void AppShell::RemoveBoxContentText() { Drop(*this, box_content_text); }

void AppShell::CleanReferralAd() {
  Drop(*this, referral_ad_bm);
  referral_ad_bmp.reset();
}

void AppShell::CleanRateAd() {
  Drop(*this, rate_ad_bm);
  rate_ad_bmp.reset();
}
