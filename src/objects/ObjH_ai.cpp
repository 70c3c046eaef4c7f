/*
 * Runs one decision step for a computer-driven fighter: AI() refreshes the go point and its
 * offsets, may pick a new target, then steers toward one or the other. The offsets are shared
 * members, so the order matters: godx and its kin must be set before ChooseTarget, ApproachGoPoint
 * or the follow code read them, and tgdx and its kin are set only once a target is known. The
 * approachGoPoint flag outlives a call and keeps a long walk going until arrival, which may also
 * turn the order into its next one.
 */
#include <cmath>
#include <cstdlib>

#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "sprite/Spt.h"
#include "stage/Bg.h"
#include "world/World.h"

// The computer player's choice of what to do: its go point under its squad
// order, its target among fighters, structures, free mounts and free items,
// and the hand-over to the approach, attack and defence members. It steers
// only through the direction flags and typed letters; every draw is the next
// number of the shared random table, made only where the tests before it hold.

namespace {

// Starting value for the nearest-so-far searches; a candidate has to score below it to be chosen.
constexpr int kFar = 999999;

// Relies on the numbering of the item types: a type numbered at or above castle counts as a
// structure.
bool IsStructure(const Obj& o) { return o.ite_type >= C::_itemType_castle; }

// A kneeling fighter is no target, and a structure stops being one when its dura0 reaches zero.
bool IsCombatant(const Obj& o) {
  if (o.type == Spt::HUMAN) return !Kneels(o);
  if (!IsStructure(o)) return false;
  const auto* item = dynamic_cast<const ObjI*>(&o);
  return item && item->dura0 > 0;
}

// A mount lengthens the reach by the share HQ: with RQ 200 and HQ 0.5 it is 200 on foot and 300
// mounted.
int RangedReach(const Obj& o) { return ToInt32(o.RQ + (o.rid ? o.RQ * o.HQ : 0)); }

// Takes the soldier's own weight plus 15 off its army's counter, so 19 when there is no spt. A
// team outside the table is ignored.
void LowerArmyCounter(const ObjH& h) {
  const int army = h.bt_team;
  if (army < 0 || army >= static_cast<int>(World::bt_cn.size())) return;
  World::bt_cn[army] -= (h.spt ? h.spt->soldierQ : 4) + 15;
}

}  // namespace

// Each press clears the opposite flag, so these helpers never leave both directions of an axis
// held.
void ObjH::AiPressLeft() {
  pL = true;
  pR = false;
}

void ObjH::AiPressRight() {
  pR = true;
  pL = false;
}

void ObjH::AiPressUp() {
  pU = true;
  pD = false;
}

void ObjH::AiPressDown() {
  pD = true;
  pU = false;
}

void ObjH::AiReleaseLR() { pL = pR = false; }

void ObjH::AiReleaseUD() { pU = pD = false; }

// Stops a run by holding the direction opposite to the facing; facing 0 looks toward growing x.
void ObjH::AiStopRun() {
  if (facing == 0) {
    AiPressLeft();
  } else {
    AiPressRight();
  }
}

