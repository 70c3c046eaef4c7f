/*
 * Appends one ShareRecord to shares for each sharing call, so availability questions and openings
 * stay in one sequence, and answers the questions from flags that start out false. No call here
 * produces a callback by itself: the Fire overloads all end in one queue, which TakeEvents empties
 * oldest first. Notifications are held as the set still pending, so scheduling and cancelling
 * change what PendingNotifications returns.
 */
#include "platform/headless/HeadlessServices.h"

#include <algorithm>

#include "platform/api/Trace.h"
#include "platform/headless/WebLink.h"

bool HeadlessServices::CreateSharing() {
  ++sharing_creates;
  return sharing_supported;
}

// The question is recorded before the answer is worked out, so it appears in shares even when the
// answer is no. A target listed in share_targets still counts as unavailable while
// sharing_supported is false.
bool HeadlessServices::ShareTargetAvailable(ShareTarget target) const {
  ShareRecord r;
  r.call = ShareCall::TargetAvailable;
  r.target = target;
  shares.push_back(r);
  return sharing_supported && std::find(share_targets.begin(), share_targets.end(), target) != share_targets.end();
}

// Records the call without consulting the availability flags, so an opening for an unavailable
// target shows up too.
void HeadlessServices::OpenTargetCompose(ShareTarget target, const std::string& message, std::shared_ptr<Bitmap> picture,
                                     const std::string& link) {
  ShareRecord r;
  r.call = ShareCall::ToTarget;
  r.target = target;
  r.message = message;
  r.link = link;
  r.picture = std::move(picture);
  shares.push_back(std::move(r));
}

bool HeadlessServices::ShareSheetAvailable() const {
  ShareRecord r;
  r.call = ShareCall::GenericAvailable;
  shares.push_back(r);
  return sharing_supported && generic_share;
}

void HeadlessServices::OpenShareSheet(const std::string& subject, const std::string& message, bool option,
                                    std::shared_ptr<Bitmap> picture) {
  ShareRecord r;
  r.call = ShareCall::Generic;
  r.subject = subject;
  r.message = message;
  r.option = option;
  r.picture = std::move(picture);
  shares.push_back(std::move(r));
}

void HeadlessServices::OpenSystemCompose(ShareTarget target, const std::string& message, const std::string& link,
                                          std::shared_ptr<Bitmap> picture) {
  ShareRecord r;
  r.call = ShareCall::Compose;
  r.target = target;
  r.message = message;
  r.link = link;
  r.picture = std::move(picture);
  shares.push_back(std::move(r));
}

void HeadlessServices::ScheduleNotification(const ScheduledNotification& n) {
  // One pending notification per id: scheduling again replaces it.
  std::erase_if(notifications_, [&n](const ScheduledNotification& old) { return old.id == n.id; });
  notifications_.push_back(n);
}

void HeadlessServices::CancelNotification(int id) {
  // Logged even when no pending notification has this id, so cancelled_ids lists requests, not
  // removals.
  cancelled_ids.push_back(id);
  std::erase_if(notifications_, [id](const ScheduledNotification& n) { return n.id == id; });
}

bool HeadlessServices::OpenLink(const std::string& url) {
  if (!IsWebLink(url)) {
    // The trace gets at most the first 200 bytes, and a refused link never enters opened_links.
    trace::Write("services: link refused: " + url.substr(0, 200));
    return false;
  }
  opened_links.push_back(url);
  return true;
}

void HeadlessServices::Fire(ServiceEvent e) { events_.push_back(std::move(e)); }

void HeadlessServices::Fire(AdKind kind, AdEvent event, const std::string& location, const std::string& error,
                            int amount) {
  Fire(ServiceEvent::Ad(kind, event, location, error, amount));
}

void HeadlessServices::FireVideoStatus(const std::string& level, const std::string& code) {
  Fire(ServiceEvent::VideoStatus(level, code));
}

std::vector<ServiceEvent> HeadlessServices::TakeEvents() {
  std::vector<ServiceEvent> out;
  // The swap leaves the queue empty, so each event is handed out once.
  out.swap(events_);
  return out;
}
