#include "content/HudArt.h"

#include <string>

#include "content/ArtItems.h"
#include "content/Raster.h"

namespace content {
namespace {

// 11 frames of one 100 x 24 box, each bar in its own row (health on top, then
// mana, then stamina): 0 health, 1 mana, 2 stamina, 3 health-gain flash, 4 mana
// flash, 5 to 8 the second to fifth health layers, 9 the characters' backing,
// 10 the structures'. Every frame spans the whole box, so each picture is cut
// the same.
ArtSymbol HpBars() {
  auto frame = [](std::vector<ShapePath> paths) {
    paths.insert(paths.begin(), FrameExtent(0, 0, 100, 24));
    return ArtFrame{{ShapeItem(std::move(paths))}};
  };
  auto bar = [](double y, double h, uint32_t top, uint32_t bottom) {
    ShapePath p = Gradient(top, bottom, 0, y, 0, y + h, 0);
    p.commands.push_back(Rect(2, y, 96, h));
    return p;
  };
  const ShapePath health[] = {bar(2, 10, 0xFF7060, 0xB01810), bar(2, 10, 0xFFFFFF, 0xFFD0D0),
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
  std::vector<ArtFrame> f;
  f.push_back(frame({health[0]}));
  f.push_back(frame({bar(14, 4, 0x80B0FF, 0x1840D0)}));
  f.push_back(frame({bar(20, 2, 0xFFF0A0, 0xD0B020)}));
  f.push_back(frame({health[1]}));
  f.push_back(frame({bar(14, 4, 0xE0F0FF, 0xA0C8FF)}));
  for (int k = 0; k < 4; ++k) f.push_back(frame({health[2 + k]}));
  f.push_back(frame({back, rows}));
  f.push_back(frame({plate, slot}));
  return Labelled(Clip("hp_bars", std::move(f)), {{"bounds", 0}});
}

// A soft shadow a little taller than the bars' box, drawn behind them; an
// empty frame ends the table.
ArtSymbol HpBarsBack() {
  ShapePath shadow = Solid(0x60000000);
  shadow.commands.push_back(RoundRect(0, 0, 100, 26, 5));
  return Labelled(Clip("hp_bars_back", {ArtFrame{{ShapeItem({FrameExtent(0, 0, 100, 26), shadow})}}, ArtFrame{}}),
                  {{"bounds", 0}});
}

// Frame 0 holds the box every label is cut to ("bounds"); the labels follow
// from "bmps", each in English then in the other language, and an empty frame
// ends the list.
ArtSymbol LabelList(const std::string& name, double w, double h, std::vector<ArtFrame> labels) {
  std::vector<ArtFrame> f;
  f.push_back(ArtFrame{{ShapeItem({FrameExtent(0, 0, w, h)})}});
  for (auto& l : labels) f.push_back(std::move(l));
  f.push_back(ArtFrame{});
  return Labelled(Clip(name, std::move(f)), {{"bounds", 0}, {"bmps", 1}});
}

// The 32 labels (placement 0, 8, 16, 24 plus one of 8 kinds): a 100 x 80 tag
// pointing down at its character; the edge markers are the same tag turned by
// the drawing, and the top-edge marker points up.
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
  return LabelList("player_label", 100, 80, std::move(frames));
}

// Come, move, go, each in English then in the other language; a 140 x 80
// call-out pointing down.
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
  return LabelList("command_label", 140, 80, std::move(frames));
}

// The hire bar's six faces, 100 x 120 with the origin at the top-left: 0 and 1
// the front and back of a troop in the field, 2 the front of a troop for hire
// (its price goes on the light band), 3 and 4 the automatic-hiring switch off
// and on, 5 the alliance offer (its price on the band too).
struct HireWords {
  const char* name;
  const char* autoWord;
  const char* off;
  const char* on;
  const char* ally;
};

ArtSymbol HireButtons(const HireWords& words) {
  constexpr double kW = 100, kH = 120, kBand = 90;
  auto frame = [&](std::vector<ShapePath> paths, std::vector<ArtItem> texts = {}) {
    paths.insert(paths.begin(), FrameExtent(0, 0, kW, kH));
    ArtFrame f{{ShapeItem(std::move(paths))}};
    for (auto& t : texts) f.items.push_back(std::move(t));
    return f;
  };
  auto rim = [&](uint32_t argb) {
    ShapePath p = Solid(0x00000000, 4, argb);
    p.commands.push_back(RoundRect(2, 2, kW - 4, kH - 4, 12));
    return p;
  };
  auto band = [&](uint32_t argb) {
    ShapePath p = Solid(argb);
    p.commands.push_back(RoundRect(6, kBand, kW - 12, kH - kBand - 6, 8));
    return p;
  };
  ShapePath back = Gradient(0x3868B0, 0x102040, 0, 0, 0, kH, 0);
  back.commands.push_back(RoundRect(2, 2, kW - 4, kH - 4, 12));
  ShapePath veil = Solid(0x50202020);
  veil.commands.push_back(RoundRect(2, 2, kW - 4, kH - 4, 12));
  auto plate = [&](uint32_t top, uint32_t bottom) {
    ShapePath p = Gradient(top, bottom, 0, 0, 0, kH, 4, 0xFFE8E8E8);
    p.commands.push_back(RoundRect(2, 2, kW - 4, kH - 4, 12));
    return p;
  };
  std::vector<ArtFrame> f;
  f.push_back(frame({rim(0xFFF0D070), band(0xA0000000)}));
  f.push_back(frame({back}));
  f.push_back(frame({veil, rim(0xFFB0B0B0), band(0xE8FFFFFF)}));
  f.push_back(frame({plate(0x909090, 0x404040)},
                    {TextItem(words.autoWord, 24, 0xFFFFFF, kW / 2, kH * 0.38), TextItem(words.off, 24, 0xD0D0D0, kW / 2, kH * 0.68)}));
  f.push_back(frame({plate(0x90F070, 0x207A20)},
                    {TextItem(words.autoWord, 24, 0xFFFFFF, kW / 2, kH * 0.38), TextItem(words.on, 24, 0xFFFF80, kW / 2, kH * 0.68)}));
  f.push_back(frame({plate(0x80E080, 0x106010), band(0xE8FFFFFF)}, {TextItem(words.ally, 26, 0xFFFFFF, kW / 2, kH * 0.36)}));
  return Labelled(Clip(words.name, std::move(f)), {{"bounds", 0}});
}

}  // namespace

std::vector<ArtSymbol> HudArt() {
  return {
      HpBars(),
      HpBarsBack(),
      PlayerLabel(),
      CommandLabel(),
      HireButtons({"button_hire_en", "AUTO", "OFF", "ON", "ALLY"}),
      HireButtons({"button_hire_b5", "自動", "關", "開", "結盟"}),
  };
}

}  // namespace content
