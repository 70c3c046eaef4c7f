#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/api/Sound.h"
#include "platform/headless/HeadlessClock.h"

// A sound device that plays nothing and records everything. Channels end on
// their own once their clip has played out on the virtual clock, or when a
// test ends them.
class HeadlessSound : public Sound {
 public:
  struct PlayRecord {
    ClipId clip = -1;
    ChannelId channel = 0;
    double start_ms = 0;
    int loops = 1;
    double volume = 1;
    double pan = 0;
  };
  struct VolumeRecord {
    ChannelId channel = 0;
    double volume = 1;
    double pan = 0;
  };

  explicit HeadlessSound(const HeadlessClock& clock) : clock_(clock) {}

  ClipId LoadClip(const std::string& path) override;
  ClipId LoadClipBytes(const std::vector<uint8_t>& bytes) override;
  double ClipLengthMs(ClipId clip) const override;
  std::optional<ChannelId> Play(ClipId clip, double start_ms, int loops, double volume, double pan) override;
  void Stop(ChannelId channel) override;
  void SetVolume(ChannelId channel, double volume, double pan) override;
  double PositionMs(ChannelId channel) const override;
  std::vector<ChannelId> TakeEnded() override;
  void SetAmbient(bool ambient) override { ambient_ = ambient; }
  void SetMuted(bool muted) override { muted_ = muted; }

  // Test controls
  void EndChannel(ChannelId channel);
  void RefusePlays(bool refuse) { refuse_plays_ = refuse; }
  // Paths that LoadClip reports missing.
  void MarkMissing(const std::string& path) { missing_.push_back(path); }
  void SetClipLength(ClipId clip, double ms);
  // Ends the channels whose clip has played out by now; the runner calls this every frame.
  void Update();

  const std::vector<PlayRecord>& Plays() const { return plays_; }
  const std::vector<ChannelId>& Stops() const { return stops_; }
  const std::vector<VolumeRecord>& VolumeChanges() const { return volumes_; }
  std::vector<ChannelId> ActiveChannels() const;
  std::string ClipPath(ClipId clip) const;
  bool Ambient() const { return ambient_; }
  bool Muted() const { return muted_; }

  static constexpr double kDefaultClipMs = 1000;

 private:
  struct Clip {
    std::string path;
    double length_ms = kDefaultClipMs;
  };
  struct Active {
    PlayRecord play;
    double began_at_ms = 0;  // virtual clock when the play started
  };
  bool ValidClip(ClipId clip) const { return clip >= 0 && clip < static_cast<int>(clips_.size()); }

  const HeadlessClock& clock_;
  std::vector<Clip> clips_;
  std::map<ChannelId, Active> active_;
  std::vector<PlayRecord> plays_;
  std::vector<ChannelId> stops_;
  std::vector<VolumeRecord> volumes_;
  std::vector<ChannelId> ended_;
  std::vector<std::string> missing_;
  ChannelId next_channel_ = 0;
  bool refuse_plays_ = false;
  bool ambient_ = false;
  bool muted_ = false;
};
