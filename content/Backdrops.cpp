/*
 * Paints the layered backdrops of the stages from code, without source pictures. SceneryOf reduces
 * a background id to a few choices, which Scenery::Key writes as a six-character look;
 * BackdropPicture parses that look back, derives a palette and hands both to the painter of the
 * wanted layer. The painters draw through Canvas, which makes the tiles join at their sides. The
 * look is the sole link between the two halves, so whatever alters a picture, apart from layer and
 * ratio, has to be in it. Scatter comes from a seeded hash, so equal looks give equal pictures.
 */
#include "content/Backdrops.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "content/Looks.h"
#include "content/Raster.h"
#include "core/C.h"
#include "data/Global.h"

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kHeight = 560;   // the stage picture's height
constexpr int kOverlap = 4;    // file units a tile reaches into the next
constexpr uint32_t kNight = 0x18204A;

// The order is fixed: the painters and BackdropPicture address these rows by index. In every row
// the top and the height add up to kHeight, so each layer reaches the bottom of the stage picture,
// and the width is one period plus the overlap.
const std::vector<BackdropLayer> kLayers = {
    {"sky", 0, 960, 960 + kOverlap, kHeight, 0.1, false},
    {"far", 100, 960, 960 + kOverlap, kHeight - 100, 0.3, true},
    {"mid", 80, 960, 960 + kOverlap, kHeight - 80, 0.6, true},
    {"ground", 224, kGroundPeriod, kGroundPeriod + kOverlap, kHeight - 224, 1, true},
};
// Measured in the stage picture, not in the tile: Ground subtracts its layer's top, 224, and gets
// 16.
constexpr int kGroundEdge = 240;  // where the ground meets the hills

// Blends two 0xRRGGBB colours channel by channel; t = 0 gives a, t = 1 gives b, and any alpha is
// dropped. White to black at 0.15 gives 255 * 0.85 = 216.75, so 0xD9 in each channel. The clamp
// keeps a channel from spilling into its neighbour.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  auto ch = [&](int sh) {
    const double x = ((a >> sh) & 0xFF) * (1 - t) + ((b >> sh) & 0xFF) * t;
    return static_cast<uint32_t>(std::lround(std::clamp(x, 0.0, 255.0))) << sh;
  };
  return ch(16) | ch(8) | ch(0);
}

// A number in [0, 1) from a seed and an index, the same on every run.
double Noise(uint32_t seed, int i) {
  // The value depends on seed and index alone, not on earlier calls, so drawing steps can be added
  // or reordered without moving the others. Callers give each use its own range of indices, such
  // as 100 + i beside 30 + i, to keep the uses from repeating one another.
  uint32_t h = seed * 2654435761u ^ static_cast<uint32_t>(i) * 2246822519u;
  h ^= h >> 15;
  h *= 2654435761u;
  h ^= h >> 13;
  return (h & 0xFFFFFF) / 16777216.0;
}

// ---- looks

// What varies between acts: the light, the land's colours and the props.
struct Palette {
  // Plain 0xRRGGBB without alpha; Argb adds it where a fill needs it. sky0 is the top of the sky
  // and sky1 its horizon, ground0 the far edge of the ground and ground1 the near one. Some
  // colours serve twice: tuft also paints pebbles, canopy also cacti and spires.
  uint32_t sky0, sky1, far, mid, ground0, ground1, tuft, canopy, trunk, accent;
  char props;  // t trees, n dead trees and lanterns, m maples, c cacti, p snowy pines, r ruins, s spires
  // Without sun, Sky draws stars and a crescent moon. snow whitens the far range and puts caps on
  // the pines.
  bool sun, snow;
};

// Indexed by act without a check, so an act must lie in 0..6; HomeAct and Scenery::Parse both see
// to that. The initialisers are positional and follow the order of Palette's fields.
const Palette kActs[7] = {
    // A spring meadow at noon.
    {0x3C86E0, 0xCDE6FF, 0x7890B8, 0x5A9848, 0x7CB44A, 0x4A8430, 0x3E7A26, 0x2A6A28, 0x6A4424, 0xE8E070, 't', true, false},
    // A moonlit marsh.
    {0x0A1236, 0x34508A, 0x263460, 0x2A4A46, 0x3A5A46, 0x1E3228, 0x507A60, 0x183428, 0x3A2A20, 0xFFD060, 'n', false, false},
    // An autumn dusk.
    {0xD86048, 0xFFD49A, 0x98587A, 0xA85A30, 0xC8A070, 0x8A6440, 0xA07A40, 0xE0481C, 0x5A3018, 0xFFB030, 'm', true, false},
    // Desert at noon.
    {0x3A86DA, 0xF6EAC4, 0xD4A06A, 0xE2B470, 0xF0D090, 0xC49A58, 0xB08A50, 0x3E8A3A, 0x8A5A30, 0xE86A40, 'c', true, false},
    // Snow under a pale sky.
    {0x7C9CC8, 0xEEF3FA, 0xC4D2E6, 0xE2ECF6, 0xF4F8FC, 0xC4D4E6, 0xA8BCD4, 0x1E5A48, 0x4A3424, 0x80C0FF, 'p', true, true},
    // Badlands in a violet dusk.
    {0x3A2452, 0xE88A64, 0x5A3458, 0x7A4E3E, 0x9A7458, 0x5E402E, 0x7A5A40, 0x5A3A28, 0x4A3020, 0xF0C080, 'r', true, false},
    // A dark fortress under a red glow.
    {0x120810, 0x8A2A20, 0x301820, 0x4A2E2E, 0x5A4440, 0x2E2220, 0x6A4A40, 0x2A1A1A, 0x2A1A14, 0xFF6030, 's', false, false},
};

// All that tells one look from another. Two backgrounds with equal fields share one key and so one
// set of pictures.
struct Scenery {
  int act = 0;
  char props = 't';
  bool night = false;
  int variant = 0;
  bool rocks = true;

