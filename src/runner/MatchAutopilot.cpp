#include "runner/MatchAutopilot.h"

#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "sprite/Action.h"
#include "sprite/Attack.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "world/World.h"

namespace {

// Its generator starts apart from the match generator of the same seed.
constexpr uint64_t kSeedMix = 0xA5A5A5A5A5A5A5A5ull;
// Story effects from this code on are alert banners, which play on; those
// below are title cards, fades and counts, which take no play.
constexpr int kFirstAlertEffect = 7000;
// Through a scene or a title card it taps attack every so many ticks.
constexpr int64_t kCardTapEvery = 20;
// A foe this much beyond the bound the player stops at can still be struck.
constexpr double kReachSlack = 40;
// In reach: the odds of a step in toward the foe, and of an attack, a tick.
constexpr double kStepInChance = 0.25;
constexpr double kAttackChance = 0.6;
// Closer than this across and in depth it stops walking to its goal.
constexpr double kArriveX = 20, kArriveZ = 15;
// It stands this share of its reach from the foe it walks to.
constexpr double kStandShare = 0.5;
// The nearest foe by distance across plus this many times the depth; one
// lying down counts as this much farther.
constexpr double kDepthWeight = 2;
constexpr double kLyingFarther = 300;
// A foe standing off beyond a bound: in turns of so many ticks, waited for
// this far inside the bound and drawn in from this far inside it; it walks
// there when farther than the last two.
constexpr double kLureDistance = 900;
constexpr int64_t kStandOffTurn = 600;
constexpr double kBoundInset = 20;
constexpr double kGoAgainX = 100, kGoAgainZ = 40;
// With no foe on the field it walks to this far inside the bound the arrow points at.
constexpr double kArrowInset = 100;
// Hurt below this share of its health, short of mana below this share.
constexpr double kHurtShare = 0.6;
constexpr double kDryShare = 0.3;
// Potions and hirelings are worth a walk this long, with no foe this near,
// for so many ticks.
constexpr double kErrandWalk = 1400;
constexpr double kFoeNear = 260;
constexpr int kErrandTicks = 240;
// It counts as standing still when it moved no farther than this in a tick.
constexpr double kStillMove = 2;
// Ticks pressed without moving before it jumps and steps aside.
constexpr int kStuckTicks = 45;
constexpr int kSidestepTicks = 24;
// The guard stays up at least this long, and at most the longer time, after
// which it strikes back before it guards again.
constexpr int kGuardTicks = 10;
constexpr int kGuardMost = 40;
constexpr int kStrikeBack = 20;
// A foe's swing is guarded from this much beyond the foe's reach; a shot from
// this near.
constexpr double kSwingSlackX = 80, kSwingSlackZ = 20;
constexpr double kShotNearX = 320, kShotNearZ = 60;
constexpr int kSpecialEvery = 30;
// The longest key sequence it types, and the share of its health the health
// cost of a move (in thousandths of its base health) may take.
constexpr size_t kMostMoveKeys = 5;
constexpr double kHealthCostUnit = 1000;
constexpr double kHealthCostShare = 0.3;
// Foes this near on both sides make it leap over the side with fewer.
constexpr double kFlankX = 420, kFlankZ = 120, kLeapNear = 260, kLeapRoom = 300;
constexpr int kLeapTicks = 22;

// A character of another side that fights: not a scene's actor, not a
// hireling waiting on its knees.
bool IsFoe(const Obj& o, const ObjH& me) {
  return &o != &me && o.type == Spt::HUMAN && o.hp > 0 && o.team != me.team && o.con > -2 && !Kneels(o);
}

bool FacesToward(const Obj& o, double x) { return (o.facing == 0) == (x > o.x); }

double Reach(const ObjH& me) { return me.meleeDx + kReachSlack; }

PadKey Toward(double dx) { return dx > 0 ? PadKey::Right : PadKey::Left; }

// Whether a frame of a move does what `does` asks.
template <class Test>
bool AnyFrame(const Spt& spt, const Action& move, Test does) {
  for (size_t k = move.frameIndex >= 0 ? static_cast<size_t>(move.frameIndex) : spt.frame.size(); k < spt.frame.size();
       ++k) {
    const Frame* f = spt.frame[k].get();
    if (!f) break;
    if (does(*f)) return true;
    if (f->last) break;
  }
  return false;
}

// A move throws or shoots something when a frame of it creates an object.
bool Shoots(const Spt& spt, const Action& move) {
  return AnyFrame(spt, move, [](const Frame& f) { return f.cre && !f.cre->empty(); });
}

// A move heals when a frame of it carries a healing attack.
bool Heals(const Spt& spt, const Action& move) {
  return AnyFrame(spt, move, [](const Frame& f) {
    return std::any_of(f.attack.begin(), f.attack.end(), [](const auto& box) {
      const Attack* atk = box ? World::AttackAt(box->ref) : nullptr;
      return atk && atk->effect == Attack::effectHeal;
    });
  });
}

}  // namespace

