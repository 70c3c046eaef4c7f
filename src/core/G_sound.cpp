/*
 * Plays the sound effects and the single music track, and decides when the music moves to another
 * rank. PlayBGM stores the wanted track in G's static bgm_ fields and tries to start it; a refused
 * start is left in bgm_retry for PollSound, which has to run every frame. PollSound also passes
 * the end of the current channel to onBGMComplete, which replays the track or escalates.
 * AllSoundOff and AllSoundRecover pause and resume through the same fields.
 */
#include <cmath>
#include <cstdio>

#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"

namespace {

// Null without a platform or a sound device, so callers test it before use.
Sound* Snd() { return Runtime::platform ? Runtime::Get().sound : nullptr; }

// Without a generator this is 0, which makes DrawFrom take the first track.
double Draw() {
  if (!Runtime::platform || !Runtime::Get().random) return 0;
  return Runtime::Get().random->Next();
}

// A draw that keeps hitting the avoided tracks would otherwise never end
// (a group of too few tracks, or a generator stuck on one value).
constexpr int kMaxRedraws = 1000;

// A non-null result is never an empty list; DrawFrom relies on that.
const std::vector<std::string>* Group(int rank) {
  if (rank < 0 || rank >= static_cast<int>(Global::bgms.size()) || Global::bgms[rank].empty()) {
    trace::Write("G: no music group for rank " + std::to_string(rank));
    return nullptr;
  }
  return &Global::bgms[rank];
}

const std::string& DrawFrom(const std::vector<std::string>& list) {
  size_t k = static_cast<size_t>(std::floor(Draw() * static_cast<double>(list.size())));
  // With 4 tracks a draw of 0.8 gives index 3; a draw of 1.0 would give 4 and is pulled back to 3.
  if (k >= list.size()) k = list.size() - 1;
  return list[k];
}

// A new track of the rank, never the last one started at ranks 0 and 1.
std::string PickTrack(int rank) {
  const auto* list = Group(rank);
  if (!list) return "off";
  std::string pick = DrawFrom(*list);
  if (rank == 0 || rank == 1) {
    const std::string last = rank < static_cast<int>(G::last_bgm.size()) ? G::last_bgm[rank] : "";
    // In a group of one track every redraw repeats it, so after 1000 tries the repeat is accepted.
    for (int n = 0; n < kMaxRedraws && pick == last; ++n) pick = DrawFrom(*list);
  }
  return pick;
}

void ResetVolumeToMusicVol() {
  if (!G::bgm_soundChannel || !G::bgm_soundTransform) return;
  G::bgm_soundTransform->volume = Global::musicVol;
  // A channel already playing gets the new volume only through this call; changing the stored
  // transform alone does not reach the mixer.
  if (Sound* snd = Snd()) snd->SetVolume(*G::bgm_soundChannel, G::bgm_soundTransform->volume, G::bgm_soundTransform->pan);
}

// One try at starting the current track; on success its end is routed back.
bool StartChannel(double start_ms) {
  Sound* snd = Snd();
  if (!snd || !G::bgm_sound || *G::bgm_sound < 0) return false;
  if (!G::bgm_soundTransform) G::bgm_soundTransform = SoundTransform{Global::musicVol, 0};
  auto channel = snd->Play(*G::bgm_sound, start_ms, 1, G::bgm_soundTransform->volume, G::bgm_soundTransform->pan);
  if (!channel) return false;
  G::bgm_soundChannel = channel;
  // Lets PollSound accept this channel's end event.
  G::bgm_endRouted = true;
  return true;
}

// Runs only after a start that succeeded, so a refused track is never remembered as the last one
// of its rank. Resume changes neither the memory nor the loop count.
void StartedAt(G::BgmRetry kind) {
  if (kind == G::BgmRetry::Start) {
    if (G::bgm_rank < 0) return;  // no rank's memory to write
    if (G::bgm_rank >= static_cast<int>(G::last_bgm.size())) G::last_bgm.resize(G::bgm_rank + 1);
    G::last_bgm[G::bgm_rank] = G::bgm_id.value_or("");
  } else if (kind == G::BgmRetry::Restart) {
    // Counts replays, not plays: it is 0 during the first play and 1 during the second.
    ++G::bgm_looped;
  }
}

// Only a resume continues where the track stopped; the other kinds begin at 0.
double RetryPosition(G::BgmRetry kind) { return kind == G::BgmRetry::Resume ? G::bgm_pausePosition : 0; }

// A refused start is tried again on later frames instead of spinning inside
// this one.
void StartOrRetry(G::BgmRetry kind) {
  if (StartChannel(RetryPosition(kind))) {
    G::bgm_retry = G::BgmRetry::None;
    StartedAt(kind);
    return;
  }
  // Without a valid clip no retry could succeed, so none is queued.
  if (!G::bgm_sound || *G::bgm_sound < 0) return;
  trace::Write("G: music start refused, retrying: " + G::bgm_id.value_or(""));
  G::bgm_retry = kind;
  G::bgm_retryCount = 0;
}

// Back to silence, so that a later PlayBGM of the same id starts it again.
void GoSilent() {
  G::bgm_retry = G::BgmRetry::None;
  G::bgm_soundChannel.reset();
  G::bgm_sound.reset();
  G::bgm_id.reset();
  G::bgm_pausePosition = 0;
  G::bgm_endRouted = false;
}

bool IsVsMode(int mode) {
  return mode == C::mode_duel || mode == C::mode_tutorial || mode == C::mode_tournament || mode == C::mode_vs;
}

}  // namespace

