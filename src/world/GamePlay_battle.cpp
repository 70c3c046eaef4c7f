/*
 * Finishes a battle match on the world Init has just built: it settles armies and alliances,
 * resets the per-army state held in World, sets up structures, reads the hire lists and turns
 * placed heroes into troops. An army is an index from 0 to 3, and its team is the side that index
 * maps to through World::bt_team, so allied armies share a team. Order matters: alliances are set
 * before structures and heroes look their team up, and the lists are cleared before the army
 * strings append to them.
 */
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "sprite/Spt.h"
#include "stage/MapGadget.h"
#include "world/Bt_troop.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "data/StageRow.h"
#include "world/World.h"

namespace {

constexpr int kArmies = 4;
const std::array<const char*, kArmies> kArmyLetters = {"a", "b", "c", "d"};
const std::array<const char*, kArmies> kArmyFlags = {"flaga", "flagb", "flagc", "flagd"};

// sides[a] is the team of army a, with -1 for an army that takes no part: {0, 1, 1, -1} sets army
// 0 against the allies 1 and 2.
struct BattleKind {
  int type, armies;
  std::array<int, kArmies> sides;
};

// The battle type, army count and alliances of a background and the stage's
// alliance rule.
BattleKind KindOf(const std::string& bgId, int ally) {
  // An alliance rule not listed for the map leaves each army on its own side. Backgrounds with
  // neither prefix have two armies and ignore the rule.
  auto starts = [&](const char* prefix) { return bgId.rfind(prefix, 0) == 0; };
  if (starts("battle3")) {
    if (ally == 12) return {12, 3, {0, 1, 1, -1}};
    return {111, 3, {0, 1, 2, -1}};
  }
  if (starts("battle4")) {
    if (ally == 1232) return {121, 4, {0, 1, 2, 1}};
    if (ally == 123) return {13, 4, {0, 1, 1, 1}};
    if (ally == 1212) return {22, 4, {0, 1, 0, 1}};
    return {1111, 4, {0, 1, 2, 3}};
  }
  return {11, 2, {0, 1, -1, -1}};
}

// Relies on the structure types being numbered in one run from castle to fence; a new type
// numbered inside that run counts as a structure too.
bool IsStructure(int t) { return t >= C::_itemType_castle && t <= C::_itemType_fence; }
bool IsPlace(int t) { return t == C::_itemType_castle || t == C::_itemType_mine || t == C::_itemType_camp; }

double ActFactor(int act) {
  static const double kFactors[] = {0.4, 0.55, 0.65, 0.75, 0.8, 0.9};
  return act >= 0 && act < 6 ? kFactors[act] : 1;
}

// Sums the gaps in x and z instead of taking a root, which is enough for comparing; height plays
// no part.
double Distance(const Obj& a, const Obj& b) { return std::abs(a.x - b.x) + std::abs(a.z - b.z); }

// The nearest item of the list that `fits`, the first found among equals.
template <class Fits>
ObjI* Nearest(const std::vector<ObjI*>& items, const Obj& from, Fits fits) {
  ObjI* best = nullptr;
  double bestD = 0;
  for (ObjI* i : items) {
    // The starting object is usually in the list itself and would win at distance 0.
    if (i == &from || !fits(*i)) continue;
    const double d = Distance(from, *i);
    if (!best || d < bestD) {
      best = i;
      bestD = d;
    }
  }
  return best;
}

void ShowFlag(Obj& flag, int army) {
  // An army outside 0 to 3 shows the neutral "flag0". If the group is not registered, the flag
  // keeps its present look.
  const char* name = army >= 0 && army < kArmies ? kArmyFlags[static_cast<size_t>(army)] : "flag0";
  auto group = Global::iteHash.find(name);
  if (group != Global::iteHash.end()) flag.SetA(group->second, C::_basic, 2);
}

// Castles, mines and camps take their flags; gates and fences their
// structure; what army 0 does not hold is weakened by the act.
void SetUpStructures(World& world) {
  // This list serves both as the items to set up and as the place where their nearest flags and
  // strongholds are sought.
  std::vector<ObjI*> items;
  for (const auto& o : world.objZ) {
    auto* i = dynamic_cast<ObjI*>(o.get());
    if (i && i->ite_type >= C::_itemType_flag) items.push_back(i);
  }
  const auto& sides = World::bt_team;
  for (ObjI* i : items) {
    const int army = i->bt_team;
    if (army >= 0 && army < kArmies) i->team = i->aTeam = sides[static_cast<size_t>(army)];
    const int t = i->ite_type;
    if (t == C::_itemType_castle) {
      // Both boosts start from dura0 and leave it unchanged. Card 15 triples the castle of army 0;
      // the enemy factor applies to the other castles when it is above 1.
      if (army == 0 && Global::gamesetup_card == 15) {
        i->duraFull = i->dura = i->dura0 * 3;
      } else if (army != 0 && Global::enemy_castle_hp > 1) {
        i->duraFull = i->dura = static_cast<int>(i->dura0 * Global::enemy_castle_hp);
      }
    }
    if (IsPlace(t)) {
      const bool castle = t == C::_itemType_castle;
      // A castle accepts just the flags on one side of it, at lower x when it faces 0 and at
      // higher x otherwise. Mines and camps take the nearest flag on either side.
      i->flagObj = Nearest(items, *i, [&](const ObjI& f) {
        if (f.ite_type != C::_itemType_flag) return false;
        if (!castle) return true;
        return i->facing == 0 ? f.x < i->x : f.x > i->x;
      });
      if (castle && army >= 0 && army < kArmies) World::bt_castle_obj[static_cast<size_t>(army)] = i;
    }
    if (t == C::_itemType_flag) ShowFlag(*i, army);
    if (t == C::_itemType_gate || t == C::_itemType_fence) {
      // attachf keeps the starting frame as the base for the owner's frame: from base 10, army 1
      // shows 10 + 2 + 3 = 15, and no owner shows 11.
      i->attachf = i->fi;
      i->attachO = Nearest(items, *i, [](const ObjI& s) { return IsPlace(s.ite_type); });
      if (i->attachO) {
        i->team = i->attachO->team;
        i->bt_team = i->attachO->bt_team;
      }
      i->ShowFrame(i->bt_team >= 0 ? i->attachf + 2 * i->bt_team + 3 : i->attachf + 1);
    }
    // Tested after gates and fences have copied their owner, so they are weakened along with it;
    // unowned structures are weakened too. In act 0 an enemy castle with dura0 200 and a factor of
    // 1.5 goes from 300 to 120, and its dura0 to 80.
    if (IsStructure(t) && i->bt_team != 0) {
      const double f = ActFactor(Global::playing_act);
      i->duraFull = static_cast<int>(i->duraFull * f);
      i->dura = static_cast<int>(i->dura * f);
      i->dura0 = static_cast<int>(i->dura0 * f);
    }
  }
}

void ScatterHorses(World& world) {
  const Bg& bg = *world.bg;
  for (int k = 0; k < bg.battleteamno; ++k) {
    // These draws come from Global's generator, not from matchRandom. With w2 4000 and a draw of
    // 0.5, the horse stands at x 0.5 * 3200 + 400 = 2000.
    const double rx = Global::NextRandom(), rz = Global::NextRandom(), rf = Global::NextRandom();
    const int x = static_cast<int>(rx * (bg.w2 - 800) + 400);
    const int z = static_cast<int>(rz * (bg.botY2 - bg.topY2 - 400) * 0.3 + bg.topY2 + 200);
    world.CreateObjH("horse", -1, -1, -1, x, z, static_cast<int>(rf * 2), "");
  }
}

struct Unit {
  char letter;
  const char* id;
  int price;
};
// ReadArmyString tests digits, '$', '*', ':' and the letters h, m and t in both cases before it
// looks here, so a unit under one of those would not be reached.
constexpr Unit kUnits[] = {
    {'v', "z_villager01", 40}, {'d', "z_dagger01", 40},  {'b', "z_bandit01", 40},  {'c', "z_cavalry01", 50},
    {'i', "z_infantry01", 50}, {'a', "z_archer01", 50},  {'k', "z_sickle01", 70},  {'!', "z_iceman", 100},
    {'@', "z_skull", 100},     {'^', "z_woman01", 100},  {'w', "z_wrestler", 150}, {'z', "z_swordsman01", 150},
    {'x', "z_axeman", 150},    {'s', "z_sorcerer01", 300},
};

const Unit* UnitOf(char c) {
  for (const Unit& u : kUnits) {
    if (u.letter == c) return &u;
  }
  // Other lower-case letters become a villager at 321. For the remaining characters the result is
  // null, and ReadArmyString skips them.
  static const Unit kVillager{'e', "z_villager01", 321};
  return c >= 'a' && c <= 'z' ? &kVillager : nullptr;
}

}  // namespace

