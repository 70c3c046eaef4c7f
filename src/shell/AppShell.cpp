#include "shell/AppShell.h"

#include <algorithm>

#include <filesystem>

#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "stage/Story.h"

AppShell::AppShell() {
  // Only StartUp's arrangement: it runs when the first frame is shown.
  startup_pending = true;
}

AppShell::~AppShell() = default;

void AppShell::LoadArt() {
  const std::filesystem::path path = std::filesystem::path(Runtime::Get().package_dir) / kArtPackagePath;
  // A refused file stops here with its reason: no page could be drawn.
  art = ArtLibrary::FromFile(path.string());
}

void AppShell::OnFrame() {
  if (startup_pending) {
    if (!art) LoadArt();
    startup_pending = false;
    // StartUp itself registers the frame handlers, so their first call comes
    // with the next frame.
    StartUp();
    return;
  }
  Dispatch(ShellEvent::EnterFrame, InputEvent{});
}

void AppShell::AddEventListener(ShellEvent on, Handler handler) { listeners.push_back(Listener{on, handler}); }

void AppShell::AddServiceListener(ServiceEventKind on, ServiceHandler handler) {
  service_listeners.push_back(ServiceListener{on, handler});
}

void AppShell::AddAdCallback(AdKind kind, AdEvent event, ServiceHandler handler) {
  service_listeners.push_back(ServiceListener{ServiceEventKind::AdCallback, handler, kind, event});
}

int AppShell::ListenerCount(ShellEvent on) const {
  return static_cast<int>(std::count_if(listeners.begin(), listeners.end(), [on](const Listener& l) { return l.on == on; }));
}

int AppShell::ServiceListenerCount(ServiceEventKind on) const {
  return static_cast<int>(std::count_if(service_listeners.begin(), service_listeners.end(),
                                        [on](const ServiceListener& l) { return l.on == on; }));
}

void AppShell::Dispatch(ShellEvent on, const InputEvent& e) {
  // A handler may register others; those wait for the next event.
  const size_t count = listeners.size();
  for (size_t i = 0; i < count; ++i) {
    if (listeners[i].on == on) (this->*listeners[i].handler)(e);
  }
}

void AppShell::DispatchService(const ServiceEvent& e) {
  const size_t count = service_listeners.size();
  for (size_t i = 0; i < count; ++i) {
    const ServiceListener& l = service_listeners[i];
    if (l.on != e.kind) continue;
    if (l.on == ServiceEventKind::AdCallback && (l.ad_kind != e.ad_kind || l.ad_event != e.ad_event)) continue;
    (this->*l.handler)(e);
  }
}
