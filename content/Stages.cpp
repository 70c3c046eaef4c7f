/*
 * Builds the stage backgrounds and writes them out as one stage file and one picture file.
 * BackgroundIds gathers the ids, BuildStage turns each into layers plus either a battle map or
 * rocks, and WriteStages saves the result and then draws the pictures those layers name. The two
 * files meet through BackdropPicturePath, which must be given the same look and layer index on
 * both sides. StagePreview draws the same layers straight into a small bitmap.
 */
#include "content/Stages.h"

#include <algorithm>
#include <map>
#include <set>

#include "content/Backdrops.h"
#include "content/InOrder.h"
#include "content/Raster.h"
#include "content/Stories.h"
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "sprite/SptFileWriter.h"
#include "stage/BgInfoFile.h"

namespace content {
namespace {

// File units are half the stage's units, so a field 9600 wide covers 19200, just past the 19000
// that training needs.
constexpr int kHeight = 560;  // stage picture height, file units
// Stories, missions and training move the stage's limits far to the right
// (training up to 19000 world units); duels and team fights play in a band
// at the middle of the same backgrounds.
constexpr int kFieldWidth = 9600;
constexpr int kBattleWidth = 3000;

// Matches on the start of the id, so any suffix is allowed; 0 means a stage without armies.
int ArmiesOf(const std::string& id) {
  if (id.rfind("battle2", 0) == 0) return 2;
  if (id.rfind("battle3", 0) == 0) return 3;
  if (id.rfind("battle4", 0) == 0) return 4;
  return 0;
}

// A layer of one picture repeated across the stage every `period` file units;
// the picture is a little wider than the period so that tiles overlap.
void AddLayer(Bg& bg, const BackdropLayer& l, const std::string& path) {
  // Each layer is recorded twice, as a workspace entry that names the picture and as a layer entry
  // that places it. They share the id, size, y, `ss` and period, so a change to one belongs in
  // both.
  const std::string id = l.id;
  const int w = l.w, h = l.h, y = l.y;
  const double ss = l.ss;
  const bool trans = l.trans;
  auto ws = std::make_shared<Bg_workspace>();
  ws->id = id;
  ws->w = w, ws->h = h;
  auto pic = std::make_shared<Bg_workspacePic>();
  pic->bitmapPath = path;
  ws->pic.push_back(pic);
  auto cap = std::make_shared<Bg_workspaceCap>();
  cap->layerId = id;
  cap->sx = w, cap->sy = h;
  cap->trans = trans;
  cap->layerY = y;
  cap->layerXDiv = l.period;
  cap->ss = ss;
  ws->cap.push_back(cap);
  bg.workspace.push_back(ws);
  auto layer = std::make_shared<Bg_layer>();
  layer->id = id;
  layer->y = y;
  layer->w = w, layer->h = h;
  layer->ss = ss;
  layer->xDiv = l.period;
  bg.layer.push_back(layer);
}

// The corner points run round the rectangle from (x, y), and the bounds repeat the same rectangle.
// `spacing` goes into `xDiv`, as a layer's period does.
void AddObstacle(Bg& bg, const std::string& id, int x, int y, int w, int d, int spacing) {
  Bg_obsEdit e;
  e.xDiv = spacing;
  e.id = id;
  for (auto [px, py] : {std::pair<int, int>{x, y}, {x + w, y}, {x + w, y + d}, {x, y + d}}) e.pt.push_back(Bg_obsPt{px, py});
  e.bx1 = x, e.by1 = y, e.bx2 = x + w, e.by2 = y + d;
  e.h = 9999;
  bg.obsEdit.push_back(e);
}

// Items reuse layer fields for other values: `xDiv` holds the army (-1 for none), `yCenter` the
// facing and `xOffset` the item type. Positions are in picture units.
void AddItemLayer(Bg& bg, const std::string& item, int type, int x, int z, int army, int facing) {
  auto layer = std::make_shared<Bg_layer>();
  layer->id = item;
  layer->isItem = true;
  layer->manual = true;
  layer->x = x, layer->y = 0, layer->z = z;
  layer->xDiv = army;
  layer->yCenter = facing;
  layer->xOffset = type;
  bg.layer.push_back(layer);
}

// Regions in two rows of four, a key point in each, and the armies' routes.
void AddBattleMap(Bg& bg, int armies) {
  // With a width of 3000 and a band from 250 to 540, the map is 6000 by 580 stage units and a
  // region 1500 by 290. Region 5 starts at (1500, 790) and its key point is (2250, 935).
  const int W = bg.w * 2, z0 = bg.topY * 2, z1 = bg.botY * 2;
  const int cols = 4, rows = 2, rw = W / cols, rh = (z1 - z0) / rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      Bg_region g;
      g.x = c * rw, g.z = z0 + r * rh, g.w = rw, g.h = rh;
      g.i = r * cols + c;
      bg.region.push_back(g);
      bg.keypoint.push_back(Bg_keypoint{g.x + rw / 2, g.z + rh / 2, g.i});
    }
  const int n = cols * rows;
  auto col = [&](int k) { return k % cols; };
  auto row = [&](int k) { return k / cols; };
  // Moves one region towards `to`, along the columns first and then across the rows, and stays put
  // on arrival. From 4 to 3 the way is 5, 6, 7, 3.
  auto step = [&](int from, int to) {
    if (col(from) != col(to)) return from + (col(to) > col(from) ? 1 : -1);
    if (row(from) != row(to)) return from + (row(to) > row(from) ? cols : -cols);
    return from;
  };
  for (int a = 0; a < n; ++a) {
    Bg_region& g = bg.region[a];
    for (int b = 0; b < n; ++b) {
      // Neighbours share a side; diagonals do not count. `to1` and `to2` hold the next two regions
      // on the way to b, with -1 once it is reached: from 4 to 3 they are 5 and 6, from 0 to 1
      // they are 1 and -1.
      g.near.push_back(std::abs(col(a) - col(b)) + std::abs(row(a) - row(b)) == 1);
      const int next = step(a, b);
      g.to1.push_back(next == a ? -1 : next);
      const int after = step(next, b);
      g.to2.push_back(after == next ? -1 : after);
    }
  }
  // Regions 4, 3, 7 and 0, the corners of the map; the first two armies start at opposite ones.
  // All four teams get a record, even when fewer armies play.
  const int home[4] = {cols, cols - 1, 2 * cols - 1, 0};
  for (int a = 0; a < 4; ++a) {
    Bg_team_ai t;
    t.i = a;
    t.start_pt = home[a];
    for (int k = 0; k < n; ++k) t.wait_pt.push_back(k);
    for (int target = 0; target < 4; ++target) {
      std::vector<int> route;
      int at = home[a];
      // A route leaves out its start and ends with the target's base, then -1: army 0 against army
      // 1 gets 5, 6, 7, 3, -1. A team's own slot and those of armies not in play hold just -1.
      if (target < armies && target != a) {
        while (at != home[target] && route.size() < 12) {
          at = step(at, home[target]);
          route.push_back(at);
        }
      }
      if (route.size() < 12) route.push_back(-1);
      t.invade_order.push_back(route);
    }
    bg.team_ai.push_back(t);
  }
  // Castles at the bases with their army's flag behind them; mines and camps
  // between them, each with a flag beside it, and a gate or a fence before
  // each camp (picture units: half the stage's).
  for (int a = 0; a < armies; ++a) {
    const Bg_keypoint& k = bg.keypoint[home[a]];
    // Bases in the left half face 0 and the others 1, and the flag stands 80 units towards the
    // outer edge.
    const int facing = col(home[a]) < cols / 2 ? 0 : 1;
    AddItemLayer(bg, "castle", C::_itemType_castle, k.x / 2, k.z / 2, a, facing);
    AddItemLayer(bg, "flag0", C::_itemType_flag, k.x / 2 + (facing == 0 ? -80 : 80), k.z / 2 - 5, a, facing);
  }
  // The outer columns are left to the bases, so mines stand in regions 1 and 2 and camps in 5 and
  // 6. Column 1 gets the gate and column 2 the fence.
  for (int c = 1; c < cols - 1; ++c) {
    const Bg_keypoint& top = bg.keypoint[c];
    const Bg_keypoint& bottom = bg.keypoint[cols + c];
    AddItemLayer(bg, "mine", C::_itemType_mine, top.x / 2, top.z / 2, -1, 0);
    AddItemLayer(bg, "flag0", C::_itemType_flag, top.x / 2 + 60, top.z / 2 - 5, -1, 0);
    AddItemLayer(bg, "camp", C::_itemType_camp, bottom.x / 2, bottom.z / 2, -1, 1);
    AddItemLayer(bg, "flag0", C::_itemType_flag, bottom.x / 2 + 60, bottom.z / 2 - 5, -1, 1);
    const bool gate = c % 2 == 1;
    AddItemLayer(bg, gate ? "gate" : "fence", gate ? C::_itemType_gate : C::_itemType_fence, bottom.x / 2 - 90,
                 bottom.z / 2 + 5, -1, 1);
  }
  bg.battleteamno = 2;
}

}  // namespace

