// What the menus and the fight screen share once a stage is chosen: its
// background, the memory of recent backgrounds, the computer's heroes, and
// the game map's tear-down when another page takes over.
#include <cmath>

#include "core/C.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "shell/AppShell.h"

namespace {

// Training backgrounds are drawn this many times at most before a recent one stays.
constexpr int kBackgroundDraws = 200;

double PlatformDraw() {
  if (!Runtime::platform || !Runtime::Get().random) return 0;
  const double u = Runtime::Get().random->Next();
  return u >= 0 && u < 1 ? u : 0;
}

bool Recent(const std::string& id) {
  auto it = Global::recent_bg.find(id);
  return it != Global::recent_bg.end() && it->second > 0;
}

}  // namespace

void AppShell::SetPlayingBg() {
  const StageRow* row = Global::StageRowAt(playing_act, playing_mode, playing_round);
  if (!row || !row->Has(7) || row->backgrounds.empty()) return;
  Global::playing_bg = row->backgrounds[0];
  if (playing_mode != C::mode_training) return;
  std::vector<std::string> pool;
  for (int a = 0; a <= playing_act && a < static_cast<int>(Global::training_bg.size()); ++a) {
    pool.insert(pool.end(), Global::training_bg[a].begin(), Global::training_bg[a].end());
  }
  if (pool.empty()) return;
  for (int draw = 0; draw < kBackgroundDraws; ++draw) {
    size_t at = static_cast<size_t>(std::floor(static_cast<double>(pool.size()) * PlatformDraw()));
    if (at >= pool.size()) at = pool.size() - 1;
    Global::playing_bg = pool[at];
    if (!Recent(Global::playing_bg)) return;
  }
}

void AppShell::AddRecentBg(const std::string& id) {
  static const int windows[] = {5, 10, 13, 17, 19, 21};
  const int window = playing_act >= 0 && playing_act < 6 ? windows[playing_act] : 22;
  for (auto it = Global::recent_bg.begin(); it != Global::recent_bg.end();) {
    if (it->second > 0 && ++it->second > window) {
      it = Global::recent_bg.erase(it);
    } else {
      ++it;
    }
  }
  Global::recent_bg[id] = 1;
}

void AppShell::GenHeroUsedByComputerList() {
  gamesetup_hero_used_by_computer.clear();
  const StageRow* row = Global::StageRowAt(playing_act, playing_mode, playing_round);
  if (!row) return;
  for (std::string id : row->lineup) {
    if (id.size() > 4 && id.compare(id.size() - 3, 2, "__") == 0) id.erase(id.size() - 3);
    gamesetup_hero_used_by_computer[id] = true;
  }
}

void AppShell::LeaveGameMap() {
  gamemap_w = -10;
  if (Runtime::platform && Runtime::Get().display) Runtime::Get().display->SetFrameRate(defaultFrameRate);
  ClearGameMap();
  RemoveIcons();
  RemoveBox();
  RemoveBoxContent();
  RemoveBoxContentText();
  RemoveBoxStageIconsBmps();
  // The lists keep the top bar (ids 0 to 9) that the map put up.
  const int from = page == c_cardlist || page == c_herolist ? 10 : 0;
  UITextClear(from);
  ButtonsClear(from);
  UIClear(from);
}
