/*
 * Turns a chosen target into typed letters and held keys, mostly on random draws. The attack
 * members read the offsets, faceTg and tgDash that AI() has just set, and tg must not be null in
 * them or in AiDefend. Both attack members also call AiAttackMove, which tries a single random
 * entry of the current action's move list.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "world/World.h"

// The computer player's attacks once an approach allows one, its special
// moves (attack, self and healing moves), and its guard and recovery keys.

namespace {

double Rand() { return Global::NextRandom(); }

// Without a current frame the object counts as on the ground.
bool OffGround(const Obj& o) { return o.f && !o.f->onGround; }

// The percentage is of mHpRed: with 500 and 40, hp must be under 200.
bool Below(const Obj& o, int percent) { return o.hp < o.mHpRed * percent / 100; }

}  // namespace

void ObjH::AiAttackMelee() {
  const int mode = Global::playing_mode;
  // A duel gives a fallen or blinking fighter room to get up.
  if ((mode == C::mode_duel || mode == C::mode_tournament) &&
      (Lies(*tg) || tg->invC < -15 || invC > 15 || tg->invC2 > 15) && world->clock > 200) {
    return;
  }
  if (!(Rand() < 0.5)) return;
  if (rid) {
    if (tgdzA < 170 && tgdxA < 750 && (faceTg || tg->ati == C::_hurt)) {
      // With HGQ 0.7 the first draw passes about one time in ten. A hurt target within 400 gets a
      // second draw at 0.7, so "ga" is far likelier against it.
      if (Rand() < HGQ / 7 || (tg->ati == C::_hurt && tgdxA < 400 && Rand() < HGQ)) {
        AiInsertKey("ga");
      } else {
        AiInsertKey("a");
      }
      if (Rand() < 0.4 || tg->rid || cat) {
        if (facing == 0) {
          AiPressRight();
        } else {
          AiPressLeft();
        }
      } else {
        AiReleaseLR();
      }
    }
    if (Rand() < 0.4 || tgdxA > 400 || cat || !faceTg) AiAttackMove();
    return;
  }
  if (ite) {
    // The last distance is 300 more than ChooseTarget allows between an item and a foe: with STQ
    // 0.3, 1300 against 1000.
    if (Rand() < 0.33 && (st < 50 || (faceTg && tgdzA < 100 && tgdxA < 250) || OffGround(*this) ||
                          tgdxA + tgdzA > STQ * 2000 + 700)) {
      AiInsertKey("a");
      if (Rand() < 0.5) AiInsertKey("g");
    }
    return;
  }
  const bool guardHeld = (keyP & C::_kG) != 0;
  // Running adds 170 to the reach, so a meleeDx of 100 counts as 270.
  const bool inReachX = tgdxA < meleeDx || (ati == C::_basic && ai == C::_run && tgdxA < meleeDx + 170);
  const bool inFront = (facing == 0 && tgdx > -10) || (facing == 1 && tgdx < 10);
  // Off the ground the reach tests are skipped. On it, a held guard blocks the attack while the
  // target is attacking, unless stun is above zero.
  if (faceTg && (y < landY || ((!guardHeld || stun > 0 || !Attacking(*tg)) && tgdzA < meleeDz && inReachX && inFront))) {
    AiInsertKey("a");
  }
  if (Rand() < 0.4) AiAttackMove();
}

void ObjH::AiAttackRange() {
  const bool toward = (facing == 0 && tgdx > 0) || (facing == 1 && tgdx < 0);
  if (rid) {
    if (Rand() < 0.5 && tgdzA < 60 && tgdxA < 900 && toward) AiInsertKey("a");
    // Each call tries one random move, so a false result gets a second draw.
    if (!AiAttackMove()) AiAttackMove();
    return;
  }
  if (ite) {
    if (Rand() < 0.33 && (st < 50 || (faceTg && tgdzA < 100 && tgdxA < 250) || OffGround(*this) ||
                          tgdxA + tgdzA > STQ * 2000 + 700)) {
      AiInsertKey("a");
    }
    return;
  }
  if (!(Rand() < 0.5)) return;
  // A runner holds its shot until the target is within 400 in x; others may shoot up to
  // kRangedShotReach. On the ground the target must also be within 60 in z.
  if ((tgdxA < 400 || ati != C::_basic || ai != C::_run) && (y < landY || tgdzA < 60) && tgdxA < kRangedShotReach &&
      toward && AiBeyondLimits() == 0) {
    AiInsertKey("a");
  }
  if (Rand() < 0.33) AiAttackMove();
}

bool ObjH::AiAttackMove() {
  if (!a || !a->a_keyTgr || a->a_keyTgr->empty()) return false;
  const auto& list = *a->a_keyTgr;
  const size_t n = list.size();
  // With four moves a draw of 0.6 picks index 2, and a draw of exactly 1 is held to 3. The empty
  // test above matters, since n - 1 would wrap round at zero.
  const size_t pick = std::min(n - 1, static_cast<size_t>(std::floor(Rand() * static_cast<double>(n))));
  const A_KeyTgr* t = list[pick].get();
  if (!t) return false;
  const Action* act = MoveAction(*t).get();
  // The sign of pollhp picks the kind of move: zero attacks, negative is for the fighter itself,
  // positive heals. An attack needs the target inside the action's z window and the x window for
  // the current facing, which also decides between k and kr.
  if (t->pollhp == 0) {
    if (!act || !CanPayMove(*t) || !(act->aiz1 < tgdz && tgdz < act->aiz2)) return false;
    if (facing == 0 && act->aix1 < tgdx && tgdx < act->aix2) {
      AiInsertKey(t->k);
      return true;
    }
    if (facing == 1 && act->aix1b < tgdx && tgdx < act->aix2b) {
      AiInsertKey(t->kr);
      return true;
    }
    return false;
  }
  if (t->pollhp < 0) {
    // A pollhp of -30 means hp under 30 percent while no hp_add is pending. The target window is
    // then not needed, but the move must still be payable.
    const bool low = hp_add == 0 && Below(*this, -t->pollhp);
    if (act && CanPayMove(*t) &&
        (low || (act->aiz1 < tgdz && tgdz < act->aiz2 && act->aix1 < tgdx && tgdx < act->aix2))) {
      AiInsertKey(t->k);
      return true;
    }
    return false;
  }
  // A healing move: polled at most once every 30 steps.
  const int step = world->clock;
  if (step < pollWait) return false;
  // Set before anyone is found to heal, so a fruitless poll also uses up the wait: one at step 100
  // blocks the next until 130.
  pollWait = step + 30;
  const std::string& keys = facing == 0 ? t->k : t->kr;
  if ((hp_add == 0 && Below(*this, t->pollhp)) || (commanderObj && Below(*commanderObj, t->pollhp))) {
    // Typed, yet reported as no move, so the caller goes on.
    AiInsertKey(keys);
    return false;
  }
  if (!act || !wobj) return false;
  for (size_t k = wobj->size(); k-- > 0;) {
    const Obj& o = *(*wobj)[k];
    if (&o == this || o.type != Spt::HUMAN || o.team != team) continue;
    // Here aix1 and aiz1 are half widths of a box around the fighter, not the lower bounds of a
    // window as above.
    if (!(std::abs(o.ix - ix) < act->aix1 && std::abs(o.iz - iz) < act->aiz1)) continue;
    if (o.hp_add != 0 || !(o.hp > 0) || !Below(o, t->pollhp)) continue;
    AiInsertKey(keys);
    return true;
  }
  return false;
}

// When not hurt, it raises or drops the guard; when hurt, it may type a recovery key while lying
// or falling.
void ObjH::AiDefend() {
  // Guards and, unless running, turns to face a target more than 30 behind.
  auto guardToward = [this] {
    AiPressKey(C::_keyG);
    if (ai == C::_run) return;
    if (tgdx < -30 && facing == 1) {
      AiPressLeft();
    } else if (tgdx > 30 && facing == 0) {
      AiPressRight();
    } else {
      AiReleaseLR();
    }
  };
  if (ati != C::_hurt) {
    // A failed draw against a dashing target still leaves the general one-in-ten chance below.
    if (tgDash && Rand() < 0.3) {
      guardToward();
    } else if (Rand() < 0.1) {
      if (Attacking(*tg) || tg->ai == C::_run) {
        guardToward();
      } else {
        keyP &= ~C::_kG;
      }
    }
    return;
  }
  if (!(Rand() < 0.125) || !allowsom || isSoldier) return;
  inFallAct = (ai >= C::_fall1 && ai <= C::_fall_spin3) || ai == C::_fall_hit_wall;
  if (ai != C::_lie && !inFallAct) return;
  double r = Rand();
  // Dividing by three triples each key's band when the target is close, from 0.05 to 0.15 of the
  // draws. A draw of 0.36 becomes 0.12 and types "uu", where from farther off it types nothing.
  if (tgdxzA < 400) r /= 3;
  if (r < 0.05) {
    AiInsertKey("ll");
  } else if (r < 0.1) {
    AiInsertKey("rr");
  } else if (r < 0.15) {
    AiInsertKey("uu");
  } else if (r < 0.2) {
    AiInsertKey("dd");
  } else if (r < 0.25) {
    AiInsertKey("j");
  }
}