// Reads one character at a time and appends, so the army's lists have to be emptied first.
// "$hc:2a10d" adds 50 money and offers a mounted cavalry for 50 + 50 = 100; after the colon the
// ambush list becomes 2, archer, 10, dagger.
void GamePlay::ReadArmyString(int a, const std::string& text) {
  const size_t k = static_cast<size_t>(a);
  bool ambushPart = false;
  std::optional<std::string> mount;
  int mountPrice = 0;
  for (const char c : text) {
    if (c == '$') {
      World::bt_money[k] += 50;
    } else if (c == '*') {
      World::bt_finalblow[k] = true;
    } else if (c == ':') {
      ambushPart = true;
    } else if (c >= '0' && c <= '9') {
      if (!ambushPart) continue;
      auto& list = World::bt_ambush_troop[k];
      // A digit directly after another extends the same number, so 1 and 0 become 10; after a
      // troop it starts a new entry. Digits before the colon are ignored.
      if (!list.empty() && std::holds_alternative<int>(list.back())) {
        std::get<int>(list.back()) = std::get<int>(list.back()) * 10 + (c - '0');
      } else {
        list.emplace_back(c - '0');
        World::bt_ambush[k] = true;
      }
    } else if (c == 'H' || c == 'h') {
      mount = "h", mountPrice = 50;
    } else if (c == 'M' || c == 'm' || c == 'T' || c == 't') {
      mount = (c == 'M' || c == 'm') ? "m" : "t", mountPrice = 150;
    } else if (const Unit* u = UnitOf(c)) {
      auto troop = std::make_shared<Bt_troop>(u->id);
      troop->troop_type = C::_troopType_soldier;
      troop->h = mount;
      troop->refill_price = u->price + mountPrice;
      if (ambushPart) {
        World::bt_ambush_troop[k].emplace_back(troop);
      } else {
        // The id is the position in bt_troop. The three hire lists grow in the same step, so one
        // index fits all four.
        troop->id = static_cast<int>(World::bt_troop[k].size());
        World::bt_troop[k].push_back(troop);
        World::bt_hire_id[k].push_back(u->id);
        World::bt_hire_price[k].push_back(troop->refill_price);
        World::bt_hire_h[k].push_back(mount);
      }
      // A mount letter serves the next unit alone: in "hcc" the first cavalry is mounted and the
      // second is not.
      mount.reset();
      mountPrice = 0;
    }
  }
}

