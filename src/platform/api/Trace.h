#pragma once
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

// The trace log: diagnostics for developers, never shown to the player.
// Tests install a sink to read what was traced. Without a sink the trace
// goes to standard error only when asked for (the program's --trace, or
// KORDAVINE_TRACE); notices, the few lines a person must act on, always do.
namespace trace {
using Sink = std::function<void(const std::string&)>;

inline Sink& CurrentSink() {
  static Sink sink;
  return sink;
}
// Set once at start-up, before any thread that traces runs.
inline bool& Shown() {
  static bool shown = false;
  return shown;
}
// An empty sink writes to standard error.
inline void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
inline void SetShown(bool shown) { Shown() = shown; }
// Whether the environment asks for the trace: KORDAVINE_TRACE set to
// anything but "" or "0".
inline bool AskedInEnvironment() {
  const char* v = std::getenv("KORDAVINE_TRACE");
  return v && *v && std::string(v) != "0";
}
// To the sink when there is one, else to standard error when `shown`.
inline void Put(const std::string& line, bool shown) {
  if (CurrentSink()) {
    CurrentSink()(line);
  } else if (shown) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}
inline void Write(const std::string& line) { Put(line, Shown()); }
// A line a person must act on: a library or a device the game goes without,
// progress that could not be saved.
inline void Notice(const std::string& line) { Put(line, true); }
}  // namespace trace
