#include "content/PadArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ArtItems.h"
#include "content/ButtonIcons.h"
#include "content/MoveIcons.h"
#include "content/Raster.h"

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The stick picture is 310 units square; its ring the central 240.
constexpr double kStick = 310, kRingLeft = 35, kRing = 240;

ArtFrame Empty() { return ArtFrame{}; }

ShapePath Disc(uint32_t top, uint32_t bottom, double cx, double cy, double r, uint32_t rim = 0xFFE8E8E8) {
  ShapePath d = Gradient(top, bottom, cx, cy - r, cx, cy + r, 3, rim);
  d.commands.push_back(PathCommand{PathCommand::Op::Circle, cx, cy, r});
  return d;
}

// An arrow from the centre of the ring towards angle `a` (radians, 0 right).
ShapePath Arrow(double a, uint32_t argb) {
  const double c = kStick / 2, r = kRing * 0.36;
  ShapePath p = Solid(argb);
  auto at = [&](double rr, double da) {
    return std::pair{c + rr * std::cos(a + da), c + rr * std::sin(a + da)};
  };
  const auto tip = at(r, 0), l = at(r * 0.45, 0.6), rt = at(r * 0.45, -0.6);
  p.commands.push_back(PathCommand{PathCommand::Op::MoveTo, tip.first, tip.second});
  p.commands.push_back(PathCommand{PathCommand::Op::LineTo, l.first, l.second});
  p.commands.push_back(PathCommand{PathCommand::Op::LineTo, rt.first, rt.second});
  p.commands.push_back(PathCommand{PathCommand::Op::Close});
  return p;
}

ArtSymbol Stick() {
  std::vector<ArtFrame> f;
  const double c = kStick / 2;
  // 0 first picture, 1..8 up clockwise to up-left, 9 at rest.
  for (int i = 0; i < 10; ++i) {
    std::vector<ShapePath> paths = {FrameExtent(0, 0, kStick, kStick), Disc(0x606878, 0x202430, c, c, kRing / 2)};
    double kx = c, ky = c;
    if (i >= 1 && i <= 8) {
      const double a = -kPi / 2 + (i - 1) * kPi / 4;
      kx += kRing * 0.28 * std::cos(a);
      ky += kRing * 0.28 * std::sin(a);
      paths.push_back(Arrow(a, 0xC0FFFFFF));
    }
    paths.push_back(Disc(0xF0F0F0, 0x9098A8, kx, ky, kRing * 0.2));
    f.push_back(ArtFrame{{ShapeItem(paths)}});
  }
  f.push_back(Empty());
  const int bounds2 = static_cast<int>(f.size());
  f.push_back(ArtFrame{{ShapeItem({FrameExtent(kRingLeft, kRingLeft, kRing, kRing)})}});
  f.push_back(Empty());
  const int b2 = static_cast<int>(f.size());
  const char* words[] = {"CMD", "SQUAD"};
  for (const char* w : words) {
    ArtFrame fr{{ShapeItem({FrameExtent(kRingLeft, kRingLeft, kRing, kRing), Disc(0xE0A040, 0x804010, c, c, kRing / 2)})}};
    fr.items.push_back(TextItem(w, 44, 0xFFFFFF, c, c));
    f.push_back(fr);
  }
  f.push_back(Empty());
  const int bounds3 = static_cast<int>(f.size());
  f.push_back(ArtFrame{{ShapeItem({FrameExtent(kRingLeft, kRingLeft, kRing, kRing)})}});
  f.push_back(Empty());
  const int b3 = static_cast<int>(f.size());
  // 0 free move, 1 go right, 2 come, 3 go left.
  const std::vector<std::vector<double>> orders = {{0, kPi / 2, kPi, -kPi / 2}, {0}, {kPi / 2}, {kPi}};
  for (const auto& dirs : orders) {
    std::vector<ShapePath> paths = {FrameExtent(kRingLeft, kRingLeft, kRing, kRing)};
    for (double a : dirs) paths.push_back(Arrow(a, 0xFFFFF080));
    f.push_back(ArtFrame{{ShapeItem(paths)}});
  }
  f.push_back(Empty());
  return Labelled(Clip("stick", f), {{"bounds", 0}, {"bounds2", bounds2}, {"b2_pic", b2}, {"bounds3", bounds3},
                                     {"b3_pic", b3}});
}

