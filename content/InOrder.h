#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <future>
#include <thread>

namespace content {

// Makes make(0) to make(count - 1) on threads of their own, at most as many
// at once as the machine has cores, and hands each result to take in order.
// Started all at once, the pack's pieces held all their pictures together:
// gigabytes under the sanitizers.
template <typename Make, typename Take>
void MakeInOrder(size_t count, Make make, Take take) {
  const size_t width = std::max(1u, std::thread::hardware_concurrency());
  std::deque<std::future<decltype(make(size_t{0}))>> running;
  for (size_t i = 0; i < count; ++i) {
    if (running.size() == width) {
      take(running.front().get());
      running.pop_front();
    }
    running.push_back(std::async(std::launch::async, make, i));
  }
  for (auto& f : running) take(f.get());
}

}  // namespace content