  // Act 0 with trees by day, variant 1 and rocks gives "a0td1r". Act and variant must stay single
  // digits, because Parse reads by position.
  std::string Key() const {
    return "a" + std::to_string(act) + props + (night ? "n" : "d") + std::to_string(variant) + (rocks ? "r" : "b");
  }
  static Scenery Parse(const std::string& key) {
    Scenery s;
    // A key that is too short or does not begin with 'a' yields the default scenery: act 0, trees,
    // day, variant 0, with rocks. The props letter is taken as it comes; Prop draws nothing for
    // one it does not know.
    if (key.size() >= 6 && key[0] == 'a') {
      s.act = std::clamp(key[1] - '0', 0, 6);
      s.props = key[2];
      s.night = key[3] == 'n';
      s.variant = key[4] - '0';
      s.rocks = key[5] == 'r';
    }
    return s;
  }
};

// The act a background belongs to: the first act whose duels play on it;
// else, for a story's own stages, that story's act ("story03b": act 2); else
// the first act whose stages or training use it.
struct Acts {
  // Lowest act by background id: `duel` from the duel rows alone, `any` from all modes and the
  // training lists.
  std::map<std::string, int> duel, any;
};

const Acts& CatalogueActs() {
  // Built once, on the first call, so Global's stage and training tables must be loaded by then;
  // later changes to them go unnoticed.
  static const Acts acts = [] {
    Acts a;
    auto note = [](std::map<std::string, int>& m, const std::string& id, int act) {
      auto [it, added] = m.emplace(id, act);
      // The training lists are read after all the stages, so a lower act can still turn up for an
      // id already noted.
      if (!added) it->second = std::min(it->second, act);
    };
    for (size_t act = 0; act < Global::stage_setting.size(); ++act)
      for (size_t mode = 0; mode < Global::stage_setting[act].size(); ++mode)
        for (const auto& row : Global::stage_setting[act][mode])
          if (row.Has(7))
            for (const auto& b : row.backgrounds) {
              // Acts beyond the seventh share the last palette.
              const int n = static_cast<int>(std::min<size_t>(act, 6));
              note(a.any, b, n);
              if (static_cast<int>(mode) == C::mode_duel) note(a.duel, b, n);
            }
    for (size_t k = 0; k < Global::training_bg.size(); ++k)
      for (const auto& b : Global::training_bg[k]) note(a.any, b, static_cast<int>(std::min<size_t>(k, 6)));
    return a;
  }();
  return acts;
}

// The sources are tried from the most to the least specific, and the result is always a valid
// index into kActs.
int HomeAct(const std::string& id) {
  const Acts& acts = CatalogueActs();
  if (auto it = acts.duel.find(id); it != acts.duel.end()) return it->second;
  // "story03b" gives 3 - 1 = 2, and "story00" would give -1, which the clamp lifts to 0. The cast
  // to unsigned char is needed because isdigit is undefined for negative values.
  if (id.rfind("story", 0) == 0 && id.size() >= 7 && std::isdigit(static_cast<unsigned char>(id[5])) &&
      std::isdigit(static_cast<unsigned char>(id[6])))
    return std::clamp((id[5] - '0') * 10 + (id[6] - '0') - 1, 0, 6);
  if (auto it = acts.any.find(id); it != acts.any.end()) return it->second;
  // A stage no act names takes the act of its first word ("prison_drama").
  const std::string word = id.substr(0, id.find('_'));
  // An id without an underscore is its own first word, so it misses here again and falls to act 0.
  if (auto it = acts.any.find(word); it != acts.any.end()) return it->second;
  return 0;
}

Scenery SceneryOf(const std::string& id) {
  auto has = [&](const char* w) { return id.find(w) != std::string::npos; };
  Scenery s;
  s.act = HomeAct(id);
  s.props = kActs[s.act].props;
  // A place named in the id replaces the act's own props, with letters that do not occur in kActs:
  // w walls, h houses, g pagodas. The first match wins, so an id with both "prison" and "room"
  // gets walls.
  if (has("prison")) s.props = 'w';
  else if (has("village") || has("room")) s.props = 'h';
  else if (has("temple")) s.props = 'g';
  // Acts without sun are dark already; a "night" in their ids changes nothing, so they are not
  // tinted twice.
  s.night = has("night") && kActs[s.act].sun;
  // FNV-1a over the id. Unlike std::hash, it gives the same value with every library, so an id
  // keeps its variant and with it its look and picture path.
  uint32_t h = 2166136261u;
  for (char c : id) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  s.variant = static_cast<int>(h % 3);
  // Battle backgrounds are painted without the boulders of GroundRocks.
  s.rocks = id.rfind("battle", 0) != 0;
  return s;
}

Palette PaletteOf(const Scenery& s) {
  Palette p = kActs[s.act];
  // Variants 0, 1 and 2 give -0.06, 0 and 0.06. The far and middle land move in opposite
  // directions, so the contrast between them changes as well.
  const double v = (s.variant - 1) * 0.06;
  p.far = Shade(p.far, 1 + v);
  p.mid = Shade(p.mid, 1 - v);
  // The sky darkens most and the land is pulled a little over half way to kNight; accent keeps its
  // colour. Clearing `sun` makes Sky paint its night version.
  if (s.night) {
    p.sky0 = Mix(p.sky0, 0x060A20, 0.85);
    p.sky1 = Mix(p.sky1, kNight, 0.7);
    for (uint32_t* c : {&p.far, &p.mid, &p.ground0, &p.ground1, &p.tuft, &p.canopy, &p.trunk}) *c = Mix(*c, kNight, 0.55);
    p.sun = false;
  }
  return p;
}

