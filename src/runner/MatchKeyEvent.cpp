/*
 * Turns scripted key events into text lines and back. Parse cuts each line into tick, verb and
 * key, checks them and hands over a list sorted by tick; Load puts a size-capped file read in
 * front of it. The key stays text inside the event, and PadIndex and KeyCode interpret it on
 * demand.
 */
#include "runner/MatchKeyEvent.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string_view>

#include "platform/api/FileRead.h"
#include "platform/api/Numeric.h"
#include "platform/api/ShortCut.h"

namespace {

// The pad letters in the order of the player's key bindings.
constexpr std::string_view kLetters = "udlrajgc";
constexpr uint64_t kMaxKeyCode = 65535;
// Far longer than the key record of any match: refused rather than read.
constexpr size_t kMaxKeyFileBytes = size_t{64} << 20;

}  // namespace

MatchKeyEvent MatchKeyEvent::Pad(int64_t tick, Kind kind, PadKey key) {
  // The enum value is the index into kLetters, so PadKey and that string must keep the same order:
  // PadKey::Attack is 4 and gives "a".
  return MatchKeyEvent{tick, kind, std::string(1, kLetters[static_cast<size_t>(key)])};
}

std::optional<PadKey> MatchKeyEvent::PadKeyOf(char letter) {
  const size_t at = kLetters.find(letter);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<PadKey>(at);
}

int MatchKeyEvent::PadIndex() const {
  // Without the length test "up" would pass as "u"; it also keeps key[0] off an empty key.
  const auto pad = key.size() == 1 ? PadKeyOf(key[0]) : std::nullopt;
  return pad ? static_cast<int>(*pad) : -1;
}

bool MatchKeyEvent::KeyCode(uint32_t* code) const {
  uint64_t n = 0;
  if (!ParseWholeNumber(key, kMaxKeyCode, &n)) return false;
  *code = static_cast<uint32_t>(n);
  return true;
}

std::string MatchKeyEvent::Line() const {
  const char* verb = kind == Kind::Press ? "press" : kind == Kind::Release ? "release" : "special";
  return std::to_string(tick) + ' ' + verb + ' ' + key;
}

bool MatchKeyFile::Parse(const std::string& text, std::vector<MatchKeyEvent>* events, std::string* error) {
  std::vector<MatchKeyEvent> out;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    // Kept uncut, so that an error quotes the line with its '#' text.
    const std::string whole = line;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(n) + ": " + why + ": " + ShortCut(whole);
      return false;
    };
    if (w.size() != 3) return fail("expected TICK press|release KEY or TICK special A|J");
    uint64_t tick = 0;
    if (!ParseWholeNumber(w[0], kMaxMatchTicks, &tick)) return fail("bad tick");
    MatchKeyEvent e;
    e.tick = static_cast<int64_t>(tick);
    e.key = w[2];
    if (w[1] == "press" || w[1] == "release") {
      e.kind = w[1] == "press" ? MatchKeyEvent::Kind::Press : MatchKeyEvent::Kind::Release;
      uint32_t code = 0;
      // Only validity counts here; the code is dropped and worked out again from the text when the
      // event is applied.
      if (e.PadIndex() < 0 && !e.KeyCode(&code)) {
        return fail("a key is one of u d l r a j g c, or a key code from 0 to 65535");
      }
    } else if (w[1] == "special") {
      e.kind = MatchKeyEvent::Kind::Special;
      if (e.key != "A" && e.key != "J") return fail("a special letter is A or J");
    } else {
      return fail("unknown event \"" + ShortCut(w[1], 40) + "\"");
    }
    out.push_back(e);
  }
  // Must be stable: a press and release of one key on the same tick, if swapped, would leave it
  // held. The caller's list is replaced only after every line has passed.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.tick < b.tick; });
  *events = std::move(out);
  return true;
}

bool MatchKeyFile::Load(const std::string& path, std::vector<MatchKeyEvent>* events, std::string* error) {
  std::string text;
  if (ReadFileCapped(path, kMaxKeyFileBytes, &text, error) != FileReadStatus::Ok) return false;
  if (!Parse(text, events, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}
