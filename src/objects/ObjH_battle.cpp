#include <cmath>
#include <cstdlib>
#include <string>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "sprite/Spt.h"
#include "world/Bt_troop.h"
#include "world/World.h"

// A beaten character of a battle match gives its place back to its troop's
// reserve; while the reserve lasts, a member returns at a camp or castle of
// its army (a player beside a fellow player), one per respawn period.

namespace {

constexpr int kBeaten = 151;
constexpr int kMountReturns = 300;
constexpr int kHeroRevive = 99;       // 3 s
constexpr int kLastLifeWait = 561;    // a further 17 s once the lives are used up
constexpr int kBannerEarly = 30;      // the count-down stops this long before the return
constexpr int kSorrowAfter = 5940;    // 3 min since the last return
constexpr int kBanner = 7034;
constexpr double kLastLifeHp = 35;
constexpr int kOtherCastle = 900000;  // another army's castle: in practice never
constexpr int kOwnArmy = 1500;
constexpr int kOwnRegion = 20;
constexpr int kCastleElsewhere = 5;

std::string ShortName(const Obj& o) { return o.spt ? Global::GetWordSN(o.spt->id).value_or("") : std::string(); }

// The banner may replace what is shown only when the screen shows nothing, or
// the last second of another count-down banner.
bool ScreenFree(const World& w) { return w.storyEffect == 0 || w.storyEffect == 7001; }

void Banner(World& w, const std::string& text) { w.AlertPush(kBanner, text, 0xFFFFFF, false, true); }

bool IsStructure(const Obj& o) { return o.ite_type == C::_itemType_camp || o.ite_type == C::_itemType_castle; }

// The army's last order for a squad half; keep-close becomes come, since the
// commander it kept close to may be far away.
void TakeLastOrder(ObjH& h, int half) {
  if (half == 2) {
    h.goAI = World::last_command_ai;
    h.gox = World::last_command_x;
    h.goz = World::last_command_y;
    h.gor = World::last_command_r;
  } else {
    h.goAI = World::last_command_ai_half;
    h.gox = World::last_command_x_half;
    h.goz = World::last_command_y_half;
    h.gor = World::last_command_r_half;
  }
  if (h.goAI == ObjH::cmd_KeepClose) h.goAI = ObjH::cmd_Come;
}

}  // namespace

int ObjH::RebornScore(const Obj& s) const {
  int score = std::abs(ToInt32(s.x - x)) + 10 * std::abs(ToInt32(s.z - z));
  if (s.ite_type == C::_itemType_castle && s.bt_team != bt_team) score += kOtherCastle;
  if (s.bt_region == bt_region) {
    score /= kOwnRegion;
  } else if (s.ite_type == C::_itemType_castle) {
    score *= kCastleElsewhere;
  }
  // After the factors: a negative score divided would rank the own region's camp
  // below a castle elsewhere.
  if (s.bt_team == bt_team) score -= kOwnArmy;
  return score;
}

