// The options page's art, drawn from arithmetic alone like the rest of the
// interface art. The notice faces also serve the notice page, which writes
// its caption right of the icon (centred at 58% of the width).
#include "content/OptionsArt.h"

#include <cmath>

#include "content/ArtItems.h"
#include "content/Raster.h"

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// 200 x 90: the orange face of the dialogs, shorter, for a word or two.
ArtSymbol OrangeShortButton() {
  ShapePath face = Gradient(0xFFC060, 0xE06800, 0, 0, 0, 90, 4, 0xFF703000);
  face.commands.push_back(RoundRect(2, 2, 196, 86, 26));
  ShapePath gloss = Solid(0x48FFFFFF);
  gloss.commands.push_back(RoundRect(12, 8, 176, 32, 16));
  return Clip("box_orange_short_button", {ArtFrame{{ShapeItem({face, gloss})}}});
}

// A globe in the left fifth of a 300 x 90 face: a disc with two meridians and a parallel.
std::vector<ShapePath> Globe(uint32_t well) {
  ShapePath disc = Solid(kWhite);
  disc.commands.push_back(PathCommand{PathCommand::Op::Circle, 40, 45, 25});
  ShapePath lines;
  lines.fill.kind = Fill::Kind::None;
  lines.stroke = Stroke{3, 0xFF000000 | well};
  lines.commands.push_back(Ellipse(29, 21, 22, 48));
  lines.commands.push_back(Rect(16, 44, 48, 0.5));
  lines.commands.push_back(Rect(20, 32, 40, 0.5));
  lines.commands.push_back(Rect(20, 57, 40, 0.5));
  return {disc, lines};
}

// A megaphone in the left fifth of a 300 x 90 face.
std::vector<ShapePath> Megaphone() {
  ShapePath horn = Poly(Solid(kWhite), {{18, 36}, {34, 36}, {60, 20}, {60, 70}, {34, 54}, {18, 54}});
  ShapePath handle = Solid(kWhite);
  handle.commands.push_back(RoundRect(26, 52, 10, 18, 3));
  return {horn, handle};
}

ArtSymbol NoticeFace(const std::string& name, uint32_t top, uint32_t bottom, uint32_t rim, std::vector<ShapePath> icon) {
  ShapePath face = Gradient(top, bottom, 0, 0, 0, 90, 4, 0xFF000000 | rim);
  face.commands.push_back(RoundRect(2, 2, 296, 86, 26));
  ShapePath gloss = Solid(0x48FFFFFF);
  gloss.commands.push_back(RoundRect(14, 8, 272, 32, 16));
  ShapePath well = Solid(0x30000000);
  well.commands.push_back(RoundRect(10, 10, 60, 70, 20));
  std::vector<ShapePath> paths = {face, gloss, well};
  paths.insert(paths.end(), icon.begin(), icon.end());
  return Clip(name, {ArtFrame{{ShapeItem(std::move(paths))}}});
}

// 100 x 100 icons on a round plate; frame 0 is "bounds".
ArtSymbol RowIcon(const std::string& name, std::vector<ShapePath> glyph) {
  ShapePath plate = Gradient(0x6A7890, 0x222A38, 0, 0, 0, 100, 3, 0xFFF0F0F0);
  plate.commands.push_back(PathCommand{PathCommand::Op::Circle, 50, 50, 47});
  std::vector<ShapePath> paths = {plate};
  paths.insert(paths.end(), glyph.begin(), glyph.end());
  return Labelled(Clip(name, {ArtFrame{{ShapeItem(std::move(paths))}}}), {{"bounds", 0}});
}

ArtSymbol SfxIcon() {
  ShapePath speaker = Poly(Solid(kWhite), {{22, 40}, {36, 40}, {54, 24}, {54, 76}, {36, 60}, {22, 60}});
  ShapePath waves;
  waves.fill.kind = Fill::Kind::None;
  waves.stroke = Stroke{5, kWhite};
  for (double r : {12.0, 22.0}) {
    // An arc right of the cone, as a run of short lines.
    for (int i = 0; i <= 8; ++i) {
      const double a = -kPi / 4 + kPi / 2 * i / 8;
      waves.commands.push_back(PathCommand{i ? PathCommand::Op::LineTo : PathCommand::Op::MoveTo,
                                           58 + r * std::cos(a), 50 + r * std::sin(a)});
    }
  }
  return RowIcon("icon_sfx", {speaker, waves});
}

ArtSymbol BgmIcon() {
  ShapePath notes = Solid(kWhite);
  notes.commands.push_back(Ellipse(24, 62, 20, 15));
  notes.commands.push_back(Ellipse(56, 56, 20, 15));
  notes.commands.push_back(Rect(39, 28, 5, 42));
  notes.commands.push_back(Rect(71, 22, 5, 42));
  ShapePath beam = Poly(Solid(kWhite), {{39, 28}, {76, 20}, {76, 30}, {39, 38}});
  return RowIcon("icon_bgm", {notes, beam});
}

ArtSymbol LanguageIcon() {
  // Two speech bubbles, one behind the other, with a letter each.
  ShapePath back = Solid(0xFFB8D8F8);
  back.commands.push_back(RoundRect(40, 20, 42, 32, 8));
  ShapePath front = Solid(kWhite);
  front.commands.push_back(RoundRect(18, 40, 44, 32, 8));
  ShapePath tail = Poly(Solid(kWhite), {{26, 70}, {38, 70}, {24, 82}});
  ArtSymbol s = RowIcon("icon_language", {back, front, tail});
  s.frames[0].items.push_back(TextItem("A", 22, 0x222A38, 40, 56));
  s.frames[0].items.push_back(TextItem("x", 18, 0x222A38, 64, 35));
  return s;
}

}  // namespace

std::vector<ArtSymbol> OptionsArt() {
  return {OrangeShortButton(),
          NoticeFace("box_announcement_button", 0x80C8FF, 0x1860B0, 0x082850, Globe(0x1860B0)),
          NoticeFace("box_announcement_button2", 0xFFC060, 0xE06800, 0x703000, Megaphone()),
          SfxIcon(),
          BgmIcon(),
          LanguageIcon()};
}

}  // namespace content