void ObjH::AI() {
  World& w = *world;
  // Battle mode counts as having a commander even when commanderObj is null, which is why later
  // code tests the pointer again before using it.
  hasCommander = Global::battleMode || (commanderObj && !commanderObj->die);
  if (hasCommander && goAI != cmd_FreeMove) {
    if ((goAI == cmd_KeepClose || goAI == cmd_Come) && commanderObj) {
      gox = ToInt32(commanderObj->x);
      goz = ToInt32(commanderObj->z);
      gor = commanderObj->bt_region;
    }
    // Applies only when both the go point and the fighter are near the same edge. With right at
    // 3000, a go point of 2900 and the fighter at 2850, the go point moves to 2400.
    if (gox < w.left + 190 && x < w.left + 200) {
      gox = w.left + 600;
    } else if (gox > w.right - 190 && x > w.right - 200) {
      gox = w.right - 600;
    }
    godx = ToInt32(gox - x);
    godz = ToInt32(goz - z);
    godxA = std::abs(godx);
    godzA = std::abs(godz);
    // Set far out and cleared much nearer, in ApproachGoPoint at 600 by 300, so the fighter does
    // not waver at one boundary. On foot 1200 in x is enough; a rider needs more than 1800.
    if (!approachGoPoint) approachGoPoint = godxA > 1800 || (godxA > 1200 && !rid) || godzA > 500;
  } else {
    // Free: the go point is wherever it stands; a dead commander frees it for good.
    gox = ix;
    goz = iz;
    gor = bt_region;
    approachGoPoint = false;
    goAI = cmd_FreeMove;
  }

  bool choose = false;
  // Without a target the first draw usually decides. If it fails, or a target is held, the second
  // draw gives a rarer chance: with diff30_add1 at 20 it must fall below 0.1.
  if (!tg) choose = Global::NextRandom() > 0.2;
  if (!choose) choose = Global::NextRandom() * diff30_add1 < 2;
  if (choose) ChooseTarget();

  if (!tg) {
    if (hasPollHp && Global::NextRandom() < 0.2 && AiAttackMove()) return;
    if (hasCommander) {
      if (gor == bt_region) {
        if (godz > 400) {
          AiPressDown();
        } else if (godz < -400) {
          AiPressUp();
        }
      }
      if (approachGoPoint) {
        ApproachGoPoint();
      } else {
        AiFollowCommanderWhenNoTarget();
      }
      return;
    }
    AiReleaseLR();
    AiReleaseUD();
    return;
  }

  tgdx = ToInt32(tg->x - x);
  tgdz = ToInt32(tg->z - z);
  tgdxA = std::abs(tgdx);
  tgdzA = std::abs(tgdz);
  tgdxzA = tgdxA + tgdzA;
  // The walk to the go point wins over a target that lies farther off than the go point, but a
  // gate within 400 in x is still dealt with. Keeping close allows slack: with godxA 1000, a
  // target 1250 away in x passes that test and one 1350 away is left.
  if (approachGoPoint && (tg->ite_type != C::_itemType_gate || tgdxA > 400)) {
    const bool keepClose = goAI == cmd_KeepClose;
    const int s = keepClose ? 300 : 0, t = keepClose ? 200 : 0;
    if (godzA > 700 || tgdxA > godxA + s || tgdzA > godzA + t) {
      ApproachGoPoint();
      return;
    }
  }
  if (tg->type == Spt::HUMAN) {
    faceTg = (facing == 0 && tgdx > -20) || (facing == 1 && tgdx <= -20);
    tgRQ = RangedReach(*tg);
    myRQ = RangedReach(*this);
    // A dead target is dropped unless it is the one in cat; with tg null, a later call can choose
    // afresh.
    if (!(tg->hp > 0 || tg == cat)) {
      tg = nullptr;
      return;
    }
    // While hurt there is no approach or attack, but AiDefend still runs below, since it also
    // types the recovery keys.
    if (ati != C::_hurt) {
      aiAtk = ite ? AiApproachWithItem() : (this->*AiApproach)();
    } else {
      aiAtk = false;
    }
    // Marks a non-soldier moving at 30 or more in x and close by. Against it the fighter attacks
    // only when off the ground or running, and otherwise just defends.
    tgDash = !tg->isSoldier && !(tg->vx > -30 && tg->vx < 30) && tgdxA <= 800 && tgdzA <= 400;
    if (aiAtk && (!tgDash || y < landY || ai == C::_run)) (this->*AiAttack)();
    AiDefend();
    return;
  }
  if (tg->type == Spt::HORSE) {
    AiApproachHorse();
  } else if (tg->type == Spt::ITEM && tg->ite_type < C::_itemType_blast) {
    AiApproachItem();
  } else if (tg->ite_type == C::_itemType_castle) {
    AiApproachCastle();
  } else if (tg->ite_type > C::_itemType_castle) {
    AiApproachCamp();
  }
}

// Scores candidates by weighted distance, lowest first. Fighters and structures compete in one
// search, mounts and items in two others, and the results are compared after the loop. The strict
// comparisons let the object later in the list win a tie.
void ObjH::ChooseTarget() {
  const bool freeMove = goAI == cmd_FreeMove;
  // A fighter already mounted or holding an item looks for neither mounts nor items.
  const bool fullScan = !rid && !ite;
  const Bg_region* own =
      bt_region >= 0 && bt_region < static_cast<int>(region.size()) ? &region[static_cast<size_t>(bt_region)] : nullptr;
  tg = nullptr;
  int best = kFar;
  int bestH = kFar, bestI = kFar;
  withFriend = false;
  if (fullScan) {
    tgh = tgi = nullptr;
    sameLine = false;
  }
  const int limit = fullScan ? 1200 : 1800;
  // Under an order, a candidate must be near the go point in x, or nearer to it than the fighter
  // is. With godxA 2000, one 1500 from the go point passes a limit of 1200. Free movement is
  // tested first because AI() does not refresh godxA for it.
  auto passes = [&](const Obj& o, int lim) {
    const double d = std::abs(o.x - gox);
    return freeMove || d < lim || d < godxA;
  };
  if (!wobj) return;
  const auto& list = *wobj;
  for (size_t k = list.size(); k-- > 0;) {
    Obj& o = *list[k];
    if (&o == this) continue;
    const int r = o.bt_region;
    const bool near = own && r >= 0 && r < static_cast<int>(own->near.size()) && own->near[static_cast<size_t>(r)];
    if (!freeMove && !near) continue;
    const double adx = std::abs(o.x - x), adz = std::abs(o.z - z);
    if (IsCombatant(o)) {
      // From here d is a score, not a plain distance. A sum of 800 becomes 3200 outside the near
      // regions, and 20 for a recent invader of the fighter's own team's ground, which so beats
      // much closer foes.
      int d = ToInt32(adx + adz);
      if (!near) {
        d *= 4;
      } else if (bt_team >= 0 && o.invading == bt_team && o.invadingClock > world->clock - 300) {
        d /= 40;
      }
      if (team != -1 && o.team == team) {
        if (d < 600) withFriend = true;
        continue;
      }
      // A foe in line whose RQ exceeds the score ends the interest in mounts and items, both for
      // the rest of the scan and in the final comparison.
      if (fullScan && !sameLine && adz < 250 && d < o.RQ) sameLine = true;
      if (passes(o, limit) && d < best) {
        tg = &o;
        best = d;
      }
      continue;
    }
    if (!fullScan || sameLine) continue;
    if (o.type == Spt::HORSE) {
      if (isSoldier) continue;
      // HQ is both the chance to consider a mount and the weight on its distance: at 0.5, about
      // half the draws pass and 600 counts as 300. The draw comes before the rider test, so a
      // ridden mount uses up a number too.
      if (Global::NextRandom() < HQ && !o.rod) {
        const int d = ToInt32((adx + adz) * HQ);
        if (passes(o, 1200) && d < bestH) {
          tgh = &o;
          bestH = d;
        }
      }
    } else if (o.type == Spt::ITEM && o.ite_type < C::_itemType_blast && o.ite_type != C::_itemType_potion) {
      if (standOn || !heavyAg) continue;
      if (Global::NextRandom() < STQ && !o.hdr) {
        const int d = ToInt32((adx + adz) * STQ);
        if (passes(o, 1200) && d < bestI) {
          tgi = &o;
          bestI = d;
        }
      }
    }
  }
  if (!fullScan) return;
  if (!tg) {
    tg = tgh ? tgh : tgi;
    return;
  }
  if (sameLine) return;
  // A mount only has to score below the foe. An item must also lie near that foe: with STQ 0.3,
  // less than 1000 away.
  if (tgh && bestH < best) {
    tg = tgh;
  } else if (tgi && bestI < best &&
             std::abs(tgi->x - tg->x) + std::abs(tgi->z - tg->z) < STQ * 2000 + 400) {
    tg = tgi;
  }
}

