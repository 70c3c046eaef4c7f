#pragma once
#include <cstdint>
#include <memory>
#include <utility>

namespace work_detail {
struct State;
// Forgets the job: one not yet begun never runs, a running one's result is dropped.
void Forget(const std::weak_ptr<State>& state, uint64_t id);
}  // namespace work_detail

// A job handed to a WorkQueue, standing for its result of type R until the
// result is taken. Destroying a ticket (or assigning another to it) forgets
// its job, so whoever holds one needs no clean-up of its own; a ticket may
// outlive its queue.
template <class R>
class WorkTicket {
 public:
  WorkTicket() = default;
  ~WorkTicket() { Forget(); }
  WorkTicket(WorkTicket&& other) noexcept : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
  WorkTicket& operator=(WorkTicket&& other) noexcept {
    if (this != &other) {
      Forget();
      state_ = std::move(other.state_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  WorkTicket(const WorkTicket&) = delete;
  WorkTicket& operator=(const WorkTicket&) = delete;

  // Whether it stands for a job whose result has not been taken.
  bool Pending() const { return id_ != 0; }

 private:
  friend class WorkQueue;
  WorkTicket(std::weak_ptr<work_detail::State> state, uint64_t id) : state_(std::move(state)), id_(id) {}
  void Forget() {
    if (id_ != 0) work_detail::Forget(state_, std::exchange(id_, 0));
  }
  // Let go once the queue has handed the result out (or had none to give).
  void Release() {
    id_ = 0;
    state_.reset();
  }

  std::weak_ptr<work_detail::State> state_;
  uint64_t id_ = 0;
};
