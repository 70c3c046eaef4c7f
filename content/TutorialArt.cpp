// The tutorial's lesson pictures, one per lesson and language, drawn for a
// stage 1136 wide: panels with a small diagram of the lesson over its words.
// Also the forward button of the sets shown over a loading match.
#include "content/TutorialArt.h"

#include <cmath>
#include <sstream>

#include "content/ArtItems.h"
#include "content/Raster.h"

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Board lays its panels out across kW but reads the height from the bitmap, so a picture may be
// taller than kH but must be kW wide.
constexpr int kW = 1136, kH = 480;
// The battle facilities take the taller picture the page allows.
constexpr int kTallH = 540;

// These are plain RGB values. Text, Fighter and Arrow take them as they are, while Line and Solid
// expect ARGB and need them passed through Argb first.
constexpr uint32_t kInk = 0xF4F0E8;
constexpr uint32_t kGold = 0xFFD060;
constexpr uint32_t kHero = 0x58B0F0;
constexpr uint32_t kFoe = 0xF06050;
constexpr uint32_t kMate = 0x70E080;

// One text in English or Chinese, chosen by the picture's language.
struct Words {
  // Both texts are literals, so the returned pointer stays valid, and each call keeps the two
  // languages side by side in the lesson.
  bool en;
  const char* operator()(const char* english, const char* chinese) const { return en ? english : chinese; }
};

// A rectangle given by its top left corner in picture pixels, with y growing downwards. The
// lessons place their drawings relative to it, so they follow the panel when the number of panels
// changes.
struct Box {
  double x, y, w, h;
  double cx() const { return x + w / 2; }
};

void Circle(Bitmap& bm, double cx, double cy, double r, uint32_t top, uint32_t bottom, double rim = 3,
            uint32_t rim_argb = 0xFF101010) {
  // The gradient spans exactly the circle's height, so top is the colour at its highest point and
  // bottom at its lowest. Both are RGB, whereas the rim carries its own alpha.
  ShapePath p = Gradient(top, bottom, 0, cy - r, 0, cy + r, rim, rim_argb);
  p.commands.push_back(PathCommand{PathCommand::Op::Circle, cx, cy, r});
  Fill(bm, p);
}

void Line(Bitmap& bm, const std::vector<PolyPoint>& pts, double width, uint32_t argb) {
  ShapePath p = Solid(0, width, argb);
  // Kind None leaves just the stroke, so a bent limb is not treated as a filled shape. The leading
  // colons name the global Fill type, not the Fill function called below.
  p.fill.kind = ::Fill::Kind::None;
  // The first point moves the pen and the others draw to it, so a list needs at least two points
  // to show a line.
  for (size_t i = 0; i < pts.size(); ++i)
    p.commands.push_back(PathCommand{i ? PathCommand::Op::LineTo : PathCommand::Op::MoveTo, pts[i].x, pts[i].y});
  Fill(bm, p);
}

// An arrow from (x0, y0) to (x1, y1) with its head at the end.
void Arrow(Bitmap& bm, double x0, double y0, double x1, double y1, uint32_t rgb = kGold, double width = 7) {
  // The shaft stops short of the tip so that its blunt end stays hidden under the head. At width 7
  // the head size is 28: an arrow from (0, 0) to (100, 0) has its shaft end at x 77.6, and its
  // head runs from (77.6, -14) and (77.6, 14) to the tip.
  const double a = std::atan2(y1 - y0, x1 - x0), head = 4 * width;
  const double bx = x1 - head * 0.8 * std::cos(a), by = y1 - head * 0.8 * std::sin(a);
  Line(bm, {{x0, y0}, {bx, by}}, width, Argb(rgb));
  Fill(bm, Poly(Solid(Argb(rgb)), {{x1, y1},
                                   {bx + head * 0.5 * std::sin(a), by - head * 0.5 * std::cos(a)},
                                   {bx - head * 0.5 * std::sin(a), by + head * 0.5 * std::cos(a)}}));
}

// Lines of text centred on (cx, cy), split at "\n", made smaller as needed
// for the widest to fit `most` pixels.
void Text(Bitmap& bm, const std::string& text, double cx, double cy, double size, uint32_t rgb = kInk,
          bool bold = false, double most = 0) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  // A trailing newline adds no extra line, and an empty text gives no lines, so nothing is drawn
  // for it.
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // A limit of 0 means the size is left alone.
  if (most > 0) {
    for (const auto& l : lines) {
      TextField t;
      t.text = l;
      t.size = size;
      t.bold = bold;
      const double w = MeasureText(t).width;
      if (w > most) size *= most / w;
    }
  }
  // Spreads the lines evenly around cy. Three lines at size 20 have a step of 26 and sit at cy -
  // 26, cy and cy + 26.
  const double step = size * 1.3;
  double y = cy - step * (lines.size() - 1) / 2;
  for (const auto& l : lines) {
    Label(bm, l, cx, y, size, rgb, bold);
    y += step;
  }
}

// A stick fighter standing on (x, y), `s` times 1 (about 120 high).
enum class Pose { Stand, Walk, Punch, Guard, Jump, Lie, Hold, Throw, Ride, Dizzy };

