/*
 * Checks how the outlines stored with a stage become obstacles in world units. AddPt turns
 * successive points into edges with a line equation and a push direction, SetAttributes shifts and
 * doubles one outline, and GenObs runs over the outlines, repeats them and sorts the copies into
 * the ground and camera lists. The tests go up in that order, from single edges to whole stages,
 * and end with values that overflow, repetitions that cannot finish and outlines borrowed from
 * another stage. Skipped input is expected to leave a trace line, which the fixture collects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/Global.h"
#include "platform/api/Trace.h"
#include "stage/Bg.h"

namespace {

Bg_obsPt P(int x, int y, bool xro = false) {
  Bg_obsPt p;
  p.x = x;
  p.y = y;
  p.xro = xro;
  return p;
}

// Signed distance of a point from the edge that ends at e: negative inside a clockwise outline,
// positive outside. It is a true length because (a, b) has length 1.
double Distance(const Bg_obsPt& e, double X, double Z) { return e.a * X + e.b * Z + e.c; }

// The corners run clockwise with y pointing down, the order that makes the inside negative. The
// first corner is not repeated at the end.
Bg_obsEdit Box(int bx1, int by1, int bx2, int by2) {
  Bg_obsEdit e;
  e.bx1 = bx1;
  e.by1 = by1;
  e.bx2 = bx2;
  e.by2 = by2;
  e.pt = {P(bx1, by1), P(bx2, by1), P(bx2, by2), P(bx1, by2)};
  return e;
}

// Keeps the order of the list, so comparisons also fix the order in which the copies are stored.
std::vector<int> Xs(const std::vector<Bg_obs>& list) {
  std::vector<int> out;
  for (const auto& o : list) out.push_back(o.x);
  return out;
}

class ObstacleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::Reset();
    trace::SetSink([this](const std::string& l) { traces.push_back(l); });
  }
  void TearDown() override {
    trace::SetSink({});
    Global::Reset();
  }
  std::vector<std::string> traces;
};

TEST_F(ObstacleTest, ClockwiseSquareGivesMinusFiveOnEveryEdgeAtItsCentre) {
  Bg_obs o;
  // The first point is repeated to close the square. Each edge is stored with its end point, so
  // point 0 has none and the loop below starts at 1.
  for (auto p : {P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)}) o.AddPt(p);
  ASSERT_EQ(o.pt.size(), 5u);
  for (size_t i = 1; i < o.pt.size(); ++i) {
    EXPECT_DOUBLE_EQ(Distance(o.pt[i], 5, 5), -5) << "edge " << i;
    // On an ordinary edge the push direction equals the normal, so the shortest way out is taken.
    EXPECT_DOUBLE_EQ(o.pt[i].ra, o.pt[i].a);
    EXPECT_DOUBLE_EQ(o.pt[i].rb, o.pt[i].b);
  }
  // Outside, beyond the first edge (far side), the distance turns positive.
  EXPECT_GT(Distance(o.pt[1], 5, -3), 0);
}

// As a*a + b*b = 1, the value a + b*b/a equals 1/a. Moving by -d/a along x changes the distance by
// exactly -d, which puts the point on the line without touching its depth.
TEST_F(ObstacleTest, XOnlyEdgePushesOntoItsLineAlongXAlone) {
  Bg_obs o;
  o.AddPt(P(0, 0));
  o.AddPt(P(10, 10, true));
  const auto& e = o.pt[1];
  // a = 10 / sqrt(200), b = -10 / sqrt(200): ra = a + b*b/a = 20 / sqrt(200).
  EXPECT_NEAR(e.ra, 20 / std::sqrt(200.0), 1e-12);
  EXPECT_EQ(e.rb, 0);
  // (10, 0) lies 100 / sqrt(200) from the line; pushing by -d * ra lands on (0, 0).
  double d = Distance(e, 10, 0);
  EXPECT_NEAR(10 - d * e.ra, 0, 1e-9);
}

// A repeated point gives an edge of length 0, whose normal would be 0/0. An edge along x has a =
// 0, so the x-only push 1/a would be infinite. Each case leaves one line.
TEST_F(ObstacleTest, BrokenPointsDoNotPoisonTheOutline) {
  Bg_obs o;
  o.AddPt(P(0, 0));
  o.AddPt(P(0, 0));         // repeats the one before: skipped
  o.AddPt(P(10, 0, true));  // x-only along x: pushed as an ordinary edge
  ASSERT_EQ(o.pt.size(), 2u);
  EXPECT_TRUE(std::isfinite(o.pt[1].ra));
  EXPECT_DOUBLE_EQ(o.pt[1].rb, o.pt[1].b);
  EXPECT_EQ(traces.size(), 2u);
}

TEST_F(ObstacleTest, SetAttributesDoublesIntoWorldUnitsWithShiftAndGroup) {
  Bg_obsEdit e = Box(10, 20, 30, 40);
  e.groupId = "g";
  e.h = 9999;
  e.stand = true;
  std::vector<std::shared_ptr<Bg_layerGroup>> groups{std::make_shared<Bg_layerGroup>("0"),
                                                     std::make_shared<Bg_layerGroup>("g")};
  groups[1]->x = 100;
  groups[1]->y = 5;
  Bg_obs o;
  o.SetAttributes(e, 7, groups);
  // The shift, 7, applies to x alone, while the group offset applies to both axes. The doubling
  // comes last and so covers them all.
  EXPECT_EQ(o.x, (10 + 7 + 100) * 2);
  EXPECT_EQ(o.x2, (30 + 7 + 100) * 2);
  EXPECT_EQ(o.y, (20 + 5) * 2);
  EXPECT_EQ(o.y2, (40 + 5) * 2);
  EXPECT_EQ(o.h, 19998);
  EXPECT_TRUE(o.stand);
  ASSERT_EQ(o.pt.size(), 4u);
  EXPECT_EQ(o.pt[2].x, (30 + 7 + 100) * 2);
  EXPECT_EQ(o.pt[2].y, (40 + 5) * 2);

  e.groupId = "missing";
  o.SetAttributes(e, 0, groups);
  // An unknown group adds no offset and is not an error: 10 x 2.
  EXPECT_EQ(o.x, 20);
}

// One outline with its repetition settings and the two lists expected from it. Since forCamera
// sends an outline to one list, the other must stay empty.
struct RepeatCase {
  const char* name;
  int w, bx1, xDiv, xEnd, xRepeatNo;
  bool forCamera;
  std::vector<int> ground_x, camera_x;  // world units, largest first
};

// Found by GoogleTest through the argument's namespace; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class ObstacleRepeat : public ObstacleTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(ObstacleRepeat, BuildsTheCopiesTheOutlineAsks) {
  const auto& c = GetParam();
  Bg bg;
  bg.id = "s";
  bg.w = c.w;
  Bg_obsEdit e = Box(c.bx1, 0, c.bx1 + 5, 5);
  e.xDiv = c.xDiv;
  e.xEnd = c.xEnd;
  e.xRepeatNo = c.xRepeatNo;
  e.forCamera = c.forCamera;
  bg.obsEdit.push_back(e);
  bg.GenObs();
  EXPECT_EQ(Xs(bg.obs), c.ground_x);
  EXPECT_EQ(Xs(bg.obsCam), c.camera_x);
}

// The lambda turns each name into part of the test name, so names must be unique and free of
// spaces. Copies are listed from the last to the first, as GenObs stores them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObstacleRepeat,
    ::testing::Values(
        // shifts 0, 20, 40, 60, 80 file units from x 10: world x 20 .. 180
        RepeatCase{"AcrossStage", 100, 10, 20, 0, 0, false, {180, 140, 100, 60, 20}, {}},
        // x 10, 30, 50: the next, 70, is not below 100 - 30
        RepeatCase{"AcrossStageStopsBeforeEnd", 100, 10, 20, 30, 0, false, {100, 60, 20}, {}},
        RepeatCase{"CountedIgnoresWidth", 10, 0, 50, 0, 3, false, {200, 100, 0}, {}},
        RepeatCase{"NegativeCountGivesNone", 100, 0, 50, 0, -2, false, {}, {}},
        RepeatCase{"Single", 100, 3, 0, 0, 0, false, {6}, {}},
        RepeatCase{"Camera", 100, 3, 0, 0, 5, true, {}, {6}},
        RepeatCase{"CameraWithSpacingGivesNone", 100, 3, 10, 0, 0, true, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The doubled sizes are set even when the stage has no outlines at all.
TEST_F(ObstacleTest, GenObsSetsWorldCopiesOfTheStageSize) {
  Bg bg;
  bg.w = 1500;
  bg.topY = 100;
  bg.botY = 700;
  bg.GenObs();
  EXPECT_EQ(bg.w2, 3000);
  EXPECT_EQ(bg.topY2, 200);
  EXPECT_EQ(bg.botY2, 1400);
  EXPECT_TRUE(bg.obs.empty());
  EXPECT_TRUE(bg.obsCam.empty());
}

TEST_F(ObstacleTest, ExtremeStoredValuesWrapLike32BitInts) {
  Bg bg;
  bg.id = "s";
  bg.w = 1500000000;
  bg.botY = 1500000000;
  // 2^30 doubled is 2^31, one more than an int can hold, so it wraps to the smallest int.
  Bg_obsEdit e = Box(1 << 30, 0, 2000000000, 5);
  e.h = 2000000000;
  bg.obsEdit.push_back(e);
  bg.GenObs();
  // 2 x 1,500,000,000 - 2^32 and 2 x 2,000,000,000 - 2^32
  EXPECT_EQ(bg.w2, -1294967296);
  EXPECT_EQ(bg.botY2, -1294967296);
  ASSERT_EQ(bg.obs.size(), 1u);
  // Written as a difference because 2147483648 alone is not an int literal.
  EXPECT_EQ(bg.obs[0].x, -2147483647 - 1);
  EXPECT_EQ(bg.obs[0].x2, -294967296);
  EXPECT_EQ(bg.obs[0].h, -294967296);
  EXPECT_EQ(bg.obs[0].pt[1].x, -294967296);
}

// The end is w - xEnd, here 100 when xEnd is 0. A start already at or past it needs no copy, so a
// negative step is no fault there; from 0 the same step would never arrive. With xEnd -2000000000
// the end is 2000000100, and a step of 1 would ask for about two billion copies.
TEST_F(ObstacleTest, RepetitionThatCannotEndSkipsOnlyThatOutline) {
  struct Case {
    const char* name;
    int bx1, xDiv, xEnd, xRepeatNo;
    bool traced;  // skipped with one line; otherwise simply no copy
  };
  const Case cases[] = {
      {"negative step below the end", 0, -10, 0, 0, true},
      {"negative step already at the end", 100, -10, 0, 0, false},
      {"negative step past the end set by xEnd", 50, -10, 60, 0, false},
      {"step too small for the width", 0, 1, -2000000000, 0, true},
      {"count beyond the bound", 0, 0, 0, 2000000000, true},
  };
  for (const auto& c : cases) {
    traces.clear();
    Bg bg;
    bg.id = "s";
    bg.w = 100;
    Bg_obsEdit bad = Box(c.bx1, 0, c.bx1 + 5, 5);
    bad.id = "bad";
    bad.xDiv = c.xDiv;
    bad.xEnd = c.xEnd;
    bad.xRepeatNo = c.xRepeatNo;
    Bg_obsEdit good = Box(7, 0, 9, 5);
    // The bad outline stands between two good ones, so stopping at it would lose the second 14.
    bg.obsEdit = {good, bad, good};
    ASSERT_NO_THROW(bg.GenObs()) << c.name;
    EXPECT_EQ(Xs(bg.obs), (std::vector<int>{14, 14})) << c.name;
    if (c.traced) {
      ASSERT_EQ(traces.size(), 1u) << c.name;
      EXPECT_EQ(traces[0].rfind("Error! stage s: obstacle bad ", 0), 0u) << traces[0];
    } else {
      EXPECT_TRUE(traces.empty()) << c.name;
    }
  }
}

// The literal holds two real backslashes followed by the id of the source. Only the outlines are
// borrowed; width and groups are the borrower's own, so the x values are (10 + 1), (50 + 1) and
// (90 + 1), doubled.
TEST_F(ObstacleTest, DoubleBackslashIdBorrowsRegisteredOutlines) {
  auto source = std::make_shared<Bg>();
  source->id = "src";
  Bg_obsEdit e = Box(10, 0, 15, 5);
  e.xDiv = 40;
  e.groupId = "g";
  source->obsEdit.push_back(e);
  Global::bg["src"] = source;

  Bg borrower;
  borrower.id = "\\\\src";
  borrower.w = 100;  // its own width: copies at 10 and 50 and 90
  borrower.group.push_back(std::make_shared<Bg_layerGroup>("g"));
  borrower.group[1]->x = 1;
  borrower.GenObs();
  EXPECT_EQ(Xs(borrower.obs), (std::vector<int>{182, 102, 22}));

  Bg unknown;
  unknown.id = "\\\\nothing";
  unknown.obsEdit.push_back(Box(1, 1, 2, 2));
  unknown.GenObs();
  // When the named source is not registered, the stage keeps its own outlines.
  EXPECT_EQ(Xs(unknown.obs), (std::vector<int>{2}));
}

}  // namespace
