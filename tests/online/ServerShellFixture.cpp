/*
 * Puts the shell on the real net and runs frames in real time until a condition holds.
 */
#include "ServerShellFixture.h"

#include <chrono>
#include <memory>
#include <thread>

#include "online/HTTP.h"
#include "platform/net/CurlNet.h"

void ServerShellTest::UseServer(int total_timeout_ms) {
  CurlNetSettings s;
  s.connect_timeout_ms = 1000;
  s.total_timeout_ms = total_timeout_ms;
  platform->SetNet(std::make_unique<CurlNet>(s));
}

// Asks `done` before the first frame, so a condition that already holds runs none. The steady
// clock keeps the limit independent of changes to the system time.
bool ServerShellTest::FramesUntil(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Frame();
  }
  return true;
}

bool ServerShellTest::Idle() {
  for (const auto& r : HTTP::requests)
    if (r.in_flight) return false;
  return true;
}
