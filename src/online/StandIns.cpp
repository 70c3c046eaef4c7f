// Least online pages and banners until the online sources replace them; each
// page hands the player back to the game map (the two the top bar opens after
// a close cross), so nothing is stuck on a page that is not built.
#include "core/G.h"
#include "data/Global.h"
#include "core/Runtime.h"
#include "shell/AppShell.h"

// ---- pages

void AppShell::ReferHowItWorksRun() { SetPage(referfriend_return_page); }
void AppShell::FriendListRun() { SetPage(c_gamemap); }

// ---- banners: the geometry and the showing flags; no picture is drawn yet

void AppShell::ShowReferralAd() {
  if (ad_w == 0 || ad_h == 0) AdSize();
  showing_referral_ad = true;
}

void AppShell::ShowRateAd() {
  if (ad_w == 0 || ad_h == 0) AdSize();
  showing_rate_ad = true;
}

void AppShell::DestroyReferralAd() {
  RemoveChildIfContainsBitmap(referral_ad_bm);
  showing_referral_ad = false;
}

void AppShell::DestroyRateAd() {
  RemoveChildIfContainsBitmap(rate_ad_bm);
  showing_rate_ad = false;
}

void AppShell::ReferralAdRun() {}
void AppShell::RateAdRun() {}

namespace {

// A new press below the banner line while no pop-up is pending.
bool PressOnBanner(AppShell& a) {
  const bool pending = !a.alertmsg.empty() || !a.getcard_card_id.empty() || a.gethero_hero_id;
  return !pending && a.touchcount != 0 && a.touchcount0 == 0 && a.touchy > a.ad_y;
}

}  // namespace

void AppShell::ReferralAdCheckPress() {
  if (!PressOnBanner(*this)) return;
  touchcount0 = touchcount;
  G::PlaySfx(G::_sfx_click);
  if (page == c_gamemap) LeaveGameMap();
  ButtonsClear();
  UIClear();
  UITextClear();
  gamesetup_hero.clear();
  gamesetup_hero_assigned_to.clear();
  SetPage(c_referhowitworks);
}

void AppShell::RateAdCheckPress() {
  if (!PressOnBanner(*this)) return;
  touchcount0 = touchcount;
  G::PlaySfx(G::_sfx_click);
  Services* services = Runtime::Get().services;
  const std::string& link = Global::isCN ? download_page_link : rate_link;
  if (services && !link.empty()) services->OpenLink(link);
}
