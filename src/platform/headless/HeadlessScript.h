#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/api/Input.h"
#include "platform/api/Services.h"

// A scripted session for the headless runner: one action per line,
//
//   frame N ACTION ARGS...
//
// where N (0-based) is the frame before which the action happens. Actions:
//   touch_begin ID X Y | touch_move ID X Y | touch_end ID X Y
//   pointer_down X Y   | pointer_up X Y    | pointer_move X Y
//   key_down KEY       | key_up KEY        (KEY: a letter a-z, right, left, up,
//                                           down, escape, space, or a key code;
//                                           digit keys by code, e.g. 49 for 1)
//   activate | deactivate
//   turn landscape|landscape_flipped|portrait|portrait_upside_down
//   type TEXT...       (the rest of the line goes into the text field)
//   backspace | return
//   advance_ms MS      (moves the virtual clock on, e.g. to skip a wait)
//   status             (the headless runner writes its status line, as the
//                       frames so far left it, to standard output)
//   service NAME ARGS  (a phone service speaks, one name per ad callback:
//                       interstitial_closed LOCATION, interstitial_failed
//                       LOCATION ERROR..., rewarded_completed LOCATION AMOUNT,
//                       click_failed LOCATION ERROR..., store_completed,
//                       video_will_display, ...; video_status LEVEL CODE;
//                       interstitial_ready 0|1)
// Blank lines and lines starting with '#' are ignored. Coordinates are stage pixels.
struct ScriptAction {
  enum class Kind { Event, Turn, Type, Backspace, Return, AdvanceMs, Service, InterstitialReady, Status } kind =
      Kind::Event;
  InputEvent event{InputEventKind::TouchBegin};
  std::string text;
  double ms = 0;
  ServiceEvent service;  // Service: the callback to queue
  bool ready = false;    // InterstitialReady: whether one is ready from now on
};

class HeadlessScript {
 public:
  // False with "line L: reason" when the text is not a valid script; the
  // script is then left empty.
  bool Parse(const std::string& text, std::string* error);
  bool Load(const std::string& path, std::string* error);

  // The actions of frame N, in script order.
  const std::vector<ScriptAction>& ActionsAt(int64_t frame) const;
  size_t ActionCount() const;

  static constexpr size_t kMaxBytes = 16 * 1024 * 1024;
  static constexpr int64_t kMaxFrame = 100000000;

 private:
  std::map<int64_t, std::vector<ScriptAction>> by_frame_;
};