MatchAutopilot::MatchAutopilot(uint64_t seed) : random_(seed ^ kSeedMix) {}

void MatchAutopilot::Play(const World& w, const ObjH* player, bool storyMode, int64_t t,
                          std::vector<MatchKeyEvent>& out) {
  for (PadKey key : tapped_) Send(t, MatchKeyEvent::Kind::Release, key, out);
  tapped_.clear();
  const ObjH* me = player && player->con >= 0 ? player : nullptr;
  const bool card =
      w.playingDrama || w.inputIgnored || (storyMode && w.storyEffect > 0 && w.storyEffect < kFirstAlertEffect);
  if (card || !me || me->hp <= 0 || w.winWaitC != 0) {
    Hold(t, {}, {}, false, out);
    // Taps hurry the talk and the title cards on.
    if (card && t % kCardTapEvery == 0) Tap(t, PadKey::Attack, out);
    stillFor_ = leapFor_ = sidestepFor_ = 0;
    return;
  }
  if (leapFor_ > 0) {
    --leapFor_;
    Hold(t, leap_, {}, false, out);
    return;
  }

  const Goal goal = Choose(w, *me, t);
  const Obj* foe = goal.foe;
  const double fdx = foe ? foe->x - me->x : 0, fdz = foe ? foe->z - me->z : 0;
  const bool inReach = foe && std::abs(fdx) < Reach(*me) && std::abs(fdz) < me->meleeDz;

  if (Guarding(w, *me)) {
    Hold(t, {}, {}, true, out);
    stillFor_ = 0;
    return;
  }
  if (Leap(w, *me, t, out)) return;

  Key across, depth;
  if (inReach && !goal.errand) {
    // Face the foe, now and then stepping in; strike.
    const bool facing = FacesToward(*me, foe->x);
    if (!facing || random_.Next() < kStepInChance) across = Toward(fdx);
    Hold(t, across, {}, false, out);
    if (facing && !TrySpecial(*me, *foe, t, out) && random_.Next() < kAttackChance) Tap(t, PadKey::Attack, out);
    stillFor_ = 0;
    return;
  }
  if (goal.walk) {
    const double dx = goal.x - me->x, dz = goal.z - me->z;
    if (std::abs(dx) > kArriveX) across = Toward(dx);
    if (std::abs(dz) > kArriveZ) depth = dz > 0 ? PadKey::Down : PadKey::Up;
  } else if (goal.face && !FacesToward(*me, foe->x)) {
    across = Toward(fdx);
  }
  Unstick(*me, across || depth);
  if (sidestepFor_ > 0) {
    --sidestepFor_;
    depth = sidestep_;
  }
  if (stillFor_ == kStuckTicks) {
    // A wall, a body or a mount that will not go: jump (off the mount too).
    Tap(t, PadKey::Jump, out);
    sidestep_ = me->z > (w.topy2 + w.boty2) / 2.0 ? PadKey::Up : PadKey::Down;
    sidestepFor_ = kSidestepTicks;
    stillFor_ = 0;
  }
  Hold(t, across, depth, false, out);
  // A foe in line but out of reach: a shot or a rush may still land.
  if (foe && std::abs(fdz) < me->meleeDz && FacesToward(*me, foe->x)) TrySpecial(*me, *foe, t, out, goal.face);
}

