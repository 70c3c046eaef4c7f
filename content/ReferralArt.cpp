// The referral pages' art: the keypad, the cancel button, the code box's
// separator, the share picture's background and the share buttons.
#include "content/ReferralArt.h"

#include <string>

#include "content/ArtItems.h"
#include "content/Raster.h"

namespace content {
namespace {

constexpr uint32_t kKeyText = 0xFFFFFF;

// 300 x 320: twelve cells of 100 x 80, 7 8 9 / 4 5 6 / 1 2 3 / 0 (two cells)
// and delete; frame 1 lights one cell, frame 2 the wide zero key, both drawn
// from the keypad's origin.
ArtSymbol Numpad() {
  ArtFrame pad;
  ShapePath back = Gradient(0x2A3040, 0x141820, 0, 0, 0, 320, 0);
  back.commands.push_back(RoundRect(0, 0, 300, 320, 14));
  pad.items.push_back(ShapeItem({back}));
  auto key = [&](double x, double y, double w) {
    ShapePath k = Gradient(0x4C5670, 0x262C3A, 0, y + 4, 0, y + 76, 2, 0xFF8090B0);
    k.commands.push_back(RoundRect(x + 5, y + 5, w - 10, 70, 12));
    pad.items.push_back(ShapeItem({k}));
  };
  const char* rows[3][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      key(c * 100, r * 80, 100);
      pad.items.push_back(TextItem(rows[r][c], 40, kKeyText, c * 100 + 50, r * 80 + 40));
    }
  }
  key(0, 240, 200);
  pad.items.push_back(TextItem("0", 40, kKeyText, 100, 280));
  key(200, 240, 100);
  // Delete: a left-pointing tag with a cross in it.
  ShapePath tag = Poly(Solid(0xFFFFFFFF), {{222, 280}, {236, 264}, {278, 264}, {278, 296}, {236, 296}});
  pad.items.push_back(ShapeItem({tag}));
  ShapePath bar = Solid(0xFF262C3A);
  bar.commands.push_back(RoundRect(-10, -2.5, 20, 5, 2));
  for (double turn : {45.0, -45.0}) {
    Matrix m;
    m.RotateDegrees(turn);
    m.Translate(256, 280);
    pad.items.push_back(ShapeItem({bar}, m));
  }
  auto light = [](double w) {
    ShapePath l = Solid(0x70FFE080, 3, 0xFFFFE080);
    l.commands.push_back(RoundRect(5, 5, w - 10, 70, 12));
    return ArtFrame{{ShapeItem({l})}};
  };
  return Clip("numpad", {pad, light(100), light(200)});
}

// 2 x 40: a soft light line between two cells of the code box.
ArtSymbol CodeSeparator() {
  ShapePath line;
  line.fill.kind = Fill::Kind::Linear;
  line.fill.stops = {{0, 0x00FFE0C0}, {0.5, 0xC0FFE0C0}, {1, 0x00FFE0C0}};
  line.fill.x0 = line.fill.x1 = 1;
  line.fill.y0 = 0;
  line.fill.y1 = 40;
  line.commands.push_back(Rect(0.5, 0, 1, 40));
  ShapePath extent = FrameExtent(0, 0, 2, 40);
  return Clip("code_backs", {ArtFrame{{ShapeItem({extent, line})}}});
}

// 800 x 600: the game's name over a dusk sky and a row of fighters' shadows;
// the lower 22 % stays plain for the sentence and the code box.
ArtSymbol ShareBack() {
  auto bm = Bitmap::Create(800, 600, false, 0xFF000000);
  VerticalGradient(*bm, 0xF0A048, 0x402050, 0, 470);
  VerticalGradient(*bm, 0x201828, 0x100C14, 470, 600);
  ShapePath sun = Solid(0xC0FFE8A0);
  sun.commands.push_back(PathCommand{PathCommand::Op::Circle, 400, 330, 110});
  Fill(*bm, sun);
  ShapePath ground = Solid(0xFF1C1420);
  ground.commands.push_back(Rect(0, 420, 800, 50));
  Fill(*bm, ground);
  for (int k = 0; k < 5; ++k) {
    const double x = 120 + k * 140, h = k == 2 ? 170 : 130;
    ShapePath body = Solid(0xFF1C1420), head = Solid(0xFF1C1420);
    body.commands.push_back(Ellipse(x - 22, 420 - h + 40, 44, h - 40));
    head.commands.push_back(PathCommand{PathCommand::Op::Circle, x, 420 - h + 22, 22});
    Fill(*bm, body);
    Fill(*bm, head);
  }
  Label(*bm, "KORDAVINE", 400, 110, 84, 0xFFF4D0);
  return ArtPictureSymbol("share_code_back", *bm);
}

// A share button: the service's colours and its name, 300 x 100 (or 150 x
// 100 for the general share, which shows three dots joined by two lines).
ArtSymbol ServiceButton(const std::string& name, uint32_t top, uint32_t bottom, const std::string& label,
                        double size) {
  ShapePath face = Gradient(top, bottom, 0, 0, 0, 100, 4, 0xFFFFFFFF);
  face.commands.push_back(RoundRect(2, 2, 296, 96, 30));
  ShapePath gloss = Solid(0x40FFFFFF);
  gloss.commands.push_back(RoundRect(16, 8, 268, 36, 18));
  return Clip(name, {ArtFrame{{ShapeItem({face, gloss}), TextItem(label, size, 0xFFFFFF, 150, 52)}}});
}

ArtSymbol OtherShareButton(const std::string& name) {
  ShapePath face = Gradient(0x9AA4B4, 0x4A5262, 0, 0, 0, 100, 4, 0xFFFFFFFF);
  face.commands.push_back(RoundRect(2, 2, 146, 96, 28));
  ShapePath dots = Solid(0xFFFFFFFF);
  for (auto [x, y] : {std::pair{57.0, 50.0}, std::pair{95.0, 28.0}, std::pair{95.0, 72.0}})
    dots.commands.push_back(PathCommand{PathCommand::Op::Circle, x, y, 10});
  ArtFrame f{{ShapeItem({face, dots})}};
  for (double turn : {-30.0, 30.0}) {
    ShapePath bar = Solid(0xFFFFFFFF);
    bar.commands.push_back(Rect(0, -3, 44, 6));
    Matrix m;
    m.RotateDegrees(turn);
    m.Translate(57, 50);
    f.items.push_back(ShapeItem({bar}, m));
  }
  return Clip(name, {f});
}

}  // namespace

