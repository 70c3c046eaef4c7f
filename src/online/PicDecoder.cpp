/*
 * Runs picture decodes one at a time on a single worker thread. A ticket passes from queue_ to
 * running_ to results_, where Take or Wait removes it, so each result can be collected once. One
 * mutex guards all of that state, and Work releases it during the decode so that Submit and Take
 * need not wait for a picture to finish.
 */
#include "online/PicDecoder.h"

#include "online/PicLoad.h"
#include "platform/display/Bitmap.h"

PicDecoder::~PicDecoder() {
  {
    // Setting stop_ under the lock keeps the worker from missing it between testing its condition
    // and going to sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

PicDecoder::Ticket PicDecoder::Submit(std::vector<uint8_t> bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Ticket ticket = next_++;
  queue_.emplace_back(ticket, std::move(bytes));
  if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
  wake_.notify_one();
  return ticket;
}

std::optional<PicDecoder::Result> PicDecoder::Take(Ticket ticket) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = results_.find(ticket);
  if (it == results_.end()) return std::nullopt;
  Result r = std::move(it->second);
  results_.erase(it);
  return r;
}

PicDecoder::Result PicDecoder::Wait(Ticket ticket) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Call with mutex_ held. A ticket that is neither running nor queued and has no result will
  // never get one, so Wait can give up on it.
  auto pending = [&] {
    if (ticket == running_) return true;
    for (const auto& q : queue_)
      if (q.first == ticket) return true;
    return false;
  };
  done_.wait(lock, [&] { return results_.count(ticket) != 0 || !pending(); });
  auto it = results_.find(ticket);
  if (it == results_.end()) return Result{nullptr, "no such decode", {}};
  Result r = std::move(it->second);
  results_.erase(it);
  return r;
}

void PicDecoder::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.clear();
  results_.clear();
  // If ticket 5 is running and next_ is 6, the bound becomes 6 and Work drops the result of 5 when
  // it ends.
  forgotten_below_ = next_;
}

void PicDecoder::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    auto [ticket, bytes] = std::move(queue_.front());
    queue_.pop_front();
    running_ = ticket;
    lock.unlock();
    Result r;
    r.thread = std::this_thread::get_id();
    r.picture = PicLoad::Decode(bytes, &r.error);
    bytes = {};
    lock.lock();
    running_ = 0;
    if (ticket >= forgotten_below_) results_.emplace(ticket, std::move(r));
    done_.notify_all();
  }
}
