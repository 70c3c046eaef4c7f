#include "content/Stages.h"

#include <algorithm>
#include <map>
#include <set>

#include "content/Looks.h"
#include "content/Raster.h"
#include "content/Stories.h"
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "sprite/SptFileWriter.h"
#include "stage/BgInfoFile.h"

namespace content {
namespace {

uint32_t Mix(uint32_t a, uint32_t b, double t) {
  auto ch = [&](int sh) {
    const double x = ((a >> sh) & 0xFF) * (1 - t) + ((b >> sh) & 0xFF) * t;
    return static_cast<uint32_t>(std::clamp(x, 0.0, 255.0)) << sh;
  };
  return ch(16) | ch(8) | ch(0);
}

constexpr int kTile = 480;    // width of one background picture, file units
constexpr int kHeight = 560;  // stage picture height, file units
// Stories, missions and training move the stage's limits far to the right
// (training up to 19000 world units); duels and team fights play in a band
// at the middle of the same backgrounds.
constexpr int kFieldWidth = 20 * kTile;
constexpr int kBattleWidth = 3000;
// The rocks repeat at this spacing, placed so that the middle band of a duel
// meets them where a duel on a two-screen stage did.
constexpr int kRockSpacing = 3 * kTile;
constexpr int kFarY = 100, kGroundY = 240;  // tops of the far hills and of the ground
constexpr int kSkyHeight = kHeight, kFarHeight = kHeight - kFarY;

// The look of a background, picked from the words of its id.
struct Theme {
  std::string name;
  uint32_t sky0, sky1, far, ground0, ground1, prop;
  int props;  // 0 rocks, 1 trees, 2 walls, 3 houses
};

Theme BaseTheme(const std::string& id) {
  auto has = [&](const char* w) { return id.find(w) != std::string::npos; };
  if (has("night") || has("story06d")) return {"night", 0x0A1030, 0x283868, 0x1A2040, 0x2A3A30, 0x141C18, 0x3A4A3A, 1};
  if (has("desert") || has("story04") || has("story07b") || has("rock_dry"))
    return {"desert", 0x80B8F0, 0xF8E0A8, 0xC89A60, 0xE8C888, 0xB8905A, 0x9A6A3A, 0};
  if (has("prison") || has("story06")) return {"prison", 0x2A2A30, 0x4A4A52, 0x3A3A40, 0x5A5A5E, 0x38383C, 0x6A6A70, 2};
  if (has("village") || has("room")) return {"village", 0x90C8F8, 0xE8F0F8, 0x90A870, 0xB8A070, 0x8A7048, 0xA05A3A, 3};
  if (has("temple") || has("story07")) return {"temple", 0xD06848, 0xF8C890, 0xA05040, 0xC8A880, 0x907050, 0xE0D0B0, 2};
  if (has("story05") || has("ice")) return {"snow", 0xA8C8E8, 0xF0F8FF, 0xC8D8E8, 0xF0F4F8, 0xC0D0E0, 0x7090B0, 1};
  if (has("battle3")) return {"steppe", 0x70A8E8, 0xD8ECF8, 0x7A9A60, 0x9AB060, 0x6A8040, 0x5A6A3A, 0};
  if (has("battle4")) return {"highland", 0x6090D0, 0xC8E0F0, 0x6A7A8A, 0x8AA070, 0x5A7048, 0x7A7A80, 0};
  if (has("battle")) return {"plain", 0x78B0F0, 0xE0F0FF, 0x80A868, 0x88B858, 0x5A8A38, 0x4A6A2A, 1};
  if (has("hill")) return {"hill", 0x88B8E8, 0xF0E8C8, 0xA89868, 0xB0A060, 0x807040, 0x706040, 0};
  if (has("story03")) return {"pass", 0x7098C8, 0xD8E0E8, 0x707880, 0x9A9080, 0x6A6458, 0x808088, 0};
  return {"forest", 0x60A0E0, 0xD8F0D8, 0x3A7040, 0x5A9A40, 0x3A6A28, 0x2A5A20, 1};
}

void DrawProps(Bitmap& bm, const Theme& t, int y0, int count, double scale) {
  for (int i = 0; i < count; ++i) {
    const double x = (i + 0.5) * bm.Width() / count + ((i * 37) % 50) - 25;
    const double s = scale * (0.8 + 0.1 * (i % 3));
    ShapePath p = Gradient(Shade(t.prop, 1.3), Shade(t.prop, 0.6), x - 40 * s, 0, x + 40 * s, 0);
    switch (t.props) {
      case 1:
        p.commands = {{PathCommand::Op::MoveTo, x, y0 - 170 * s}, {PathCommand::Op::LineTo, x + 45 * s, y0 - 20 * s},
                      {PathCommand::Op::LineTo, x - 45 * s, y0 - 20 * s}, {PathCommand::Op::Close}};
        Fill(bm, p);
        {
          ShapePath trunk = Solid(Argb(0x4A3018));
          trunk.commands.push_back(Rect(x - 6 * s, y0 - 24 * s, 12 * s, 24 * s));
          Fill(bm, trunk);
        }
        break;
      case 2: p.commands.push_back(Rect(x - 30 * s, y0 - 150 * s, 60 * s, 150 * s)); Fill(bm, p); break;
      case 3: {
        p.commands.push_back(Rect(x - 50 * s, y0 - 70 * s, 100 * s, 70 * s));
        Fill(bm, p);
        ShapePath roof = Solid(Argb(Shade(t.prop, 0.6)), 1);
        roof.commands = {{PathCommand::Op::MoveTo, x - 60 * s, y0 - 70 * s}, {PathCommand::Op::LineTo, x, y0 - 120 * s},
                         {PathCommand::Op::LineTo, x + 60 * s, y0 - 70 * s}, {PathCommand::Op::Close}};
        Fill(bm, roof);
        break;
      }
      default: p.commands.push_back(Ellipse(x - 50 * s, y0 - 60 * s, 100 * s, 70 * s)); Fill(bm, p); break;
    }
  }
}

// Stages of one theme differ in the tint of their far hills and sky and in
// their props, by a variant drawn from the id.
Theme ThemeOf(const std::string& id) {
  Theme t = BaseTheme(id);
  uint32_t h = 2166136261u;
  for (char c : id) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  const int v = static_cast<int>(h % 4);
  static const uint32_t tints[] = {0xFFFFFF, 0xFFB070, 0x70B0FF, 0xC080FF};
  auto tint = [&](uint32_t c, double k) { return v == 0 ? c : Mix(c, tints[v], k); };
  t.sky1 = tint(t.sky1, 0.35);
  t.far = tint(t.far, 0.3);
  t.prop = tint(t.prop, 0.25);
  t.props = v == 3 ? (t.props + 1) % 4 : t.props;
  t.name += std::to_string(v);
  return t;
}

// The three layer pictures of a theme: sky, far hills, near ground.
std::shared_ptr<Bitmap> LayerPicture(const Theme& t, int layer) {
  // The far layers reach down to the stage's bottom edge: they move slower
  // than the ground, so a shorter picture would open a gap above the ground
  // when the camera zooms in near the top of the stage.
  if (layer == 0) {
    auto bm = Bitmap::Create(kTile, kSkyHeight, false, 0xFF000000);
    VerticalGradient(*bm, t.sky0, t.sky1, 0, 300);
    VerticalGradient(*bm, t.sky1, t.sky1, 300, kSkyHeight);
    return bm;
  }
  if (layer == 1) {
    auto bm = Bitmap::Create(kTile, kFarHeight, true, 0);
    ShapePath p = Gradient(Shade(t.far, 1.15), Shade(t.far, 0.8), 0, 0, 0, 200);
    p.commands = {{PathCommand::Op::MoveTo, 0, kFarHeight}, {PathCommand::Op::LineTo, 0, 120},
                  {PathCommand::Op::CurveTo, 120, 20, 200, 140, 260, 80}, {PathCommand::Op::CurveTo, 330, 10, 420, 90, 480, 120},
                  {PathCommand::Op::LineTo, 480, kFarHeight}, {PathCommand::Op::Close}};
    Fill(*bm, p);
    DrawProps(*bm, t, 200, 3, 0.5);
    return bm;
  }
  auto bm = Bitmap::Create(kTile, kHeight - kGroundY, false, 0xFF000000);
  VerticalGradient(*bm, t.ground0, t.ground1, 0, bm->Height());
  for (int i = 0; i < 12; ++i) {
    ShapePath speck = Solid(Argb(Shade(t.ground1, 0.85), 120));
    speck.commands.push_back(Ellipse((i * 97) % kTile, 40 + (i * 53) % (bm->Height() - 60), 30, 8));
    Fill(*bm, speck);
  }
  DrawProps(*bm, t, 30, 2, 0.6);
  return bm;
}

std::string PicturePath(const Theme& t, int layer) {
  static const char* names[] = {"sky", "far", "ground"};
  return "png_bg/" + t.name + "/" + names[layer] + ".png";
}

int ArmiesOf(const std::string& id) {
  if (id.rfind("battle2", 0) == 0) return 2;
  if (id.rfind("battle3", 0) == 0) return 3;
  if (id.rfind("battle4", 0) == 0) return 4;
  return 0;
}

void AddLayer(Bg& bg, const std::string& id, const std::string& path, int y, int w, int h, double ss, bool trans) {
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
  cap->layerXDiv = w;
  cap->ss = ss;
  ws->cap.push_back(cap);
  bg.workspace.push_back(ws);
  auto layer = std::make_shared<Bg_layer>();
  layer->id = id;
  layer->y = y;
  layer->w = w, layer->h = h;
  layer->ss = ss;
  layer->xDiv = w;
  bg.layer.push_back(layer);
}

void AddObstacle(Bg& bg, const std::string& id, int x, int y, int w, int d, int spacing) {
  Bg_obsEdit e;
  e.xDiv = spacing;
  e.id = id;
  for (auto [px, py] : {std::pair<int, int>{x, y}, {x + w, y}, {x + w, y + d}, {x, y + d}}) e.pt.push_back(Bg_obsPt{px, py});
  e.bx1 = x, e.by1 = y, e.bx2 = x + w, e.by2 = y + d;
  e.h = 9999;
  bg.obsEdit.push_back(e);
}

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
  auto step = [&](int from, int to) {
    if (col(from) != col(to)) return from + (col(to) > col(from) ? 1 : -1);
    if (row(from) != row(to)) return from + (row(to) > row(from) ? cols : -cols);
    return from;
  };
  for (int a = 0; a < n; ++a) {
    Bg_region& g = bg.region[a];
    for (int b = 0; b < n; ++b) {
      g.near.push_back(std::abs(col(a) - col(b)) + std::abs(row(a) - row(b)) == 1);
      const int next = step(a, b);
      g.to1.push_back(next == a ? -1 : next);
      const int after = step(next, b);
      g.to2.push_back(after == next ? -1 : after);
    }
  }
  const int home[4] = {cols, cols - 1, 2 * cols - 1, 0};
  for (int a = 0; a < 4; ++a) {
    Bg_team_ai t;
    t.i = a;
    t.start_pt = home[a];
    for (int k = 0; k < n; ++k) t.wait_pt.push_back(k);
    for (int target = 0; target < 4; ++target) {
      std::vector<int> route;
      int at = home[a];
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
    const int facing = col(home[a]) < cols / 2 ? 0 : 1;
    AddItemLayer(bg, "castle", C::_itemType_castle, k.x / 2, k.z / 2, a, facing);
    AddItemLayer(bg, "flag0", C::_itemType_flag, k.x / 2 + (facing == 0 ? -80 : 80), k.z / 2 - 5, a, facing);
  }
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
  const Theme t = ThemeOf(id);
  AddLayer(*bg, "sky", PicturePath(t, 0), 0, kTile, kSkyHeight, 0.2, false);
  AddLayer(*bg, "far", PicturePath(t, 1), kFarY, kTile, kFarHeight, 0.5, true);
  AddLayer(*bg, "ground", PicturePath(t, 2), kGroundY, kTile, kHeight - kGroundY, 1, false);
  if (armies) {
    AddBattleMap(*bg, armies);
  } else {
    const int middle = bg->w / 2;
    auto first = [&](int x) { return ((x % kRockSpacing) + kRockSpacing) % kRockSpacing; };
    AddObstacle(*bg, "rock1", first(middle - 300), 300, 60, 30, kRockSpacing);
    AddObstacle(*bg, "rock2", first(middle + 280), 420, 80, 36, kRockSpacing);
  }
  return bg;
}

void WriteStages(const FileSink& out) {
  BgInfoFile file;
  std::map<std::string, Theme> themes;
  for (const std::string& id : BackgroundIds()) {
    file.bg.push_back(BuildStage(id));
    const Theme t = ThemeOf(id);
    themes.emplace(t.name, t);
  }
  out(PackFile{"bgi_data/bg0.bgi", BgInfoFile::SaveToCompressedBytes(file, true)});

  // The pictures travel in the limb-picture file "bg": no limbs, only bytes.
  std::vector<std::shared_ptr<LimbPic>> pics;
  auto add = [&](const std::string& path, const Bitmap& bm) {
    auto pic = std::make_shared<LimbPic>(path);
    pic->index = static_cast<int32_t>(pics.size());
    pic->embeded = true;
    pic->ba = std::make_shared<amf::Bytes>(EncodePng(bm));
    pics.push_back(pic);
  };
  for (const auto& [name, t] : themes)
    for (int layer = 0; layer < 3; ++layer) add(PicturePath(t, layer), *LayerPicture(t, layer));
  // Torch flames, frame by frame.
  for (int f = 1; f <= 8; ++f) {
    Bitmap bm(32, 64, true, 0);
    ShapePath flame;
    flame.fill.kind = Fill::Kind::Radial;
    flame.fill.stops = {{0, Argb(0xFFFFC0)}, {0.4, Argb(0xFF9020, 220)}, {1, Argb(0xC02000, 0)}};
    flame.fill.x0 = flame.fill.x1 = 16, flame.fill.y0 = flame.fill.y1 = 40 - f % 3 * 3, flame.fill.r1 = 22;
    flame.stroke.width = 0;
    flame.commands.push_back(Ellipse(4 + f % 2, 8 + f % 4 * 2, 24 - f % 2 * 2, 52 - f % 4 * 2));
    Fill(bm, flame);
    add("png_bg/torch/f" + std::to_string(f) + ".png", bm);
  }
  out(PackFile{"lmi_data/bg.lmi", WriteLimbInfoFile(pics, {}, RecordForm::Amf3)});
}

// The preview of a background: its three layers, as the stage shows them.
std::shared_ptr<Bitmap> StagePreview(const std::string& id, int w, int h) {
  const Theme t = ThemeOf(id);
  auto bm = Bitmap::Create(w, h, false, 0xFF000000);
  const double s = static_cast<double>(h) / kHeight;
  for (int layer = 0; layer < 3; ++layer) {
    auto pic = LayerPicture(t, layer);
    const int y = layer == 0 ? 0 : layer == 1 ? kFarY : kGroundY;
    for (int x = 0; x * s < w; x += kTile) {
      Matrix m;
      m.Scale(s, s);
      m.Translate(x * s, y * s);
      bm->Draw(*pic, m, nullptr, BlendMode::Normal, nullptr, true);
    }
  }
  if (ArmiesOf(id)) {
    for (int a = 0; a < ArmiesOf(id); ++a) {
      ShapePath flag = Solid(Argb(a == 0 ? 0x4F9BFF : a == 1 ? 0xFF7777 : a == 2 ? 0x40B040 : 0xE8A030), 1);
      flag.commands.push_back(Rect(w * (0.1 + 0.8 * (a % 2)) - 8, h * (0.55 + 0.15 * (a / 2)), 16, 12));
      Fill(*bm, flag);
    }
  }
  return bm;
}

}  // namespace content
