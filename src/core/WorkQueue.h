#pragma once
#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/WorkTicket.h"

namespace work_detail {
// What a job left: its result or what it threw; `done` false while there is
// nothing to hand out yet.
struct Outcome {
  bool done = false;
  std::any value;
  std::exception_ptr error;
};
}  // namespace work_detail

// Work off the frame thread: a job goes in and a ticket comes back; a later
// frame takes the result by the ticket once the job is done, or waits for it
// where it cannot go on without it. Jobs start first in, first out, on at
// most `threads` threads, started as jobs come. A job must touch nothing the
// frame thread changes: it works on what it was given and hands back a
// result. The queue's methods are for one thread, the frame's.
class WorkQueue {
 public:
  WorkQueue(int threads, std::string name);
  // Jobs not yet begun are dropped; the running ones are let end.
  ~WorkQueue();
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  // `job` is called on one of the queue's threads (or, by Wait, on the
  // caller's) and its result kept for the ticket. What it throws is thrown
  // again where the result is taken.
  template <class F>
  WorkTicket<std::invoke_result_t<F&>> Submit(F job) {
    using R = std::invoke_result_t<F&>;
    auto held = std::make_shared<F>(std::move(job));
    return WorkTicket<R>(state_, Add([held]() -> std::any { return std::any(R((*held)())); }));
  }

  // The result once the job is done, and the ticket let go; nothing while it
  // is queued or running. A forgotten job gives nothing and lets go too, so
  // a ticket still pending after Take always has its job to come.
  template <class R>
  std::optional<R> Take(WorkTicket<R>& ticket) {
    return Typed(ticket, Collect(ticket.id_, false, ticket.state_));
  }
  // The result, waited for: a job still queued runs here at once, so a wait
  // is never longer than the job itself. Nothing for a forgotten job.
  template <class R>
  std::optional<R> Wait(WorkTicket<R>& ticket) {
    return Typed(ticket, Collect(ticket.id_, true, ticket.state_));
  }
  // Waits until every job handed in so far has ended, running those still
  // queued here; their results stay for their tickets.
  void Settle();
  int Threads() const { return threads_; }

 private:
  using Outcome = work_detail::Outcome;
  uint64_t Add(std::function<std::any()> job);
  Outcome Collect(uint64_t id, bool wait, const std::weak_ptr<work_detail::State>& of);
  template <class R>
  static std::optional<R> Typed(WorkTicket<R>& ticket, Outcome outcome) {
    if (!outcome.done) return std::nullopt;
    ticket.Release();
    if (outcome.error) std::rethrow_exception(outcome.error);
    if (!outcome.value.has_value()) return std::nullopt;
    return std::any_cast<R>(std::move(outcome.value));
  }

  int threads_;
  std::string name_;
  std::shared_ptr<work_detail::State> state_;
};