// A round button 100 across with its letter.
ArtSymbol RoundButton(const std::string& name, const std::string& letter, uint32_t top, uint32_t bottom) {
  ArtFrame fr{{ShapeItem({Disc(top, bottom, 50, 50, 48)}), TextItem(letter, 46, 0xFFFFFF, 50, 50)}};
  return Labelled(Clip(name, {fr, Empty()}), {{"bounds", 0}});
}

// The command button and the two squad-mode faces (whole squad, half). The
// pad draws them at 0.3 of the stick's scale, so the face is 340 x 170 to come
// out about as wide as the attack button (0.6 in at the stick's largest ring).
constexpr double kCmdW = 340, kCmdH = 170;

ArtSymbol CommandButton(const std::string& name, const char* const words[3]) {
  std::vector<ArtFrame> f;
  const uint32_t tops[3] = {0xF0C050, 0x70B0F0, 0x70F0A0};
  const uint32_t bottoms[3] = {0x804810, 0x184880, 0x186830};
  for (int i = 0; i < 3; ++i) {
    ShapePath face = Gradient(tops[i], bottoms[i], 0, 0, 0, kCmdH, 7, 0xFFE8E8E8);
    face.commands.push_back(RoundRect(4, 4, kCmdW - 8, kCmdH - 8, 44));
    ShapePath gloss = Solid(0x40FFFFFF);
    gloss.commands.push_back(RoundRect(26, 14, kCmdW - 52, 54, 27));
    ArtFrame fr{{ShapeItem({face, gloss})}};
    fr.items.push_back(TextItem(words[i], 92, 0x301800, kCmdW / 2 + 3, kCmdH / 2 + 4));
    fr.items.push_back(TextItem(words[i], 92, 0xFFFFFF, kCmdW / 2, kCmdH / 2));
    f.push_back(fr);
  }
  f.push_back(Empty());
  return Labelled(Clip(name, f), {{"bounds", 0}});
}

// 32 fill levels of the round face the move button shows over it: level i
// fills the disc from the bottom up to i/31 of its height. The pad stretches a
// level's picture upwards from its bottom line, so nothing lies above the fill.
ArtSymbol Gauge() {
  constexpr double kR = 50;
  std::vector<ArtFrame> f;
  for (int i = 0; i < 32; ++i) {
    std::vector<ShapePath> paths = {FrameExtent(0, 0, 100, 100)};
    const double top = 100.0 * (31 - i) / 31;
    if (i > 0) {
      // The disc's part below `top`: its chord, then the arc under it.
      const double a0 = std::asin(std::clamp((top - kR) / kR, -1.0, 1.0)), a1 = kPi - a0;
      ShapePath fill = Gradient(0x80E8FF, 0x1878E0, 0, top, 0, 100, 0);
      fill.fill.stops = {{0, 0xF090F0FF}, {1, 0xF01060D0}};
      const int steps = 40;
      for (int k = 0; k <= steps; ++k) {
        const double a = a0 + (a1 - a0) * k / steps;
        fill.commands.push_back(PathCommand{k ? PathCommand::Op::LineTo : PathCommand::Op::MoveTo,
                                            kR + kR * std::cos(a), kR + kR * std::sin(a)});
      }
      fill.commands.push_back(PathCommand{PathCommand::Op::Close});
      paths.push_back(fill);
      ShapePath level = Solid(0xE0FFFFFF);
      const double w = 2 * kR * std::cos(a0);
      if (i < 31) level.commands.push_back(RoundRect(kR - w / 2 + 4, top - 1.5, std::max(0.0, w - 8), 3, 1.5));
      if (!level.commands.empty()) paths.push_back(level);
    }
    f.push_back(ArtFrame{{ShapeItem(paths)}});
  }
  f.push_back(Empty());
  return Labelled(Clip("button_move_back_percent", f), {{"bounds", 0}});
}

// The adjusting page's handles, pictures 100 across: a move cross, and a
// magnifier with a plus or a minus. The page puts the size handles 1.2 handle
// sizes below-left and below-right of the drag handle, or mirrored above it;
// their discs keep to the inner side of their pictures, midway up so that the
// mirror shows them alike, and at the default layout stay off the jump, guard
// and command buttons.
constexpr double kDragR = 30, kSizeR = 22, kSizeX = 27, kSizeY = 50;

