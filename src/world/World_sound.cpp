/*
 * Queues positional sounds as they are asked for and plays them together later. PlaySfx turns the
 * distance from the camera's centre into volume and pan and merges repeats of an id into one
 * entry; PlayQueuedSfx scales the entries by the sound setting, plays them and empties the queue.
 */
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/Sfx.h"
#include "data/Global.h"
#include "world/World.h"

namespace {
// The burn sounds share one limit of one play per 10 steps.
bool BurnSound(int id) { return id >= 77 && id <= 79; }
}  // namespace

void World::PlaySfx(int id, int x, int /*y*/, int z, bool loud) {
  if (!G::sfx_on) return;
  if (BurnSound(id)) {
    if (clock < last_play_sfx_77 + 10) return;
    last_play_sfx_77 = clock;
  }
  const double cx = (sclX + sclX2) / 2;
  const double cy = (sclY + sclY2) / 2;
  const double d = std::abs(x - cx) + std::abs(z - cy) * 1.6;
  // Full volume up to 300, then a straight fall to 0 at 3000: d = 1650 gives 0.5, or 0.2 when not
  // loud.
  double v = d < 300 ? 1 : d > 3000 ? 0 : (2700 - (d - 300)) / 2700;
  if (!loud) v /= 2.5;
  if (v < 0.1) {
    if (x < sclX || x > sclX2 || z < sclY || z > sclY2) return;
    v = 0.1;
  }
  const double p = std::clamp((x - cx) / 1000, -1.0, 1.0);
  auto it = sfxToPlayHash.find(id);
  if (it == sfxToPlayHash.end()) {
    sfxToPlayHash[id] = static_cast<int>(sfxToPlayI.size());
    sfxToPlayI.push_back(id);
    sfxToPlayV.push_back(v);
    sfxToPlayP.push_back(p);
    return;
  }
  // Nearest pan and loudest volume are kept independently.
  const int k = it->second;
  if (std::abs(p) < std::abs(sfxToPlayP[k])) sfxToPlayP[k] = p;
  if (v > sfxToPlayV[k]) sfxToPlayV[k] = v;
}

void World::PlayQueuedSfx() {
  if (sfxToPlayI.empty()) return;
  double sv = Global::soundVol;
  if (sv > 0) {
    sv = std::min(sv, 1.0);
    for (size_t k = sfxToPlayI.size(); k-- > 0;) {
      const int id = sfxToPlayI[k];
      if (id >= 0 && id < static_cast<int>(G::sfx.size())) G::sfx[id].Play(sfxToPlayV[k] * sv, sfxToPlayP[k]);
    }
  }
  // The hash holds indices into the three vectors, so all four are emptied together, even when
  // muted.
  sfxToPlayI.clear();
  sfxToPlayV.clear();
  sfxToPlayP.clear();
  sfxToPlayHash.clear();
}
