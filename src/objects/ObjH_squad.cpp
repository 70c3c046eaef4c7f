/*
 * Passes a commander's orders to computer teammates and steers a computer character from region to
 * region. Each order first updates the static last_command values and then walks over the squad,
 * because members who are not addressed may copy the half order from them. Members who are
 * addressed get their goal and goAI directly. AiApproachRegion works apart from this: it picks a
 * key point on the way to a region and presses keys toward it.
 */
#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjE.h"
#include "objects/ObjH.h"
#include "platform/api/Numeric.h"
#include "sprite/Spt.h"
#include "stage/Bg.h"
#include "world/Bt_troop.h"
#include "world/World.h"

// The player's squad orders (come, go there, move freely) written into the
// computer teammates, the orders remembered for those who join later, and the
// region walk of a computer character along the stage's key points.

namespace {

bool InSquad(const ObjH& commander, const ObjH& h) {
  if (&h == &commander || h.type != Spt::HUMAN || h.con >= 0) return false;
  // In battle mode beaten members still take orders; elsewhere they are passed over.
  if (!(h.hp > 0) && !Global::battleMode) return false;
  // Kneeling characters are left out; StoryObjReborn puts those for hire into that pose.
  if (h.ati == C::_basic && h.ai == C::_kneel) return false;
  if (h.commanderObj != &commander && !h.listenAllHuman) return false;
  if (Global::battleMode) return h.bt_team == commander.bt_team && (!h.bt_troop || h.bt_troop->selected);
  return h.team == commander.team;
}

template <class F>
void ForEachMember(World& w, const ObjH& commander, F&& f) {
  for (size_t k = w.objZ.size(); k-- > 0;) {
    auto* h = dynamic_cast<ObjH*>(w.objZ[k].get());
    // With keyC_whole at 2 a member whose half_i is 1 counts as not addressed, while with 1 it is
    // addressed.
    if (h && InSquad(commander, *h)) f(*h, h->half_i >= G::keyC_whole);
  }
}

void TakeStandingHalfOrder(ObjH& h) {
  h.gox = World::last_command_x_half;
  h.goz = World::last_command_y_half;
  h.gor = World::last_command_r_half;
  h.goAI = World::last_command_ai_half;
}

void DeleteMarkers(World& w, int team) {
  for (size_t k = w.objT.size(); k-- > 0;) {
    auto marker = std::dynamic_pointer_cast<ObjE>(w.objT[k]);
    if (marker && marker->startFi == World::gopointF && marker->team == team) marker->Delete();
  }
}

std::shared_ptr<ObjE> Marker(World& w, int x, int z, int team) {
  auto marker = w.AddObjT(World::gopointF, x, z + 5, 0, 0, 1, World::gopointBlend, World::gopointZ);
  if (marker) marker->team = team;
  return marker;
}

}  // namespace

void ObjH::CommandCome(int x_, int z_) {
  World& w = *world;
  DeleteMarkers(w, team);
  if (G::keyC_whole == 2) {
    // A whole-squad come leaves a standing Stay of the other half in force, but turns an order to
    // follow into free movement. This has to happen before the walk over the members, which hands
    // out that value.
    if (World::last_command_ai_half == cmd_Come || World::last_command_ai_half == cmd_KeepClose) {
      World::last_command_ai_half = cmd_FreeMove;
    }
  } else {
    World::last_command_ai_half = cmd_KeepClose;
  }
  // The remembered order is KeepClose, while present members get Come.
  World::last_command_ai = cmd_KeepClose;
  if (auto marker = Marker(w, x_, z_, team)) marker->followObj = this;
  ForEachMember(w, *this, [&](ObjH& h, bool addressed) {
    if (!addressed) {
      TakeStandingHalfOrder(h);
      return;
    }
    h.gox = x_;
    h.goz = z_;
    h.goAI = cmd_Come;
    // A member that listens to every human becomes bound to whoever gave the latest order.
    if (h.listenAllHuman) h.commanderObj = this;
  });
}

