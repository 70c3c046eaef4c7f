/*
 * Passes hand-made SDL events to SdlInput and checks both results of Translate: its return value
 * and the input events it queues. The events are plain structs filled in memory, so no window is
 * opened. A single SdlInput lives through the whole table, which makes the steps one continuous
 * story.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlInput.h"

namespace {

// The rest of the event stays zero, including the window id.
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event App(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Taking the events empties the queue, so a step sees just what its own event added.
std::vector<InputEventKind> Kinds(SdlInput& input) {
  std::vector<InputEventKind> kinds;
  for (const InputEvent& e : input.TakeEvents()) kinds.push_back(e.kind);
  return kinds;
}

}  // namespace

// A window goes to the background when it is hidden or minimised and comes
// back when it is shown again; losing the keyboard to a window beside it is
// only a lost focus, however often it happens.
TEST(SdlInputLifecycle, HiddenOrMinimisedIsTheBackgroundAndFocusLossIsNot) {
  using K = InputEventKind;
  // shows_at_once is the expected return of Translate; in this table it is true exactly where an
  // Activate is expected.
  struct Step {
    const char* what;
    SDL_Event event;
    std::vector<K> kinds;
    bool shows_at_once;
  };
  // The order of the rows matters, as the answer depends on the state before. Hidden right after
  // minimised adds nothing, because the game is already in the background. A focus gain is silent
  // while the window is shown, yet brings the game back when it comes after the phone's background
  // event.
  const Step steps[] = {
      {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), {K::FocusLost}, false},
      {"focus back", Window(SDL_WINDOWEVENT_FOCUS_GAINED), {}, false},
      {"focus lost again", Window(SDL_WINDOWEVENT_FOCUS_LOST), {K::FocusLost}, false},
      {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), {K::Deactivate}, false},
      {"then hidden", Window(SDL_WINDOWEVENT_HIDDEN), {}, false},
      {"restored", Window(SDL_WINDOWEVENT_RESTORED), {K::Activate}, true},
      {"shown while shown", Window(SDL_WINDOWEVENT_SHOWN), {}, false},
      {"hidden", Window(SDL_WINDOWEVENT_HIDDEN), {K::Deactivate}, false},
      {"shown", Window(SDL_WINDOWEVENT_SHOWN), {K::Activate}, true},
      {"minimised again", Window(SDL_WINDOWEVENT_MINIMIZED), {K::Deactivate}, false},
      {"maximised from the task bar", Window(SDL_WINDOWEVENT_MAXIMIZED), {K::Activate}, true},
      {"the phone's background", App(SDL_APP_WILLENTERBACKGROUND), {K::Deactivate}, false},
      {"clicked while in the background", Window(SDL_WINDOWEVENT_FOCUS_GAINED), {K::Activate}, true},
      {"the phone's background again", App(SDL_APP_WILLENTERBACKGROUND), {K::Deactivate}, false},
      {"the phone's foreground", App(SDL_APP_DIDENTERFOREGROUND), {K::Activate}, true},
      {"moved", Window(SDL_WINDOWEVENT_MOVED), {}, false},
  };
  SdlInput input;
  for (const Step& s : steps) {
    // Translate has to run before Kinds, which collects what it queued.
    EXPECT_EQ(input.Translate(s.event), s.shows_at_once) << s.what;
    EXPECT_EQ(Kinds(input), s.kinds) << s.what;
  }
}
