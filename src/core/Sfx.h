#pragma once
#include <vector>

#include "platform/api/Sound.h"

// Volume and pan of one playback.
struct SoundTransform {
  double volume = 1;
  double pan = 0;
};

// One sound effect: a few prepared voices started in turn. Playbacks overlap
// freely; the voice count only picks which copy and settings the next one uses.
struct Sfx {
  int total = 5;
  int cur = 0;
  std::vector<ClipId> s;            // the clip, once per voice (-1: missing clip)
  std::vector<SoundTransform> t;    // the settings of each voice

  explicit Sfx(ClipId clip, int voices = 5);
  // The volume is final: callers apply Global.soundVol themselves.
  void Play(double volume = 1, double pan = 0);
};