MatchAutopilot::Goal MatchAutopilot::Choose(const World& w, const ObjH& me, int64_t t) {
  Goal g;
  const double lo = w.left, hi = std::max(w.left, w.right);
  // The nearest foe; one the player can reach before any beyond the bounds.
  const Obj* near = nullptr;
  double nearD = 0;
  bool nearReachable = false;
  for (const auto& o : w.obj) {
    if (!IsFoe(*o, me)) continue;
    const bool reachable = o->x >= lo - Reach(me) && o->x <= hi + Reach(me);
    const double d =
        std::abs(o->x - me.x) + kDepthWeight * std::abs(o->z - me.z) + (Lies(*o) ? kLyingFarther : 0);
    if (!near || (reachable && !nearReachable) || (reachable == nearReachable && d < nearD)) {
      near = o.get();
      nearD = d;
      nearReachable = reachable;
    }
  }
  g.foe = near;
  const bool foeNear = near && std::abs(near->x - me.x) < kFoeNear && std::abs(near->z - me.z) < kFoeNear;

  // A potion that helps, else a hireling its touch hires, inside the bounds;
  // one it could not reach in a while (a potion under a mount, say) it leaves.
  if (!foeNear) {
    const Obj* errand = me.rid ? nullptr : Potion(w, me);
    if (!errand) errand = Hireling(w, me);
    if (errand) {
      if (errand->id != errand_) {
        errand_ = errand->id;
        errandSince_ = t;
      }
      if (t - errandSince_ < kErrandTicks) {
        g.x = errand->x;
        g.z = errand->z;
        g.walk = g.errand = true;
        return g;
      }
      skipped_.push_back(errand_);
      errand_.clear();
    }
  }

  if (near && nearReachable) {
    // Just inside the reach, on the side the player stands.
    const double stand = me.meleeDx * kStandShare;
    g.x = std::clamp(near->x + (me.x < near->x ? -stand : stand), lo, hi);
    g.z = near->z;
    g.walk = true;
  } else if (near) {
    // It stands off beyond a bound, shooting maybe: in turns, wait at the
    // bound facing it (a shot of its own may reach it there) and step back
    // inside, where a foe that follows comes within reach.
    const bool atBound = CanShoot(me) || (t / kStandOffTurn) % 2 == 1;
    if (atBound) {
      g.x = near->x < lo ? lo + kBoundInset : hi - kBoundInset;
      g.face = true;
    } else {
      g.x = near->x < lo ? std::min(hi, lo + kLureDistance) : std::max(lo, hi - kLureDistance);
    }
    g.z = near->z;
    g.walk = std::abs(g.x - me.x) > kGoAgainX || std::abs(g.z - me.z) > kGoAgainZ;
  } else if (w.goGoGo > 0 && (w.goGoGoLeft || w.goGoGoRight)) {
    // No foe on the field: the way the arrow points.
    g.x = w.goGoGoRight ? hi - kArrowInset : lo + kArrowInset;
    g.z = me.z;
    g.walk = true;
  }
  return g;
}

bool MatchAutopilot::CanShoot(const ObjH& me) const {
  if (!me.a || !me.a->a_keyTgr || !me.spt) return false;
  for (const auto& trigger : *me.a->a_keyTgr) {
    if (!trigger || trigger->mp > me.mp) continue;
    const auto move = me.MoveAction(*trigger);
    if (move && Shoots(*me.spt, *move)) return true;
  }
  return false;
}

const ObjI* MatchAutopilot::Potion(const World& w, const ObjH& me) const {
  const bool hurt = me.hp < me.mHp * kHurtShare, dry = me.mp < me.mMp * kDryShare;
  const ObjI* best = nullptr;
  double bestD = kErrandWalk;
  for (const auto& o : w.obj) {
    const auto* item = dynamic_cast<const ObjI*>(o.get());
    if (!item || item->ite_type != C::_itemType_potion || item->hdr || item->dura < 1 || item->repair > 0) continue;
    const bool helps = item->sfxGuard == C::_potion_HP ? hurt : item->sfxGuard == C::_potion_MP ? dry : true;
    if (!helps || !Worth(w, *item)) continue;
    const double d = std::abs(item->x - me.x) + std::abs(item->z - me.z);
    if (d < bestD) {
      best = item;
      bestD = d;
    }
  }
  return best;
}

