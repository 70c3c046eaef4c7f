#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/api/Services.h"

// What a desktop has of the phone services: no ads (asking for them reports a
// failure, so nobody waits for a callback that never comes), no sharing
// service at all, notifications kept in a list, links opened with the system
// opener.
class DesktopServices : public Services {
 public:
  bool InterstitialSupported() const override { return false; }
  void CacheInterstitial() override;
  bool InterstitialReady() const override { return false; }
  void ShowInterstitial() override;
  bool VideoAdSupported() const override { return false; }
  void ConfigureVideoAd(const std::string&) override {}
  bool VideoAdReady() const override { return false; }
  void ShowVideoAd() override;
  bool CreateSharing() override { return false; }
  bool ShareTargetAvailable(ShareTarget) const override { return false; }
  void OpenTargetCompose(ShareTarget, const std::string&, std::shared_ptr<Bitmap>, const std::string&) override;
  bool ShareSheetAvailable() const override { return false; }
  void OpenShareSheet(const std::string&, const std::string&, bool, std::shared_ptr<Bitmap>) override;
  void OpenSystemCompose(ShareTarget, const std::string&, const std::string&, std::shared_ptr<Bitmap>) override;
  void ScheduleNotification(const ScheduledNotification& n) override;
  void CancelNotification(int id) override;
  std::vector<ScheduledNotification> PendingNotifications() const override { return notifications_; }
  bool OpenLink(const std::string& url) override;
  void CollectGarbage() override {}
  std::vector<ServiceEvent> TakeEvents() override;

 private:
  std::vector<ScheduledNotification> notifications_;
  std::vector<ServiceEvent> events_;
};

// Starts `program` with `args` (no shell: each argument reaches it as one
// argv entry) and does not wait for it; the program is reparented so it
// leaves no zombie. False when it could not be started.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& args);
