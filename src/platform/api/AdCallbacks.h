/*
 * Describes the ad callbacks as one compile-time table keyed by kind and event, which
 * FindAdCallback searches. The wording of AdKindName and AdEventName is separate from the row
 * names: the kind in "more_apps_cached" reads "more-apps page" there. All of it is constant data,
 * so the returned pointers and texts stay valid for the whole run and nothing has to be set up
 * first.
 */
#pragma once
#include <array>
#include <string>

#include "platform/api/Services.h"

// The callbacks of the interstitial-ad service, in the order the game
// registers them, with what each carries and the names a script and the
// trace use for it.
struct AdCallback {
  // Kind and event together are the key, and no pair occurs twice in the table.
  AdKind kind;
  AdEvent event;
  // Written out by hand, not built from the enums: FailedToLoad appears as "failed", and the pair
  // of Any and ClickNotRecorded is "click_failed".
  const char* name;  // a script's name: <kind>_<event>
  // The rows give these three flags in this order. Only "store_completed" and "video_will_display"
  // carry no location, only "rewarded_completed" carries an amount, and the error flag is set on
  // the failure rows.
  bool location, error, amount;
};

// The count must follow the rows. A row too many does not compile, but a row too few does, and
// leaves a zeroed entry whose name is null.
inline constexpr std::array<AdCallback, 24> kAdCallbacks{{
    {AdKind::Interstitial, AdEvent::FailedToLoad, "interstitial_failed", true, true, false},
    {AdKind::Interstitial, AdEvent::Clicked, "interstitial_clicked", true, false, false},
    {AdKind::Interstitial, AdEvent::Closed, "interstitial_closed", true, false, false},
    {AdKind::Interstitial, AdEvent::Dismissed, "interstitial_dismissed", true, false, false},
    {AdKind::Interstitial, AdEvent::Cached, "interstitial_cached", true, false, false},
    {AdKind::Interstitial, AdEvent::Displayed, "interstitial_displayed", true, false, false},
    {AdKind::MoreApps, AdEvent::FailedToLoad, "more_apps_failed", true, true, false},
    {AdKind::MoreApps, AdEvent::Clicked, "more_apps_clicked", true, false, false},
    {AdKind::MoreApps, AdEvent::Closed, "more_apps_closed", true, false, false},
    {AdKind::MoreApps, AdEvent::Dismissed, "more_apps_dismissed", true, false, false},
    {AdKind::MoreApps, AdEvent::Cached, "more_apps_cached", true, false, false},
    {AdKind::MoreApps, AdEvent::Displayed, "more_apps_displayed", true, false, false},
    {AdKind::Any, AdEvent::ClickNotRecorded, "click_failed", true, true, false},
    {AdKind::RewardedVideo, AdEvent::FailedToLoad, "rewarded_failed", true, true, false},
    {AdKind::RewardedVideo, AdEvent::Clicked, "rewarded_clicked", true, false, false},
    {AdKind::RewardedVideo, AdEvent::Closed, "rewarded_closed", true, false, false},
    {AdKind::RewardedVideo, AdEvent::Completed, "rewarded_completed", true, false, true},
    {AdKind::RewardedVideo, AdEvent::Cached, "rewarded_cached", true, false, false},
    {AdKind::RewardedVideo, AdEvent::Dismissed, "rewarded_dismissed", true, false, false},
    {AdKind::RewardedVideo, AdEvent::Displayed, "rewarded_displayed", true, false, false},
    {AdKind::StoreSheet, AdEvent::FlowCompleted, "store_completed", false, false, false},
    {AdKind::Video, AdEvent::AboutToDisplay, "video_will_display", false, false, false},
    {AdKind::NativeAd, AdEvent::Cached, "native_cached", true, false, false},
    {AdKind::NativeAd, AdEvent::FailedToLoad, "native_failed", true, true, false},
}};

inline const char* AdKindName(AdKind k) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point here
  // when a kind is added; a value without a case gets "?".
  switch (k) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::MoreApps: return "more-apps page";
    case AdKind::Any: return "any ad";
    case AdKind::RewardedVideo: return "rewarded video";
    case AdKind::StoreSheet: return "store sheet";
    case AdKind::Video: return "video";
    case AdKind::NativeAd: return "native ad";
  }
  return "?";
}

inline const char* AdEventName(AdEvent e) {
  switch (e) {
    case AdEvent::FailedToLoad: return "failed to load";
    case AdEvent::Clicked: return "clicked";
    case AdEvent::Closed: return "closed";
    case AdEvent::Dismissed: return "dismissed";
    case AdEvent::Cached: return "cached";
    case AdEvent::Displayed: return "displayed";
    case AdEvent::ClickNotRecorded: return "click not recorded";
    case AdEvent::Completed: return "completed";
    case AdEvent::FlowCompleted: return "flow completed";
    case AdEvent::AboutToDisplay: return "about to display";
  }
  // Reached only by a value that has no case above, so the result is never null and can go
  // straight into a message.
  return "?";
}

// The row of a callback, or null for a pair the service never sends.
inline const AdCallback* FindAdCallback(AdKind kind, AdEvent event) {
  // Since the pairs are unique, the first match is the only one and the order of the rows does not
  // affect the lookup.
  for (const AdCallback& c : kAdCallbacks)
    if (c.kind == kind && c.event == event) return &c;
  // Video with Clicked, for example, has no row, so the pointer has to be tested before its fields
  // are read.
  return nullptr;
}