// Poses are written in unscaled units with the origin between the feet, up being negative and the
// front positive. Each limb is three points, from the joint over the elbow or knee to the hand or
// foot, and P turns them into picture pixels. The order of limbs, body and head matters, because
// later parts cover earlier ones.
void Fighter(Bitmap& bm, double x, double y, double s, Pose pose, uint32_t rgb, bool facing_right = true) {
  const double d = facing_right ? 1 : -1;
  // Mirrors x alone. With x 100, y 250 and s 0.9, the fist at (52, -84) lands at (146.8, 174.4)
  // facing right and at (53.2, 174.4) facing left.
  auto P = [&](double px, double py) { return PolyPoint{x + d * px * s, y + py * s}; };
  const uint32_t c = Argb(rgb);
  const double w = 11 * s;
  // Default joints for the upright poses. Jump, Lie and Ride replace them.
  PolyPoint neck = P(0, -88), hip = P(0, -45), head = P(0, -104);
  std::vector<std::vector<PolyPoint>> limbs;
  switch (pose) {
    case Pose::Stand:
      limbs = {{neck, P(-16, -62), P(-12, -44)}, {neck, P(16, -62), P(14, -44)}, {hip, P(-12, -22), P(-14, 0)},
               {hip, P(12, -22), P(14, 0)}};
      break;
    case Pose::Walk:
      limbs = {{neck, P(-20, -62), P(-26, -48)}, {neck, P(18, -64), P(30, -54)}, {hip, P(-14, -24), P(-26, 0)},
               {hip, P(14, -22), P(24, 0)}};
      break;
    case Pose::Punch:
      limbs = {{neck, P(-16, -66), P(-4, -76)}, {neck, P(24, -84), P(52, -84)}, {hip, P(-16, -22), P(-24, 0)},
               {hip, P(16, -22), P(22, 0)}};
      break;
    case Pose::Guard:
      limbs = {{neck, P(18, -74), P(22, -100)}, {neck, P(12, -70), P(24, -92)}, {hip, P(-14, -22), P(-20, 0)},
               {hip, P(14, -24), P(18, 0)}};
      break;
    case Pose::Jump:
      // The joints must move before the limbs are listed, since the lists copy neck and hip. This
      // pose is 30 units higher than a standing one and its lowest foot is 40 above y, so callers
      // pass the floor as y and still get a figure in the air.
      neck = P(0, -118), hip = P(0, -75), head = P(0, -134);
      limbs = {{neck, P(-22, -130), P(-30, -148)}, {neck, P(22, -130), P(30, -148)}, {hip, P(-20, -60), P(-8, -40)},
               {hip, P(20, -62), P(28, -44)}};
      break;
    case Pose::Lie:
      // The body runs along the floor with its head behind the origin and its feet in front, so
      // facing_right also decides which side the head lies on.
      neck = P(-40, -10), hip = P(4, -10), head = P(-58, -12);
      limbs = {{neck, P(-28, -2), P(-10, 0)}, {neck, P(-36, -26), P(-20, -30)}, {hip, P(24, -6), P(46, -4)},
               {hip, P(22, -18), P(44, -12)}};
      break;
    case Pose::Hold:
      limbs = {{neck, P(20, -90), P(24, -112)}, {neck, P(-6, -92), P(2, -114)}, {hip, P(-12, -22), P(-16, 0)},
               {hip, P(12, -22), P(16, 0)}};
      break;
    case Pose::Throw:
      limbs = {{neck, P(-20, -100), P(-26, -120)}, {neck, P(30, -96), P(50, -112)}, {hip, P(-20, -22), P(-30, 0)},
               {hip, P(16, -22), P(24, 0)}};
      break;
    case Pose::Ride:
      // The hip is 76 units above y and the feet end about 45 above it, so the caller chooses y to
      // seat the figure on the mount rather than on the floor.
      neck = P(0, -118), hip = P(0, -76), head = P(0, -134);
      limbs = {{neck, P(18, -100), P(34, -96)}, {neck, P(-12, -98), P(6, -90)}, {hip, P(14, -64), P(10, -44)},
               {hip, P(-14, -64), P(-12, -46)}};
      break;
    case Pose::Dizzy:
      limbs = {{neck, P(-22, -70), P(-30, -58)}, {neck, P(22, -70), P(30, -58)}, {hip, P(-10, -22), P(-18, 0)},
               {hip, P(10, -22), P(18, 0)}};
      break;
  }
  // The body is drawn after the limbs and the head last, which hides the stroke ends where they
  // meet at the neck.
  for (const auto& l : limbs) Line(bm, l, w, c);
  Line(bm, {neck, hip}, w * 1.4, c);
  Circle(bm, head.x, head.y, 15 * s, rgb, rgb, 2, 0xFF101010);
  // Three stars stand 120 degrees apart on a flat ring above the head. The ring is 26 units wide
  // to each side but 8 high, so it looks tilted towards the viewer.
  if (pose == Pose::Dizzy) {
    for (int k = 0; k < 3; ++k) {
      const double a = k * 2 * kPi / 3;
      Text(bm, "*", head.x + 26 * s * std::cos(a), head.y - 22 * s + 8 * s * std::sin(a), 26 * s, kGold, true);
    }
  }
}

// A pad button with its letter.
void PadButton(Bitmap& bm, double cx, double cy, double r, const char* letter, uint32_t top, uint32_t bottom) {
  // The letter's size equals the radius, so it scales with the button.
  Circle(bm, cx, cy, r, top, bottom, 4, 0xFFF0F0F0);
  Text(bm, letter, cx, cy, r, 0xFFFFFF, true);
}

// The knob is shifted a quarter of the radius to the right and a tenth up, so the stick looks
// pushed. It still stays inside the base, reaching about 0.69 of the radius from the centre.
void Stick(Bitmap& bm, double cx, double cy, double r) {
  Circle(bm, cx, cy, r, 0x404858, 0x202430, 4, 0xFFB0B8C8);
  Circle(bm, cx + r * 0.25, cy - r * 0.1, r * 0.42, 0xD8DCE8, 0x707888, 3, 0xFF303440);
}

