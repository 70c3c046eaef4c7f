/*
 * Draws the mini-map on three bitmaps of equal size. InitMiniMapBg paints a stage's fixed features
 * on bm0 and copies them to the other two; the world then marks bmNew, and ClearMap0 publishes
 * that drawing in bm and starts bmNew afresh from bm0. The upper 30 rows are a plain band, and
 * stage depth is mapped onto the 90 rows below it.
 */
#include "stage/MapGadget.h"

#include <cmath>

#include "platform/api/Numeric.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "stage/Bg.h"

std::shared_ptr<Bitmap> MapGadget::bm;
std::shared_ptr<Bitmap> MapGadget::bmNew;
std::shared_ptr<Bitmap> MapGadget::bm0;

namespace {

constexpr uint32_t kEdgeWhite = 0x99FFFFFF;
constexpr uint32_t kGround = 0x33333333;
constexpr uint32_t kBand = 0xAD252525;
constexpr uint32_t kCameraObstacle = 0x99252525;  // near black at opacity 0.6
constexpr uint32_t kGateFence = 0xFF572900;
constexpr uint32_t kGoldMine = 0xFFFFFF00;
constexpr uint32_t kCamp = 0xFFFF8CFB;
constexpr uint32_t kCastle = 0xFFA3A3A3;
constexpr uint32_t kOutline = 0x8FFFFFFF;  // white at opacity 0.56

const IntRect kWhole{0, 0, MapGadget::this_width, MapGadget::this_height};

// Fractional corners are cut toward zero.
void FillArea(Bitmap& b, double x, double y, double w, double h, uint32_t argb) {
  b.FillRect(IntRect{ToInt32(x), ToInt32(y), ToInt32(w), ToInt32(h)}, argb);
}

void CopyInto(Bitmap& target, const Bitmap& source) {
  // The maps are translucent, so without clearing first the old content would show through the
  // copy.
  target.FillRect(kWhole, 0x00000000);
  target.Draw(source, Matrix{});
}

void DrawCameraObstacle(Bitmap& b, const Bg& bg, const Bg_obs& o) {
  if (o.pt.empty() || bg.w <= 0 || bg.h <= 0) return;
  ShapePath path;
  path.fill.kind = Fill::Kind::Solid;
  path.fill.argb = kCameraObstacle;
  bool first = true;
  for (const auto& p : o.pt) {
    double x = p.x, y = p.y;
    // The edge kind reads as a keypad direction: push the point out by a screen.
    if (p.t == 7 || p.t == 4 || p.t == 1) x -= 510;
    if (p.t == 9 || p.t == 6 || p.t == 3) x += 510;
    if (p.t == 7 || p.t == 8 || p.t == 9) y -= 300;
    if (p.t == 1 || p.t == 2 || p.t == 3) y += 300;
    // Obstacle points are in world units, twice the file units of bg.w and bg.h, hence the 2. With
    // bg.w 1700 and bg.h 600, the point (1700, 600) lands at (170, 75).
    double mx = x / (2.0 * bg.w) * MapGadget::this_width;
    double my = y / (2.0 * bg.h) * MapGadget::this_height_75 + MapGadget::this_height_25;
    path.commands.push_back({first ? PathCommand::Op::MoveTo : PathCommand::Op::LineTo, mx, my});
    first = false;
  }
  path.commands.push_back({PathCommand::Op::Close});
  Shape shape;
  shape.paths.push_back(std::move(path));
  b.DrawShape(shape, Matrix{});
}

void DrawStructure(Bitmap& b, const Bg& bg, const Bg_layer& l) {
  if (bg.w == 0 || bg.botY == 0) return;
  // Layer positions are still in file units, so nothing is halved here, and depth comes from z
  // against botY: z 300 of botY 600 gives row 75.
  const double mx = static_cast<double>(l.x) / bg.w * MapGadget::this_width;
  const double my = static_cast<double>(l.z) / bg.botY * MapGadget::this_height_75 + MapGadget::this_height_25;
  const double k = bg.h / 2296.0;
  if (l.id == "gate" || l.id == "fence") {
    // Two crossing bars, each 8 by 2, centred on the spot.
    FillArea(b, mx - 4, my - 1, 8, 2, kGateFence);
    FillArea(b, mx - 1, my - 4, 2, 8, kGateFence);
  } else if (l.id == "goldmine") {
    FillArea(b, mx - 4, my - 8 * k - 3, 12, 9, kGoldMine);
  } else if (l.id == "camp") {
    FillArea(b, mx - 4, my - 8 * k - 3, 12, 9, kCamp);
  } else if (l.id == "castle") {
    FillArea(b, mx - 6, my - 2 * k, 20, 16, kCastle);
  }
}

void DrawOutline(Bitmap& b) {
  ShapePath path;
  path.fill.kind = Fill::Kind::Solid;
  path.fill.argb = kOutline;
  const double w = MapGadget::this_width, h = MapGadget::this_height;
  // Four sides that do not overlap, so the corners blend once like the rest.
  path.commands.push_back({PathCommand::Op::Rect, 0, 0, w, 1});
  path.commands.push_back({PathCommand::Op::Rect, 0, h - 1, w, 1});
  // The side strips cover rows 1 to 118, between the top strip in row 0 and the bottom one in row
  // 119.
  path.commands.push_back({PathCommand::Op::Rect, 0, 1, 1, h - 2});
  path.commands.push_back({PathCommand::Op::Rect, w - 1, 1, 1, h - 2});
  Shape shape;
  shape.paths.push_back(std::move(path));
  b.DrawShape(shape, Matrix{}, nullptr, BlendMode::Normal, nullptr, false);
}

}  // namespace