std::string G::SfxClipMember(int id) {
  // Room for the longest case: 4 characters of prefix, 11 for the lowest 32-bit int and the
  // terminating zero.
  char name[16];
  std::snprintf(name, sizeof name, "mp3_%03d", id);
  return name;
}

void G::LoadSfx() {
  if (sfxInitialized) return;
  Sound* snd = Snd();
  if (!snd) trace::Write("G: no sound device, sound effects stay silent");
  sfx.clear();
  sfx.reserve(106);
  for (int n = 0; n <= sfxReborn; ++n) {
    const std::string path = G_Assets::ClipPath(SfxClipMember(n));
    ClipId clip = snd ? snd->LoadClip(path) : -1;
    if (snd && clip < 0) trace::Write("G: missing sound clip " + path);
    const bool single = n == sfxGameEnd || n == sfxHireTroop || n == sfxGameWinBoss || n == sfxGameWin || n == sfxReborn;
    // Added even when the clip is missing (-1), so that the index in sfx stays equal to the id.
    sfx.emplace_back(clip, single ? 1 : 3);
  }
  sfxInitialized = true;
}

void G::PlaySfx(int id, double volume) {
  if (!sfx_on) return;
  temp_sf = SoundTransform{Global::soundVol * volume, 0};
  Sound* snd = Snd();
  if (!snd) return;
  auto last = sfxchannel.find(id);
  if (last != sfxchannel.end()) {
    // Stopping the previous channel of this id first means an interface sound never overlaps
    // itself.
    snd->Stop(last->second);
    sfxchannel.erase(last);
  }
  auto clip = _sfx.find(id);
  if (clip == _sfx.end() || clip->second < 0) {
    trace::Write("G: no interface sound " + std::to_string(id));
    return;
  }
  auto channel = snd->Play(clip->second, 0, 1, temp_sf.volume, temp_sf.pan);
  if (!channel) {
    trace::Write("G: the mixer refused interface sound " + std::to_string(id));
    return;
  }
  sfxchannel[id] = *channel;
}

void G::PlayBGM(const std::string& id, int rank) {
  ResetVolumeToMusicVol();
  bgm_rank = rank;
  if (!music_on) return;
  bgm_soundTransform = SoundTransform{Global::musicVol, 0};
  // The same track plays on untouched; only its rank and volume were updated above.
  if (bgm_id && *bgm_id == id) return;
  bgm_looped = 0;
  StopBGM();
  // A paused track gives way to what is asked now, silence included: resuming
  // must neither start a second copy nor bring back a replaced track.
  if (bgm_paused) {
    bgm_paused = false;
    GoSilent();
  }
  if (id == "off") return;
  auto file = Global::bgmFilesEmbedded.find(id);
  // An unknown id falls back to this entry, yet bgm_id keeps the id that was asked for, so asking
  // again does not restart it.
  if (file == Global::bgmFilesEmbedded.end()) file = Global::bgmFilesEmbedded.find("01.mp3");
  Sound* snd = Snd();
  ClipId clip = (snd && file != Global::bgmFilesEmbedded.end()) ? snd->LoadClip(file->second.path) : -1;
  bgm_id = id;
  bgm_pausePosition = 0;
  if (clip < 0) {
    bgm_sound.reset();
    trace::Write("G: missing music track " + id);
    return;
  }
  bgm_sound = clip;
  StartOrRetry(BgmRetry::Start);
}

std::string G::GetRandomBGMid(int rank) {
  const auto* list = Group(rank);
  if (!list) return "off";
  std::string pick = DrawFrom(*list);
  // Avoids the last two picks, which all ranks share; rank 2 may repeat.
  for (int n = 0; n < kMaxRedraws && rank != 2 && (pick == lastid || pick == lastid2); ++n) pick = DrawFrom(*list);
  lastid2 = lastid;
  lastid = pick;
  return pick;
}

int G::GetCharBGMRank(const std::string& id, const std::string& app) {
  auto row = Global::pow.find(id);
  if (row == Global::pow.end()) return 0;
  if (id == "eason0" || id == "leo" || id == "yaga") return 0;
  const int stars = row->second.stars;
  // The order of tests matters: livermore with app "a" gets 0 here, before the later test would
  // give livermore 1.
  if (stars == 3 || (id == "livermore" && app == "a")) return 0;
  if (stars == 4) return 0;
  if (stars == 5 || id == "livermore") return 1;
  if (stars == 6) return 2;
  return 0;
}

