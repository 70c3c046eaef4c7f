/*
 * Builds a world-space box around the characters to follow, clips it to the stage, widens it for
 * opponents, and derives a target centre and zoom that the view eases toward. FocusAdd grows the
 * shared focus box, and kEmpty in focusX1 means nothing has been added, so Camera resets it before
 * the first call. The ViewLeft and ViewRight flags set while widening are read by the following
 * call's look-ahead. After easing, stage limits and camera obstacles shift the view, and the
 * centre is then recomputed from the shifted view, so the next call eases from what is really
 * shown.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/Global.h"
#include "objects/ObjH.h"
#include "platform/api/Numeric.h"
#include "sprite/Spt.h"
#include "world/ManList.h"
#include "world/ObsEdge.h"
#include "world/World.h"

namespace {

constexpr int kEmpty = -999;

// The velocity that leads the view: the mount's for a rider, the holder's for
// a held character, else the object's own.
const Obj& Leader(const Obj& o) {
  if (o.rid) return *o.rid;
  if (o.cau) return *o.cau;
  return o;
}

}  // namespace

// Adds a box 600 wide and 400 tall, shifted by four times the leader's velocity and by dx; a
// rider's box sits 50 lower. With ix 1000, vx 5 and dx 0 it spans 720 to 1320. The first box after
// a reset is taken whole, later ones only stretch the edges outward.
void World::FocusAdd(const Obj& o, int dx) {
  const Obj& lead = Leader(o);
  const double lx = 4 * lead.vx;
  const double ly = 4 * (lead.vy + lead.vz);
  const double x1 = o.ix - 300 + lx + dx;
  const double x2 = o.ix + 300 + lx + dx;
  const double y1 = o.rid ? o.iz + o.iy - 250 + ly : o.iz + o.iy - 300 + ly;
  const double y2 = o.rid ? o.iz + 150 + ly : o.iz + 100 + ly;
  if (focusX1 == kEmpty) {
    focusX1 = ToInt32(x1);
    focusY1 = ToInt32(y1);
    focusX2 = ToInt32(x2);
    focusY2 = ToInt32(y2);
    return;
  }
  if (x1 < focusX1) focusX1 = ToInt32(x1);
  if (y1 < focusY1) focusY1 = ToInt32(y1);
  if (x2 > focusX2) focusX2 = ToInt32(x2);
  if (y2 > focusY2) focusY2 = ToInt32(y2);
}

void World::Camera() {
  const double w = sw, h = sh;
  // Followed characters: scene actors and this device's players.
  focusX1 = kEmpty;
  for (int k = static_cast<int>(obj.size()) - 1; k >= 0; --k) {
    const Obj& o = *obj[k];
    const bool actor = o.con == -2;
    if (!actor && !(o.con >= 0 && o.cid == Global::cid)) continue;
    double lead = 0;
    if (!actor) {
      // The look-ahead shrinks as the view zooms in: with w at 1600 it is 225 at scale 1 and 0 at
      // scale 1.6. The two flags still hold the previous call's answer here; with one side alone
      // open, facing it doubles the lead and facing away drops it to 0.
      const double u = 600 - 375 * scale / (w / 1600);
      if (ViewRight && !ViewLeft) {
        lead = o.facing == 0 ? 2 * u : 0;
      } else if (ViewLeft && !ViewRight) {
        lead = o.facing == 1 ? 2 * u : 0;
      } else {
        lead = u;
      }
    }
    const int L = ToInt32(lead);
    const int goal = o.facing == 0 ? L : -L;
    // The offset is shared, so it moves a twelfth of the way for each followed character, not once
    // per call. Truncation stops it short while it grows: at 214 with a goal of 225 it stays at
    // 214.
    facing_camera_dx = ToInt32(facing_camera_dx + (goal - facing_camera_dx) / 12.0);
    FocusAdd(o, facing_camera_dx);
  }
  // Fallbacks outside scenes: the characters near the view, then all.
  if (focusX1 == kEmpty && !playingDrama) {
    const double rx = w * h / 540, rz = h * h / 540;
    for (int k = static_cast<int>(obj.size()) - 1; k >= 0; --k) {
      const Obj& o = *obj[k];
      if (o.type != Spt::HUMAN) continue;
      if (o.ix > sclX - rx - 150 && o.ix < sclX2 + rx + 150 && o.iz > sclY2 - rz - 240 && o.iz < sclY2 + rz + 80) {
        FocusAdd(o, 0);
      }
    }
  }
  if (focusX1 == kEmpty && !playingDrama) {
    for (int k = static_cast<int>(obj.size()) - 1; k >= 0; --k) {
      if (obj[k]->type == Spt::HUMAN) FocusAdd(*obj[k], 0);
    }
  }
  // Stage limits.
  if (focusX1 == kEmpty) {
    focusX1 = left;
  } else {
    if (focusX1 < left) focusX1 = left;
    if (focusY1 < 0) focusY1 = 0;
    if (bgh2 != 0 && focusY2 > bgh2) focusY2 = bgh2;
    if (focusX2 > right) focusX2 = right;
  }
  // Half the focus box each way, and its centre.
  int W = ToInt32((focusX2 - focusX1) / 2.0);
  int H = ToInt32((focusY2 - focusY1) / 2.0);
  const int cx = focusX1 + W;
  const int cy = focusY1 + H;
  // Room for the other combatants.
  ViewLeft = ViewRight = true;
  const Obj* P = nullptr;
  if (!Global::manlist.empty() && Global::manlist[0] && Global::manlist[0]->mlo) {
    P = Global::manlist[0]->mlo;
    if (P->hp == 0) P = nullptr;
  }
  bool others = false;
  for (int k = static_cast<int>(obj.size()) - 1; k >= 0; --k) {
    const Obj& o = *obj[k];
    const bool computer = o.con == -1 && o.type == Spt::HUMAN;
    const bool remote = o.con >= 0 && o.cid != Global::cid;
    if (!computer && !remote) continue;
    others = true;
    // Widening both sides equally keeps the centre where the followed characters put it: with cx
    // 1000, an opponent at 1800 makes W at least 950.
    W = std::max(W, std::abs(o.ix - cx) + 150);
    if (o.iz > cy + 160) {
      H = std::max(H, o.iz - cy + 80);
    } else {
      H = std::max(H, cy - o.iz + 240);
    }
    if (P && o.iz > P->iz - 900 && o.iz < P->iz + 900) {
      // An opponent less than 300 away sideways clears both flags, which gives the even lead next
      // time; one 500 to the right clears ViewLeft alone.
      if (o.ix > P->ix - 300) ViewLeft = false;
      if (o.ix < P->ix + 300) ViewRight = false;
    }
  }
  const double maxW = 1080 * w / h;
  // A story match with nobody else opens to the widest view.
  if (Global::storyMode && !others) {
    W = ToInt32(maxW);
    H = 1080;
  }
  // Caps.
  const double capW = std::min<double>(W, maxW);
  const double capH = std::min(H, 1080);
  focusX1 = ToInt32(cx - capW);
  focusX2 = ToInt32(cx + capW);
  focusY1 = ToInt32(cy - capH);
  focusY2 = ToInt32(cy + capH);
  // Target zoom.
  targetScale = std::min(w / (focusX2 - focusX1), h / (focusY2 - focusY1));
  const double floorBg = bg && bg->h > 0 ? h / (2.0 * bg->h) : 0;
  if (playingDrama || !Global::autoZoom) {
    targetScale = (w / 1920 + h / 1080) / 2;
    if (targetScale < floorBg) targetScale = floorBg;
    scale = targetScale;
  } else {
    // The order of the three clamps matters, as upper comes last and wins over floorBg. On a 1600
    // by 920 screen lower is about 1.
    const double lower = w / 1600 * 0.666 + h / 920 / 3;
    const double upper = w / 1060 * 0.666 + h / 600 / 3;
    if (targetScale < lower) targetScale = lower;
    if (targetScale < floorBg) targetScale = floorBg;
    if (targetScale > upper) targetScale = upper;
  }
  // Target centre.
  targetSclCX = (focusX1 + focusX2) / 2.0;
  targetSclCY = (focusY1 + focusY2) / 2.0;
  // A view not placed yet jumps.
  if (sclX == NotDefined) {
    sclCX = targetSclCX;
    sclCY = targetSclCY;
    scale = h / 1080;
    sclX = sclCX - w / scale / 2;
    sclY = sclCY - h / scale / 2;
  }
  // Centre easing.
  if (Global::battleMode) {
    const double dx = targetSclCX - sclCX, dy = targetSclCY - sclCY;
    sclCX = std::abs(dx) < maxW ? sclCX + dx / 9 : targetSclCX;
    sclCY = std::abs(dy) < 1080 ? sclCY + dy / 9 : targetSclCY;
  } else {
    sclCX += (targetSclCX - sclCX) / 9;
    sclCY += (targetSclCY - sclCY) / 9;
  }
  // Zoom easing; the divisor is held at 1 so a tiny zoom never turns it
  // round or divides by zero.
  if (storyEffect == 0 || storyEffect >= 10000) scale += (targetScale - scale) / std::max(1.0, 35 * scale - 10);
  // The view inside the stage; the right and bottom limits win.
  sclX = sclCX - w / scale / 2;
  sclY = sclCY - h / scale / 2;
  if (sclX < left) sclX = left;
  if (sclY < 0) sclY = 0;
  if (bgh2 != 0 && sclY + h / scale > bgh2) sclY = bgh2 - h / scale;
  if (sclX + w / scale > right) sclX = right - w / scale;
  // Camera obstacles push the centre out.
  if (bg) {
    int bx = ToInt32(sclX + w / scale / 2);
    int by = ToInt32(sclY + h / scale / 2);
    // A push out of one obstacle can land the centre inside another, so the list is run twice.
    for (int pass = 0; pass < 2; ++pass) {
      for (int k = static_cast<int>(bg->obsCam.size()) - 1; k >= 0; --k) {
        const Bg_obs& ob = bg->obsCam[k];
        if (!(ob.x < bx && bx < ob.x2 && ob.y < by && by < ob.y2)) continue;
        const ObsEdgeHit hit = NearestObsEdge(ob, bx, by, [](const Bg_obsPt&) { return true; });
        if (hit.outside || !hit.edge) continue;
        bx = ToInt32(bx - hit.value * hit.edge->ra);
        by = ToInt32(by - hit.value * hit.edge->rb);
        if (hit.edge->xro) bx = std::clamp(bx, ob.x, std::max(ob.x, ob.x2));
      }
    }
    sclX = bx - w / scale / 2;
    sclY = by - h / scale / 2;
  }
  // The far edges and the centre of the view.
  sclX2 = sclX + w / scale;
  sclY2 = sclY + h / scale;
  sclCX = (sclX + sclX2) / 2;
  sclCY = (sclY + sclY2) / 2;
}
