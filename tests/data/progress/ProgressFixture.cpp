/*
 * Implements the fakes and the shared setup behind the progress tests. SetUp resets Global and
 * then connects the fakes through Runtime::platform, the trace sink and the request callback;
 * TearDown disconnects them again. Tests steer the fakes through their public fields and read the
 * results from the store, the traces and the requests.
 */
#include "ProgressFixture.h"

#include <ctime>

#include "platform/api/Trace.h"

std::optional<amf::Value> MemoryStore::Get(const std::string& key) const {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::Set(const std::string& key, amf::Value value) {
  values[key] = std::move(value);
  dirty = true;
}

// Marks the store dirty even when the key was absent.
void MemoryStore::Remove(const std::string& key) {
  values.erase(key);
  dirty = true;
}

std::vector<std::string> MemoryStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values) keys.push_back(key);
  return keys;
}

void MemoryStore::Clear() {
  values.clear();
  dirty = true;
}

bool MemoryStore::Flush(std::string* error) {
  if (fail_flush) {
    if (error != nullptr) *error = "disk full";
    return false;
  }
  ++flushes;
  dirty = false;
  return true;
}

LocalTime FakeClock::ToLocal(double ms) const {
  // Whole seconds go through gmtime_r and the rest becomes milliseconds: 1500 ms gives second 1
  // and millisecond 500.
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = static_cast<int>(ms - static_cast<double>(secs) * 1000);
  t.weekday = tm.tm_wday;
  return t;
}

// Inverse of ToLocal. The weekday is not read, as timegm works from the date fields.
double FakeClock::FromLocal(const LocalTime& t) const {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  return static_cast<double>(timegm(&tm)) * 1000 + t.millisecond;
}

double FakeRandom::Next() {
  if (numbers.empty()) return 0.25;
  double v = numbers.front();
  numbers.pop_front();
  return v;
}

void FakeRandom::StrongBytes(uint8_t* out, int count) {
  ++strong_calls;
  for (int k = 0; k < count; ++k) {
    if (!bytes.empty()) {
      out[k] = bytes.front();
      bytes.pop_front();
    } else {
      // The counter carries on across calls and wraps from 255 to 0.
      out[k] = counter++;
    }
  }
}

void ProgressTest::SetUp() {
  Global::Reset();
  clock.epoch_ms = kMarch15;
  bundle.clock = &clock;
  bundle.random = &random;
  Runtime::platform = &bundle;
  // Both callbacks capture this, so TearDown must clear them before the fixture is destroyed.
  trace::SetSink([this](const std::string& line) { traces.push_back(line); });
  Global::sendRequest = [this](int kind) { requests.push_back(kind); };
}

void ProgressTest::TearDown() {
  Global::sendRequest = nullptr;
  trace::SetSink(nullptr);
  Runtime::platform = nullptr;
  Global::Reset();
}

void ProgressTest::Own(const std::vector<std::pair<std::string, int>>& heroes) {
  // Lock every hero first, so that earlier ownership cannot leak into the test.
  for (auto& [id, hero] : Global::pow) {
    hero.state = "l";
    hero.c = 0;
    hero.lv = 1;
  }
  for (const auto& [id, c] : heroes) {
    // at() throws on an unknown id, so a misspelt hero fails the test instead of adding an entry.
    HeroPow& hero = Global::pow.at(id);
    hero.state = "a";
    hero.c = c;
    // Integer division: progress 2500 is level 2.
    hero.lv = c / 1000;
  }
  // The hero count is derived from the states, so it is refreshed after they change.
  Global::CountHeroNo();
}

bool ProgressTest::Traced(const std::string& part) const {
  for (const auto& line : traces) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}
