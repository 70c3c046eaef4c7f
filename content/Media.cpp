#include <algorithm>
#include <future>
#include <cmath>

#include "platform/codec/png/Png.h"

#include "content/CharacterSprites.h"
#include "content/LimbArt.h"
#include "content/Looks.h"
#include "content/Pack.h"
#include "content/Raster.h"
#include "content/Stages.h"
#include "core/G.h"
#include "core/G_Assets.h"

namespace content {
namespace {

// An avatar: the head and shoulders of the character's look before a disc of
// its colours, drawn at the size the hero pop-up shows it (45 % of a 720-pixel
// stage). Everything above the head is transparent: the pop-up lets the
// picture reach up over its title, and the results page draws its own panel
// behind it.
constexpr int kAvatar = 324;

std::shared_ptr<Bitmap> Avatar(const std::string& key) {
  const size_t cut = key.find("__");
  const std::string id = key.substr(0, cut);
  const std::string suffix = cut == std::string::npos ? "" : key.substr(cut + 2);
  const CharacterDef* def = FindCharacter(id);
  auto bm = Bitmap::Create(kAvatar, kAvatar, true, 0);
  if (!def) return bm;
  std::string app;
  if (def->kind == Kind::Soldier) app = suffix == "0" ? "a" : "b";
  else if (suffix == "3" || suffix == "4") app = suffix == "3" ? "d" : "e";
  const Look look = app.empty() ? def->look : LookFor(*def, app);
  const double c = kAvatar / 2.0;
  ShapePath disc = Gradient(Shade(look.accent, 1.15), Shade(look.top, 0.55), 0, 70, 0, kAvatar);
  disc.fill.stops = {{0, Argb(Shade(look.accent, 1.15), 0xD0)}, {1, Argb(Shade(look.top, 0.5), 0xF0)}};
  disc.stroke = {5, 0xB0FFFFFF};
  disc.commands.push_back(PathCommand{PathCommand::Op::Circle, c, 200, 128});
  Fill(*bm, disc);
  if (def->kind == Kind::Mount) {
    ShapePath body = Gradient(Shade(look.top, 1.2), Shade(look.top, 0.7), 0, 170, 0, 320, 3, 0xC0101010);
    body.commands.push_back(Ellipse(30, 180, 220, 130));
    Fill(*bm, body);
    ShapePath neck = Gradient(Shade(look.top, 1.25), Shade(look.top, 0.75), 150, 0, 250, 0, 3, 0xC0101010);
    neck.commands = {{PathCommand::Op::MoveTo, 170, 220}, {PathCommand::Op::LineTo, 200, 110},
                     {PathCommand::Op::LineTo, 250, 110}, {PathCommand::Op::LineTo, 250, 230}, {PathCommand::Op::Close}};
    Fill(*bm, neck);
    ShapePath head = Gradient(Shade(look.top, 1.3), Shade(look.top, 0.75), 0, 80, 0, 180, 3, 0xC0101010);
    head.commands.push_back(RoundRect(190, 78, 110, 70, 32));
    Fill(*bm, head);
    ShapePath mane = Solid(Argb(look.hair), 2, 0xC0101010);
    mane.commands.push_back(RoundRect(184, 70, 30, 130, 14));
    Fill(*bm, mane);
    ShapePath eye = Solid(Argb(0x101010));
    eye.commands.push_back(Ellipse(236, 96, 14, 14));
    Fill(*bm, eye);
    return bm;
  }
  ShapePath shoulders = Gradient(Shade(look.top, 0.7), Shade(look.top, 1.3), 40, 0, 284, 0, 3, 0xC0101010);
  shoulders.commands.push_back(RoundRect(46, 226, 232, 160, 70));
  Fill(*bm, shoulders);
  ShapePath stripe = Solid(Argb(look.accent));
  stripe.commands.push_back(Rect(196, 236, 20, 88));
  Fill(*bm, stripe);
  // The head limb drawn large, with the helmet where the sprite wears it; a
  // helmeted head sits lower so that the helmet's top stays inside.
  const Build b = BuildOf(*def);
  const double headH = 136, k = headH / b.shapes[0].h;
  const double hx = c - b.shapes[0].w * k / 2 + 6, hy = def->helmet ? 92 : 62;
  ShapePath neck = Gradient(Shade(look.skin, 0.8), Shade(look.skin, 1.05), 136, 0, 188, 0, 2, 0xA0101010);
  neck.commands.push_back(RoundRect(136, hy + headH * 0.8, 52, 240 - hy - headH * 0.8, 14));
  Fill(*bm, neck);
  auto head = Bitmap::Create(static_cast<int>(std::ceil(b.shapes[0].w * k)), static_cast<int>(headH), true, 0);
  DrawLimbArt(*head, 0, b.kind, look);
  Matrix at;
  at.Translate(hx, hy);
  bm->Draw(*head, at);
  if (def->helmet && b.shapes.size() > 32 && b.shapes[32].w > 0 && !b.shapes[0].j.empty() && !b.shapes[32].j.empty()) {
    const LimbShape& hs = b.shapes[32];
    auto helmet = Bitmap::Create(static_cast<int>(std::ceil(hs.w * k)), static_cast<int>(std::ceil(hs.h * k)), true, 0);
    DrawLimbArt(*helmet, 32, b.kind, look);
    const auto& top = b.shapes[0].j.back();
    Matrix hm;
    hm.Translate(hx + (top.x - hs.j[0].x) * k, hy + (top.y - hs.j[0].y) * k);
    bm->Draw(*helmet, hm);
  }
  return bm;
}

std::shared_ptr<Bitmap> Arrow(bool right) {
  auto bm = Bitmap::Create(120, 90, true, 0);
  ShapePath p = Gradient(0xFFE040, 0xF08000, 0, 0, 0, 90, 3, 0xFF402000);
  const double s = right ? 1 : -1, o = right ? 0 : 120;
  p.commands = {{PathCommand::Op::MoveTo, o + s * 6, 28},  {PathCommand::Op::LineTo, o + s * 66, 28},
                {PathCommand::Op::LineTo, o + s * 66, 6},  {PathCommand::Op::LineTo, o + s * 114, 45},
                {PathCommand::Op::LineTo, o + s * 66, 84}, {PathCommand::Op::LineTo, o + s * 66, 62},
                {PathCommand::Op::LineTo, o + s * 6, 62},  {PathCommand::Op::Close}};
  Fill(*bm, p);
  Label(*bm, "GO", 52, 45, 22, 0x402000);
  return bm;
}

std::shared_ptr<Bitmap> Count(int n) {
  auto bm = Bitmap::Create(128, 128, true, 0);
  ShapePath disc = Gradient(0xFFFFFF, 0xC0D8FF, 0, 0, 0, 128, 4, 0xFF203060);
  disc.commands.push_back(PathCommand{PathCommand::Op::Circle, 64, 64, 60});
  Fill(*bm, disc);
  Label(*bm, std::to_string(n), 64, 64, 72, 0x203060);
  return bm;
}

// The map of an act: a land shape on the sea, one colour per act. It carries
// no lettering: the top bar covers its upper edge on most stages, and the
// map's bottom bar names the act.
std::shared_ptr<Bitmap> ActMap(int act) {
  static const uint32_t land[] = {0x6AA84A, 0x4A8A3A, 0xA89060, 0xC8A870, 0xE0E8F0, 0x707078, 0xC87050, 0x505070};
  auto bm = Bitmap::Create(960, 540, false, 0xFF000000);
  VerticalGradient(*bm, 0x3A78C0, 0x1A4A88, 0, 540);
  ShapePath p = Gradient(Shade(land[act], 1.2), Shade(land[act], 0.75), 0, 0, 0, 540, 4, 0xFF3A2A1A);
  p.commands = {{PathCommand::Op::MoveTo, 80, 120},
                {PathCommand::Op::CurveTo, 240, 20 + act * 8.0, 600, 40, 860, 110},
                {PathCommand::Op::CurveTo, 940, 260, 900, 420, 760, 480},
                {PathCommand::Op::CurveTo, 520, 540 - act * 6.0, 240, 500, 110, 430},
                {PathCommand::Op::CurveTo, 30, 330, 40, 200, 80, 120},
                {PathCommand::Op::Close}};
  Fill(*bm, p);
  return bm;
}

}  // namespace

void WriteMediaPictures(const FileSink& out) {
  // Avatars are drawn side by side (they draw no text); every picture is
  // handed on in the registry's order.
  std::vector<std::pair<std::string, std::future<std::vector<uint8_t>>>> pictures;
  auto now = [](std::shared_ptr<Bitmap> bm) {
    std::promise<std::vector<uint8_t>> p;
    p.set_value(EncodePng(*bm));
    return p.get_future();
  };
  for (const auto& m : G_Assets::Members()) {
    if (m.kind != G_Assets::Kind::Picture) continue;
    const std::string name = m.name;
    if (name.rfind("_bg_", 0) == 0) {
      const std::string id = name.substr(4);
      auto bm = StagePreview(id, 240, 94);
      Label(*bm, id, 120, 84, 10, 0xFFFFFF);
      pictures.emplace_back(name, now(bm));
    } else if (name.rfind("_ava_", 0) == 0) {
      pictures.emplace_back(name, std::async(std::launch::async, [key = name.substr(5)] { return EncodePng(*Avatar(key)); }));
    } else if (name == G_Assets::goGoGo_LeftCls || name == G_Assets::goGoGo_RightCls) {
      pictures.emplace_back(name, now(Arrow(name == G_Assets::goGoGo_RightCls)));
    } else if (name.rfind("clear", 0) == 0) {
      pictures.emplace_back(name, now(Count(name[5] - '0')));
    } else if (name.rfind("_map", 0) == 0) {
      pictures.emplace_back(name, now(ActMap(name[4] - '0')));
    }
  }
  for (auto& [name, png] : pictures) out(PackFile{G_Assets::PicturePath(name), png.get()});
}

}  // namespace content
