// The super-move icons: each a round face in the colour of its move with a
// small picture of what the move does (an orb thrown, a pillar raised, a
// sword, a heart...), drawn as glyphs placed on the face.
#include "content/MoveIcons.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "content/ArtItems.h"
#include "content/Looks.h"
#include "content/Raster.h"

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Colours come in two forms here: eight hex digits such as this one carry the alpha in the top
// byte, while six-digit ones hold no alpha and pass through Argb before they reach Solid. Gradient
// takes the six-digit form for its two ends and the eight-digit form for its stroke.
constexpr uint32_t kInk = 0xE0181420;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr double kLine = 2.5;

using Paths = std::vector<ShapePath>;
ShapePath Inked(uint32_t rgb) { return Solid(Argb(rgb), kLine, kInk); }
// The light falls from above: the colour runs from 1.35 times its brightness at y0 to 0.8 times at
// y1. Both are in the glyph's own units with y growing downward, so y0 should be the top edge of
// the shape.
ShapePath Lit(uint32_t rgb, double y0, double y1) { return Gradient(Shade(rgb, 1.35), Shade(rgb, 0.8), 0, y0, 0, y1, kLine, kInk); }

// Takes the path by value, so the caller's own path stays as it was and the result can go straight
// into a list of paths.
ShapePath Circle(ShapePath p, double cx, double cy, double r) {
  p.commands.push_back(PathCommand{PathCommand::Op::Circle, cx, cy, r});
  return p;
}

// Points of an arc band between radii r0 and r1 from angle a0 to a1 (radians).
std::vector<PolyPoint> Band(double r0, double r1, double a0, double a1, int steps = 24) {
  // The outline runs forward along r1 and back along r0, which closes the band without crossing
  // itself. Both loops include their end angle, so 24 steps give 50 points. steps must be at least
  // 1, because it is a divisor.
  std::vector<PolyPoint> pts;
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + (a1 - a0) * i / steps;
    pts.push_back({r1 * std::cos(a), r1 * std::sin(a)});
  }
  for (int i = steps; i >= 0; --i) {
    const double a = a0 + (a1 - a0) * i / steps;
    pts.push_back({r0 * std::cos(a), r0 * std::sin(a)});
  }
  return pts;
}

// ---- glyphs, in local units around (0, 0), about 60 across at scale 1.

Paths Orb(uint32_t core, double r = 16) {
  // The halo comes first in the returned list so that the ball lies over it; at 1.45 times the
  // radius its rim shows around the ball.
  ShapePath halo = Circle(Solid(Argb(core, 0x60)), 0, 0, r * 1.45);
  ShapePath ball;
  ball.fill.kind = Fill::Kind::Radial;
  ball.fill.stops = {{0, kWhite}, {0.45, Argb(Shade(core, 1.3))}, {1, Argb(Shade(core, 0.7))}};
  // Both gradient centres sit up and left of the ball's middle, which puts the white highlight
  // there. With r = 16 the centre is (-4.8, -4.8) and the end radius 20.8, while the farthest rim
  // point is about 22.8 away, so the darkest stop is reached just inside the lower right edge.
  ball.fill.x0 = ball.fill.x1 = -r * 0.3, ball.fill.y0 = ball.fill.y1 = -r * 0.3, ball.fill.r1 = r * 1.3;
  ball.stroke = {kLine, kInk};
  return {halo, Circle(ball, 0, 0, r)};
}

Paths SpeedLines(double x0, double len, const std::vector<double>& ys) {
  ShapePath p = Solid(0xD0FFFFFF);
  // The values in ys are the middles of the lines: each bar is 4 high and starts 2 above its
  // value.
  for (double y : ys) p.commands.push_back(RoundRect(x0, y - 2, len, 4, 2));
  return {p};
}

Paths Beam(uint32_t core) {
  ShapePath glow = Solid(Argb(core, 0x90));
  glow.commands.push_back(RoundRect(-30, -9, 60, 18, 9));
  ShapePath ray = Solid(kWhite, 1.5, Argb(Shade(core, 0.6)));
  ray.commands.push_back(RoundRect(-30, -4, 60, 8, 4));
  Paths p = {glow, ray};
  // Orb draws around (0, 0), so its paths are moved 26 to the left, near the beam's left end at
  // -30. The gradient's x values must move by the same amount, or the highlight would stay behind
  // at the origin. This works because Orb consists of circles only; a path with curves or points
  // would need its other coordinates moved too.
  for (const auto& o : Orb(core, 9)) {
    ShapePath s = o;
    for (auto& c : s.commands) c.a -= 26;
    s.fill.x0 -= 26, s.fill.x1 -= 26;
    p.push_back(s);
  }
  return p;
}