void GamePlay::Init_BattleMode() {
  World& w = *world;
  const Bg& bg = *w.bg;
  Global::battleLocalTeam = -1;
  Global::battle3ArmyOrder = 0;
  const BattleKind kind = KindOf(bg.id, Global::enemy_team_ally);
  Global::battleType = kind.type;
  Global::battleTeamNo = kind.armies;
  if (bg.id.rfind("battle3sw", 0) == 0) Global::battle3ArmyOrder = 1;
  World::bt_team.assign(kind.sides.begin(), kind.sides.end());
  MapGadget::InitMiniMapBg(bg);

  World::bt_hired_no.assign(kArmies, 0);
  // The last battle's castles are gone with its world.
  World::bt_castle_obj.assign(kArmies, nullptr);
  for (int a = 0; a < kArmies; ++a) {
    const size_t k = static_cast<size_t>(a);
    // Armies beyond the map's count skip the resets below, so check bt_exist before using their
    // entries.
    if (a >= kind.armies) {
      World::bt_exist[k] = false;
      continue;
    }
    World::bt_atk_def[k] = a == 0 && Global::gamesetup_card == 14 ? 1.3 : 1;
    World::bt_kill[k] = 0;
    World::bt_q[k] = 0;
    World::bt_reg_q[k].assign(12, 0);
    World::bt_rand_q[k] = static_cast<int>(Global::NextRandom() * 20);
    World::bt_money[k] = 50;
    // Region 0 stands in when the army has no valid start point.
    int at = 0;
    if (k < World::team_ai.size()) {
      const int pt = World::team_ai[k].start_pt;
      if (pt >= 0 && pt < static_cast<int>(World::keypoint.size())) {
        at = w.GetRegionFromPoint(World::keypoint[static_cast<size_t>(pt)].x, World::keypoint[static_cast<size_t>(pt)].z);
      }
    }
    World::bt_at[k] = at;
    World::bt_tg[k] = World::bt_tg0[k] = World::bt_af[k] = World::bt_tr[k] = World::bt_tr0[k] = -1;
    World::bt_lose[k] = World::bt_half[k] = World::bt_with_human[k] = false;
    World::bt_ambush[k] = World::bt_finalblow[k] = false;
    World::bt_exist[k] = true;
    World::bt_troop[k].clear();
    World::bt_ambush_troop[k].clear();
    World::bt_hire_id[k].clear();
    World::bt_hire_price[k].clear();
    World::bt_hire_h[k].clear();
    World::bt_hired_no[k] = 0;
  }

  World::bt_ally_green = 0;
  World::bt_ally_time = 0;
  if (Global::you_can_ally_green) World::bt_ally_green = 1;
  // A positive green_cheat replaces the value set just above, whether or not the alliance was
  // open.
  if (Global::green_cheat > 0) World::bt_ally_green = Global::green_cheat;
  if (World::bt_ally_green > 0) World::bt_ally_money = 100;

  SetUpStructures(w);
  ScatterHorses(w);

  auto inUse = [](const ManList& s) { return s.exist && s.mlo; };
  for (auto& slot : Global::manlist) {
    if (!inUse(*slot)) continue;
    // The slot keeps the army index, which PlaceHeroTroops needs later, while the character gets
    // the side. With sides {0, 1, 1, -1}, a hero of army 2 plays for team 1.
    const int army = slot->team;
    if (army >= 0 && army < kArmies) slot->mlo->team = slot->mlo->aTeam = World::bt_team[static_cast<size_t>(army)];
  }
  World::bt_soldier_lev = Global::playing_lv + 1;

  if (const StageRow* row = ChosenRow(); row && row->Has(6)) {
    for (int a = 0; a < kind.armies && a < static_cast<int>(row->strings.size()); ++a) {
      ReadArmyString(a, row->strings[static_cast<size_t>(a)]);
    }
  }

  // Heroes join after the army strings are read, so soldiers hold the first troop ids and those
  // still match the hire lists.
  PlaceHeroTroops(w);
}

