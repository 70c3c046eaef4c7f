// The interface's art symbols: the dialog frame, the dimming shape, the
// dialog button faces, the 20 card faces, the card star, the match's
// overhead bars and labels and the fight's scene buttons. Drawn from
// arithmetic alone, so every run writes the same package.
#include "content/InterfaceArt.h"

#include <cmath>
#include <cstdio>

#include "content/ArtItems.h"
#include "content/PadArt.h"
#include "content/Pack.h"
#include "content/Raster.h"
#include "shell/AppShell.h"

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A regular polygon (or a star, with an inner radius) around (cx, cy).
std::vector<PathCommand> Polygon(double cx, double cy, double r, int points, double inner = 0, double turn = -kPi / 2) {
  std::vector<PathCommand> c;
  const int n = inner > 0 ? points * 2 : points;
  for (int i = 0; i < n; ++i) {
    const double rr = inner > 0 && i % 2 ? inner : r;
    const double a = turn + 2 * kPi * i / n;
    c.push_back(PathCommand{i ? PathCommand::Op::LineTo : PathCommand::Op::MoveTo, cx + rr * std::cos(a),
                            cy + rr * std::sin(a)});
  }
  c.push_back(PathCommand{PathCommand::Op::Close});
  return c;
}

// ---- the nine-part frame: a light body, gold edges whose outer side is the
// strip's top, and riveted corners drawn from their own corner point.
constexpr double kEdge = 10;

ArtSymbol EdgeStrip(const std::string& name) {
  ShapePath strip = Gradient(0x5A3A10, 0xD8B060, 0, 0, 0, kEdge, 0);
  strip.commands.push_back(Rect(0, 0, 100, kEdge));
  ShapePath line = Solid(0xFFF0C878);
  line.commands.push_back(Rect(0, kEdge * 0.55, 100, 1.2));
  return Clip(name, {ArtFrame{{ShapeItem({strip, line})}}});
}

// A corner square with its origin at the box corner it stands for.
ArtSymbol Corner(const std::string& name, double sx, double sy) {
  const double x = sx < 0 ? -kEdge : 0, y = sy < 0 ? -kEdge : 0;
  ShapePath plate = Gradient(0x4A2A08, 0xE8C070, x, y, x + kEdge, y + kEdge, 0);
  plate.commands.push_back(Rect(x, y, kEdge, kEdge));
  ShapePath rivet = Gradient(0xFFF4C0, 0x906010, x + 2, y + 2, x + 8, y + 8, 0);
  rivet.commands.push_back(PathCommand{PathCommand::Op::Circle, x + kEdge / 2, y + kEdge / 2, 2.6});
  return Clip(name, {ArtFrame{{ShapeItem({plate, rivet})}}});
}

std::vector<ArtSymbol> UiBox() {
  std::vector<ArtSymbol> out;
  ShapePath body = Gradient(0xF8F0D8, 0xE4D4A8, 0, 0, 0, 100, 0);
  body.commands.push_back(Rect(0, 0, 100, 100));
  out.push_back(Clip("ui_box_body", {ArtFrame{{ShapeItem({body})}}}));
  out.push_back(EdgeStrip("ui_box_edge"));
  out.push_back(Corner("ui_box_corner7", 1, 1));
  out.push_back(Corner("ui_box_corner9", -1, 1));
  out.push_back(Corner("ui_box_corner3", -1, -1));
  out.push_back(Corner("ui_box_corner1", 1, -1));

  // Laid out as a 100 x 100 box; the toolkit places every part anew.
  auto at = [](double x, double y, double rot) {
    Matrix m;
    m.RotateDegrees(rot);
    m.Translate(x, y);
    return m;
  };
  ArtFrame f;
  f.items.push_back(ClipItem("ui_box_body", "body"));
  f.items.push_back(ClipItem("ui_box_edge", "c8", at(0, 0, 0)));
  f.items.push_back(ClipItem("ui_box_edge", "c6", at(100, 0, 90)));
  f.items.push_back(ClipItem("ui_box_edge", "c2", at(100, 100, 180)));
  f.items.push_back(ClipItem("ui_box_edge", "c4", at(0, 100, 270)));
  f.items.push_back(ClipItem("ui_box_corner7", "c7", at(0, 0, 0)));
  f.items.push_back(ClipItem("ui_box_corner9", "c9", at(100, 0, 0)));
  f.items.push_back(ClipItem("ui_box_corner3", "c3", at(100, 100, 0)));
  f.items.push_back(ClipItem("ui_box_corner1", "c1", at(0, 100, 0)));
  out.push_back(Clip("ui_box", {f}));
  return out;
}

ArtSymbol Black() {
  ShapePath p = Solid(0xFF000000);
  p.commands.push_back(Rect(0, 0, 10, 10));
  return Clip("black", {ArtFrame{{ShapeItem({p})}}});
}

