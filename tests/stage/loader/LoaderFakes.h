/*
 * Stands in for the clock, random source and stores that the platform supplies, with state a test
 * can set and inspect directly. Time stands still until the test changes it, random numbers stay
 * constant, and store contents live in maps. MemoryStores creates a MemoryStore on the first open
 * and keeps it, so a test and the code under test reach the same object through the same name and
 * path.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/Clock.h"
#include "platform/api/Random.h"
#include "platform/api/Store.h"

namespace loader_test {

// A clock the test moves by hand.
struct FakeClock : Clock {
  int64_t now = 100000;
  int64_t Milliseconds() const override { return now; }
  double EpochMilliseconds() const override { return 0; }
  LocalTime ToLocal(double) const override { return {}; }
  double FromLocal(const LocalTime&) const override { return 0; }
};

// Gives the same number every time.
struct FixedRandom : Random {
  double value = 0.5;
  double Next() override { return value; }
  void Seed(uint64_t) override {}
  void StrongBytes(uint8_t* out, int count) override {
    for (int k = 0; k < count; ++k) out[k] = 0;
  }
};

// An in-memory store that counts flushes.
class MemoryStore : public Store {
 public:
  std::optional<amf::Value> Get(const std::string& key) const override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void Set(const std::string& key, amf::Value value) override { values[key] = std::move(value); }
  void Remove(const std::string& key) override { values.erase(key); }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> out;
    for (const auto& [k, v] : values) out.push_back(k);
    return out;
  }
  void Clear() override { values.clear(); }
  // A failed flush still counts and leaves the values as they are; the message is written only
  // when the caller passes a place for it.
  bool Flush(std::string* error) override {
    ++flushes;
    if (fail_flush && error) *error = "disk full";
    return !fail_flush;
  }

  std::map<std::string, amf::Value> values;
  int flushes = 0;
  bool fail_flush = false;
};

// Opens MemoryStores by name and path; `broken` makes every open fail.
class MemoryStores : public StoreProvider {
 public:
  Store* Open(const std::string& name, const std::string& path, std::string* error) override {
    if (broken) {
      if (error) *error = "cannot open";
      return nullptr;
    }
    // Name and path together make the key, so a second open returns the same store with its
    // contents. The map owns it, and the pointer is valid until its entry goes.
    auto& slot = stores[name + "|" + path];
    if (!slot) slot = std::make_unique<MemoryStore>();
    return slot.get();
  }
  // Creates the store if it was not opened yet. `broken` must be false here, as the result of Open
  // is dereferenced.
  MemoryStore& Settings() { return static_cast<MemoryStore&>(*Open("kordavine", "/", nullptr)); }

  std::map<std::string, std::unique_ptr<MemoryStore>> stores;
  bool broken = false;
};

// Builders of stored values.
amf::Value IntTable(const std::vector<std::vector<int>>& rows);
amf::Value Texts(const std::vector<std::string>& texts);
// The store's list of lists of numbers, or texts, read back.
std::vector<std::vector<int>> ReadIntTable(const amf::Value& value);
std::vector<std::string> ReadTexts(const amf::Value& value);

}  // namespace loader_test
