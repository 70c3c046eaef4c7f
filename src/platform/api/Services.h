#pragma once
#include <memory>
#include <string>
#include <vector>

class Bitmap;

enum class ServiceEventKind {
  InterstitialCached,
  InterstitialFailed,
  InterstitialClicked,
  InterstitialClosed,
  InterstitialDismissed,
  VideoAdCompleted,
  VideoAdFailed,
  ShareCompleted,
  ShareCancelled,
};

struct ServiceEvent {
  ServiceEventKind kind;
  std::string detail;
};

struct ScheduledNotification {
  int id = 0;
  std::string title;
  std::string body;
  double fire_epoch_ms = 0;
};

// Native services of a phone. A desktop has no ads and no sharing; tests script
// every callback. Callbacks are queued and taken by the frame driver.
class Services {
 public:
  virtual ~Services() = default;
  // Interstitial ads. Phone builds start the service with their app id and
  // signature; a desktop never starts it.
  virtual void StartInterstitial(const std::string& app_id, const std::string& app_signature) {
    (void)app_id;
    (void)app_signature;
  }
  virtual bool InterstitialSupported() const = 0;
  virtual void CacheInterstitial() = 0;
  virtual bool InterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;
  // Video ads
  virtual bool VideoAdSupported() const = 0;
  virtual void ConfigureVideoAd(const std::string& app_id) = 0;
  virtual bool VideoAdReady() const = 0;
  virtual void ShowVideoAd() = 0;
  // Social sharing
  virtual bool SharingSupported() const = 0;
  virtual void Share(const std::string& message, const std::string& link, std::shared_ptr<Bitmap> picture) = 0;
  // Local notifications
  virtual void ScheduleNotification(const ScheduledNotification& n) = 0;
  virtual void CancelNotification(int id) = 0;
  virtual std::vector<ScheduledNotification> PendingNotifications() const = 0;
  // Opens an http or https link in the browser or store; false when refused.
  virtual bool OpenLink(const std::string& url) = 0;
  virtual void CollectGarbage() = 0;
  virtual std::vector<ServiceEvent> TakeEvents() = 0;
};
