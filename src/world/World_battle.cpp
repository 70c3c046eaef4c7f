/*
 * Runs the timed side of a battle: the defeat at the time limit, the computer armies' decisions,
 * the green alliance and the events tied to the clock. RunBattleDirector first takes a census that
 * weighs each army as a whole and by region, then DirectArmy uses those numbers to choose a
 * target, a region on the route to it and orders for the soldiers. Results stay in the bt_ arrays,
 * where the previous pass's target and objective are compared with the new ones. Much of it tests
 * the clock for an exact tick, so a skipped tick would skip the event.
 */
#include <cmath>
#include <string>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "sprite/Spt.h"
#include "world/Bt_troop.h"
#include "world/ManList.h"
#include "world/World.h"

// The battle clock: time limit, director, green alliance and minute events.

namespace {

constexpr int kRegions = 12;
constexpr int kRouteMax = 12;

bool IsStructure(int t) { return t >= C::_itemType_castle && t <= C::_itemType_fence; }

// What a living character weighs in the census.
double Weight(const Obj& o) {
  // The two formulas meet at a quality of 50, where both give 65. Above that, quality counts for a
  // fifth: 30 weighs 45, and 100 weighs 75 rather than 115.
  if (!o.spt) return 0;
  const double q = o.spt->soldierQ;
  return q < 50 ? q + 15 : (q - 50) / 5 + 65;
}

int Armies() { return std::min(Global::battleTeamNo, static_cast<int>(World::bt_exist.size())); }
bool Exists(int a) { return a >= 0 && a < Armies() && World::bt_exist[static_cast<size_t>(a)]; }
bool Led(int a) { return a >= 0 && a < Armies() && World::bt_with_human[static_cast<size_t>(a)]; }
int Side(int a) { return World::bt_team[static_cast<size_t>(a)]; }
double& RegionWeight(int a, int r) { return World::bt_reg_q[static_cast<size_t>(a)][static_cast<size_t>(r)]; }

// The regions of a route, up to its first -1.
std::vector<int> Route(int from, int to) {
  // The result is empty when either index has no route, and callers treat that as unreachable.
  // Region numbers above 11 are folded into 11, so each entry can index the census.
  std::vector<int> out;
  if (from < 0 || from >= static_cast<int>(World::team_ai.size())) return out;
  const auto& orders = World::team_ai[static_cast<size_t>(from)].invade_order;
  if (to < 0 || to >= static_cast<int>(orders.size())) return out;
  for (int r : orders[static_cast<size_t>(to)]) {
    if (r < 0 || static_cast<int>(out.size()) >= kRouteMax) break;
    out.push_back(r < kRegions ? r : kRegions - 1);
  }
  return out;
}

// Drops the fraction after each single addition, so the order and number of additions matter:
// adding 0.7 three times to 0 leaves 0.
void Cut(int& sum, double add) { sum = static_cast<int>(sum + add); }

ObjH* PlayerOne() {
  if (Global::manlist.empty() || !Global::manlist[0]) return nullptr;
  ObjH* h = Global::manlist[0]->mlo;
  return h && h->hp != 0 ? h : nullptr;
}

// The orders one pass gives an army's soldiers.
struct Orders {
  int gox = 0, goz = 0, gor = 0, gos = -1, ai = ObjH::cmd_GoThere;
};

}  // namespace