Obj* ObjH::FindRebornPlace() {
  if (!wobj) return nullptr;
  const bool player = con >= 0;
  if (player) {
    for (size_t k = wobj->size(); k-- > 0;) {
      auto* h = dynamic_cast<ObjH*>((*wobj)[k].get());
      if (h && h != this && h->team == team && h->con >= 0 && h->cid == cid && h->hp > 0 && h->dieCounter == 0) {
        return h;
      }
    }
  }
  Obj* best = nullptr;
  int bestScore = 0;
  for (size_t k = wobj->size(); k-- > 0;) {
    auto* s = dynamic_cast<ObjI*>((*wobj)[k].get());
    if (!s || !IsStructure(*s) || s->dura0 <= 0) continue;
    if (player ? s->team != team : s->bt_team != bt_team) continue;
    const int score = RebornScore(*s);
    if (!best || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  return best;
}

void ObjH::PlaceForReborn(const Obj* at) {
  if (!at) return;
  const double r1 = Global::NextRandom();
  const double r2 = Global::NextRandom();
  if (!dynamic_cast<const ObjI*>(at)) {
    x = r1 * 320 - 160 + at->x;
    z = r2 * 160 - 80 + at->z;
    y = -500;
  } else if (at->ite_type == C::_itemType_castle) {
    // In front of the castle's gate, on the side it faces.
    x = r1 * 160 - 80 + at->x + (at->facing == 0 ? -460 : 460);
    z = r2 * 80 - 40 + at->z + 320;
    y = 0;
  } else {
    x = r1 * 160 - 80 + at->x;
    z = r2 * 80 + at->z;
    y = 0;
  }
  ix = ToInt32(x);
  iz = ToInt32(z);
  iy = ToInt32(y);
}

void ObjH::BattleBeatenStep() {
  if (horseOwner) {
    if (horseOwner->hp > 0) WaitForOwner();
    return;
  }
  const bool member = bt_troop && bt_team >= 0 && bt_team < static_cast<int>(World::bt_lose.size()) &&
                      !World::bt_lose[static_cast<size_t>(bt_team)];
  if (!member) {
    if (con < 0) LeaveForGood();
    return;
  }
  if (dieCounter == kBeaten) {
    TroopMemberBeaten();
  } else {
    TroopMemberWaits();
  }
}

void ObjH::TroopMemberBeaten() {
  World& w = *world;
  Bt_troop& t = *bt_troop;
  const bool hero = t.troop_type == C::_troopType_hero;
  --t.num;
  if (t.num == 0 && t.reserved == 0) World::CountHired(bt_team);
  if (hero && bt_team == Global::battleLocalTeam) {
    const std::string name = ShortName(*this);
    G::AddGameLog(name + World::WordOf(t.reserved > 0 ? "beaten_3s" : "beaten_m_1"));
    if (con >= 0) {
      if (t.reserved > 0) {
        Banner(w, name + World::WordOf("beaten_3s"));
      } else if (ScreenFree(w)) {
        Banner(w, name + World::WordOf("beaten_m_1_short") + "20" + World::WordOf("beaten_m_1_short2"));
      }
    }
  }
  dieCounter = kBeaten + 1;
  if (hero) t.born_time = w.clock + kHeroRevive;
  std::string log;
  Sorrow(log, w.clock > rebornTime + kSorrowAfter);
  if (!hero && t.reserved == 0) SoldierGivenUp();
}

void ObjH::SoldierGivenUp() {
  if (half_i == 2 && team == 0 && wobj) {
    // Half 2 keeps its strength: a half-1 member of the troop steps over.
    for (size_t k = wobj->size(); k-- > 0;) {
      auto* h = dynamic_cast<ObjH*>((*wobj)[k].get());
      if (!h || h == this || h->bt_troop != bt_troop || h->half_i != 1) continue;
      h->half_i = 2;
      TakeLastOrder(*h, 2);
      break;
    }
  }
  bt_troop = nullptr;
  LeaveForGood();
}

void ObjH::TroopMemberWaits() {
  World& w = *world;
  Bt_troop& t = *bt_troop;
  const bool hero = t.troop_type == C::_troopType_hero;
  if (hero && con >= 0 && ScreenFree(w)) {
    // Seconds left, rounded up.
    if (t.reserved == 0) {
      const int back = t.born_time + kLastLifeWait;
      if (w.clock < back - kBannerEarly) {
        Banner(w, ShortName(*this) + World::WordOf("beaten_m_1_short") + std::to_string((back - w.clock + 32) / 33) +
                      World::WordOf("beaten_m_1_short2"));
      }
    } else if (w.clock < t.born_time - kBannerEarly) {
      Banner(w, ShortName(*this) + World::WordOf("beaten_3s_1") + std::to_string((t.born_time - w.clock + 32) / 33) +
                    World::WordOf("beaten_3s_2"));
    }
  }
  if (w.clock <= t.born_time) return;
  hpRate = 100;
  if (hero) {
    dizzy = 0;
    if (t.reserved == 0 && w.clock > t.born_time + kLastLifeWait) {
      t.reserved = 1;
      hpRate = spt && Global::pow.count(spt->id) ? kLastLifeHp : 100;
      if (bt_team == Global::battleLocalTeam) G::AddGameLog(ShortName(*this) + World::WordOf("revived_nf"));
    }
  }
  if (t.reserved > 0) TroopMemberComesBack();
}

void ObjH::TroopMemberComesBack() {
  World& w = *world;
  Bt_troop& t = *bt_troop;
  const bool player = con >= 0;
  if (!player && bt_team == Global::battleLocalTeam) TakeLastOrder(*this, half_i);
  t.born_time = w.clock + t.reborn_period;
  ++t.num;
  --t.reserved;
  rebornCastle = FindRebornPlace();
  PlaceForReborn(rebornCastle);

  hp_add = 0;
  hp = hpRate < 100 ? std::floor(mHpRed * hpRate / 100) : mHp;
  rebornTime = w.clock;
  if (player) World::PlaySfxNow(G::sfxReborn);
  mp = mMp;
  st = mSt;
  invC = player ? -120 : -5;
  dieCounter = 0;
  die = false;
  SetA(C::_nor, C::_basic, C::_jump);
  w.AddObjToObj(this);
  if (ownHorse && ownHorse->dieCounter > 0) ownHorse->dieCounter = kMountReturns;
  if (const char* mount = spt ? World::HeroOwnMount(spt->id) : nullptr) w.MountSoldier(*this, mount, false);
}
