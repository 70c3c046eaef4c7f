// The top bar's buttons (a plate with a white glyph each) and the hero list's
// pictures, drawn from arithmetic alone like the rest of the interface art.
#include "content/HeroListArt.h"

#include <cmath>

#include "content/ArtItems.h"
#include "content/Raster.h"

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kGlyph = 0xFFFFFFFF;

Matrix Turned(double degrees, double x, double y) {
  Matrix m;
  m.RotateDegrees(degrees);
  m.Translate(x, y);
  return m;
}

// A linear fill between two colours that keep their own alpha.
ShapePath Fade(uint32_t argb0, uint32_t argb1, double x0, double y0, double x1, double y1) {
  ShapePath p;
  p.fill.kind = Fill::Kind::Linear;
  p.fill.stops = {{0, argb0}, {1, argb1}};
  p.fill.x0 = x0, p.fill.y0 = y0, p.fill.x1 = x1, p.fill.y1 = y1;
  return p;
}

// ---- the top bar: 100 x 76 plates

ShapePath Plate(uint32_t top, uint32_t bottom) {
  ShapePath p = Gradient(top, bottom, 0, 0, 0, 76, 3, 0xFFE8E0C8);
  p.commands.push_back(RoundRect(2, 2, 96, 72, 18));
  return p;
}

// A head and shoulders centred on x, the head's middle at y.
std::vector<PathCommand> Bust(double x, double y, double s) {
  return {PathCommand{PathCommand::Op::Circle, x, y, 11 * s}, Ellipse(x - 20 * s, y + 15 * s, 40 * s, 28 * s)};
}

ArtSymbol HeroesButton() {
  ShapePath glyph = Solid(kGlyph);
  for (const auto& c : Bust(50, 26, 1.05)) glyph.commands.push_back(c);
  return Clip("button_heroes", {ArtFrame{{ShapeItem({Plate(0xE07050, 0x7A1C10), glyph})}}});
}

ArtSymbol CardsButton() {
  ShapePath back = Solid(0xFFE8D890, 1.5, 0xFF403010);
  back.commands.push_back(RoundRect(-14, -21, 28, 42, 5));
  ShapePath front = Solid(kGlyph, 1.5, 0xFF403010);
  front.commands.push_back(RoundRect(-14, -21, 28, 42, 5));
  ShapePath pip = Solid(0xFFC03020);
  for (const auto& c : std::vector<PathCommand>{PathCommand{PathCommand::Op::MoveTo, 0, -9},
                                                 PathCommand{PathCommand::Op::LineTo, 7, 0},
                                                 PathCommand{PathCommand::Op::LineTo, 0, 9},
                                                 PathCommand{PathCommand::Op::LineTo, -7, 0},
                                                 PathCommand{PathCommand::Op::Close}})
    pip.commands.push_back(c);
  ArtFrame f{{ShapeItem({Plate(0x70B0F0, 0x143C78)}), ShapeItem({back}, Turned(-16, 41, 39)),
              ShapeItem({front, pip}, Turned(13, 59, 38))}};
  return Clip("button_cards", {f});
}

ArtSymbol FriendsButton() {
  ShapePath behind = Solid(0xFFB8E8B8);
  for (const auto& c : Bust(63, 26, 0.85)) behind.commands.push_back(c);
  ShapePath front = Solid(kGlyph, 2, 0xFF1E5A1E);
  for (const auto& c : Bust(40, 30, 0.9)) front.commands.push_back(c);
  return Clip("button_friends", {ArtFrame{{ShapeItem({Plate(0x78D070, 0x1E5A1E), behind, front})}}});
}