// Ellipse takes a left, top, width and height, so the glow on the ground spans y from 20 to 32.
// The column ends at 26, its middle, and so appears to stand in it.
Paths Pillar(uint32_t core) {
  ShapePath base = Solid(Argb(Shade(core, 0.6), 0xC0));
  base.commands.push_back(Ellipse(-22, 20, 44, 12));
  ShapePath column = Gradient(0xFFFFFF, Shade(core, 1.1), -12, 0, 12, 0, kLine, kInk);
  column = Poly(column, {{-12, 26}, {-10, -18}, {-16, -28}, {16, -28}, {10, -18}, {12, 26}});
  ShapePath core_line = Solid(Argb(0xFFFFFF, 0xC0));
  core_line.commands.push_back(RoundRect(-3, -22, 6, 44, 3));
  return {base, column, core_line};
}

// The fist points right, with the cuff at the left and the creases at the knuckle end. A rotation
// of -90 therefore makes it punch upward, as icon 2 does.
Paths Fist(uint32_t skin = 0xF0C8A0) {
  ShapePath cuff = Lit(0x6070A0, -12, 12);
  cuff.commands.push_back(RoundRect(-26, -10, 14, 20, 3));
  ShapePath hand = Lit(skin, -14, 14);
  hand.commands.push_back(RoundRect(-14, -14, 30, 28, 9));
  ShapePath creases = Solid(Argb(Shade(skin, 0.55)));
  for (double y : {-7.0, 0.0, 7.0}) creases.commands.push_back(RoundRect(4, y - 1.2, 12, 2.4, 1.2));
  ShapePath thumb = Lit(skin, 2, 14);
  thumb.commands.push_back(Ellipse(-12, 3, 18, 10));
  return {cuff, hand, creases, thumb};
}

// The sword stands point up, from -32 at the tip to 31 at the end of the grip, so it turns about
// its middle. The blade reaches 1 unit under the guard, which is drawn after it and hides the
// joint.
Paths Sword(uint32_t steel = 0xE0E8F0, uint32_t hilt = 0xE0B040) {
  ShapePath blade = Gradient(Shade(steel, 1.2), Shade(steel, 0.7), -5, 0, 5, 0, kLine, kInk);
  blade = Poly(blade, {{-5, 14}, {-5, -22}, {0, -32}, {5, -22}, {5, 14}});
  ShapePath guard = Inked(hilt);
  guard.commands.push_back(RoundRect(-14, 13, 28, 6, 3));
  ShapePath grip = Inked(Shade(hilt, 0.6));
  grip.commands.push_back(RoundRect(-3.5, 19, 7, 12, 2));
  return {blade, guard, grip};
}

// The curves go up the left side and down the right with mirrored x values; a change to one half
// needs the same change in the other to keep the heart even.
Paths Heart(uint32_t core) {
  ShapePath h = Gradient(Shade(core, 1.4), Shade(core, 0.8), 0, -20, 0, 24, kLine, kInk);
  h.commands = {{PathCommand::Op::MoveTo, 0, 24},
                {PathCommand::Op::CurveTo, -30, 4, -28, -24, -12, -22},
                {PathCommand::Op::CurveTo, -4, -21, 0, -14, 0, -10},
                {PathCommand::Op::CurveTo, 0, -14, 4, -21, 12, -22},
                {PathCommand::Op::CurveTo, 28, -24, 30, 4, 0, 24},
                {PathCommand::Op::Close}};
  ShapePath plus = Solid(kWhite);
  plus.commands.push_back(RoundRect(-3, -10, 6, 20, 2));
  plus.commands.push_back(RoundRect(-10, -3, 20, 6, 2));
  return {h, plus};
}

