// Least bodies of the ad services' callbacks until the ad offers exist: the
// interstitial callbacks are registered and clear the loading flag; a finished
// ad is only noted.
#include "shell/AppShell.h"

void AppShell::AddDelegateMethods() {
  AddServiceListener(ServiceEventKind::InterstitialCached, &AppShell::onInterstitialCached);
  AddServiceListener(ServiceEventKind::InterstitialFailed, &AppShell::onInterstitialFailed);
  AddServiceListener(ServiceEventKind::InterstitialClicked, &AppShell::onInterstitialEnded);
  AddServiceListener(ServiceEventKind::InterstitialClosed, &AppShell::onInterstitialEnded);
  AddServiceListener(ServiceEventKind::InterstitialDismissed, &AppShell::onInterstitialEnded);
}

void AppShell::onInterstitialCached(const ServiceEvent&) { interstitial_loading = false; }

void AppShell::onInterstitialFailed(const ServiceEvent&) {
  interstitial_loading = false;
  interstitial_error = true;
}

void AppShell::onInterstitialEnded(const ServiceEvent&) { interstitial_done = true; }

void AppShell::handleVideoAdEvent(const ServiceEvent& e) {
  if (e.kind == ServiceEventKind::VideoAdCompleted) reward_ad_done = true;
  reward_ad_loading = false;
}