// ---- drawing at the stored size: shapes are given in file units of the
// tile, and every shape is drawn a period to the left and right as well, so
// what crosses one edge of the tile comes in at the other.
class Canvas {
 public:
  // Sizes are given in file units and rounded up to whole pixels. An opaque canvas starts black,
  // any other fully transparent, so the layers behind show wherever nothing is drawn.
  Canvas(int w, int h, double period, bool opaque, double ratio)
      : bm_(Bitmap::Create(static_cast<int>(std::ceil(w * ratio)), static_cast<int>(std::ceil(h * ratio)), !opaque,
                           opaque ? 0xFF000000 : 0)),
        period_(period),
        ratio_(ratio) {}
  // Draws at once, so the order of calls decides what covers what. With a period of 960, a shape
  // from x 950 to 970 also appears from -10 to 10, and the copy to the right fills the overlap
  // columns beyond 960. The shift is in file units and therefore comes before the scale. One copy
  // to each side is enough only while a shape reaches less than a period past the tile.
  void Fill(const ShapePath& p) {
    Shape s;
    s.paths.push_back(p);
    for (int k = -1; k <= 1; ++k) {
      Matrix m;
      m.Translate(k * period_, 0);
      m.Scale(ratio_, ratio_);
      bm_->DrawShape(s, m);
    }
  }
  std::shared_ptr<Bitmap> Done() { return bm_; }

 private:
  std::shared_ptr<Bitmap> bm_;
  double period_, ratio_;
};

// Shades from light at the first point to dark at the second; callers that pass 0 for both y
// values get shading across the shape. An ink of 0 stands for a dark tone of the same colour.
ShapePath Shaded(uint32_t rgb, double x0, double y0, double x1, double y1, double outline = 1.2, uint32_t ink = 0) {
  return Gradient(Shade(rgb, 1.3), Shade(rgb, 0.75), x0, y0, x1, y1, outline, ink ? ink : Argb(Shade(rgb, 0.35), 0xE0));
}

// Takes the path by value and returns it with a circle added, so the caller's fill can be used
// again.
ShapePath Circle(ShapePath p, double cx, double cy, double r) {
  p.commands.push_back(PathCommand{PathCommand::Op::Circle, cx, cy, r});
  return p;
}

// A ridge across one period: the sum of waves whose frequencies are whole
// numbers of the period, so the line meets itself at the tile's edges.
struct Ridge {
  // `amps`, `freqs` and `phases` run in parallel: At reads all three by the index of amps, so they
  // need equal lengths.
  double base;
  std::vector<double> amps, freqs, phases;
  double At(double x, double period) const {
    // y grows downwards, so the waves are subtracted to raise the land. A base of 90 with
    // amplitudes 30, 18 and 7 stays between 35 and 145.
    double y = base;
    for (size_t k = 0; k < amps.size(); ++k) y -= amps[k] * std::sin(2 * kPi * freqs[k] * x / period + phases[k]);
    return y;
  }
  // The crest alone, as a line (the land's own sides must not be stroked:
  // they lie on the tile's edges).
  ShapePath Crest(uint32_t argb, double width, double period, double dy = 0) const {
    ShapePath p = Solid(0, width, argb);
    p.fill.kind = Fill::Kind::None;
    // The extra 0.01 lets the last point fall on the period itself, where the height equals that
    // at x 0; without it rounding could leave the line short of the edge. The point at x 0 is the
    // MoveTo, the rest are LineTo.
    for (double x = 0; x <= period + 0.01; x += 4)
      p.commands.push_back(PathCommand{x ? PathCommand::Op::LineTo : PathCommand::Op::MoveTo, x, At(x, period) + dy});
    return p;
  }
  ShapePath Land(ShapePath p, double period, double bottom, double step = 4) const {
    // The outline climbs the left edge from the bottom, follows the ridge and comes down the right
    // edge, which makes a closed body of land under the crest. The path passed in supplies the
    // paint.
    std::vector<PolyPoint> pts = {{0, bottom}};
    for (double x = 0; x <= period + 0.01; x += step) pts.push_back({x, At(x, period)});
    pts.push_back({period, bottom});
    return Poly(p, pts);
  }
};

// ---- props, standing with their foot at (x, y), s times their size.

void RoundTree(Canvas& c, const Palette& p, double x, double y, double s, uint32_t canopy) {
  ShapePath trunk = Shaded(p.trunk, x - 5 * s, 0, x + 5 * s, 0);
  trunk = Poly(trunk, {{x - 5 * s, y}, {x - 3.5 * s, y - 40 * s}, {x + 3.5 * s, y - 40 * s}, {x + 5 * s, y}});
  c.Fill(trunk);
  // The gradient spans the whole crown and not a single circle, so the three circles drawn below
  // share one light from the upper left.
  ShapePath crown = Gradient(Shade(canopy, 1.45), Shade(canopy, 0.7), x - 20 * s, y - 80 * s, x + 16 * s, y - 30 * s, 1.4,
                             Argb(Shade(canopy, 0.35), 0xE0));
  crown.commands.push_back(PathCommand{PathCommand::Op::Circle, x, y - 58 * s, 24 * s});
  crown.commands.push_back(PathCommand{PathCommand::Op::Circle, x - 17 * s, y - 44 * s, 16 * s});
  crown.commands.push_back(PathCommand{PathCommand::Op::Circle, x + 17 * s, y - 44 * s, 17 * s});
  crown.fill.kind = Fill::Kind::Linear;
  // Overlapping circles under an even-odd rule would cut holes: draw them one by one.
  for (const auto& cmd : std::vector<PathCommand>(crown.commands)) {
    ShapePath one = crown;
    one.commands = {cmd};
    c.Fill(one);
  }
  ShapePath light = Solid(Argb(Shade(canopy, 1.7), 0x60));
  light.commands.push_back(Ellipse(x - 16 * s, y - 76 * s, 20 * s, 12 * s));
  c.Fill(light);
}