// An empty button face, 300 x 90: the dialogs write their labels on it.
ArtSymbol ButtonFace(const std::string& name, uint32_t top, uint32_t bottom, uint32_t rim) {
  ShapePath face = Gradient(top, bottom, 0, 0, 0, 90, 4, 0xFF000000 | rim);
  face.commands.push_back(RoundRect(2, 2, 296, 86, 26));
  ShapePath gloss = Solid(0x48FFFFFF);
  gloss.commands.push_back(RoundRect(14, 8, 272, 32, 16));
  return Clip(name, {ArtFrame{{ShapeItem({face, gloss})}}});
}

// ---- cards: 268 x 435 faces with a title band, a star band, an emblem, and
// a panel the pop-ups write the description on.
uint32_t Hue(int k, double light) {
  const double h = std::fmod(k * 0.61803398875, 1.0) * 6;
  const double c = light, x = c * (1 - std::fabs(std::fmod(h, 2) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  auto byte = [](double v) { return static_cast<uint32_t>(std::lround(40 + v * 200)); };
  return (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

ArtSymbol CardBack(int k, const std::string& name) {
  const uint32_t main = Hue(k, 0.9), dark = Hue(k, 0.35);
  ShapePath frame = Gradient(main, dark, 0, 0, 268, 435, 3, 0xFF201008);
  frame.commands.push_back(RoundRect(1.5, 1.5, 265, 432, 18));
  ShapePath title = Solid(0xC0201830);
  title.commands.push_back(RoundRect(14, 20, 240, 42, 10));
  ShapePath stars = Solid(0xE0101828);
  stars.commands.push_back(RoundRect(20, 64, 228, 30, 8));
  ShapePath window = Gradient(0xFFFFFF, main, 0, 100, 0, 270, 2, 0xFF201008);
  window.commands.push_back(RoundRect(20, 100, 228, 168, 10));
  ShapePath emblem = Gradient(Hue(k + 7, 0.95), Hue(k + 7, 0.45), 84, 124, 184, 244, 3, 0xFF201008);
  for (const auto& c : Polygon(134, 184, 58, 3 + k % 6, k % 2 ? 30 : 0)) emblem.commands.push_back(c);
  ShapePath panel = Solid(0xD0181420);
  panel.commands.push_back(RoundRect(16, 274, 236, 146, 12));
  ArtFrame face{{ShapeItem({frame, title, stars, window, emblem, panel})}};
  char number[8];
  std::snprintf(number, sizeof number, "%d", k + 1);
  face.items.push_back(TextItem(number, 34, 0x201008, 134, 184));

  // The reverse: a pattern of diamonds on the card's dark colour.
  ShapePath reverse = Gradient(dark, 0x101018, 0, 0, 0, 435, 3, 0xFF201008);
  reverse.commands.push_back(RoundRect(1.5, 1.5, 265, 432, 18));
  ShapePath diamonds = Solid(0x60FFFFFF | (main & 0xFFFFFF));
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 5; ++col)
      for (const auto& c : Polygon(34 + col * 50, 38 + row * 45, 14, 4, 0, 0)) diamonds.commands.push_back(c);
  ArtFrame back{{ShapeItem({reverse, diamonds})}};
  return Clip(name, {face, back});
}

ArtSymbol Star() {
  // A five-pointed star whose bounds start at the origin.
  const double r = 20, inner = 8.2;
  auto pts = Polygon(0, 0, r, 5, inner);
  double minx = 1e9, miny = 1e9;
  for (const auto& c : pts)
    if (c.op != PathCommand::Op::Close) minx = std::min(minx, c.a), miny = std::min(miny, c.b);
  ShapePath star = Gradient(0xFFF080, 0xF0A000, 0, 0, 0, 38, 0);
  for (auto c : pts) {
    if (c.op != PathCommand::Op::Close) c.a -= minx, c.b -= miny;
    star.commands.push_back(c);
  }
  return Clip("card_star", {ArtFrame{{ShapeItem({star})}}});
}

// ---- the overhead display of the match: bars, labels and order labels, in
// the frame order the drawing of characters and structures picks them by.

// 11 frames of one 100 x 24 box: each bar in its own row (health on top, then
// mana, then stamina), 9 the characters' backing, 10 the structures'.
ArtSymbol HpBars() {
  auto bar = [](double y, double h, uint32_t top, uint32_t bottom) {
    ShapePath p = Gradient(top, bottom, 0, y, 0, y + h, 0);
    p.commands.push_back(Rect(2, y, 96, h));
    return ShapeItem({p});
  };
  const ArtItem health[] = {bar(2, 10, 0xFF7060, 0xB01810), bar(2, 10, 0xFFFFFF, 0xFFD0D0),
                            bar(2, 10, 0xFFC060, 0xD06800), bar(2, 10, 0xFFF080, 0xC0A000),
                            bar(2, 10, 0x90F070, 0x208A20), bar(2, 10, 0x90D0FF, 0x2060D0)};
  ShapePath back = Solid(0xE0101018, 1, 0xFF000000);
  back.commands.push_back(RoundRect(0, 0, 100, 24, 3));
  ShapePath rows = Solid(0xFF302830);
  rows.commands.push_back(Rect(2, 2, 96, 10));
  rows.commands.push_back(Rect(2, 14, 96, 4));
  rows.commands.push_back(Rect(2, 20, 96, 2));
  ShapePath plate = Solid(0xE0101018, 1, 0xFF000000);
  plate.commands.push_back(RoundRect(0, 0, 100, 14, 3));
  ShapePath slot = Solid(0xFF302830);
  slot.commands.push_back(Rect(2, 2, 96, 10));
  std::vector<ArtFrame> f(11);
  f[0].items = {health[0]};
  f[1].items = {bar(14, 4, 0x80B0FF, 0x1840D0)};
  f[2].items = {bar(20, 2, 0xFFF0A0, 0xD0B020)};
  f[3].items = {health[1]};
  f[4].items = {bar(14, 4, 0xE0F0FF, 0xA0C8FF)};
  for (int k = 0; k < 4; ++k) f[5 + k].items = {health[2 + k]};
  f[9].items = {ShapeItem({back, rows})};
  f[10].items = {ShapeItem({plate, slot})};
  return Clip("hp_bars", std::move(f));
}

// 64 frames: the 32 labels (placement 0, 8, 16, 24 plus one of 8 kinds), each
// in English then in the other language. A 100 x 80 tag pointing down at its
// character; the edge markers are the same tag turned by the drawing, and the
// top-edge marker points up.
ArtSymbol PlayerLabel() {
  static const char* const kEn[] = {"1P", "ALLY", "BOSS", "HIRE", "FOE", "RED", "GREEN", "ALLY"};
  static const char* const kB5[] = {"玩家", "友軍", "頭目", "招募", "敵軍", "紅軍", "綠軍", "盟軍"};
  static const uint32_t kTop[] = {0x60A8FF, 0x80C0FF, 0xD070FF, 0xA0E0FF, 0xFF8070, 0xFF8888, 0x90F090, 0xFFE0A0};
  static const uint32_t kBottom[] = {0x1048C0, 0x3070C0, 0x601090, 0x3080A0, 0xB01818, 0xA02020, 0x208A20, 0xC08020};
  std::vector<ArtFrame> frames;
  for (int place = 0; place < 4; ++place) {
    const bool up = place == 3;
    for (int kind = 0; kind < 8; ++kind) {
      for (int lang = 0; lang < 2; ++lang) {
        const double tagY = up ? 24 : 0;
        ShapePath tag = Gradient(kTop[kind], kBottom[kind], 0, tagY, 0, tagY + 56, 3, 0xFF101010);
        tag.commands.push_back(RoundRect(1.5, tagY + 1.5, 97, 53, 12));
        ShapePath tip = Gradient(kTop[kind], kBottom[kind], 0, up ? 0 : 56, 0, up ? 24 : 80, 3, 0xFF101010);
        const double base = up ? 26 : 54, point = up ? 1 : 79;
        tip.commands = {{PathCommand::Op::MoveTo, 36, base},
                        {PathCommand::Op::LineTo, 64, base},
                        {PathCommand::Op::LineTo, 50, point},
                        {PathCommand::Op::Close}};
        ArtFrame f{{ShapeItem({tip, tag})}};
        f.items.push_back(TextItem(lang ? kB5[kind] : kEn[kind], lang ? 24 : 26, 0xFFFFFF, 50, tagY + 28));
        frames.push_back(std::move(f));
      }
    }
  }
  return Clip("player_label", std::move(frames));
}

// 6 frames: come, move, go, each in English then in the other language; a
// 140 x 80 call-out pointing down.
ArtSymbol CommandLabel() {
  static const char* const kEn[] = {"COME!", "MOVE!", "GO!"};
  static const char* const kB5[] = {"跟隨!", "散開!", "前進!"};
  std::vector<ArtFrame> frames;
  for (int order = 0; order < 3; ++order) {
    for (int lang = 0; lang < 2; ++lang) {
      ShapePath box = Gradient(0xFFFFFF, 0xFFE080, 0, 0, 0, 56, 3, 0xFF403000);
      box.commands.push_back(RoundRect(1.5, 1.5, 137, 53, 16));
      ShapePath tip = Gradient(0xFFF0A0, 0xFFD040, 0, 54, 0, 80, 3, 0xFF403000);
      tip.commands = {{PathCommand::Op::MoveTo, 56, 54},
                      {PathCommand::Op::LineTo, 84, 54},
                      {PathCommand::Op::LineTo, 70, 79},
                      {PathCommand::Op::Close}};
      ArtFrame f{{ShapeItem({tip, box})}};
      f.items.push_back(TextItem(lang ? kB5[order] : kEn[order], 28, 0x402000, 70, 28));
      frames.push_back(std::move(f));
    }
  }
  return Clip("command_label", std::move(frames));
}

// ---- the fight's scene buttons: a dark disc, 100 across, with a white glyph.
ShapePath Triangle(uint32_t argb, double x0, double y0, double x1, double ymid, double y1) {
  ShapePath t = Solid(argb);
  t.commands.push_back(PathCommand{PathCommand::Op::MoveTo, x0, y0});
  t.commands.push_back(PathCommand{PathCommand::Op::LineTo, x1, ymid});
  t.commands.push_back(PathCommand{PathCommand::Op::LineTo, x0, y1});
  t.commands.push_back(PathCommand{PathCommand::Op::Close});
  return t;
}

ArtSymbol SceneButton(const std::string& name, std::vector<ShapePath> glyph) {
  ShapePath disc = Gradient(0x505868, 0x181C24, 0, 0, 0, 100, 4, 0xFFE8E8E8);
  disc.commands.push_back(PathCommand{PathCommand::Op::Circle, 50, 50, 47});
  std::vector<ShapePath> paths = {disc};
  for (auto& g : glyph) paths.push_back(std::move(g));
  return Clip(name, {ArtFrame{{ShapeItem(paths)}}});
}

std::vector<ArtSymbol> SceneButtons() {
  constexpr uint32_t kGlyph = 0xFFFFFFFF;
  ShapePath bars = Solid(kGlyph);
  bars.commands.push_back(RoundRect(32, 28, 12, 44, 3));
  bars.commands.push_back(RoundRect(56, 28, 12, 44, 3));
  ShapePath skip_bar = Solid(kGlyph);
  skip_bar.commands.push_back(RoundRect(68, 30, 8, 40, 2));
  return {
      SceneButton("button_pause", {bars}),
      SceneButton("button_play", {Triangle(kGlyph, 38, 27, 74, 50, 73)}),
      SceneButton("button_drama_skip", {Triangle(kGlyph, 26, 30, 48, 50, 70), Triangle(kGlyph, 46, 30, 68, 50, 70), skip_bar}),
      SceneButton("button_drama_play", {Triangle(kGlyph, 36, 24, 76, 50, 76)}),
  };
}

}  // namespace

ArtPackage InterfaceArtPackage() {
  ArtPackage p;
  for (auto& s : UiBox()) p.symbols.push_back(std::move(s));
  p.symbols.push_back(Black());
  p.symbols.push_back(ButtonFace("box_orange_button", 0xFFC060, 0xE06800, 0x703000));
  p.symbols.push_back(ButtonFace("box_fight_button", 0x90F070, 0x208A20, 0x0C4010));
  p.symbols.push_back(ButtonFace("box_red_button", 0xFF8070, 0xB01818, 0x500808));
  // The pause menu's buttons.
  p.symbols.push_back(ButtonFace("box_resume_button", 0x90F070, 0x208A20, 0x0C4010));
  p.symbols.push_back(ButtonFace("box_control_button", 0x80C8FF, 0x1860B0, 0x082850));
  p.symbols.push_back(ButtonFace("box_quit_button", 0xFFC060, 0xE06800, 0x703000));
  p.symbols.push_back(ButtonFace("box_restart_button", 0xFFC060, 0xE06800, 0x703000));
  p.symbols.push_back(ButtonFace("box_surrender_button", 0xFF8070, 0xB01818, 0x500808));
  p.symbols.push_back(ButtonFace("box_cancelquit_button", 0xC8C8C8, 0x606060, 0x282828));
  for (int k = 0; k < 20; ++k) {
    const std::string name = AppShell::CardSymbol(k);
    p.symbols.push_back(CardBack(k, name + "_back"));
    p.symbols.push_back(Clip(name, {ArtFrame{{ClipItem(name + "_back", "back")}}}));
  }
  p.symbols.push_back(Star());
  p.symbols.push_back(HpBars());
  p.symbols.push_back(PlayerLabel());
  p.symbols.push_back(CommandLabel());
  for (auto& b : SceneButtons()) p.symbols.push_back(std::move(b));
  for (auto& s : PadArt()) p.symbols.push_back(std::move(s));
  return p;
}

void WriteInterfaceArt(const FileSink& out) { out(PackFile{kArtPackagePath, WriteArtFile(InterfaceArtPackage())}); }

}  // namespace content
