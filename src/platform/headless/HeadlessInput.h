#pragma once
#include <string>
#include <vector>

#include "platform/api/Clock.h"
#include "platform/api/Input.h"
#include "platform/headless/KeyFingers.h"

// Events pushed by the script runner or a test, taken by the game in order.
class HeadlessInput : public Input {
 public:
  std::vector<InputEvent> TakeEvents() override;
  void SetKeyFingers(const KeyFingerAnchors& anchors) override { fingers_.SetAnchors(anchors); }
  void Push(const InputEvent& e) { queue_.push_back(e); }
  size_t Pending() const { return queue_.size(); }
  // The clock the keyboard fingers' refresh moves follow.
  void SetClock(const Clock* clock) { clock_ = clock; }

 private:
  std::vector<InputEvent> queue_;
  KeyFingers fingers_;
  const Clock* clock_ = nullptr;
};

// The native text field, typed into by a script or a test.
class HeadlessTextInput : public TextInput {
 public:
  void Show(double x, double y, double width, double height, const std::string& text, int max_chars) override;
  void Hide() override;
  bool Visible() const override { return visible_; }
  std::string Text() const override { return text_; }
  bool TakeReturn() override;
  void SetStyle(const TextInputStyle& style) override { style_ = style; }
  TextInputStyle Style() const override { return style_; }
  void Focus() override { focused_ = visible_; }
  bool HasFocus() const override { return focused_; }
  bool DrawsItself() const override { return false; }

  // What a player would do; ignored while the field is hidden or unfocused.
  void Type(const std::string& text);
  void Backspace();
  void PressReturn();
  // Another window took the keyboard.
  void LoseFocus() { focused_ = false; }

  int MaxChars() const { return max_chars_; }
  double X() const { return x_; }
  double Y() const { return y_; }
  double Width() const { return width_; }
  double Height() const { return height_; }

 private:
  bool visible_ = false;
  bool returned_ = false;
  bool focused_ = false;
  TextInputStyle style_;
  std::string text_;
  int max_chars_ = 0;
  double x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};