void Pine(Canvas& c, const Palette& p, double x, double y, double s) {
  ShapePath trunk = Shaded(p.trunk, x - 4 * s, 0, x + 4 * s, 0);
  trunk.commands.push_back(Rect(x - 4 * s, y - 16 * s, 8 * s, 16 * s));
  c.Fill(trunk);
  for (int tier = 0; tier < 3; ++tier) {
    // The tiers reach from 96 to 40, from 74 to 16 and from 52 above the foot to 8 below it, times
    // s. Each overlaps the one before and is drawn over it.
    const double top = y - (96 - tier * 22) * s, bottom = y - (40 - tier * 24) * s, half = (18 + tier * 8) * s;
    c.Fill(Poly(Shaded(p.canopy, x - half, 0, x + half, 0), {{x, top}, {x + half, bottom}, {x - half, bottom}}));
    if (p.snow) {
      ShapePath cap = Solid(0xFFF6FAFF, 1, 0xC0A8B8D0);
      // At 45 % of the tier's height its half width is 45 % of `half`, so the cap's outer corners
      // lie on the slopes while the points between them make a ragged edge.
      c.Fill(Poly(cap, {{x, top}, {x + half * 0.45, top + (bottom - top) * 0.45}, {x + half * 0.1, top + (bottom - top) * 0.38},
                        {x - half * 0.2, top + (bottom - top) * 0.5}, {x - half * 0.45, top + (bottom - top) * 0.45}}));
    }
  }
}

void DeadTree(Canvas& c, const Palette& p, double x, double y, double s, uint32_t seed) {
  const uint32_t bark = Shade(p.trunk, 1.3);
  ShapePath trunk = Shaded(bark, x - 6 * s, 0, x + 6 * s, 0);
  trunk = Poly(trunk, {{x - 7 * s, y}, {x - 3 * s, y - 70 * s}, {x + 3 * s, y - 74 * s}, {x + 6 * s, y}});
  c.Fill(trunk);
  for (int b = 0; b < 4; ++b) {
    // Branches start at heights 30, 42, 54 and 66 times s, left and right by turns, and are 20 to
    // 34 times s long. The seed fixes the lengths, so Prop adds k to it to tell neighbouring trees
    // apart.
    const double by = y - (30 + b * 12) * s, dir = b % 2 ? 1 : -1, len = (20 + 14 * Noise(seed, b)) * s;
    ShapePath branch = Solid(0, 3.5 * s, Argb(Shade(bark, 0.7)));
    branch.fill.kind = Fill::Kind::None;
    branch.commands = {{PathCommand::Op::MoveTo, x, by},
                       {PathCommand::Op::CurveTo, x + dir * len * 0.4, by - 4 * s, x + dir * len * 0.7, by - 12 * s, x + dir * len,
                        by - 20 * s}};
    c.Fill(branch);
  }
}

void Lantern(Canvas& c, const Palette& p, double x, double y, double s) {
  ShapePath pole = Shaded(0x404048, x - 2 * s, 0, x + 2 * s, 0);
  pole.commands.push_back(Rect(x - 2 * s, y - 62 * s, 4 * s, 62 * s));
  c.Fill(pole);
  ShapePath glow;
  glow.fill.kind = Fill::Kind::Radial;
  glow.fill.stops = {{0, Argb(p.accent, 0xB0)}, {1, Argb(p.accent, 0)}};
  // The gradient ends at the circle's own radius, so the glow has faded out completely at its rim.
  // It is drawn after the pole and before the lamp, which stays sharp on top.
  glow.fill.x0 = glow.fill.x1 = x, glow.fill.y0 = glow.fill.y1 = y - 66 * s, glow.fill.r1 = 30 * s;
  glow.commands.push_back(PathCommand{PathCommand::Op::Circle, x, y - 66 * s, 30 * s});
  c.Fill(glow);
  ShapePath lamp = Gradient(0xFFFFF0, p.accent, 0, y - 74 * s, 0, y - 58 * s, 1.2, 0xE0302010);
  lamp.commands.push_back(RoundRect(x - 6 * s, y - 75 * s, 12 * s, 16 * s, 3 * s));
  c.Fill(lamp);
}

void Bush(Canvas& c, double x, double y, double s, uint32_t leaf) {
  // The two low puffs come first and the higher one in the middle covers their join. They are
  // separate fills for the same reason as a tree's crown.
  for (auto [dx, dy, r] : {std::tuple{-12.0, -8.0, 11.0}, {10, -8, 12}, {0, -15, 13}}) {
    ShapePath b = Gradient(Shade(leaf, 1.4), Shade(leaf, 0.75), 0, y - 28 * s, 0, y, 1.2, Argb(Shade(leaf, 0.4), 0xE0));
    c.Fill(Circle(b, x + dx * s, y + dy * s, r * s));
  }
}

void Cactus(Canvas& c, const Palette& p, double x, double y, double s) {
  ShapePath body = Shaded(p.canopy, x - 8 * s, 0, x + 8 * s, 0);
  body.commands.push_back(RoundRect(x - 7 * s, y - 70 * s, 14 * s, 70 * s, 7 * s));
  c.Fill(body);
  ShapePath arm = Shaded(p.canopy, x - 24 * s, 0, x + 24 * s, 0);
  arm.commands.push_back(RoundRect(x - 22 * s, y - 52 * s, 10 * s, 26 * s, 5 * s));
  arm.commands.push_back(RoundRect(x + 12 * s, y - 60 * s, 10 * s, 28 * s, 5 * s));
  c.Fill(arm);
  // The joins bridge the gaps between arms and trunk: the left one runs from -20 to -4, into the
  // arm that ends at -12 and the trunk that begins at -7. They are drawn last to hide the outlines
  // there.
  ShapePath joins = Shaded(p.canopy, x - 24 * s, 0, x + 24 * s, 0);
  joins.commands.push_back(RoundRect(x - 20 * s, y - 32 * s, 16 * s, 8 * s, 4 * s));
  joins.commands.push_back(RoundRect(x + 4 * s, y - 38 * s, 16 * s, 8 * s, 4 * s));
  c.Fill(joins);
}

