// Touch to keys: each unpaused fight tick counts the touches on every pad
// zone anew and sends the counts that changed as presses and releases of
// player 1's keys; a super-move button sends its move's letters at once.
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "shell/AppShell.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

// Turns the fingers on the screen into key events for player 1. TouchToKeys first moves the
// current counts in G to the previous ones and zeroes them, then lets TouchOnPad add each touch to
// the zone it lies in. SendPadKeys compares the two sets and tells the world the differences. The
// previous counts also decide whether a finger that slid onto a zone may count, so they must be
// shifted before any touch is read. Super-move buttons follow the same pattern, but fire on the
// change from up to down.
enum Key { kUp, kDown, kLeft, kRight, kAttack, kJump, kGuard, kCommand };
constexpr const char* kLetters = "udlrajgc";
// A press from the pad keeps the player marked as playing.
constexpr int kPlaying = 33;
// kNoState marks a touch that has a position but no entry in td. Count adds it like a new finger,
// yet it can't start a press on attack, jump or guard.
constexpr int kNew = 0, kHeld = 1, kReleased = -1, kNoState = 2;

uint32_t KeyCode(int k) { return AppShell::PlayerKeyCode(k); }

bool Inside(int x, int y, double x0, double y0, double x1, double y1) { return x > x0 && x < x1 && y > y0 && y < y1; }

// One finger on a key: a held finger stands for itself, any other adds one.
void Count(int& count, int state) {
  if (state == kHeld) {
    count = 1;
  } else {
    ++count;
  }
}

// The table ends before kCommand, so k must stay below it; the command key is shifted by hand in
// TouchToKeys.
int* Counts(int k) {
  static int* const now[] = {&G::keyU, &G::keyD, &G::keyL, &G::keyR, &G::keyA, &G::keyJ, &G::keyG};
  return now[k];
}

int* Counts0(int k) {
  static int* const before[] = {&G::keyU0, &G::keyD0, &G::keyL0, &G::keyR0, &G::keyA0, &G::keyJ0, &G::keyG0};
  return before[k];
}

int Lower(char letter) {
  for (int k = 0; k < kCommand; ++k) {
    if (kLetters[k] == letter) return k;
  }
  return -1;
}

}  // namespace

uint32_t AppShell::PlayerKeyCode(int k) {
  const auto& keys = Global::keys;
  if (k < 0 || keys.empty() || k >= static_cast<int>(keys[0].size())) return 0;
  return static_cast<uint32_t>(keys[0][k]);
}

ObjH* AppShell::PadCharacter() const {
  if (gamepad_super_n <= 0 || Global::manlist.empty() || !Global::manlist[0]) return nullptr;
  return Global::manlist[0]->mlo;
}

bool AppShell::SuperMoveAffordable(int j, const ObjH& me) const {
  if (j >= static_cast<int>(gamepad_super_found.size()) || !gamepad_super_found[j]) return false;
  if (j >= static_cast<int>(gamepad_super_mp.size()) || j >= static_cast<int>(gamepad_super_hp.size())) return false;
  if (me.mp < gamepad_super_mp[j]) return false;
  // Two values are codes: -10 asks for a cat, -20 for none. Other values are thousandths of full
  // health: 250 with mHp 500 needs at least 125 hp.
  const double hp = gamepad_super_hp[j];
  if (hp == -10) return me.cat != nullptr;
  if (hp == -20) return me.cat == nullptr;
  return me.hp >= hp / 1000 * me.mHp;
}

bool AppShell::SuperMoveStartable(int j, const ObjH& me) const {
  if (!SuperMoveAffordable(j, me) || j >= static_cast<int>(gamepad_super_a.size())) return false;
  return me.agi >= 0 && me.agi < static_cast<int>(gamepad_super_a[j].size()) && gamepad_super_a[j][me.agi] == 1;
}

