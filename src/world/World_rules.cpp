#include <iterator>
#include <optional>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "core/Sfx.h"
#include "data/Global.h"
#include "objects/Obj.h"
#include "objects/ObjI.h"
#include "sprite/Spt.h"
#include "world/ManList.h"
#include "world/World.h"

// The end of vs and battle matches: the census of teams with a player, the
// win check every 30 steps, the end-of-stage wait, and the duel catch-up.

namespace {

constexpr int kNobody = -2;
constexpr int kUndecided = -3;
constexpr int kWaitEnd = 80;

// One side alone among the living characters of the contact list: its team;
// nobody: -2; two sides, or two teamless fighters: -3.
int SideLeftStanding(const World& w) {
  int result = kNobody;
  int teamless = 0;
  for (const auto& o : w.obj) {
    if (o->type != Spt::HUMAN || o->hp <= 0) continue;
    if (o->team == -1 && ++teamless >= 2) return kUndecided;
    if (result == kNobody) {
      result = o->team;
    } else if (result != o->team) {
      return kUndecided;
    }
  }
  return result;
}

int VsResult(const World& w) {
  int result = SideLeftStanding(w);
  // Only waiting enemies hold back a win; waiting heroes of ours hold back a loss.
  if (!w.objComputerBackup.empty() && (result == 0 || result == kNobody)) result = kUndecided;
  if (!w.mliOurBackup.empty() && (result > 0 || result == kNobody)) result = kUndecided;
  return result;
}

int BattleResult() {
  if (!World::bt_lose.empty() && World::bt_lose[0]) return 1;
  const int armies = Global::battleTeamNo;
  std::optional<int> side;
  for (int a = 0; a < armies && a < static_cast<int>(World::bt_castle_obj.size()); ++a) {
    const ObjI* castle = World::bt_castle_obj[a];
    if (!castle || castle->dura0 <= 0) continue;
    if (!side) {
      side = castle->team;
    } else if (*side == -1 || castle->team != *side) {
      return kUndecided;
    }
  }
  return side ? *side : kNobody;
}

void PlayEndSound(int result) {
  if (result == 0) {
    if (Global::playing_mode == C::mode_tournament) {
      World::PlaySfxNow(G::sfxGameWinBoss);
      G::PlayBGM("off");
    } else {
      World::PlaySfxNow(G::sfxGameWin);
    }
  } else {
    World::PlaySfxNow(G::sfxGameEnd);
  }
  // The music steps back under the end sound.
  if (G::bgm_soundChannel && G::bgm_soundTransform && Global::soundVol / 5 < Global::musicVol) {
    G::bgm_soundTransform->volume = Global::soundVol / 5;
    if (Runtime::platform && Runtime::Get().sound) {
      Runtime::Get().sound->SetVolume(*G::bgm_soundChannel, G::bgm_soundTransform->volume, G::bgm_soundTransform->pan);
    }
  }
}

// One act's row of the duel catch-up: rule 1 bounds A and B, rule 2 bound C,
// the raise R, the lowerings of cat and cah by rule 1 and by rule 2.
struct CatchUpRow {
  double a, b, c, r;
  double cat1, cah1, cat2, cah2;
  bool lastStand;  // rule 3: the first two stages of act 0
};

constexpr CatchUpRow kCatchUp[] = {
    {1.1, 1.2, 1.35, 1.15, 0.7, 0.7, 0.4, 0.3, true},
    {1.1, 1.2, 1.3, 1.1, 0.9, 0.9, 0.9, 0.9, false},
    {1.07, 1.1, 1.2, 1.08, 0.92, 0.92, 0.92, 0.92, false},
    {1.05, 1.1, 1.18, 1.06, 0.95, 0.95, 0.95, 0.95, false},
    {1.02, 1.05, 1.08, 1.03, 0.97, 0.97, 0.97, 0.97, false},
};

}  // namespace

void World::TeamCensus() {
  teamHasHuman.assign(4, false);
  for (const auto& slot : Global::manlist) {
    if (!slot || !slot->exist || slot->con < 0 || slot->team < 0) continue;
    if (slot->team < static_cast<int>(teamHasHuman.size())) teamHasHuman[slot->team] = true;
  }
}

void World::RunWinCheck() {
  if (Global::vsMode && checkRuleC == 0) TeamCensus();
  if (winWaitC == 0) {
    if (checkRuleC != 0) return;
    winTeam = Global::battleMode ? BattleResult() : VsResult(*this);
    if (winTeam == kUndecided) return;
    winWaitC = 1;
    PlayEndSound(winTeam);
    return;
  }
  if (winWaitC < kWaitEnd) ++winWaitC;
  if (winWaitC == kWaitEnd) {
    winWaitC = kWinWaitBooked;
    ClearKey();
  }
}

void World::RunDuelCatchUp() {
  const int act = Global::playing_act;
  if (act < 0 || act >= static_cast<int>(std::size(kCatchUp))) return;
  const Obj* player = nullptr;
  for (size_t k = objZ.size(); k-- > 0;) {
    if (objZ[k]->con >= 0) {
      player = objZ[k].get();
      break;
    }
  }
  if (!player) return;
  const CatchUpRow& row = kCatchUp[act];
  const double h = player->hp, m = player->mHp;
  if ((h < 0.6 * m && hac < row.a) || (h < 0.35 * m && hac < row.b)) {
    hac *= row.r;
    tac *= row.r;
    cat *= row.cat1;
    cah *= row.cah1;
  } else if (h < 0.15 * m && hac < row.c) {
    hac *= row.r;
    tac *= row.r;
    cat *= row.cat2;
    cah *= row.cah2;
  } else if (row.lastStand && Global::playing_round <= 1 && h < 0.08 * m && cah > 0) {
    hac *= row.r;
    tac *= row.r;
    cat = 0;
    cah = 0;
  }
}