std::vector<std::string> BackgroundIds() {
  // The set merges ids named by several sources and sorts them, which fixes the order of the
  // stages in the file.
  std::set<std::string> ids;
  for (const auto& act : Global::stage_setting)
    for (const auto& mode : act)
      for (const auto& row : mode)
        if (row.Has(7))
          for (const auto& b : row.backgrounds) ids.insert(b);
  for (const auto& list : Global::training_bg) ids.insert(list.begin(), list.end());
  for (const auto& [id, pic] : G::bg_snapshot) ids.insert(id);
  for (const auto& b : StoryBackgrounds()) ids.insert(b);
  ids.erase("");
  return {ids.begin(), ids.end()};
}

std::shared_ptr<Bg> BuildStage(const std::string& id) {
  auto bg = std::make_shared<Bg>();
  bg->id = id;
  bg->name = id;
  const int armies = ArmiesOf(id);
  bg->w = armies ? kBattleWidth : kFieldWidth;
  bg->h = kHeight;
  bg->topY = 250;
  bg->botY = 540;
  const std::string look = BackdropLook(id);
  // List position k becomes part of the picture path, so reordering the layers affects the picture
  // file as well.
  for (size_t k = 0; k < BackdropLayers().size(); ++k) AddLayer(*bg, BackdropLayers()[k], BackdropPicturePath(look, static_cast<int>(k)));
  if (armies) {
    AddBattleMap(*bg, armies);
  } else {
    // The rocks the ground pictures show, once per ground tile.
    for (const RockSpot& r : GroundRocks()) AddObstacle(*bg, r.id, r.x, r.y, r.w, r.d, kGroundPeriod);
  }
  return bg;
}

