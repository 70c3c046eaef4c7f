#include <algorithm>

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

// An avatar: the head and shoulders of the character's look on a coloured disc.
std::shared_ptr<Bitmap> Avatar(const std::string& key) {
  const size_t cut = key.find("__");
  const std::string id = key.substr(0, cut);
  const std::string suffix = cut == std::string::npos ? "" : key.substr(cut + 2);
  const CharacterDef* def = FindCharacter(id);
  auto bm = Bitmap::Create(96, 96, true, 0);
  if (!def) return bm;
  std::string app;
  if (def->kind == Kind::Soldier) app = suffix == "0" ? "a" : "b";
  else if (suffix == "3" || suffix == "4") app = suffix == "3" ? "d" : "e";
  const Look look = app.empty() ? def->look : LookFor(*def, app);
  ShapePath disc = Gradient(Shade(look.accent, 1.1), Shade(look.top, 0.5), 0, 0, 0, 96);
  disc.commands.push_back(RoundRect(2, 2, 92, 92, 18));
  Fill(*bm, disc);
  if (def->kind == Kind::Mount) {
    ShapePath body = Gradient(Shade(look.top, 1.2), Shade(look.top, 0.7), 0, 20, 0, 80);
    body.commands.push_back(Ellipse(10, 40, 70, 40));
    Fill(*bm, body);
    ShapePath head = Gradient(Shade(look.top, 1.2), Shade(look.top, 0.7), 60, 0, 90, 0);
    head.commands.push_back(RoundRect(58, 14, 26, 44, 12));
    Fill(*bm, head);
    return bm;
  }
  ShapePath shoulders = Gradient(Shade(look.top, 0.7), Shade(look.top, 1.3), 10, 0, 86, 0);
  shoulders.commands.push_back(RoundRect(14, 62, 68, 46, 20));
  Fill(*bm, shoulders);
  const Build b = BuildOf(*def);
  const auto png = DrawLimbPng(b.shapes[0], 0, b.kind, look);
  const png::Picture head = png::Decode(png);
  auto hb = Bitmap::Create(head.width, head.height, true, 0);
  for (int y = 0; y < head.height; ++y)
    for (int x = 0; x < head.width; ++x) hb->SetPixel32(x, y, head.pixels[static_cast<size_t>(y) * head.width + x]);
  Matrix m;
  const double s = 56.0 / std::max(head.width, head.height);
  m.Scale(s, s);
  m.Translate(48 - head.width * s / 2, 12);
  bm->Draw(*hb, m, nullptr, BlendMode::Normal, nullptr, true);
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

// The map of an act: a land shape on the sea, one colour per act.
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
  Label(*bm, "ACT " + std::to_string(act + 1), 480, 60, 36, 0xFFFFFF);
  return bm;
}

}  // namespace

void WriteMediaPictures(const FileSink& out) {
  auto emit = [&](const std::string& member, const Bitmap& bm) {
    out(PackFile{G_Assets::PicturePath(member), EncodePng(bm)});
  };
  for (const auto& m : G_Assets::Members()) {
    if (m.kind != G_Assets::Kind::Picture) continue;
    const std::string name = m.name;
    if (name.rfind("_bg_", 0) == 0) {
      const std::string id = name.substr(4);
      auto bm = StagePreview(id, 240, 94);
      Label(*bm, id, 120, 84, 10, 0xFFFFFF);
      emit(name, *bm);
    } else if (name.rfind("_ava_", 0) == 0) {
      emit(name, *Avatar(name.substr(5)));
    } else if (name == G_Assets::goGoGo_LeftCls || name == G_Assets::goGoGo_RightCls) {
      emit(name, *Arrow(name == G_Assets::goGoGo_RightCls));
    } else if (name.rfind("clear", 0) == 0) {
      emit(name, *Count(name[5] - '0'));
    } else if (name.rfind("_map", 0) == 0) {
      emit(name, *ActMap(name[4] - '0'));
    }
  }
}

}  // namespace content
