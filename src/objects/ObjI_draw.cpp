// An item, projectile, blast or battle structure on the stage: its shadow,
// its frame limb by limb, and a structure's bar and money pop-up.
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "objects/ObjE.h"
#include "objects/ObjI.h"
#include "platform/display/Stage.h"
#include "sprite/Frame.h"
#include "world/World.h"

namespace {

bool PoolHasRoom() { return StageBitmapPool::Free() > 0; }

// A bar or pop-up piece: smoothed, placed by scale, then position.
void Place(DisplayNode* node, double x, double y, double sx = 1, double sy = 1) {
  if (!node) return;
  node->SetPlacement(x, y, sx, sy);
  node->smoothing = true;
}

}  // namespace

void ObjI::DrawCombinedOnStage() {
  if (!world || !f) return;
  const World& w = *world;
  const double s = w.scale;
  double drawX = x - w.sclX;
  const double drawZ = z - w.sclY;
  // The frame's extent is mirrored with the facing: x + dbx1 to x + dbx2 for 0, x - dbx2 to x -
  // dbx1 otherwise.
  if (facing == 0 ? (x + f->dbx1 > w.sclX2 || x + f->dbx2 < w.sclX) : (x - f->dbx2 > w.sclX2 || x - f->dbx1 < w.sclX)) {
    return;
  }
  if (stun > 0) drawX += w.stunDx;
  // A negative invC makes the item blink: it is skipped, shadow included, on ticks where dig6 is 3
  // or more.
  if (!(invC >= 0 || World::dig6 < 3)) return;
  // Drawn before the vertical test below, so an item above the view can still cast its shadow into
  // it.
  if (inObj && ite_type < C::_itemType_flag && !hdr && !standOn && PoolHasRoom()) {
    // A blast's shadow keeps one size whatever its sprite says.
    const double r = ite_type == C::_itemType_blast ? 1 : shadowR;
    if (DisplayNode* node = StageBitmapPool::Take(Global::shadowBm)) {
      node->SetPlacement((drawX - 60 * r) * s, (drawZ - 22 + landY) * s, 2 * r * s, 2 * s);
    }
  }
  if (z + y + f->dby1 > w.sclY2 || z + y + f->dby2 < w.sclY) return;
  ObjE::DrawFrameApp0(*this, drawX, drawZ, scale, blend);
  DrawStructureBar(drawX, drawZ);
}

void ObjI::DrawStructureBar(double drawX, double drawZ) {
  const bool castle = ite_type == C::_itemType_castle && bt_team != -1;
  const bool field = ite_type > C::_itemType_castle && ite_type != C::_itemType_gate && ite_type != C::_itemType_fence;
  if (!castle && !field) return;
  const World& w = *world;
  const double s = w.scale;
  const double bw = G::hp_bars_w;
  const double side = facing == 0 ? -330 : 330;
  double bmX = 0, bmY = 0, width = 0;
  if (castle) {
    bmX = (x - w.sclX + side) * s - 0.875 * bw;
    bmY = (drawZ + 410 + landY) * s;
    width = 2;
  } else {
    bmX = (x - w.sclX) * s - 0.75 * bw;
    bmY = (drawZ + (ite_type == C::_itemType_camp ? 96 : 80) + landY) * s;
    width = 1.5;
  }

  // RunStructure pays when this phase is 0; the pop-up then shows while it is below 50, rising by
  // one each tick.
  const int phase = w.clock % World::bt_earn_time;
  const bool earning = w.clock > World::bt_earn_time && phase < 50 && bt_team >= 0 &&
                       (bt_team > 0 || !Global::player_fix_money);
  if (earning && (castle || ite_type == C::_itemType_mine)) {
    // The picture number joins amount and team: an amount of 3 for team 2 gives 23. A number past
    // the table shows no pop-up.
    const int index = (castle ? World::bt_castle_earn : World::bt_mine_earn) + 10 * bt_team;
    const auto& table = G::earn_bmps;
    const auto picture = index < static_cast<int>(table.size()) ? table[static_cast<size_t>(index)] : nullptr;
    if (picture && PoolHasRoom()) {
      const double left = (castle ? drawX + side : drawX) * s - picture->Width() / 2.0;
      Place(StageBitmapPool::Take(picture), left, (drawZ - 200) * s - phase);
    }
  }

  const auto& bars = G::hp_bars_bmps;
  // A ruin (no durability left to measure against) has no bar.
  if (bars.size() < 11 || dura0 <= 0) return;
  auto piece = [&](int picture, double fraction) {
    if (PoolHasRoom()) Place(StageBitmapPool::Take(bars[static_cast<size_t>(picture)]), bmX, bmY, fraction, 1.5);
  };
  // The full-width backing goes first, so the pieces after it lie on top.
  piece(10, width);
  if (dura > 0 && dura <= dura0) {
    piece(0, static_cast<double>(dura) / dura0 * width);
  } else if (dura > dura0) {
    // Durability above dura0 is shown in layers. With dura0 100 and dura 250 the band is 1:
    // picture 5 fills the whole width and picture 6 covers half of it. Beyond four times dura0 the
    // last pair stays in use.
    const int band = dura <= 2 * dura0 ? 0 : dura <= 3 * dura0 ? 1 : dura <= 4 * dura0 ? 2 : 3;
    static constexpr int kUnder[] = {0, 5, 6, 7};
    static constexpr int kTop[] = {5, 6, 7, 8};
    const double frac = (dura - std::floor(static_cast<double>(dura) / dura0) * dura0) / dura0;
    auto [under, top] = StageBitmapPool::TakeTwo(bars[kUnder[band]], bars[kTop[band]]);
    Place(under, bmX, bmY, width, 1.5);
    // An exact multiple leaves no remainder but means a full layer: 200 of 100 stays in band 0
    // with its top piece at full width.
    Place(top, bmX, bmY, (frac == 0 ? 1 : frac) * width, 1.5);
  }
}
