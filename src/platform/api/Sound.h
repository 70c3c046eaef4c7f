#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using ClipId = int;     // -1: no clip
using ChannelId = int;

class Sound {
 public:
  virtual ~Sound() = default;
  // A clip from the package folder by relative path; -1 when missing or unreadable.
  virtual ClipId LoadClip(const std::string& path) = 0;
  virtual ClipId LoadClipBytes(const std::vector<uint8_t>& bytes) = 0;
  virtual double ClipLengthMs(ClipId clip) const = 0;
  // Starts a clip at `start_ms`, playing `loops` times (1 = once); volume 0..1,
  // pan -1..1. Nullopt when the mixer refuses (no free channel, no device).
  virtual std::optional<ChannelId> Play(ClipId clip, double start_ms, int loops, double volume, double pan) = 0;
  virtual void Stop(ChannelId channel) = 0;
  virtual void SetVolume(ChannelId channel, double volume, double pan) = 0;
  virtual double PositionMs(ChannelId channel) const = 0;
  // Channels that finished playing since the last call (end-of-sound events).
  virtual std::vector<ChannelId> TakeEnded() = 0;
  // Ambient mode: the game's sound mixes with other applications' audio.
  virtual void SetAmbient(bool ambient) = 0;
  // Silences every channel (going to the background) or restores them.
  virtual void SetMuted(bool muted) = 0;
};
