#include "core/Workers.h"

#include "core/Runtime.h"

namespace {
// Enough to decode a page's pictures two at a time beside the frame, few
// enough to leave the frame thread its core on a phone.
constexpr int kThreads = 2;
}  // namespace

WorkQueue& Workers::Queue() {
  static WorkQueue queue(kThreads, "work");
  return queue;
}

// Without a platform there are no frames to spread the work over.
bool Workers::WaitForWorkers() { return !Runtime::platform || Runtime::Get().wait_for_workers; }