// An arrow around a circle, clockwise from a0 for `sweep` radians.
Paths CircleArrow(uint32_t core, double r = 20, double a0 = -kPi * 0.8, double sweep = kPi * 1.45) {
  // The light is set for the whole circle, from -r to r, and not for the piece of band drawn, so
  // that band and head are shaded alike.
  ShapePath band = Lit(core, -r, r);
  band = Poly(band, Band(r - 4.5, r + 4.5, a0, a0 + sweep));
  // The head sits on the middle of the band where the sweep ends. With the defaults that is -0.8
  // pi + 1.45 pi = 0.65 pi, or 117 degrees, which gives about (-9.1, 17.8).
  const double a = a0 + sweep, tx = r * std::cos(a), ty = r * std::sin(a);
  // This is the direction of growing angles, so sweep must be positive; with a negative one the
  // head would point back into its own band.
  const double nx = -std::sin(a), ny = std::cos(a);  // direction of travel
  const double ox = std::cos(a), oy = std::sin(a);
  ShapePath head = Lit(core, -r, r);
  // The base of the head is 20 across, against 9 for the band, and its tip lies 13 ahead. For the
  // default arrow the tip comes to about (-20.7, 11.9).
  head = Poly(head, {{tx + ox * 10, ty + oy * 10}, {tx + nx * 13, ty + ny * 13}, {tx - ox * 10, ty - oy * 10}});
  return {band, head};
}