void WriteStages(const FileSink& out) {
  BgInfoFile file;
  // Stages may share a look; the set makes its pictures be drawn and stored once.
  std::set<std::string> looks;
  for (const std::string& id : BackgroundIds()) {
    file.bg.push_back(BuildStage(id));
    looks.insert(BackdropLook(id));
  }
  out(PackFile{"bgi_data/bg0.bgi", BgInfoFile::SaveToCompressedBytes(file, true)});

  // The pictures travel in the limb-picture file "bg": no limbs, only bytes.
  // Looks are drawn side by side and handed on in order.
  std::vector<std::shared_ptr<LimbPic>> pics;
  auto add = [&](const std::string& path, std::vector<uint8_t> png, double r0) {
    auto pic = std::make_shared<LimbPic>(path);
    // The index is the picture's place in the list, so it is taken before the push.
    pic->index = static_cast<int32_t>(pics.size());
    pic->embeded = true;
    pic->r0 = r0;
    pic->ba = std::make_shared<amf::Bytes>(std::move(png));
    pics.push_back(pic);
  };
  const int layers = static_cast<int>(BackdropLayers().size());
  const std::vector<std::string> order(looks.begin(), looks.end());
  // The second callback gets no index, so this counter tells which look has arrived; it relies on
  // results being handed over in order. The drawing callback leaves `pics` alone because looks are
  // drawn side by side.
  size_t taken = 0;
  MakeInOrder(
      order.size(),
      [&order, layers](size_t i) {
        std::vector<std::vector<uint8_t>> pngs;
        for (int k = 0; k < layers; ++k) pngs.push_back(EncodePng(*BackdropPicture(order[i], k)));
        return pngs;
      },
      [&](std::vector<std::vector<uint8_t>> pngs) {
        for (int k = 0; k < layers; ++k) add(BackdropPicturePath(order[taken], k), std::move(pngs[k]), kBackdropRatio);
        ++taken;
      });
  // Torch flames, frame by frame.
  for (int f = 1; f <= 8; ++f) {
    Bitmap bm(32, 64, true, 0);
    ShapePath flame;
    flame.fill.kind = Fill::Kind::Radial;
    flame.fill.stops = {{0, Argb(0xFFFFC0)}, {0.4, Argb(0xFF9020, 220)}, {1, Argb(0xC02000, 0)}};
    flame.fill.x0 = flame.fill.x1 = 16, flame.fill.y0 = flame.fill.y1 = 40 - f % 3 * 3, flame.fill.r1 = 22;
    flame.stroke.width = 0;
    // The middle stays at x 16 and the foot at y 60 while the top flickers between 8 and 14. Frame
    // 1 gives 5, 10, 22, 50. The cycles of 3 and 4 steps together keep all eight frames different.
    flame.commands.push_back(Ellipse(4 + f % 2, 8 + f % 4 * 2, 24 - f % 2 * 2, 52 - f % 4 * 2));
    Fill(bm, flame);
    add("png_bg/torch/f" + std::to_string(f) + ".png", EncodePng(bm), 1);
  }
  out(PackFile{"lmi_data/bg.lmi", WriteLimbInfoFile(pics, {}, RecordForm::Amf3)});
}

