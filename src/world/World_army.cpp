/*
 * Spawns soldiers for an army, either bought into a troop slot or taken from its ambush list, and
 * moves the green army between sides. Both spawn paths run the same chain: FieldSoldier creates
 * the soldier, MoveTo may place it, then FinishSoldier adds a mount and the army's look.
 * Strike-backs and ambushes also top up existing troops through RefillAndRally. An army is an
 * index into the parallel bt_ arrays, which TryHireTroop, StrikeBack and AmbushOut check with
 * InPlay first. AllyGreen and GreenTurn advance the alliance state held in bt_ally_green.
 */
#include <string>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "sprite/Spt.h"
#include "world/Bt_troop.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/World.h"

// Hiring, strike-backs, ambushes and the green army's side.

namespace {

bool InPlay(int a) { return a >= 0 && a < static_cast<int>(World::bt_exist.size()); }

// The first character of every hero troop of the army, in troop order.
std::vector<ObjH*> Commanders(int a) {
  std::vector<ObjH*> list;
  for (const auto& t : World::bt_troop[static_cast<size_t>(a)]) {
    if (t->troop_type == C::_troopType_hero && !t->obj_list.empty()) list.push_back(t->obj_list.front());
  }
  return list;
}

ObjH* PlayerOne() {
  if (Global::manlist.empty() || !Global::manlist[0]) return nullptr;
  ObjH* h = Global::manlist[0]->mlo;
  return h && h->hp != 0 ? h : nullptr;
}

// The start key point of the army's route, when the stage has one.
const Bg_keypoint* StartPoint(int a) {
  if (a < 0 || a >= static_cast<int>(World::team_ai.size())) return nullptr;
  const int pt = World::team_ai[static_cast<size_t>(a)].start_pt;
  if (pt < 0 || pt >= static_cast<int>(World::keypoint.size())) return nullptr;
  return &World::keypoint[static_cast<size_t>(pt)];
}

// Keeps the whole-number copies ix and iz in step with x and z. MountSoldier creates the mount at
// the rider's ix and iz, so setting x and z alone would leave the mount behind.
void MoveTo(ObjH& o, double x, double z, int facing) {
  o.x = x;
  o.z = z;
  o.ix = static_cast<int>(x);
  o.iz = static_cast<int>(z);
  o.facing = facing;
}

// An army's side change, for its objects, their riders and what they threw.
void ArmyTakesSide(World& w, int army, int side) {
  World::bt_team[static_cast<size_t>(army)] = side;
  for (const auto& o : w.objZ) {
    // bt_team names the army an object belongs to and stays as it is; only team and aTeam, the
    // side, change. When army 2 joins side 0, its soldiers keep bt_team 2 and get team 0. Things
    // other than characters are also matched through aOwner.
    const bool ours = o->bt_team == army;
    const bool thrown = !dynamic_cast<ObjH*>(o.get()) && o->aOwner && o->aOwner->bt_team == army;
    if (!ours && !thrown) continue;
    o->team = o->aTeam = side;
    if (ours && o->rod) o->rod->team = o->rod->aTeam = side;
  }
}

}  // namespace

// The mount is created without a side and then takes the rider's strength and team. The two refer
// to each other by plain pointers, so neither keeps the other alive. Returns null, with the rider
// untouched, when the mount can't be created.
std::shared_ptr<ObjH> World::MountSoldier(ObjH& rider, const std::string& sptId, bool appA) {
  auto mount = CreateObjH(sptId, -1, -1, -1, rider.ix, rider.iz, rider.facing, "");
  if (!mount) return nullptr;
  if (appA) mount->SetApp("a");
  rider.rid = mount.get();
  mount->rod = &rider;
  mount->str = rider.str;
  mount->team = mount->aTeam = rider.team;
  mount->invC = -120;
  rider.SetA(C::_rid, C::_basic, C::_stand);
  if (rider.spt && rider.spt->isSoldier) {
    rider.ownHorse = mount.get();
    mount->horseOwner = &rider;
    mount->quiet = true;
    mount->disableDust = true;
  }
  return mount;
}

const char* World::HeroOwnMount(const std::string& sptId) {
  if (sptId == "sinan" || sptId == "azrael") return "horse_monster";
  if (sptId == "livermore") return "horse_triceratops";
  return nullptr;
}

