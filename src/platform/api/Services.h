#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Bitmap;

enum class ServiceEventKind {
  AdCallback,     // a callback of the interstitial-ad service
  VideoAdStatus,  // a status event of the video-ad service
};

// What an interstitial-ad service callback is about, and what happened.
enum class AdKind { Interstitial, MoreApps, Any, RewardedVideo, StoreSheet, Video, NativeAd };
enum class AdEvent {
  FailedToLoad,
  Clicked,
  Closed,
  Dismissed,
  Cached,
  Displayed,
  ClickNotRecorded,
  Completed,
  FlowCompleted,
  AboutToDisplay,
};

struct ServiceEvent {
  ServiceEventKind kind = ServiceEventKind::AdCallback;
  // An ad callback: its kind and event, and what the event carries.
  AdKind ad_kind = AdKind::Interstitial;
  AdEvent ad_event = AdEvent::Cached;
  std::string location;
  std::string error;
  int amount = 0;
  // A video-ad status event: the level names the service that sent it.
  std::string level;
  std::string code;

  static ServiceEvent Ad(AdKind kind, AdEvent event, std::string location = "", std::string error = "",
                         int amount = 0) {
    ServiceEvent e;
    e.kind = ServiceEventKind::AdCallback;
    e.ad_kind = kind;
    e.ad_event = event;
    e.location = std::move(location);
    e.error = std::move(error);
    e.amount = amount;
    return e;
  }
  static ServiceEvent VideoStatus(std::string level, std::string code) {
    ServiceEvent e;
    e.kind = ServiceEventKind::VideoAdStatus;
    e.level = std::move(level);
    e.code = std::move(code);
    return e;
  }
};

// The placement every ad request uses, and the level text of the video-ad
// service's own status events.
inline constexpr const char* kDefaultAdLocation = "Default";
inline constexpr const char* kVideoAdLevel = "VideoAd";

// The social services a share can go to by name.
enum class ShareTarget { Twitter, Facebook, SinaWeibo };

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
  // Social sharing. Start-up creates the service; false when the platform has
  // none. Every opening call returns at once and no result ever comes back.
  virtual bool CreateSharing() = 0;
  // Android: whether the named service is on the device, and its compose view.
  virtual bool ShareTargetAvailable(ShareTarget target) const = 0;
  virtual void OpenTargetCompose(ShareTarget target, const std::string& message, std::shared_ptr<Bitmap> picture,
                             const std::string& link) = 0;
  // The device's general share sheet.
  virtual bool ShareSheetAvailable() const = 0;
  virtual void OpenShareSheet(const std::string& subject, const std::string& message, bool option,
                            std::shared_ptr<Bitmap> picture) = 0;
  // Other builds: the system's social compose sheet of a named service; an
  // empty link adds none.
  virtual void OpenSystemCompose(ShareTarget target, const std::string& message, const std::string& link,
                                  std::shared_ptr<Bitmap> picture) = 0;
  // Local notifications
  virtual void ScheduleNotification(const ScheduledNotification& n) = 0;
  virtual void CancelNotification(int id) = 0;
  virtual std::vector<ScheduledNotification> PendingNotifications() const = 0;
  // Opens an http or https link in the browser or store; false when refused.
  virtual bool OpenLink(const std::string& url) = 0;
  virtual void CollectGarbage() = 0;
  virtual std::vector<ServiceEvent> TakeEvents() = 0;
};