// Here x is the left edge, not the middle as for most props; Prop therefore passes x - 20 * s for
// a boulder 40 * s wide.
void Boulder(Canvas& c, uint32_t rgb, double x, double y, double w, double h) {
  ShapePath shadow = Solid(0x40000000);
  shadow.commands.push_back(Ellipse(x - w * 0.05, y - h * 0.18, w * 1.1, h * 0.36));
  c.Fill(shadow);
  ShapePath rock = Gradient(Shade(rgb, 1.35), Shade(rgb, 0.65), x, y - h, x + w * 0.6, y, 1.4, Argb(Shade(rgb, 0.35), 0xE0));
  rock = Poly(rock, {{x, y - h * 0.1}, {x + w * 0.08, y - h * 0.7}, {x + w * 0.35, y - h}, {x + w * 0.7, y - h * 0.92},
                     {x + w, y - h * 0.45}, {x + w * 0.96, y}, {x + w * 0.1, y + h * 0.04}});
  c.Fill(rock);
  ShapePath facet = Solid(Argb(Shade(rgb, 1.6), 0x70));
  c.Fill(Poly(facet, {{x + w * 0.12, y - h * 0.66}, {x + w * 0.35, y - h * 0.94}, {x + w * 0.5, y - h * 0.6}}));
}

void House(Canvas& c, double x, double y, double s, uint32_t wall, uint32_t roof) {
  ShapePath body = Shaded(wall, x - 30 * s, 0, x + 30 * s, 0);
  body.commands.push_back(Rect(x - 28 * s, y - 44 * s, 56 * s, 44 * s));
  c.Fill(body);
  // The eaves hang at 42 * s, just under the top of the walls at 44 * s, so no gap shows between
  // wall and roof.
  c.Fill(Poly(Shaded(roof, 0, y - 76 * s, 0, y - 40 * s), {{x - 36 * s, y - 42 * s}, {x, y - 74 * s}, {x + 36 * s, y - 42 * s}}));
  ShapePath door = Solid(0xFF4A2E1A, 1, 0xE0201008);
  door.commands.push_back(Rect(x - 7 * s, y - 22 * s, 14 * s, 22 * s));
  c.Fill(door);
  ShapePath window = Solid(0xFFFFE080, 1, 0xE0201008);
  window.commands.push_back(Rect(x + 12 * s, y - 34 * s, 10 * s, 10 * s));
  window.commands.push_back(Rect(x - 22 * s, y - 34 * s, 10 * s, 10 * s));
  c.Fill(window);
}

void Pagoda(Canvas& c, double x, double y, double s, uint32_t wall, uint32_t roof) {
  for (int tier = 0; tier < 3; ++tier) {
    // Storeys stand 30 * s apart with half widths of 26, 20 and 14 times s. A roof spans 20 to 32
    // above its own base, so the next storey starts inside it and no sky shows between them.
    const double base = y - tier * 30 * s, half = (26 - tier * 6) * s;
    ShapePath body = Shaded(wall, x - half, 0, x + half, 0);
    body.commands.push_back(Rect(x - half * 0.75, base - 22 * s, half * 1.5, 22 * s));
    c.Fill(body);
    c.Fill(Poly(Shaded(roof, 0, base - 34 * s, 0, base - 20 * s),
                {{x - half - 10 * s, base - 20 * s}, {x - half * 0.6, base - 32 * s}, {x + half * 0.6, base - 32 * s},
                 {x + half + 10 * s, base - 20 * s}}));
  }
  ShapePath spire = Shaded(roof, x - 2 * s, 0, x + 2 * s, 0);
  // Starts at 90 * s, a little below the top roof's ridge at 60 + 32 = 92, so that the two touch.
  spire.commands.push_back(Rect(x - 2 * s, y - 112 * s, 4 * s, 22 * s));
  c.Fill(spire);
}

void Wall(Canvas& c, double x, double y, double s, double width, uint32_t stone) {
  ShapePath wall = Shaded(stone, 0, y - 50 * s, 0, y);
  std::vector<PolyPoint> pts = {{x, y}, {x, y - 40 * s}};
  // Each pass adds a merlon 8 * s wide and 8 * s high, then a gap of the same width.
  for (double cx = x; cx < x + width - 1; cx += 16 * s) {
    pts.push_back({cx, y - 48 * s});
    pts.push_back({cx + 8 * s, y - 48 * s});
    pts.push_back({cx + 8 * s, y - 40 * s});
    pts.push_back({cx + 16 * s, y - 40 * s});
  }
  pts.push_back({x + width, y - 40 * s});
  pts.push_back({x + width, y});
  c.Fill(Poly(wall, pts));
  ShapePath joints = Solid(Argb(Shade(stone, 0.6), 0x90));
  for (double row = 1; row < 4; ++row) joints.commands.push_back(Rect(x + 2, y - row * 10 * s, width - 4, 1.2));
  c.Fill(joints);
  // A tower at the left end, with a lit window slit.
  ShapePath tower = Shaded(Shade(stone, 0.9), x - 14 * s, 0, x + 14 * s, 0);
  // The tower is centred on x and so sticks out 14 * s to the left of the wall; it is drawn after
  // the wall and hides its end.
  tower.commands.push_back(Rect(x - 14 * s, y - 86 * s, 28 * s, 86 * s));
  c.Fill(tower);
  c.Fill(Poly(Shaded(Shade(stone, 0.7), 0, y - 110 * s, 0, y - 84 * s),
              {{x - 18 * s, y - 84 * s}, {x, y - 110 * s}, {x + 18 * s, y - 84 * s}}));
  ShapePath slit = Solid(0xFFFFD060);
  slit.commands.push_back(Rect(x - 2.5 * s, y - 70 * s, 5 * s, 14 * s));
  c.Fill(slit);
}

