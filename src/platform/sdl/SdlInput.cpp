/*
 * Turns SDL events into queued game events, and edits the text of the desktop's text field.
 * Translate sends each event down the mouse, finger, key, window or orientation path, and the
 * paths append to one queue in arrival order until TakeEvents empties it. The platform offers each
 * event to SdlTextInput::Handle first and ignores its result, so a Backspace typed into the field
 * is also queued as a key. The field takes typing only after Show and then Focus.
 */
#include "platform/sdl/SdlInput.h"

#include <cmath>

#include "platform/headless/Utf8Cap.h"

// The swap leaves queue_ empty, so an event is handed out once. The key-finger filter runs even on
// an empty batch, with time 0 until a clock is set.
std::vector<InputEvent> SdlInput::TakeEvents() {
  std::vector<InputEvent> out;
  out.swap(queue_);
  fingers_.Filter(out, clock_ ? clock_->Milliseconds() : 0);
  return out;
}

void SdlInput::Add(InputEventKind kind, int id, double x, double y) {
  InputEvent ev{kind};
  ev.touch_id = id;
  ev.x = x;
  ev.y = y;
  queue_.push_back(ev);
}

// Several window events can report one change (restored, exposed, focus gained), so only a real
// change of state is queued. True means newly active, which makes the run loop show a frame
// without waiting.
bool SdlInput::SetActive(bool active) {
  if (active == active_) return false;
  active_ = active;
  queue_.push_back(InputEvent{active ? InputEventKind::Activate : InputEventKind::Deactivate});
  return active;
}

void SdlInput::TranslateMouse(const SDL_Event& e) {
  // Mouse events SDL made from a finger: the finger already gave its touch
  // events, so they feed only the primary pointer.
  bool from_touch = (e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID;
  if (e.type == SDL_MOUSEMOTION) {
    // A mouse moving with no button held is no touch: it moves the pointer only.
    if (mouse_down_ && !from_touch) Add(InputEventKind::TouchMove, 0, e.motion.x, e.motion.y);
    Add(InputEventKind::PointerMove, 0, e.motion.x, e.motion.y);
    return;
  }
  if (e.button.button != SDL_BUTTON_LEFT) return;
  double x = e.button.x, y = e.button.y;
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    if (!from_touch) {
      mouse_down_ = true;
      Add(InputEventKind::TouchBegin, 0, x, y);
    }
    Add(InputEventKind::PointerDown, 0, x, y);
  } else {
    // A release whose press was never seen ends no touch, so touch 0 gets no end without a begin.
    if (!from_touch && mouse_down_) {
      mouse_down_ = false;
      Add(InputEventKind::TouchEnd, 0, x, y);
    }
    Add(InputEventKind::PointerUp, 0, x, y);
  }
}

void SdlInput::TranslateFinger(const SDL_Event& e) {
  // Positions are shares of the stage, already mapped from the window by the caller: 0.5 on a
  // stage 1280 wide gives 640.
  double x = e.tfinger.x * stage_w_;
  double y = e.tfinger.y * stage_h_;
  SDL_FingerID f = e.tfinger.fingerId;
  if (e.type == SDL_FINGERDOWN) {
    int id = next_finger_id_++;
    // Ids start again at 1, not 0, because 0 is the mouse; the wrap also keeps the int from
    // overflowing.
    if (next_finger_id_ > (1 << 30)) next_finger_id_ = 1;
    finger_ids_[f] = id;
    Add(InputEventKind::TouchBegin, id, x, y);
    return;
  }
  auto it = finger_ids_.find(f);
  // A move or lift of a finger whose press was not seen has no id and is dropped.
  if (it == finger_ids_.end()) return;
  if (e.type == SDL_FINGERMOTION) {
    Add(InputEventKind::TouchMove, it->second, x, y);
  } else {
    Add(InputEventKind::TouchEnd, it->second, x, y);
    finger_ids_.erase(it);
  }
}

bool SdlInput::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateMouse(e);
      return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TranslateFinger(e);
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key is queued once; the text field sees the repeats itself, so holding Backspace
      // keeps deleting.
      if (e.key.repeat) return false;
      InputEvent ev{e.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp};
      ev.key_code = e.key.keysym.sym;  // the values of `keycode`
      queue_.push_back(ev);
      return false;
    }
    case SDL_APP_DIDENTERFOREGROUND:
      return SetActive(true);
    case SDL_APP_WILLENTERBACKGROUND:
      SetActive(false);
      return false;
    case SDL_WINDOWEVENT:
      // A desktop window is in the background only while nobody can see it:
      // one beside another keeps drawing, and losing the keyboard only
      // pauses a fight.
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return SetActive(true);
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetActive(false);
          return false;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          queue_.push_back(InputEvent{InputEventKind::FocusLost});
          return false;
        default:
          return false;
      }
    case SDL_DISPLAYEVENT:
      if (e.display.event == SDL_DISPLAYEVENT_ORIENTATION) {
        InputEvent ev{InputEventKind::OrientationChanging};
        switch (e.display.data1) {
          case SDL_ORIENTATION_LANDSCAPE_FLIPPED: ev.orientation = Orientation::LandscapeFlipped; break;
          case SDL_ORIENTATION_PORTRAIT: ev.orientation = Orientation::Portrait; break;
          case SDL_ORIENTATION_PORTRAIT_FLIPPED: ev.orientation = Orientation::PortraitUpsideDown; break;
          // Landscape and an unknown orientation both end up here.
          default: ev.orientation = Orientation::Landscape; break;
        }
        queue_.push_back(ev);
      }
      return false;
    default:
      return false;
  }
}

void SdlTextInput::Show(double px, double py, double w, double h, const std::string& text, int max_chars) {
  x = px;
  y = py;
  width = w;
  height = h;
  max_chars_ = max_chars;
  text_ = CapUtf8(text, max_chars);
  returned_ = false;
  visible_ = true;
  SDL_Rect r{static_cast<int>(px), static_cast<int>(py), static_cast<int>(w), static_cast<int>(h)};
  SDL_SetTextInputRect(&r);
}

void SdlTextInput::Hide() {
  // text_ is left alone, so Text still answers after the field is hidden.
  if (focused_) SDL_StopTextInput();
  visible_ = false;
  focused_ = false;
  returned_ = false;
}

void SdlTextInput::Focus() {
  if (!visible_ || focused_) return;
  SDL_StartTextInput();
  focused_ = true;
}

// Reading clears the flag, so one press of Return is reported once.
bool SdlTextInput::TakeReturn() {
  bool r = returned_;
  returned_ = false;
  return r;
}

bool SdlTextInput::Handle(const SDL_Event& e) {
  // This stands before the visibility test and lets the event go on. The field stays shown with
  // its text, but takes no typing until Focus is called again.
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
    SDL_StopTextInput();
    focused_ = false;
  }
  if (!visible_ || !focused_) return false;
  if (e.type == SDL_TEXTINPUT) {
    // The cap covers old and new text together, as one event can bring several characters.
    text_ = CapUtf8(text_ + e.text.text, max_chars_);
    return true;
  }
  if (e.type == SDL_KEYDOWN) {
    SDL_Keycode k = e.key.keysym.sym;
    if (k == SDLK_BACKSPACE) {
      PopUtf8(text_);
      return true;
    }
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
      returned_ = true;
      return true;
    }
  }
  return false;
}
