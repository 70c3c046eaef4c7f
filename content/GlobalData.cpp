/*
 * Builds two fixed lists of shared records, the attacks and the named points, from tables written
 * into the code. Each function walks its own constant table from top to bottom, makes one new
 * object per row, copies the row's fields across and numbers the object by its place in the list.
 * The two functions share no state and can be called in either order. Row order therefore decides
 * every index, while the names are plain text copied from the rows.
 */
#include "content/GlobalData.h"

#include "core/C.h"

namespace content {

// Each call makes new objects, so changing one returned list leaves a later call's list as written
// here.
std::vector<std::shared_ptr<Attack>> PackAttacks() {
  // Rows fill these fields by position, so reordering the members would silently move numbers into
  // other fields.
  struct Row {
    const char* name;
    int hp, fall, dizzy, brk, effect, type;
    double vx, vy;
    // The members with defaults that rows leave out must stay last: "punch" stops after selfStun
    // and gets vz 0, while "kick" adds one more number and gets vz 4.
    int stun = 4, selfStun = 2;
    double vz = 0;
    bool dxMirror = false, aaa = true;
  };
  constexpr int sword = 0, fist = 1, bat = 3, ice = 100, fire = 101, thunder = 102, burn = 111, shock = 112;
  // The eight special attacks first, then the hits that frames name. Types
  // are the hit-sound kinds, which also carry the element.
  const Row rows[] = {
      {"_canBePicked", 0, 0, 0, 0, Attack::effectCanBePicked, fist, 0, 0, 0, 0},
      {"_catcheeThrown", 60, 90, 0, 0, Attack::effectNormal, fist, 18, -10, 6, 3},
      {"_catch", 0, 0, 0, 0, Attack::effectCatch, fist, 0, 0, 0, 0},
      {"_ride", 0, 0, 0, 0, Attack::effectRide, fist, 0, 0, 0, 0},
      {"_pick", 0, 0, 0, 0, Attack::effectPick, fist, 0, 0, 0, 0},
      {"_canBeStanded", 0, 0, 0, 0, Attack::effectCanBeStanded, fist, 0, 0, 0, 0},
      {"_burnOther", 20, 60, 0, 0, Attack::effectNormal, burn, 8, -12, 3, 0},
      {"_shockOther", 20, 60, 0, 0, Attack::effectNormal, shock, 8, -12, 3, 0},
      {"punch", 30, 30, 30, 10, Attack::effectNormal, fist, 8, 0, 4, 2},
      {"kick", 35, 40, 30, 12, Attack::effectNormal, fist, 10, 0, 4, 2, 4},
      {"upper", 40, 70, 20, 15, Attack::effectNormal, fist, 6, -18, 5, 3},
      {"slash", 45, 50, 30, 20, Attack::effectNormal, sword, 12, 0, 5, 3},
      {"heavy", 60, 80, 10, 30, Attack::effectNormal, bat, 16, -10, 6, 4},
      {"thrown", 50, 80, 10, 20, Attack::effectNormal, fist, 14, -8, 5, 0},
      {"super", 80, 300, 20, 200, Attack::effectNormal, sword, 18, -16, 7, 4},
      {"blast", 60, 70, 10, 30, Attack::effectNormal, fist, 14, -6, 5, 0},
      {"fire", 70, 90, 10, 30, Attack::effectNormal, fire, 12, -14, 5, 0},
      {"ice", 50, 60, 10, 20, Attack::effectNormal, ice, 6, 0, 4, 0, 0, false, false},
      {"thunder", 80, 500, 30, 500, Attack::effectNormal, thunder, 14, -20, 6, 0, 6, true},
      {"heal", 30, 80, 0, 1, Attack::effectHeal, fist, 0, 0, 0, 0},
      // A hireling's offer to be hired: no blow, so it meets no attack either.
      {"hire", 0, 0, 0, 0, Attack::effectBeHired, fist, 0, 0, 0, 0, 0, false, false},
      {"grab", 20, 20, 10, 10, Attack::effectAttackToCatch, fist, 4, 0, 3, 2},
      {"parry", 10, 0, 0, 0, Attack::effectAttackItemOnly, fist, 0, 0, 2, 1},
      {"crash", 50, 120, 10, 40, Attack::effectAttackNonBlastOnly, fist, 14, -12, 5, 3},
      {"vortex", 20, 0, 0, 0, Attack::effectSinanCircle, fist, 0, 0, 0, 0},
      // A soldier's shot costs what the blow it replaces (the punch) would.
      {"shot", 30, 30, 30, 10, Attack::effectNormal, fist, 8, 0, 4, 0},
  };
  std::vector<std::shared_ptr<Attack>> out;
  for (const Row& r : rows) {
    auto a = std::make_shared<Attack>();
    a->name = r.name;
    // The size is read before the push, so i equals the final position: the eight special attacks
    // take 0 to 7 and "punch" gets 8. A row inserted higher up shifts every later index.
    a->i = static_cast<int32_t>(out.size());
    a->hp = r.hp, a->fall = r.fall, a->dizzy = r.dizzy, a->brk = r.brk;
    a->effect = r.effect, a->type = r.type;
    a->vx = r.vx, a->vy = r.vy, a->vz = r.vz;
    a->stun = r.stun, a->selfStun = r.selfStun;
    a->dxMirror = r.dxMirror, a->aaa = r.aaa;
    out.push_back(a);
  }
  return out;
}

std::vector<std::shared_ptr<PtWithName>> PackPoints() {
  struct Row {
    const char* name;
    double vx, vy;
    int ai, int1;
  };
  const Row rows[] = {
      {"hold", 0, 0, C::_caught, 0},      {"throw", 20, -18, C::_fall1, 1}, {"item_hold", 0, 0, C::_held, 1},
      {"item_throw", 28, -12, C::_sky, 2}, {"shot", 24, 0, C::_bla_sky, 0},
  };
  std::vector<std::shared_ptr<PtWithName>> out;
  for (const Row& r : rows) {
    auto p = std::make_shared<PtWithName>();
    p->name = r.name;
    // Numbered as the attacks are, from zero in this separate list: "hold" is 0 and "shot" is 4.
    p->i = static_cast<int32_t>(out.size());
    p->vx = r.vx, p->vy = r.vy, p->ai = r.ai, p->int1 = r.int1;
    out.push_back(p);
  }
  return out;
}

}  // namespace content