// The preview of a background: its layers, as the stage shows them at rest.
std::shared_ptr<Bitmap> StagePreview(const std::string& id, int w, int h) {
  const std::string look = BackdropLook(id);
  auto bm = Bitmap::Create(w, h, false, 0xFF000000);
  // Scales by height alone: a 280 x 140 preview has a scale of 0.25 and shows the first 1120 file
  // units. The pictures are made at this scale, so the matrix just moves them.
  const double s = static_cast<double>(h) / kHeight;
  for (size_t k = 0; k < BackdropLayers().size(); ++k) {
    const BackdropLayer& l = BackdropLayers()[k];
    auto pic = BackdropPicture(look, static_cast<int>(k), s);
    for (int x = 0; x * s < w; x += l.period) {
      Matrix m;
      m.Translate(x * s, l.y * s);
      bm->Draw(*pic, m, nullptr, BlendMode::Normal, nullptr, true);
    }
  }
  if (ArmiesOf(id)) {
    // Even armies get a flag at the left and odd ones at the right, the second pair lower down. At
    // 200 x 100, army 0's flag starts at (12, 55) and army 3's at (172, 70).
    for (int a = 0; a < ArmiesOf(id); ++a) {
      ShapePath flag = Solid(Argb(a == 0 ? 0x4F9BFF : a == 1 ? 0xFF7777 : a == 2 ? 0x40B040 : 0xE8A030), 1);
      flag.commands.push_back(Rect(w * (0.1 + 0.8 * (a % 2)) - 8, h * (0.55 + 0.15 * (a / 2)), 16, 12));
      Fill(*bm, flag);
    }
  }
  return bm;
}

}  // namespace content
