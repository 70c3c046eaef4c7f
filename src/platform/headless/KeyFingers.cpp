/*
 * Turns key events into touch events in two steps: OnKey notes which keys are down, then Settle
 * works out where each finger belongs and Place emits only the difference from fingers_. Filter
 * does this for the key events in order, settles once more to pick up anchors changed by
 * SetAnchors, and then refreshes fingers that have been still too long. The touch id of a finger
 * is kFirstId plus its Finger value, so it stays the same from one press to the next.
 */
#include "platform/headless/KeyFingers.h"

namespace {

InputEvent Touch(InputEventKind kind, int id, double x, double y) {
  InputEvent e{kind};
  e.touch_id = id;
  e.x = x;
  e.y = y;
  return e;
}

int Lower(int code) { return code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code; }

}  // namespace

void KeyFingers::SetAnchors(const KeyFingerAnchors& anchors) { anchors_ = anchors; }

void KeyFingers::Filter(std::vector<InputEvent>& events, int64_t now_ms) {
  std::vector<InputEvent> out;
  out.reserve(events.size());
  for (const InputEvent& e : events) {
    out.push_back(e);
    // Folding to lower case lets a key pressed as 'W' and released as 'w' clear the same slot.
    if (e.kind == InputEventKind::KeyDown || e.kind == InputEventKind::KeyUp)
      OnKey(Lower(e.key_code), e.kind == InputEventKind::KeyDown, now_ms, out);
  }
  Settle(now_ms, out);
  for (int f = 0; f < kFingers; ++f) {
    State& s = fingers_[f];
    // Place sets last_ms whenever it begins or moves a finger, so only one that has stayed put for
    // kRefreshMs gets this extra move.
    if (s.down && now_ms - s.last_ms >= kRefreshMs) {
      s.last_ms = now_ms;
      out.push_back(Touch(InputEventKind::TouchMove, kFirstId + f, s.x, s.y));
    }
  }
  events.swap(out);
}

void KeyFingers::OnKey(int code, bool down, int64_t now_ms, std::vector<InputEvent>& out) {
  switch (code) {
    // Arrow and letter have separate slots, so letting go of one keeps the direction while the
    // other is held.
    case keycode::kUp: dirs_[kUp][0] = down; break;
    case 'w': dirs_[kUp][1] = down; break;
    case keycode::kDown: dirs_[kDown][0] = down; break;
    case 's': dirs_[kDown][1] = down; break;
    case keycode::kLeft: dirs_[kLeft][0] = down; break;
    case 'a': dirs_[kLeft][1] = down; break;
    case keycode::kRight: dirs_[kRight][0] = down; break;
    case 'd': dirs_[kRight][1] = down; break;
    case 'j': held_[kAttack] = down; break;
    case 'k': held_[kJump] = down; break;
    case 'l': held_[kGuard] = down; break;
    case 'i': held_[kCommand] = down; break;
    case '1':
    case '2':
    case '3':
    // The digit picks the slot: '3' gives kSuper0 + 2.
    case '4': held_[kSuper0 + code - '1'] = down; break;
    case keycode::kEscape:
      // The tap begins and ends at once and leaves no trace in fingers_, so there is nothing to
      // settle. The key's release does nothing.
      if (down && anchors_.pause.set) {
        out.push_back(Touch(InputEventKind::TouchBegin, kFirstId + kPause, anchors_.pause.x, anchors_.pause.y));
        out.push_back(Touch(InputEventKind::TouchEnd, kFirstId + kPause, anchors_.pause.x, anchors_.pause.y));
      }
      return;
    default: return;
  }
  Settle(now_ms, out);
}

void KeyFingers::Settle(int64_t now_ms, std::vector<InputEvent>& out) {
  auto held = [&](Dir d) { return dirs_[d][0] || dirs_[d][1]; };
  const bool any = held(kUp) || held(kDown) || held(kLeft) || held(kRight);
  // The finger sits 0.6 of the radius out on each axis, with y growing downwards: up and right at
  // radius 100 gives (+60, -60). Opposite directions cancel, which leaves the finger down at the
  // centre.
  const double step = 0.6 * anchors_.stick_r;
  const double dx = (held(kRight) ? 1 : 0) - (held(kLeft) ? 1 : 0);
  const double dy = (held(kDown) ? 1 : 0) - (held(kUp) ? 1 : 0);
  Place(kStick, any && anchors_.stick.set, anchors_.stick.x + step * dx, anchors_.stick.y + step * dy, now_ms, out);
  // Indexed by Finger, so the order must match that enum. The null entries are the stick and
  // pause, which the loop below skips.
  const KeyFingerAnchors::Point* points[kFingers] = {nullptr,          &anchors_.attack,   &anchors_.jump,
                                                     &anchors_.guard,  &anchors_.command,  &anchors_.super[0],
                                                     &anchors_.super[1], &anchors_.super[2], &anchors_.super[3],
                                                     nullptr};
  for (int f = kAttack; f < kPause; ++f) {
    const KeyFingerAnchors::Point& p = *points[f];
    Place(f, held_[f] && p.set, p.x, p.y, now_ms, out);
  }
}

void KeyFingers::Place(int finger, bool want, double x, double y, int64_t now_ms, std::vector<InputEvent>& out) {
  State& s = fingers_[finger];
  const int id = kFirstId + finger;
  if (!want) {
    // Lifts at the last position sent, since the x and y passed in may come from an anchor that is
    // no longer set.
    if (s.down) out.push_back(Touch(InputEventKind::TouchEnd, id, s.x, s.y));
    s.down = false;
    return;
  }
  if (s.down && s.x == x && s.y == y) return;
  out.push_back(Touch(s.down ? InputEventKind::TouchMove : InputEventKind::TouchBegin, id, x, y));
  s = State{true, x, y, now_ms};
}
