#pragma once
#include <string>
#include <vector>

enum class Orientation { Landscape, LandscapeFlipped, Portrait, PortraitUpsideDown };

enum class InputEventKind {
  TouchBegin,
  TouchMove,
  TouchEnd,
  PointerDown,
  PointerUp,
  PointerMove,
  KeyDown,
  KeyUp,
  Activate,
  Deactivate,
  OrientationChanging,  // `orientation` is the one asked for; the handler may refuse it
  Resize,
};

// One platform event, in stage coordinates.
struct InputEvent {
  InputEventKind kind;
  int touch_id = 0;
  double x = 0, y = 0;
  int key_code = 0;
  Orientation orientation = Orientation::Landscape;
};

// Events since the last frame, in the order they happened.
class Input {
 public:
  virtual ~Input() = default;
  virtual std::vector<InputEvent> TakeEvents() = 0;
};

// A native single-line text field over the stage (the display-name page).
class TextInput {
 public:
  virtual ~TextInput() = default;
  virtual void Show(double x, double y, double width, double height, const std::string& text, int max_chars) = 0;
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;
  virtual std::string Text() const = 0;
  // True once after the player confirmed with the return key.
  virtual bool TakeReturn() = 0;
};

// Facts about the device, read once at start-up.
struct DeviceInfo {
  std::string os_text;  // operating-system description, e.g. "Linux 6.1 x86_64"
  double dpi = 96;
  std::vector<std::string> languages;  // preferred first, e.g. "en-GB", "zh-Hant"
  bool is_android = false;
  bool is_ios = false;
  int full_screen_width = 1280;
  int full_screen_height = 720;
};