void G::SeeIfChangeBGM(const std::string& id, const std::string& app) {
  ResetVolumeToMusicVol();
  heard_enough = false;
  Sound* snd = Snd();
  if (snd && bgm_soundChannel && bgm_soundTransform && bgm_sound) {
    // At rank 0 or 1, a 120000 ms track counts as heard enough beyond 60000 ms of its second play;
    // at rank 2, of its third.
    const bool past_half = snd->PositionMs(*bgm_soundChannel) > snd->ClipLengthMs(*bgm_sound) / 2;
    if (bgm_rank == 0 || bgm_rank == 1) {
      heard_enough = (bgm_looped == 1 && past_half) || bgm_looped >= 2;
    } else if (bgm_rank == 2) {
      heard_enough = (bgm_looped == 2 && past_half) || bgm_looped >= 3;
    }
  }
  new_rank = GetCharBGMRank(id, app);
  if (new_rank <= bgm_rank && !heard_enough) return;
  StopBGM();
  // From rank 0 or 2 the step goes to rank 1 first: rank 0 with a new_rank of 2 plays rank 1. Only
  // rank 1 moves directly to new_rank.
  const int target = bgm_rank == 1 ? new_rank : 1;
  bgm_rank = target;
  PlayBGM(PickTrack(target), target);
}

void G::onBGMComplete(std::optional<size_t> match_waiting) {
  if (!bgm_soundChannel) return;
  bgm_endRouted = false;
  const int mode = Global::playing_mode;
  bool escalate = false;
  if (match_waiting && IsVsMode(mode)) {
    const size_t waiting = *match_waiting;
    // With 3 waiting, rank 0 escalates after its first play; with 4 or more, after its second.
    escalate = (bgm_rank == 0 && (bgm_looped > 0 || waiting < 4)) || (bgm_rank == 1 && bgm_looped > 0);
  } else if (match_waiting && mode == C::mode_battle) {
    // Rank 0 escalates when its fourth play ends (3 replays), rank 1 when its third does.
    escalate = (bgm_rank == 0 && bgm_looped > 2) || (bgm_rank == 1 && bgm_looped > 1);
  }
  if (escalate) {
    if (bgm_rank == 0) bgm_rank = 1;
    const std::string pick = PickTrack(bgm_rank);
    // The ended track may be picked again; it must start anew, not be taken
    // for the one still playing.
    if (bgm_id && *bgm_id == pick) bgm_id.reset();
    PlayBGM(pick, bgm_rank);
    return;
  }
  bgm_soundChannel.reset();
  StartOrRetry(BgmRetry::Restart);
}

void G::StopBGM() {
  // A pending start has no channel to stop, but it must be dropped or PollSound would still start
  // it.
  if (bgm_retry != BgmRetry::None && !bgm_soundChannel) {
    GoSilent();
    return;
  }
  if (!bgm_soundChannel) return;
  if (Sound* snd = Snd()) snd->Stop(*bgm_soundChannel);
  GoSilent();
}

void G::AllSoundOff() {
  if (bgm_retry != BgmRetry::None && !bgm_soundChannel) {
    // A start still pending waits for the come-back instead.
    bgm_pausePosition = RetryPosition(bgm_retry);
    bgm_retry = BgmRetry::None;
    bgm_paused = true;
    return;
  }
  if (!bgm_sound || !bgm_soundChannel) return;
  Sound* snd = Snd();
  bgm_paused = true;
  // Read before Stop, while the channel is still there to be asked.
  bgm_pausePosition = snd ? snd->PositionMs(*bgm_soundChannel) : 0;
  if (snd) snd->Stop(*bgm_soundChannel);
  bgm_endRouted = false;
  bgm_soundChannel.reset();
}

void G::AllSoundRecover() {
  if (!bgm_sound || !bgm_paused) return;
  bgm_paused = false;
  bgm_soundTransform = SoundTransform{Global::musicVol, 0};
  StartOrRetry(BgmRetry::Resume);
}

void G::PollSound(std::optional<size_t> match_waiting) {
  Sound* snd = Snd();
  if (!snd) return;
  // A start refused on an earlier frame first; one refused by this frame's
  // end event waits for the next frame.
  if (bgm_retry != BgmRetry::None) {
    const BgmRetry kind = bgm_retry;
    if (StartChannel(RetryPosition(kind))) {
      bgm_retry = BgmRetry::None;
      StartedAt(kind);
    } else if (++bgm_retryCount >= bgm_retryMax) {
      // Reached on the failed retry that brings the count to bgm_retryMax.
      trace::Write("G: music start given up: " + bgm_id.value_or(""));
      GoSilent();
    }
  }
  for (ChannelId ended : snd->TakeEnded()) {
    // Ends of replaced or paused channels no longer match and are ignored.
    if (bgm_soundChannel && *bgm_soundChannel == ended && bgm_endRouted) onBGMComplete(match_waiting);
  }
}