// The page: a night-blue board and `n` framed panels side by side in it.
std::vector<Box> Board(Bitmap& bm, int n, double top = 20) {
  // Paints the background over the whole picture, so a lesson calls this before drawing anything
  // else.
  const int h = bm.Height();
  ShapePath board = Gradient(0x1C2A48, 0x0C1224, 0, 0, 0, h, 4, 0xFF6A7CA0);
  board.commands.push_back(RoundRect(3, 3, kW - 6, h - 6, 26));
  Fill(bm, board);
  std::vector<Box> out;
  // Takes 24 off each side and 18 between panels; n must be at least 1. Three panels come out
  // about 350.7 wide and two come out 535 wide.
  const double gap = 18, w = (kW - 2 * 24 - gap * (n - 1)) / n;
  for (int i = 0; i < n; ++i) {
    // With the default top, a panel is 440 high in a picture of 480 and 500 high in one of 540.
    Box b{24 + i * (w + gap), top, w, h - top - 20};
    ShapePath panel = Gradient(0x2C3C60, 0x18223A, 0, b.y, 0, b.y + b.h, 2.5, 0xFF8CA0C8);
    panel.commands.push_back(RoundRect(b.x, b.y, b.w, b.h, 18));
    Fill(bm, panel);
    out.push_back(b);
  }
  return out;
}

// A floor line across a panel at height y.
void Floor(Bitmap& bm, const Box& b, double y) {
  // The given y is the top of the strip, so a fighter drawn at the same y stands on it. The strip
  // stops 14 short of the panel on either side.
  ShapePath p = Solid(0xFF4A5878);
  p.commands.push_back(RoundRect(b.x + 14, y, b.w - 28, 6, 3));
  Fill(bm, p);
}

// A panel's heading and its explanation below the diagram.
void Explain(Bitmap& bm, const Box& b, const std::string& heading, const std::string& body, double at = 0.64) {
  // Positions are shares of the panel height, so they move down in the taller picture. In a panel
  // of 440 the heading is centred 281.6 below the top and the body 365.2, so a diagram should end
  // above about 265. The width limit leaves 15 free at each side and shrinks longer translations
  // to fit.
  Text(bm, heading, b.cx(), b.y + b.h * at, 30, kGold, true, b.w - 30);
  Text(bm, body, b.cx(), b.y + b.h * (at + 0.19), 23, kInk, false, b.w - 30);
}

// ---- the lessons

// Where a lesson names a pad button, it names the keyboard key that presses it
// too, as "Keyboard: ...": the keys J, K and L press the pad's A, J and G.

// How to control: the stick, the three buttons, the move buttons and pause,
// each with the keyboard's keys, whose letters differ from the pad's.
void Controls(Bitmap& bm, Words L) {
  auto p = Board(bm, 3);
  Stick(bm, p[0].cx(), p[0].y + 130, 78);
  // The side arrows begin 18 outside the stick's rim and are 54 long.
  Arrow(bm, p[0].cx() - 96, p[0].y + 130, p[0].cx() - 150, p[0].y + 130);
  Arrow(bm, p[0].cx() + 96, p[0].y + 130, p[0].cx() + 150, p[0].y + 130);
  // The vertical arrows are just 28 long, because the upper one already ends 14 below the panel's
  // top edge.
  Arrow(bm, p[0].cx(), p[0].y + 42, p[0].cx(), p[0].y + 14);
  Arrow(bm, p[0].cx(), p[0].y + 218, p[0].cx(), p[0].y + 246);
  Explain(bm, p[0], L("Stick: move", "搖桿：移動"),
          L("Left and right walk along the stage;\nup and down walk into its depth.\nTap a side twice to run.\n"
            "Keyboard: the arrows or W A S D.",
            "左右沿場地行走，\n上下走向場地深處。\n連按同一方向兩次即可奔跑。\n鍵盤：方向鍵或 W A S D。"));
  PadButton(bm, p[1].cx() - 90, p[1].y + 160, 46, "A", 0xF06060, 0x801010);
  PadButton(bm, p[1].cx(), p[1].y + 90, 46, "J", 0x60C0F0, 0x104080);
  PadButton(bm, p[1].cx() + 90, p[1].y + 160, 46, "G", 0x70E070, 0x106010);
  Explain(bm, p[1], L("A  J  G", "A  J  G"),
          L("A: attack    J: jump    G: guard\nKeyboard: J attack, K jump, L guard\nHold G to block blows from the front.",
            "A：攻擊　J：跳躍　G：防禦\n鍵盤：J 攻擊　K 跳躍　L 防禦\n按住 G 可擋下正面的攻擊。"));
  // The buttons are centred 60, 130, 200 and 270 from the panel's left edge, so the last one ends
  // at 298 of about 350 pixels. Their tops are at 122, which leaves the corner above them for the
  // pause mark.
  for (int k = 0; k < 4; ++k) {
    const double cx = p[2].x + 60 + k * 70;
    Circle(bm, cx, p[2].y + 150, 28, 0xF0C050, 0x804810, 3, 0xFFF0F0F0);
    Text(bm, std::to_string(k + 1), cx, p[2].y + 150, 26, 0x301800, true);
  }
  ShapePath pause = Solid(0xFFE0E4EC);
  // Two bars 14 wide, whose left edges are 22 apart, leaving a gap of 8 between them.
  pause.commands.push_back(RoundRect(p[2].x + p[2].w - 70, p[2].y + 30, 14, 44, 4));
  pause.commands.push_back(RoundRect(p[2].x + p[2].w - 48, p[2].y + 30, 14, 44, 4));
  Fill(bm, pause);
  Text(bm, L("Pause", "暫停"), p[2].x + p[2].w - 120, p[2].y + 52, 24);
  Explain(bm, p[2], L("Special moves", "必殺技"),
          L("Tap a lit move button, or enter\nthe move's key sequence.\nThe corner button pauses the match.\n"
            "Keyboard: 1 to 4, Escape to pause.",
            "按下亮起的招式按鈕，\n或輸入招式的按鍵順序。\n角落的按鈕可暫停比賽。\n鍵盤：1 至 4，Esc 暫停。"));
}