void Column(Canvas& c, double x, double y, double s, uint32_t stone, double broken) {
  // `broken` runs from 0 to 1 and lowers the top from 80 to 44 times s; 0.5 gives 62. The uneven
  // points that follow make the break.
  const double top = y - (80 - broken * 36) * s;
  ShapePath shaft = Gradient(Shade(stone, 0.8), Shade(stone, 1.3), x - 9 * s, 0, x + 9 * s, 0, 1.2, Argb(Shade(stone, 0.4), 0xE0));
  shaft = Poly(shaft, {{x - 9 * s, y - 8 * s}, {x - 9 * s, top}, {x - 2 * s, top - 6 * s}, {x + 4 * s, top + 2 * s}, {x + 9 * s, top - 3 * s},
                       {x + 9 * s, y - 8 * s}});
  c.Fill(shaft);
  ShapePath base = Shaded(stone, 0, y - 10 * s, 0, y);
  base.commands.push_back(Rect(x - 14 * s, y - 9 * s, 28 * s, 9 * s));
  c.Fill(base);
}

void Spire(Canvas& c, const Palette& p, double x, double y, double s) {
  ShapePath tower = Gradient(Shade(p.canopy, 1.4), Shade(p.canopy, 0.7), x - 14 * s, 0, x + 14 * s, 0, 1.2, 0xE0080404);
  tower = Poly(tower, {{x - 14 * s, y}, {x - 10 * s, y - 90 * s}, {x, y - 128 * s}, {x + 10 * s, y - 90 * s}, {x + 14 * s, y}});
  c.Fill(tower);
  ShapePath windows = Solid(Argb(p.accent));
  windows.commands.push_back(Rect(x - 2.5 * s, y - 80 * s, 5 * s, 9 * s));
  windows.commands.push_back(Rect(x - 2.5 * s, y - 50 * s, 5 * s, 9 * s));
  c.Fill(windows);
}

// One prop of the look's set at (x, y); `k` picks among the set's kinds.
void Prop(Canvas& c, const Palette& p, char props, double x, double y, double s, int k, uint32_t seed) {
  switch (props) {
    case 't':
      // For k = 0 to 5: a full-size light tree, a smaller darker one, a bush, a full-size darker
      // tree, a smaller light one, a bush.
      if (k % 3 == 2) Bush(c, x, y, s, Shade(p.canopy, 1.15));
      else RoundTree(c, p, x, y, s * (k % 3 ? 0.85 : 1), k % 2 ? p.canopy : Shade(p.canopy, 1.2));
      break;
    case 'n':
      // Among the seven props of Mid, k = 1 and 4 are lanterns and the other five dead trees.
      if (k % 3 == 1) Lantern(c, p, x, y, s);
      else DeadTree(c, p, x, y, s, seed + k);
      break;
    case 'm': RoundTree(c, p, x, y, s, k % 2 ? p.canopy : Mix(p.canopy, 0xF0B020, 0.5)); break;
    case 'c':
      if (k % 2) Boulder(c, Shade(p.trunk, 1.5), x - 20 * s, y, 40 * s, 26 * s);
      else Cactus(c, p, x, y, s);
      break;
    case 'p': Pine(c, p, x, y, s * (k % 2 ? 0.85 : 1.1)); break;
    case 'r':
      if (k % 3 == 2) DeadTree(c, p, x, y, s * 0.9, seed + k);
      else Column(c, x, y, s, 0xC8B8A0, Noise(seed, k));
      break;
    case 's': Spire(c, p, x, y, s * (k % 2 ? 0.8 : 1)); break;
    case 'w': Wall(c, x - 40 * s, y, s, 90 * s, Mix(0x8A8A92, p.mid, 0.25)); break;
    case 'h': House(c, x, y, s, Mix(0xE8D8B8, p.ground0, 0.2), k % 2 ? 0xA04830 : 0x6A4A8A); break;
    case 'g': Pagoda(c, x, y, s, 0xE8D8B0, k % 2 ? 0xB03020 : 0x305A48); break;
    default: break;
  }
}

// ---- the four layers

