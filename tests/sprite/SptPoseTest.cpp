/*
 * Checks how a frame's limb poses turn into joint positions, placement matrices, foot offsets and
 * hit boxes. Tests put limbs with known geometry into the slots of one sprite, fill in a frame's
 * poses, run CalculatePoses with the root at (500, 400) and compare the frame with values worked
 * out by hand. The box tests reuse that setup with a chest in place and an attack table
 * registered. Frame 1 is the one used unless a test names another, and the results are written
 * back into the frame, so loops have to rebuild what an earlier turn changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SpriteEnv.h"
#include "data/Global.h"
#include "sprite/Attack.h"

namespace {

using sprite_env::SpriteEnv;

// A picture seen only for its geometry: top-left corner and joints.
std::shared_ptr<LimbPic> Geometry(int32_t cx, int32_t cy, std::vector<XY> joints, double r = 1) {
  auto pic = std::make_shared<LimbPic>("png/geometry.png");
  pic->cx = cx;
  pic->cy = cy;
  pic->j = std::move(joints);
  // Picture pixels per unit of the figure: at r = 2, pixel 80 lies where pixel 40 lies at r = 1.
  pic->r = r;
  return pic;
}

// The chest of the test figure: hung by its waist, neck 50 above.
std::shared_ptr<LimbPic> Chest(double r = 1) { return Geometry(-10, -50, {XY{0, 0}, XY{0, -50}}, r); }

// Holds a human sprite with 45 empty limb slots and two blank frames. A slot without a limb is
// valid and simply gets no placement, so each test adds just the limbs it measures.
class SptPoseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spt = std::make_shared<Spt>();
    spt->id = "posed";
    spt->type = Spt::HUMAN;
    for (int32_t k = 0; k < 45; ++k) spt->spriteLimb.push_back(std::make_shared<SpriteLimb>());
    spt->frame.push_back(std::make_shared<Frame>());
    spt->frame.push_back(std::make_shared<Frame>());
  }

  // Gives slot `type` a limb showing `pics`.
  Limb& AddLimb(int32_t type, std::vector<std::shared_ptr<LimbPic>> pics) {
    auto limb = std::make_shared<Limb>();
    limb->limbType = type;
    limb->limbPic = std::move(pics);
    // The slot owns the limb, which keeps the returned reference valid until another AddLimb for
    // the same slot replaces it.
    spt->spriteLimb[static_cast<size_t>(type)]->limb = limb;
    return *limb;
  }

  Frame& F(size_t k = 1) { return *spt->frame[k]; }
  // Needs the pose to exist already, so FullPoses or Calc has to come first on a blank frame.
  LimbPose& Pose(int32_t limb, size_t k = 1) { return *F(k).limbPose[static_cast<size_t>(limb)]; }
  void Calc(int32_t fi = 1) { spt->CalculatePoses(fi, 500, 400); }
  // Every limb pose present, showing picture 0, all in the draw order.
  void FullPoses(size_t k = 1) {
    // The draw order is cleared but poses are appended, so a second call on one frame would leave
    // 90 of them. Tests that loop clear limbPose themselves first.
    F(k).upLimbs.clear();
    for (int32_t n = 0; n < 45; ++n) {
      F(k).limbPose.push_back(std::make_shared<LimbPose>());
      F(k).upLimbs.push_back(n);
    }
  }

  SpriteEnv env;
  std::shared_ptr<Spt> spt;
};

// The neck is the root plus rootDx, dpx and dpy, plus the vector (0, -50) scaled and then rotated.
// In the first case that is 500 + 30 + 4 = 534 and 400 - 6 - 50 = 344. In the second, yScale 2
// makes the vector 100 long and 90 degrees turns it to the right, giving (600, 400). The slot's
// own yScale multiplies in as well: 0.5 at 180 degrees gives 25 below the root. xScale 3 changes
// nothing, since the neck lies on x = 0.
TEST_F(SptPoseTest, JointsFollowTheirParents) {
  struct Case {
    int32_t rotation;
    double xScale, yScale, slotYScale;
    int32_t rootDx, dpx, dpy;
    XY neck;  // chest joint 1
    XY head;  // head joint 0, hung on the neck cut to whole units
  };
  const double s37 = 50 * std::sin(37 * Matrix::kPi / 180);  // 30.09
  const double c37 = 50 * std::cos(37 * Matrix::kPi / 180);  // 39.93
  const Case cases[] = {
      {0, 1, 1, 1, 30, 4, -6, {534, 344}, {534, 344}},
      {90, 1, 2, 1, 0, 0, 0, {600, 400}, {600, 400}},
      {180, 1, 1, 0.5, 0, 0, 0, {500, 425}, {500, 425}},
      {-90, 3, 1, 1, 0, 0, 0, {450, 400}, {450, 400}},
      {37, 1, 1, 1, 0, 0, 0, {500 + s37, 400 - c37}, {530, 360}},
  };
  AddLimb(1, {Chest()});
  AddLimb(0, {Geometry(-15, -30, {XY{0, 0}, XY{0, -30}})});
  for (const Case& c : cases) {
    F().limbPose.clear();
    FullPoses();
    F().rootDx = c.rootDx;
    Pose(1).rotation = c.rotation;
    Pose(1).xScale = c.xScale;
    Pose(1).yScale = c.yScale;
    Pose(1).dpx = c.dpx;
    Pose(1).dpy = c.dpy;
    spt->spriteLimb[1]->yScale = c.slotYScale;
    Calc();
    const auto& chest = Pose(1).j;
    ASSERT_EQ(chest.size(), 2u);
    EXPECT_NEAR(chest[0].x, 500 + c.rootDx + c.dpx, 1e-9) << c.rotation;
    EXPECT_NEAR(chest[0].y, 400 + c.dpy, 1e-9) << c.rotation;
    EXPECT_NEAR(chest[1].x, c.neck.x, 1e-9) << c.rotation;
    EXPECT_NEAR(chest[1].y, c.neck.y, 1e-9) << c.rotation;
    // The parent's joint is cut to whole units before a child hangs on it: at 37 degrees the neck
    // is near (530.09, 360.07) and the head starts at (530, 360).
    EXPECT_NEAR(Pose(0).j[0].x, c.head.x, 1e-9) << c.rotation;
    EXPECT_NEAR(Pose(0).j[0].y, c.head.y, 1e-9) << c.rotation;
    // The head's second joint stays 30 straight above the first in each case, so a child follows
    // its parent's position but not its rotation.
    EXPECT_NEAR(Pose(0).j[1].y, c.head.y - 30, 1e-9) << c.rotation;
  }
}

// The chest's top-left corner is (500 - 10, 400 - 50) = (490, 350). With the crop at (484, 320)
// and r = 0.5 it lands on (3, 15), and the far corner (530, 410) lands on (23, 45). Doubling the
// picture's resolution doubles the pixel asked for but must not move the result.
TEST_F(SptPoseTest, PlacementMatrixMapsPicturePixelsIntoTheCroppedHalf) {
  struct Case {
    double picR;
    double far;  // picture pixel of the chest's bottom-right corner
  };
  for (const Case& c : {Case{1, 40}, Case{2, 80}}) {
    AddLimb(1, {Chest(c.picR)});
    F().limbPose.clear();
    FullPoses();
    F().cx1 = 484;
    F().cy1 = 320;
    F().r = 0.5;
    Calc();
    ASSERT_TRUE(F().lmat && (*F().lmat)[1]);
    const Matrix& m = *(*F().lmat)[1];
    // (490, 350) and (530, 410) in the reference frame, halved from (484, 320).
    EXPECT_NEAR(m.MapX(0, 0), 3, 1e-9);
    EXPECT_NEAR(m.MapY(0, 0), 15, 1e-9);
    EXPECT_NEAR(m.MapX(c.far, c.far * 1.5), 23, 1e-9);
    EXPECT_NEAR(m.MapY(c.far, c.far * 1.5), 45, 1e-9);
    ASSERT_TRUE(F().uz);
    // All 45 limbs are in the draw order, yet just slot 1 has a picture, so there is a single draw
    // entry.
    ASSERT_EQ(F().uz->size(), 1u);
    EXPECT_EQ((*F().uz)[0]->i, 1);
    EXPECT_EQ(*(*F().uz)[0]->m, m);
    EXPECT_FALSE(F().lz);
  }
}

// With ULseparate set, the crop cx1_2, cy1_2 applies to the limb in lowLimbs. The hips picture
// starts at (500 - 20, 400 + 0) = (480, 400), which is the crop corner itself and so maps to (0,
// 0).
TEST_F(SptPoseTest, ALowerCropPlacesOnlyLowerBodyLimbs) {
  AddLimb(1, {Chest()});
  AddLimb(3, {Geometry(-20, 0, {XY{0, 0}, XY{-10, 30}, XY{10, 30}, XY{0, 10}})});
  FullPoses();
  F().ULseparate = true;
  F().lowLimbs = {3};
  F().cx1_2 = 480;
  F().cy1_2 = 400;
  F().r = 0.5;
  Calc();
  // Chest in reference-frame pixels at scale 1, hips halved from (480, 400).
  const Matrix& chest = *(*F().lmat)[1];
  EXPECT_NEAR(chest.MapX(0, 0), 490, 1e-9);
  EXPECT_NEAR(chest.MapY(0, 0), 350, 1e-9);
  const Matrix& hips = *(*F().lmat)[3];
  EXPECT_NEAR(hips.MapX(0, 0), 0, 1e-9);
  EXPECT_NEAR(hips.MapY(0, 0), 0, 1e-9);
  ASSERT_TRUE(F().lz);
  ASSERT_EQ(F().lz->size(), 1u);
  EXPECT_EQ((*F().lz)[0]->i, 3);
}

// Picture index -1 means nothing to show. The calculation then leaves the joints alone, drops the
// limb's matrix and adds no draw entry for it.
TEST_F(SptPoseTest, LimbsThatCannotBePlacedKeepTheirJoints) {
  AddLimb(1, {Chest()});
  AddLimb(0, {Geometry(-15, -30, {XY{0, 0}, XY{0, -30}})});
  FullPoses();
  Pose(0).limbPicIndex = -1;
  Pose(0).j = {XY{1, 2}};
  // Filled with matrices beforehand, so that an empty entry 0 afterwards proves it was cleared and
  // not merely never set.
  F().lmat = std::vector<std::optional<Matrix>>(45, Matrix{});
  Calc();
  EXPECT_FALSE((*F().lmat)[0]);
  ASSERT_EQ(Pose(0).j.size(), 1u);
  EXPECT_EQ(Pose(0).j[0], (XY{1, 2}));
  ASSERT_TRUE(F().uz);
  ASSERT_EQ(F().uz->size(), 1u);
  EXPECT_EQ((*F().uz)[0]->i, 1);
}

// Some limbs copy their pose from another one: here 8 from 7, 23 from 1 and 37 from 15. What is
// copied differs by pair. Limb 23 takes the rotation but not the offsets, and limb 37 takes blurX
// but keeps its own picture index and has no dpx.
TEST_F(SptPoseTest, SamePoseRulesCopyFromTheirSources) {
  AddLimb(7, {Chest(), Chest(), Chest(), Chest()});
  AddLimb(8, {Chest(), Chest()});
  AddLimb(1, {Chest()});
  AddLimb(23, {Chest()});
  AddLimb(15, {Chest()});
  AddLimb(37, {Chest(), Chest()});
  FullPoses();
  Pose(7).limbPicIndex = 3;
  Pose(7).rotation = 40;
  Pose(7).xScale = 1.5;
  Pose(1).dpx = 9;
  Pose(1).dpy = -4;
  Pose(1).rotation = 12;
  Pose(15).blurX = 6;
  Pose(15).dpx = 5;
  Pose(37).limbPicIndex = 1;
  Calc();
  // Index 3 exists among limb 7's four pictures but not among limb 8's two, so limb 8 ends with -1
  // and is missing from the draw list checked below.
  EXPECT_EQ(Pose(8).limbPicIndex, -1);
  EXPECT_EQ(Pose(8).rotation, 40);
  EXPECT_DOUBLE_EQ(Pose(8).xScale, 1.5);
  EXPECT_EQ(Pose(23).rotation, 12);
  EXPECT_EQ(Pose(23).dpx, 0);
  EXPECT_EQ(Pose(23).dpy, 0);
  EXPECT_EQ(Pose(37).limbPicIndex, 1);
  EXPECT_EQ(Pose(37).blurX, 6);
  EXPECT_EQ(Pose(37).dpx, 0);
  for (const auto& e : *F().uz) EXPECT_NE(e->i, 8);
}

// Both frames start with too few poses and end with 45. Frame 0 gets the default human draw order
// in place of its {1, 0}, while frame 1 keeps its {0} and has the missing numbers 1 to 44 appended
// in order.
TEST_F(SptPoseTest, MissingPosesAreCompleted) {
  spt->frame[0]->limbPose = {std::make_shared<LimbPose>(), std::make_shared<LimbPose>()};
  spt->frame[0]->upLimbs = {1, 0};
  F().limbPose = {std::make_shared<LimbPose>()};
  F().upLimbs = {0};
  Calc(0);
  Calc(1);
  const Frame& first = *spt->frame[0];
  ASSERT_EQ(first.limbPose.size(), 45u);
  EXPECT_EQ(first.upLimbs, Spt::defaultLimbOrder[Spt::HUMAN]);
  EXPECT_EQ(first.upLimbs.front(), 30);
  // Added poses are not all blank: the defaults choose a picture or a rotation for certain limbs.
  EXPECT_EQ(first.limbPose[2]->limbPicIndex, 4);
  EXPECT_EQ(first.limbPose[22]->limbPicIndex, -1);
  EXPECT_EQ(first.limbPose[24]->rotation, 75);
  EXPECT_EQ(first.limbPose[23]->rotation, 0);
  ASSERT_EQ(F().upLimbs.size(), 45u);
  EXPECT_EQ(F().upLimbs[0], 0);
  EXPECT_EQ(F().upLimbs[1], 1);
  EXPECT_EQ(F().upLimbs[44], 44);
}

// The leg is a chain from the hips down through 14, 15 and 16: 400 + 50 + 80 + 80 + 10.4 = 620.4.
// Measured from the root at 400 and cut to a whole number, footY is 220. footDy is then
// subtracted, so 15 gives 205.
TEST_F(SptPoseTest, FootOffsetOfAStandingCharacter) {
  auto stick = [](double length) { return Geometry(0, 0, {XY{0, 0}, XY{0, length}}); };
  AddLimb(1, {Chest()});
  AddLimb(3, {Geometry(0, 0, {XY{0, 0}, XY{0, 50}, XY{0, 50}, XY{0, 0}})});
  AddLimb(14, {stick(80)});
  AddLimb(15, {stick(80)});
  AddLimb(16, {stick(10.4)});
  FullPoses();
  Calc();
  EXPECT_NEAR(Pose(16).j[1].y, 620.4, 1e-9);
  EXPECT_EQ(F().footY, 220);
  F().footDy = 15;
  Calc();
  EXPECT_EQ(F().footY, 205);
  // With footA only the joints of the drawn limbs count: here the chest's.
  F().footA = true;
  F().footDy = 0;
  F().upLimbs = {1};
  Calc();
  EXPECT_EQ(F().footY, 0);
}

// Slot 3 has no limb in this test, yet the transform of its pose is still copied into lp3.
TEST_F(SptPoseTest, RootLimbTransformsAreKept) {
  AddLimb(1, {Chest()});
  FullPoses();
  Pose(1).rotation = 15;
  Pose(3).dpy = 7;
  Pose(3).xScale = 0.5;
  Calc();
  ASSERT_TRUE(F().lp1 && F().lp3);
  EXPECT_EQ(F().lp1->rotation, 15);
  EXPECT_EQ(F().lp3->dpy, 7);
  EXPECT_DOUBLE_EQ(F().lp3->xScale, 0.5);
}

// Adds a chest and an attack table with "punch" at position 1. The base SetUp has to run first
// because it creates the sprite used here, and the hash has to be generated after the table is
// filled.
class SptBoxTest : public SptPoseTest {
 protected:
  void SetUp() override {
    SptPoseTest::SetUp();
    AddLimb(1, {Chest()});
    FullPoses();
    F().onGround = false;
    auto punch = std::make_shared<Attack>();
    punch->name = "punch";
    Global::attack = {std::make_shared<Attack>(), punch};
    Global::GenerateAttackHash();
  }

  // Anchored on the neck, (0, -50) from the root.
  static std::shared_ptr<Body> NeckBody() {
    auto e = std::make_shared<Body>();
    e->l = 1;
    e->j = 1;
    e->y1 = 50;
    e->z1 = 40;
    e->g0 = 0.5;
    return e;
  }
};

// The body box is anchored on the neck at y = -50, and its offset of 50 brings the centre to 0,
// hence -120 to 120. With fSpec 60 the size stays 240 by 40, but the centre moves to y = -50 and z
// = 50.
TEST_F(SptBoxTest, EditBoxesBecomeBoxesAroundTheirJoints) {
  struct Case {
    int32_t fSpec;
    int32_t y1, y2, z1, z2;
  };
  for (const Case& c : {Case{0, -120, 120, -20, 20}, Case{60, -170, 70, 30, 70}}) {
    F().fSpec = c.fSpec;
    // Boxes are made anew in each turn because the calculation writes into them: the one naming
    // limb 50, which does not exist, has its l and j reset to -1.
    F().editBody = {NeckBody()};
    auto hit = std::make_shared<Box>();
    hit->l = 1;
    hit->j = 1;
    hit->x1 = 30;
    hit->x2 = 81;
    hit->refName = "punch";
    auto lost = std::make_shared<Box>();
    lost->l = 50;
    lost->refName = "kick";
    F().editAttack = {hit, lost};
    F().UseDefBody = false;
    Calc();
    ASSERT_EQ(F().body.size(), 1u);
    const Body& b = *F().body[0];
    EXPECT_EQ(b.x1, -55);
    EXPECT_EQ(b.x2, 55);
    EXPECT_EQ(b.y1, c.y1) << c.fSpec;
    EXPECT_EQ(b.y2, c.y2) << c.fSpec;
    EXPECT_EQ(b.z1, c.z1) << c.fSpec;
    EXPECT_EQ(b.z2, c.z2) << c.fSpec;
    EXPECT_EQ(b.cy, (c.y1 + c.y2) / 2);
    EXPECT_EQ(b.w, 110);
    EXPECT_EQ(b.t, 40);
    EXPECT_DOUBLE_EQ(b.g0, 0.5);
    ASSERT_EQ(F().attack.size(), 2u);
    // 81 / 2 = 40.5: x1 = 0 - 40.5 + 30 cut to -10.
    EXPECT_EQ(F().attack[0]->x1, -10);
    // The width of 81 is kept after the cut: -10 + 81 = 71.
    EXPECT_EQ(F().attack[0]->x2, 71);
    EXPECT_EQ(F().attack[0]->y1, -125);
    EXPECT_EQ(F().attack[0]->ref, 1);
    EXPECT_EQ(F().attack[1]->ref, -1);
    EXPECT_EQ(lost->l, -1);
    EXPECT_EQ(lost->j, -1);
    EXPECT_EQ(F().attack[1]->x1, -75);
    EXPECT_EQ(F().bx1, -75);
    // The frame's bounds cover bodies and attacks together: the attack reaches higher at fSpec 0
    // (-125 against -120), the body at fSpec 60 (-170).
    EXPECT_EQ(F().by1, std::min(-125, c.y1));
  }
  // One warning for each of the two turns. The frame index reads -1 because these frames were
  // never given one.
  EXPECT_EQ(env.CountTraces("Warning! attackHash of kick not found! (frame index = -1)"), 2);
}

// ResetBoxes is called directly here, without a pose calculation, so footY has to be set by hand.
TEST_F(SptBoxTest, DefaultBodiesByKindAndGround) {
  struct Case {
    int32_t type;
    bool onGround;
    int32_t y1, y2, by1, by2;
  };
  // defBodyH 240; a human on the ground stands footY 0 below the root here.
  const Case cases[] = {{Spt::HORSE, true, -230, 10, -240, 10},
                        {Spt::HORSE, false, -120, 120, -120, 120},
                        {Spt::HUMAN, false, -120, 120, -120, 120}};
  for (const Case& c : cases) {
    spt->type = c.type;
    F().onGround = c.onGround;
    F().UseDefBody = true;
    F().footY = 0;
    F().ResetBoxes(*spt);
    ASSERT_EQ(F().body.size(), 1u);
    EXPECT_EQ(F().body[0]->y1, c.y1);
    EXPECT_EQ(F().body[0]->y2, c.y2);
    EXPECT_EQ(F().body[0]->x1, -55);
    EXPECT_EQ(F().body[0]->z2, 30);
    EXPECT_EQ(F().by1, c.by1);
    EXPECT_EQ(F().by2, c.by2);
  }
  spt->type = Spt::HUMAN;
  F().onGround = true;
  F().footY = 220;
  F().ResetBoxes(*spt);
  // A footY of 220 moves the -120 to 120 box up by that much, to -340 and -100, with the height
  // still 240.
  EXPECT_EQ(F().body[0]->y1, -340);
  EXPECT_EQ(F().body[0]->y2, -100);
}

// A horse has 29 limbs. Limb 17 hangs on the body's joint 5 at (470, 420) and reaches down to 480,
// and limb 18 continues from there to 520. No poses are given, so the calculation creates all 29
// along with the draw order.
TEST_F(SptPoseTest, AHorseHangsItsLegsOnItsBody) {
  spt->type = Spt::HORSE;
  spt->spriteLimb.resize(29);
  AddLimb(1, {Geometry(0, 0, {XY{0, 0}, XY{40, 0}, XY{0, 0}, XY{0, 0}, XY{0, 0}, XY{-30, 20}, XY{0, 0}})});
  AddLimb(17, {Geometry(0, 0, {XY{0, 0}, XY{0, 60}})});
  AddLimb(18, {Geometry(0, 0, {XY{0, 0}, XY{0, 40}})});
  Calc();
  ASSERT_EQ(F().limbPose.size(), 29u);
  EXPECT_NEAR(Pose(18).j[1].x, 470, 1e-9);
  EXPECT_NEAR(Pose(18).j[1].y, 520, 1e-9);
  EXPECT_EQ(F().upLimbs.size(), 29u);
}

}  // namespace
