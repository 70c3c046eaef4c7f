/*
 * Synthesises the game's sounds as 16-bit samples at 22,050 Hz and pairs them with their paths in
 * the pack. MakeSounds goes through the numbered effects, the named interface sounds and the music
 * tracks, taking the samples from Effect or Music. The noise is seeded from an id, a counter or a
 * track number, so the same call gives the same samples. Global::bgmFilesEmbedded must be filled
 * beforehand for its paths to be used.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/Pack.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "data/Global.h"

namespace content {
namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

// A linear congruential generator modulo 2^32; its top 24 bits become a value from -1 up to, but
// not including, 1.
struct Noise {
  uint32_t s;
  double Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<double>(s >> 8) / 8388608.0 - 1.0;
  }
};

// Clamping before scaling flattens a sum that is too loud at 30000, where it would otherwise wrap
// round in 16 bits.
int16_t Clip(double v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 30000)); }

// A short effect: a tone sweeping from f0 to f1 mixed with noise, under a fast decay.
std::vector<int16_t> Effect(double seconds, double f0, double f1, double noise, double decay, uint32_t seed) {
  Noise n{seed};
  const int count = static_cast<int>(seconds * kRate);
  std::vector<int16_t> out(count);
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    // Summing the phase step by step keeps the wave unbroken while the pitch moves.
    phase += kTau * (f0 + (f1 - f0) * t) / kRate;
    // t runs from 0 to 1 whatever the length, so `decay` counts per sound and not per second. The
    // ramp over the first 40 samples avoids a click at the start.
    const double env = std::exp(-decay * t) * std::min(1.0, i / 40.0);
    out[i] = Clip(env * ((1 - noise) * std::sin(phase) + noise * n.Next()) * 0.8);
  }
  return out;
}

// A loop of four bars: bass, chord and a melody drawn from the track's number.
std::vector<int16_t> Music(int track) {
  static const int scale[] = {0, 2, 3, 5, 7, 8, 10, 12};
  static const int roots[][4] = {{0, 5, 3, 7}, {0, 3, 5, 7}, {0, 8, 5, 7}, {0, 5, 8, 7}};
  const double bpm = 96 + track * 4;
  const double beat = 60.0 / bpm;
  const int beats = 16;
  // Track 1 plays 100 beats a minute: 0.6 s a beat, 9.6 s for the 16 beats.
  const int count = static_cast<int>(beats * beat * kRate);
  const double base = 110.0 * std::pow(2.0, (track % 5) / 12.0);
  Noise n{static_cast<uint32_t>(track * 7919 + 17)};
  std::vector<int> melody(beats * 2);
  // Next() + 1 lies in [0, 2), so four times that picks one of the scale's 8 steps for each half
  // beat.
  for (auto& m : melody) m = scale[static_cast<int>((n.Next() + 1) * 4) % 8];
  std::vector<int16_t> out(count);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const int b = static_cast<int>(t / beat);
    const double inBeat = t / beat - b;
    const int root = roots[track % 4][(b / 4) % 4];
    const double f = base * std::pow(2.0, root / 12.0);
    double v = 0.35 * std::sin(kTau * f * t) * std::exp(-2 * inBeat);
    v += 0.12 * (std::sin(kTau * f * 2 * t) + std::sin(kTau * f * 2 * 1.26 * t) + std::sin(kTau * f * 3 * t));
    const int half = static_cast<int>(t / (beat / 2));
    const double inHalf = t / (beat / 2) - half;
    v += 0.25 * std::sin(kTau * base * 4 * std::pow(2.0, melody[half % melody.size()] / 12.0) * t) * std::exp(-3 * inHalf);
    if (track % 3 != 2) v += 0.15 * n.Next() * std::exp(-25 * inBeat);
    // The parts peak at 0.35 + 0.36 + 0.25 + 0.15 = 1.11, or 0.777 after this factor, so the clamp
    // in Clip is not reached.
    out[i] = Clip(v * 0.7);
  }
  return out;
}

}  // namespace

std::vector<PackSound> MakeSounds() {
  std::vector<PackSound> out;
  for (int id = 0; id <= 105; ++id) {
    const double len = 0.12 + (id % 7) * 0.06;
    const double f0 = 180 + (id * 53) % 900, f1 = 80 + (id * 97) % 1200;
    const double noise = (id % 4) * 0.25;
    out.push_back(PackSound{G_Assets::ClipPath(G::SfxClipMember(id)), kRate, Effect(len, f0, f1, noise, 4 + id % 5, id + 1)});
  }
  const std::pair<const char*, double> ui[] = {{"sfx_brick_burst", 0.2}, {"sfx_bubble", 0.12}, {"sfx_hire", 0.3},
                                               {"sfx_click", 0.05},       {"sfx_loadgame", 0.4}, {"sfx_resume", 0.25},
                                               {"sfx_levelup", 0.6},      {"sfx_click2", 0.05},  {"sfx_chicken_head", 0.2}};
  uint32_t seed = 500;
  for (const auto& [name, len] : ui) {
    const bool rising = std::string(name) == "sfx_levelup" || std::string(name) == "sfx_resume";
    out.push_back(PackSound{G_Assets::ClipPath(name), kRate, Effect(len, rising ? 400 : 900, rising ? 1400 : 500, 0.05, 5, seed++)});
  }
  for (int track = 1; track <= 17; ++track) {
    const std::string name = (track < 10 ? "0" : "") + std::to_string(track) + ".mp3";
    // A track missing from the table still gets a path, such as "bgm/01.mp3".
    auto it = Global::bgmFilesEmbedded.find(name);
    out.push_back(PackSound{it == Global::bgmFilesEmbedded.end() ? "bgm/" + name : it->second.path, kRate, Music(track)});
  }
  return out;
}

}  // namespace content
