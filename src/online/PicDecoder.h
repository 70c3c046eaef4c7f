#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class Bitmap;

// Decodes downloaded pictures on a thread of its own, first in first out, so
// that no picture, whatever its bytes hold, lengthens a frame. The frame
// thread hands the bytes in and takes the finished pictures out.
class PicDecoder {
 public:
  using Ticket = uint64_t;
  struct Result {
    std::shared_ptr<Bitmap> picture;  // null when the bytes are no picture PicLoad takes
    std::string error;
    std::thread::id thread;  // where the decode ran
  };

  PicDecoder() = default;
  // Lets the decode that runs end, then ends the thread.
  ~PicDecoder();
  PicDecoder(const PicDecoder&) = delete;
  PicDecoder& operator=(const PicDecoder&) = delete;

  // Starts the thread on first use.
  Ticket Submit(std::vector<uint8_t> bytes);
  // The ticket's result, taken out once it is done; nothing before.
  std::optional<Result> Take(Ticket ticket);
  // Waits for the ticket's result and takes it; a ticket cleared or unknown
  // gives a refusal at once.
  Result Wait(Ticket ticket);
  // Forgets every ticket: waiting bytes are dropped, and so is the result of
  // the decode that runs.
  void Clear();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;  // bytes came, or the end
  std::condition_variable done_;  // a result came
  std::deque<std::pair<Ticket, std::vector<uint8_t>>> queue_;
  std::map<Ticket, Result> results_;
  Ticket next_ = 1;
  Ticket running_ = 0;
  Ticket forgotten_below_ = 1;
  bool stop_ = false;
  std::thread thread_;
};