const Obj* MatchAutopilot::Hireling(const World& w, const ObjH& me) const {
  const Obj* best = nullptr;
  double bestD = kErrandWalk;
  for (const auto& o : w.obj) {
    // Of its side, played by the computer (not a scene's actor), on its knees.
    if (o->type != Spt::HUMAN || o->team != me.team || o->con != -1 || o->hp <= 0 || !Kneels(*o)) continue;
    if (!Worth(w, *o)) continue;
    const double d = std::abs(o->x - me.x) + std::abs(o->z - me.z);
    if (d < bestD) {
      best = o.get();
      bestD = d;
    }
  }
  return best;
}

bool MatchAutopilot::Worth(const World& w, const Obj& o) const {
  if (o.x < w.left || o.x > w.right) return false;
  return std::find(skipped_.begin(), skipped_.end(), o.id) == skipped_.end();
}

bool MatchAutopilot::Guarding(const World& w, const ObjH& me) {
  if (strikeBack_ > 0) --strikeBack_;
  if (strikeBack_ == 0 && UnderAttack(w, me)) guardLeft_ = kGuardTicks;
  if (guardLeft_ == 0) {
    guarded_ = 0;
    return false;
  }
  --guardLeft_;
  if (++guarded_ >= kGuardMost) {
    guardLeft_ = guarded_ = 0;
    strikeBack_ = kStrikeBack;
    return false;
  }
  return true;
}

bool MatchAutopilot::UnderAttack(const World& w, const ObjH& me) const {
  if (me.rid || me.cau || Attacking(me)) return false;
  // Against several foes at once the guard only wears away: it fights.
  int near = 0;
  bool swing = false;
  for (const auto& o : w.obj) {
    const double dx = std::abs(o->x - me.x), dz = std::abs(o->z - me.z);
    if (o->type == Spt::HUMAN) {
      if (!IsFoe(*o, me)) continue;
      if (dx < kFlankX && dz < kFlankZ) ++near;
      if (Attacking(*o) && FacesToward(*o, me.x) && dx < o->meleeDx + kSwingSlackX && dz < o->meleeDz + kSwingSlackZ) {
        swing = true;
      }
    } else if (o->ite_type == C::_itemType_blast && o->aTeam != me.team && o->aTeam >= 0) {
      const bool coming = (o->vx > 0) == (me.x > o->x);
      if (coming && dx < kShotNearX && dz < kShotNearZ) return true;
    }
  }
  return swing && near <= 1;
}

bool MatchAutopilot::Leap(const World& w, const ObjH& me, int64_t t, std::vector<MatchKeyEvent>& out) {
  if (me.rid) return false;
  int leftN = 0, rightN = 0;
  double leftD = kFlankX, rightD = kFlankX;
  for (const auto& o : w.obj) {
    if (!IsFoe(*o, me) || std::abs(o->z - me.z) > kFlankZ || std::abs(o->x - me.x) > kFlankX) continue;
    const double d = std::abs(o->x - me.x);
    if (o->x < me.x) {
      ++leftN;
      leftD = std::min(leftD, d);
    } else {
      ++rightN;
      rightD = std::min(rightD, d);
    }
  }
  if (leftN == 0 || rightN == 0) return false;
  const bool overLeft = leftN < rightN || (leftN == rightN && leftD < rightD);
  const double landing = me.x + (overLeft ? -kLeapRoom : kLeapRoom);
  if ((overLeft ? leftD : rightD) >= kLeapNear || landing < w.left || landing > w.right) return false;
  leap_ = overLeft ? PadKey::Left : PadKey::Right;
  leapFor_ = kLeapTicks;
  Hold(t, leap_, {}, false, out);
  Tap(t, PadKey::Jump, out);
  stillFor_ = 0;
  return true;
}

