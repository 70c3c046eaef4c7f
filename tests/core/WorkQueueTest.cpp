#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/WorkQueue.h"

namespace {

using namespace std::chrono_literals;

// Spins until `flag` is set, for at most ten seconds (a test that fails
// then still ends); true when it was set.
bool Until(const std::atomic<bool>& flag) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!flag && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
  return flag;
}

// Sets its flag when the job holding it is destroyed: a job dropped unrun.
struct DropSignal {
  explicit DropSignal(std::atomic<bool>* d) : dropped(d) {}
  ~DropSignal() { *dropped = true; }
  std::atomic<bool>* dropped;
};

}  // namespace

TEST(WorkQueue, ResultsComeByTicketAndAQueuedJobWaitedForRunsOnTheWaitingThread) {
  WorkQueue queue(1, "test");
  std::atomic<bool> started{false}, open{false};
  auto held = queue.Submit([&] {
    started = true;
    Until(open);
    return 7;
  });
  ASSERT_TRUE(Until(started));
  auto queued = queue.Submit([] { return std::this_thread::get_id(); });
  std::atomic<int> runs{0};
  auto forgotten = queue.Submit([&runs] { return ++runs; });
  // Nothing to take while it runs; the ticket stays pending.
  EXPECT_EQ(queue.Take(held), std::nullopt);
  EXPECT_TRUE(held.Pending());
  // The only thread is busy: waiting for the queued job runs it here.
  EXPECT_EQ(queue.Wait(queued), std::this_thread::get_id());
  EXPECT_FALSE(queued.Pending());
  forgotten = {};  // a ticket let go: its job never runs
  open = true;
  // Settled, every job has ended and kept its result for its ticket.
  queue.Settle();
  EXPECT_EQ(queue.Take(held), 7);
  EXPECT_FALSE(held.Pending());
  EXPECT_EQ(queue.Take(held), std::nullopt);
  auto after = queue.Submit([] { return std::string("done"); });
  EXPECT_EQ(queue.Wait(after), "done");
  EXPECT_EQ(runs, 0);
}

TEST(WorkQueue, WhatAJobThrowsIsThrownWhereItsResultIsTaken) {
  WorkQueue queue(2, "test");
  auto failing = queue.Submit([]() -> int { throw std::runtime_error("no picture"); });
  EXPECT_THROW(queue.Wait(failing), std::runtime_error);
  EXPECT_FALSE(failing.Pending());
}

// A ticket let go while its job runs (a page left during a decode): the job
// ends and its result goes, instead of waiting for a taker that never comes,
// and the queue goes on.
TEST(WorkQueue, AResultWhoseTicketWentWhileItRanIsNotKept) {
  WorkQueue queue(1, "test");
  std::atomic<bool> started{false}, open{false}, result_gone{false};
  auto running = queue.Submit([&] {
    started = true;
    Until(open);
    return std::make_shared<DropSignal>(&result_gone);
  });
  ASSERT_TRUE(Until(started));
  running = {};
  open = true;
  EXPECT_TRUE(Until(result_gone));
  auto next = queue.Submit([] { return 3; });
  EXPECT_EQ(queue.Wait(next), 3);
}

// Destroyed with a job running and others queued: the queued ones are
// dropped unrun before the running one is let end, and a ticket left behind
// is let go safely after the queue.
TEST(WorkQueue, DestructionDropsQueuedJobsAndLetsTheRunningOneEnd) {
  std::atomic<bool> started{false}, dropped{false}, saw_drop{false}, ended{false}, ran{false};
  WorkTicket<int> leftover;
  {
    WorkQueue queue(1, "test");
    auto running = queue.Submit([&] {
      started = true;
      saw_drop = Until(dropped);
      ended = true;
      return 1;
    });
    ASSERT_TRUE(Until(started));
    leftover = queue.Submit([signal = std::make_shared<DropSignal>(&dropped), &ran] {
      ran = signal != nullptr;
      return 2;
    });
  }
  EXPECT_TRUE(saw_drop);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(leftover.Pending());
}
