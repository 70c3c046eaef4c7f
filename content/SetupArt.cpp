// The card faces and the game setup's art, drawn from arithmetic alone like
// the rest of the interface art.
#include "content/SetupArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ArtItems.h"
#include "content/Raster.h"
#include "shell/AppShell.h"

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<PathCommand> Polygon(double cx, double cy, double r, int points, double inner = 0) {
  std::vector<PathCommand> c;
  const int n = inner > 0 ? points * 2 : points;
  for (int i = 0; i < n; ++i) {
    const double rr = inner > 0 && i % 2 ? inner : r;
    const double a = -kPi / 2 + 2 * kPi * i / n;
    c.push_back(PathCommand{i ? PathCommand::Op::LineTo : PathCommand::Op::MoveTo, cx + rr * std::cos(a),
                            cy + rr * std::sin(a)});
  }
  c.push_back(PathCommand{PathCommand::Op::Close});
  return c;
}

// Card k's colour at a lightness: the golden-ratio walk round the hue circle
// keeps neighbouring cards apart.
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

// One face of card k, `height` high on 268 across: the name band centred at
// `name_y`, the star band at `stars_y`, the emblem window, and the panel the
// tall face keeps for the description.
ArtFrame CardFace(int k, double height, double name_y, double stars_y, bool panel) {
  const uint32_t main = Hue(k, 0.9), dark = Hue(k, 0.35);
  ShapePath frame = Gradient(main, dark, 0, 0, 268, height, 3, 0xFF201008);
  frame.commands.push_back(RoundRect(1.5, 1.5, 265, height - 3, 18));
  ShapePath title = Solid(0xC0201830);
  title.commands.push_back(RoundRect(14, name_y - 21, 240, 42, 10));
  ShapePath stars = Solid(0xE0101828);
  stars.commands.push_back(RoundRect(20, stars_y - 16, 228, 32, 8));
  const double top = stars_y + 22, bottom = panel ? 268 : height - 16;
  ShapePath window = Gradient(0xFFFFFF, main, 0, top, 0, bottom, 2, 0xFF201008);
  window.commands.push_back(RoundRect(20, top, 228, bottom - top, 10));
  const double cy = (top + bottom) / 2, r = std::min(58.0, (bottom - top) * 0.36);
  ShapePath emblem = Gradient(Hue(k + 7, 0.95), Hue(k + 7, 0.45), 134 - r, cy - r, 134 + r, cy + r, 3, 0xFF201008);
  for (const auto& c : Polygon(134, cy, r, 3 + k % 6, k % 2 ? r * 0.52 : 0)) emblem.commands.push_back(c);
  std::vector<ShapePath> paths = {frame, title, stars, window, emblem};
  if (panel) {
    ShapePath desc = Solid(0xD0181420);
    desc.commands.push_back(RoundRect(16, 274, 236, 146, 12));
    paths.push_back(desc);
  }
  ArtFrame face{{ShapeItem(paths)}};
  face.items.push_back(TextItem(std::to_string(k + 1), r * 0.6, 0x201008, 134, cy));
  return face;
}

// The face of no card: a plain grey card whose middle the page writes on.
ArtFrame NoCardFace(double height) {
  ShapePath frame = Gradient(0x9098A0, 0x40464C, 0, 0, 0, height, 3, 0xFF202428);
  frame.commands.push_back(RoundRect(1.5, 1.5, 265, height - 3, 18));
  ShapePath inner = Solid(0x50000000, 2, 0x80E0E4E8);
  inner.commands.push_back(RoundRect(18, 18, 232, height - 36, 12));
  return ArtFrame{{ShapeItem({frame, inner})}};
}

void AddCard(std::vector<ArtSymbol>& out, const std::string& name, ArtFrame tall, ArtFrame short_face) {
  out.push_back(Clip(name + "_back", {std::move(tall), std::move(short_face)}));
  out.push_back(Clip(name, {ArtFrame{{ClipItem(name + "_back", "back")}}}));
}

// 100 x 130: a dark slot with a gold rim; the page stretches `box` to the slot.
std::vector<ArtSymbol> SlotFrame() {
  ShapePath rim = Gradient(0xF8D878, 0x8A5A10, 0, 0, 0, 130, 3, 0xFF3A2408);
  rim.commands.push_back(RoundRect(1.5, 1.5, 97, 127, 9));
  ShapePath well = Gradient(0x384050, 0x10141C, 0, 6, 0, 124, 0);
  well.commands.push_back(RoundRect(6, 6, 88, 118, 6));
  return {Clip("select_char_box_b_box", {ArtFrame{{ShapeItem({rim, well})}}}),
          Clip("select_char_box_b", {ArtFrame{{ClipItem("select_char_box_b_box", "box")}}})};
}

// 60 x 80 arrow heads, pointing right (next) or left (previous).
ArtSymbol Arrow(const std::string& name, bool right) {
  auto x = [right](double v) { return right ? v : 60 - v; };
  ShapePath head = Gradient(0xFFD070, 0xD06000, 0, 0, 0, 80, 3, 0xFF502000);
  head = Poly(std::move(head), {{x(4), 4}, {x(56), 40}, {x(4), 76}, {x(16), 40}});
  return Clip(name, {ArtFrame{{ShapeItem({head})}}});
}

}  // namespace

std::vector<ArtSymbol> SetupArt() {
  std::vector<ArtSymbol> out;
  AddCard(out, AppShell::CardSymbol(-1), NoCardFace(435), NoCardFace(305));
  for (int k = 0; k < 20; ++k) {
    AddCard(out, AppShell::CardSymbol(k), CardFace(k, 435, 41, 78.5, true), CardFace(k, 305, 46, 88.5, false));
  }
  for (auto& s : SlotFrame()) out.push_back(std::move(s));
  out.push_back(Arrow("stage_arrow", true));
  out.push_back(Arrow("stage_arrow2", false));
  return out;
}

}  // namespace content
