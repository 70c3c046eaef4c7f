#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/Services.h"

// Phone services for tests: availability is set by the test, every call is
// counted or recorded, and every callback is fired by the test with Fire.
class HeadlessServices : public Services {
 public:
  // One sharing call: which operation, its target (none for the general
  // sheet), and what it was given.
  enum class ShareCall { TargetAvailable, ToTarget, GenericAvailable, Generic, Compose };
  struct ShareRecord {
    ShareCall call = ShareCall::Generic;
    std::optional<ShareTarget> target;
    std::string subject;
    std::string message;
    std::string link;
    bool option = false;
    std::shared_ptr<Bitmap> picture;
  };

  void StartInterstitial(const std::string& app_id, const std::string& app_signature) override {
    interstitial_starts.push_back({app_id, app_signature});
  }
  bool InterstitialSupported() const override { return interstitial_supported; }
  void CacheInterstitial() override { ++interstitial_cache_calls; }
  bool InterstitialReady() const override { return interstitial_supported && interstitial_ready; }
  void ShowInterstitial() override { ++interstitial_show_calls; }
  bool VideoAdSupported() const override { return video_supported; }
  void ConfigureVideoAd(const std::string& app_id) override { video_app_ids.push_back(app_id); }
  bool VideoAdReady() const override { return video_supported && video_ready; }
  void ShowVideoAd() override { ++video_show_calls; }
  bool CreateSharing() override;
  bool ShareTargetAvailable(ShareTarget target) const override;
  void OpenTargetCompose(ShareTarget target, const std::string& message, std::shared_ptr<Bitmap> picture,
                     const std::string& link) override;
  bool ShareSheetAvailable() const override;
  void OpenShareSheet(const std::string& subject, const std::string& message, bool option,
                    std::shared_ptr<Bitmap> picture) override;
  void OpenSystemCompose(ShareTarget target, const std::string& message, const std::string& link,
                          std::shared_ptr<Bitmap> picture) override;
  void ScheduleNotification(const ScheduledNotification& n) override;
  void CancelNotification(int id) override;
  std::vector<ScheduledNotification> PendingNotifications() const override { return notifications_; }
  bool OpenLink(const std::string& url) override;
  void CollectGarbage() override { ++gc_calls; }
  std::vector<ServiceEvent> TakeEvents() override;

  // Queue a callback, as the native service would on its own: any event, an
  // ad callback with what it carries, a video-ad status.
  void Fire(ServiceEvent e);
  void Fire(AdKind kind, AdEvent event, const std::string& location = kDefaultAdLocation,
            const std::string& error = "", int amount = 0);
  void FireVideoStatus(const std::string& level, const std::string& code);

  bool interstitial_supported = false;
  bool interstitial_ready = false;
  bool video_supported = false;
  bool video_ready = false;
  bool sharing_supported = false;
  // What the sharing service reports: the named services on the device and
  // the general share sheet.
  std::vector<ShareTarget> share_targets;
  bool generic_share = false;
  int sharing_creates = 0;
  int interstitial_cache_calls = 0;
  int interstitial_show_calls = 0;
  int video_show_calls = 0;
  int gc_calls = 0;
  std::vector<std::pair<std::string, std::string>> interstitial_starts;  // app id, signature
  std::vector<std::string> video_app_ids;
  // Every sharing call, questions included, in order (mutable: the
  // questions are const).
  mutable std::vector<ShareRecord> shares;
  std::vector<std::string> opened_links;
  std::vector<int> cancelled_ids;

 private:
  std::vector<ScheduledNotification> notifications_;
  std::vector<ServiceEvent> events_;
};
