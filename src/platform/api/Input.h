#pragma once
#include <array>
#include <cstdint>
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
  FocusLost,  // a desktop window that stays shown while another one takes the keyboard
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

// Key codes of key events: letters and digits as lower-case ASCII, the rest
// with the values SDL gives them, so the desktop passes its codes through.
namespace keycode {
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kRight = 0x4000004F;
constexpr int kLeft = 0x40000050;
constexpr int kDown = 0x40000051;
constexpr int kUp = 0x40000052;
}  // namespace keycode

// Touch ids of the keyboard's fingers start here, above any device's.
constexpr int kKeyFingerFirstId = 1000;

// Where the keyboard's virtual fingers go (stage pixels), as the fight pad
// publishes it after each layout; an unset point takes no finger.
struct KeyFingerAnchors {
  struct Point {
    bool set = false;
    double x = 0, y = 0;
  };
  Point stick;
  double stick_r = 0;  // how far one held direction moves, over 0.6
  Point attack, jump, guard, command, pause;
  std::array<Point, 4> super{};
};

// Events since the last frame, in the order they happened.
class Input {
 public:
  virtual ~Input() = default;
  virtual std::vector<InputEvent> TakeEvents() = 0;
  // A desktop has one mouse and a phone several fingers: from now on, held
  // keys become touch points (ids from 1000) at these anchors. Default
  // anchors (nothing set) turn the keyboard fingers off.
  virtual void SetKeyFingers(const KeyFingerAnchors& anchors) = 0;
};

// How a text field shows its text.
struct TextInputStyle {
  uint32_t colour = 0x000000;  // RGB
  std::string font = "Arial";
  double size = 12;
  bool centred = false;
  std::string return_label = "done";  // the platform's label of the return key, e.g. "go"
};

// A native single-line text field over the stage (the display-name page).
class TextInput {
 public:
  virtual ~TextInput() = default;
  virtual void Show(double x, double y, double width, double height, const std::string& text, int max_chars) = 0;
  // Hidden, it keeps no focus and takes no typing.
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;
  virtual std::string Text() const = 0;
  // True once after the player confirmed with the return key.
  virtual bool TakeReturn() = 0;
  virtual void SetStyle(const TextInputStyle& style) = 0;
  virtual TextInputStyle Style() const = 0;
  // The keyboard focus (the system keyboard is open while the field has it);
  // a shown field takes typing only while focused.
  virtual void Focus() = 0;
  virtual bool HasFocus() const = 0;
  // False where the platform has no native field: the page draws the text.
  virtual bool DrawsItself() const = 0;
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
