/*
 * Simulates playback by arithmetic on the virtual clock: Play notes when a channel began, and
 * PositionMs and Update work from the time passed since. A channel stays in active_ until Stop,
 * EndChannel or Update removes it; the last two also queue it for TakeEnded, while Stop does not.
 * Clip ids are indices into clips_, which only grows, so an id stays valid once given.
 */
#include "platform/headless/HeadlessSound.h"

#include <algorithm>
#include <cmath>

#include "platform/headless/PackagePath.h"

ClipId HeadlessSound::LoadClip(const std::string& path) {
  if (!IsPackagePath(path) || std::find(missing_.begin(), missing_.end(), path) != missing_.end()) return -1;
  clips_.push_back(Clip{path});
  return static_cast<ClipId>(clips_.size() - 1);
}

ClipId HeadlessSound::LoadClipBytes(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return -1;
  clips_.push_back(Clip{});
  return static_cast<ClipId>(clips_.size() - 1);
}

double HeadlessSound::ClipLengthMs(ClipId clip) const { return ValidClip(clip) ? clips_[clip].length_ms : 0; }

void HeadlessSound::SetClipLength(ClipId clip, double ms) {
  if (ValidClip(clip) && std::isfinite(ms) && ms >= 0) clips_[clip].length_ms = ms;
}

std::string HeadlessSound::ClipPath(ClipId clip) const { return ValidClip(clip) ? clips_[clip].path : ""; }

std::optional<ChannelId> HeadlessSound::Play(ClipId clip, double start_ms, int loops, double volume, double pan) {
  if (refuse_plays_ || !ValidClip(clip)) return std::nullopt;
  // Channel numbers count up and are not reused, so a late Stop or SetVolume cannot hit a newer
  // play. A refused play uses up no number.
  PlayRecord r{clip, next_channel_++, start_ms, loops, volume, pan};
  plays_.push_back(r);
  active_[r.channel] = Active{r, clock_.ExactMilliseconds()};
  return r.channel;
}

void HeadlessSound::Stop(ChannelId channel) {
  stops_.push_back(channel);
  active_.erase(channel);
}

void HeadlessSound::SetVolume(ChannelId channel, double volume, double pan) {
  volumes_.push_back(VolumeRecord{channel, volume, pan});
  auto it = active_.find(channel);
  // Only the active copy changes; the entry in plays_ keeps the values given to Play.
  if (it != active_.end()) {
    it->second.play.volume = volume;
    it->second.play.pan = pan;
  }
}

double HeadlessSound::PositionMs(ChannelId channel) const {
  auto it = active_.find(channel);
  if (it == active_.end()) return 0;
  double length = ClipLengthMs(it->second.play.clip);
  double pos = it->second.play.start_ms + (clock_.ExactMilliseconds() - it->second.began_at_ms);
  // Returning here keeps a zero length out of fmod, which would give NaN. A 1000 ms clip started
  // at 200 is at 2100 after 1900 ms, reported as 100.
  if (length <= 0) return 0;
  return std::fmod(pos, length);
}

void HeadlessSound::EndChannel(ChannelId channel) {
  if (active_.erase(channel) > 0) ended_.push_back(channel);
}

void HeadlessSound::Update() {
  double now = clock_.ExactMilliseconds();
  for (auto it = active_.begin(); it != active_.end();) {
    const PlayRecord& p = it->second.play;
    // The first pass runs from start_ms, every further loop from 0.
    double total = ClipLengthMs(p.clip) * std::max(1, p.loops) - p.start_ms;
    // A 1000 ms clip started at 200 with 3 loops ends after 2800 ms. A loop count below 1 is taken
    // as one pass.
    if (now - it->second.began_at_ms >= total) {
      ended_.push_back(it->first);
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<ChannelId> HeadlessSound::TakeEnded() {
  std::vector<ChannelId> out;
  out.swap(ended_);
  return out;
}

std::vector<ChannelId> HeadlessSound::ActiveChannels() const {
  std::vector<ChannelId> out;
  for (const auto& [id, a] : active_) out.push_back(id);
  return out;
}
