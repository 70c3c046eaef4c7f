#include "platform/sdl/SdlSound.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>

#include "platform/api/Trace.h"
#include "platform/dynlib/SharedLibrary.h"
#include "platform/headless/PackagePath.h"

std::mutex SdlSound::mutex_;
ChannelId SdlSound::owner_[SdlSound::kChannels] = {};
std::vector<ChannelId> SdlSound::finished_;

namespace {

// SDL2_mixer's functions, from the library opened when the device is first
// sought: loading it with the decoders it needs at every start would cost the
// start a share of its time and memory, and only the window plays sound.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) open_audio;
  decltype(&Mix_Init) init;
  decltype(&Mix_QuerySpec) query_spec;
  decltype(&Mix_AllocateChannels) allocate_channels;
  decltype(&Mix_ChannelFinished) channel_finished;
  decltype(&Mix_HaltChannel) halt_channel;
  decltype(&Mix_CloseAudio) close_audio;
  decltype(&Mix_Quit) quit;
  decltype(&Mix_LoadWAV_RW) load_wav_rw;
  decltype(&Mix_Volume) volume;
  decltype(&Mix_SetPanning) set_panning;
  decltype(&Mix_PlayChannel) play_channel;
  decltype(&Mix_Playing) playing;
  decltype(&Mix_QuickLoad_RAW) quick_load_raw;
  decltype(&Mix_FreeChunk) free_chunk;

  // Null, with the reason in `why`, when the library cannot be opened.
  static const MixerLibrary* Get(std::string* why = nullptr) {
    static SharedLibrary library(KORDAVINE_MIXER_LIBRARY);
    static const MixerLibrary* const loaded = []() -> const MixerLibrary* {
      static MixerLibrary m;
      const bool all = library.Bind(m.open_audio, "Mix_OpenAudio") && library.Bind(m.init, "Mix_Init") &&
                       library.Bind(m.query_spec, "Mix_QuerySpec") &&
                       library.Bind(m.allocate_channels, "Mix_AllocateChannels") &&
                       library.Bind(m.channel_finished, "Mix_ChannelFinished") &&
                       library.Bind(m.halt_channel, "Mix_HaltChannel") &&
                       library.Bind(m.close_audio, "Mix_CloseAudio") && library.Bind(m.quit, "Mix_Quit") &&
                       library.Bind(m.load_wav_rw, "Mix_LoadWAV_RW") && library.Bind(m.volume, "Mix_Volume") &&
                       library.Bind(m.set_panning, "Mix_SetPanning") &&
                       library.Bind(m.play_channel, "Mix_PlayChannel") && library.Bind(m.playing, "Mix_Playing") &&
                       library.Bind(m.quick_load_raw, "Mix_QuickLoad_RAW") &&
                       library.Bind(m.free_chunk, "Mix_FreeChunk");
      return all ? &m : nullptr;
    }();
    if (!loaded && why) *why = library.Error();
    return loaded;
  }
};

// Only called once the library is known to be open.
const MixerLibrary& Mixer() { return *MixerLibrary::Get(); }

double Clamp(double v, double lo, double hi, double fallback) {
  if (!std::isfinite(v)) return fallback;
  return std::min(hi, std::max(lo, v));
}

bool OpenDevice() {
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mixer().open_audio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}
}  // namespace

SdlSound::SdlSound(std::string package_dir) : package_dir_(std::move(package_dir)) {
  // Hints are set before the device opens: SDL's audio thread reads them
  // without a lock. The category (read on iOS only, when the device opens)
  // is ambient, mixing with other applications, until SetAmbient says other.
  SDL_SetHint(SDL_HINT_AUDIO_CATEGORY, "ambient");
  // Loading the mixer and finding a device (which tries the drivers one by
  // one and can take a tenth of a second or more) run beside the window's
  // making. Their thread changes neither the environment nor a hint and
  // writes no trace: what it has to say is said, and any fallback made, on the
  // calling thread by Ready. It is an SDL thread, so the error text SDL keeps
  // per thread goes with it.
  opening_ = SDL_CreateThread(
      [](void* self) {
        static_cast<SdlSound*>(self)->SeekDevice();
        return 0;
      },
      "sound device", this);
  if (!opening_) {
    HintsSettled();
    SeekDevice();
  }
}

void SdlSound::HintsSettled() {
  {
    std::lock_guard<std::mutex> lock(settled_mutex_);
    hints_settled_ = true;
  }
  settled_wake_.notify_one();
}

