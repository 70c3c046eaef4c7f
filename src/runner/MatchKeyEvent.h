#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The keys of the player's pad, in the order of its key bindings.
enum class PadKey { Up, Down, Left, Right, Attack, Jump, Guard, Command };

// One scripted key event of a headless match: before tick `tick` runs, a press
// or release of a pad key (a letter of the player's bindings or a key code),
// or a special letter.
struct MatchKeyEvent {
  int64_t tick = 0;
  enum class Kind { Press, Release, Special } kind = Kind::Press;
  std::string key;  // "u" ... "c", a key code, or "A" / "J" for Special

  // A press or release of a pad key.
  static MatchKeyEvent Pad(int64_t tick, Kind kind, PadKey key);
  // The pad key a letter of the bindings names ("u" ... "c").
  static std::optional<PadKey> PadKeyOf(char letter);

  // The line a key file holds for this event.
  std::string Line() const;
  // Where a pad letter stands in the player's key bindings; -1 when `key` is
  // not a pad letter.
  int PadIndex() const;
  // The key code `key` names, when it is one (0 to 65535).
  bool KeyCode(uint32_t* code) const;
};

// The most ticks a key file or a match may name.
inline constexpr uint64_t kMaxMatchTicks = 100000000;

// Key files: one event a line, "TICK press|release KEY" or "TICK special A|J";
// blank lines and text from '#' on are ignored. Events keep the file's order
// within a tick.
struct MatchKeyFile {
  // False with "line N: reason" when a line does not fit.
  static bool Parse(const std::string& text, std::vector<MatchKeyEvent>* events, std::string* error);
  static bool Load(const std::string& path, std::vector<MatchKeyEvent>* events, std::string* error);
};
