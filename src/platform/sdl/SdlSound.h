#pragma once
// Private to the SDL backend: includes SDL_mixer.
#include <SDL_mixer.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/api/Sound.h"

// Sound on SDL2_mixer. Each play gets a fresh ChannelId, so a stale id never
// reaches a mixer channel that has since been given to another sound.
// Mix_ChannelFinished runs on the audio thread; it only queues under a mutex,
// and TakeEnded hands the queue over on the main thread. No Mix_ call is made
// while that mutex is held, since the mixer calls back with its own lock held.
class SdlSound : public Sound {
 public:
  explicit SdlSound(std::string package_dir);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  ClipId LoadClip(const std::string& path) override;
  ClipId LoadClipBytes(const std::vector<uint8_t>& bytes) override;
  double ClipLengthMs(ClipId clip) const override;
  std::optional<ChannelId> Play(ClipId clip, double start_ms, int loops, double volume, double pan) override;
  void Stop(ChannelId channel) override;
  void SetVolume(ChannelId channel, double volume, double pan) override;
  double PositionMs(ChannelId channel) const override;
  std::vector<ChannelId> TakeEnded() override;
  void SetAmbient(bool ambient) override;
  void SetMuted(bool muted) override;

  bool Open() {
    Ready();
    return open_;
  }
  // SDL keeps its hints without a lock, and making the window and its renderer
  // adds hints of SDL's own: the seeking thread loads the mixer library
  // meanwhile, and starts the decoders and opens the device, which read hints,
  // only once this says those are made (or once sound is wanted).
  void HintsSettled();
  static constexpr int kChannels = 32;

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* c) const;
  };
  using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
  struct Clip {
    ChunkPtr chunk;
    double length_ms = 0;
  };
  struct Playing {
    ClipId clip = -1;
    int mixer_channel = -1;
    double start_ms = 0;
    int loops_after = 0;  // full plays still owed after a play that began mid-clip
    uint64_t began_ms = 0;
    double volume = 1, pan = 0;
    ChunkPtr tail;  // the part of the clip from start_ms, while it plays
  };

  // Waits for the device to be found, then finishes opening on this thread.
  // Clips and sounds exist only after it, so the const members need no wait.
  void Ready();
  void SeekDevice();  // on the seeking thread
  void FinishOpening();
  ClipId AddChunk(Mix_Chunk* chunk, const std::string& what);
  bool StartOnChannel(Playing& p, ChannelId id, int mixer_channel, Mix_Chunk* chunk, int extra_loops);
  void ApplyVolume(const Playing& p) const;
  static void OnChannelFinished(int mixer_channel);

  std::string package_dir_;
  SDL_Thread* opening_ = nullptr;
  std::mutex settled_mutex_;
  std::condition_variable settled_wake_;
  bool hints_settled_ = false;  // under settled_mutex_
  bool opening_done_ = false;
  std::vector<std::string> opening_notes_;  // for the trace, written by Ready
  bool mixer_loaded_ = false;
  bool device_found_ = false;
  bool open_ = false;
  bool muted_ = false;
  bool ambient_ = true;  // the audio category asked for; a device opens with it
  int bytes_per_ms_frame_ = 4;  // bytes per sample frame
  int frequency_ = 44100;
  std::vector<Clip> clips_;
  std::map<ChannelId, Playing> playing_;
  ChannelId next_id_ = 1;

  // Shared with the audio thread.
  static std::mutex mutex_;
  static ChannelId owner_[kChannels];   // id playing on each mixer channel, 0 when free
  static std::vector<ChannelId> finished_;
};
