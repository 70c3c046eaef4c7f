/*
 * Builds human and horse figures as sets of limb shapes and turns a pose into the finished fields
 * of a sprite frame. HumanBuild and HorseBuild give the sizes, joints and draw order; PoseFrame
 * then hangs each limb on its parent's joint by the link table of the build's kind. What follows
 * is measured from the placed limbs, so the steps keep their sequence: rotations, placement, crop,
 * crop-relative matrices, foot offset, boxes. Limb numbers tie shapes, links, angles and draw
 * order together, so a change to one table has to be matched in the others.
 */
#include "content/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/api/Numeric.h"
#include "sprite/Spt.h"

namespace content {
namespace {

// Where joint 0 of the root limb lands before offsets. The drawing bounds near the end of
// PoseFrame subtract the same 500 and 400 as literals, so both places change together.
constexpr double kRootX = 500;
constexpr double kRootY = 400;

// A limb must appear as `to` in an earlier link than one naming it as `from`: PoseFrame walks the
// table once and skips a limb whose parent is not placed yet.
struct Link {
  int from, fromJ, to;
};

// Limb toLimb hangs by its joint 0 on joint fromJ of fromLimb; the first link is the root.
const std::vector<Link> kHumanLinks = {
    {1, 0, 1},   {1, 1, 0},   {1, 4, 28},  {1, 4, 27},  {0, 1, 30},  {0, 0, 31},  {0, 2, 32},  {1, 2, 4},
    {1, 2, 5},   {5, 1, 6},   {6, 1, 7},   {6, 1, 8},   {7, 1, 20},  {20, 1, 21}, {7, 1, 41},  {1, 0, 22},
    {1, 0, 23},  {1, 3, 9},   {1, 3, 10},  {10, 1, 11}, {11, 1, 12}, {11, 1, 13}, {12, 1, 24}, {24, 1, 25},
    {12, 1, 42}, {1, 0, 26},  {1, 0, 29},  {1, 0, 3},   {3, 1, 14},  {14, 1, 15}, {15, 1, 16}, {3, 2, 17},
    {17, 1, 18}, {18, 1, 19}, {1, 0, 33},  {3, 0, 34},  {6, 0, 35},  {11, 0, 36}, {15, 0, 37}, {18, 0, 38},
    {16, 0, 39}, {19, 0, 40}, {1, 0, 43},  {1, 0, 44}};

// Limb 1 carries limbs 0, 5, 10, 14, 17 and 28 on its joints 1 to 6, so the order of its joint
// list in HorseBuild decides where each leg hangs.
const std::vector<Link> kHorseLinks = {{1, 0, 1},   {1, 1, 0},   {0, 1, 9},   {1, 2, 5},   {1, 3, 10},  {1, 4, 14},
                                       {1, 5, 17},  {1, 6, 28},  {5, 1, 6},   {6, 1, 7},   {10, 1, 11}, {11, 1, 12},
                                       {14, 1, 15}, {15, 1, 16}, {17, 1, 18}, {18, 1, 19}};

LimbShape Shape(int w, int h, std::vector<XY> j) { return LimbShape{w, h, std::move(j)}; }

// Width 0 marks an absent limb and is left alone; a present one keeps at least one pixel, or it
// would turn absent. Joints go to whole pixels: at scale 0.5 the joint (22, 13) becomes (11, 7).
void ScaleShapes(Build& b, double s) {
  for (auto& shape : b.shapes) {
    if (shape.w == 0) continue;
    shape.w = std::max(1, static_cast<int>(std::lround(shape.w * s)));
    shape.h = std::max(1, static_cast<int>(std::lround(shape.h * s)));
    for (auto& p : shape.j) p = XY{std::round(p.x * s), std::round(p.y * s)};
  }
}

// Rotation of each limb type for a pose.
double HumanAngle(const Pose& p, int limb) {
  // Angles are not summed along the chain: turning the torso moves the shoulder joints but does
  // not turn the arms. Limb 20 adds its angle to the forearm's, -10 + -75 = -85 by default. Types
  // without a case turn with `body` alone.
  switch (limb) {
    case 1: return p.torso;
    case 0: case 32: return p.head;
    case 30: return p.head + 25;
    case 28: return p.torso + 12;
    case 3: return p.torso * 0.3;
    case 5: return p.armF;
    case 6: case 7: return p.foreF;
    case 20: return p.foreF + p.weapon;
    case 10: return p.armB;
    case 11: case 12: return p.foreB;
    case 14: return p.legF;
    case 15: return p.shinF;
    case 16: return p.footF;
    case 17: return p.legB;
    case 18: return p.shinB;
    case 19: return p.footB;
    default: return 0;
  }
}

// Legs 5 and 17 share one pair of angles although one hangs at the front of the trunk and the
// other at the rear; 10 and 14 share the other pair, so diagonal legs swing together.
double HorseAngle(const Pose& p, int limb) {
  switch (limb) {
    case 1: return p.torso;
    case 0: return p.torso + 35;
    case 9: return p.head;
    case 5: case 17: return p.legF;
    case 6: case 18: return p.shinF;
    case 10: case 14: return p.legB;
    case 11: case 15: return p.shinB;
    case 7: case 12: case 16: case 19: return 0;
    case 28: return p.tail;
    default: return 0;
  }
}

struct Placed {
  bool placed = false;
  Matrix m;  // picture pixels to the reference frame
};

}  // namespace

Build HumanBuild(double scale, bool helmet, bool braid, bool cape, int weapon_length) {
  // Slots not filled below keep width 0. Optional limbs may still stand in the draw order, because
  // PoseFrame passes over limbs it did not place. Scaling comes last, so it applies to
  // `weapon_length` as well.
  Build b;
  b.kind = Spt::HUMAN;
  b.shapes.resize(45);
  b.shapes[1] = Shape(56, 84, {{28, 80}, {30, 5}, {36, 13}, {22, 13}, {12, 20}});
  b.shapes[0] = Shape(48, 52, {{22, 50}, {6, 22}, {24, 6}});
  b.shapes[3] = Shape(50, 36, {{25, 4}, {32, 26}, {18, 26}, {25, 33}});
  for (int k : {5, 10}) b.shapes[k] = Shape(18, 48, {{9, 5}, {9, 43}});
  for (int k : {6, 11}) b.shapes[k] = Shape(16, 44, {{8, 4}, {8, 40}});
  for (int k : {7, 12}) b.shapes[k] = Shape(20, 20, {{10, 3}, {10, 13}});
  for (int k : {14, 17}) b.shapes[k] = Shape(24, 58, {{12, 5}, {12, 53}});
  for (int k : {15, 18}) b.shapes[k] = Shape(20, 56, {{10, 4}, {10, 51}});
  for (int k : {16, 19}) b.shapes[k] = Shape(34, 16, {{10, 3}, {12, 15}});
  if (helmet) b.shapes[32] = Shape(56, 32, {{28, 28}});
  if (braid) b.shapes[30] = Shape(16, 56, {{8, 4}});
  if (cape) b.shapes[28] = Shape(44, 108, {{30, 4}});
  if (weapon_length > 0) b.shapes[20] = Shape(14, weapon_length, {{7, 16}, {7, static_cast<double>(weapon_length - 4)}});
  ScaleShapes(b, scale);
  b.order = {30, 28, 10, 11, 12, 17, 18, 19, 3, 14, 15, 16, 1, 0, 32, 5, 6, 7, 20};
  return b;
}

Build HorseBuild(double scale) {
  Build b;
  b.kind = Spt::HORSE;
  b.shapes.resize(29);
  b.shapes[1] = Shape(160, 64, {{80, 32}, {142, 16}, {128, 46}, {116, 46}, {38, 46}, {50, 46}, {6, 14}});
  b.shapes[0] = Shape(34, 70, {{17, 64}, {17, 6}});
  b.shapes[9] = Shape(30, 62, {{15, 6}, {15, 56}});
  for (int k : {5, 10, 14, 17}) b.shapes[k] = Shape(20, 52, {{10, 4}, {10, 48}});
  for (int k : {6, 11, 15, 18}) b.shapes[k] = Shape(16, 46, {{8, 3}, {8, 42}});
  for (int k : {7, 12, 16, 19}) b.shapes[k] = Shape(22, 14, {{11, 2}, {11, 13}});
  b.shapes[28] = Shape(18, 66, {{9, 4}, {9, 60}});
  ScaleShapes(b, scale);
  // Legs 17 and 10 come before trunk 1 and legs 14 and 5 after it, which puts one pair behind the
  // body and the other in front.
  b.order = {28, 18, 17, 19, 11, 10, 12, 1, 15, 14, 16, 6, 5, 7, 0, 9};
  return b;
}

// Reads `rootDx`, `r` and `footDy` from the frame, so they must be set before the call. At least
// one limb in `build.order` has to be placed, since the crop is measured from the drawn limbs.
void PoseFrame(const Build& build, const Pose& pose, const std::vector<AttackBox>& attacks, int defBodyW,
               int defBodyH, int defBodyT, Frame& frame) {
  const bool human = build.kind == Spt::HUMAN;
  const int count = Limb::NumType(build.kind);
  const auto& links = human ? kHumanLinks : kHorseLinks;

  frame.limbPose.clear();
  for (int k = 0; k < count; ++k) {
    auto lp = std::make_shared<LimbPose>();
    const bool has = static_cast<size_t>(k) < build.shapes.size() && build.shapes[k].w > 0;
    // Absent limbs still get an entry, with picture index -1, so the list can be indexed by limb
    // type.
    lp->limbPicIndex = has ? 0 : -1;
    if (has) lp->rotation = ToInt32(std::lround((human ? HumanAngle(pose, k) : HorseAngle(pose, k)) + pose.body));
    frame.limbPose.push_back(lp);
  }
  frame.limbPose[1]->dpx = pose.dx;
  frame.limbPose[1]->dpy = pose.dy;
  frame.onGround = pose.onGround;
  frame.footA = std::fabs(pose.body) > 30;

  // Place each limb on its parent's joint, in link order.
  std::vector<Placed> placed(count);
  for (size_t n = 0; n < links.size(); ++n) {
    const Link& link = links[n];
    // The root starts from the fixed point; its own link's `from` and `fromJ` are not used. A
    // skipped limb leaves its children unplaced too.
    double x = kRootX + frame.rootDx, y = kRootY;
    if (n > 0) {
      const auto& parent = frame.limbPose[link.from];
      if (!placed[link.from].placed || static_cast<size_t>(link.fromJ) >= parent->j.size()) continue;
      x = ToInt32(parent->j[link.fromJ].x);
      y = ToInt32(parent->j[link.fromJ].y);
    }
    const int k = link.to;
    if (static_cast<size_t>(k) >= build.shapes.size() || build.shapes[k].w == 0) continue;
    const LimbShape& shape = build.shapes[k];
    LimbPose& lp = *frame.limbPose[k];
    Matrix m;
    // Joint 0 goes to the origin first so that scaling and rotation pivot on it, then to the
    // parent's joint. An unturned, unscaled torso with joint 0 at (28, 80) on (500, 400) has its
    // joint (30, 5) at (502, 325).
    m.Translate(-shape.j[0].x, -shape.j[0].y);
    m.Scale(lp.xScale, lp.yScale);
    m.RotateDegrees(lp.rotation);
    m.Translate(x + lp.dpx, y + lp.dpy);
    placed[k] = Placed{true, m};
    lp.j.clear();
    for (const XY& p : shape.j) lp.j.push_back(XY{m.MapX(p.x, p.y), m.MapY(p.x, p.y)});
  }

  // Crop: the box of every drawn picture's corners.
  double x1 = std::numeric_limits<double>::max(), y1 = x1, x2 = -x1, y2 = -x1;
  frame.upLimbs.clear();
  for (int k : build.order) {
    if (k >= count || !placed[k].placed) continue;
    frame.upLimbs.push_back(k);
    const LimbShape& s = build.shapes[k];
    for (auto [px, py] : {std::pair<double, double>{0, 0}, {double(s.w), 0}, {0, double(s.h)}, {double(s.w), double(s.h)}}) {
      const double qx = placed[k].m.MapX(px, py), qy = placed[k].m.MapY(px, py);
      x1 = std::min(x1, qx), y1 = std::min(y1, qy), x2 = std::max(x2, qx), y2 = std::max(y2, qy);
    }
  }
  frame.lowLimbs.clear();
  frame.ULseparate = false;
  // Even left and top edges: the renderer snaps a crop to the half scale's grid,
  // and on even edges the snapped crop is the crop the matrices were made for.
  frame.cx1 = static_cast<int32_t>(2 * std::floor(x1 / 2));
  frame.cy1 = static_cast<int32_t>(2 * std::floor(y1 / 2));
  // Left and top round down to even and right and bottom round up, so the crop does not cut into a
  // picture: 471.3 to 580.2 becomes 470 to 581.
  frame.cx2 = static_cast<int32_t>(std::ceil(x2));
  frame.cy2 = static_cast<int32_t>(std::ceil(y2));

  frame.lmat = std::vector<std::optional<Matrix>>(count);
  auto uz = std::vector<std::shared_ptr<LZ>>();
  for (int k = 0; k < count; ++k) {
    if (!placed[k].placed) continue;
    Matrix m = placed[k].m;
    // The shift comes before the scale because the crop is in reference pixels.
    m.Translate(-frame.cx1, -frame.cy1);
    m.Scale(frame.r, frame.r);
    (*frame.lmat)[k] = m;
  }
  for (int k : frame.upLimbs) {
    auto e = std::make_shared<LZ>();
    e->i = k;
    e->p = 0;
    e->m = (*frame.lmat)[k];
    uz.push_back(e);
  }
  frame.uz = uz;
  // The whole figure is in the upper list, so the lower one stays empty.
  frame.lz.reset();

  // Foot offset, as pose calculation finds it.
  double m = 0;
  // Keeps the greatest truncated y, which is the lowest point on the screen. Missing joints and
  // those at or above 0 are ignored.
  auto take = [&](int limb, int joint) {
    if (limb >= count) return;
    const auto& j = frame.limbPose[limb]->j;
    if (static_cast<size_t>(joint) < j.size() && j[joint].y > 0) m = std::max(m, std::trunc(j[joint].y));
  };
  if (frame.footA) {
    for (int k : frame.upLimbs)
      for (size_t n = 0; n < frame.limbPose[k]->j.size(); ++n) take(k, static_cast<int>(n));
  } else {
    take(1, 1), take(1, 0), take(3, 3), take(16, 1), take(19, 1);
    // Limbs 7 and 12 are feet on a horse but end the arms on a human, so they count for horses
    // alone here.
    if (!human) take(7, 1), take(12, 1);
  }
  const auto& rootJ = frame.limbPose[1]->j;
  // Distance from the root joint down to the lowest point: 552 - 400 with `footDy` 0 gives 152.
  if (!rootJ.empty()) frame.footY = ToInt32(m - rootJ[0].y - frame.footDy);

  // On the ground the bounds are measured from the feet, in the air from the root.
  const int lift = frame.onGround ? frame.footY : 0;
  frame.dbx1 = frame.cx1 - 500;
  frame.dbx2 = frame.cx2 - 500;
  frame.dby1 = frame.cy1 - 400 - lift;
  frame.dby2 = frame.cy2 - 400 - lift;

  auto copyLp = [&](int k) {
    auto lp = std::make_shared<LP>();
    lp->rotation = frame.limbPose[k]->rotation;
    lp->dpx = frame.limbPose[k]->dpx;
    lp->dpy = frame.limbPose[k]->dpy;
    return lp;
  };
  frame.lp1 = copyLp(1);
  frame.lp3 = count > 3 ? copyLp(3) : nullptr;

  // Boxes: anchored attack boxes resolved on their joints, then the default body.
  frame.editAttack.clear();
  frame.attack.clear();
  frame.editBody.clear();
  frame.body.clear();
  for (const AttackBox& a : attacks) {
    auto e = std::make_shared<Box>();
    e->l = a.limb;
    e->j = a.joint;
    e->x1 = 0;
    e->x2 = a.w;
    e->y1 = 0;
    e->y2 = a.h;
    e->z1 = a.depth;
    e->refName = a.attack;
    // The limb and joint that come back are stored before the copy, so the edit box and the
    // resolved box name the same anchor.
    const JointCoordinates g = frame.GetLimbJointCoordinates(e->l, e->j);
    e->l = g.limb;
    e->j = g.joint;
    auto c = std::make_shared<Box>(*e);
    // Centres the box on the joint: width 90 at x 40 spans -5 to 85. The edit box holds the full
    // depth in `z1`, so 150 becomes -75 to 75 here.
    c->x1 = g.x - e->x2 / 2 + e->x1;
    c->x2 = c->x1 + e->x2;
    c->y1 = g.y - e->y2 / 2 + e->y1;
    c->y2 = c->y1 + e->y2;
    c->z1 = -e->z1 / 2;
    c->z2 = e->z1 / 2;
    frame.editAttack.push_back(e);
    frame.attack.push_back(c);
  }
  auto body = std::make_shared<Body>();
  // For height 100 a standing horse gets -90 to 10, a standing human with `footY` 152 gets -202 to
  // -102, and a figure in the air gets -50 to 50.
  if (!human && frame.onGround) {
    body->y1 = -defBodyH + 10, body->y2 = 10;
  } else if (frame.onGround) {
    body->y1 = -frame.footY - defBodyH / 2, body->y2 = -frame.footY + defBodyH / 2;
  } else {
    body->y1 = -defBodyH / 2, body->y2 = defBodyH / 2;
  }
  body->x1 = -defBodyW / 2, body->x2 = defBodyW / 2;
  body->z1 = -defBodyT / 2, body->z2 = defBodyT / 2;
  body->cy = (body->y1 + body->y2) / 2;
  body->w = defBodyW, body->h = defBodyH, body->t = defBodyT;
  frame.UseDefBody = true;
  frame.body.push_back(body);

  frame.bx1 = -defBodyW / 2, frame.bx2 = defBodyW / 2;
  frame.bz1 = -defBodyT / 2, frame.bz2 = defBodyT / 2;
  frame.by1 = body->y1, frame.by2 = body->y2;
  // Widening by the body below extends this start: at height 100, -100 to 0 becomes -100 to 10.
  if (!human && frame.onGround) frame.by1 = -defBodyH, frame.by2 = 0;
  auto widen = [&](int a1, int a2, int b1, int b2, int c1, int c2) {
    frame.bx1 = std::min(frame.bx1, a1), frame.bx2 = std::max(frame.bx2, a2);
    frame.by1 = std::min(frame.by1, b1), frame.by2 = std::max(frame.by2, b2);
    frame.bz1 = std::min(frame.bz1, c1), frame.bz2 = std::max(frame.bz2, c2);
  };
  for (const auto& b : frame.body) widen(b->x1, b->x2, b->y1, b->y2, b->z1, b->z2);
  for (const auto& a : frame.attack) widen(a->x1, a->x2, a->y1, a->y2, a->z1, a->z2);
}

}  // namespace content
