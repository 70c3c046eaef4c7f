#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/api/Input.h"

// The keyboard as extra fingers, shared by both backends: held keys become
// touch points at the anchors the fight pad publishes. Arrows or W/A/S/D hold
// one finger on the stick, J/K/L attack, jump and guard, I the command
// button, 1 to 4 the super-move buttons; Escape taps the pause button.
class KeyFingers {
 public:
  static constexpr int kFirstId = kKeyFingerFirstId;
  // A held finger is moved in place this often, so no stale rule drops it.
  static constexpr int64_t kRefreshMs = 1000;

  void SetAnchors(const KeyFingerAnchors& anchors);
  // Adds the fingers' touch events after the key events that cause them, and
  // the refresh moves and anchor changes at the end.
  void Filter(std::vector<InputEvent>& events, int64_t now_ms);

 private:
  enum Finger { kStick, kAttack, kJump, kGuard, kCommand, kSuper0, kPause = kSuper0 + 4, kFingers };
  struct State {
    bool down = false;
    double x = 0, y = 0;
    int64_t last_ms = 0;
  };
  enum Dir { kUp, kDown, kLeft, kRight };

  void OnKey(int code, bool down, int64_t now_ms, std::vector<InputEvent>& out);
  // Brings every finger to where the held keys and the anchors put it.
  void Settle(int64_t now_ms, std::vector<InputEvent>& out);
  void Place(int finger, bool want, double x, double y, int64_t now_ms, std::vector<InputEvent>& out);

  KeyFingerAnchors anchors_;
  std::array<std::array<bool, 2>, 4> dirs_{};  // arrow and letter of each direction
  std::array<bool, kFingers> held_{};
  std::array<State, kFingers> fingers_{};
};