// Fill is the share of the bar that is full, from 0 to 1, and is not clamped. The coloured part is
// inset by 2 so that the dark back shows as a frame: at width 375 and fill 0.7 it is 259.7 wide.
void Bar(Bitmap& bm, double x, double y, double w, double h, double fill, uint32_t top, uint32_t bottom) {
  ShapePath back = Solid(0xFF302830, 2, 0xFF000000);
  back.commands.push_back(RoundRect(x, y, w, h, h / 3));
  Fill(bm, back);
  ShapePath bar = Gradient(top, bottom, 0, y, 0, y + h, 0);
  bar.commands.push_back(RoundRect(x + 2, y + 2, (w - 4) * fill, h - 4, h / 3));
  Fill(bm, bar);
}

// Status bars: health, mana and stamina over the fighter.
void StatusBars(Bitmap& bm, Words L) {
  auto p = Board(bm, 2);
  const Box& a = p[0];
  Fighter(bm, a.x + 60, a.y + 330, 1.2, Pose::Stand, kHero);
  // The bars begin 130 from the panel's left to clear the fighter at 60, and end 30 before its
  // right edge: 535 - 160 gives 375.
  const double bx = a.x + 130, bw = a.w - 160;
  Bar(bm, bx, a.y + 60, bw, 36, 0.7, 0xFF7060, 0xB01810);
  Bar(bm, bx, a.y + 150, bw, 22, 0.45, 0x80B0FF, 0x1840D0);
  Bar(bm, bx, a.y + 230, bw, 14, 0.85, 0xFFF0A0, 0xD0B020);
  // The captions get the bar's width as their limit, so a longer translation shrinks instead of
  // running over the fighter.
  Text(bm, L("Health: at zero you are out", "生命：歸零即落敗"), bx + bw / 2, a.y + 118, 24, kInk, false, bw);
  Text(bm, L("Mana: spent by special moves", "魔力：施放必殺技時消耗"), bx + bw / 2, a.y + 196, 24, kInk, false, bw);
  Text(bm, L("Stamina: low, and a blow fells you", "體力：過低時一擊就會倒地"), bx + bw / 2, a.y + 268, 24, kInk,
       false, bw);
  Text(bm, L("Your bars", "你的狀態列"), bx + bw / 2, a.y + 340, 30, kGold, true);
  const Box& b = p[1];
  const double lx = b.x + 40, lw = b.w - 80;
  // One bar per layer, each a quarter emptier than the one above: 1, 0.75 and 0.5. The colour
  // arrays are indexed by k, so another layer needs an entry in both.
  for (int k = 0; k < 3; ++k) {
    const uint32_t tops[] = {0xFF7060, 0xFFC060, 0xFFF080}, bottoms[] = {0xB01810, 0xD06800, 0xC0A000};
    Bar(bm, lx, b.y + 50 + k * 56, lw, 30, 1 - 0.25 * k, tops[k], bottoms[k]);
  }
  Text(bm, L("Strong heroes have more than one\nlayer of health: each colour is one.",
             "強大的英雄有多層生命，\n每種顏色代表一層。"),
       b.cx(), b.y + 250, 24);
  // TagColoursText chooses the language itself, so it gets the flag rather than two texts through
  // L.
  Text(bm, TagColoursText(L.en), b.cx(), b.y + 345, 24);
}

// Dodging into the depth, jumping over a low blow, guarding.
void Dodging(Bitmap& bm, Words L) {
  auto p = Board(bm, 3);
  {
    const Box& b = p[0];
    Floor(bm, b, b.y + 250);
    // The hero stands 80 above the floor line to suggest depth. The gold arrow runs from 190 to
    // 240 and crosses the red line of the blow at 205.
    Fighter(bm, b.cx() + 20, b.y + 170, 0.8, Pose::Walk, kHero);
    Arrow(bm, b.cx() + 20, b.y + 190, b.cx() + 20, b.y + 240);
    Arrow(bm, b.x + 30, b.y + 205, b.x + b.w - 30, b.y + 205, kFoe, 6);
    Explain(bm, b, L("Step aside", "側身閃避"),
            L("Push up or down to leave\nthe line of a coming blow.", "推搖桿向上或向下，\n離開攻擊的路線。"));
  }
  {
    const Box& b = p[1];
    Floor(bm, b, b.y + 250);
    Fighter(bm, b.cx(), b.y + 250, 0.9, Pose::Jump, kHero);
    // The last argument turns the foe to the left, towards the hero.
    Fighter(bm, b.cx() + 100, b.y + 250, 0.8, Pose::Punch, kFoe, false);
    Arrow(bm, b.cx() - 80, b.y + 200, b.cx() - 40, b.y + 120);
    Explain(bm, b, L("Jump: J", "跳躍：J"),
            L("Jump over low blows; run first\nand J carries you farther.\nKeyboard: K jump",
              "跳過低處的攻擊；\n先奔跑再按 J 可跳得更遠。\n鍵盤：K 跳躍"));
  }
  {
    const Box& b = p[2];
    Floor(bm, b, b.y + 250);
    Fighter(bm, b.cx() - 50, b.y + 250, 0.9, Pose::Guard, kHero);
    Fighter(bm, b.cx() + 70, b.y + 250, 0.9, Pose::Punch, kFoe, false);
    // Drawn after both fighters and about half transparent, so whatever it overlaps still shows
    // through.
    ShapePath shield = Solid(0x8070E080, 3, 0xFF70E080);
    shield.commands.push_back(Ellipse(b.cx() - 30, b.y + 130, 26, 90));
    Fill(bm, shield);
    Explain(bm, b, L("Guard: G", "防禦：G"),
            L("Hold G facing the blow.\nA guard does not stop a throw.\nKeyboard: L guard",
              "面向攻擊按住 G。\n防禦擋不住投技。\n鍵盤：L 防禦"));
  }
}