bool MatchAutopilot::TrySpecial(const ObjH& me, const Obj& foe, int64_t t, std::vector<MatchKeyEvent>& out,
                                bool shotOnly) {
  if (t < nextSpecial_ || !me.a || !me.a->a_keyTgr || !me.spt || me.rid) return false;
  const double ahead = std::abs(foe.x - me.x), dz = foe.z - me.z;
  // Of the moves it can pay for and that reach the foe, the dearest.
  const A_KeyTgr* pick = nullptr;
  for (const auto& trigger : *me.a->a_keyTgr) {
    if (!trigger || trigger->k.empty() || trigger->k.size() > kMostMoveKeys) continue;
    if (trigger->mp > me.mp || trigger->mp > me.mMp2) continue;
    // The health a move costs must leave most of it.
    if (trigger->hp / kHealthCostUnit * me.mHpRed > me.hp * kHealthCostShare) continue;
    const auto move = me.MoveAction(*trigger);
    if (!move) continue;
    // A shot at a foe beyond the bound flies past the box the computer aims by.
    if (shotOnly) {
      if (Shoots(*me.spt, *move) && (!pick || trigger->mp < pick->mp)) pick = trigger.get();
      continue;
    }
    const bool heal = Heals(*me.spt, *move);
    if (heal ? me.hp > me.mHp * kHurtShare : move->aix2 > 0 && (ahead < move->aix1 || ahead > move->aix2)) continue;
    if (!heal && move->aiz2 > move->aiz1 && (dz < move->aiz1 || dz > move->aiz2)) continue;
    if (!pick || trigger->mp > pick->mp) pick = trigger.get();
  }
  if (!pick) return false;
  nextSpecial_ = t + kSpecialEvery;
  // Typed toward the foe: "r" is forward in the sequence.
  const std::string& letters = foe.x > me.x ? pick->k : pick->kr;
  for (char c : letters) {
    if (c == 'A' || c == 'J') {
      out.push_back(MatchKeyEvent{t, MatchKeyEvent::Kind::Special, std::string(1, c)});
      continue;
    }
    const Key key = MatchKeyEvent::PadKeyOf(c);
    if (!key) continue;
    // As the pad types it: a held key is let go and pressed again.
    const bool held = key == across_ || key == depth_ || (key == PadKey::Guard && guard_);
    Send(t, held ? MatchKeyEvent::Kind::Release : MatchKeyEvent::Kind::Press, *key, out);
    Send(t, held ? MatchKeyEvent::Kind::Press : MatchKeyEvent::Kind::Release, *key, out);
  }
  return true;
}

void MatchAutopilot::Unstick(const ObjH& me, bool pressing) {
  const bool moved = std::abs(me.x - lastX_) > kStillMove || std::abs(me.z - lastZ_) > kStillMove;
  lastX_ = me.x;
  lastZ_ = me.z;
  stillFor_ = pressing && !moved ? stillFor_ + 1 : 0;
}

void MatchAutopilot::Send(int64_t t, MatchKeyEvent::Kind kind, PadKey key, std::vector<MatchKeyEvent>& out) {
  out.push_back(MatchKeyEvent::Pad(t, kind, key));
}

void MatchAutopilot::Tap(int64_t t, PadKey key, std::vector<MatchKeyEvent>& out) {
  if (key == across_ || key == depth_ || std::find(tapped_.begin(), tapped_.end(), key) != tapped_.end()) return;
  Send(t, MatchKeyEvent::Kind::Press, key, out);
  tapped_.push_back(key);
}

void MatchAutopilot::Hold(int64_t t, Key across, Key depth, bool guard, std::vector<MatchKeyEvent>& out) {
  auto change = [&](Key& held, Key want) {
    if (held == want) return;
    if (held) Send(t, MatchKeyEvent::Kind::Release, *held, out);
    if (want) Send(t, MatchKeyEvent::Kind::Press, *want, out);
    held = want;
  };
  change(across_, across);
  change(depth_, depth);
  if (guard != guard_) Send(t, guard ? MatchKeyEvent::Kind::Press : MatchKeyEvent::Kind::Release, PadKey::Guard, out);
  guard_ = guard;
}
