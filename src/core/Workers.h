#pragma once
#include <optional>

#include "core/WorkQueue.h"

// The game's one queue for work off the frame thread (picture decodes), and
// how a frame step that goes on without a result takes it.
struct Workers {
  static WorkQueue& Queue();
  // Where the platform waits for its workers (and where there is none), so
  // that a run takes every result on the same frame each time.
  static bool WaitForWorkers();
  // The job's result once it is done, nothing while it runs; where the
  // platform waits for its workers, the job is waited for.
  template <class R>
  static std::optional<R> TakeFinished(WorkTicket<R>& ticket) {
    return WaitForWorkers() ? Queue().Wait(ticket) : Queue().Take(ticket);
  }
};