// Lying on the ground, grabbing a dizzy foe and throwing.
void Grabbing(Bitmap& bm, Words L) {
  auto p = Board(bm, 3);
  {
    const Box& b = p[0];
    Floor(bm, b, b.y + 250);
    Fighter(bm, b.cx(), b.y + 250, 1, Pose::Lie, kHero);
    Arrow(bm, b.cx() - 60, b.y + 190, b.cx() + 60, b.y + 190);
    Explain(bm, b, L("Knocked down", "被擊倒"),
            L("You rise by yourself; push a\nside as you rise to roll away.", "倒地後會自行起身；\n起身時推向一側可翻滾離開。"));
  }
  {
    const Box& b = p[1];
    Floor(bm, b, b.y + 250);
    Fighter(bm, b.cx() - 40, b.y + 250, 0.9, Pose::Walk, kHero);
    Fighter(bm, b.cx() + 50, b.y + 250, 0.9, Pose::Dizzy, kFoe, false);
    Explain(bm, b, L("Grab", "抓人"),
            L("Walk into a dizzy foe to grab;\nA strikes while you hold.\nKeyboard: J attack",
              "走向暈眩的敵人即可抓住；\n抓住時按 A 攻擊。\n鍵盤：J 攻擊"));
  }
  {
    const Box& b = p[2];
    Floor(bm, b, b.y + 250);
    Fighter(bm, b.cx() - 60, b.y + 250, 0.9, Pose::Throw, kHero);
    // The Lie pose is reused in the air: y is 130 above the floor, and the default facing puts the
    // head on the thrower's side.
    Fighter(bm, b.cx() + 60, b.y + 120, 0.7, Pose::Lie, kFoe);
    Arrow(bm, b.cx() - 20, b.y + 110, b.cx() + 90, b.y + 70);
    Explain(bm, b, L("Throw", "投擲"),
            L("Push a side and A to throw;\nitems on the floor are picked\nup and thrown the same way.\n"
              "Keyboard: a side and J",
              "推向一側並按 A 投擲；\n地上的道具也能\n用同樣方法撿起投出。\n鍵盤：方向加 J"));
  }
}

// The point (x, y) lies on the ground under the middle of the body, as with Fighter, so both can
// share a floor height. The horse faces right, with its head reaching 105 * s ahead and 150 * s
// up; there is no mirrored form.
void Horse(Bitmap& bm, double x, double y, double s) {
  ShapePath body = Gradient(0xB07840, 0x603818, 0, y - 90 * s, 0, y - 40 * s, 3);
  body.commands.push_back(Ellipse(x - 70 * s, y - 95 * s, 140 * s, 55 * s));
  Fill(bm, body);
  Fill(bm, Poly(Gradient(0xB07840, 0x603818, 0, y - 150 * s, 0, y - 80 * s, 3),
                {{x + 50 * s, y - 85 * s}, {x + 70 * s, y - 150 * s}, {x + 105 * s, y - 140 * s}, {x + 75 * s, y - 75 * s}}));
  for (double lx : {-50.0, -25.0, 35.0, 58.0}) Line(bm, {{x + lx * s, y - 50 * s}, {x + lx * s, y}}, 10 * s, 0xFF603818);
}

// Riding: mount, fight from the saddle, being thrown off.
void Riding(Bitmap& bm, Words L) {
  auto p = Board(bm, 3);
  {
    const Box& b = p[0];
    Floor(bm, b, b.y + 250);
    Horse(bm, b.cx() + 50, b.y + 250, 0.9);
    Fighter(bm, b.cx() - 80, b.y + 250, 0.9, Pose::Jump, kHero);
    Arrow(bm, b.cx() - 60, b.y + 100, b.cx() + 30, b.y + 100);
    Explain(bm, b, L("Get on", "上馬"),
            L("Jump onto a free mount\nto ride it.", "跳上沒有人騎的坐騎\n即可騎乘。"));
  }
  {
    const Box& b = p[1];
    Floor(bm, b, b.y + 250);
    Horse(bm, b.cx() - 20, b.y + 250, 0.9);
    // Drawn after the horse so that the legs show over its side. Raising y by 40 puts the hip 40 +
    // 76 * 0.9 = 108.4 above the floor, just over the horse's back at 95 * 0.9 = 85.5.
    Fighter(bm, b.cx() - 30, b.y + 250 - 40, 0.9, Pose::Ride, kHero);
    Arrow(bm, b.cx() + 80, b.y + 170, b.cx() + 150, b.y + 170);
    Explain(bm, b, L("Ride", "騎乘"),
            L("The stick steers, A strikes\nfrom the saddle, J gets off.\nKeyboard: J attack, K gets off",
              "搖桿控制方向，A 在馬上攻擊，\nJ 下馬。\n鍵盤：J 攻擊，K 下馬"));
  }
  {
    const Box& b = p[2];
    Floor(bm, b, b.y + 250);
    Horse(bm, b.cx() + 40, b.y + 250, 0.9);
    Fighter(bm, b.cx() - 80, b.y + 250, 0.9, Pose::Lie, kHero);
    // Faces left, so the punch points at the horse and the fallen rider beyond it.
    Fighter(bm, b.cx() + 130, b.y + 250, 0.8, Pose::Punch, kFoe, false);
    Explain(bm, b, L("Thrown off", "被擊落"),
            L("A hard blow throws a rider\noff; the mount stays for\nwhoever reaches it first.",
              "重擊會把騎士打落馬下；\n坐騎會留在原地，\n誰先到就歸誰。"));
  }
}

