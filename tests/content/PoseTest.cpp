// The pose generator against hand-worked skeleton positions.
#include <gtest/gtest.h>

#include "content/Skeleton.h"
#include "sprite/Spt.h"
#include "sprite/SptFileWriter.h"
#include "content/CharacterSprites.h"
#include "content/Looks.h"

namespace {

content::Pose Upright() {
  content::Pose p;
  p.armF = p.foreF = p.armB = p.foreB = 0;
  p.legF = p.shinF = p.legB = p.shinB = 0;
  p.weapon = 0;
  return p;
}

TEST(ContentPose, RootLimbOffsetMovesTheChestJoint) {
  const content::Build b = content::HumanBuild(1, false, false, false, 0);
  Frame f;
  f.rootDx = 30;
  content::Pose p = Upright();
  p.dx = 4, p.dy = -6;
  content::PoseFrame(b, p, {}, 110, 240, 60, f);
  ASSERT_EQ(f.limbPose.size(), 45u);
  EXPECT_DOUBLE_EQ(f.limbPose[1]->j[0].x, 534);
  EXPECT_DOUBLE_EQ(f.limbPose[1]->j[0].y, 394);
}

TEST(ContentPose, UprightFigureStandsOnItsSoles) {
  // Hips hang 22 below the waist, thigh 48, shin 47, foot 12: soles 129 below the root.
  const content::Build b = content::HumanBuild(1, false, false, false, 0);
  Frame f;
  content::PoseFrame(b, Upright(), {}, 110, 240, 60, f);
  EXPECT_EQ(f.footY, 129);
  // The default body is centred on the root, measured from the soles.
  ASSERT_EQ(f.body.size(), 1u);
  EXPECT_EQ(f.body[0]->y1, -129 - 120);
  EXPECT_EQ(f.body[0]->y2, -129 + 120);
  // Limbs without a picture get no matrix and no draw entry.
  EXPECT_FALSE((*f.lmat)[2].has_value());
  for (const auto& e : *f.uz) EXPECT_NE(e->i, 2);
}

TEST(ContentPose, DrawMatricesMapTheChestIntoTheCrop) {
  const content::Build b = content::HumanBuild(1, false, false, false, 0);
  Frame f;
  content::PoseFrame(b, Upright(), {}, 110, 240, 60, f);
  // Chest joint 0 (28, 80 in its picture) lies on the root (500, 400).
  const Matrix& m = *(*f.lmat)[1];
  EXPECT_NEAR(m.MapX(28, 80), (500 - f.cx1) * f.r, 1e-9);
  EXPECT_NEAR(m.MapY(28, 80), (400 - f.cy1) * f.r, 1e-9);
  EXPECT_LE(f.cx1, 500 - 28);
  EXPECT_GE(f.cy2, 529);
}

TEST(ContentPose, AttackBoxIsCentredOnItsJointRelativeToTheFeet) {
  const content::Build b = content::HumanBuild(1, false, false, false, 0);
  Frame f;
  content::PoseFrame(b, Upright(), {content::AttackBox{16, 1, 90, 70, "kick"}}, 110, 240, 60, f);
  ASSERT_EQ(f.attack.size(), 1u);
  // Left foot joint 1: x 500 + 7 (hip) + 2 (toe), y 529, the soles: (9, 0) from the feet.
  EXPECT_EQ(f.attack[0]->x1, 9 - 45);
  EXPECT_EQ(f.attack[0]->x2, 9 + 45);
  EXPECT_EQ(f.attack[0]->y1, -35);
  EXPECT_EQ(f.attack[0]->y2, 35);
  // A blow is 150 deep about the root.
  EXPECT_EQ(f.attack[0]->z1, -75);
  EXPECT_EQ(f.attack[0]->z2, 75);
  EXPECT_EQ(f.attack[0]->refName.value_or(""), "kick");
  EXPECT_LE(f.bx1, -55);
  EXPECT_GE(f.bx2, 54);
}

TEST(ContentPose, SpriteBytesAreTheSameOnEveryRun) {
  const content::CharacterDef* def = content::FindCharacter("z_wrestler");
  ASSERT_TRUE(def);
  EXPECT_EQ(WriteSptFile(*content::BuildCharacterSprite(*def), RecordForm::Amf3),
            WriteSptFile(*content::BuildCharacterSprite(*def), RecordForm::Amf3));
}

}  // namespace

namespace {

TEST(ContentPose, CropEdgesSitOnTheHalfScaleGrid) {
  // At scale 0.5 the renderer snaps the left and top edges down to even numbers.
  const content::CharacterDef* def = content::FindCharacter("lucas");
  ASSERT_TRUE(def);
  auto spt = content::BuildCharacterSprite(*def);
  for (const auto& f : spt->frame) {
    EXPECT_EQ(f->cx1 % 2, 0) << f->index;
    EXPECT_EQ(f->cy1 % 2, 0) << f->index;
  }
}

}  // namespace