// Acts on the one tick where the clock equals the limit, and only while nobody has won. Army 0
// loses its castle and its living soldiers, its other structures become neutral, and its reserves
// are emptied.
void World::RunBattleTimeLimit() {
  if (clock != Global::bt_tl || winTeam >= 0) return;
  ObjI* castle = bt_castle_obj.empty() ? nullptr : bt_castle_obj[0];
  if (!castle || castle->dura0 <= 0) return;
  AlertPush(7245, World::WordOf("timesup") + "!", 0xFFFFFF, false, true);
  castle->dura = 0;
  castle->repair = 0;
  bt_lose[0] = true;
  for (auto it = objZ.rbegin(); it != objZ.rend(); ++it) {
    Obj& o = **it;
    if (auto* h = dynamic_cast<ObjH*>(&o); h && h->type == Spt::HUMAN && h->bt_team == 0 && h->hp > 0) {
      h->hp = 0;
      // Someone already lying hurt isn't sent through the fall again. The cap on vy below gives
      // everybody else at least the same upward push.
      if (!(h->ati == C::_hurt && h->ai == C::_lie) && h->have_fall_action) h->SetA(C::_nor, C::_hurt, C::_fall1);
      if (h->vy > -30) h->vy = -30;
    } else if (auto* i = dynamic_cast<ObjI*>(&o); i && i != castle && IsStructure(i->ite_type) && i->bt_team == 0) {
      i->team = i->aTeam = i->bt_team = -1;
      ObjI::ShowArmyFlag(*i, -1);
    }
  }
  for (auto& t : bt_troop[0]) t->reserved = 0;
  castle->mapC = -1;
}

// The whole census has to finish before the first DirectArmy call, since each army reads the
// weights of all the others. An army exists only if a castle of its own with dura0 above 0 is
// found in this pass. Armies led by a human are counted but get no orders.
void World::RunBattleDirector() {
  const int n = Armies();
  for (int a = 0; a < n; ++a) {
    const size_t k = static_cast<size_t>(a);
    bt_q[k] = 0;
    bt_reg_q[k].assign(kRegions, 0);
    // The old target and objective are saved before the target is reset. bt_tr itself isn't
    // cleared, so it keeps the last objective until a new order replaces it.
    bt_tg0[k] = bt_tg[k];
    bt_tg[k] = -1;
    bt_af[k] = -1;
    bt_tr0[k] = bt_tr[k];
    bt_wp[k] = -1;
    bt_exist[k] = false;
  }
  for (auto it = objZ.rbegin(); it != objZ.rend(); ++it) {
    Obj& o = **it;
    if (auto* h = dynamic_cast<ObjH*>(&o)) {
      if (h->type != Spt::HUMAN || h->hp <= 0 || h->bt_team < 0 || h->bt_team >= n) continue;
      const double w = Weight(*h);
      bt_q[static_cast<size_t>(h->bt_team)] += w;
      if (h->gor >= 0 && h->gor < kRegions) RegionWeight(h->bt_team, h->gor) += w;
    } else if (auto* i = dynamic_cast<ObjI*>(&o); i && IsStructure(i->ite_type) && i->dura0 > 0) {
      const int region = i->bt_region >= 0 && i->bt_region < kRegions ? i->bt_region : 0;
      if (i->bt_team >= 0 && i->bt_team < n) {
        bt_q[static_cast<size_t>(i->bt_team)] += 1;
        RegionWeight(i->bt_team, region) += 1;
        if (i->ite_type == C::_itemType_castle) bt_exist[static_cast<size_t>(i->bt_team)] = true;
      } else if (i->bt_team < 0) {
        // A neutral structure adds 100 to its region for each army, which makes the region look
        // held when an army later adds up its enemies there.
        for (int a = 0; a < n; ++a) RegionWeight(a, region) += 100;
      }
    }
  }
  bt_com_no = 0;
  for (int a = 0; a < n; ++a) {
    const size_t k = static_cast<size_t>(a);
    if (bt_exist[k] && !bt_with_human[k]) ++bt_com_no;
    if (bt_exist[k] && bt_q[k] > 0) bt_q[k] += bt_rand_q[k];
  }
  ObjH* player = PlayerOne();
  for (int r = 0; r < n; ++r) {
    if (bt_exist[static_cast<size_t>(r)] && !bt_with_human[static_cast<size_t>(r)]) DirectArmy(r, player);
  }
}

