#pragma once
// Private to the SDL backend: includes SDL.
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/api/Clock.h"
#include "platform/api/Input.h"
#include "platform/headless/KeyFingers.h"

// SDL events turned into the game's events. The mouse is touch 0 and the
// primary pointer; a touch screen's fingers are touches 1 and up, and SDL's
// mouse events synthesised from the first finger feed the primary pointer.
class SdlInput : public Input {
 public:
  std::vector<InputEvent> TakeEvents() override;
  void SetKeyFingers(const KeyFingerAnchors& anchors) override { fingers_.SetAnchors(anchors); }
  void SetClock(const Clock* clock) { clock_ = clock; }

  // Stage size, for the normalised finger positions.
  void SetStageSize(int width, int height) {
    stage_w_ = width;
    stage_h_ = height;
  }
  // True when the event was an activation (the runner then shows a frame at once).
  bool Translate(const SDL_Event& e);
  void Push(const InputEvent& e) { queue_.push_back(e); }

 private:
  void Add(InputEventKind kind, int id, double x, double y);
  void TranslateMouse(const SDL_Event& e);
  void TranslateFinger(const SDL_Event& e);
  bool SetActive(bool active);

  std::vector<InputEvent> queue_;
  std::unordered_map<SDL_FingerID, int> finger_ids_;
  int next_finger_id_ = 1;
  bool mouse_down_ = false;
  bool active_ = true;
  int stage_w_ = 1280, stage_h_ = 720;
  KeyFingers fingers_;
  const Clock* clock_ = nullptr;
};

// The native text field of the desktop: SDL text input, drawn by the renderer
// over the stage.
class SdlTextInput : public TextInput {
 public:
  void Show(double x, double y, double width, double height, const std::string& text, int max_chars) override;
  void Hide() override;
  bool Visible() const override { return visible_; }
  std::string Text() const override { return text_; }
  bool TakeReturn() override;
  void SetStyle(const TextInputStyle& style) override { style_ = style; }
  TextInputStyle Style() const override { return style_; }
  void Focus() override;
  bool HasFocus() const override { return focused_; }
  // The desktop has no native field: the page draws the text.
  bool DrawsItself() const override { return false; }

  // Takes the typing and editing keys while the field is shown; true when used.
  bool Handle(const SDL_Event& e);
  double x = 0, y = 0, width = 0, height = 0;

 private:
  bool visible_ = false;
  bool returned_ = false;
  bool focused_ = false;
  TextInputStyle style_;
  std::string text_;
  int max_chars_ = 0;
};