Paths Star(uint32_t core, int points = 5, double ro = 26, double ri = 11) {
  std::vector<PolyPoint> pts;
  // Outer and inner corners take turns, starting with an outer one straight up at -pi / 2. Five
  // points make ten corners, 36 degrees apart.
  for (int i = 0; i < points * 2; ++i) {
    const double r = i % 2 ? ri : ro, a = -kPi / 2 + kPi * i / points;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return {Poly(Gradient(Shade(core, 1.5), Shade(core, 0.85), 0, -ro, 0, ro, kLine, kInk), pts)};
}

// The arrow points right. With len = 50 the shaft runs from -25 to 13 and the notch of the head
// lies at 12, so the head, drawn last, covers the shaft's end. The feathers reach 6 beyond the
// tail, to -31, so a fletched arrow is longer than len. len must exceed 12 to leave any shaft.
Paths Arrow(uint32_t core, double len = 50, bool fletched = true) {
  const double h = len / 2;
  ShapePath shaft = Inked(0xC09060);
  shaft.commands.push_back(RoundRect(-h, -2.5, len - 12, 5, 2));
  ShapePath head = Lit(core, -8, 8);
  head = Poly(head, {{h, 0}, {h - 16, -9}, {h - 13, 0}, {h - 16, 9}});
  ShapePath fletch = Inked(0xF04040);
  fletch = Poly(fletch, {{-h, -2}, {-h - 6, -9}, {-h + 8, -9}, {-h + 12, -2}});
  ShapePath fletch2 = Inked(0xF04040);
  fletch2 = Poly(fletch2, {{-h, 2}, {-h - 6, 9}, {-h + 8, 9}, {-h + 12, 2}});
  if (!fletched) return {shaft, head};
  return {shaft, fletch, fletch2, head};
}

Paths Shield(uint32_t core) {
  ShapePath s = Gradient(Shade(core, 1.4), Shade(core, 0.7), 0, -26, 0, 26, kLine, kInk);
  s.commands = {{PathCommand::Op::MoveTo, 0, -26},
                {PathCommand::Op::CurveTo, 8, -20, 16, -20, 22, -20},
                {PathCommand::Op::CurveTo, 22, 4, 14, 18, 0, 27},
                {PathCommand::Op::CurveTo, -14, 18, -22, 4, -22, -20},
                {PathCommand::Op::CurveTo, -16, -20, -8, -20, 0, -26},
                {PathCommand::Op::Close}};
  ShapePath boss = Circle(Inked(0xF0D060), 0, -1, 7);
  return {s, boss};
}

Paths Bat(uint32_t core) {
  ShapePath wing = Gradient(Shade(core, 1.3), Shade(core, 0.6), 0, -14, 0, 14, kLine, kInk);
  wing = Poly(wing, {{0, -8},   {8, -14},  {18, -16}, {30, -10}, {26, 0},   {20, -2},  {16, 8},
                     {10, 2},   {4, 10},   {0, 6},    {-4, 10},  {-10, 2},  {-16, 8},  {-20, -2},
                     {-26, 0},  {-30, -10}, {-18, -16}, {-8, -14}});
  ShapePath eyes = Solid(0xFFFFE040);
  // The first value is the left edge, not the middle, so the mirrored eyes start at -4 and 1: they
  // cover -4 to -1 and 1 to 4.
  eyes.commands.push_back(Ellipse(-4, -6, 3, 3));
  eyes.commands.push_back(Ellipse(1, -6, 3, 3));
  return {wing, eyes};
}

Paths Ring(uint32_t core, double r = 22) {
  ShapePath ring = Gradient(Shade(core, 1.4), Shade(core, 0.75), 0, -r, 0, r, kLine, kInk);
  // Both circles belong to one path and so share its gradient and ink line. With r = 22 they have
  // radii 22 and 15, and the four beads sit between them at 18.5, on the diagonals.
  ring.commands.push_back(PathCommand{PathCommand::Op::Circle, 0, 0, r});
  ring.commands.push_back(PathCommand{PathCommand::Op::Circle, 0, 0, r - 7});
  Paths p = {ring};
  for (int i = 0; i < 4; ++i) {
    const double a = kPi / 4 + i * kPi / 2;
    p.push_back(Circle(Inked(0xFFFFFF), (r - 3.5) * std::cos(a), (r - 3.5) * std::sin(a), 4.5));
  }
  return p;
}

// A bent throwing stick of wood, its two arms meeting at the elbow on top.
Paths Boomerang(uint32_t wood = 0xC88A48) {
  ShapePath stick = Gradient(Shade(wood, 1.35), Shade(wood, 0.7), 0, -22, 0, 18, kLine, kInk);
  stick.commands = {{PathCommand::Op::MoveTo, -28, 12},
                    {PathCommand::Op::CurveTo, -18, -14, -8, -22, 0, -22},
                    {PathCommand::Op::CurveTo, 8, -22, 18, -14, 28, 12},
                    {PathCommand::Op::CurveTo, 26, 19, 20, 20, 18, 15},
                    {PathCommand::Op::CurveTo, 12, 2, 6, -8, 0, -8},
                    {PathCommand::Op::CurveTo, -6, -8, -12, 2, -18, 15},
                    {PathCommand::Op::CurveTo, -20, 20, -26, 19, -28, 12},
                    {PathCommand::Op::Close}};
  ShapePath bands = Solid(Argb(Shade(wood, 0.5), 0xC0));
  bands = Poly(bands, {{-22, 2}, {-17, -6}, {-13, -3}, {-18, 5}});
  // The second call hands in the result of the first, so that both bands end up in the same path;
  // its points mirror those above.
  bands = Poly(bands, {{22, 2}, {17, -6}, {13, -3}, {18, 5}});
  return {stick, bands};
}

// The knife is 43 units long and 7 wide, point up, with a finer line than the larger glyphs; icon
// 26 sets three of them 16 apart.
Paths Knife() {
  ShapePath blade = Gradient(0xFFFFFF, 0xA0A8B8, -4, 0, 4, 0, 2, kInk);
  blade = Poly(blade, {{-3.5, 6}, {-3.5, -16}, {0, -24}, {3.5, -16}, {3.5, 6}});
  ShapePath handle = Inked(0x704020);
  handle.commands.push_back(RoundRect(-3, 6, 6, 13, 2));
  return {blade, handle};
}

// The tip is at the top, so a rotation of 90 turns the flame to the right, as in icon 25, and -90
// turns it to the left, where it trails behind the fist of icon 21.
Paths Flame(uint32_t outer = 0xF05010, uint32_t inner = 0xFFE040) {
  ShapePath o = Gradient(Shade(outer, 1.3), Shade(outer, 0.8), 0, -28, 0, 22, kLine, kInk);
  o.commands = {{PathCommand::Op::MoveTo, 0, -30},
                {PathCommand::Op::CurveTo, 6, -16, 20, -8, 18, 6},
                {PathCommand::Op::CurveTo, 16, 18, 6, 22, 0, 22},
                {PathCommand::Op::CurveTo, -6, 22, -16, 18, -18, 6},
                {PathCommand::Op::CurveTo, -20, -6, -8, -10, -6, -22},
                {PathCommand::Op::CurveTo, -2, -14, 0, -18, 0, -30},
                {PathCommand::Op::Close}};
  ShapePath i = Solid(Argb(inner));
  i.commands = {{PathCommand::Op::MoveTo, 0, -10},
                {PathCommand::Op::CurveTo, 4, -2, 10, 4, 9, 10},
                {PathCommand::Op::CurveTo, 8, 18, -8, 18, -9, 10},
                {PathCommand::Op::CurveTo, -10, 2, -3, -2, 0, -10},
                {PathCommand::Op::Close}};
  return {o, i};
}

Paths Bolt(uint32_t core = 0xFFE040) {
  return {Poly(Gradient(0xFFFFFF, Shade(core, 0.9), 0, -30, 0, 30, kLine, kInk),
               {{6, -30}, {-14, 2}, {-2, 2}, {-8, 30}, {14, -6}, {2, -6}, {12, -30}})};
}

// s scales each coordinate but not the ink line, which stays kLine wide. The legs begin 2 * s
// above the lower edge of the body and come first in the list, so the body covers their tops.
Paths Figure(uint32_t core, double s = 1) {
  ShapePath body = Lit(core, -6 * s, 24 * s);
  body.commands.push_back(RoundRect(-8 * s, -6 * s, 16 * s, 22 * s, 6 * s));
  ShapePath legs = Lit(Shade(core, 0.6), 14 * s, 28 * s);
  legs.commands.push_back(RoundRect(-7 * s, 14 * s, 5.5 * s, 14 * s, 2 * s));
  legs.commands.push_back(RoundRect(1.5 * s, 14 * s, 5.5 * s, 14 * s, 2 * s));
  ShapePath head = Circle(Lit(0xF0C8A0, -22 * s, -6 * s), 0, -14 * s, 8 * s);
  return {legs, body, head};
}

Paths Drill(uint32_t core) {
  ShapePath cone = Gradient(Shade(core, 1.5), Shade(core, 0.7), 0, -12, 0, 12, kLine, kInk);
  cone = Poly(cone, {{-22, -13}, {30, 0}, {-22, 13}});
  ShapePath grooves = Solid(Argb(Shade(core, 0.5)));
  for (int k = 0; k < 3; ++k) {
    // h is half the height of the cone at x: the cone narrows from 13 at x = -22 to nothing at x =
    // 30, over a length of 52. The grooves start at -14, -1 and 12 and get h = 11, 7.75 and 4.5,
    // shrinking with the cone.
    const double x = -14 + k * 13, h = 13 * (30 - x) / 52;
    grooves = Poly(grooves, {{x, -h}, {x + 5, -h * 0.8}, {x + 1, h}, {x - 4, h * 0.8}});
  }
  ShapePath hub = Inked(0x707888);
  hub.commands.push_back(RoundRect(-30, -8, 10, 16, 3));
  return {hub, cone, grooves};
}

Paths Hand(uint32_t skin = 0xF0C8A0) {
  ShapePath palm = Lit(skin, -6, 22);
  palm.commands.push_back(RoundRect(-13, -4, 26, 24, 9));
  Paths p;
  const double xs[4] = {-11, -4, 3, 10};
  const double tops[4] = {-22, -27, -26, -20};
  ShapePath fingers = Lit(skin, -26, 0);
  for (int i = 0; i < 4; ++i) fingers.commands.push_back(RoundRect(xs[i] - 3, tops[i], 6.5, 24, 3.2));
  ShapePath thumb = Lit(skin, -4, 14);
  thumb = Poly(thumb, {{-12, 10}, {-26, -4}, {-22, -9}, {-8, 0}});
  // The palm goes last because the fingers and the thumb reach into it; each finger is 24 long and
  // ends below the palm's upper edge at -4.
  return {fingers, thumb, palm};
}

Paths Tornado(uint32_t core) {
  Paths p;
  for (int i = 0; i < 5; ++i) {
    // Each ring is 8 narrower than the one above and 11 lower, and they lean left and right by 3
    // in turn. The first is 48 wide at y = -24 and starts at x = -27; the last is 16 wide at y =
    // 20.
    const double w = 48 - i * 8, y = -24 + i * 11, x = -w / 2 + (i % 2 ? 3 : -3);
    ShapePath ring = Gradient(Shade(core, 1.5), Shade(core, 0.8), x, 0, x + w, 0, 2, kInk);
    ring.commands.push_back(Ellipse(x, y, w, 10));
    ring.commands.push_back(Ellipse(x + 5, y + 2.5, w - 10, 5));
    p.push_back(ring);
  }
  return p;
}

Paths Burst(uint32_t core, int points = 10) {
  std::vector<PolyPoint> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Odd corners are the notches at 13, and even ones alternate between 24 and 30, so short and
    // long rays take turns. points should be even: with 5 the last ray and the first would both be
    // short and stand side by side.
    const double r = i % 2 ? 13 : (i % 4 ? 30 : 24), a = kPi * i / points;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  ShapePath outer = Gradient(Shade(core, 1.4), Shade(core, 0.7), 0, -30, 0, 30, kLine, kInk);
  return {Poly(outer, pts), Circle(Solid(0xFFFFFFD0), 0, 0, 9)};
}

// ---- icons: the face colour and the glyphs placed on it.

struct Place {
  Paths glyph;
  // x and y are where the glyph's origin lands on the face, a square of 100 units, so the defaults
  // centre it. rot is in degrees, clockwise when positive.
  double x = 50, y = 50, rot = 0, scale = 1;
};

struct IconDef {
  uint32_t face;
  // A function and not a finished list, so the table stays small and the shapes are built when
  // Face calls it.
  std::function<std::vector<Place>()> glyphs;
};

// The table is built on the first call and then shared. Its key is the icon's number and becomes
// part of the symbol's name, so renumbering an entry renames its symbol. Gaps are fine, as at 6,
// but of two entries with the same number only one would be kept, without any error. The order of
// the places within an entry is the drawing order, later ones on top.
const std::map<int, IconDef>& Defs() {
  static const std::map<int, IconDef> defs = {
      {1, {0x3070E0, [] { return std::vector<Place>{{SpeedLines(-28, 22, {-8, 0, 8}), 44, 50}, {Orb(0x60C0FF, 13), 62, 50}}; }}},
      {2, {0xC04890, [] {
         // A fist driven upward, knuckles first, rising out of its own sweep.
         return std::vector<Place>{{Paths{Poly(Solid(0xA0FFFFFF), Band(29, 35, kPi * 0.55, kPi * 1.3, 16))}, 56, 46},
                                   {SpeedLines(-30, 14, {-8, 0, 8}), 54, 62, -90},
                                   {Fist(), 54, 40, -90, 1.2}};
       }}},
      {3, {0xC04040, [] { return std::vector<Place>{{Fist(), 36, 34, 0, 0.62}, {Fist(), 58, 50, 0, 0.62}, {Fist(), 36, 66, 0, 0.62}}; }}},
      {4, {0x2050C0, [] { return std::vector<Place>{{SpeedLines(-30, 18, {-10, 0, 10}), 40, 50}, {Orb(0x70D0FF, 19), 58, 50}}; }}},
      {5, {0xC08020, [] { return std::vector<Place>{{Burst(0xFFD040), 50, 50}}; }}},
      {7, {0x606878, [] { return std::vector<Place>{{Sword(), 50, 50, 40, 1.05}}; }}},
      {8, {0x30A050, [] { return std::vector<Place>{{Heart(0xFF5070), 50, 52}}; }}},
      {9, {0x2090A0, [] { return std::vector<Place>{{CircleArrow(0x80F0FF), 50, 50}, {Sword(), 50, 50, -60, 0.45}}; }}},
      {10, {0xB03030, [] { return std::vector<Place>{{Pillar(0xFF7050), 50, 50}}; }}},
      {11, {0x903040, [] { return std::vector<Place>{{Beam(0xFF5050), 52, 50, -15}}; }}},
      {12, {0xD04010, [] { return std::vector<Place>{{Burst(0xFF7020, 12), 50, 50}, {Flame(0xFFA020, 0xFFFFA0), 50, 52, 0, 0.45}}; }}},
      {13, {0x6040B0, [] { return std::vector<Place>{{Bolt(0xFFE860), 50, 50}}; }}},
      {14, {0x7040C0, [] { return std::vector<Place>{{Ring(0xD0A0FF, 28), 50, 50}, {Orb(0xE0C0FF, 14), 50, 50}}; }}},
      {15, {0x402060, [] { return std::vector<Place>{{Bat(0x9050C0), 50, 52}}; }}},
      {16, {0x3080A0, [] { return std::vector<Place>{{Ring(0x70F0E0), 50, 50}}; }}},
      {17, {0x305090, [] {
         // The arrow points down and its tip lands at 42 + 22 = 64. The single line at 50 + 22 =
         // 72 lies below it like the ground, from x = 30 to 70.
         return std::vector<Place>{{Arrow(0xFFE060, 44), 50, 42, 90}, {SpeedLines(-20, 40, {22}), 50, 50}};
       }}},
      {18, {0x309070, [] { return std::vector<Place>{{Tornado(0xB0FFE0), 50, 52}}; }}},
      {19, {0xA05020, [] {
         // The lines end at x = 28, just short of the feathers, which begin at 58 - 26 = 32.
         return std::vector<Place>{{SpeedLines(-30, 20, {-10, 0, 10}), 38, 50}, {Arrow(0xFFD040, 40), 58, 50}};
       }}},
      {20, {0x3060A0, [] { return std::vector<Place>{{Shield(0x70A8F0), 50, 50}}; }}},
      {21, {0xC03010, [] { return std::vector<Place>{{Flame(), 42, 50, -90, 0.85}, {Fist(), 58, 50, 0, 0.75}}; }}},
      {22, {0xA03030, [] { return std::vector<Place>{{Burst(0xFFE080, 8), 62, 50, 0, 0.7}, {Fist(), 46, 50, 0, 0.95}}; }}},
      {23, {0xB09020, [] { return std::vector<Place>{{Beam(0xFFF080), 50, 50, 20}}; }}},
      {24, {0x4070A0, [] {
         return std::vector<Place>{{Figure(0x90B0E0), 36, 48, 0, 0.95}, {Figure(0xFFE070), 62, 50, 0, 1.05}};
       }}},
      {25, {0xD05010, [] {
         return std::vector<Place>{{SpeedLines(-28, 18, {-8, 0, 8}), 36, 50}, {Flame(0xFF6010, 0xFFE060), 58, 50, 90, 0.85}};
       }}},
      {26, {0x505868, [] {
         return std::vector<Place>{{Knife(), 34, 52, -30}, {Knife(), 50, 48, 0}, {Knife(), 66, 52, 30}};
       }}},
      {27, {0x2F7A70, [] {
         // The throw and its way back around it.
         return std::vector<Place>{{CircleArrow(0xB0FFE8, 27, -kPi * 0.95, kPi * 1.5), 50, 50},
                                   {Boomerang(), 50, 54, -25, 0.95}};
       }}},
      {28, {0xB0A010, [] { return std::vector<Place>{{Drill(0xFFE040), 50, 50, -20}}; }}},
      {29, {0x805030, [] {
         return std::vector<Place>{{SpeedLines(-28, 16, {-10, 2, 14}), 36, 50}, {Figure(0xF0A040), 56, 50, 25, 1.1}};
       }}},
      {30, {0x407030, [] {
         std::vector<Place> v;
         // Three arrows fan out from the point (22, 50), each 26 away from it and turned along its
         // own angle. For i = 1 the angle is 0.6 radians: the arrow lies at about (43.5, 64.7),
         // turned by 34.4 degrees. The angle is in radians for cos and sin, but Place wants
         // degrees.
         for (int i = -1; i <= 1; ++i) {
           const double a = i * 0.6;
           v.push_back({Arrow(0xF8F0E0, 40, false), 22 + 26 * std::cos(a), 50 + 26 * std::sin(a), a * 180 / kPi, 0.7});
         }
         return v;
       }}},
      {31, {0x408040, [] { return std::vector<Place>{{Arrow(0xF0F0F0, 52), 50, 50, -90}}; }}},
      {32, {0x208050, [] {
         // The orb comes first so that the arrow passes over it; the arrow's tip at 48 + 26 = 74
         // stands 2 beyond the ball's edge at 72.
         return std::vector<Place>{{Orb(0xA0FFA0, 14), 58, 50}, {Arrow(0xFFFF80, 52), 48, 50}};
       }}},
      {33, {0x704090, [] {
         // The arrow starts at the left, runs over the top and ends at the lower right, where the
         // figure, turned by 150 degrees, hangs almost head down.
         return std::vector<Place>{{CircleArrow(0xFFC060, 20, -kPi, kPi * 1.25), 50, 46}, {Figure(0xF0A0A0), 58, 60, 150, 0.7}};
       }}},
      {34, {0x601020, [] { return std::vector<Place>{{Pillar(0xE02040), 50, 50}}; }}},
      {35, {0x301040, [] { return std::vector<Place>{{SpeedLines(-28, 22, {-8, 0, 8}), 44, 50}, {Orb(0xB040FF, 13), 62, 50}}; }}},
      {36, {0x381050, [] { return std::vector<Place>{{Beam(0xC050FF), 52, 50, -15}}; }}},
      {37, {0x808010, [] { return std::vector<Place>{{Star(0xFFF060, 8, 30, 14), 50, 50}}; }}},
      {38, {0x805040, [] { return std::vector<Place>{{SpeedLines(-30, 16, {-10, 0, 10}), 34, 54}, {Hand(), 56, 50, 90}}; }}},
  };
  return defs;
}

// Weighs the channels by how bright they look and squeezes the result into 40 to 180, so neither
// black nor white survives and the icon looks faded. Pure red gives 76.5, then 40 + 42.1, rounded
// to 82. The alpha is kept, so glows and gloss stay as see-through as before and a colour with
// alpha 0 stays invisible.
uint32_t Grey(uint32_t argb) {
  const double l = 0.3 * ((argb >> 16) & 0xFF) + 0.59 * ((argb >> 8) & 0xFF) + 0.11 * (argb & 0xFF);
  const uint32_t g = static_cast<uint32_t>(std::lround(40 + l * 0.55)) & 0xFF;
  return (argb & 0xFF000000u) | (g << 16) | (g << 8) | g;
}

// Changes the item in place, so it must be given a copy when the coloured version is still needed.
// The plain colour, the gradient stops and the stroke are all converted, whichever kind of fill
// the path has.
void Greyed(ArtItem& item) {
  for (auto& p : item.shape.paths) {
    p.fill.argb = Grey(p.fill.argb);
    for (auto& s : p.fill.stops) s.argb = Grey(s.argb);
    p.stroke.argb = Grey(p.stroke.argb);
  }
}

ArtFrame Face(const IconDef& def) {
  // With radius 48 and half of the 3-wide rim outside it, the disc reaches 49.5 from the middle
  // and stays within the 100-unit square.
  ShapePath disc = Gradient(Shade(def.face, 1.45), Shade(def.face, 0.45), 0, 2, 0, 98, 3, 0xFFE8E8E8);
  disc.commands.push_back(PathCommand{PathCommand::Op::Circle, 50, 50, 48});
  ShapePath gloss = Solid(0x30FFFFFF);
  gloss.commands.push_back(Ellipse(18, 6, 64, 34));
  ArtFrame f{{ShapeItem({disc, gloss})}};
  for (const Place& p : def.glyphs()) {
    // The order matters: the glyph is scaled and turned about its own origin and only then moved.
    // If the move came first, x and y would be scaled and turned as well and the glyph would land
    // elsewhere.
    Matrix m;
    m.Scale(p.scale, p.scale);
    m.RotateDegrees(p.rot);
    m.Translate(p.x, p.y);
    f.items.push_back(ShapeItem(p.glyph, m));
  }
  return f;
}

}  // namespace

// Reads the same table as MoveIcons, so the numbers match the symbols made there, in rising order.
std::vector<int> MoveIconNumbers() {
  std::vector<int> v;
  for (const auto& [n, def] : Defs()) v.push_back(n);
  return v;
}

std::vector<ArtSymbol> MoveIcons() {
  std::vector<ArtSymbol> out;
  for (const auto& [n, def] : Defs()) {
    ArtFrame usable = Face(def);
    // The copy is taken before greying, so the first frame keeps its colours.
    ArtFrame unusable = usable;
    for (auto& item : unusable.items) Greyed(item);
    // The frames are, in order, the coloured icon, the grey one and an empty one that draws
    // nothing; code that picks a frame by its index depends on this order.
    out.push_back(Labelled(Clip("button_move_" + std::to_string(n), {usable, unusable, ArtFrame{}}), {{"bounds", 0}}));
  }
  return out;
}

}  // namespace content
