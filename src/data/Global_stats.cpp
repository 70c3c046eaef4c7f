// Hero levels from progress numbers, and the mourning relation of heroes.

#include <string>

#include "data/Global.h"
#include "data/ObjStats.h"
#include "objects/Obj.h"
#include "sprite/Spt.h"
#include "platform/api/Trace.h"

bool Global::CalcPow(const std::string& heroId) {
  auto it = pow.find(heroId);
  if (it == pow.end()) return true;
  HeroPow& hero = it->second;
  if (hero.c <= 0) return true;
  hero.lv = (hero.c % 1000000) / 1000;
  hero.exp = hero.c % 1000;
  if (hero.state != "a") {
    // Every writer of c keeps the hero owned; a locked hero with progress is a
    // fault of the code, reported rather than carried into a match.
    trace::Write("CalcPow: " + heroId + " has progress " + std::to_string(hero.c) + " but is not owned");
    return false;
  }
  return true;
}

bool Global::InitPow() {
  // Stops at the first broken entry: which heroes were refreshed must not depend on hash order.
  for (const auto& id : PowIdsInTableOrder()) {
    if (!CalcPow(id)) return false;
  }
  return true;
}

void Global::CharRelationSetup() {
  cr.clear();
  for (const auto& row : crt) {
    if (row.empty()) continue;
    auto& mourners = cr[row[0]];
    mourners.clear();
    for (size_t k = 1; k < row.size(); ++k) mourners[row[k]] = true;
  }
}

void Global::CalcObjLevel(Obj& obj, double level, int hpPercent) { objstats::CalcObjLevel(obj, level, hpPercent); }

void Global::SetStrDef(Obj& obj) { objstats::SetStrDef(obj); }