// The face is a fixed 120 by 60 around its centre, and the word is drawn without a width limit, so
// it has to be short.
void CommandFace(Bitmap& bm, double cx, double cy, const char* word, uint32_t top, uint32_t bottom) {
  ShapePath face = Gradient(top, bottom, 0, cy - 30, 0, cy + 30, 4, 0xFFE8E8E8);
  face.commands.push_back(RoundRect(cx - 60, cy - 30, 120, 60, 20));
  Fill(bm, face);
  Text(bm, word, cx, cy, 30, 0xFFFFFF, true);
}

// Commanding teammates with the command button.
void Command(Bitmap& bm, Words L) {
  auto p = Board(bm, 3);
  {
    const Box& b = p[0];
    Floor(bm, b, b.y + 250);
    Fighter(bm, b.cx() - 70, b.y + 250, 0.8, Pose::Stand, kHero);
    Fighter(bm, b.cx() + 10, b.y + 250, 0.7, Pose::Walk, kMate);
    Fighter(bm, b.cx() + 80, b.y + 250, 0.7, Pose::Walk, kMate);
    // Centred at 55, the face covers 25 to 85 below the panel's top, above the heads of the
    // fighters on the floor at 250.
    CommandFace(bm, b.cx(), b.y + 55, "CMD", 0xF0C050, 0x804810);
    Explain(bm, b, L("Command button", "指揮按鈕"),
            L("It shows while you have\nteammates to lead.\nKeyboard: press I",
              "有隊友可以帶領時\n才會出現。\n鍵盤：按 I 鍵"));
  }
  {
    const Box& b = p[1];
    Floor(bm, b, b.y + 250);
    Fighter(bm, b.cx() - 90, b.y + 250, 0.7, Pose::Punch, kHero);
    for (int k = 0; k < 3; ++k) Fighter(bm, b.cx() - 20 + k * 50, b.y + 250, 0.6, Pose::Punch, kMate);
    Arrow(bm, b.cx() - 40, b.y + 120, b.cx() + 120, b.y + 120);
    CommandFace(bm, b.cx(), b.y + 55, "ALL", 0x70B0F0, 0x184880);
    Explain(bm, b, L("Everyone", "全體"),
            L("One tap: the whole squad\ncharges where you face.", "按一下：全隊朝你面向的\n方向衝鋒。"));
  }
  {
    const Box& b = p[2];
    Floor(bm, b, b.y + 250);
    Fighter(bm, b.cx() - 90, b.y + 250, 0.7, Pose::Stand, kHero);
    // One mate stands by the hero while the two below punch ahead, which shows the split between
    // staying and charging.
    Fighter(bm, b.cx() - 40, b.y + 250, 0.6, Pose::Stand, kMate);
    Fighter(bm, b.cx() + 70, b.y + 250, 0.6, Pose::Punch, kMate);
    Fighter(bm, b.cx() + 120, b.y + 250, 0.6, Pose::Punch, kMate);
    CommandFace(bm, b.cx(), b.y + 55, L("HALF", "1/2"), 0x70F0A0, 0x186830);
    Explain(bm, b, L("Half", "一半"),
            L("Tap again: half charges,\nhalf stays by your side.", "再按一下：一半衝鋒，\n一半留在你身邊。"));
  }
}

// The point (x, y) is the middle of the base, so a castle is placed at floor height like a
// fighter.
void Castle(Bitmap& bm, double x, double y, double s, uint32_t top, uint32_t bottom) {
  ShapePath wall = Gradient(top, bottom, 0, y - 120 * s, 0, y, 3);
  wall.commands.push_back(Rect(x - 60 * s, y - 90 * s, 120 * s, 90 * s));
  // Four battlements 18 wide start every 34 units from the left wall edge. The last one covers 102
  // to 120, flush with the right edge.
  for (int k = 0; k < 4; ++k) wall.commands.push_back(Rect(x - 60 * s + k * 34 * s, y - 108 * s, 18 * s, 18 * s));
  Fill(bm, wall);
  ShapePath gate = Solid(0xFF201410);
  gate.commands.push_back(RoundRect(x - 18 * s, y - 50 * s, 36 * s, 50 * s, 14 * s));
  Fill(bm, gate);
}

void Coin(Bitmap& bm, double cx, double cy, double r) {
  Circle(bm, cx, cy, r, 0xFFE070, 0xC08010, 2, 0xFF604000);
  // The sign is sized at 1.3 times the radius, so it scales with the coin down to the small ones
  // on the maps.
  Text(bm, "$", cx, cy, r * 1.3, 0x604000, true);
}