void World::DirectArmy(int r, ObjH* player) {
  const int n = Armies();
  const size_t k = static_cast<size_t>(r);
  ObjI* castle = bt_castle_obj[k];

  if (!bt_lose[k] && Side(r) != 0) {
    auto& list = bt_ambush_troop[k];
    if (bt_ambush[k] && !list.empty() && std::holds_alternative<int>(list.front())) {
      // The number packs a place. Its last two digits are a percentage of the stage width, and
      // below 100 any depth will do, while 101 to 199 needs the player in the smaller-z half. So
      // 130 fires when the player is between 25% and 35% of the width in that half.
      const int c = std::get<int>(list.front());
      const double p = c % 100;
      bool band = false;
      if (player) {
        if (c < 100) band = true;
        else if (c < 200) band = player->z < boty2 / 2.0;
        else if (c > 200) band = player->z > boty2 / 2.0;
      }
      // last_ambush is shared by the armies, so one army's ambush also delays the others. Without
      // the player in place, a castle under 60% can bring the group as reinforcements after half
      // the wait.
      if (clock - last_ambush > 3960 && player && player->x > (p - 5) / 100 * right &&
          player->x < (p + 5) / 100 * right && band) {
        bt_ambush[k] = false;
        AmbushOut(r);
      } else if (clock - last_ambush > 1980 && castle && castle->dura < 0.6 * castle->duraFull && castle->repair < 990) {
        bt_ambush[k] = false;
        AmbushOut(r, true);
      }
    }
    if (bt_finalblow[k] && castle && castle->dura < 0.66 * castle->duraFull) {
      bt_finalblow[k] = false;
      StrikeBack(r);
    }
  }

  // The target: the enemy with the lightest route.
  int least = 9999, weakest = 9999, strongest = 0;
  for (int t = 0; t < n; ++t) {
    if (t == r || (Side(t) == Side(r) && Exists(t))) continue;
    const std::vector<int> route = Route(r, t);
    if (route.empty()) continue;
    // An army without a castle is still a target while enemies hold the last region of the route
    // to it, which is how lost ground gets attacked.
    if (!Exists(t)) {
      int held = 0;
      for (int j = 0; j < n; ++j) {
        if (j != r && Side(j) != Side(r)) Cut(held, RegionWeight(j, route.back()));
      }
      if (held <= 0) continue;
    }
    int weight = 0;
    for (int R : route) {
      if (Exists(t)) {
        Cut(weight, RegionWeight(t, R));
      } else {
        for (int j = 0; j < n; ++j) {
          if (j != r) Cut(weight, RegionWeight(j, R));
        }
      }
    }
    const double q = bt_q[static_cast<size_t>(t)];
    if (q > 0 && q < weakest) weakest = static_cast<int>(q);
    if (weight < least) {
      least = weight;
      bt_tg[k] = t;
    }
    if (q > 0 && q > strongest) {
      strongest = static_cast<int>(q);
      bt_af[k] = t;
    }
  }
  int g = bt_tg[k];
  const int before = bt_tg0[k], af = bt_af[k];
  // Turns on the strongest army when a human leads it and it outweighs both the weakest candidate
  // and this army by more than 1.7 times. With 100 for both of those, it needs more than 170.
  if (Exists(g) && strongest > 1.7 * weakest && strongest > 1.7 * bt_q[k] && Led(af)) {
    g = af;
    if (Led(before)) bt_half[k] = true;
  }
  // An army more than three times as heavy as its former target stays on it to finish the job.
  if (Exists(before) && bt_q[k] > 3 * bt_q[static_cast<size_t>(before)]) g = before;
  if (Exists(before) && g != -1 && g != before && Led(before) && !Led(g)) bt_half[k] = true;
  bt_tg[k] = g;

  // Tries one random slot per pass, so six slots and a draw of 0.5 pick slot 3. TryHireTroop turns
  // down a slot that is in use or too dear, and the next pass draws again.
  if (clock > 115 && bt_hired_no[k] < 6) {
    const double draw = Global::NextRandom();
    TryHireTroop(r, static_cast<int>(std::floor(static_cast<double>(bt_hire_id[k].size()) * draw)));
  }

  const int at0 = bt_at[k];
  int best = 0;
  for (int R = kRegions - 1; R >= 0; --R) {
    if (RegionWeight(r, R) > 0 && RegionWeight(r, R) > best) {
      best = static_cast<int>(RegionWeight(r, R));
      bt_at[k] = R;
    }
  }
  // Moving the army's main weight to another region clears the count of soldiers sent, which lets
  // the cautious moves below be considered again.
  if (bt_at[k] != at0) bt_cn[k] = 0;
  if (g == -1) return;

  const std::vector<int> route = Route(r, g);
  const int L = static_cast<int>(route.size());
  int order = -1;
  for (int pos = 0; pos < L; ++pos) {
    if (route[static_cast<size_t>(pos)] == bt_at[k]) order = pos;
  }
  bt_out_of_path = order < 0;
  // Off the route, the army is treated as if it stood at the route's first region.
  if (order < 0) order = 0;
  bt_at_order[k] = order;
  bt_at_path_end[k] = L > 0 && order == L - 1;
  bt_home_danger = false;

  Orders go;
  bool given = false;
  // Sends the army to the middle of the region, with orders to roam once there.
  auto attack = [&](int R) {
    bt_wp[k] = 100 + R;
    bt_tr[k] = R;
    if (R < static_cast<int>(region.size())) {
      go.gox = region[static_cast<size_t>(R)].mx;
      go.goz = region[static_cast<size_t>(R)].mz;
    }
    go.gor = GetRegionFromPoint(go.gox, go.goz);
    go.gos = R;
    go.ai = ObjH::cmd_GoThereThenFree;
    bt_cn[k] = 0;
    given = true;
  };
  // A waiting point the stage lacks gives no order.
  auto gather = [&](int pos, int objective, int R) {
    if (pos < 0 || pos >= L || k >= team_ai.size()) return;
    const auto& waits = team_ai[k].wait_pt;
    const int region = route[static_cast<size_t>(pos)];
    if (region >= static_cast<int>(waits.size())) return;
    const int K = waits[static_cast<size_t>(region)];
    if (K < 0 || K >= static_cast<int>(keypoint.size())) return;
    bt_wp[k] = K;
    bt_tr[k] = objective;
    go.gox = keypoint[static_cast<size_t>(K)].x;
    go.goz = keypoint[static_cast<size_t>(K)].z;
    go.gor = GetRegionFromPoint(go.gox, go.goz);
    go.gos = R;
    go.ai = ObjH::cmd_GoThere;
    if (Exists(g)) bt_cn[k] = 0;
    given = true;
  };
  // While the target still has a castle and the army isn't off the route against a computer army,
  // the split is undone only before tick 7920; later it stays as it was.
  auto waitHalf = [&] {
    if ((bt_out_of_path && !Led(g)) || !Exists(g)) {
      bt_half[k] = true;
    } else if (clock < 7920) {
      bt_half[k] = false;
    }
  };
  const ObjI* own = castle;
  const ObjI* theirs = g >= 0 && g < static_cast<int>(bt_castle_obj.size()) ? bt_castle_obj[static_cast<size_t>(g)] : nullptr;
  const double ownDura = own ? own->dura : 0, theirDura = theirs ? theirs->dura : 0;
  for (int pos = 0; pos < L; ++pos) {
    const int R = route[static_cast<size_t>(pos)];
    int E = 0;
    bool H = false;
    for (int t = 0; t < n; ++t) {
      if (t == r || !Exists(t)) continue;
      const double q = RegionWeight(t, R);
      if (Side(t) != Side(r)) {
        if (q > 0) {
          Cut(E, q);
          H = H || Led(t);
        }
      } else {
        Cut(E, -q);
      }
    }
    // Enemies count as strong above about 1.43 times this army's weight, or above just half of it
    // when a human leads any of them. For a weight of 140 the limits are 200 and 70.
    const bool strong = E > bt_q[k] / (H ? 2 : 0.7);
    // bt_cn grows by each soldier's quality plus 15 when new orders go out. At 40 or more, the
    // branches that step forward are closed, which keeps the army from being redirected while it
    // is on the way.
    const bool free = bt_cn[k] < 40;
    // Regions are tried from home outwards and the first match ends the search, so danger at home
    // comes before any advance. Here that means enemies above 400 or a castle below 1/1.3, about
    // 77%, of dura0.
    if (pos == 0 && (E > 400 || (own && own->dura < own->dura0 / 1.3))) {
      attack(R);
      bt_home_danger = true;
      bt_half[k] = ownDura >= theirDura && Exists(g) && !(H && !Led(g));
    } else if (E > 0 && pos == order) {
      attack(R);
    } else if (strong && pos <= 1) {
      attack(R);
      if (!Led(g) && H) {
        bt_half[k] = false;
      } else if (ownDura > 0.9 * theirDura) {
        bt_half[k] = true;
      }
    } else if (strong && pos < order && !(bt_at_path_end[k] && pos > 1)) {
      attack(R);
      bt_half[k] = true;
    } else if (E > 0 && pos > order + 1 && free) {
      gather(order + 2, route[static_cast<size_t>(order + 1)], R);
      waitHalf();
    } else if (E > 0 && pos == order + 1 && free &&
               (bt_q[k] > E / 2.0 || !Exists(g) || E < 50 || clock < 1800)) {
      attack(R);
    } else if (E > 0 && pos == order + 1 && free) {
      gather(order + 1, bt_at[k], R);
      waitHalf();
    } else {
      continue;
    }
    break;
  }
  // When just one computer army is left and it isn't in danger at home, half of it roams from half
  // of army 0's weight. Above twice that weight, a new order sends the whole army roaming.
  if (bt_com_no == 1 && bt_q[k] > 0.5 * bt_q[0] && !bt_home_danger) {
    bt_half[k] = true;
    if (bt_q[k] > 2 * bt_q[0]) go.ai = ObjH::cmd_FreeMove;
  }
  // Soldiers are touched only when the objective differs from the last pass, so orders under way
  // aren't rewritten each time.
  if (!given || bt_tr[k] == -1 || bt_tr[k] == bt_tr0[k]) return;
  for (auto it = objZ.rbegin(); it != objZ.rend(); ++it) {
    auto* h = dynamic_cast<ObjH*>(it->get());
    if (!h || h->type != Spt::HUMAN || h->con >= 0 || h->bt_team != r) continue;
    if (!h->bt_troop && !h->cloneParent) continue;
    if (h->ati == C::_basic && h->ai == C::_kneel) continue;
    if (h->hp > 0 && h->spt) bt_cn[k] += h->spt->soldierQ + 15;
    if (bt_half[k] && h->half_i == 1) {
      h->goAI = ObjH::cmd_FreeMove;
      continue;
    }
    h->gox = go.gox;
    h->goz = go.goz;
    h->gor = go.gor;
    h->gos = go.gos;
    h->goAI = go.ai;
  }
}