std::shared_ptr<Bitmap> Sky(const Scenery& scene, const Palette& p, double ratio) {
  const BackdropLayer& L = kLayers[0];
  Canvas c(L.w, L.h, L.period, true, ratio);
  // The horizon colour is reached at y 300, already behind the ground, which starts at
  // kGroundEdge.
  ShapePath air = Gradient(p.sky0, p.sky1, 0, 0, 0, 300, 0);
  // The rectangle reaches 2 units past both sides, so the copies Canvas draws overlap and leave no
  // seam of half-covered pixels.
  air.commands.push_back(Rect(-2, 0, L.period + 4, L.h));
  c.Fill(air);
  const uint32_t seed = static_cast<uint32_t>(scene.act * 31 + scene.variant * 7 + (scene.night ? 3 : 0));
  if (!p.sun) {
    ShapePath stars = Solid(0xD0FFFFFF);
    for (int i = 0; i < L.period / 18; ++i) {
      const double r = 0.8 + 1.2 * Noise(seed, 100 + i);
      stars.commands.push_back(PathCommand{PathCommand::Op::Circle, Noise(seed, i) * L.period, 20 + Noise(seed, 50 + i) * 200, r});
    }
    c.Fill(stars);
  }
  // Variants 0, 1 and 2 put the sun or moon at x 120, 230 or 340. The halo's radius of 70 keeps it
  // clear of the tile's edge.
  const double lx = 120 + scene.variant * 110, ly = 110 + 30 * Noise(seed, 7);
  ShapePath halo;
  halo.fill.kind = Fill::Kind::Radial;
  const uint32_t light = p.sun ? Mix(0xFFF8D0, p.sky1, 0.2) : 0xF0F0E0;
  halo.fill.stops = {{0, Argb(light, 0x90)}, {1, Argb(light, 0)}};
  halo.fill.x0 = halo.fill.x1 = lx, halo.fill.y0 = halo.fill.y1 = ly, halo.fill.r1 = 70;
  halo.commands.push_back(PathCommand{PathCommand::Op::Circle, lx, ly, 70});
  c.Fill(halo);
  c.Fill(Circle(Solid(Argb(light)), lx, ly, p.sun ? 22 : 18));
  // A smaller disc in the colour of the sky, set off to one side, leaves a crescent of the moon.
  if (!p.sun) c.Fill(Circle(Solid(Argb(Mix(p.sky0, p.sky1, 0.3))), lx + 8, ly - 5, 15));
  // Clouds: clusters of soft puffs, lit from above.
  for (int k = 0; k < 5; ++k) {
    // Each cloud gets a fifth of the period and is centred between 0.3 and 0.7 of it, so the
    // spacing varies while neighbouring centres stay at least 0.6 of a slot apart.
    const double cx = (k + 0.3 + 0.4 * Noise(seed, 20 + k)) * L.period / 5, cy = 150 + 70 * Noise(seed, 30 + k);
    const uint32_t tone = p.sun ? Mix(0xFFFFFF, p.sky1, 0.15) : Mix(p.sky1, 0xFFFFFF, 0.25);
    for (int i = 0; i < 5; ++i) {
      // The middle puff is the largest on average: its radius lies between 13 and 21, that of the
      // outermost between 9 and 17.
      const double dx = (i - 2) * 16, r = 13 + 8 * Noise(seed, 40 + k * 5 + i) - std::abs(i - 2) * 2;
      ShapePath puff = Gradient(tone, Mix(tone, p.sky1, 0.5), 0, cy - r, 0, cy + r, 0);
      // Replaces the gradient's own stops with translucent ones, so the sky shines through.
      puff.fill.stops = {{0, Argb(tone, 0xD8)}, {1, Argb(Mix(tone, p.sky1, 0.6), 0xB0)}};
      c.Fill(Circle(puff, cx + dx, cy - (i % 2) * 6, r));
    }
  }
  return c.Done();
}

std::shared_ptr<Bitmap> Far(const Scenery& scene, const Palette& p, double ratio) {
  const BackdropLayer& L = kLayers[1];
  Canvas c(L.w, L.h, L.period, false, ratio);
  const double v = scene.variant;
  // Two ranges: the farther paler, the nearer darker, both fading into the
  // haze at their feet.
  const Ridge back{90, {30, 18, 7}, {2, 5, 13}, {0.4 + v, 1.3 + v * 2, v}};
  // The variant enters the phases but not the frequencies: the ridges shift their shape and still
  // close at the tile's edges.
  const Ridge front{130, {18, 10, 5}, {3, 7, 17}, {1.1 + v * 1.7, 0.2 + v, 2 + v}};
  const uint32_t backTop = p.snow ? 0xF8FBFF : Shade(p.far, 1.12), haze = Mix(p.far, p.sky1, 0.55);
  ShapePath b = Gradient(backTop, haze, 0, 40, 0, 200, 0);
  // The middle stop falls at y 40 + 0.45 * 160 = 112, so the peak's colour holds longer before it
  // gives way to haze.
  b.fill.stops = {{0, Argb(backTop)}, {0.45, Argb(Mix(backTop, p.far, 0.6))}, {1, Argb(haze)}};
  c.Fill(back.Land(b, L.period, L.h));
  const uint32_t frontRgb = Mix(p.far, p.mid, 0.35);
  ShapePath f = Gradient(Shade(frontRgb, 1.1), Mix(frontRgb, p.sky1, 0.3), 0, 100, 0, 220, 0);
  c.Fill(front.Land(f, L.period, L.h));
  // A lit edge along the nearer range's crest sets it off from the one behind.
  c.Fill(front.Crest(Argb(Shade(frontRgb, 1.45), 0xA0), 1.6, L.period, 1));
  return c.Done();
}

std::shared_ptr<Bitmap> Mid(const Scenery& scene, const Palette& p, double ratio) {
  const BackdropLayer& L = kLayers[2];
  Canvas c(L.w, L.h, L.period, false, ratio);
  const double v = scene.variant;
  // The crest stays between 76 and 132 in the tile, 156 to 212 in the stage picture. That is above
  // the ground's edge at 240, so no gap opens between the two layers.
  const Ridge hills{104, {16, 8, 4}, {1, 3, 8}, {v * 2.1, 0.7 + v, 1.9 * v}};
  ShapePath land = Gradient(Shade(p.mid, 1.18), Shade(p.mid, 0.72), 0, 110, 0, 210, 0);
  c.Fill(hills.Land(land, L.period, L.h));
  c.Fill(hills.Crest(Argb(Shade(p.mid, 1.5), 0xB0), 1.5, L.period));
  // The props letter is part of the seed, so stages of one act and variant with different props
  // also place them differently.
  const uint32_t seed = static_cast<uint32_t>(scene.act * 131 + scene.variant * 17 + scene.props);
  // Walls, houses and pagodas are broad and get slots of a quarter of the period; the rest get a
  // seventh.
  const int count = scene.props == 'w' ? 4 : scene.props == 'h' || scene.props == 'g' ? 4 : 7;
  for (int k = 0; k < count; ++k) {
    // Each prop stands in the middle half of its slot, so neighbours are at least half a slot
    // apart.
    const double x = (k + 0.25 + 0.5 * Noise(seed, k)) * L.period / count;
    const double s = 0.8 + 0.35 * Noise(seed, 20 + k);
    // The foot is sunk 5 units below the crest, which hides the gap a flat base would leave on a
    // slope.
    Prop(c, p, scene.props, x, hills.At(x, L.period) + 5, s, k, seed);
  }
  return c.Done();
}

