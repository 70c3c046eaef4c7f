/*
 * Draws the symbols of the map and mode screens: page dots, arrows, mode icons, stage buttons,
 * markers and a pointing hand. MapArt calls one builder per symbol and returns the results in a
 * fixed order. Most builders collect vector paths into frames and wrap them with Clip; Finger
 * paints a bitmap instead. Paths are listed from back to front. Symbols with several frames carry
 * the label "bounds" on frame 0, from which their frames are counted.
 */
#include "content/MapArt.h"

#include <cmath>
#include <string>

#include "content/ArtItems.h"
#include "content/Raster.h"

namespace content {
namespace {

// Sets both the number of frames and the number of dots in each, and through them the width of the
// strip.
constexpr int kActPages = 7;
// Mode icons are drawn on a 100 x 100 box.
constexpr double kIcon = 100;

PathCommand Circle(double cx, double cy, double r) { return PathCommand{PathCommand::Op::Circle, cx, cy, r}; }

// Joins the points in the order given and closes the outline, with a dark edge 2 wide. The colour
// needs its alpha byte, as with Solid, whereas the two fill colours of Gradient are written
// without one.
ShapePath Poly(uint32_t argb, std::initializer_list<std::pair<double, double>> points) {
  ShapePath p = Solid(argb, 2, 0xE0101010);
  bool first = true;
  for (const auto& [x, y] : points) {
    // Only the first point moves the pen. The rest draw lines from the point before.
    p.commands.push_back(PathCommand{first ? PathCommand::Op::MoveTo : PathCommand::Op::LineTo, x, y});
    first = false;
  }
  p.commands.push_back(PathCommand{PathCommand::Op::Close});
  return p;
}

// One dot per act page, the shown one lit.
ArtSymbol PageDots() {
  std::vector<ArtFrame> frames;
  for (int shown = 0; shown < kActPages; ++shown) {
    // The extent covers the whole strip, 140 x 20, so the frame size does not depend on which dot
    // is the large one.
    std::vector<ShapePath> paths = {FrameExtent(0, 0, 20 * kActPages, 20)};
    for (int k = 0; k < kActPages; ++k) {
      ShapePath dot = Solid(k == shown ? 0xFFFFFFFF : 0xFF707070);
      // Each dot sits in the middle of its own 20-wide cell: dot 3 has its centre at 70.
      dot.commands.push_back(Circle(10 + 20 * k, 10, k == shown ? 7 : 5));
      paths.push_back(dot);
    }
    frames.push_back(ArtFrame{{ShapeItem(paths)}});
  }
  return Labelled(Clip("page_dots", std::move(frames)), {{"bounds", 0}});
}

ArtSymbol ActArrow(const std::string& name, bool right) {
  // Mirrors the arrow within its 80-wide box. The tip at 76 moves to 4 for the left arrow, while
  // the heights stay the same.
  auto x = [right](double v) { return right ? v : 80 - v; };
  ShapePath arrow = Gradient(0xFFE080, 0xD08010, 0, 0, 0, 60, 2.5, 0xFF302010);
  for (const auto& [px, py] : std::initializer_list<std::pair<double, double>>{
           {8, 18}, {44, 18}, {44, 4}, {76, 30}, {44, 56}, {44, 42}, {8, 42}}) {
    // An empty command list marks the first point, which has to be a MoveTo.
    arrow.commands.push_back(
        PathCommand{arrow.commands.empty() ? PathCommand::Op::MoveTo : PathCommand::Op::LineTo, x(px), py});
  }
  arrow.commands.push_back(PathCommand{PathCommand::Op::Close});
  return Clip(name, {ArtFrame{{ShapeItem({FrameExtent(0, 0, 80, 60), arrow})}}});
}

// The emblem of one icon, drawn over its medallion.
std::vector<ShapePath> Emblem(const std::string& kind) {
  // Each branch returns its paths in paint order, drawn for the 100 x 100 icon box. A kind that
  // matches no branch falls through to the question mark at the end, so a misspelt name shows that
  // emblem and raises no error.
  if (kind == "lock") {
    ShapePath shackle = Solid(0x00000000, 7, 0xFF505860);
    // Without a fill only the thick outline is drawn, which makes the bow of the lock. The body is
    // painted later and hides its lower part from 44 down.
    shackle.fill.kind = Fill::Kind::None;
    shackle.commands.push_back(RoundRect(36, 24, 28, 36, 12));
    ShapePath body = Gradient(0xD0D8E0, 0x707880, 0, 44, 0, 76, 2);
    body.commands.push_back(RoundRect(28, 44, 44, 32, 5));
    ShapePath hole = Solid(0xFF303038);
    hole.commands.push_back(Circle(50, 58, 5));
    return {shackle, body, hole};
  }
  if (kind == "duel") {
    // The second blade is the first mirrored about x = 50 (24 becomes 76, 74 becomes 26) and lies
    // on top where they cross.
    return {Poly(0xFFE0E0E8, {{24, 74}, {30, 80}, {74, 30}, {76, 22}, {68, 24}}),
            Poly(0xFFE0E0E8, {{76, 74}, {70, 80}, {26, 30}, {24, 22}, {32, 24}})};
  }
  if (kind == "mission") {
    ShapePath flag = Gradient(0xFF7060, 0xB01810, 30, 22, 72, 50, 2);
    flag.commands.push_back(PathCommand{PathCommand::Op::MoveTo, 34, 22});
    flag.commands.push_back(PathCommand{PathCommand::Op::LineTo, 74, 34});
    flag.commands.push_back(PathCommand{PathCommand::Op::LineTo, 34, 48});
    flag.commands.push_back(PathCommand{PathCommand::Op::Close});
    ShapePath pole = Solid(0xFF403020);
    pole.commands.push_back(Rect(30, 20, 5, 60));
    // The pole is returned first although it is built second, so the flag, which starts at 34,
    // overlaps the pole's edge at 35.
    return {pole, flag};
  }
  if (kind == "story") {
    ShapePath book = Gradient(0xFFF4D8, 0xC8B080, 0, 26, 0, 74, 2);
    book.commands.push_back(RoundRect(22, 28, 56, 44, 4));
    ShapePath spine = Solid(0xFF804020);
    // Four wide around x = 50, the middle of the book, which spans 22 to 78.
    spine.commands.push_back(Rect(48, 28, 4, 44));
    return {book, spine};
  }
  if (kind == "battle") {
    ShapePath tower = Gradient(0xD0C8B8, 0x807060, 0, 24, 0, 78, 2);
    tower.commands.push_back(Rect(26, 40, 48, 38));
    // The three merlons end at y = 40, exactly where the wall begins. They share one path with it,
    // and under even-odd filling an overlap would be cut out instead of filled.
    tower.commands.push_back(Rect(26, 26, 10, 14));
    tower.commands.push_back(Rect(45, 26, 10, 14));
    tower.commands.push_back(Rect(64, 26, 10, 14));
    ShapePath gate = Solid(0xFF302018);
    gate.commands.push_back(RoundRect(42, 56, 16, 22, 6));
    return {tower, gate};
  }
  if (kind == "tournament") {
    ShapePath cup = Gradient(0xFFF0A0, 0xC09010, 0, 22, 0, 78, 2);
    cup.commands.push_back(RoundRect(30, 22, 40, 32, 14));
    cup.commands.push_back(Rect(46, 52, 8, 14));
    cup.commands.push_back(RoundRect(34, 66, 32, 10, 3));
    return {cup};
  }
  if (kind == "vs") {
    ShapePath left = Solid(0xFF60A8FF, 2, 0xE0101010);
    // With radius 14 and centres at 36 and 64 the two discs just touch at x = 50, above the yellow
    // spark.
    left.commands.push_back(Circle(36, 46, 14));
    ShapePath right = Solid(0xFFFF8070, 2, 0xE0101010);
    right.commands.push_back(Circle(64, 46, 14));
    return {left, right, Poly(0xFFFFE040, {{50, 56}, {56, 68}, {50, 80}, {44, 68}})};
  }
  if (kind == "training") {
    ShapePath bar = Solid(0xFF505860, 1, 0xFF202020);
    bar.commands.push_back(Rect(24, 47, 52, 6));
    ShapePath weights = Gradient(0x909AA8, 0x404850, 0, 30, 0, 70, 2);
    weights.commands.push_back(RoundRect(20, 32, 12, 36, 3));
    weights.commands.push_back(RoundRect(68, 32, 12, 36, 3));
    // The bar comes first so that the weights cover both its ends.
    return {bar, weights};
  }
  if (kind == "wait") {
    ShapePath glass = Gradient(0xF0F0FF, 0xA0A8C0, 0, 22, 0, 78, 2);
    glass.commands.push_back(PathCommand{PathCommand::Op::MoveTo, 32, 24});
    glass.commands.push_back(PathCommand{PathCommand::Op::LineTo, 68, 24});
    // The outline narrows to a neck 4 wide, from 48 to 52, at half height. The sand then stays
    // inside the lower half, with its tip at 62.
    glass.commands.push_back(PathCommand{PathCommand::Op::LineTo, 52, 50});
    glass.commands.push_back(PathCommand{PathCommand::Op::LineTo, 68, 76});
    glass.commands.push_back(PathCommand{PathCommand::Op::LineTo, 32, 76});
    glass.commands.push_back(PathCommand{PathCommand::Op::LineTo, 48, 50});
    glass.commands.push_back(PathCommand{PathCommand::Op::Close});
    ShapePath sand = Solid(0xFFE0B040);
    sand.commands.push_back(PathCommand{PathCommand::Op::MoveTo, 38, 74});
    sand.commands.push_back(PathCommand{PathCommand::Op::LineTo, 62, 74});
    sand.commands.push_back(PathCommand{PathCommand::Op::LineTo, 50, 62});
    sand.commands.push_back(PathCommand{PathCommand::Op::Close});
    return {glass, sand};
  }
  // The tutorial: a question mark's dot and hook.
  ShapePath hook = Solid(0x00000000, 8, 0xFFFFFFFF);
  // The hook is an open line with no Close, so it must have no fill and is seen through its white
  // stroke alone.
  hook.fill.kind = Fill::Kind::None;
  hook.commands.push_back(PathCommand{PathCommand::Op::MoveTo, 38, 38});
  hook.commands.push_back(PathCommand{PathCommand::Op::LineTo, 42, 26});
  hook.commands.push_back(PathCommand{PathCommand::Op::LineTo, 58, 26});
  hook.commands.push_back(PathCommand{PathCommand::Op::LineTo, 62, 38});
  hook.commands.push_back(PathCommand{PathCommand::Op::LineTo, 50, 50});
  hook.commands.push_back(PathCommand{PathCommand::Op::LineTo, 50, 60});
  ShapePath dot = Solid(0xFFFFFFFF);
  dot.commands.push_back(Circle(50, 72, 5));
  return {hook, dot};
}

// Two frames from "bounds": the normal look and the chosen one, which wears a
// gold ring and a lighter medallion.
ArtSymbol ModeIcon(const std::string& name, const std::string& kind, uint32_t top, uint32_t bottom) {
  std::vector<ArtFrame> frames;
  // Frame 0 is the normal look and frame 1 the chosen one. Code that shows the icon can add 0 or 1
  // to the "bounds" frame.
  for (int chosen = 0; chosen < 2; ++chosen) {
    std::vector<ShapePath> paths = {FrameExtent(0, 0, kIcon, kIcon)};
    if (chosen) {
      ShapePath ring = Gradient(0xFFF4A0, 0xE09010, 0, 0, 0, kIcon, 0);
      // This is a full disc, not a ring. The medallion painted over it has radius 42, which leaves
      // a gold band 7 wide before the medallion's own outline.
      ring.commands.push_back(Circle(50, 50, 49));
      paths.push_back(ring);
    }
    // Choosing the icon turns only the upper colour white. The lower one stays, so the mode can
    // still be told by its colour.
    ShapePath medal = Gradient(chosen ? 0xFFFFFF : top, bottom, 0, 8, 0, 92, 3, 0xFF101010);
    medal.commands.push_back(Circle(50, 50, chosen ? 42 : 44));
    paths.push_back(medal);
    for (auto& p : Emblem(kind)) paths.push_back(std::move(p));
    frames.push_back(ArtFrame{{ShapeItem(paths)}});
  }
  return Labelled(Clip(name, std::move(frames)), {{"bounds", 0}});
}

ArtSymbol Tick() {
  ShapePath disc = Solid(0xFF20A030, 2.5, 0xFFFFFFFF);
  // Placed in the coordinates of the 100 x 100 icon box, where the disc spans 63 to 97 both ways,
  // in the lower right corner. There is no FrameExtent here to widen the symbol to the full box.
  disc.commands.push_back(Circle(80, 80, 17));
  ShapePath mark = Solid(0x00000000, 5, 0xFFFFFFFF);
  mark.fill.kind = Fill::Kind::None;
  mark.commands.push_back(PathCommand{PathCommand::Op::MoveTo, 71, 80});
  mark.commands.push_back(PathCommand{PathCommand::Op::LineTo, 78, 87});
  mark.commands.push_back(PathCommand{PathCommand::Op::LineTo, 90, 72});
  return Clip("icon_tick", {ArtFrame{{ShapeItem({disc, mark})}}});
}

// A tag pointing down-left at the icon it marks.
ArtSymbol NewMarker(const std::string& name, const std::string& word, double size) {
  ShapePath tag = Gradient(0xFF6050, 0xC01010, 0, 0, 0, 34, 2, 0xFFFFFFFF);
  tag.commands.push_back(RoundRect(10, 0, 60, 32, 10));
  ShapePath point = Solid(0xFFC01010);
  point.commands.push_back(PathCommand{PathCommand::Op::MoveTo, 16, 26});
  point.commands.push_back(PathCommand{PathCommand::Op::LineTo, 30, 30});
  point.commands.push_back(PathCommand{PathCommand::Op::LineTo, 6, 42});
  point.commands.push_back(PathCommand{PathCommand::Op::Close});
  // The point goes under the tag, which hides where the two join.
  ArtFrame f{{ShapeItem({point, tag})}};
  // 40, 16 is the middle of the tag, which spans 10 to 70 across and 0 to 32 down.
  f.items.push_back(TextItem(word, size, 0xFFFFFF, 40, 16));
  return Clip(name, {f});
}

// Stage buttons, 100 x 80 each, counted from "bounds": the lock, the lock
// chosen, the numbers 1 to 16, the same chosen, and the cleared tick last.
// The blank frames keep the extent so that every frame has the same size.
ArtSymbol StageIcons() {
  constexpr int kNumbers = 16;
  // The rim lies under the face and shows as a gold border 6 wide, since the face begins at 8 and
  // the rim at 2. The caller adds its own paths on top of the returned ones.
  auto plate = [](uint32_t top, uint32_t bottom, bool chosen) {
    std::vector<ShapePath> paths = {FrameExtent(0, 0, 100, 80)};
    if (chosen) {
      ShapePath rim = Gradient(0xFFF4A0, 0xE09010, 0, 0, 0, 80, 0);
      rim.commands.push_back(RoundRect(2, 2, 96, 76, 16));
      paths.push_back(rim);
    }
    ShapePath face = Gradient(top, bottom, 0, 8, 0, 72, 2.5, 0xFF202020);
    face.commands.push_back(RoundRect(8, 8, 84, 64, 12));
    paths.push_back(face);
    return paths;
  };
  auto lock = [&](bool chosen) {
    // The chosen lock changes only the upper colour and gains the rim. Shackle and body look the
    // same in both.
    std::vector<ShapePath> paths = plate(chosen ? 0xD0D0D8 : 0xA0A4AC, 0x505460, chosen);
    ShapePath shackle = Solid(0x00000000, 5, 0xFF303038);
    shackle.fill.kind = Fill::Kind::None;
    shackle.commands.push_back(RoundRect(40, 18, 20, 28, 9));
    ShapePath body = Solid(0xFF303038);
    body.commands.push_back(RoundRect(34, 34, 32, 26, 4));
    paths.push_back(shackle);
    paths.push_back(body);
    return ArtFrame{{ShapeItem(paths)}};
  };
  auto number = [&](int k, bool chosen) {
    ArtFrame f{{ShapeItem(plate(chosen ? 0xFFE890 : 0x90C8FF, chosen ? 0xE08010 : 0x1850A0, chosen))}};
    // k counts from 0 while the label counts from 1. The text is placed at the middle of the 100 x
    // 80 button.
    f.items.push_back(TextItem(std::to_string(k + 1), 40, chosen ? 0x402000 : 0xFFFFFF, 50, 40));
    return f;
  };
  auto blank = [] { return ArtFrame{{ShapeItem({FrameExtent(0, 0, 100, 80)})}}; };
  // Positions from here: 0 and 1 locks, 2 to 17 numbers, 18 to 23 blank, 24 to 39 chosen numbers,
  // 40 to 45 blank, 46 the tick. A chosen number is 22 frames after its normal one, so stage 5 has
  // frames 6 and 28.
  std::vector<ArtFrame> frames = {lock(false), lock(true)};
  for (int k = 0; k < kNumbers; ++k) frames.push_back(number(k, false));
  while (frames.size() < 24) frames.push_back(blank());
  // These must start at frame 24, which the filling above ensures as long as kNumbers is at most
  // 22. With more, no blanks would be added and the later frames would shift.
  for (int k = 0; k < kNumbers; ++k) frames.push_back(number(k, true));
  while (frames.size() < 46) frames.push_back(blank());
  ShapePath disc = Solid(0xFF20A030, 2.5, 0xFFFFFFFF);
  disc.commands.push_back(Circle(82, 62, 15));
  ShapePath mark = Solid(0x00000000, 4.5, 0xFFFFFFFF);
  mark.fill.kind = Fill::Kind::None;
  mark.commands.push_back(PathCommand{PathCommand::Op::MoveTo, 74, 62});
  mark.commands.push_back(PathCommand{PathCommand::Op::LineTo, 80, 68});
  mark.commands.push_back(PathCommand{PathCommand::Op::LineTo, 90, 55});
  // The tick has no plate behind it, so it can be laid over a button. Its disc spans 67 to 97 and
  // 47 to 77, inside the shared extent.
  frames.push_back(ArtFrame{{ShapeItem({FrameExtent(0, 0, 100, 80), disc, mark})}});
  return Labelled(Clip("box_stage_icons", std::move(frames)), {{"bounds", 0}});
}

// A black square with a round hole in its middle (fills are even-odd).
ArtSymbol CircleInBlack() {
  ShapePath p = Solid(0xFF000000);
  p.commands.push_back(Rect(0, 0, 100, 100));
  // The circle must belong to the same path as the square to cut a hole. As a path of its own it
  // would only paint black on black.
  p.commands.push_back(Circle(50, 50, 48));
  return Clip("circle_in_black", {ArtFrame{{ShapeItem({p})}}});
}

// A hand pointing up, its fingertip at the top middle.
ArtSymbol Finger() {
  // Starts from an empty bitmap and paints in order: index finger, fist over its lower end,
  // knuckle lines, nail.
  auto bm = Bitmap::Create(120, 160, true, 0);
  const uint32_t skin = 0xFFF2C8A0, edge = 0xFF603820;
  ShapePath index = Solid(skin, 4, edge);
  // Spans 46 to 74, so its middle is 60, half of the bitmap's width. Starting at 4 leaves room
  // above for the outline.
  index.commands.push_back(RoundRect(46, 4, 28, 90, 14));
  Fill(*bm, index);
  ShapePath fist = Solid(skin, 4, edge);
  fist.commands.push_back(RoundRect(18, 70, 86, 78, 24));
  Fill(*bm, fist);
  ShapePath knuckles = Solid(0x00000000, 3, edge);
  knuckles.fill.kind = Fill::Kind::None;
  for (const double y : {92.0, 110.0, 128.0}) {
    // A new MoveTo for each line keeps the three knuckle strokes from being joined up.
    knuckles.commands.push_back(PathCommand{PathCommand::Op::MoveTo, 76, y});
    knuckles.commands.push_back(PathCommand{PathCommand::Op::LineTo, 102, y});
  }
  Fill(*bm, knuckles);
  ShapePath nail = Solid(0xFFFFE8D8, 2, 0xFFB08060);
  nail.commands.push_back(RoundRect(52, 8, 16, 18, 7));
  Fill(*bm, nail);
  return ArtPictureSymbol("finger", *bm);
}

}  // namespace

// Builds the whole set anew on each call. The first argument of a builder, where it has one,
// becomes the symbol's name.
std::vector<ArtSymbol> MapArt() {
  std::vector<ArtSymbol> out;
  out.push_back(PageDots());
  out.push_back(ActArrow("act_arrow", true));
  out.push_back(ActArrow("act_arrow2", false));
  out.push_back(ModeIcon("icon_lock", "lock", 0x808890, 0x303840));
  // Emblem has no branch for "tutorial", so this icon gets its question mark from the fallback at
  // the end.
  out.push_back(ModeIcon("icon_tutorial", "tutorial", 0x70D0FF, 0x1060A0));
  out.push_back(ModeIcon("icon_duel", "duel", 0xFF9070, 0xA02010));
  out.push_back(ModeIcon("icon_mission", "mission", 0xFFE080, 0xB07010));
  out.push_back(ModeIcon("icon_story", "story", 0xC0A0FF, 0x502090));
  out.push_back(ModeIcon("icon_battle", "battle", 0xA0E080, 0x307020));
  out.push_back(ModeIcon("icon_tournament", "tournament", 0xFFC0E0, 0xA02060));
  out.push_back(ModeIcon("icon_vs", "vs", 0x90F0E0, 0x108070));
  out.push_back(ModeIcon("icon_training", "training", 0xFFD0A0, 0xA05010));
  out.push_back(ModeIcon("icon_wait", "wait", 0xB0B8C8, 0x505868));
  out.push_back(Tick());
  out.push_back(NewMarker("icon_new_en", "NEW", 18));
  // The same tag with another word and a larger text size. The word is not ASCII, so the source
  // encoding has to be preserved when this file is saved.
  out.push_back(NewMarker("icon_new_b5", "新", 20));
  out.push_back(StageIcons());
  out.push_back(CircleInBlack());
  out.push_back(Finger());
  return out;
}

}  // namespace content