void AppShell::TouchToKeys() {
  World* world = GamePlay::world.get();
  if (!world) return;
  World& w = *world;
  for (int k = 0; k < kCommand; ++k) {
    *Counts0(k) = *Counts(k);
    *Counts(k) = 0;
  }
  G::keyC0 = G::keyC;
  G::keyC = 0;
  G::keyCW0 = G::keyCW;
  G::keyCW = 0;
  G::keySuper0 = G::keySuper;
  G::keySuper.fill(false);
  dir_touched0 = dir_touched;
  dir_touched = false;
  ObjH* me = PadCharacter();

  // The ids are copied because ForgetTouch erases from tx during the walk. They are sorted because
  // order matters to Count: held then new gives 2, new then held gives 1.
  static std::vector<int> ids;
  ids.clear();
  for (const auto& [id, x] : tx) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  const int64_t now = Runtime::Get().clock ? Runtime::Get().clock->Milliseconds() : 0;
  for (int id : ids) {
    const auto state_it = td.find(id);
    const int state = state_it == td.end() ? kNoState : state_it->second;
    const int x = static_cast<int>(tx[id]), y = ty.count(id) ? static_cast<int>(ty[id]) : 0;
    TouchOnPad(w, x, y, state, me);
    // A released finger is still counted in this tick and forgotten afterwards, so its key goes up
    // on the next one.
    if (state == kReleased) {
      ForgetTouch(id);
      continue;
    }
    if (state == kNew) td[id] = kHeld;
    const int64_t age = now - (tt.count(id) ? tt[id] : 0);
    // Drops touches that have stayed too long, sooner near the left edge. With stageW 1600, a
    // finger at x 15 goes after 2000 ms, one at x 5 after 1000 ms.
    if (age > 5000 || (age > 1000 && x < 10) || (age > 2000 && x < stageW / 80.0)) ForgetTouch(id);
  }
  if (w.playingDrama) return;
  SendPadKeys(w, me);
}

void AppShell::ForgetTouch(int id) {
  tx.erase(id);
  ty.erase(id);
  td.erase(id);
  tt.erase(id);
}

// The first zone that holds the point takes the touch, so the order of the tests settles overlaps.
void AppShell::TouchOnPad(World& w, int x, int y, int state, ObjH* me) {
  if (!G::keyC_hide && Inside(x, y, c_x, c_y, c_x2, c_y2)) {
    G::keyC = 1;
    if (state == kReleased) {
      World::player_c = kPlaying;
      w.OnKeyDownWithCode(KeyCode(kCommand));
      w.OnKeyUpWithCode(KeyCode(kCommand));
    }
    return;
  }
  if (gamepad_cw_bm && gamepad_cw_bm->visible && w.clock > 33 && Inside(x, y, cw_x, cw_y, cw_x2, cw_y2)) {
    if (state == kReleased) G::keyCW = 1;
    return;
  }
  // The stick's reach is a square that grows once in use. With dir_r 100, a finger 170 to the side
  // keeps the stick but can't take hold of it.
  const double ax = std::fabs(x - dir_x), ay = std::fabs(y - dir_y);
  if ((dir_touched0 && ax < 1.8 * dir_r && ay < 1.8 * dir_r) || (ax < 1.3 * dir_r && ay < 1.3 * dir_r)) {
    dir_touched = true;
    StickDirections(x, y, state);
    return;
  }
  if (Inside(x, y, a_x, a_y, a_x2, a_y2)) {
    // Only a new finger starts a press; one that slides in counts just when the key was already
    // down last tick.
    if (state == kNew || G::keyA0 > 0) Count(G::keyA, state);
    return;
  }
  if (!Global::player_no_jump && Inside(x, y, j_x, j_y, j_x2, j_y2)) {
    if (state == kNew || G::keyJ0 > 0) Count(G::keyJ, state);
    return;
  }
  if (!Global::player_no_guard && Inside(x, y, g_x, g_y, g_x2, g_y2)) {
    if (state == kNew || G::keyG0 > 0) Count(G::keyG, state);
    return;
  }
  if (!me) return;
  const int n = std::min<int>(gamepad_super_n, static_cast<int>(gamepad_super_x2.size()));
  for (int j = 0; j < n && j < static_cast<int>(G::keySuper.size()); ++j) {
    if (!Inside(x, y, gamepad_super_x[j], gamepad_super_y[j], gamepad_super_x2[j], gamepad_super_y2[j])) continue;
    // A move that can't start now lets the touch go on to the buttons after it.
    if (!SuperMoveStartable(j, *me)) continue;
    if (state == kNew || G::keySuper0[j]) G::keySuper[j] = true;
    return;
  }
}

