/*
 * Hands queued events to the game and plays the part of a native text field, whose typing,
 * deleting and return key work only while it is both visible and focused.
 */
#include "platform/headless/HeadlessInput.h"

#include "platform/headless/Utf8Cap.h"

std::vector<InputEvent> HeadlessInput::TakeEvents() {
  std::vector<InputEvent> out;
  out.swap(queue_);
  // The filter runs even on an empty batch, with time 0 until a clock is set.
  fingers_.Filter(out, clock_ ? clock_->Milliseconds() : 0);
  return out;
}

void HeadlessTextInput::Show(double x, double y, double width, double height, const std::string& text,
                             int max_chars) {
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
  max_chars_ = max_chars;
  text_ = CapUtf8(text, max_chars);
  visible_ = true;
  returned_ = false;
}

void HeadlessTextInput::Hide() {
  visible_ = false;
  focused_ = false;
  returned_ = false;
}

bool HeadlessTextInput::TakeReturn() {
  bool r = returned_;
  returned_ = false;
  return r;
}

void HeadlessTextInput::Type(const std::string& text) {
  if (!visible_ || !focused_) return;
  // The cap applies to the joined text, so typing into a full field adds nothing.
  text_ = CapUtf8(text_ + text, max_chars_);
}

void HeadlessTextInput::Backspace() {
  if (visible_ && focused_) PopUtf8(text_);
}

void HeadlessTextInput::PressReturn() {
  if (visible_ && focused_) returned_ = true;
}