void MapGadget::Reset() {
  bm = nullptr;
  bmNew = nullptr;
  bm0 = nullptr;
}

void MapGadget::OnLoad() {
  bm = Bitmap::Create(this_width, this_height, true, 0);
  bmNew = Bitmap::Create(this_width, this_height, true, 0);
  bm0 = Bitmap::Create(this_width, this_height, true, 0);
  ClearMap();
}

void MapGadget::ClearMap() {
  // OnLoad creates the three bitmaps together, so testing bm0 answers for all of them.
  if (!bm0) return;
  bm0->FillRect(kWhole, kEdgeWhite);
  bm0->FillRect(IntRect{1, 1, 339, 119}, kGround);
  CopyInto(*bm, *bm0);
  CopyInto(*bmNew, *bm0);
}

void MapGadget::InitMiniMapBg(const Bg& bg) {
  if (!bm0) OnLoad();
  bm0->FillRect(kWhole, kGround);
  if (bg.id.rfind("battle2", 0) == 0) {
    FillArea(*bm0, 0, 0, this_width, std::ceil(this_height * 0.35), kBand);
    // The top edge 116.4 is cut to 116 and the height 3.6 rounded up to 4, so the band ends
    // exactly at row 119.
    FillArea(*bm0, 0, this_height * 0.97, this_width, std::ceil(this_height * 0.03), kBand);
  } else {
    // Bg::GenObs fills obsCam and has to run before this for the outlines to appear.
    for (const auto& o : bg.obsCam) {
      if (!o.stand) DrawCameraObstacle(*bm0, bg, o);
    }
  }
  for (const auto& l : bg.layer) {
    if (l && l->isItem) DrawStructure(*bm0, bg, *l);
  }
  // Painted after obstacles and structures, so whatever reached into the top rows is covered; the
  // outline follows to stay visible over the band.
  bm0->FillRect(IntRect{0, 0, this_width, this_height_25}, kBand);
  DrawOutline(*bm0);
  CopyInto(*bm, *bm0);
  CopyInto(*bmNew, *bm0);
}

void MapGadget::ClearMap0() {
  if (!bm || !bmNew || !bm0) return;
  // The finished drawing must be copied out before bmNew is reset, or the world's marks would be
  // lost.
  CopyInto(*bm, *bmNew);
  CopyInto(*bmNew, *bm0);
}