void AppShell::StickDirections(int x, int y, int state) {
  const bool vertical0 = G::keyU0 > 0 || G::keyD0 > 0;
  const bool horizontal0 = G::keyL0 > 0 || G::keyR0 > 0;
  // The thresholds depend on last tick's directions: dir_d3 from rest, otherwise dir_d2 on an axis
  // in use and dir_d on the other. The axes are tested apart, so diagonals count on both.
  double tv = dir_d3, th = dir_d3;
  if (vertical0 || horizontal0) {
    tv = vertical0 ? dir_d2 : dir_d;
    th = horizontal0 ? dir_d2 : dir_d;
  }
  if (y < dir_y - tv) {
    Count(G::keyU, state);
  } else if (y > dir_y + tv) {
    Count(G::keyD, state);
  }
  if (x < dir_x - th) {
    Count(G::keyL, state);
  } else if (x > dir_x + th) {
    Count(G::keyR, state);
  }
}

void AppShell::SendPadKeys(World& w, ObjH* me) {
  // Opposite directions cancel to zero, which also releases the one that was down before.
  if (G::keyU > 0 && G::keyD > 0) G::keyU = G::keyD = 0;
  if (G::keyL > 0 && G::keyR > 0) G::keyL = G::keyR = 0;
  GamePadLook();
  if (me) {
    me->pU = G::keyU > 0;
    me->pD = G::keyD > 0;
    me->pL = G::keyL > 0;
    me->pR = G::keyR > 0;
  }
  for (int k = 0; k < kCommand; ++k) {
    const int count = *Counts(k);
    if (count == *Counts0(k)) continue;
    const uint32_t code = KeyCode(k);
    if (count == 0) {
      w.OnKeyUpWithCode(code);
      continue;
    }
    // With two fingers, guard sends down, down, up, while the other keys send down, up, down and
    // so end pressed.
    if (k == kGuard) {
      w.OnKeyDownWithCode(code);
      if (count > 1) {
        w.OnKeyDownWithCode(code);
        w.OnKeyUpWithCode(code);
      }
    } else {
      if (count > 1) {
        w.OnKeyDownWithCode(code);
        w.OnKeyUpWithCode(code);
      }
      w.OnKeyDownWithCode(code);
    }
    World::player_c = kPlaying;
  }
  if (me) FireSuperMoves(w, *me);
}

void AppShell::FireSuperMoves(World& w, ObjH& me) {
  const int n = std::min<int>(gamepad_super_n, static_cast<int>(G::keySuper.size()));
  for (int j = 0; j < n; ++j) {
    if (!G::keySuper[j] || G::keySuper0[j] || !SuperMoveAffordable(j, me)) continue;
    if (j >= static_cast<int>(gamepad_super_keys_r.size()) || j >= static_cast<int>(gamepad_super_keys_l.size()))
      continue;
    // The stick outranks the facing: right held picks the right-hand letters, left held the
    // left-hand ones, and neither leaves it to facing.
    const bool right = G::keyR > 0 || (G::keyL == 0 && me.facing == 0);
    const std::string& letters = right ? gamepad_super_keys_r[j] : gamepad_super_keys_l[j];
    World::player_c = kPlaying;
    for (char letter : letters) {
      if (letter == 'A' || letter == 'J') {
        w.OnKeyDownWithSpecialCode(std::string(1, letter));
        continue;
      }
      const int k = Lower(letter);
      if (k < 0) continue;
      const uint32_t code = KeyCode(k);
      // A key the pad holds is lifted first to give a fresh press and stays down; any other is
      // tapped. Either way the key ends as the pad's counts say.
      const bool held = *Counts(k) > 0;
      if (held) w.OnKeyUpWithCode(code);
      w.OnKeyDownWithCode(code);
      if (!held) w.OnKeyUpWithCode(code);
    }
  }
}
