/*
 * Runs jobs on a few worker threads and keeps each outcome under its id until it is collected or
 * forgotten. An id moves from queued to running to finished, under one mutex that is let go while
 * a job runs. Workers sleep on `wake`, and the frame thread waits on `ended`. Collect and Settle
 * can also run queued jobs on the calling thread.
 */
#include "core/WorkQueue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/StartThread.h"

namespace work_detail {

struct State {
  std::mutex mutex;
  std::condition_variable wake;   // a job came, or the end
  std::condition_variable ended;  // a job ended, or was forgotten
  std::deque<std::pair<uint64_t, std::function<std::any()>>> queued;
  std::set<uint64_t> running;
  std::set<uint64_t> dropped;  // running, forgotten one by one: their results go
  std::map<uint64_t, Outcome> finished;
  uint64_t next = 1;
  bool stop = false;
  int idle = 0;  // threads waiting for a job
  std::vector<std::thread> threads;

  bool Forgotten(uint64_t id) const { return dropped.count(id) != 0; }
};

namespace {

Outcome Run(const std::function<std::any()>& job) {
  Outcome o;
  o.done = true;
  // An exception leaving a worker thread would end the program, so it is kept and thrown again by
  // Typed.
  try {
    o.value = job();
  } catch (...) {
    o.error = std::current_exception();
  }
  return o;
}

// Runs the first queued job with the lock let go, and keeps its result
// unless the job was forgotten meanwhile.
void RunFirst(State& s, std::unique_lock<std::mutex>& lock) {
  auto [id, job] = std::move(s.queued.front());
  s.queued.pop_front();
  s.running.insert(id);
  lock.unlock();
  Outcome outcome = Run(job);
  job = nullptr;  // what it held goes here, not under the lock
  lock.lock();
  s.running.erase(id);
  // Erasing gives 0 when nobody forgot the job, and also clears the mark when somebody did.
  if (s.dropped.erase(id) == 0) {
    s.finished.emplace(id, std::move(outcome));
  } else {
    lock.unlock();
    // The unwanted result is destroyed without the lock, as its destructor may be slow or come
    // back into the queue.
    outcome = {};
    lock.lock();
  }
  s.ended.notify_all();
}

void Work(State& s) {
  std::unique_lock<std::mutex> lock(s.mutex);
  for (;;) {
    ++s.idle;
    s.wake.wait(lock, [&s] { return s.stop || !s.queued.empty(); });
    --s.idle;
    if (s.stop) return;
    RunFirst(s, lock);
  }
}

}  // namespace

void Forget(const std::weak_ptr<State>& state, uint64_t id) {
  auto s = state.lock();
  if (!s) return;
  // Declared before the lock, so what they receive is destroyed after the mutex is released.
  std::function<std::any()> job;
  Outcome outcome;
  std::lock_guard<std::mutex> lock(s->mutex);
  if (s->Forgotten(id)) return;
  for (auto it = s->queued.begin(); it != s->queued.end(); ++it) {
    if (it->first == id) {
      job = std::move(it->second);
      s->queued.erase(it);
      return;
    }
  }
  if (auto it = s->finished.find(id); it != s->finished.end()) {
    outcome = std::move(it->second);
    s->finished.erase(it);
    return;
  }
  // A running job cannot be stopped; the mark makes RunFirst discard its result.
  if (s->running.count(id)) s->dropped.insert(id);
}

}  // namespace work_detail

WorkQueue::WorkQueue(int threads, std::string name)
    : threads_(std::max(1, threads)), name_(std::move(name)), state_(std::make_shared<work_detail::State>()) {}

WorkQueue::~WorkQueue() {
  std::deque<std::pair<uint64_t, std::function<std::any()>>> queued;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // Set under the mutex, so a worker between its check and its sleep cannot miss the wake-up.
    state_->stop = true;
    queued.swap(state_->queued);
  }
  state_->wake.notify_all();
  // What the dropped jobs hold goes before the running ones are waited for.
  queued.clear();
  // The workers use the state by plain reference, so they must end before it goes.
  for (std::thread& t : state_->threads) t.join();
}

uint64_t WorkQueue::Add(std::function<std::any()> job) {
  work_detail::State& s = *state_;
  std::lock_guard<std::mutex> lock(s.mutex);
  const uint64_t id = s.next++;
  s.queued.emplace_back(id, std::move(job));
  // A thread more only when every one started is busy.
  if (s.idle < static_cast<int>(s.queued.size()) && static_cast<int>(s.threads.size()) < threads_) {
    // A woken thread counts as idle until it has the lock, so idle threads are compared with
    // queued jobs: one idle and two queued starts another.
    const std::string name = name_ + " " + std::to_string(s.threads.size() + 1);
    s.threads.push_back(StartThread(name, [&s] { work_detail::Work(s); }));
  }
  s.wake.notify_one();
  return id;
}

WorkQueue::Outcome WorkQueue::Collect(uint64_t id, bool wait, const std::weak_ptr<work_detail::State>& of) {
  work_detail::State& s = *state_;
  // Ids start at 1, and a ticket from another queue may carry the same number, so ownership is
  // compared too. The outcome is not done, and the ticket stays pending.
  if (id == 0 || of.owner_before(state_) || state_.owner_before(of)) return {};
  std::unique_lock<std::mutex> lock(s.mutex);
  Outcome forgotten;
  // Done without a value makes Typed release the ticket and return nothing.
  forgotten.done = true;
  if (s.Forgotten(id)) return forgotten;
  if (auto it = s.finished.find(id); it != s.finished.end()) {
    Outcome o = std::move(it->second);
    s.finished.erase(it);
    return o;
  }
  if (!wait) return {};
  for (auto it = s.queued.begin(); it != s.queued.end(); ++it) {
    if (it->first != id) continue;
    std::function<std::any()> job = std::move(it->second);
    // Taken off the queue before the lock is let go, so no worker can run it as well.
    s.queued.erase(it);
    lock.unlock();
    return work_detail::Run(job);
  }
  if (!s.running.count(id)) return forgotten;
  // `ended` is signalled for every job, so the wait checks for this id.
  s.ended.wait(lock, [&] { return !s.running.count(id) || s.Forgotten(id); });
  auto it = s.finished.find(id);
  if (it == s.finished.end()) return forgotten;
  Outcome o = std::move(it->second);
  s.finished.erase(it);
  return o;
}

void WorkQueue::Settle() {
  work_detail::State& s = *state_;
  std::unique_lock<std::mutex> lock(s.mutex);
  while (!s.queued.empty()) work_detail::RunFirst(s, lock);
  // RunFirst returns with the lock held; jobs that workers had already begun are waited for here.
  s.ended.wait(lock, [&s] { return s.running.empty(); });
}