void ObjH::CommandGo(int x_, int z_) {
  World& w = *world;
  DeleteMarkers(w, team);
  // The check leaves its result in gopointx and gopointz. The marker, the label, the region and
  // the orders all use that point and not the requested one.
  w.GoPointObsCheck(x_, 0, z_);
  const int gx = w.gopointx, gz = w.gopointz;
  const int r = w.GetRegionFromPoint(gx, gz);
  Marker(w, gx, gz, team);
  G::command_label_x = gx;
  G::command_label_z = gz;
  if (G::keyC_whole == 1) {
    World::last_command_ai_half = cmd_Stay;
    World::last_command_x_half = gx;
    World::last_command_y_half = gz;
    World::last_command_r_half = r;
  }
  World::last_command_ai = cmd_Stay;
  World::last_command_x = gx;
  World::last_command_y = gz;
  World::last_command_r = r;
  ForEachMember(w, *this, [&](ObjH& h, bool addressed) {
    if (!addressed) {
      TakeStandingHalfOrder(h);
      return;
    }
    h.gox = gx;
    h.goz = gz;
    h.gor = r;
    h.goAI = cmd_GoThere;
    if (h.listenAllHuman) h.commanderObj = this;
  });
}

void ObjH::CommandMove() {
  if (G::keyC_whole == 1) World::last_command_ai_half = cmd_FreeMove;
  World::last_command_ai = cmd_FreeMove;
  ForEachMember(*world, *this, [&](ObjH& h, bool addressed) {
    // Unlike the other two orders, this one leaves members who are not addressed as they are.
    if (!addressed) return;
    h.goAI = cmd_FreeMove;
    if (h.listenAllHuman) h.commanderObj = this;
  });
}

bool ObjH::AiApproachRegion(int g) {
  const int regions = static_cast<int>(region.size());
  // The result is false on every path; the effect lies in the tgdx group of fields and the pressed
  // keys.
  if (g < 0 || g >= regions || bt_region < 0 || bt_region >= regions) return false;
  const Bg_region& here = region[static_cast<size_t>(bt_region)];
  const Bg_region& there = region[static_cast<size_t>(g)];
  // A link missing from the stage data heads for the middle of region g.
  auto point = [&](const std::vector<int>& links, int& px, int& pz) {
    const int k = g < static_cast<int>(links.size()) ? links[static_cast<size_t>(g)] : -1;
    if (k >= 0 && k < static_cast<int>(keypoint.size())) {
      px = keypoint[static_cast<size_t>(k)].x;
      pz = keypoint[static_cast<size_t>(k)].z;
    } else {
      px = there.mx;
      pz = there.mz;
    }
  };
  int kx = 0, kz = 0;
  point(here.to1, kx, kz);
  // Within 500 of the first key point in both directions the second one becomes the target, so the
  // character doesn't stop at the crossing.
  if (std::abs(kx - x) < 500 && std::abs(kz - z) < 500) point(here.to2, kx, kz);
  const int dx = ToInt32(kx - x), dz = ToInt32(kz - z);
  tgdx = dx;
  tgdz = dz;
  tgdxA = std::abs(dx);
  tgdzA = std::abs(dz);
  // The distances are fresh after each call, but keys change in only about a third of them.
  if (!(Global::NextRandom() < 0.33)) return false;
  const bool running = ai == C::_run;
  auto runOrStrike = [&](bool far, const char* run) {
    if (running) return;
    if (st > 300) {
      // A far target starts a run at once, a near one in about 3 of 100 tries. With an st of 300
      // or less, a character holding an item presses "a" instead.
      if (far || Global::NextRandom() < 0.03) AiInsertKey(run);
    } else if (ite) {
      AiInsertKey("a");
    }
  };
  // Distances from 20 to 200 press a key only when the character faces the wrong way, which turns
  // it round.
  if (dx > 200 || (dx > 20 && facing == 1)) {
    AiPressRight();
    runOrStrike(dx > 900, "rr");
  } else if (dx < -200 || (dx < -20 && facing == 0)) {
    AiPressLeft();
    runOrStrike(dx < -900, "ll");
  } else {
    AiReleaseLR();
  }
  if (ati == C::_basic && ai == C::_run && tgdzA > 180 && tgdxA < 230) AiStopRun();
  if (stucking <= 0) {
    // Depth waits until it matters: with 400 to go sideways, a dz of 100 gives 250 and is ignored,
    // while 200 gives 500 and is pressed.
    if (dz != 0 && tgdxA < 2.5 * tgdzA) {
      if (dz < 0) {
        AiPressUp();
      } else {
        AiPressDown();
      }
    }
  } else {
    AiReleaseUD();
  }
  return false;
}
