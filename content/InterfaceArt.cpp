// The interface's art symbols: the dialog frame, the dimming shape, the
// dialog button faces, the card faces and the game setup's, the card star,
// the fight's scene buttons, the HUD's and the pad's, the waiting spinners
// and the ad offer's. Drawn from arithmetic alone, so every run writes the same package.
#include "content/InterfaceArt.h"

#include <cmath>

#include "content/ArtItems.h"
#include "content/ButtonIcons.h"
#include "content/CardListArt.h"
#include "content/CoverArt.h"
#include "content/HeroListArt.h"
#include "content/HudArt.h"
#include "content/MapArt.h"
#include "content/NoticeArt.h"
#include "content/OnlineArt.h"
#include "content/OptionsArt.h"
#include "content/ReferralArt.h"
#include "content/HowItWorksArt.h"
#include "content/PadArt.h"
#include "content/SetupArt.h"
#include "content/SummaryArt.h"
#include "content/Pack.h"
#include "content/Raster.h"
#include "content/TutorialArt.h"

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

// ---- waiting spinners: twelve spokes round a 100 x 100 square, fading
// behind the leading one at the top, so a turn of 30 degrees reads as motion.
ArtSymbol LoadingCircle(const std::string& name, uint32_t rgb) {
  ArtFrame f{{ShapeItem({FrameExtent(0, 0, 100, 100)})}};
  for (int k = 0; k < 12; ++k) {
    const auto alpha = static_cast<uint8_t>(std::lround(255 - k * 18.5));
    ShapePath spoke = Solid(Argb(rgb, alpha));
    spoke.commands.push_back(RoundRect(-5, -47, 10, 24, 5));
    Matrix m;
    m.RotateDegrees(-30.0 * k);
    m.Translate(50, 50);
    f.items.push_back(ShapeItem({spoke}, m));
  }
  return Clip(name, {f});
}

// ---- the ad offer: its 400 x 110 panel with film-strip ends, the picture of
// its play button and its cross (the card icon is the top bar's cards button).
ArtSymbol VideoBox() {
  ShapePath body = Gradient(0xFFF6E0, 0xE8D0A0, 0, 0, 0, 110, 4, 0xFF7A5418);
  body.commands.push_back(RoundRect(2, 2, 396, 106, 16));
  ShapePath strips = Solid(0xFF302418);
  strips.commands.push_back(RoundRect(8, 8, 22, 94, 6));
  strips.commands.push_back(RoundRect(370, 8, 22, 94, 6));
  ShapePath holes = Solid(0xFFF0E0C0);
  for (int k = 0; k < 5; ++k) {
    holes.commands.push_back(RoundRect(14, 14 + k * 17.5, 10, 10, 2));
    holes.commands.push_back(RoundRect(376, 14 + k * 17.5, 10, 10, 2));
  }
  return Clip("ui_box_video", {ArtFrame{{ShapeItem({body, strips, holes})}}});
}

ArtSymbol VideoButtonPicture() {
  auto bm = Bitmap::Create(400, 100, true, 0);
  ShapePath face = Gradient(0x90F070, 0x1E7A1E, 0, 0, 0, 100, 5, 0xFF0C4010);
  face.commands.push_back(RoundRect(3, 3, 394, 94, 40));
  Fill(*bm, face);
  ShapePath disc = Solid(0xFFFFFFFF);
  disc.commands.push_back(PathCommand{PathCommand::Op::Circle, 200, 50, 34});
  Fill(*bm, disc);
  Fill(*bm, Triangle(0xFF1E7A1E, 188, 30, 222, 50, 70));
  return ArtPictureSymbol("video_button", *bm);
}

ArtSymbol CrossButton(const std::string& name) {
  ShapePath disc = Gradient(0xFF8070, 0xA01010, 0, 0, 0, 100, 5, 0xFFFFFFFF);
  disc.commands.push_back(PathCommand{PathCommand::Op::Circle, 50, 50, 46});
  ArtFrame f{{ShapeItem({disc})}};
  for (double turn : {45.0, -45.0}) {
    ShapePath bar = Solid(0xFFFFFFFF);
    bar.commands.push_back(RoundRect(-30, -7, 60, 14, 7));
    Matrix m;
    m.RotateDegrees(turn);
    m.Translate(50, 50);
    f.items.push_back(ShapeItem({bar}, m));
  }
  return Clip(name, {f});
}

}  // namespace

