#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

// The trace log: diagnostics for developers, never shown to the player.
// Tests install a sink to read what was traced.
namespace trace {
using Sink = std::function<void(const std::string&)>;

inline Sink& CurrentSink() {
  static Sink sink;
  return sink;
}
// An empty sink writes to standard error.
inline void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
inline void Write(const std::string& line) {
  if (CurrentSink()) {
    CurrentSink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}
}  // namespace trace
