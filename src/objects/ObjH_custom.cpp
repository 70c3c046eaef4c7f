/*
 * Applies the special rules of the current action: early endings, run and jump steering, target
 * search and landing. A_Custom tests the endings first and returns on them, so a finished move is
 * neither steered nor checked for landing. Jump steering follows the keys or homes on tg, and
 * FindTg refreshes tg only after the steering is done.
 */
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/C.h"
#include "core/G.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "stage/Bg.h"
#include "world/World.h"

namespace {

// Homing and jump steering at J: depth moves at 0.7 of it.
constexpr double kDepthShare = 0.7;

// Speed is a seventh of the distance, capped at top in both directions. With top 10, a distance of
// 35 gives 5 and 100 gives 10, so the approach slows down instead of overshooting.
double Home(int distance, double top) {
  if (distance > 7 * top) return top;
  if (distance < -7 * top) return -top;
  return distance / 7.0;
}

}  // namespace

void ObjH::A_Custom() {
  if (!a) return;
  // Mana burn: once the mana is gone the action leaves on its last frame.
  if (a->mpBurn > 0 && f && f->last && mp <= 0) {
    nextAgi = a->nextAgi;
    nextAti = a->nextAti;
    nextAi = a->nextAi;
    return;
  }
  // A catching frame that caught nobody ends the move.
  if (agi == C::_cat && f && f->cat && f->attack.empty() && !cat) {
    nextAgi = C::_nor;
    Ask(C::_basic, y >= landY ? C::_stand : C::_jump);
    return;
  }
  if (a->special == C::_spec_runVx && f && f->vx != 0) {
    const double fv = f->vx;
    xx = facing == 0 ? fv : -fv;
    zz = 0;
    // Pressing against the facing breaks off the run, unless nextAi is -1 and there is nothing to
    // go on to.
    if (((facing == 0 && pL) || (facing == 1 && pR)) && a->nextAi != -1) {
      nextAgi = a->nextAgi;
      nextAti = a->nextAti;
      nextAi = a->nextAi;
    }
    if (f->fSpec != C::_fSpec_notDz) {
      if (pU) {
        zz = -fv * zDiv;
        xx *= diaDiv;
      } else if (pD) {
        zz = fv * zDiv * diaDiv;
      }
    }
    vx = xx;
    vz = zz;
    MakeDust();
  } else if (a->special == C::_spec_jumpDxy) {
    const double j = JumpSpeedX();
    const double jz = j * kDepthShare;
    if (con >= 0 || !tg) {
      // The limit is tested before the step is added, so vx can pass j by just under a tenth of
      // it: with j 10, 9.5 becomes 10.5.
      if (pR && vx < j) {
        vx += j / 10;
      } else if (pL && vx > -j) {
        vx -= j / 10;
      }
      if (pD && vz < jz) {
        vz += jz / 10;
      } else if (pU && vz > -jz) {
        vz -= jz / 10;
      }
    } else {
      tgdx = ToInt32(tg->x - x);
      tgdz = ToInt32(tg->z - z);
      vx = Home(tgdx, j);
      vz = Home(tgdz, jz);
    }
  }
  if (f && f->fSpec == C::_fSpec_findTg && con >= 0) FindTg();
  // A landAi of -1 means the action has no landing follow-up. The effects below run only when the
  // switch really happened.
  if (a->landAi != -1 && IfLandSetATo(a->landAti, a->landAi)) {
    nextAgi = a->landAgi;
    Sound(G::sfxRun2);
    MakeDustNow();
    CheckClearAedList();
  }
}

// Clears tg first, so every early return leaves no target. Otherwise picks the nearest candidate
// of another team from the regions marked near this one.
void ObjH::FindTg() {
  tg = nullptr;
  if (!wobj) return;
  const auto& regions = Obj::region;
  if (bt_region < 0 || bt_region >= static_cast<int>(regions.size())) return;
  const std::vector<bool>& near = regions[static_cast<size_t>(bt_region)].near;
  int best = INT_MAX;
  for (int k = static_cast<int>(wobj->size()) - 1; k >= 0; --k) {
    Obj* o = (*wobj)[static_cast<size_t>(k)].get();
    if (!o || o == this || o->deleted || o->team == team) continue;
    if (o->bt_region < 0 || o->bt_region >= static_cast<int>(near.size()) || !near[static_cast<size_t>(o->bt_region)])
      continue;
    bool candidate = false;
    if (o->type == Spt::HUMAN) {
      // Kneeling humans are passed over, and structures count only while they have durability
      // left.
      candidate = !(o->ati == C::_basic && o->ai == C::_kneel);
    } else if (o->ite_type >= C::_itemType_castle) {
      auto* structure = dynamic_cast<ObjI*>(o);
      candidate = structure && structure->dura0 > 0;
    }
    if (!candidate) continue;
    const int d = ToInt32(std::fabs(o->x - x) + std::fabs(o->z - z));
    // The walk runs from the end of the list and needs a strictly smaller distance, so on a tie
    // the later entry stays the target.
    if (d < best) {
      best = d;
      tg = o;
    }
  }
}