ArtPackage InterfaceArtPackage() {
  ArtPackage p;
  for (auto& s : UiBox()) p.symbols.push_back(std::move(s));
  p.symbols.push_back(Black());
  p.symbols.push_back(ButtonFace("box_orange_button", 0xFFC060, 0xE06800, 0x703000));
  p.symbols.push_back(ButtonFace("box_fight_button", 0x90F070, 0x208A20, 0x0C4010));
  p.symbols.push_back(ButtonFace("box_red_button", 0xFF8070, 0xB01818, 0x500808));
  // The pause menu's buttons: their labels stand at 0.58 to 0.6 of the width,
  // which leaves the left fifth to the icon. The quit face also serves the
  // results page's centred "Back to Map", so its icon keeps nearer the edge.
  using I = ButtonIcon;
  p.symbols.push_back(ButtonFace("box_resume_button", 0x90F070, 0x208A20, 0x0C4010, ButtonIconPaths(I::Play, 38, 24, 0x0C4010)));
  p.symbols.push_back(ButtonFace("box_control_button", 0x80C8FF, 0x1860B0, 0x082850, ButtonIconPaths(I::Pad, 38, 24, 0x082850)));
  p.symbols.push_back(ButtonFace("box_quit_button", 0xFFC060, 0xE06800, 0x703000, ButtonIconPaths(I::Exit, 32, 22, 0x703000)));
  p.symbols.push_back(ButtonFace("box_restart_button", 0xFFC060, 0xE06800, 0x703000, ButtonIconPaths(I::Restart, 38, 24, 0x703000)));
  p.symbols.push_back(ButtonFace("box_surrender_button", 0xFF8070, 0xB01818, 0x500808, ButtonIconPaths(I::Flag, 38, 24, 0x500808)));
  p.symbols.push_back(ButtonFace("box_cancelquit_button", 0xC8C8C8, 0x606060, 0x282828, ButtonIconPaths(I::Cross, 38, 24, 0x282828)));
  for (auto& s : SetupArt()) p.symbols.push_back(std::move(s));
  p.symbols.push_back(Star());
  for (auto& s : HudArt()) p.symbols.push_back(std::move(s));
  for (auto& s : MapArt()) p.symbols.push_back(std::move(s));
  for (auto& b : SceneButtons()) p.symbols.push_back(std::move(b));
  for (auto& s : PadArt()) p.symbols.push_back(std::move(s));
  for (auto& s : SummaryArt()) p.symbols.push_back(std::move(s));
  p.symbols.push_back(LoadingCircle("loading_circle", 0x404858));
  p.symbols.push_back(LoadingCircle("loading_circlew", 0xFFFFFF));
  for (auto& s : HeroListArt()) p.symbols.push_back(std::move(s));
  for (auto& s : CoverArt()) p.symbols.push_back(std::move(s));
  for (auto& s : TutorialArt()) p.symbols.push_back(std::move(s));
  for (auto& s : OnlineArt()) p.symbols.push_back(std::move(s));
  for (auto& s : NoticeArt()) p.symbols.push_back(std::move(s));
  for (auto& s : OptionsArt()) p.symbols.push_back(std::move(s));
  for (auto& s : CardListArt()) p.symbols.push_back(std::move(s));
  for (auto& s : ReferralArt()) p.symbols.push_back(std::move(s));
  for (auto& s : HowItWorksArt()) p.symbols.push_back(std::move(s));
  p.symbols.push_back(VideoBox());
  p.symbols.push_back(VideoButtonPicture());
  p.symbols.push_back(CrossButton("button_cross4"));
  return p;
}

void WriteInterfaceArt(const FileSink& out) { out(PackFile{kArtPackagePath, WriteArtFile(InterfaceArtPackage())}); }

}  // namespace content
