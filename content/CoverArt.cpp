// The cover's art: the background and logo pictures, the credit line, the
// two sound toggles and the language selector's clip.
#include "content/CoverArt.h"

#include <cmath>

#include "content/ArtItems.h"
#include "content/Raster.h"

namespace content {
namespace {

// Draws the cover's pictures and clips and returns them as one list of symbols. The background and
// logo are painted step by step onto bitmaps, so whatever is drawn later covers what is already
// there. The toggles, credit line and selector stay as shapes and text items, gathered into frames
// that begin with a FrameExtent giving the frame's size. The builders share only constants and
// small helpers, with no mutable state, so none depends on another having run first.
constexpr double kPi = 3.14159265358979323846;

// Appends one closed outline and leaves earlier commands in place, so a path can hold several
// outlines: the hilt calls this twice, and the music note adds its beam to existing shapes.
void Poly(ShapePath& p, const std::vector<std::pair<double, double>>& pts) {
  bool first = true;
  for (auto [x, y] : pts) {
    p.commands.push_back(PathCommand{first ? PathCommand::Op::MoveTo : PathCommand::Op::LineTo, x, y});
    first = false;
  }
  p.commands.push_back(PathCommand{PathCommand::Op::Close});
}

// A dusk over mountain ridges and an arena floor, drawn for 1136 x 640.
ArtSymbol CoverBackground() {
  // Painting runs from back to front: sky, sun, ridges, floor, stones, banners. The floor starts
  // at y 470 and hides the feet of the sun and ridges, which reach down to or past that line.
  constexpr int kW = 1136, kH = 640;
  auto bm = Bitmap::Create(kW, kH, false, 0xFF000000);
  VerticalGradient(*bm, 0x1A1040, 0xE07838, 0, 430);
  ShapePath sun = Gradient(0xFFE0A0, 0xF09040, 0, 250, 0, 430, 0);
  sun.commands.push_back(PathCommand{PathCommand::Op::Circle, 820, 360, 110});
  Fill(*bm, sun);
  // Three ridges, nearer ones darker.
  const uint32_t ridge[3][2] = {{0x7A4A70, 0x5A3858}, {0x4A2C50, 0x38203E}, {0x2A1A30, 0x1C1222}};
  for (int r = 0; r < 3; ++r) {
    ShapePath p = Gradient(ridge[r][0], ridge[r][1], 0, 250 + r * 40, 0, 480, 0);
    // The outline starts at the bottom left corner and ends at the bottom right, so closing it
    // fills everything below the crest.
    std::vector<std::pair<double, double>> pts = {{0, kH}};
    for (int k = 0; k <= 24; ++k) {
      const double x = k * kW / 24.0;
      // The absolute sine makes sharp valleys between rounded peaks and the second sine roughens
      // them; r shifts both so the ridges differ. For r = 0 the crest stays within y 235 to 355,
      // and for r = 2 within 325 to 445, still above the floor.
      const double y = 330 + r * 45 - 70 * std::fabs(std::sin(k * (0.9 + 0.35 * r) + r)) - 25 * std::sin(k * 2.3 + r);
      pts.push_back({x, y});
    }
    pts.push_back({kW, kH});
    Poly(p, pts);
    Fill(*bm, p);
  }
  // The arena floor with its stones.
  ShapePath floor = Gradient(0x3A2A20, 0x120C08, 0, 470, 0, kH, 0);
  floor.commands.push_back(Rect(0, 470, kW, kH - 470));
  Fill(*bm, floor);
  ShapePath stones = Solid(0x40C8A070);
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 14; ++k) {
      const double w = 60 + row * 18;
      // Each row is larger, lower and shifted further left than the one before, which suggests
      // depth and staggers the joints. Row 3 has stones 114 wide, starting at x -69, so 45 of its
      // first stone shows. Fourteen stones overrun the right edge in each row; row 0 ends at 1230.
      stones.commands.push_back(RoundRect(k * (w + 30) - row * 23, 490 + row * 36, w, 14 + row * 4, 5));
    }
  Fill(*bm, stones);
  // Banners on poles at both sides.
  for (double x : {120.0, 1016.0}) {
    ShapePath pole = Solid(0xFF201410);
    pole.commands.push_back(Rect(x - 4, 250, 8, 230));
    Fill(*bm, pole);
    ShapePath flag = Gradient(0xC03028, 0x701010, x, 260, x, 380, 2, 0xFF301008);
    // The third point is pulled in by 20 to cut the notch in the flag's free end. Both flags fly
    // to the right, the second reaching x 1100 of 1136.
    Poly(flag, {{x + 4, 260}, {x + 84, 260}, {x + 64, 320}, {x + 84, 380}, {x + 4, 380}});
    Fill(*bm, flag);
  }
  return ArtPictureSymbol("cover_bg", *bm);
}

// The title lettered over a shield and two crossed blades.
ArtSymbol CoverLogo() {
  constexpr int kW = 800, kH = 460;
  auto bm = Bitmap::Create(kW, kH, true, 0);
  for (int side : {-1, 1}) {
    ShapePath blade = Gradient(0xD8DCE4, 0x707888, 0, 0, 0, 320, 2, 0xFF202430);
    const double a = side * 0.55;
    // Turns a point of an upright sword by the angle a about (400, 200). For side 1 the tip (0,
    // -230) lands near (520, 4), just inside the top edge, so a longer blade or a smaller angle
    // would be cut off.
    auto at = [&](double x, double y) {
      return std::pair{400 + x * std::cos(a) - y * std::sin(a), 200 + x * std::sin(a) + y * std::cos(a)};
    };
    Poly(blade, {at(-10, -200), at(0, -230), at(10, -200), at(10, 120), at(-10, 120)});
    Fill(*bm, blade);
    ShapePath hilt = Gradient(0xF0C060, 0x805010, 0, 0, 0, 40, 2, 0xFF402008);
    Poly(hilt, {at(-38, 120), at(38, 120), at(38, 134), at(-38, 134)});
    Poly(hilt, {at(-7, 134), at(7, 134), at(7, 180), at(-7, 180)});
    Fill(*bm, hilt);
  }
  // Drawn after both swords so that it hides their crossing; the plate then covers the shield's
  // lower part.
  ShapePath shield = Gradient(0x3050A0, 0x101838, 0, 60, 0, 360, 6, 0xFFD8A838);
  Poly(shield, {{300, 70}, {500, 70}, {500, 220}, {400, 350}, {300, 220}});
  Fill(*bm, shield);
  ShapePath plate = Gradient(0x402818, 0x180C06, 0, 250, 0, 360, 5, 0xFFE0B040);
  plate.commands.push_back(RoundRect(30, 250, 740, 120, 30));
  Fill(*bm, plate);
  // The dark copy, 3 right and 4 down, must come before the gold one to read as its shadow.
  Label(*bm, "KORDAVINE", 403, 314, 92, 0x301808);
  Label(*bm, "KORDAVINE", 400, 310, 92, 0xF8C848);
  Label(*bm, "K", 400, 160, 110, 0xF0D070);
  Label(*bm, "ARENA OF HEROES", 400, 410, 38, 0xF0E0C0);
  return ArtPictureSymbol("cover_logo", *bm);
}

ArtSymbol CoverCopy() {
  ArtFrame f{{ShapeItem({FrameExtent(0, 0, 900, 36)})}};
  // The space after \xA9 also ends the hex escape; a letter from A to F or a digit placed directly
  // there would be taken into it.
  f.items.push_back(TextItem("\xC2\xA9 The Kordavine developers. Sample art, free to share.", 24, 0xE8E0D0, 450, 18));
  return Clip("cover_copy", {f});
}

// A round toggle, 100 across, with its glyph.
ArtSymbol Toggle(const std::string& name, std::vector<ShapePath> glyph) {
  // With radius 47 and a 4 wide outline the disc reaches 49 from its centre, which keeps it inside
  // the 100 square.
  ShapePath disc = Gradient(0x60A8E0, 0x183868, 0, 2, 0, 98, 4, 0xFFE8ECF0);
  disc.commands.push_back(PathCommand{PathCommand::Op::Circle, 50, 50, 47});
  std::vector<ShapePath> paths = {FrameExtent(0, 0, 100, 100), disc};
  for (auto& g : glyph) paths.push_back(std::move(g));
  return Clip(name, {ArtFrame{{ShapeItem(paths)}}});
}

ArtSymbol SoundToggle() {
  ShapePath speaker = Solid(0xFFF4F4F4);
  Poly(speaker, {{26, 40}, {40, 40}, {56, 26}, {56, 74}, {40, 60}, {26, 60}});
  std::vector<ShapePath> g = {speaker};
  for (int k = 0; k < 2; ++k) {
    ShapePath wave = Solid(0, 5, 0xFFF4F4F4);
    // Without this the open arc would be filled across its chord. The leading :: picks the global
    // type, as plain Fill is the drawing function here.
    wave.fill.kind = ::Fill::Kind::None;
    const double r = 12 + 10 * k;
    for (int i = 0; i <= 8; ++i) {
      // Eight steps of 11.25 degrees sweep from -45 to 45 degrees, opening to the right; the radii
      // are 12 and 22.
      const double a = -kPi / 4 + i * kPi / 16;
      wave.commands.push_back(PathCommand{i ? PathCommand::Op::LineTo : PathCommand::Op::MoveTo,
                                          58 + r * std::cos(a), 50 + r * std::sin(a)});
    }
    g.push_back(wave);
  }
  return Toggle("button_sfx", g);
}

ArtSymbol MusicToggle() {
  ShapePath note = Solid(0xFFF4F4F4);
  note.commands.push_back(Ellipse(26, 62, 20, 15));
  note.commands.push_back(Ellipse(56, 56, 20, 15));
  note.commands.push_back(Rect(42, 28, 5, 42));
  note.commands.push_back(Rect(72, 22, 5, 42));
  // The beam slants up to the right, matching the second stem, which stands 6 higher than the
  // first.
  Poly(note, {{42, 28}, {77, 20}, {77, 30}, {42, 38}});
  return Toggle("button_bgm", {note});
}

// The selector: "bounds" the button's size, "but" the button marked English
// then Chinese, "list_bounds" the open list's size, "list" the list with the
// English row highlighted, then the Chinese one.
constexpr double kButW = 200, kButH = 80, kRowH = 70;

// The extent equals that of the "bounds" frame, and the word is placed at x 126 to clear the
// globe, which ends at 58.
ArtFrame SelectorButton(const std::string& word) {
  ShapePath face = Gradient(0x485870, 0x182030, 0, 0, 0, kButH, 3, 0xFFD0D8E0);
  face.commands.push_back(RoundRect(2, 2, kButW - 4, kButH - 4, 18));
  // A globe at the left.
  ShapePath globe = Solid(0, 3, 0xFFE0E8F0);
  globe.fill.kind = ::Fill::Kind::None;
  globe.commands.push_back(PathCommand{PathCommand::Op::Circle, 38, 40, 20});
  globe.commands.push_back(Ellipse(29, 20, 18, 40));
  globe.commands.push_back(Rect(18, 39, 40, 2));
  ArtFrame f{{ShapeItem({FrameExtent(0, 0, kButW, kButH), face, globe})}};
  f.items.push_back(TextItem(word, 30, 0xF0F4F8, 126, 40));
  return f;
}

// lit is the highlighted row, 0 or 1. Row 1 spans y 70 to 140, and its highlight is inset to 76
// through 134. The lit row's word turns dark to stand out against the orange.
ArtFrame SelectorList(int lit) {
  std::vector<ShapePath> paths = {FrameExtent(0, 0, kButW, 2 * kRowH)};
  ShapePath back = Solid(0xE8182030, 3, 0xFFD0D8E0);
  back.commands.push_back(RoundRect(2, 2, kButW - 4, 2 * kRowH - 4, 14));
  paths.push_back(back);
  ShapePath light = Gradient(0xF0B040, 0xC07010, 0, lit * kRowH, 0, (lit + 1) * kRowH, 0);
  light.commands.push_back(RoundRect(8, lit * kRowH + 6, kButW - 16, kRowH - 12, 10));
  paths.push_back(light);
  ShapePath rule = Solid(0x80D0D8E0);
  rule.commands.push_back(Rect(16, kRowH - 1, kButW - 32, 2));
  paths.push_back(rule);
  ArtFrame f{{ShapeItem(paths)}};
  f.items.push_back(TextItem("English", 30, lit == 0 ? 0x201008 : 0xF0F4F8, kButW / 2, kRowH / 2));
  f.items.push_back(TextItem("\xE7\xB9\x81\xE9\xAB\x94\xE4\xB8\xAD\xE6\x96\x87", 30, lit == 1 ? 0x201008 : 0xF0F4F8,
                             kButW / 2, 1.5 * kRowH));
  return f;
}

ArtSymbol LanguageList() {
  std::vector<ArtFrame> f;
  f.push_back(ArtFrame{{ShapeItem({FrameExtent(0, 0, kButW, kButH)})}});
  f.push_back(ArtFrame{});
  // Each label's index is read just before its first frame is pushed, so it stays right if earlier
  // frames are added. The result is but = 2, list_bounds = 5 and list = 7. In both pairs English
  // comes first and Chinese one frame later, so the same offset selects a language in either;
  // empty frames separate the groups.
  const int but = static_cast<int>(f.size());
  f.push_back(SelectorButton("English"));
  f.push_back(SelectorButton("\xE4\xB8\xAD\xE6\x96\x87"));
  f.push_back(ArtFrame{});
  const int list_bounds = static_cast<int>(f.size());
  f.push_back(ArtFrame{{ShapeItem({FrameExtent(0, 0, kButW, 2 * kRowH)})}});
  f.push_back(ArtFrame{});
  const int list = static_cast<int>(f.size());
  f.push_back(SelectorList(0));
  f.push_back(SelectorList(1));
  f.push_back(ArtFrame{});
  return Labelled(Clip("language_list", f), {{"bounds", 0}, {"but", but}, {"list_bounds", list_bounds}, {"list", list}});
}

}  // namespace

// Builds everything anew on each call, so a caller that needs the symbols repeatedly should keep
// the result.
std::vector<ArtSymbol> CoverArt() {
  return {CoverBackground(), CoverLogo(), CoverCopy(), SoundToggle(), MusicToggle(), LanguageList()};
}

}  // namespace content
