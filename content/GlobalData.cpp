#include "content/GlobalData.h"

#include "core/C.h"

namespace content {

std::vector<std::shared_ptr<Attack>> PackAttacks() {
  struct Row {
    const char* name;
    int hp, fall, dizzy, brk, effect, type;
    double vx, vy;
  };
  // The eight special attacks first, then the hits that frames name.
  const Row rows[] = {
      {"_canBePicked", 0, 0, 0, 0, Attack::effectCanBePicked, 1, 0, 0},
      {"_catcheeThrown", 60, 90, 0, 0, Attack::effectNormal, 1, 18, -10},
      {"_catch", 0, 0, 0, 0, Attack::effectCatch, 1, 0, 0},
      {"_ride", 0, 0, 0, 0, Attack::effectRide, 1, 0, 0},
      {"_pick", 0, 0, 0, 0, Attack::effectPick, 1, 0, 0},
      {"_canBeStanded", 0, 0, 0, 0, Attack::effectCanBeStanded, 1, 0, 0},
      {"_burnOther", 20, 60, 0, 0, Attack::effectNormal, 1, 8, -12},
      {"_shockOther", 20, 60, 0, 0, Attack::effectNormal, 1, 8, -12},
      {"punch", 30, 30, 30, 10, Attack::effectNormal, Attack::typeFist, 8, 0},
      {"kick", 35, 40, 30, 12, Attack::effectNormal, Attack::typeFist, 10, 0},
      {"upper", 40, 70, 20, 15, Attack::effectNormal, Attack::typeFist, 6, -18},
      {"slash", 45, 50, 30, 20, Attack::effectNormal, Attack::typeSword, 12, 0},
      {"heavy", 60, 80, 10, 30, Attack::effectNormal, Attack::typeFist, 16, -10},
      {"thrown", 50, 80, 10, 20, Attack::effectNormal, Attack::typeFist, 14, -8},
      {"super", 80, 90, 20, 40, Attack::effectNormal, Attack::typeSword, 18, -16},
      {"blast", 60, 70, 10, 30, Attack::effectNormal, 2, 14, -6},
      {"fire", 70, 90, 10, 30, Attack::effectNormal, 3, 12, -14},
      {"ice", 50, 60, 10, 20, Attack::effectNormal, 4, 6, 0},
      {"thunder", 80, 90, 30, 40, Attack::effectNormal, 5, 4, -20},
      {"heal", 30, 10, 0, 0, Attack::effectHeal, 1, 0, 0},
      {"hire", 0, 0, 0, 0, Attack::effectBeHired, 1, 0, 0},
  };
  std::vector<std::shared_ptr<Attack>> out;
  for (const Row& r : rows) {
    auto a = std::make_shared<Attack>();
    a->name = r.name;
    a->i = static_cast<int32_t>(out.size());
    a->hp = r.hp, a->fall = r.fall, a->dizzy = r.dizzy, a->brk = r.brk;
    a->effect = r.effect, a->type = r.type;
    a->vx = r.vx, a->vy = r.vy;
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
    p->i = static_cast<int32_t>(out.size());
    p->vx = r.vx, p->vy = r.vy, p->ai = r.ai, p->int1 = r.int1;
    out.push_back(p);
  }
  return out;
}

}  // namespace content