void GamePlay::PlaceHeroTroops(World& w) {
  const Bg& bg = *w.bg;
  const double heroes = static_cast<double>(Global::gamesetup_hero.size());
  for (size_t p = 0; p < Global::manlist.size(); ++p) {
    ManList& slot = *Global::manlist[p];
    if (!slot.exist || !slot.mlo) continue;
    const int a = slot.team;
    if (a < 0 || a >= kArmies) continue;
    const size_t k = static_cast<size_t>(a);
    ObjH& o = *slot.mlo;
    o.invC = -120;
    const std::string sptId = o.spt ? o.spt->id : slot.charid;
    auto troop = std::make_shared<Bt_troop>(sptId);
    troop->num = 1;
    troop->troop_type = C::_troopType_hero;
    troop->id = static_cast<int>(World::bt_troop[k].size());
    troop->obj_list.push_back(&o);
    troop->refill_price = 100;
    // Card 13 raises the reserve from 2 to 23, but just for slots with a controller of 0 or more.
    troop->reserved = Global::gamesetup_card == 13 && slot.con >= 0 ? 23 : 2;
    if (o.spt && o.spt->teamApp) {
      troop->refill_price = 10;
      o.SetApp(kArmyLetters[k]);
    }
    if (o.team == 0) {
      // Splits team 0 by slot order: with four heroes, slots 0 and 1 get 2 and the next two get 1.
      // Other teams alternate 1 and 2.
      o.half_i = static_cast<double>(p) < heroes / 2 - 0.1 ? 2 : 1;
    } else {
      o.half_i = static_cast<int>(p % 2) + 1;
    }
    World::bt_troop[k].push_back(troop);
    o.bt_troop = troop;

    // Without a valid start point the hero stays where Init put it, and the shift below starts
    // from there.
    if (k < World::team_ai.size()) {
      const int pt = World::team_ai[k].start_pt;
      if (pt >= 0 && pt < static_cast<int>(World::keypoint.size())) {
        o.x = World::keypoint[static_cast<size_t>(pt)].x;
        o.z = World::keypoint[static_cast<size_t>(pt)].z;
      }
    }
    // Moves the hero 700 inward from its half of the field, so x 300 becomes 1000. The integer
    // copies are taken after the shift.
    if (o.x < bg.w2 / 2.0) {
      o.facing = 0;
      o.x += 700;
    } else {
      o.facing = 1;
      o.x -= 700;
    }
    o.ix = static_cast<int>(o.x);
    o.iz = static_cast<int>(o.z);

    o.commanderObj = &o;
    if (slot.con >= 0) {
      World::bt_with_human[k] = true;
      if (slot.cid == Global::cid) Global::battleLocalTeam = a;
    }
    // The first earlier slot of the same army with a controller of 0 or more becomes the
    // commander; without one the hero commands itself.
    for (size_t q = 0; q < p; ++q) {
      const ManList& earlier = *Global::manlist[q];
      if (earlier.exist && earlier.mlo && earlier.team == a && earlier.con >= 0) {
        o.commanderObj = earlier.mlo;
        break;
      }
    }
    slot.mlo = &o;
    slot.charid = sptId;
    o.ml = Global::manlist[p];
    if (slot.con < 0) o.listenAllHuman = true;

    std::string mountId;
    // Slot 0 gets a mount in any case, its own or else a plain horse. The others ride only when
    // their sprite has a horse.
    if (p == 0) {
      const char* own = World::HeroOwnMount(sptId);
      mountId = own ? own : "horse";
    } else if (o.spt && o.spt->hasHorse) {
      mountId = "horse";
    }
    if (!mountId.empty()) w.MountSoldier(o, mountId, p != 0);
  }
}
