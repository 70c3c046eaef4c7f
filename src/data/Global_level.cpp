// Stage levels: computed from the owned heroes the first time a stage is asked
// for, then cached and stored; the difficulty drift recovers at that moment.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "platform/api/Numeric.h"
#include "sprite/Spt.h"

namespace {

// Progress numbers of the owned heroes, highest first.
std::vector<int> OwnedProgress() {
  std::vector<int> list;
  for (const auto& [id, hero] : Global::pow) {
    if (hero.i >= 1 && hero.state == "a") list.push_back(hero.c);
  }
  Global::SortIntegerArrayDesc(list, 0, static_cast<int>(list.size()) - 1);
  return list;
}

int RoundHalfUp(double v) { return ToInt32(std::floor(v + 0.5)); }

double ModeOffset(int act, int mode) {
  static const double kTournament[] = {300, 300, 500, 750, 1000, 1500, 2000};
  static const double kStory[] = {200, 1000, 1000, 1500, 2000, 3000, 4000};
  static const double kDuel[] = {0, 30, 50, 60, 70, 80, 100};
  static const double kOther[] = {0, 15, 25, 30, 35, 40, 50};
  int a = std::clamp(act, 0, 6);
  if (mode == C::mode_tournament) return kTournament[a];
  if (mode == C::mode_story) return kStory[a];
  if (mode == C::mode_duel) return kDuel[a];
  return kOther[a];
}

// Part of the drift lost to defeats comes back; the drift never rises above 0.
void RecoverDrift(int act) {
  double threshold = act <= 2 ? 1 : act == 3 ? 0.8 : act == 4 ? 0.7 : act == 5 ? 0.65 : 0.6;
  if (Global::lv_last_adjust > threshold) Global::lv_adjust += (Global::lv_last_adjust - threshold) / 2;
  Global::lv_last_adjust = 0;
  if (Global::lv_adjust > 0) Global::lv_adjust = 0;
}

// The first duel of an act from act 2 on starts the drift lower.
void LowerDriftForFirstDuel(int act, int mode, int stage) {
  if (mode != C::mode_duel || stage != 0 || act < 2) return;
  double cap = act == 2 ? -0.5 : act == 3 ? -1 : act == 4 ? -1.5 : -2;
  Global::lv_adjust = std::min(Global::lv_adjust, cap);
}

}  // namespace

int Global::AverageLevel() {
  std::vector<int> list = OwnedProgress();
  if (list.empty()) return 0;  // no owned hero: level 0, not a mean of nothing
  size_t n = std::min<size_t>(6, list.size());
  double sum = 0;
  for (size_t k = 0; k < n; ++k) sum += list[k];
  return RoundHalfUp(sum / static_cast<double>(n) / 1000);
}

int Global::NewHeroLevel() {
  int level = AverageLevel();
  if (act_reached >= 6) {
    level -= 4;
  } else if (act_reached == 5) {
    level -= 2;
  } else if (act_reached >= 3) {
    level -= 1;
  }
  return std::max(level, 2);
}

int Global::GetStageLevel(int act, int mode, int stage) {
  bool changed = false;
  if (stage_lv.count(act) == 0 || stage_lv[act].count(mode) == 0) changed = true;
  auto& cell = stage_lv[act][mode];
  auto it = cell.find(stage);
  if (it == cell.end() || it->second == 0) {
    int level = CalcStageLevel(act, mode, stage);
    cell[stage] = level;
    changed = true;
    if (mode == C::mode_story) {
      for (int a = act - 1; a >= 0; --a) {
        int floor_level = level - 300 * (act - a);
        auto& earlier = stage_lv[a][mode];
        auto e = earlier.find(stage);
        if (e == earlier.end() || e->second < floor_level) earlier[stage] = floor_level;
      }
    }
  }
  int& cached = stage_lv[act][mode][stage];
  if (cached < last_lv - 4000) {
    cached = last_lv - 4000;
    changed = true;
  }
  if (changed && so != nullptr) SaveStageLevel(*so);
  return cached;
}

int Global::CalcStageLevel(int act, int mode, int stage) {
  static const double kWeights[] = {1, 1, 1, 1, 1, 0.6, 0.4, 0.3, 0.2, 0.1};
  std::vector<int> list = OwnedProgress();
  double weighted = 0;
  double weights = 0;
  for (size_t k = 0; k < list.size() && k < 10; ++k) {
    weighted += kWeights[k] * list[k];
    weights += kWeights[k];
  }
  RecoverDrift(act);
  LowerDriftForFirstDuel(act, mode, stage);
  if (weights == 0) {
    // No owned hero: level 0, which counts as not yet computed.
    last_lv = 0;
    if (so != nullptr) SaveStageLevelAdjust(*so);
    return 0;
  }
  double m = weighted / weights;
  double bonus = std::min(400.0, act / 15.0 * 1000);
  double l = (2 * m + last_lv + bonus) / 3;
  if (l < m - 5000) l = m - 5000;
  if (l < last_lv) l = last_lv;
  l += ModeOffset(act, mode);
  last_lv = ToInt32(l);
  if (so != nullptr) SaveStageLevelAdjust(*so);
  return RoundHalfUp(l);
}

std::string Global::LevelString(int act, int mode, int stage) {
  return std::to_string(static_cast<int>(std::floor(GetStageLevel(act, mode, stage) / 1000.0)));
}

void Global::ClearAllSptBitmapCache() {
  // Sorted ids, so the caches go in the same order on every run.
  std::vector<std::string> ids;
  for (const auto& [id, spt] : sptHash) {
    if (spt) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  for (const auto& id : ids) sptHash.at(id)->ClearBitmapCache();
}
