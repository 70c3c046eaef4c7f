#pragma once
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "core/Workers.h"

// Keeps every thread of the game's work queue busy until Release, so a test
// sees what the frames do while nothing runs off the frame thread.
class HeldWorkers {
 public:
  HeldWorkers() {
    for (int k = 0; k < Workers::Queue().Threads(); ++k) {
      tickets_.push_back(Workers::Queue().Submit([this] {
        while (held_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0;
      }));
    }
  }
  ~HeldWorkers() {
    Release();
    for (auto& ticket : tickets_) Workers::Queue().Wait(ticket);
  }
  HeldWorkers(const HeldWorkers&) = delete;
  HeldWorkers& operator=(const HeldWorkers&) = delete;

  void Release() { held_ = false; }

 private:
  std::atomic<bool> held_{true};
  std::vector<WorkTicket<int>> tickets_;
};
