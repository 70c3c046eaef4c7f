/*
 * Reads a text script of lines "frame N ACTION ..." into lists of actions kept by frame number,
 * which the runner fetches with ActionsAt. Parse splits a line into words and ParseAction picks
 * the action by the third word, passing "service" lines on to ParseService. These helpers return
 * an empty string on success or the reason for refusal, and Parse puts the line number in front of
 * that reason. One bad line refuses the whole script.
 */
#include "platform/headless/HeadlessScript.h"

#include "platform/api/AdCallbacks.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/api/CommandLine.h"
#include "platform/api/FileRead.h"

namespace {
// ActionsAt returns a reference, so a frame without actions needs a list that outlives the call.
const std::vector<ScriptAction> kNoActions;

bool ParseInt(const std::string& s, int64_t lo, int64_t hi, int64_t* out) {
  // Nineteen characters are enough for the largest 64-bit value; one of that length that still
  // does not fit makes stoll throw, which the catch turns into a refusal.
  if (s.empty() || s.size() > 19) return false;
  size_t pos = 0;
  long long v;
  try {
    v = std::stoll(s, &pos, 10);
  } catch (...) {
    return false;
  }
  // stoll stops at the first character it cannot use, so "12x" leaves pos at 2 with a size of 3
  // and is refused.
  if (pos != s.size() || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// A plain decimal number; one too small to hold (1e-320 and the like) reads as
// the nearest the double gives, as any number reader rounds.
bool ParseCoord(const std::string& s, double* out) {
  // strtod skips leading blanks by itself, so they are refused here.
  if (s.empty() || s.size() > 32 || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  // strtod may report ERANGE both for values too large and for values too small. The size of the
  // result tells them apart: an overflow gives a huge value, an underflow one near 0, which is
  // kept.
  const bool overflow = errno == ERANGE && std::fabs(v) >= 1;
  if (end != s.c_str() + s.size() || overflow || !std::isfinite(v) || std::fabs(v) > 1e7) return false;
  *out = v;
  return true;
}

// The flags give the arguments in their fixed order: id, then x and y, then key. ParseAction
// derives both the word count and the reading from them, so a new event of this shape needs only a
// row in the table.
struct EventSyntax {
  const char* name;
  InputEventKind kind;
  bool has_id;
  bool has_xy;
  bool has_key;
};

const EventSyntax kEvents[] = {
    {"touch_begin", InputEventKind::TouchBegin, true, true, false},
    {"touch_move", InputEventKind::TouchMove, true, true, false},
    {"touch_end", InputEventKind::TouchEnd, true, true, false},
    {"pointer_down", InputEventKind::PointerDown, false, true, false},
    {"pointer_up", InputEventKind::PointerUp, false, true, false},
    {"pointer_move", InputEventKind::PointerMove, false, true, false},
    {"key_down", InputEventKind::KeyDown, false, false, true},
    {"key_up", InputEventKind::KeyUp, false, false, true},
    {"activate", InputEventKind::Activate, false, false, false},
    {"deactivate", InputEventKind::Deactivate, false, false, false},
};

// A key by name (a letter, right, left, up, down, escape, space) or by code.
bool ParseKey(const std::string& s, int* out) {
  static const std::pair<const char*, int> kNames[] = {{"right", keycode::kRight}, {"left", keycode::kLeft},
                                                       {"up", keycode::kUp},       {"down", keycode::kDown},
                                                       {"escape", keycode::kEscape}, {"space", keycode::kSpace}};
  for (const auto& [name, code] : kNames) {
    if (s == name) {
      *out = code;
      return true;
    }
  }
  // A letter's code is its lower-case character, so "a" gives 97. A single digit is not a name and
  // falls through to the number below: "5" is code 5.
  if (s.size() == 1 && s[0] >= 'a' && s[0] <= 'z') {
    *out = s[0];
    return true;
  }
  int64_t v = 0;
  if (!ParseInt(s, -(1LL << 31), (1LL << 31) - 1, &v)) return false;
  *out = static_cast<int>(v);
  return true;
}

bool ParseOrientation(const std::string& s, Orientation* out) {
  if (s == "landscape") *out = Orientation::Landscape;
  else if (s == "landscape_flipped") *out = Orientation::LandscapeFlipped;
  else if (s == "portrait") *out = Orientation::Portrait;
  else if (s == "portrait_upside_down") *out = Orientation::PortraitUpsideDown;
  else return false;
  return true;
}

// The rest of the line from word `from` on, joined by single blanks.
std::string WordsFrom(const std::vector<std::string>& w, size_t from) {
  std::string out;
  // Runs of blanks between the words were lost when the line was split, so they come back as one.
  for (size_t i = from; i < w.size(); ++i) out += (out.empty() ? "" : " ") + w[i];
  return out;
}

// "service NAME ARGS": a service callback, a video-ad status or whether an
// interstitial is ready.
std::string ParseService(const std::vector<std::string>& w, ScriptAction* a) {
  if (w.size() < 4) return "service takes a name";
  const std::string& name = w[3];
  if (name == "interstitial_ready") {
    if (w.size() != 5 || (w[4] != "0" && w[4] != "1")) return "interstitial_ready takes 0 or 1";
    a->kind = ScriptAction::Kind::InterstitialReady;
    a->ready = w[4] == "1";
    return "";
  }
  if (name == "video_status") {
    if (w.size() != 6) return "video_status takes a level and a code";
    a->kind = ScriptAction::Kind::Service;
    a->service = ServiceEvent::VideoStatus(w[4], w[5]);
    return "";
  }
  for (const AdCallback& c : kAdCallbacks) {
    if (name != c.name) continue;
    // Words 0 to 3 are "frame", N, "service" and the name, so arguments start at 4. `i` moves past
    // each part the callback's row asks for and must end at the word count. With a location and an
    // amount, "frame 2 service NAME home 5" has six words: the location moves i to 5 and the
    // amount to 6.
    size_t i = 4;
    std::string location, error;
    int64_t amount = 0;
    if (c.location) {
      if (w.size() <= i) return name + " takes a location";
      location = w[i++];
    }
    if (c.amount) {
      if (w.size() != i + 1 || !ParseInt(w[i], -(1LL << 31), (1LL << 31) - 1, &amount)) {
        return name + " takes a location and a whole amount";
      }
      ++i;
    }
    if (c.error) {
      if (w.size() <= i) return name + " takes a location and an error text";
      error = WordsFrom(w, i);
      // An error text takes all remaining words, so it may contain blanks and nothing can follow
      // it.
      i = w.size();
    }
    if (w.size() != i) return name + " takes " + command_line::Counted(i - 4, "argument", "arguments");
    a->kind = ScriptAction::Kind::Service;
    a->service = ServiceEvent::Ad(c.kind, c.event, location, error, static_cast<int>(amount));
    return "";
  }
  return "unknown service \"" + name.substr(0, 40) + "\"";
}

// One action from the words after "frame N"; empty reason on success.
std::string ParseAction(const std::vector<std::string>& w, const std::string& rest_of_line, ScriptAction* a) {
  const std::string& verb = w[2];
  for (const auto& syn : kEvents) {
    if (verb != syn.name) continue;
    // "frame 3 touch_begin 0 100 200" needs 3 + 1 + 2 = 6 words. The exact count is checked first,
    // so the reads of w[i] below stay within the list.
    size_t want = 3 + (syn.has_id ? 1 : 0) + (syn.has_xy ? 2 : 0) + (syn.has_key ? 1 : 0);
    if (w.size() != want) return verb + " takes " + command_line::Counted(want - 3, "argument", "arguments");
    a->kind = ScriptAction::Kind::Event;
    a->event = InputEvent{syn.kind};
    size_t i = 3;
    int64_t v = 0;
    if (syn.has_id) {
      if (!ParseInt(w[i++], 0, 1 << 30, &v)) return "bad touch id";
      a->event.touch_id = static_cast<int>(v);
    }
    if (syn.has_xy) {
      if (!ParseCoord(w[i], &a->event.x) || !ParseCoord(w[i + 1], &a->event.y)) return "bad coordinates";
    }
    if (syn.has_key) {
      if (!ParseKey(w[i], &a->event.key_code)) return "bad key code";
    }
    return "";
  }
  if (verb == "turn") {
    if (w.size() != 4 || !ParseOrientation(w[3], &a->event.orientation)) return "turn takes an orientation";
    a->kind = ScriptAction::Kind::Turn;
    return "";
  }
  if (verb == "type") {
    a->kind = ScriptAction::Kind::Type;
    // The raw rest of the line is used rather than the words, so blanks inside the text survive;
    // an empty text is accepted.
    a->text = rest_of_line;
    return "";
  }
  if (verb == "backspace" || verb == "return") {
    if (w.size() != 3) return verb + " takes no arguments";
    a->kind = verb == "return" ? ScriptAction::Kind::Return : ScriptAction::Kind::Backspace;
    return "";
  }
  if (verb == "advance_ms") {
    // ParseCoord also limits one step to 1e7 ms.
    if (w.size() != 4 || !ParseCoord(w[3], &a->ms) || a->ms < 0) return "advance_ms takes a non-negative number";
    a->kind = ScriptAction::Kind::AdvanceMs;
    return "";
  }
  if (verb == "status") {
    if (w.size() != 3) return "status takes no arguments";
    a->kind = ScriptAction::Kind::Status;
    return "";
  }
  if (verb == "service") return ParseService(w, a);
  return "unknown action \"" + verb.substr(0, 40) + "\"";
}

// The text after the third word, for "type".
std::string AfterThirdWord(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  for (int i = 0; i < 3; ++i) in >> word;
  std::string rest;
  std::getline(in, rest);
  // Only the one blank that separates the verb from its text goes; with two blanks after "type",
  // the text starts with a blank.
  if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  return rest;
}
}  // namespace

bool HeadlessScript::Parse(const std::string& text, std::string* error) {
  by_frame_.clear();
  auto fail = [&](int line, const std::string& why) {
    by_frame_.clear();
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return false;
  };
  if (text.size() > kMaxBytes) return fail(0, "script too large");
  std::istringstream in(text);
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    // Lines ending in "\r\n" keep the "\r" after getline, and it would otherwise become part of
    // the text of a "type" action.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty() || w[0][0] == '#') continue;
    // Checking for three words here is what lets ParseAction read w[2] without a test of its own.
    if (w[0] != "frame" || w.size() < 3) return fail(line_no, "expected \"frame N ACTION ...\"");
    int64_t frame = 0;
    if (!ParseInt(w[1], 0, kMaxFrame, &frame)) return fail(line_no, "bad frame number");
    ScriptAction a;
    std::string why = ParseAction(w, AfterThirdWord(line), &a);
    if (!why.empty()) return fail(line_no, why);
    // Actions of one frame keep the order of their lines, while the frames themselves may be
    // listed in any order.
    by_frame_[frame].push_back(a);
  }
  return true;
}

bool HeadlessScript::Load(const std::string& path, std::string* error) {
  std::string text, why;
  // When the file cannot be read, the actions of an earlier script stay in place; a file that is
  // read but does not parse clears them.
  if (ReadFileCapped(path, kMaxBytes, &text, &why) != FileReadStatus::Ok) {
    if (error) *error = why;
    return false;
  }
  return Parse(text, error);
}

// The reference points into by_frame_, which Parse clears, so it must not be kept across a new
// Parse or Load.
const std::vector<ScriptAction>& HeadlessScript::ActionsAt(int64_t frame) const {
  auto it = by_frame_.find(frame);
  return it == by_frame_.end() ? kNoActions : it->second;
}

size_t HeadlessScript::ActionCount() const {
  size_t n = 0;
  for (const auto& [f, v] : by_frame_) n += v.size();
  return n;
}