// Runs beyond 600 in x, walks between 200 and 600, and inside 200 stops and takes up the
// commander's facing. On foot the facing is copied directly; a mount is turned by typed letters.
void ObjH::AiFollowCommanderWhenNoTarget() {
  const bool running = rid ? rid->ai == C::_run : ai == C::_run;
  if (gor != bt_region && (godxA > 1200 || godzA > 800)) {
    AiApproachRegion(gor);
    return;
  }
  if (godx > 600) {
    AiPressRight();
    if (ai != C::_run) AiInsertKey("rr");
  } else if (godx < -600) {
    AiPressLeft();
    if (ai != C::_run) AiInsertKey("ll");
  } else if (godxA < 200) {
    if (running) {
      AiStopRun();
    } else if (commanderObj && commanderObj->facing != facing) {
      if (!rid) {
        if (ati == C::_basic && ai == C::_stand) facing = commanderObj->facing;
      } else {
        if (rid->ai == C::_stand) AiInsertKey(commanderObj->facing == 0 ? "rr" : "ll");
        AiReleaseLR();
      }
    } else {
      AiReleaseLR();
    }
  } else if (godx > 0) {
    AiPressRight();
  } else if (godx < 0) {
    AiPressLeft();
  }
  if (godxA < godzA) {
    if (godz > 300) {
      AiPressDown();
    } else if (godz < -300) {
      AiPressUp();
    } else {
      AiReleaseUD();
    }
  } else {
    AiReleaseUD();
  }
}

// Heads for the go point by region when far off in another one, otherwise by direct steering: run
// beyond 600 in x, brake a run inside that, walk down to 300. Up and down are used only while the
// z gap is the larger one.
void ObjH::ApproachGoPoint() {
  if (!hasCommander) {
    approachGoPoint = false;
    return;
  }
  if (gor != bt_region && (godxA > 1200 || godzA > 800)) {
    AiApproachRegion(gor);
    return;
  }
  const bool running = rid ? rid->ai == C::_run : ai == C::_run;
  if (godx > 600) {
    AiPressRight();
    if (!running) AiInsertKey("rr");
  } else if (godx < -600) {
    AiPressLeft();
    if (!running) AiInsertKey("ll");
  } else if (running) {
    AiStopRun();
  } else if (godx > 300) {
    AiPressRight();
  } else if (godx < -300) {
    AiPressLeft();
  }
  if (godxA < godzA) {
    if (godz > 150) {
      AiPressDown();
    } else if (godz < -150) {
      AiPressUp();
    }
  } else {
    AiReleaseUD();
  }
  // Arrival moves the order on: go there becomes stay, come becomes keep close, and go there then
  // free becomes free movement.
  if (godzA <= 300 && godxA <= 600) {
    approachGoPoint = false;
    if (goAI == cmd_GoThere) {
      goAI = cmd_Stay;
      LowerArmyCounter(*this);
    } else if (goAI == cmd_Come) {
      goAI = cmd_KeepClose;
    } else if (goAI == cmd_GoThereThenFree) {
      goAI = cmd_FreeMove;
    }
  }
  if (bt_region == gos) {
    LowerArmyCounter(*this);
    goAI = cmd_FreeMove;
    gos = -1;
  }
}
