/*
 * Tests how a character moves in one step and how it carries others: Physics for frame speed,
 * friction, landing and lifting, CalcGuard for the guard values, and PosRider, PosCatchee and
 * PosItem for what is attached to it. Physics tests get their character from OnFrame and choose
 * air or ground by setting y, which grows downward, so a negative vy rises. Attached pairs are
 * linked from both sides by the test, and a throw must clear both links.
 */
#include <gtest/gtest.h>

#include "CharFixture.h"
#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjI.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"

namespace {

// Characters on one frame of known speed and special; frames belong to the
// test, not to the pack's sprites.
class CharPhysics : public CharTest {
 protected:
  // Leaves the character on the first tick of its new frame, with dur 0; tests that want a later
  // tick set dur to 1. In an airborne frame the feet are 30 below y, in a ground frame at y
  // itself. The fields frame and action hold the copies of the latest call, so an edit through
  // them reaches only the character made last.
  std::shared_ptr<ObjH> OnFrame(const std::string& id, double vx, double vy, int fSpec = 0, bool onGround = true) {
    auto h = Make(id, 1, -1);
    frame = std::make_shared<Frame>(*h->f);
    frame->vx = vx;
    frame->vy = vy;
    frame->fSpec = fSpec;
    frame->onGround = onGround;
    frame->footY = onGround ? 0 : 30;
    action = std::make_shared<Action>(*h->a);
    action->special = -1;
    h->f = frame;
    h->a = action;
    h->dur = 0;
    h->stunAi = -1;
    h->nextAi = -1;
    h->foot = frame->footY;
    return h;
  }
  std::shared_ptr<Frame> frame;
  std::shared_ptr<Action> action;
};

TEST_F(CharPhysics, AFrameSpeedRaisesButNeverSlows) {
  struct Case {
    std::string id;
    double frameVx, vx;
    double after;
    int dust;
  };
  const Case cases[] = {
      {"lucas", 5, 12, 12, 0},
      {"lucas", 15, 12, 15, 1},
      {"lucas", 10, 0, 10, 0},  // 10 is no dash: no dust
      {"horse", 15, 12, 15, 0},  // a mount raises no dust
      {"lucas", -8, 3, -8, 0},
  };
  for (const Case& c : cases) {
    // Removes the dust of the case before, so that the expected number can be a total.
    world->objZ.clear();
    auto h = OnFrame(c.id, c.frameVx, 0, 0, false);
    h->y = -300;  // in the air: no friction
    h->vx = c.vx;
    ++world->clock;
    h->Physics();
    EXPECT_EQ(h->vx, c.after) << c.id << " " << c.frameVx;
    EXPECT_EQ(EffectsAt(kDustF), c.dust) << c.id << " " << c.frameVx;
  }
}

TEST_F(CharPhysics, HeldDepthKeysSplitTheFrameSpeed) {
  // The frame's 10 splits into 10 x 0.7 = 7 across and 10 x 0.35 = 3.5 in depth; facing left
  // reverses only the first. A rising frame gives 9 and 2.25 instead. With _fSpec_halfDx the 10
  // becomes 5 before the split, hence 3.5 and 1.75.
  struct Case {
    std::string label;
    double frameVy;
    int fSpec;
    bool up, down;
    int facing;
    double vx, vz;
  };
  const Case cases[] = {
      {"up", 0, 0, true, false, 0, 7, -3.5},
      {"down, facing left", 0, 0, false, true, 1, -7, 3.5},
      {"up, rising", -1, 0, true, false, 0, 9, -2.25},
      {"up, no depth", 0, C::_fSpec_notDz, true, false, 0, 10, 0},
      {"halved", 0, C::_fSpec_halfDx, true, false, 0, 3.5, -1.75},
      {"stopped", 0, C::_fSpec_stopVxy, false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    auto h = OnFrame("lucas", 10, c.frameVy, c.fSpec, false);
    h->y = -300;
    h->facing = c.facing;
    h->pU = c.up;
    h->pD = c.down;
    h->Physics();
    EXPECT_DOUBLE_EQ(h->vx, c.vx) << c.label;
    EXPECT_DOUBLE_EQ(h->vz, c.vz) << c.label;
  }
}

TEST_F(CharPhysics, ARisingFrameHalvesABackwardSlideAboveTen) {
  // Backward means against the facing. Only the part above 10 is halved: 20 gives 10 + 10 / 2 = 15
  // and -30 gives -(10 + 20 / 2) = -20, while 8 and the forward 20 stay.
  struct Case {
    int facing;
    double vx, after;
  };
  for (const Case& c : {Case{1, 20, 15}, Case{1, 8, 8}, Case{0, -30, -20}, Case{0, 20, 20}}) {
    auto h = OnFrame("lucas", 0, -12, 0, false);
    h->y = -300;
    h->facing = c.facing;
    h->vx = c.vx;
    h->vy = 4;
    h->Physics();
    EXPECT_EQ(h->vx, c.after) << c.facing << " " << c.vx;
    EXPECT_EQ(h->vy, -12 + world->gravity);
  }
}

TEST_F(CharPhysics, FrictionStopsAtZeroAndNotUnderNoFriction) {
  // One call takes 1.6 off vx and 1.05 off vz, towards zero: 5 and 3 become 3.4 and 1.95. Speeds
  // of 1 and -0.5 are smaller than that and stop at 0 without changing sign.
  struct Case {
    int fSpec;
    double vx, vz;
    double afterVx, afterVz;
  };
  for (const Case& c : {Case{0, 1, -0.5, 0, 0}, Case{0, 5, 3, 5 - 1.6, 3 - 1.05},
                        Case{C::_fSpec_noFriction, 5, 3, 5, 3}}) {
    auto h = OnFrame("lucas", 0, 0, c.fSpec, true);
    h->dur = 1;
    h->y = 0;
    h->vx = c.vx;
    h->vz = c.vz;
    h->Physics();
    EXPECT_DOUBLE_EQ(h->vx, c.afterVx) << c.fSpec;
    EXPECT_DOUBLE_EQ(h->vz, c.afterVz) << c.fSpec;
    EXPECT_DOUBLE_EQ(h->ax, c.vx) << c.fSpec;  // motion came first
  }
}

TEST_F(CharPhysics, LandingInAnAirborneFrameKeepsFalling) {
  auto h = OnFrame("lucas", 0, 0, 0, false);
  h->dur = 1;
  h->landY = -20;
  h->y = -20 - 30 - 4;  // feet 4 above the ground
  h->vx = 9;
  h->vz = -6;
  h->vy = 10;
  h->Physics();
  // With the feet 30 below y, resting on landY -20 means y = -50. A fall of 10 from -54 would pass
  // it, so y is held there. landVx keeps the speed from before the landing cuts vx and vz to a
  // third.
  EXPECT_EQ(h->y, -50);
  EXPECT_EQ(h->vy, 10);  // the airborne frame keeps falling
  EXPECT_EQ(h->landVx, 9);
  EXPECT_EQ(h->vx, 3);
  EXPECT_EQ(h->vz, -2);
  h->Physics();  // still on the ground in that frame: another two thirds go
  EXPECT_EQ(h->vx, 1);
  // A ground frame stops the fall.
  auto g = OnFrame("lucas", 0, 0, 0, true);
  g->dur = 1;
  g->y = -3;
  g->vy = 10;
  g->vx = 9;
  g->Physics();
  EXPECT_EQ(g->y, 0);
  EXPECT_EQ(g->vy, 0);
  // The landing alone brings 9 down to 3; the friction of 1.6 is not taken off as well in this
  // call.
  EXPECT_EQ(g->vx, 3);
}

TEST_F(CharPhysics, ThoseStandingOnARisingCharacterRiseWithIt) {
  auto h = OnFrame("lucas", 0, 0, 0, false);
  auto top = Make("lucas", 1, -1);
  h->dur = 1;
  h->y = -100;
  top->y = -400;
  h->standedBy = {top.get()};
  h->vy = -20;
  h->Physics();
  EXPECT_EQ(top->y, -420);
  h->vy = 5;
  h->Physics();
  EXPECT_EQ(top->y, -420);
}

TEST_F(CharPhysics, GuardComesFromTheGroupOrTheFramesOwnFirstBody) {
  auto h = OnFrame("lucas", 0, 0);
  auto group = std::make_shared<ActionGroup>(*h->ag);
  group->shield0 = 0.5;
  group->shield1 = 0.25;
  h->ag = group;
  auto body = std::make_shared<Body>();
  body->g0 = 0.8;
  body->g1 = 0.1;
  frame->body = {body};
  frame->UseDefBody = true;
  h->CalcGuard();
  EXPECT_EQ(h->g0, 0.5);
  EXPECT_EQ(h->g1, 0.25);
  frame->UseDefBody = false;
  h->CalcGuard();
  // Now the frame's own first body counts too, and the higher value wins for g0 and g1 separately:
  // the body's 0.8 over 0.5, but the group's 0.25 over 0.1.
  EXPECT_EQ(h->g0, 0.8);
  EXPECT_EQ(h->g1, 0.25);
}

TEST_F(CharPhysics, ARiderSitsOnTheMountsPointButTakesOnlyItsOwnDepth) {
  auto m = Make("horse", 0, -1, 1000, 500);
  auto r = Make("lucas", 0, 0);
  r->SetA(C::_rid, C::_basic, C::_stand);
  m->rod = r.get();
  r->rid = m.get();
  m->y = -10;
  r->vx = 5;
  const Pt mp = *m->f->rid, rp = *r->f->rid;
  for (int facing : {0, 1}) {
    m->facing = facing;
    m->PosRider();
    EXPECT_EQ(r->facing, facing);
    // The rider's point is laid on the mount's, mirrored when facing left: with mp.x 40 and rp.x
    // 10 the rider would sit at 1030 facing right and at 970 facing left.
    EXPECT_EQ(r->x, facing == 0 ? 1000 - rp.x + mp.x : 1000 + rp.x - mp.x);
    EXPECT_EQ(r->y, -10 - rp.y + mp.y);
    EXPECT_EQ(r->z, 500 - rp.z);
    EXPECT_EQ(r->iz, 500 - rp.z);
    EXPECT_EQ(r->vx, 0);
  }
}

TEST_F(CharPhysics, AHeldCharacterIsThrownByThePointsSpeed) {
  struct Case {
    std::string label;
    bool up, down;
    std::string letter;
    double vx, vz;
  };
  // A last typed d steers like a held down key. Either way the point's 30 splits into 21 across
  // and 10.5 in depth; without a direction all 30 goes across.
  const Case cases[] = {
      {"up held", true, false, "", 0.7 * 30, -0.35 * 30},
      {"last letter d", false, false, "d", 0.7 * 30, 0.35 * 30},
      {"straight", false, false, "", 30, 0},
  };
  for (const Case& c : cases) {
    auto holder = OnFrame("lucas", 0, 0);
    auto v = Make("z_bandit01", 1, -1);
    holder->cat = v.get();
    v->cau = holder.get();
    auto pt = std::make_shared<Pt>();
    pt->x = 70;
    pt->y = -150;
    pt->ai = C::_fall1;
    pt->vx = 30;
    pt->vy = -25;
    frame->cat = pt;
    holder->pU = c.up;
    holder->pD = c.down;
    holder->keyS1 = c.letter;
    holder->PosCatchee();
    EXPECT_EQ(v->ati, C::_hurt) << c.label;
    EXPECT_EQ(v->ai, C::_fall1) << c.label;
    EXPECT_EQ(v->x, holder->x + 70) << c.label;
    EXPECT_DOUBLE_EQ(v->vx, c.vx) << c.label;
    EXPECT_DOUBLE_EQ(v->vz, c.vz) << c.label;
    EXPECT_EQ(v->vy, -25) << c.label;
    EXPECT_EQ(v->fall, 210) << c.label;
    EXPECT_EQ(v->cau, nullptr) << c.label;
    EXPECT_EQ(holder->cat, nullptr) << c.label;
  }
}

TEST_F(CharPhysics, AHeldCharacterBecomesAWeaponOnlyWithABody) {
  auto holder = OnFrame("lucas", 0, 0);
  auto v = Make("z_bandit01", 1, -1);
  holder->cat = v.get();
  v->cau = holder.get();
  auto pt = std::make_shared<Pt>();
  pt->ai = C::_caught;
  pt->o = 45;
  pt->int1 = 1;
  frame->cat = pt;
  holder->PosCatchee();
  ASSERT_EQ(v->cau, holder.get());  // held on: the point has no throw
  EXPECT_EQ(v->o, 45);
  ASSERT_TRUE(v->f && !v->f->body.empty());
  EXPECT_TRUE(v->useAb);
  EXPECT_EQ(v->aOwner, holder.get());
  EXPECT_EQ(v->aTeam, holder->team);
  EXPECT_EQ(v->ab.ref, Global::atk_catcheeThrown);
  EXPECT_EQ(v->ab.x2, v->f->body.front()->x2);
  // A frame without bodies is not armed, but still turns it.
  auto bare = std::make_shared<Frame>(*v->f);
  bare->body.clear();
  v->f = bare;
  v->useAb = false;
  pt->o = 30;
  v->SetA(C::_nor, C::_hurt, C::_caught);
  // SetA gave the victim a frame of its sprite again, so the bare one has to be put back before
  // the call.
  v->f = bare;
  holder->PosCatchee();
  EXPECT_FALSE(v->useAb);
  EXPECT_EQ(v->o, 30);
  // Not on the frame's first tick: placed, not armed again.
  v->useAb = false;
  holder->dur = 1;
  holder->PosCatchee();
  EXPECT_FALSE(v->useAb);
  // A victim gone: the holder only lets go.
  v->deleted = true;
  // Placing the victim would overwrite this -5, so finding it afterwards shows that it was not
  // moved.
  v->x = -5;
  holder->PosCatchee();
  EXPECT_EQ(holder->cat, nullptr);
  EXPECT_EQ(v->x, -5);
}

TEST_F(CharPhysics, AThrownItemIsSlowedByItsWeightAndAZeroWeightCountsAsOne) {
  // Weight 2 divides vx and vz by 2, 28 to 14 and -14 to -7, but vy only by 1.5, which gives about
  // -13.3. Weights of 0 and -3 are taken as 1, so the speeds stay as they are and nothing is
  // divided by zero.
  struct Case {
    double weight;
    double vx, vz, vy;
  };
  // Point speed 40 up: vx 0.7 x 40 = 28, vz -0.35 x 40 = -14, vy -20 / ((w + 1) / 2).
  for (const Case& c : {Case{2, 14, -7, -20 / 1.5}, Case{1, 28, -14, -20}, Case{0, 28, -14, -20},
                        Case{-3, 28, -14, -20}}) {
    auto holder = OnFrame("lucas", 0, 0);
    auto item = world->CreateObjI("stone", 0, -1, 0, 0, 0);
    ASSERT_TRUE(item);
    item->weight = c.weight;
    holder->ite = item.get();
    item->hdr = holder.get();
    auto pt = std::make_shared<Pt>();
    pt->vx = 40;
    pt->vy = -20;
    pt->o = 10;
    frame->ite = pt;
    holder->pU = true;
    holder->PosItem();
    EXPECT_DOUBLE_EQ(item->vx, c.vx) << c.weight;
    EXPECT_DOUBLE_EQ(item->vz, c.vz) << c.weight;
    EXPECT_DOUBLE_EQ(item->vy, c.vy) << c.weight;
    EXPECT_EQ(item->ai, C::_throw) << c.weight;
    EXPECT_EQ(item->aOwner, holder.get()) << c.weight;
    EXPECT_EQ(item->fall, 200) << c.weight;
    EXPECT_EQ(item->o, 10) << c.weight;
    EXPECT_EQ(item->hdr, nullptr) << c.weight;
    EXPECT_EQ(holder->ite, nullptr) << c.weight;
  }
}

}  // namespace
