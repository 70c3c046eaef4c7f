/*
 * Implements the sound and store fakes and the fixture that plugs them into Runtime::platform. The
 * fakes record calls in public fields and fail on demand, so a test can steer the game code and
 * then read what reached the device.
 */
#include "core/CoreFakes.h"

#include "core/G.h"
#include "core/Main.h"
#include "core/PictureShelf.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "shell/GameStatics.h"
#include "world/GamePlay.h"
#include "world/World.h"

ClipId FakeSound::LoadClip(const std::string& path) {
  // A missing path is not recorded, so clip ids stay without gaps and index loaded directly: the
  // first good load is 0, the next 1.
  if (missing.count(path)) return -1;
  loaded.push_back(path);
  return static_cast<ClipId>(loaded.size()) - 1;
}

double FakeSound::ClipLengthMs(ClipId clip) const {
  auto it = lengths.find(clip);
  return it == lengths.end() ? 1000 : it->second;
}

std::optional<ChannelId> FakeSound::Play(ClipId clip, double start_ms, int, double volume, double pan) {
  // Checked before refuse_next, so the countdown is not used up while everything is refused.
  if (refuse_all) return std::nullopt;
  if (refuse_next > 0) {
    --refuse_next;
    return std::nullopt;
  }
  if (clip < 0 || clip >= static_cast<ClipId>(loaded.size())) return std::nullopt;
  ChannelId ch = next_++;
  plays.push_back({clip, ch, start_ms, volume, pan});
  active.insert(ch);
  return ch;
}

void FakeSound::Stop(ChannelId channel) {
  // A stopped channel does not enter ended_; TakeEnded reports just those ended through
  // EndChannel.
  stops.push_back(channel);
  active.erase(channel);
}

void FakeSound::SetVolume(ChannelId channel, double volume, double) { volumes.emplace_back(channel, volume); }

double FakeSound::PositionMs(ChannelId channel) const {
  auto it = positions.find(channel);
  return it == positions.end() ? 0 : it->second;
}

std::vector<ChannelId> FakeSound::TakeEnded() {
  std::vector<ChannelId> out;
  // The swap empties ended_, so each end is reported once.
  out.swap(ended_);
  return out;
}

void FakeSound::EndChannel(ChannelId channel) {
  active.erase(channel);
  ended_.push_back(channel);
}

std::string FakeSound::PathOf(ClipId clip) const {
  return clip >= 0 && clip < static_cast<ClipId>(loaded.size()) ? loaded[clip] : "";
}

std::optional<amf::Value> FakeStore::Get(const std::string& key) const {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> FakeStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [k, v] : values) keys.push_back(k);
  return keys;
}

bool FakeStore::Flush(std::string* error) {
  // Failed flushes count too, but they leave flushed at the last good state.
  ++flushes;
  if (fail_flush) {
    if (error) *error = "disk full";
    return false;
  }
  flushed = values;
  return true;
}

Store* FakeStoreProvider::Open(const std::string& name, const std::string& path, std::string* error) {
  if (fail_open) {
    if (error) *error = "cannot open";
    return nullptr;
  }
  // The store is created on first use, and map entries stay in place, so the pointer survives
  // later opens.
  return &stores[{name, path}];
}

void CoreTest::SetUp() {
  platform.sound = &sound;
  platform.random = &random;
  platform.stores = &stores;
  platform.display = &display;
  Runtime::platform = &platform;
  ResetGameStatics();
  trace::SetSink([this](const std::string& line) { traces.push_back(line); });
}

void CoreTest::TearDown() {
  // The sink captured this fixture and the platform is its member, so both must be detached before
  // the fixture is destroyed.
  trace::SetSink(nullptr);
  ResetGameStatics();
  Runtime::platform = nullptr;
}