ShapePath ArrowHead(double cx, double cy, double a, double len, double half) {
  ShapePath p = Solid(0xFFFFFFFF, 1.5, 0xC0102040);
  const double ux = std::cos(a), uy = std::sin(a);
  p.commands = {{PathCommand::Op::MoveTo, cx + ux * len, cy + uy * len},
                {PathCommand::Op::LineTo, cx - uy * half, cy + ux * half},
                {PathCommand::Op::LineTo, cx + uy * half, cy - ux * half},
                {PathCommand::Op::Close}};
  return p;
}

ArtSymbol DragHandle() {
  auto bm = Bitmap::Create(100, 100, true, 0);
  const double k = kDragR / 46, c = 50;
  Fill(*bm, Disc(0x50A0F0, 0x103060, c, c, kDragR, 0xFFF0F0F0));
  ShapePath bars = Solid(0xFFFFFFFF, 1.5, 0xC0102040);
  bars.commands.push_back(RoundRect(c - 6 * k, c - 24 * k, 12 * k, 48 * k, 4 * k));
  bars.commands.push_back(RoundRect(c - 24 * k, c - 6 * k, 48 * k, 12 * k, 4 * k));
  Fill(*bm, bars);
  for (int i = 0; i < 4; ++i) {
    const double a = i * kPi / 2;
    Fill(*bm, ArrowHead(c + 22 * k * std::cos(a), c + 22 * k * std::sin(a), a, 14 * k, 11 * k));
  }
  return ArtPictureSymbol("control_drag", *bm);
}

ArtSymbol SizeHandle(const std::string& name, bool enlarge) {
  auto bm = Bitmap::Create(100, 100, true, 0);
  // The enlarge handle stands left of the drag handle, the reduce handle right.
  const double cx = enlarge ? 50 + kSizeX : 50 - kSizeX, cy = kSizeY, k = kSizeR / 46;
  Fill(*bm, Disc(enlarge ? 0x60D070 : 0xF09050, enlarge ? 0x106020 : 0x803010, cx, cy, kSizeR, 0xFFF0F0F0));
  auto at = [&](double x, double y) { return std::pair{cx + (x - 50) * k, cy + (y - 50) * k}; };
  ShapePath handle = Solid(0xFFFFFFFF, 1.5, 0xC0102040);
  for (auto [x, y] : {std::pair{56.0, 62.0}, {62, 56}, {80, 74}, {74, 80}}) {
    const auto [px, py] = at(x, y);
    handle.commands.push_back(PathCommand{handle.commands.empty() ? PathCommand::Op::MoveTo : PathCommand::Op::LineTo, px, py});
  }
  handle.commands.push_back(PathCommand{PathCommand::Op::Close});
  Fill(*bm, handle);
  const auto [lx, ly] = at(43, 43);
  ShapePath lens = Solid(0x50FFFFFF, 7 * k, 0xFFFFFFFF);
  lens.commands.push_back(PathCommand{PathCommand::Op::Circle, lx, ly, 20 * k});
  Fill(*bm, lens);
  ShapePath sign = Solid(0xFFFFFFFF);
  sign.commands.push_back(RoundRect(lx - 12 * k, ly - 3 * k, 24 * k, 6 * k, 2 * k));
  if (enlarge) sign.commands.push_back(RoundRect(lx - 3 * k, ly - 12 * k, 6 * k, 24 * k, 2 * k));
  Fill(*bm, sign);
  return ArtPictureSymbol(name, *bm);
}

}  // namespace

std::vector<ArtSymbol> PadArt() {
  std::vector<ArtSymbol> out;
  out.push_back(Stick());
  out.push_back(RoundButton("button_a", "A", 0xF06060, 0x801010));
  out.push_back(RoundButton("button_j", "J", 0x60C0F0, 0x104080));
  out.push_back(RoundButton("button_g", "G", 0x70E070, 0x106010));
  const char* const en[3] = {"CMD", "ALL", "HALF"};
  const char* const b5[3] = {"CMD", "ALL", "1/2"};
  out.push_back(CommandButton("button_command_en", en));
  out.push_back(CommandButton("button_command_b5", b5));
  for (auto& icon : MoveIcons()) out.push_back(std::move(icon));
  out.push_back(Gauge());
  out.push_back(DragHandle());
  out.push_back(SizeHandle("control_enlarge", true));
  out.push_back(SizeHandle("control_reduce", false));
  // Its label stands at 0.6 of the width; the check mark takes the left fifth.
  out.push_back(ButtonFace("box_ok_button2", 0x90F070, 0x208A20, 0x0C4010, ButtonIconPaths(ButtonIcon::Check, 38, 24, 0x0C4010)));
  return out;
}

}  // namespace content