std::shared_ptr<ObjH> World::FieldSoldier(int a, const Bt_troop& t, int i,
                                          const std::vector<ObjH*>& commanders, double level) {
  const int side = a < static_cast<int>(bt_team.size()) ? bt_team[static_cast<size_t>(a)] : a;
  auto o = CreateObjH(t.spt_id, side, -1, -1, 800, 600, 0, "");
  if (!o) return nullptr;
  o->invC = -60;
  o->bt_team = a;
  o->SetLevel(level);
  if (o->mMp < 500) o->mp = o->mMp = 500;
  // Soldiers are dealt out to the heroes in turn: with two heroes, soldiers 0, 1, 2 follow heroes
  // 0, 1, 0. half_i alternates 1, 2 in the same way and splits the army into the halves that can
  // get different orders.
  o->commanderObj = commanders.empty() ? nullptr : commanders[static_cast<size_t>(i) % commanders.size()];
  o->half_i = i % 2 + 1;
  o->listenAllHuman = true;
  o->LabelBig = -2;
  return o;
}

// Call this after the soldier has its final place, because the mount appears where the rider
// stands. The look is a letter counted from the army index, so army 2 gets "c".
void World::FinishSoldier(ObjH& o, int a, const Bt_troop& t, const std::optional<std::string>& h) {
  if ((t.spt && t.spt->hasHorse) || h) {
    MountSoldier(o, h == "m" ? "horse_monster" : h == "t" ? "horse_triceratops" : "horse", true);
  }
  o.SetApp(std::string(1, static_cast<char>('a' + a)));
}

double World::HalfWidth() const { return bg ? bg->w2 / 2.0 : 0; }

void World::TryHireTroop(int a, int s, bool autoHire) {
  if (!InPlay(a)) return;
  const size_t k = static_cast<size_t>(a);
  if (s < 0 || s >= static_cast<int>(bt_hire_id[k].size()) || s >= static_cast<int>(bt_troop[k].size())) return;
  const std::shared_ptr<Bt_troop> t = bt_troop[k][static_cast<size_t>(s)];
  const double price = bt_hire_price[k][static_cast<size_t>(s)] * bt_battle_scale;
  // A slot can be hired only when it is fully used up, with nobody in reserve and nobody on the
  // field. The price is compared before it is taken, so a refused hire costs nothing.
  if (!t || t->reserved != 0 || t->num != 0 || !bt_exist[k] || bt_money[k] < price) return;
  bt_money[k] -= price;

  const auto& h = bt_hire_h[k][static_cast<size_t>(s)];
  std::string mountWord;
  if (h) mountWord = World::WordOf(*h == "h" ? "_horse" : *h == "m" ? "_monster" : "_triceratops");
  const std::string colour = ArmyName(a).substr(0, ArmyName(a).find('>') + 1);
  G::AddGameLog(ArmyName(a) + World::WordOf("hired") + colour + World::WordOf(t->spt_id) + mountWord + "</font>" +
                (autoHire ? World::WordOf("auto") : ""));
  t->reborn_period = 132;
  t->reserved = 12;
  if (a == 0) PlayHireSoundOnce();

  static const double kBonus[] = {2.5, 2.1, 1.8, 1.55, 1.3, 1};
  const int act = Global::playing_act;
  // Only army 0 gets a bonus on top of the common soldier level: act 2 adds 1.8, and an act
  // outside 0 to 5 adds 0.5.
  const double level = bt_soldier_lev + (a == 0 ? (act >= 0 && act < 6 ? kBonus[act] : 0.5) : 0);
  const std::vector<ObjH*> commanders = Commanders(a);
  const Bg_keypoint* start = StartPoint(a);
  for (int i = 0; i < bt_soldier_onfield_num; ++i) {
    auto o = FieldSoldier(a, *t, i, commanders, level);
    if (!o) continue;
    if (start) {
      const bool left = start->x < HalfWidth();
      MoveTo(*o, start->x + (left ? -350 : 350), start->z, left ? 0 : 1);
    }
    // New soldiers of army 0 pick up the last command given to their half, so they join what the
    // others are already doing. A keep-close command is turned into a come command for them.
    if (a == 0) {
      const bool whole = o->half_i == 2;
      o->goAI = whole ? last_command_ai : last_command_ai_half;
      o->gox = whole ? last_command_x : last_command_x_half;
      o->goz = whole ? last_command_y : last_command_y_half;
      o->gor = whole ? last_command_r : last_command_r_half;
      if (o->goAI == ObjH::cmd_KeepClose) o->goAI = ObjH::cmd_Come;
    }
    o->bt_troop = t;
    FinishSoldier(*o, a, *t, h);
    t->obj_list.push_back(o.get());
    // Each soldier placed moves one from the reserve of 12 to the field: four placed leave
    // reserved at 8 and num at 4. A failed creation skips this, so that soldier stays in reserve.
    --t->reserved;
    ++t->num;
  }
  CountHired(a);
}

