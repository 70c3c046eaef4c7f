#include "content/PadArt.h"

#include <cmath>
#include <string>

#include "content/ArtItems.h"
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

// The command button and the two squad-mode faces (whole squad, half).
ArtSymbol CommandButton(const std::string& name, const char* const words[3]) {
  std::vector<ArtFrame> f;
  const uint32_t tops[3] = {0xF0C050, 0x70B0F0, 0x70F0A0};
  for (int i = 0; i < 3; ++i) {
    ShapePath face = Gradient(tops[i], 0x403010, 0, 0, 0, 80, 3, 0xFFE8E8E8);
    face.commands.push_back(RoundRect(2, 2, 156, 76, 20));
    f.push_back(ArtFrame{{ShapeItem({face}), TextItem(words[i], 30, 0xFFFFFF, 80, 40)}});
  }
  f.push_back(Empty());
  return Labelled(Clip(name, f), {{"bounds", 0}});
}

// A move icon: usable, then unusable.
ArtSymbol MoveIcon(int n) {
  const double hue = n * 0.618;
  const uint32_t r = static_cast<uint32_t>(128 + 120 * std::sin(hue * 6.283)) & 0xFF;
  const uint32_t g = static_cast<uint32_t>(128 + 120 * std::sin(hue * 6.283 + 2.1)) & 0xFF;
  const uint32_t b = static_cast<uint32_t>(128 + 120 * std::sin(hue * 6.283 + 4.2)) & 0xFF;
  const uint32_t bright = (r << 16) | (g << 8) | b;
  const std::string label = std::to_string(n);
  ArtFrame usable{{ShapeItem({Disc(bright, 0x202020, 50, 50, 48)}), TextItem(label, 40, 0xFFFFFF, 50, 50)}};
  ArtFrame unusable{{ShapeItem({Disc(0x808080, 0x303030, 50, 50, 48, 0xFF909090)}), TextItem(label, 40, 0xB0B0B0, 50, 50)}};
  return Labelled(Clip("button_move_" + label, {usable, unusable, Empty()}), {{"bounds", 0}});
}

// 32 fill levels, the registration point at the top-left.
ArtSymbol Gauge() {
  std::vector<ArtFrame> f;
  for (int i = 0; i < 32; ++i) {
    ShapePath back = Solid(0x40000000);
    back.commands.push_back(Rect(0, 0, 100, 100));
    ShapePath fill = Solid(0xC040A0FF);
    const double h = 100.0 * i / 31;
    fill.commands.push_back(Rect(0, 100 - h, 100, h));
    f.push_back(ArtFrame{{ShapeItem(i ? std::vector<ShapePath>{back, fill} : std::vector<ShapePath>{back})}});
  }
  f.push_back(Empty());
  return Labelled(Clip("button_move_back_percent", f), {{"bounds", 0}});
}

// The adjusting page's handles, pictures 100 across with their glyph.
ArtSymbol Handle(const std::string& name, const std::string& glyph) {
  auto bm = Bitmap::Create(100, 100, true, 0);
  Fill(*bm, Disc(0x50A0F0, 0x103060, 50, 50, 47));
  Label(*bm, glyph, 50, 50, 56, 0xFFFFFF);
  return ArtPictureSymbol(name, *bm);
}

ArtSymbol Face(const std::string& name, uint32_t top, uint32_t bottom) {
  ShapePath face = Gradient(top, bottom, 0, 0, 0, 90, 4, 0xFF202020);
  face.commands.push_back(RoundRect(2, 2, 296, 86, 26));
  return Clip(name, {ArtFrame{{ShapeItem({face})}}});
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
  for (int n = 1; n <= 38; ++n) {
    if (n != 6) out.push_back(MoveIcon(n));
  }
  out.push_back(Gauge());
  out.push_back(Handle("control_drag", "+"));
  out.push_back(Handle("control_enlarge", "^"));
  out.push_back(Handle("control_reduce", "v"));
  out.push_back(Face("box_ok_button2", 0x90F070, 0x208A20));
  return out;
}

}  // namespace content
