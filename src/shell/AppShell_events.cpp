/*
 * Drains the platform's queued input into the shell's handlers, then hands over the queued service
 * events. Each input event is first translated to the shell's own event kind, and a kind with no
 * counterpart is dropped. Within one call, input is dispatched before any service event is taken.
 */
#include "core/Runtime.h"
#include "shell/AppShell.h"

namespace {

// The shell's event for a platform event; false for one no handler takes (a
// resize: the driver reads the stage size itself).
bool ShellEventOf(InputEventKind kind, ShellEvent* out) {
  switch (kind) {
    case InputEventKind::TouchBegin: *out = ShellEvent::TouchBegin; return true;
    case InputEventKind::TouchMove: *out = ShellEvent::TouchMove; return true;
    case InputEventKind::TouchEnd: *out = ShellEvent::TouchEnd; return true;
    case InputEventKind::PointerDown: *out = ShellEvent::PointerDown; return true;
    case InputEventKind::PointerUp: *out = ShellEvent::PointerUp; return true;
    case InputEventKind::PointerMove: *out = ShellEvent::PointerMove; return true;
    case InputEventKind::KeyDown: *out = ShellEvent::KeyDown; return true;
    case InputEventKind::KeyUp: *out = ShellEvent::KeyUp; return true;
    case InputEventKind::Activate: *out = ShellEvent::Activate; return true;
    case InputEventKind::Deactivate: *out = ShellEvent::Deactivate; return true;
    case InputEventKind::FocusLost: *out = ShellEvent::FocusLost; return true;
    case InputEventKind::OrientationChanging: *out = ShellEvent::OrientationChange; return true;
    case InputEventKind::Resize: return false;
  }
  return false;
}

}  // namespace

void AppShell::TakePlatformEvents() {
  Platform& p = Runtime::Get();
  // Input and services are independent and either may be absent; a missing one is skipped and the
  // other is still drained.
  if (p.input) {
    for (const InputEvent& e : p.input->TakeEvents()) {
      ShellEvent on;
      // `on` is written only when the translation succeeds, so it must not be read after a false
      // return.
      if (ShellEventOf(e.kind, &on)) Dispatch(on, e);
    }
  }
  if (p.services) {
    for (const ServiceEvent& e : p.services->TakeEvents()) DispatchService(e);
  }
}
