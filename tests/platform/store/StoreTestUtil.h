/*
 * Records trace lines in memory so that a test can check what was traced.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/Trace.h"
#include "platform/codec/amf/AmfValue.h"

// Collects trace lines for the life of the object.
class TraceCapture {
 public:
  TraceCapture() {
    trace::SetSink([this](const std::string& line) { lines_.push_back(line); });
  }
  // The sink captures this, so it must be replaced before lines_ is destroyed.
  ~TraceCapture() { trace::SetSink({}); }
  bool Contains(const std::string& text) const {
    for (const std::string& line : lines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};