// Battle mode: money, hiring, castles.
void BattleMode(Bitmap& bm, Words L) {
  auto p = Board(bm, 3);
  {
    const Box& b = p[0];
    // The odd coin is raised by 30: the three sit at 110, 80 and 110 below the panel's top.
    for (int k = 0; k < 3; ++k) Coin(bm, b.cx() - 60 + k * 60, b.y + 110 - (k % 2) * 30, 30);
    Text(bm, "+$", b.cx(), b.y + 200, 40, kGold, true);
    Explain(bm, b, L("Money", "金錢"),
            L("Your side earns money over\ntime and for every foe felled.", "己方會隨時間賺取金錢，\n每擊倒一名敵人也有收入。"));
  }
  {
    const Box& b = p[1];
    for (int k = 0; k < 3; ++k) {
      ShapePath slot = Gradient(0x80E080, 0x106010, 0, b.y + 60, 0, b.y + 160, 3, 0xFFE0E8E0);
      // Slots are 84 wide at steps of 100, so the third ends 324 from the panel's left, inside its
      // width of about 350. The fighter's x of 82 is the slot's middle, 40 + 42, and its feet are
      // 10 above the slot's lower edge.
      slot.commands.push_back(RoundRect(b.x + 40 + k * 100, b.y + 60, 84, 100, 12));
      Fill(bm, slot);
      Fighter(bm, b.x + 82 + k * 100, b.y + 150, 0.6, Pose::Stand, kMate);
    }
    Arrow(bm, b.cx(), b.y + 190, b.cx(), b.y + 240);
    Explain(bm, b, L("Hire troops", "招募部隊"),
            L("Tap a troop on the hire bar;\nit joins the battle at once.", "點選招募列上的兵種，\n他們會立刻加入戰場。"));
  }
  {
    const Box& b = p[2];
    Floor(bm, b, b.y + 250);
    Castle(bm, b.cx() + 70, b.y + 250, 1, 0xE07060, 0x802010);
    Fighter(bm, b.cx() - 80, b.y + 250, 0.8, Pose::Punch, kHero);
    Explain(bm, b, L("Win", "勝利"),
            L("Destroy every enemy castle;\nlose all of yours and you lose.", "摧毀所有敵方城堡即勝；\n失去所有己方城堡即敗。"));
  }
}

// Battle facilities: gold mines, camps, castles (the taller picture).
void Facilities(Bitmap& bm, Words L) {
  auto p = Board(bm, 3);
  {
    const Box& b = p[0];
    // The floor is 10 lower than in the other lessons. The panel is 500 high here, which moves the
    // heading down to 320 and leaves room for the three-line texts.
    Floor(bm, b, b.y + 260);
    ShapePath mine = Gradient(0x8A7058, 0x3A2A1C, 0, b.y + 140, 0, b.y + 260, 3);
    mine.commands.push_back(RoundRect(b.cx() - 90, b.y + 140, 180, 120, 60));
    Fill(bm, mine);
    ShapePath hole = Solid(0xFF140C08);
    // The mine and its hole both end at 260 (140 + 120 and 190 + 70), so they rest on the floor
    // line.
    hole.commands.push_back(RoundRect(b.cx() - 40, b.y + 190, 80, 70, 34));
    Fill(bm, hole);
    Coin(bm, b.cx() + 90, b.y + 120, 24);
    Coin(bm, b.cx() + 120, b.y + 160, 20);
    Explain(bm, b, L("Gold mine", "金礦"),
            L("Stand by it until your flag\nflies: it adds to your income.", "站在旁邊直到升起己方旗幟，\n就能增加收入。"));
  }
  {
    const Box& b = p[1];
    Floor(bm, b, b.y + 260);
    Fill(bm, Poly(Gradient(0xE0D0A0, 0x807050, 0, b.y + 130, 0, b.y + 260, 3),
                  {{b.cx(), b.y + 130}, {b.cx() + 100, b.y + 260}, {b.cx() - 100, b.y + 260}}));
    Line(bm, {{b.cx(), b.y + 130}, {b.cx(), b.y + 80}}, 5, 0xFF302010);
    // The flag is the hero's blue to mark the camp as taken. It hangs from the pole's top, and the
    // pole starts at the tent's peak.
    Fill(bm, Poly(Solid(Argb(kHero)), {{b.cx(), b.y + 80}, {b.cx() + 50, b.y + 92}, {b.cx(), b.y + 104}}));
    Explain(bm, b, L("Camp", "營地"),
            L("Take a camp the same way:\nyour troops come back to\nthe battle from your camps.",
              "用同樣方法佔領營地：\n己方部隊會從營地\n重新投入戰鬥。"));
  }
  {
    const Box& b = p[2];
    Floor(bm, b, b.y + 260);
    // Uses the same blue as the left-hand castle on the mini-maps, which marks it as the player's
    // own.
    Castle(bm, b.cx(), b.y + 260, 1.3, 0x70A0E0, 0x183880);
    Explain(bm, b, L("Castle", "城堡"),
            L("Castles send out troops and\nshoot at foes near them:\nguard yours, break theirs.",
              "城堡會派出部隊，\n並攻擊附近的敵人：\n守住己方，攻破敵方。"));
  }
}

// A mini-map with groups of dots on routes.
void MiniMap(Bitmap& bm, const Box& b, double y, bool split) {
  // The argument y is the map's top edge, and the map is 150 high. Its two routes run 40 and 110
  // below that, so lessons that add marks to a route must use the same offsets.
  ShapePath map = Solid(0xC0101828, 3, 0xFFB0C0E0);
  map.commands.push_back(RoundRect(b.x + 30, y, b.w - 60, 150, 14));
  Fill(bm, map);
  for (double ry : {y + 40, y + 110}) Line(bm, {{b.x + 50, ry}, {b.x + b.w - 50, ry}}, 4, 0xFF506080);
  Castle(bm, b.x + 62, y + 88, 0.3, 0x70A0E0, 0x183880);
  Castle(bm, b.x + b.w - 62, y + 88, 0.3, 0xE07060, 0x802010);
  auto dots = [&](double cx, double cy, int n, uint32_t rgb) {
    // Fills rows of three, 14 apart; the division is an integer one. Dot 4 of six goes to column 1
    // of row 1, at (cx + 14, cy + 7). Six dots therefore straddle the route, while three sit 7
    // above it.
    for (int k = 0; k < n; ++k) Circle(bm, cx + (k % 3) * 14, cy + (k / 3) * 14 - 7, 6, rgb, rgb, 1);
  };
  // Split shows three mates on each route; otherwise six walk the lower one. The foes stay on the
  // upper route in both cases.
  if (split) {
    dots(b.cx() - 30, y + 40, 3, kMate);
    dots(b.cx() - 60, y + 110, 3, kMate);
  } else {
    dots(b.cx() - 40, y + 110, 6, kMate);
  }
  dots(b.x + b.w - 140, y + 40, 3, kFoe);
}

