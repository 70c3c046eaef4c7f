#include <cmath>

#include "core/G.h"
#include "core/Main.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"
#include "world/GamePlay.h"

namespace {

int64_t NowMs() {
  const Clock* clock = Runtime::Get().clock;
  return clock ? clock->Milliseconds() : 0;
}

int Floor(double v) { return static_cast<int>(std::floor(v)); }

bool Rotated(Orientation o) { return o == Orientation::Landscape || o == Orientation::LandscapeFlipped; }

// Come-back reminders: id and delay in units of oneweek_s.
struct Reminder {
  int id;
  double weeks;
};
constexpr Reminder kReminders[] = {{8191, 0.3}, {8192, 1}, {8193, 2}, {8194, 4}, {8195, 8}, {8196, 16}};
constexpr int kTrainingReminder = 4096;

}  // namespace

// ---- pointer state

void AppShell::PointerFrameStep() {
  if (touchcount != 0 && !touchdownexperienced) touchdownexperienced = true;
  if (touch_to_be_up == 1) {
    touch_to_be_up = 2;
  } else if (touch_to_be_up == 2) {
    touch_to_be_up = 0;
    touchcount = 0;
  }
  touchcount0 = touchcount1;
  touchcount1 = touchcount;
}

// A finger or the primary pointer going down: the shared pointer is pressed there.
void AppShell::PressPointer(const InputEvent& e) {
  touchdownexperienced = false;
  touch_to_be_up = 0;
  touchcount = 1;
  begin_touch_time = static_cast<uint32_t>(NowMs());
  touchx = Floor(e.x);
  touchy = Floor(e.y);
}

// A release that no frame saw pressed is held back one frame, so the press
// is seen before it.
void AppShell::ReleasePointer(const InputEvent& e) {
  if (!touchdownexperienced) {
    touch_to_be_up = 1;
  } else {
    touchcount = 0;
  }
  touchx = Floor(e.x);
  touchy = Floor(e.y);
}

void AppShell::onTouchBegin(const InputEvent& e) {
  PressPointer(e);
  if (static_cast<int>(tap_x.size()) <= tap_no) {
    tap_x.resize(tap_no + 1);
    tap_y.resize(tap_no + 1);
  }
  tap_x[tap_no] = touchx;
  tap_y[tap_no] = touchy;
  ++tap_no;
  tx[e.touch_id] = touchx;
  ty[e.touch_id] = touchy;
  td[e.touch_id] = 0;
  tt[e.touch_id] = static_cast<uint32_t>(NowMs());
}

void AppShell::onTouchEnd(const InputEvent& e) {
  ReleasePointer(e);
  if (tx.count(e.touch_id)) {
    tx[e.touch_id] = touchx;
    ty[e.touch_id] = touchy;
    td[e.touch_id] = -1;
  }
}

void AppShell::onTouchMove(const InputEvent& e) {
  // The keyboard's fingers move without any pointer having moved first.
  if (!noNeedTouchMoveEvent && e.touch_id < kKeyFingerFirstId) return;
  touchcount = 1;
  touchx = Floor(e.x);
  touchy = Floor(e.y);
  tx[e.touch_id] = touchx;
  ty[e.touch_id] = touchy;
  tt[e.touch_id] = static_cast<uint32_t>(NowMs());
}

void AppShell::onDown(const InputEvent& e) {
  PressPointer(e);
  touched = true;
}

void AppShell::onUp(const InputEvent& e) {
  released = true;
  ReleasePointer(e);
}

void AppShell::onMove(const InputEvent& e) {
  noNeedTouchMoveEvent = true;
  touchx = Floor(e.x);
  touchy = Floor(e.y);
}

// The shell has a handler for every input kind it is sent, and these four
// change nothing: a tap arrives as a touch begin and end and a click as a
// pointer down and up, which the handlers above take, and keys play through
// the fight pad as touches (the backends turn held keys into fingers), not
// as key events.
void AppShell::taphandler(const InputEvent&) {}
void AppShell::onClick(const InputEvent&) {}
void AppShell::OnKeyDown(const InputEvent&) {}
void AppShell::OnKeyUp(const InputEvent&) {}

void AppShell::ClearTouch() {
  tx.clear();
  ty.clear();
  td.clear();
  tt.clear();
  tap_no = 0;
}

// ---- orientation

void AppShell::Init() {
  Platform& p = Runtime::Get();
  Display& display = *p.display;
  const Orientation o = display.CurrentOrientation();
  Main::SetVerticalScreen(o, p.device.full_screen_width, p.device.full_screen_height);
  if (Main::verticalScreen) {
    if (!Rotated(o)) display.RequestOrientation(Orientation::Landscape);
  } else if (Rotated(o)) {
    display.RequestOrientation(Orientation::Portrait);
  }
  AddEventListener(ShellEvent::OrientationChange, &AppShell::orientationChangeListener);
}

void AppShell::orientationChangeListener(const InputEvent& e) {
  // Only the device's two landscape orientations show the game.
  const bool refuse = Main::verticalScreen ? !Rotated(e.orientation) : Rotated(e.orientation);
  if (refuse) Runtime::Get().display->CancelOrientationChange();
}

// ---- lifecycle

void AppShell::RescheduleReminders() {
  Services* services = Runtime::Get().services;
  if (!services || !notificationsReady) return;
  if (Global::training_date) {
    Global::GetNowTime();
    const double now = savevalue::NowEpoch();
    const double seconds = std::floor((savevalue::LocalToEpoch(*Global::training_date) - now) / 1000);
    if (seconds <= 0) services->CancelNotification(kTrainingReminder);
  }
  for (const Reminder& r : kReminders) services->CancelNotification(r.id);
  const double now = savevalue::NowEpoch();
  for (const Reminder& r : kReminders) {
    ScheduledNotification n;
    n.id = r.id;
    n.title = Txt("game_title");
    n.body = Txt("comeback_notification");
    n.fire_epoch_ms = now + r.weeks * oneweek_s * 1000.0;
    services->ScheduleNotification(n);
  }
}

void AppShell::PauseRunningFight() {
  if (page != c_play || gamepaused || surrendered) return;
  // While a match loads there is no world of this match yet: the previous
  // match's scene or end wait has no say.
  const World* w = loading_state > 0 ? nullptr : GamePlay::world.get();
  if (!w || (!w->playingDrama && w->winWaitC == 0)) {
    gamepaused = true;
    gamepaused_and_quit = 0;
  }
}

void AppShell::Deactivate(const InputEvent&) {
  AllSoundOff();
  game_deactivated = true;
  PauseRunningFight();
  Runtime::Get().display->SetFrameRate(0.1);
  RescheduleReminders();
}

void AppShell::FocusLost(const InputEvent&) { PauseRunningFight(); }

void AppShell::Activate(const InputEvent&) {
  ForceGc();
  game_deactivated = false;
  Runtime::Get().display->SetFrameRate(defaultFrameRate);
  AllSoundRecover();
  RescheduleReminders();
}

// ---- services

void AppShell::System_gc() {
  if (Runtime::Get().services) Runtime::Get().services->CollectGarbage();
}

void AppShell::AllSoundOff() {
  G::AllSoundOff();
  if (G::sfx_on) sfx_paused = true;
}

void AppShell::AllSoundRecover() {
  G::AllSoundRecover();
  if (G::sfx_on) sfx_paused = false;
}

void AppShell::thisAddChild(const std::shared_ptr<DisplayNode>& object, int) {
  if (object) Runtime::Get().display->GetStage().Add(object);
}