ArtSymbol OptionButton() {
  // A gear: eight square teeth round a ring, its hole cut by the even-odd fill.
  ShapePath gear = Solid(kGlyph);
  const double cx = 50, cy = 38, outer = 25, inner = 19;
  const int teeth = 8;
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = 2 * kPi * (i / 4 + (i % 4 == 0 ? 0.0 : i % 4 == 1 ? 0.18 : i % 4 == 2 ? 0.5 : 0.68)) / teeth;
    const double r = i % 4 == 1 || i % 4 == 2 ? outer : inner;
    gear.commands.push_back(
        PathCommand{i ? PathCommand::Op::LineTo : PathCommand::Op::MoveTo, cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  gear.commands.push_back(PathCommand{PathCommand::Op::Close});
  gear.commands.push_back(PathCommand{PathCommand::Op::Circle, cx, cy, 8});
  return Clip("button_option", {ArtFrame{{ShapeItem({Plate(0xB8B8C8, 0x383848), gear})}}});
}

// ---- the hero list

ArtSymbol Cross() {
  ShapePath disc = Gradient(0xFF7060, 0x9A1010, 0, 0, 0, 100, 4, 0xFFFFFFFF);
  disc.commands.push_back(PathCommand{PathCommand::Op::Circle, 50, 50, 47});
  ShapePath bar = Solid(kGlyph);
  bar.commands.push_back(RoundRect(-30, -7, 60, 14, 6));
  return Clip("button_cross2",
              {ArtFrame{{ShapeItem({disc}), ShapeItem({bar}, Turned(45, 50, 50)), ShapeItem({bar}, Turned(-45, 50, 50))}}});
}

// 200 x 200: a halo behind the hero over a bright floor spot whose middle
// lies at 87% of the height (where the list puts the tile's feet).
ArtSymbol SelectionLight() {
  ShapePath halo;
  halo.fill.kind = Fill::Kind::Radial;
  halo.fill.stops = {{0, 0xC0FFF8C0}, {0.55, 0x80FFE880}, {1, 0x00FFD040}};
  halo.fill.x0 = halo.fill.x1 = 100;
  halo.fill.y0 = halo.fill.y1 = 104;
  halo.fill.r1 = 96;
  halo.commands.push_back(PathCommand{PathCommand::Op::Circle, 100, 104, 96});
  ShapePath spot;
  spot.fill.kind = Fill::Kind::Radial;
  spot.fill.stops = {{0, 0xF0FFFFE0}, {0.6, 0x90FFE070}, {1, 0x00FFD040}};
  spot.fill.x0 = spot.fill.x1 = 100;
  spot.fill.y0 = spot.fill.y1 = 174;
  spot.fill.r1 = 90;
  spot.commands.push_back(PathCommand{PathCommand::Op::Circle, 100, 174, 90});
  Matrix flat;  // the round spot flattened onto the floor
  flat.Translate(-100, -174);
  flat.Scale(1, 0.28);
  flat.Translate(100, 174);
  return Clip("selected_hero_light",
              {ArtFrame{{ShapeItem({FrameExtent(0, 0, 200, 200), halo}), ShapeItem({spot}, flat)}}});
}

// 80 x 100: a gold padlock with a dark keyhole.
ArtSymbol Lock() {
  ShapePath shackle;
  shackle.fill.kind = Fill::Kind::None;
  shackle.stroke = Stroke{10, 0xFFB8B8C0};
  shackle.commands.push_back(RoundRect(19, 7, 42, 64, 21));
  ShapePath body = Gradient(0xFFE080, 0xB07010, 0, 42, 0, 96, 3, 0xFF503000);
  body.commands.push_back(RoundRect(6, 42, 68, 54, 9));
  ShapePath hole = Solid(0xFF2A1800);
  hole.commands.push_back(PathCommand{PathCommand::Op::Circle, 40, 62, 7});
  hole.commands.push_back(Rect(37, 64, 6, 18));
  return Clip("char_lock", {ArtFrame{{ShapeItem({shackle, body, hole})}}});
}

// 300 x 120: a face whose left quarter carries a sign; the list writes its
// label right of it (centred at 64% of the width).
ArtSymbol PanelButton(const std::string& name, uint32_t top, uint32_t bottom, uint32_t rim, ShapePath sign) {
  ShapePath face = Gradient(top, bottom, 0, 0, 0, 120, 4, 0xFF000000 | rim);
  face.commands.push_back(RoundRect(2, 2, 296, 116, 30));
  ShapePath gloss = Solid(0x48FFFFFF);
  gloss.commands.push_back(RoundRect(14, 8, 272, 44, 20));
  return Clip(name, {ArtFrame{{ShapeItem({face, gloss, std::move(sign)})}}});
}

ArtSymbol RandomButton() {
  // A die showing five.
  ShapePath die = Solid(kGlyph, 3, 0xFF401060);
  die.commands.push_back(RoundRect(26, 30, 60, 60, 12));
  ShapePath pips = Solid(0xFF401060);
  for (const auto& [x, y] : {std::pair{40.0, 44.0}, {72, 44}, {56, 60}, {40, 76}, {72, 76}})
    pips.commands.push_back(PathCommand{PathCommand::Op::Circle, x, y, 6});
  ArtSymbol s = PanelButton("box_random_button", 0xD890F8, 0x6A1E9A, 0x300848, die);
  s.frames[0].items.push_back(ShapeItem({pips}));
  return s;
}

ArtSymbol ChooseButton() {
  ShapePath tick = Solid(kGlyph, 3, 0xFF0C4010);
  const double pts[][2] = {{24, 60}, {38, 46}, {52, 62}, {82, 28}, {96, 42}, {52, 90}};
  for (size_t i = 0; i < std::size(pts); ++i)
    tick.commands.push_back(PathCommand{i ? PathCommand::Op::LineTo : PathCommand::Op::MoveTo, pts[i][0], pts[i][1]});
  tick.commands.push_back(PathCommand{PathCommand::Op::Close});
  return PanelButton("box_choose_button", 0x90F070, 0x208A20, 0x0C4010, tick);
}

// 100 x 100, stretched behind the level, experience and moves.
ArtSymbol HeroCover() {
  ShapePath panel = Fade(0xA0FFFFFF, 0x60FFF4DC, 0, 0, 0, 100);
  panel.stroke = Stroke{1.5, 0x80A08050};
  panel.commands.push_back(RoundRect(1, 1, 98, 98, 8));
  return Clip("ui_box_hero_cover", {ArtFrame{{ShapeItem({panel})}}});
}

ArtSymbol HeroStar() {
  // Five points, its bounds starting at the origin.
  const double r = 20, inner = 9;
  std::vector<std::pair<double, double>> pts;
  double minx = 1e9, miny = 1e9;
  for (int i = 0; i < 10; ++i) {
    const double rr = i % 2 ? inner : r, a = -kPi / 2 + kPi * i / 5;
    pts.emplace_back(rr * std::cos(a), rr * std::sin(a));
    minx = std::min(minx, pts.back().first);
    miny = std::min(miny, pts.back().second);
  }
  ShapePath star = Gradient(0xFFF8A0, 0xF09000, 0, 0, 0, 38, 1.5, 0xFF804000);
  for (size_t i = 0; i < pts.size(); ++i)
    star.commands.push_back(PathCommand{i ? PathCommand::Op::LineTo : PathCommand::Op::MoveTo,
                                        pts[i].first - minx + 1, pts[i].second - miny + 1});
  star.commands.push_back(PathCommand{PathCommand::Op::Close});
  return Clip("hero_star", {ArtFrame{{ShapeItem({star})}}});
}

}  // namespace

std::vector<ArtSymbol> HeroListArt() {
  return {HeroesButton(), CardsButton(), FriendsButton(), OptionButton(), Cross(),       SelectionLight(),
          Lock(),         RandomButton(), ChooseButton(), HeroCover(),    HeroStar()};
}

}  // namespace content