// Divide your troop, first page: the squad split in two.
void Divide1(Bitmap& bm, Words L) {
  auto p = Board(bm, 2);
  {
    const Box& b = p[0];
    MiniMap(bm, b, b.y + 30, false);
    // The button covers 200 to 260 below the panel's top. That is why these panels pass 0.72 to
    // Explain: the heading moves from 281.6 to 316.8, clear of the button.
    CommandFace(bm, b.cx(), b.y + 230, "ALL", 0x70B0F0, 0x184880);
    Explain(bm, b, L("The whole troop", "整支部隊"),
            L("With ALL your troop moves as one\nalong the route you fight on.", "選擇 ALL 時，部隊會沿著\n你所在的路線一起行動。"),
            0.72);
  }
  {
    const Box& b = p[1];
    MiniMap(bm, b, b.y + 30, true);
    CommandFace(bm, b.cx(), b.y + 230, L("HALF", "1/2"), 0x70F0A0, 0x186830);
    Explain(bm, b, L("Split in two", "一分為二"),
            L("With HALF one half keeps your route\nand the other takes the other one.",
              "選擇一半時，一半留在你的路線，\n另一半走另一條路線。"),
            0.72);
  }
}

// Divide your troop, second page: where each half goes.
void Divide2(Bitmap& bm, Words L) {
  auto p = Board(bm, 3);
  {
    const Box& b = p[0];
    MiniMap(bm, b, b.y + 30, true);
    // The map starts at 30 and its upper route is 40 below that, so an arrow at 70 runs along the
    // route.
    Arrow(bm, b.cx() + 20, b.y + 70, b.cx() + 90, b.y + 70);
    Explain(bm, b, L("Press on", "推進"),
            L("Each half fights its way to\nthe nearest enemy castle.", "每一半會向最近的\n敵方城堡推進。"), 0.68);
  }
  {
    const Box& b = p[1];
    MiniMap(bm, b, b.y + 30, true);
    // Sits on the lower route, at 30 + 110 = 140, ahead of the mates there.
    Coin(bm, b.cx() + 60, b.y + 140, 18);
    Explain(bm, b, L("Take the mines", "佔領金礦"),
            L("A half on the other route takes\nthe mines and camps on its way.", "另一條路線上的部隊\n會沿途佔領金礦和營地。"),
            0.68);
  }
  {
    const Box& b = p[2];
    MiniMap(bm, b, b.y + 30, false);
    // Points back to the left, 15 above the lower route, where the undivided troop is drawn.
    Arrow(bm, b.cx() + 40, b.y + 125, b.cx() - 40, b.y + 125);
    Explain(bm, b, L("Regroup", "重新集合"),
            L("Tap the command button again\nto call the whole troop back.", "再按一次指揮按鈕，\n召回整支部隊。"), 0.68);
  }
}

// The forward button of a set shown over a loading match: a round play sign.
ArtSymbol PlayButton() {
  // Built from shapes on a 100 by 100 field, unlike the lessons, which are drawn into bitmaps.
  ShapePath disc = Gradient(0x90F070, 0x208A20, 0, 0, 0, 100, 5, 0xFFFFFFFF);
  disc.commands.push_back(PathCommand{PathCommand::Op::Circle, 50, 50, 46});
  // The triangle's corners average to about x 50.3, so the sign looks centred on the disc although
  // it reaches from 38 to 75.
  ShapePath sign = Poly(Solid(0xFFFFFFFF), {{38, 27}, {75, 50}, {38, 73}});
  return Clip("button_play2", {ArtFrame{{ShapeItem({disc, sign})}}});
}

}  // namespace

// Stands outside the unnamed namespace, so it can be called from elsewhere as well as from
// StatusBars. The line break is part of the text, and Text splits on it.
std::string TagColoursText(bool en) {
  // Your side's tags (you, your team-mates, your hirelings) are blue as the
  // log names team 0; the foes' are red.
  return en ? "Names over the heads: blue is you\nand your allies, red your foes."
            : "頭上名牌：藍色是你和隊友，\n紅色是敵人。";
}

std::vector<ArtSymbol> TutorialArt() {
  using Lesson = void (*)(Bitmap&, Words);
  // Picture numbers 1 to 10; page 1 shows picture 2 and page 2 picture 1.
  const Lesson lessons[10] = {StatusBars, Controls, Dodging, Grabbing, Riding,
                              Command,    BattleMode, Facilities, Divide1, Divide2};
  std::vector<ArtSymbol> out;
  // The number selects the lesson at n - 1 and also goes into the symbol's name, so reordering the
  // array changes which picture a name stands for.
  for (int n = 1; n <= 10; ++n) {
    for (bool en : {true, false}) {
      // Picture 8 is Facilities, the one lesson laid out for the greater height. If it moves
      // within the array, this test has to move with it.
      auto bm = Bitmap::Create(kW, n == 8 ? kTallH : kH, true, 0);
      lessons[n - 1](*bm, Words{en});
      // Names look like tutorial_8_en and tutorial_8_b5, with the English picture coming first for
      // each lesson.
      out.push_back(ArtPictureSymbol("tutorial_" + std::to_string(n) + (en ? "_en" : "_b5"), *bm));
    }
  }
  // Comes after the twenty lesson pictures, so the result holds 21 symbols.
  out.push_back(PlayButton());
  return out;
}

}  // namespace content
