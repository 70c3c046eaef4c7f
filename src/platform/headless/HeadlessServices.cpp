#include "platform/headless/HeadlessServices.h"

#include <algorithm>

#include "platform/api/Trace.h"
#include "platform/headless/WebLink.h"

void HeadlessServices::Share(const std::string& message, const std::string& link, std::shared_ptr<Bitmap> picture) {
  shares.push_back(ShareRecord{message, link, std::move(picture)});
}

void HeadlessServices::ScheduleNotification(const ScheduledNotification& n) {
  // One pending notification per id: scheduling again replaces it.
  std::erase_if(notifications_, [&n](const ScheduledNotification& old) { return old.id == n.id; });
  notifications_.push_back(n);
}

void HeadlessServices::CancelNotification(int id) {
  cancelled_ids.push_back(id);
  std::erase_if(notifications_, [id](const ScheduledNotification& n) { return n.id == id; });
}

bool HeadlessServices::OpenLink(const std::string& url) {
  if (!IsWebLink(url)) {
    trace::Write("services: link refused: " + url.substr(0, 200));
    return false;
  }
  opened_links.push_back(url);
  return true;
}

void HeadlessServices::Fire(ServiceEvent e) { events_.push_back(std::move(e)); }

void HeadlessServices::Fire(ServiceEventKind kind, const std::string& detail) {
  Fire(ServiceEvent::Share(kind, detail));
}

void HeadlessServices::Fire(AdKind kind, AdEvent event, const std::string& location, const std::string& error,
                            int amount) {
  Fire(ServiceEvent::Ad(kind, event, location, error, amount));
}

void HeadlessServices::FireVideoStatus(const std::string& level, const std::string& code) {
  Fire(ServiceEvent::VideoStatus(level, code));
}

std::vector<ServiceEvent> HeadlessServices::TakeEvents() {
  std::vector<ServiceEvent> out;
  out.swap(events_);
  return out;
}