std::vector<ArtSymbol> ReferralArt() {
  std::vector<ArtSymbol> out;
  out.push_back(Numpad());
  out.push_back(ButtonFace("box_cancel_button", 0xC8C8C8, 0x606060, 0x282828));
  out.push_back(CodeSeparator());
  out.push_back(ShareBack());
  struct Face {
    const char* name;
    uint32_t top, bottom;
    const char* en;
    const char* b5;
  };
  const Face faces[] = {
      {"button_post_twitter", 0x78C8FF, 0x1A80C8, "Twitter", "\xE6\x8E\xA8\xE7\x89\xB9"},
      {"button_post_fb", 0x7890E0, 0x2C4A98, "Facebook", "\xE8\x87\x89\xE6\x9B\xB8"},
      {"button_post_sina", 0xFF7868, 0xC01820, "Weibo", "\xE6\x96\xB0\xE6\xB5\xAA\xE5\xBE\xAE\xE5\x8D\x9A"},
  };
  for (const Face& f : faces) {
    out.push_back(ServiceButton(f.name, f.top, f.bottom, f.en, 40));
    out.push_back(ServiceButton(std::string(f.name) + "_b5", f.top, f.bottom, f.b5, 44));
  }
  out.push_back(OtherShareButton("button_post_other"));
  out.push_back(OtherShareButton("button_post_other_b5"));
  return out;
}

}  // namespace content
