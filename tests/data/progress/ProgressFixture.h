#pragma once
// Fakes for the progress tests: an in-memory save store whose flush can be
// made to fail, a settable UTC clock and a scripted random source, installed
// as the platform bundle.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Platform.h"

class MemoryStore : public Store {
 public:
  std::optional<amf::Value> Get(const std::string& key) const override;
  void Set(const std::string& key, amf::Value value) override;
  void Remove(const std::string& key) override;
  std::vector<std::string> Keys() const override;
  void Clear() override;
  bool Flush(std::string* error = nullptr) override;
  void MarkUnreadable(const std::string& key) override { unreadable.insert(key); }

  std::map<std::string, amf::Value> values;
  std::set<std::string> unreadable;  // the keys whose stored value the caller could not use
  int flushes = 0;
  bool fail_flush = false;
  bool dirty = false;  // a change since the last successful flush
};

// Local time is UTC here, so calendar tests do not depend on the machine.
class FakeClock : public Clock {
 public:
  int64_t Milliseconds() const override { return 0; }
  double EpochMilliseconds() const override { return epoch_ms; }
  LocalTime ToLocal(double epoch_ms) const override;
  double FromLocal(const LocalTime& t) const override;

  double epoch_ms = 0;
};

// Next() returns queued numbers, then 0.25; StrongBytes returns queued bytes,
// then a running counter.
class FakeRandom : public Random {
 public:
  double Next() override;
  void Seed(uint64_t) override {}
  void StrongBytes(uint8_t* out, int count) override;

  std::deque<double> numbers;
  std::deque<uint8_t> bytes;
  uint8_t counter = 0;
  int strong_calls = 0;
};

// 2024-03-15 10:00:00 UTC.
constexpr double kMarch15 = 1710496800000.0;

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Owns exactly the listed heroes, each at the given progress number.
  void Own(const std::vector<std::pair<std::string, int>>& heroes);
  bool Traced(const std::string& part) const;

  FakeClock clock;
  FakeRandom random;
  Platform bundle;
  MemoryStore store;
  std::vector<std::string> traces;
  std::vector<int> requests;
};
