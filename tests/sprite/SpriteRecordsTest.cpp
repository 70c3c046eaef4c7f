/*
 * Checks the small rules built into the sprite records: limb names and body halves, derived texts,
 * joint coordinates, start values and the fixed action name tables. Most tests build a record in
 * memory, set a few members and compare what its methods answer. The joint tests are the most
 * involved, as they follow a point from a frame's own pose or a borrowed one to coordinates
 * relative to the root at (500, 400). The last test changes static members of Spt and resets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sprite/Action.h"
#include "sprite/Attack.h"
#include "sprite/Frame.h"
#include "sprite/Limb.h"
#include "sprite/Pt.h"
#include "sprite/Spt.h"

namespace {

// Types run from 0 to 44, so -1 and 45 are the nearest values outside. Known types show two
// digits, as in "07 left fist", while unknown ones show the bare number. The table is for humans
// only: type 3 is "03 hips" for a human but "3 unknown" for a horse.
TEST(LimbTypes, NamesAndHalvesFollowTheLimbTable) {
  struct Case {
    int32_t type;
    int32_t kind;
    const char* name;
  };
  const Case cases[] = {
      {7, Spt::HUMAN, "07 left fist"},   {-1, Spt::HUMAN, "-1 unknown"},   {2, Spt::HUMAN, "02 belly(reserved)"},
      {3, Spt::HUMAN, "03 hips"},         {44, Spt::HUMAN, "44 weapon effect2"}, {10, Spt::HUMAN, "10 right upper arm"},
      {45, Spt::HUMAN, "45 unknown"},     {3, Spt::HORSE, "3 unknown"},     {0, Spt::ITEM, "0 unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(Limb::TypeIDToTypeName(c.type, c.kind), c.name) << c.type;
  EXPECT_EQ(Limb::TypeIDToTypeName(0), "00 head");

  // These values sit at the edges of the lower-body ranges. The two predicates must stay exact
  // opposites, and the invalid types 45 and -1 count as lower body.
  for (int32_t lower : {3, 14, 19, 29, 34, 40, 45, -1}) {
    EXPECT_FALSE(Limb::LimbIsUpperBody(lower)) << lower;
    EXPECT_TRUE(LimbPose::IsLowerBody(lower)) << lower;
  }
  for (int32_t upper : {0, 2, 20, 28, 43, 44}) {
    EXPECT_TRUE(Limb::LimbIsUpperBody(upper)) << upper;
    EXPECT_FALSE(LimbPose::IsLowerBody(upper)) << upper;
  }
}

// Called without a kind, NumType answers for a human.
TEST(LimbTypes, CountPerSpriteKind) {
  EXPECT_EQ(Limb::NumType(), 45);
  EXPECT_EQ(Limb::NumType(Spt::HUMAN), 45);
  EXPECT_EQ(Limb::NumType(Spt::HORSE), 29);
  EXPECT_EQ(Limb::NumType(Spt::ITEM), 1);
  EXPECT_EQ(Limb::NumType(Spt::EFFECT), 1);
  EXPECT_EQ(Limb::NumType(Spt::OBJBG), 1);
}

// A new picture starts with one joint, and Jlen follows the list down to 0 once it is cleared. A
// new limb has type -1 and is therefore named as unknown.
TEST(LimbRecords, DerivedMembers) {
  LimbPic pic;
  EXPECT_EQ(pic.filename, "untitled");
  EXPECT_EQ(pic.Jlen(), 1);
  pic.j.clear();
  EXPECT_EQ(pic.Jlen(), 0);
  EXPECT_EQ(LimbPic("lmi/a.png").filename, "lmi/a.png");

  SpriteLimb slot;
  slot.limbType = 31;
  EXPECT_EQ(slot.limbTypeName(), "31 hair front");
  Limb limb;
  EXPECT_EQ(limb.limbTypeName(), "-1 unknown");
}

// Every member of the named point differs from the target's, so a member copied by mistake shows
// up. Facing, velocity and the three codes pass over, while position, o and ai stay: x remains 10
// and does not become 99.
TEST(PointRecords, NamedPointLendsMotionAndCodesOnly) {
  PtWithName named;
  named.facing = 1;
  named.vx = 12.5;
  named.vy = -3;
  named.vz = 2;
  named.int1 = 7;
  named.int2 = -2;
  named.int3 = 3;
  named.x = 99;
  named.o = 45;
  named.ai = 6;

  Pt p;
  p.x = 10;
  p.y = -20;
  p.z = 5;
  p.o = 8.5;
  p.ai = 2;
  Pt::CopyRefAttributes(p, named);
  EXPECT_EQ(p.facing, 1);
  EXPECT_EQ(p.vx, 12.5);
  EXPECT_EQ(p.vy, -3);
  EXPECT_EQ(p.vz, 2);
  EXPECT_EQ(p.int1, 7);
  EXPECT_EQ(p.int2, -2);
  EXPECT_EQ(p.int3, 3);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, -20);
  EXPECT_EQ(p.z, 5);
  EXPECT_EQ(p.o, 8.5);
  EXPECT_EQ(p.ai, 2);
}

// The last three arguments are x, z and y in that order. Swapping 30 and -80 would still compile,
// as both are plain numbers, so this test pins the order down.
TEST(HitRecord, ConstructorTakesTheHitPointAsXZY) {
  AttackingInfo hit(4, nullptr, 100, 200, 150, 30, -80);
  EXPECT_EQ(hit.a1, 4);
  EXPECT_EQ(hit.x1, 100);
  EXPECT_EQ(hit.x2, 200);
  EXPECT_EQ(hit.hx, 150);
  EXPECT_EQ(hit.hz, 30);
  EXPECT_EQ(hit.hy, -80);
  EXPECT_EQ(hit.a2, -1);
}

// Sets just the two members that the cases below use to tell a plain point from one with an
// effect.
std::shared_ptr<Pt> MakePt(double vx, int32_t int1) {
  auto p = std::make_shared<Pt>();
  p->vx = vx;
  p->int1 = int1;
  return p;
}

// Points are listed by letter. In pt, M stands for an rsi of 0 or more and a dash for -1, followed
// by lower-case letters. A cat or ite with a non-zero vx or int1 moves to PT as a capital: vx 5
// and int1 2 give "-" and "CI". The rid point stays in pt even with vx 3 and int1 1.
TEST(FrameTexts, DescribeBoxesSoundAndPoints) {
  Frame f;
  EXPECT_EQ(f.at(), "");
  EXPECT_EQ(f.sf(), "");
  EXPECT_EQ(f.pt(), "-");
  EXPECT_EQ(f.PT(), "");

  f.sfx = 12;
  EXPECT_EQ(f.sf(), "12");
  auto box = std::make_shared<Box>();
  box->refName = "slash";
  // The second box has no refName and adds nothing to the text.
  f.attack = {box, std::make_shared<Box>()};
  EXPECT_EQ(f.at(), "slash");

  struct Case {
    int32_t rsi;
    std::shared_ptr<Pt> cat, ite, rid;
    const char* pt;
    const char* PT;
  };
  const Case cases[] = {
      {4, MakePt(0, 0), nullptr, MakePt(0, 0), "Mcr", ""},
      {-1, MakePt(5, 0), MakePt(0, 2), nullptr, "-", "CI"},
      {-1, MakePt(0, 0), MakePt(0, 0), MakePt(3, 1), "-cir", ""},
      {0, nullptr, MakePt(-1, 0), nullptr, "M", "I"},
  };
  for (const auto& c : cases) {
    Frame g;
    g.rsi = c.rsi;
    g.cat = c.cat;
    g.ite = c.ite;
    g.rid = c.rid;
    EXPECT_EQ(g.pt(), c.pt);
    EXPECT_EQ(g.PT(), c.PT);
  }
}

// Covers a limb past the end, a negative limb, a limb without joints and a negative joint. All of
// them answer the root with limb and joint at -1, so a caller can tell this from a real joint. On
// the ground y is minus footY, in the air it is 0.
TEST(FrameJoints, MissingLimbOrJointAnswersTheRoot) {
  Frame f(5);
  f.footY = 30;
  for (auto [limb, joint] : {std::pair{50, 0}, std::pair{-1, 0}, std::pair{2, 0}, std::pair{2, -1}}) {
    f.onGround = true;
    JointCoordinates c = f.GetLimbJointCoordinates(limb, joint);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, -30);
    EXPECT_EQ(c.limb, -1);
    EXPECT_EQ(c.joint, -1);
    f.onGround = false;
    c = f.GetLimbJointCoordinates(limb, joint);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
  }
}

TEST(FrameJoints, OwnPoseIsRelativeToTheRootAndCutTowardZero) {
  Frame f(6);
  f.onGround = true;
  f.footY = 25;
  f.limbPose[5]->j = {XY{510.7, 380.2}, XY{600.9, 450.5}, XY{-10.7, 399.9}};
  struct Case {
    int32_t joint, x, y;
  };
  // 600.9 -> 600 -> 100; 450.5 -> 450 -> 50 - 25; -10.7 -> -10 -> -510; 399.9 -> 399 -> -1 - 25
  for (const Case& c : {Case{0, 10, -20 - 25}, Case{1, 100, 50 - 25}, Case{2, -510, -1 - 25}}) {
    JointCoordinates r = f.GetLimbJointCoordinates(5, c.joint);
    EXPECT_EQ(r.x, c.x) << c.joint;
    EXPECT_EQ(r.y, c.y) << c.joint;
    EXPECT_EQ(r.limb, 5);
    EXPECT_EQ(r.joint, c.joint);
  }
  // The pose has joints 0 to 2, so index 3 is just past the end and falls back to the root.
  EXPECT_EQ(f.GetLimbJointCoordinates(5, 3).limb, -1);
}

// Upper limbs are taken from ref and lower limbs from ref_2. A borrowed joint is made relative to
// the root and then scaled, turned and moved by this frame's own pose 1 for the upper half or pose
// 3 for the lower half. The (777, 777) in the upper frame is a decoy that must never show up,
// because limb 14 belongs to the lower half.
TEST(FrameJoints, BorrowedHalvesGoThroughThisFramesRootLimbs) {
  auto upper = std::make_shared<Frame>(20);
  upper->limbPose[5]->j = {XY{600, 400}};
  upper->limbPose[14]->j = {XY{777, 777}};
  auto lower = std::make_shared<Frame>(20);
  lower->limbPose[14]->j = {XY{509, 420}};

  Frame f(20);
  f.onGround = false;
  f.ref = upper;
  f.limbPose[14]->j = {XY{520, 430}};
  f.limbPose[1]->xScale = 2;
  f.limbPose[1]->rotation = 90;
  f.limbPose[1]->dpx = 10;
  f.limbPose[1]->dpy = 20;
  // (100, 0) scaled to (200, 0), turned a quarter clockwise to (0, 200), moved by (10, 20).
  JointCoordinates c = f.GetLimbJointCoordinates(5, 0);
  EXPECT_EQ(c.x, 10);
  EXPECT_EQ(c.y, 220);
  EXPECT_EQ(c.limb, 5);

  // Turned the other way, (200, 0) becomes (0, -200), and the move by (10, 20) gives (10, -180).
  f.limbPose[1]->rotation = -90;
  c = f.GetLimbJointCoordinates(5, 0);
  EXPECT_EQ(c.x, 10);
  EXPECT_EQ(c.y, -180);

  // Without a borrowed lower half a lower limb is this frame's own.
  c = f.GetLimbJointCoordinates(14, 0);
  EXPECT_EQ(c.x, 20);
  EXPECT_EQ(c.y, 30);

  // Once ref_2 is set, limb 14 comes from the lower frame, and (509, 420) less the root is (9,
  // 20).
  f.ref_2 = lower;
  f.limbPose[3]->xScale = 1.5;
  f.limbPose[3]->yScale = -1.5;
  // (9, 20) scaled to (13.5, -30): 13 and -30.
  c = f.GetLimbJointCoordinates(14, 0);
  EXPECT_EQ(c.x, 13);
  EXPECT_EQ(c.y, -30);

  // A frame too short for the root-limb pose draws the borrowed half as it is.
  Frame shortFrame(1);
  shortFrame.onGround = true;
  shortFrame.footY = 5;
  shortFrame.ref = upper;
  c = shortFrame.GetLimbJointCoordinates(5, 0);
  EXPECT_EQ(c.x, 100);
  EXPECT_EQ(c.y, -5);
}

// The count given to the constructor is the number of poses, each one allocated, at scale 1 and
// without joints. A default frame has none, so code that indexes limbPose must check its size.
TEST(FrameRecord, StartsWithTheGivenNumberOfPoses) {
  Frame f(3);
  ASSERT_EQ(f.limbPose.size(), 3u);
  EXPECT_EQ(f.limbPose[2]->xScale, 1);
  EXPECT_TRUE(f.limbPose[2]->j.empty());
  EXPECT_FALSE(f.uz.has_value());
  EXPECT_FALSE(f.cre.has_value());
  EXPECT_EQ(f.refIndex, 0);
  EXPECT_EQ(f.cx1, -1);
  EXPECT_TRUE(f.onGround);
  EXPECT_EQ(Frame().limbPose.size(), 0u);
}

// ActionOriginName is indexed by sprite kind, then by action type, then by slot. The exact list
// sizes matter because a slot number is a position: one name added or lost in the middle would
// shift all those after it.
TEST(ActionRecords, ConstructorAndSlotNames) {
  Action a("HIT", false);
  EXPECT_EQ(a.name, "HIT");
  EXPECT_FALSE(a.selfLoop);
  EXPECT_TRUE(a.allowTurnFace);
  EXPECT_FALSE(a.a_keyTgr.has_value());

  const auto& n = Action::ActionOriginName;
  // Kind 1 is left out because its second and third lists hold a single message each instead of
  // names, as checked below.
  for (size_t kind : {0u, 2u, 3u, 4u}) {
    EXPECT_EQ(n[kind][0].size(), 31u) << kind;
    EXPECT_EQ(n[kind][1].size(), 58u) << kind;
    EXPECT_EQ(n[kind][2].size(), 19u) << kind;
  }
  EXPECT_EQ(n[1][1], std::vector<std::string>{"No hurt actions in this action group."});
  EXPECT_EQ(n[1][2], std::vector<std::string>{"No attack actions in this action group."});
  struct Case {
    size_t kind, type, slot;
    const char* name;
  };
  const Case cases[] = {
      {0, 2, 17, "------ROTATE"},     {1, 0, 1, "_GUA_WALK"},         {1, 0, 2, "//WALK_UP"},
      {1, 0, 17, "//DASH_AIR"},       {1, 0, 20, "------ROLL"},       {2, 0, 29, "_CAT_PICKED_ITEM"},
      {2, 2, 1, "------ATTACK2"},     {2, 2, 17, "_CAT_ROTATE"},      {3, 1, 45, "_HEA_BREAKGUARD"},
      {3, 2, 18, "------BACK_ATTACK"}, {4, 0, 2, "------WALK_UP"},     {4, 0, 4, "------RUN"},
      {4, 0, 7, "//_RID_ROLL"},       {4, 0, 24, "_RID_GET_ON"},      {4, 1, 49, "_RID_DIZZY"},
      {4, 2, 7, "_RID_CATCH_ATTACK"}, {4, 2, 18, "_RID_BACK_ATTACK"}, {4, 2, 17, "------ROTATE"},
  };
  for (const auto& c : cases) EXPECT_EQ(n[c.kind][c.type][c.slot], c.name) << c.kind << " " << c.type << " " << c.slot;
  EXPECT_EQ(Action::ActionOriginNameHeavyAndColumn[6], "90");
  EXPECT_EQ(Action::ActionOriginNameBlast[5], "BREAK_HIT");
}

// Flags 13 and -1 have no text and answer an empty string.
TEST(KeyTriggerRecord, StartingActionsByFlag) {
  KeyTgr k;
  struct Case {
    int32_t flag;
    const char* name;
  };
  for (const Case& c : {Case{12, "Attack1,2,3,4"}, Case{13, ""}, Case{-1, ""}, Case{0, "land"}, Case{6, "jump + dash_back + dash(+air)"}}) {
    k.fromActionFlag = c.flag;
    EXPECT_EQ(k.fromActionFlagName(), c.name) << c.flag;
  }
}

// Each static is first moved away from its start value, so a member that Reset forgets keeps the
// altered one and fails. The frame bitmap must exist after a reset, while the global sprite and
// the loading URL must be empty.
TEST(SpriteStatics, ResetRestoresStartValues) {
  Spt::Mrx = Matrix{1.5, 0, 0, 1.5, 0, 0};
  Spt::globalSpt = std::make_shared<Spt>();
  Spt::loadingURL3 = "spt_data/lucas.spt";
  Spt::defaultLimbOrder[Spt::HUMAN] = {1, 2};
  Spt::Reset();
  EXPECT_EQ(Spt::Mrx, (Matrix{2, 0, 0, 2, 0, 0}));
  EXPECT_EQ(Spt::globalSpt, nullptr);
  EXPECT_FALSE(Spt::loadingURL3.has_value());
  EXPECT_TRUE(Spt::defaultLimbOrder.empty());
  ASSERT_NE(Spt::frameBitmapData, nullptr);
}

}  // namespace