std::shared_ptr<Bitmap> Ground(const Scenery& scene, const Palette& p, double ratio) {
  const BackdropLayer& L = kLayers[3];
  Canvas c(L.w, L.h, L.period, false, ratio);
  // The tile begins 16 units above the ground's edge; this strip stays transparent except where
  // the rim and whatever stands on the ground reach into it.
  const double edge = kGroundEdge - L.y;
  const uint32_t seed = static_cast<uint32_t>(scene.act * 71 + scene.variant * 13 + (scene.night ? 5 : 0));
  ShapePath soil = Gradient(p.ground0, p.ground1, 0, edge, 0, L.h, 0);
  soil.commands.push_back(Rect(-2, edge, L.period + 4, L.h - edge));
  c.Fill(soil);
  // The lit rim where the ground meets the hills, a little uneven.
  const Ridge rim{edge, {1.5, 1}, {12, 31}, {0.3, 1.2}};
  // A band from the wavy rim, about 12 to 16 in the tile, down to 23. It covers the straight top
  // of the soil.
  ShapePath lit = Solid(Argb(Shade(p.ground0, 1.18)));
  lit = Poly(lit, [&] {
    std::vector<PolyPoint> pts;
    for (double x = 0; x <= L.period + 0.01; x += 6) pts.push_back({x, rim.At(x, L.period) - 2});
    pts.push_back({static_cast<double>(L.period), edge + 7});
    pts.push_back({0, edge + 7});
    return pts;
  }());
  c.Fill(lit);
  // Patches, then tufts or pebbles, scattered deterministically.
  for (int i = 0; i < 14; ++i) {
    ShapePath patch = Solid(Argb(Shade(p.ground1, i % 2 ? 0.88 : 1.12), 0x50));
    const double w = 90 + 120 * Noise(seed, i);
    patch.commands.push_back(Ellipse(Noise(seed, 30 + i) * L.period, edge + 20 + Noise(seed, 60 + i) * (L.h - edge - 40), w, w * 0.16));
    c.Fill(patch);
  }
  // Prop sets not named here, such as cacti, snowy pines, ruins, spires and walls, get pebbles in
  // place of grass.
  const bool grass = scene.props == 't' || scene.props == 'n' || scene.props == 'm' || scene.props == 'h' || scene.props == 'g';
  for (int i = 0; i < 70; ++i) {
    const double x = Noise(seed, 100 + i) * L.period, y = edge + 12 + Noise(seed, 200 + i) * (L.h - edge - 16);
    // Size grows from about 0.62 at the far edge to 1.09 near the bottom, which gives the flat
    // ground its depth.
    const double s = 0.6 + 0.5 * (y - edge) / (L.h - edge);
    if (grass) {
      ShapePath tuft = Solid(Argb(i % 3 ? p.tuft : Shade(p.tuft, 1.3)));
      c.Fill(Poly(tuft, {{x - 6 * s, y}, {x - 5 * s, y - 9 * s}, {x - 2 * s, y - 2 * s}, {x, y - 12 * s}, {x + 2 * s, y - 2 * s},
                         {x + 6 * s, y - 8 * s}, {x + 5 * s, y}}));
    } else {
      ShapePath pebble = Gradient(Shade(p.tuft, 1.3), Shade(p.tuft, 0.7), 0, y - 3 * s, 0, y + 3 * s, 0);
      pebble.commands.push_back(Ellipse(x - 4 * s, y - 2.5 * s, 8 * s, 5 * s));
      c.Fill(pebble);
    }
  }
  if (scene.rocks) {
    for (const RockSpot& r : GroundRocks()) {
      // The boulder's foot is the front edge of the spot, turned from stage to tile units: for
      // rock1, 300 + 30 - 224 = 106. The picture is widened by a tenth on both sides of the spot.
      // Rocks are drawn last and cover the grass.
      const double base = r.y + r.d - L.y;
      Boulder(c, Mix(0x8A8478, p.ground1, 0.3), r.x - r.w * 0.1, base, r.w * 1.2, r.w * 0.62);
    }
  }
  return c.Done();
}

}  // namespace

const std::vector<BackdropLayer>& BackdropLayers() { return kLayers; }

// Ground paints its boulders from this same table, so a spot moved here moves in the picture too,
// and pictures already made would no longer match it.
const std::vector<RockSpot>& GroundRocks() {
  static const std::vector<RockSpot> rocks = {{"rock1", 180, 300, 60, 30}, {"rock2", 760, 420, 80, 36}};
  return rocks;
}

// Different ids may return the same look, so a caller that makes pictures needs one set per look,
// not one per id.
std::string BackdropLook(const std::string& bg_id) { return SceneryOf(bg_id).Key(); }

// Look "a0td1r" with layer 0 gives "png_bg/a0td1r/sky.png". The layer is not checked and must be
// an index into kLayers.
std::string BackdropPicturePath(const std::string& look, int layer) {
  return "png_bg/" + look + "/" + kLayers[layer].id + ".png";
}

// Needs the look alone, not the background id or the catalogue. The ratio scales the pixels and
// not the composition: at 0.5 the sky tile of 964 x 560 comes out as 482 x 280. Any layer other
// than 0, 1 or 2 gives the ground.
std::shared_ptr<Bitmap> BackdropPicture(const std::string& key, int layer, double ratio) {
  const Scenery scene = Scenery::Parse(key);
  const Palette p = PaletteOf(scene);
  switch (layer) {
    case 0: return Sky(scene, p, ratio);
    case 1: return Far(scene, p, ratio);
    case 2: return Mid(scene, p, ratio);
    default: return Ground(scene, p, ratio);
  }
}

}  // namespace content
