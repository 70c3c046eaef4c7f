/*
 * Paints the mini-map in turns: drawMapC advances once per MapFrame call through 0 to mapC_ - 1,
 * and PaintMapDot draws an object only while its mapC equals that count. Turn 0 is kept for the
 * outline of the area between sclX, sclY and sclX2, sclY2. MapX and MapY supply the pixel
 * positions for both.
 */
#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "platform/api/Numeric.h"
#include "sprite/Spt.h"
#include "stage/MapGadget.h"
#include "world/World.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBrown = 0xFF572900;
constexpr uint32_t kGrey = 0xFF656565;

uint32_t ArmyColour(int army) {
  // Army -1 lands on entry 0, army 2 on entry 3; a number outside the table also gets entry 0.
  const int k = army + 1;
  return k >= 0 && k < static_cast<int>(World::teamColor.size()) ? World::teamColor[k] : World::teamColor[0];
}

}  // namespace

double World::MapX(double x) const {
  // Equal edges would divide by zero. With left 100 and right 300, an x of 150 lands a quarter of
  // the way across.
  return right == left ? 0 : (x - left) / (right - left) * MapGadget::this_width;
}

double World::MapY(double z) const {
  return boty2 == 0 ? MapGadget::this_height_25 : z / boty2 * MapGadget::this_height_75 + MapGadget::this_height_25;
}

void World::PaintMapDot(const Obj& o) {
  if (o.mapC != drawMapC || !mapBm) return;
  const double mx = MapX(o.x);
  const double my = MapY(o.z);
  auto mark = [this](IntRect& rect, double x, double y, uint32_t colour) {
    // Only the corner changes; the shared rect keeps its size between calls.
    rect.x = ToInt32(x);
    rect.y = ToInt32(y);
    mapBm->FillRect(rect, colour);
  };
  if (o.type == Spt::HUMAN && !o.die) {
    if (o.con >= 0 || !o.isSoldier) {
      mark(mapRect3, mx - 6, my - 6, ArmyColour(o.bt_team));
      if (o.cid == Global::cid && o.con >= 0) {
        // Drawn after the army colour, which would otherwise cover it.
        mark(mapRect2, mx - 4, my - 4, kWhite);
      } else {
        mark(mapRect, mx - 2, my - 2, kWhite);
      }
    } else {
      mark(mapRect, mx - 2, my - 2, ArmyColour(o.bt_team));
      if (o.rid) mark(mapRect, mx - 2, my + 2, kBrown);
    }
  } else if (o.type == Spt::HORSE && !o.die) {
    if (!o.rod) mark(mapRect, mx - 2, my - 2, kBrown);
  } else if (o.ite_type == C::_itemType_column || o.ite_type == C::_itemType_heavy) {
    if (!o.hdr) mark(mapRect, mx - 2, my - 2, kGrey);
  } else if (o.ite_type == C::_itemType_mine || o.ite_type == C::_itemType_camp) {
    if (o.bt_team > -1) mark(mapRect2f, mx - 4, my - 9 - 8 * mapsyr, ArmyColour(o.bt_team));
  } else if (o.ite_type == C::_itemType_castle) {
    if (o.bt_team > -1) mark(mapRect2f, mx - 6, my - 2 * mapsyr - 6, ArmyColour(o.bt_team));
  }
}

void World::MapFrame() {
  if (drawMapC == 0 && mapBm) {
    const int xa = ToInt32(std::floor(MapX(sclX)));
    const int ya = ToInt32(std::floor(MapY(sclY) - MapGadget::this_height_25)) + MapGadget::this_height_25;
    const int xb = ToInt32(std::floor(MapX(sclX2)));
    const int yb = ToInt32(std::floor(MapY(sclY2) - MapGadget::this_height_25)) + MapGadget::this_height_25;
    const int x1 = std::min(xa, xb), x2 = std::max(xa, xb);
    const int y1 = std::min(ya, yb), y2 = std::max(ya, yb);
    mapShape = {x1, y1, x2 - x1, y2 - y1};
    // The +1 includes both corners: from 10 to 14 the stroke is 5 wide.
    mapBm->FillRect({x1, y1, x2 - x1 + 1, 1}, kWhite);
    mapBm->FillRect({x1, y2, x2 - x1 + 1, 1}, kWhite);
    mapBm->FillRect({x1, y1, 1, y2 - y1 + 1}, kWhite);
    mapBm->FillRect({x2, y1, 1, y2 - y1 + 1}, kWhite);
    MapGadget::ClearMap0();
  }
  drawMapC = (drawMapC + 1) % mapC_;
}