// Counts slots and not soldiers, taking a slot as hired while it has anyone in reserve or on the
// field. DirectArmy reads the result to stop hiring at six.
void World::CountHired(int a) {
  const size_t k = static_cast<size_t>(a);
  int n = 0;
  for (size_t s = 0; s < bt_hire_id[k].size() && s < bt_troop[k].size(); ++s) {
    if (bt_troop[k][s] && (bt_troop[k][s]->reserved > 0 || bt_troop[k][s]->num > 0)) ++n;
  }
  if (bt_hired_no.size() < bt_exist.size()) bt_hired_no.resize(bt_exist.size(), 0);
  bt_hired_no[k] = n;
}

// Handles the first m troops by their total strength. Below 4 the army is paid the refill price
// instead; from 4 to 11 the reserve is raised to make 12, so 3 on the field and 2 in reserve
// become 3 and 9. Heroes are then rallied whatever m is.
void World::RefillAndRally(int a, size_t m) {
  const size_t k = static_cast<size_t>(a);
  for (size_t n = 0; n < m && n < bt_troop[k].size(); ++n) {
    Bt_troop& t = *bt_troop[k][n];
    if (t.reserved + t.num < 4) {
      bt_money[k] += t.refill_price;
    } else if (t.reserved + t.num < 12) {
      t.reserved = 12 - t.num;
    }
  }
  for (const auto& o : objZ) {
    auto* h = dynamic_cast<ObjH*>(o.get());
    if (!h || h->bt_team != a || !h->bt_troop || h->bt_troop->troop_type != C::_troopType_hero) continue;
    if (h->hp > 0) {
      h->hp = std::max(h->hp, 0.28 * h->mHpRed);
      h->hp_add = std::max(h->hp_add, 25);
    } else if (h->bt_troop->reserved <= 0) {
      // A dead hero has its troop's born_time set 999 ticks back, but only when that troop has
      // nobody in reserve.
      h->bt_troop->born_time = clock - 999;
    }
  }
}

void World::StrikeBack(int a) {
  if (!InPlay(a)) return;
  AlertPush(7159, World::WordOf("enemy_strikesback"), ArmyAlertColour(a), false);
  PlayHireSoundOnce();
  const int act = Global::playing_act;
  const size_t all = bt_troop[static_cast<size_t>(a)].size();
  RefillAndRally(a, act <= 1 ? 3 : act == 2 ? 4 : all);
  bt_money[static_cast<size_t>(a)] += act <= 0 ? 50 : act == 1 ? 100 : act == 2 ? 150 : 200;
}

// The ambush list mixes numbers and troops: a number opens a group and the troops after it belong
// to it. From 130, A, B, 50, C this call spawns A and B and leaves 50, C. A number left in front
// arms the next ambush, so a caller must clear bt_ambush before calling, not after.
void World::AmbushOut(int a, bool reinforcement, int x, int z) {
  if (!InPlay(a)) return;
  const size_t k = static_cast<size_t>(a);
  last_ambush = clock;
  AlertPush(7159, World::WordOf(reinforcement ? "enemy_reinforcement" : "enemy_ambush"), ArmyAlertColour(a), false);
  PlayHireSoundOnce();
  RefillAndRally(a, 1);
  auto& list = bt_ambush_troop[k];
  size_t taken = 0;
  while (taken < list.size() && (taken == 0 || !std::holds_alternative<int>(list[taken]))) {
    if (const auto* t = std::get_if<std::shared_ptr<Bt_troop>>(&list[taken]); t && *t && bt_exist[k]) {
      SpawnAmbushTroop(a, **t, reinforcement, x, z);
    }
    ++taken;
  }
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(taken));
  if (!list.empty() && std::holds_alternative<int>(list.front())) bt_ambush[k] = true;
}

