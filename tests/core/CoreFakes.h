#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/Platform.h"
#include "platform/display/Stage.h"

// A sound device that records every call; plays can be refused, clips marked
// missing and channels ended by the test.
class FakeSound : public Sound {
 public:
  struct PlayRecord {
    ClipId clip;
    ChannelId channel;
    double start_ms;
    double volume;
    double pan;
  };
  ClipId LoadClip(const std::string& path) override;
  ClipId LoadClipBytes(const std::vector<uint8_t>&) override { return -1; }
  double ClipLengthMs(ClipId clip) const override;
  std::optional<ChannelId> Play(ClipId clip, double start_ms, int loops, double volume, double pan) override;
  void Stop(ChannelId channel) override;
  void SetVolume(ChannelId channel, double volume, double pan) override;
  double PositionMs(ChannelId channel) const override;
  std::vector<ChannelId> TakeEnded() override;
  void SetAmbient(bool) override {}
  void SetMuted(bool) override {}

  // Test controls
  void MarkMissing(const std::string& path) { missing.insert(path); }
  void EndChannel(ChannelId channel);
  // The path of the clip a play record started.
  std::string PathOf(ClipId clip) const;
  std::string LastPlayedPath() const { return plays.empty() ? "" : PathOf(plays.back().clip); }

  std::vector<std::string> loaded;  // by clip id
  std::set<std::string> missing;
  std::vector<PlayRecord> plays;
  std::vector<ChannelId> stops;
  std::vector<std::pair<ChannelId, double>> volumes;
  std::set<ChannelId> active;
  std::map<ChannelId, double> positions;
  std::map<ClipId, double> lengths;
  int refuse_next = 0;     // plays to refuse before accepting again
  bool refuse_all = false;

 private:
  std::vector<ChannelId> ended_;
  ChannelId next_ = 100;
};

// Scripted draws first, then a fixed value.
class FakeRandom : public Random {
 public:
  double Next() override {
    ++draws;
    if (values.empty()) return fallback;
    double v = values.front();
    values.pop_front();
    return v;
  }
  void Seed(uint64_t) override {}
  void StrongBytes(uint8_t* out, int count) override {
    for (int k = 0; k < count; ++k) out[k] = 0;
  }
  std::deque<double> values;
  double fallback = 0;
  int draws = 0;
};

class FakeStore : public Store {
 public:
  std::optional<amf::Value> Get(const std::string& key) const override;
  void Set(const std::string& key, amf::Value value) override { values[key] = std::move(value); }
  void Remove(const std::string& key) override { values.erase(key); }
  std::vector<std::string> Keys() const override;
  void Clear() override { values.clear(); }
  bool Flush(std::string* error) override;

  std::map<std::string, amf::Value> values;
  std::map<std::string, amf::Value> flushed;  // what the last good flush made durable
  int flushes = 0;
  bool fail_flush = false;
};

class FakeStoreProvider : public StoreProvider {
 public:
  Store* Open(const std::string& name, const std::string& path, std::string* error) override;
  FakeStore& StoreOf(const std::string& name, const std::string& path) { return stores[{name, path}]; }
  std::map<std::pair<std::string, std::string>, FakeStore> stores;
  bool fail_open = false;
};

class FakeDisplay : public Display {
 public:
  Stage& GetStage() override { return stage; }
  void SetFrameRate(double fps) override { rate = fps; }
  double FrameRate() const override { return rate; }
  Orientation CurrentOrientation() const override { return Orientation::Landscape; }
  void RequestOrientation(Orientation) override {}
  Stage stage{1280, 720};
  double rate = 30;
};

// Every core test starts from the first-use state of G, Global and Main, with
// a platform of fakes and the trace log captured.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  FakeSound sound;
  FakeRandom random;
  FakeStoreProvider stores;
  FakeDisplay display;
  Platform platform;
  std::vector<std::string> traces;
};