void SdlSound::SeekDevice() {
  std::string why;
  if (!MixerLibrary::Get(&why)) {
    opening_notes_.push_back("sound: mixer unavailable: " + why);
    return;
  }
  mixer_loaded_ = true;
  // The decoders' start and the device's opening read hints.
  {
    std::unique_lock<std::mutex> lock(settled_mutex_);
    settled_wake_.wait(lock, [this] { return hints_settled_; });
  }
  const int want = MIX_INIT_OGG | MIX_INIT_MP3;
  if ((Mixer().init(want) & want) != want) {
    opening_notes_.push_back(std::string("sound: some decoders missing: ") + Mix_GetError());
  }
  device_found_ = OpenDevice();
  if (!device_found_) {
    opening_notes_.push_back(std::string("sound: no audio device (") + SDL_GetError() + "), playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlSound::Ready() {
  if (opening_done_) return;
  opening_done_ = true;
  // Sound is wanted now: whatever hints are still to come wait for the device.
  HintsSettled();
  if (opening_) SDL_WaitThread(opening_, nullptr);
  opening_ = nullptr;
  FinishOpening();
}

void SdlSound::FinishOpening() {
  for (const std::string& note : opening_notes_) trace::Notice(note);
  opening_notes_.clear();
  open_ = device_found_;
  if (!mixer_loaded_) return;
  if (!open_) {
    // The dummy driver keeps clips, channels and end events working without a device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    open_ = OpenDevice();
    if (!open_) trace::Notice(std::string("sound: mixer unavailable: ") + Mix_GetError());
  }
  if (!open_) return;
  int channels = 2;
  Uint16 format = MIX_DEFAULT_FORMAT;
  Mixer().query_spec(&frequency_, &format, &channels);
  bytes_per_ms_frame_ = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
  Mixer().allocate_channels(kChannels);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::fill(std::begin(owner_), std::end(owner_), 0);
    finished_.clear();
  }
  Mixer().channel_finished(&SdlSound::OnChannelFinished);
}

SdlSound::~SdlSound() {
  Ready();
  if (open_) {
    Mixer().channel_finished(nullptr);
    Mixer().halt_channel(-1);
    playing_.clear();
    clips_.clear();
    Mixer().close_audio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (mixer_loaded_) Mixer().quit();
}

void SdlSound::ChunkFree::operator()(Mix_Chunk* c) const { Mixer().free_chunk(c); }

void SdlSound::OnChannelFinished(int mixer_channel) {
  if (mixer_channel < 0 || mixer_channel >= kChannels) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (owner_[mixer_channel] != 0) finished_.push_back(owner_[mixer_channel]);
  owner_[mixer_channel] = 0;
}

ClipId SdlSound::AddChunk(Mix_Chunk* chunk, const std::string& what) {
  if (chunk == nullptr) {
    trace::Write("sound: cannot decode " + what + ": " + Mix_GetError());
    return -1;
  }
  Clip c;
  c.chunk.reset(chunk);
  c.length_ms = static_cast<double>(chunk->alen) / bytes_per_ms_frame_ / frequency_ * 1000.0;
  clips_.push_back(std::move(c));
  return static_cast<ClipId>(clips_.size() - 1);
}

ClipId SdlSound::LoadClip(const std::string& path) {
  Ready();
  if (!open_) return -1;
  if (!IsPackagePath(path)) {
    trace::Write("sound: refused clip path " + path.substr(0, 200));
    return -1;
  }
  std::string full = package_dir_.empty() ? path : package_dir_ + "/" + path;
  SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
  if (rw == nullptr) {
    trace::Write("sound: missing clip " + full);
    return -1;
  }
  return AddChunk(Mixer().load_wav_rw(rw, 1), full);
}

ClipId SdlSound::LoadClipBytes(const std::vector<uint8_t>& bytes) {
  Ready();
  if (!open_ || bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return -1;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return AddChunk(Mixer().load_wav_rw(rw, 1), "clip bytes");
}

double SdlSound::ClipLengthMs(ClipId clip) const {
  if (clip < 0 || clip >= static_cast<int>(clips_.size())) return 0;
  return clips_[clip].length_ms;
}

void SdlSound::ApplyVolume(const Playing& p) const {
  Mixer().volume(p.mixer_channel, muted_ ? 0 : static_cast<int>(std::lround(p.volume * MIX_MAX_VOLUME)));
  // Full volume on the near side, the far side fading out.
  int left = static_cast<int>(std::lround(255 * std::min(1.0, 1.0 - p.pan)));
  int right = static_cast<int>(std::lround(255 * std::min(1.0, 1.0 + p.pan)));
  Mixer().set_panning(p.mixer_channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

bool SdlSound::StartOnChannel(Playing& p, ChannelId id, int mixer_channel, Mix_Chunk* chunk, int extra_loops) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    owner_[mixer_channel] = id;
  }
  p.mixer_channel = mixer_channel;
  ApplyVolume(p);
  if (Mixer().play_channel(mixer_channel, chunk, extra_loops) < 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    owner_[mixer_channel] = 0;
    return false;
  }
  return true;
}

std::optional<ChannelId> SdlSound::Play(ClipId clip, double start_ms, int loops, double volume, double pan) {
  Ready();
  if (!open_ || clip < 0 || clip >= static_cast<int>(clips_.size())) return std::nullopt;
  int free_channel = -1;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int i = 0; i < kChannels && free_channel < 0; ++i) {
      if (owner_[i] == 0) free_channel = i;
    }
  }
  if (free_channel < 0 || Mixer().playing(free_channel)) return std::nullopt;

  const Clip& c = clips_[clip];
  Playing p;
  p.clip = clip;
  p.volume = Clamp(volume, 0, 1, 1);
  p.pan = Clamp(pan, -1, 1, 0);
  p.start_ms = Clamp(start_ms, 0, c.length_ms, 0);
  p.began_ms = SDL_GetTicks64();
  int plays = std::max(1, loops);
  Mix_Chunk* chunk = c.chunk.get();
  int extra = plays - 1;
  if (p.start_ms > 0) {
    // The first play starts mid-clip; the full loops follow when it ends.
    Uint32 offset = static_cast<Uint32>(p.start_ms / 1000.0 * frequency_) * bytes_per_ms_frame_;
    offset = std::min(offset, c.chunk->alen);
    p.tail.reset(Mixer().quick_load_raw(c.chunk->abuf + offset, c.chunk->alen - offset));
    if (!p.tail) return std::nullopt;
    chunk = p.tail.get();
    p.loops_after = extra;
    extra = 0;
  }
  ChannelId id = next_id_++;
  if (!StartOnChannel(p, id, free_channel, chunk, extra)) return std::nullopt;
  playing_[id] = std::move(p);
  return id;
}

void SdlSound::Stop(ChannelId channel) {
  Ready();
  auto it = playing_.find(channel);
  if (it == playing_.end()) return;
  int mc = it->second.mixer_channel;
  {
    // A stopped sound reports no end.
    std::lock_guard<std::mutex> lock(mutex_);
    if (owner_[mc] == channel) owner_[mc] = 0;
  }
  Mixer().halt_channel(mc);
  playing_.erase(it);
}

void SdlSound::SetVolume(ChannelId channel, double volume, double pan) {
  Ready();
  auto it = playing_.find(channel);
  if (it == playing_.end()) return;
  it->second.volume = Clamp(volume, 0, 1, it->second.volume);
  it->second.pan = Clamp(pan, -1, 1, it->second.pan);
  ApplyVolume(it->second);
}

double SdlSound::PositionMs(ChannelId channel) const {
  auto it = playing_.find(channel);
  if (it == playing_.end()) return 0;
  double length = ClipLengthMs(it->second.clip);
  if (length <= 0) return 0;
  double pos = it->second.start_ms + static_cast<double>(SDL_GetTicks64() - it->second.began_ms);
  return std::fmod(pos, length);
}

std::vector<ChannelId> SdlSound::TakeEnded() {
  Ready();
  std::vector<ChannelId> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done.swap(finished_);
  }
  std::vector<ChannelId> ended;
  for (ChannelId id : done) {
    auto it = playing_.find(id);
    if (it == playing_.end()) continue;
    Playing& p = it->second;
    if (p.tail && p.loops_after > 0) {
      // The mid-clip start is over; the owed full plays go on under the same id.
      p.tail.reset();
      int loops_after = p.loops_after;
      p.loops_after = 0;
      p.start_ms = 0;
      p.began_ms = SDL_GetTicks64();
      if (StartOnChannel(p, id, p.mixer_channel, clips_[p.clip].chunk.get(), loops_after - 1)) continue;
    }
    playing_.erase(it);
    ended.push_back(id);
  }
  return ended;
}

void SdlSound::SetAmbient(bool ambient) {
  Ready();
  if (ambient == ambient_) return;
  ambient_ = ambient;
  // An open device keeps the category it opened with.
  if (!open_) SDL_SetHint(SDL_HINT_AUDIO_CATEGORY, ambient ? "ambient" : "playback");
}

void SdlSound::SetMuted(bool muted) {
  Ready();
  muted_ = muted;
  for (const auto& [id, p] : playing_) ApplyVolume(p);
}