void World::RunGreenAlliance() {
  if (bt_ally_green < 10 || !Exists(2)) return;
  const bool red = Exists(1), orange = Exists(3);
  if (!red && !orange) {
    bt_ally_green = 0;
    return;
  }
  if (bt_ally_green == 13) {
    bt_ally_green = 14;
    const std::string text = World::WordOf("greenask900");
    AlertPush(7165, text, 0xFFFFFF, true);
    G::AddGameLog(text);
    return;
  }
  auto low = [](int a) {
    const ObjI* c = bt_castle_obj[static_cast<size_t>(a)];
    return c && c->dura < 0.6 * c->duraFull;
  };
  const bool weak = (red && low(1) && !orange) || (orange && low(3) && !red);
  const int s = bt_ally_green;
  // State 12 waits 3960 ticks after the payment and needs red to hold more than 300, the same
  // limit GreenTurn uses. Any of these states also turns when just one of red and orange is left
  // and its castle is under 60%.
  if ((s == 12 && ((bt_ally_time < clock - 3960 && bt_money[1] > 300) || weak)) ||
      ((s == 11 || s == 21 || s == 22) && weak)) {
    GreenTurn();
  }
}

void World::RunMinuteEvents() {
  const int n = Armies();
  auto cardLine = [](int card) {
    const std::string c = std::to_string(card);
    return World::WordOf("fontcard") + World::WordOf("card_" + c) + "]</font> " + World::WordOf("card_desc_" + c + "_s");
  };
  if (Global::card_timer <= 0) {
    if (Global::gamesetup_card == 17) {
      const std::string text = cardLine(17);
      G::AddGameLog(text);
      AlertPush(7099, text, 0xFFFFFF, true);
      PlaySfxNow(G::sfxDizzy);
      for (const auto& o : objZ) {
        auto* h = dynamic_cast<ObjH*>(o.get());
        if (h && h->type == Spt::HUMAN && h->bt_team > 0 && h->bt_team < n && Side(h->bt_team) != 0) h->dizzy = -990;
      }
      Global::card_timer = 7920;
    } else if (Global::gamesetup_card == 18 && clock % 5940 == 0 && Exists(0)) {
      bt_money[0] += 120;
      PlaySfxNow(G::sfxMoney);
      const std::string text = cardLine(18);
      G::AddGameLog(text);
      AlertPush(7099, text, 0xFFFFFF, true);
      Global::card_timer = 5940;
    }
  }
  // The setting is counted in units of 1980 ticks: a value of 3 fires each 5940 ticks. Testing for
  // more than 0 first also keeps the remainder from dividing by zero.
  if (Global::enemy_up_ad > 0 && clock % (1980 * Global::enemy_up_ad) == 0) {
    for (int a = 0; a < n; ++a) {
      if (Exists(a) && Side(a) != 0) bt_atk_def[static_cast<size_t>(a)] += 0.1;
    }
    const std::string text = World::WordOf("enemy_up_ad");
    AlertPush(7099, text, 0xFFFFFF, false);
    G::AddGameLog(text);
    PlayHireSoundOnce();
    showAD = showAD0;
  }
  if (Global::enemy_up_money > 0 && clock % (1980 * Global::enemy_up_money) == 0) {
    for (int a = 0; a < n; ++a) {
      if (Exists(a) && Side(a) != 0) bt_money[static_cast<size_t>(a)] += 200;
    }
    PlaySfxNow(G::sfxMoney);
    const std::string text = World::WordOf("enemy_up_money");
    AlertPush(7099, text, 0xFFFFFF, false);
    G::AddGameLog(text);
  }
  // 3960 ticks for two minutes and 9900 for five both give 1980 ticks a minute.
  if (Global::bt_tl - clock == 3960) AlertPush(7099, World::WordOf("2minshurry"), 0xFFFFFF, true);
  if (Global::bt_tl - clock == 9900) AlertPush(7099, World::WordOf("5minshurry"), 0xFFFFFF, true);
  if (!Global::enemy_will_ally_at_middle || (n != 3 && n != 4)) return;
  // The last army joins side 1: army 2 of three, or army 3 of four. The warning comes at minute 6
  // and the change at minute 8, unless either of the two has lost.
  const int joiner = n == 3 ? 2 : 3;
  const std::string suffix = std::to_string(n);
  if (bt_lose[1] || bt_lose[static_cast<size_t>(joiner)]) return;
  if (clock == 11880) AlertPush(7159, World::WordOf("ally_soon" + suffix), 0xFFFFFF, true);
  if (clock != 15840) return;
  const std::string text = World::WordOf("ally_now" + suffix);
  AlertPush(7159, text, 0xFFFFFF, true);
  G::AddGameLog(text);
  bt_team[static_cast<size_t>(joiner)] = 1;
  for (const auto& o : objZ) {
    // A rider is handled along with its mount, and team and aTeam are tested separately because
    // they can differ.
    for (Obj* x : {o.get(), static_cast<Obj*>(o->rod)}) {
      if (!x) continue;
      if (x->team == joiner) x->team = 1;
      if (x->aTeam == joiner) x->aTeam = 1;
    }
  }
  PlayHireSoundOnce();
}