void World::SpawnAmbushTroop(int a, const Bt_troop& t, bool reinforcement, int x, int z) {
  const std::vector<ObjH*> commanders = Commanders(a);
  const Bg_keypoint* start = StartPoint(a);
  for (int i = 0; i < bt_soldier_onfield_num; ++i) {
    auto o = FieldSoldier(a, t, i, commanders, bt_soldier_lev);
    if (!o) continue;
    // An x of -1 means no place was given. Otherwise each soldier is scattered around the point,
    // and a draw of 0.5 lands exactly on it. Without a point, reinforcements start 1000 inward
    // from the start point, and ambushers alternate between just past the right and left edges of
    // the view.
    if (x != -1) {
      const double px = x + GamePlay::matchRandom.Next() * 2000 - 1000;
      const double pz = z + GamePlay::matchRandom.Next() * 1000 - 500;
      MoveTo(*o, px, pz, px < HalfWidth() ? 0 : 1);
    } else if (reinforcement) {
      if (start) {
        const bool left = start->x < HalfWidth();
        MoveTo(*o, start->x + (left ? 1000 : -1000), start->z, left ? 0 : 1);
      }
    } else if (i % 2 == 0) {
      MoveTo(*o, sclX2 + 200, sclY, 1);
    } else {
      MoveTo(*o, sclX - 200, sclY, 0);
    }
    o->tg = PlayerOne();
    o->goAI = ObjH::cmd_FreeMove;
    FinishSoldier(*o, a, t, t.h);
  }
}

void World::AllyGreen() {
  bt_ally_time = clock;
  bt_money[0] -= bt_ally_money;
  bt_money[2] += bt_ally_money;
  PlaySfxNow(G::sfxMoney);
  // Payment closes states 1 and 14, while 11 becomes 12 and 21 becomes 22. bt_ally_time, set
  // above, starts the wait that RunGreenAlliance measures in state 12.
  if (bt_ally_green == 1 || bt_ally_green == 14) {
    bt_ally_green = 0;
  } else if (bt_ally_green == 11) {
    bt_ally_green = 12;
  } else if (bt_ally_green == 21) {
    bt_ally_green = 22;
  }
  const std::string text = World::WordOf("allygreen");
  AlertPush(7159, text, 0x99FF99, true);
  G::AddGameLog(text);
  ArmyTakesSide(*this, 2, 0);
  PlayHireSoundOnce();
}

// In state 12, red with more than 300 pays 300 to green and the price of the next alliance becomes
// 900; the state goes to 13, which makes RunGreenAlliance announce the demand. With less, the
// alliance story ends at 0.
void World::GreenTurn() {
  const bool red = bt_exist[1], orange = bt_exist[3];
  std::string key;
  const int state = bt_ally_green;
  if (state == 11) {
    key = "greenafraid";
    bt_ally_green = 0;
  } else if (state == 12) {
    bt_ally_green = 13;
    if (bt_money[1] > 300) {
      key = "greenturn300";
      bt_ally_money = 900;
      bt_money[1] -= 300;
      bt_money[2] += 300;
    } else {
      bt_ally_green = 0;
      key = red ? "greenrebel" : "greenrebel3";
    }
  } else if (state == 21 || state == 22) {
    bt_ally_green = 0;
    // Tells whether green is leaving side 0 or was never on it, so it has to be read before
    // ArmyTakesSide overwrites the side below.
    if (bt_team[2] == 0) {
      key = red ? "greenrebel" : "greenrebel3";
    } else {
      key = red ? "greenafraid" : "greenafraid3";
    }
  }
  const std::string text = World::WordOf(key);
  AlertPush(7245, text, 0xFFFFFF, true);
  G::AddGameLog(text);
  const int side = red ? bt_team[1] : orange ? bt_team[3] : bt_team[1];
  ArmyTakesSide(*this, 2, side);
  PlayHireSoundOnce();
}
