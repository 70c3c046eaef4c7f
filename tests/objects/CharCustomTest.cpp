/*
 * Checks the handler for data-defined moves, A_Custom, and the target search FindTg. SetUp builds
 * a small sprite with a two-frame move, MakeTiny puts a character of it in the air in that move,
 * and one call of the handler is enough to read the speeds or the requested follow-up in nextAi.
 * The characters of a test share `move`, so a change to it holds for each one handled afterwards.
 * The target test uses the loaded sprites instead.
 */
#include <gtest/gtest.h>

#include "CharFixture.h"
#include "core/C.h"
#include "objects/ObjI.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "stage/Bg.h"

namespace {

// A sprite with one data-defined move of a known frame speed.
class CharCustom : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    tiny.AddAction(C::_nor, C::_basic, C::_stand, 1);
    move = tiny.AddAction(C::_nor, C::_custom, 0, 2, false, 0, 4);
    tiny.spt->frame[move->frameIndex]->vx = 20;
  }

  std::shared_ptr<ObjH> MakeTiny(int con) {
    auto h = std::make_shared<ObjH>(std::to_string(++ids), world.get(), tiny.spt, "com", 0, con);
    world->objOwned.push_back(h);
    h->SetA(C::_nor, C::_custom, 0);
    h->y = -200;
    return h;
  }

  TinySprite tiny{"tiny"};
  std::shared_ptr<Action> move;
  int ids = 900;
};

TEST_F(CharCustom, ARunSpeedMoveLeansIntoTheDepthByTheHeldKey) {
  move->special = C::_spec_runVx;
  struct Case {
    const char* label;
    int facing;
    bool u, d;
    double vx, vz;
  };
  // From the frame's vx of 20: up gives 20 x 0.7 = 14 and -20 x 0.5 = -10, down keeps the 20 and
  // gives 20 x 0.35 = 7. Facing left turns the sign of vx only.
  const Case cases[] = {{"straight", 0, false, false, 20, 0},
                        {"up", 0, true, false, 14, -10},
                        {"down", 0, false, true, 20, 7},
                        {"left, down", 1, false, true, -20, 7}};
  for (const Case& c : cases) {
    auto h = MakeTiny(0);
    h->facing = c.facing;
    h->pU = c.u, h->pD = c.d;
    Handle(*h, &ObjH::A_Custom);
    EXPECT_DOUBLE_EQ(h->vx, c.vx) << c.label;
    EXPECT_DOUBLE_EQ(h->vz, c.vz) << c.label;
    EXPECT_EQ(h->nextAi, -1) << c.label;
  }
  // The opposite key ends the move into its follow-up, when it has one.
  move->nextAgi = C::_nor, move->nextAti = C::_basic, move->nextAi = C::_stand;
  auto h = MakeTiny(0);
  h->pL = true;
  Handle(*h, &ObjH::A_Custom);
  EXPECT_EQ(h->nextAi, C::_stand);
}

TEST_F(CharCustom, AComputersSteeredLeapHomesInOnItsTargetAtAtMostTheJumpSpeed) {
  move->special = C::_spec_jumpDxy;
  const double j = tiny.spt->jumpSpeedX;
  struct Case {
    double dx;  // in jump speeds
    double vx;
  };
  // The gap is cut to a whole number and divided by 7, then held within the jump speed: at 10 jump
  // speeds 10j / 7 exceeds j and gives j, at 7 it just reaches it.
  for (const Case& c : {Case{3, static_cast<int>(3 * j) / 7.0}, Case{10, j}, Case{-10, -j}, Case{7, 7 * j / 7.0}}) {
    auto h = MakeTiny(-1);
    auto target = MakeTiny(-1);
    target->x = h->x + c.dx * j;
    target->z = h->z;
    h->tg = target.get();
    Handle(*h, &ObjH::A_Custom);
    EXPECT_DOUBLE_EQ(h->vx, c.vx) << c.dx;
    EXPECT_EQ(h->vz, 0) << c.dx;
  }
  // A player steers instead, a tenth of the jump speed per tick.
  auto p = MakeTiny(0);
  auto target = MakeTiny(-1);
  target->x = p->x + 5 * j;
  p->tg = target.get();
  p->pL = true;
  Handle(*p, &ObjH::A_Custom);
  EXPECT_DOUBLE_EQ(p->vx, -j / 10);
}

TEST_F(CharCustom, AManaBurningMoveLeavesOnItsLastFrameOnceTheManaIsGone) {
  move->mpBurn = 3;
  move->nextAgi = C::_nor, move->nextAti = C::_basic, move->nextAi = C::_stand;
  struct Case {
    double mp;
    bool lastFrame;
    int asked;
  };
  // An mp of 1 is below the burn of 3 and still does not end the move; it takes 0, and then only
  // on the closing frame.
  for (const Case& c : {Case{0, true, C::_stand}, Case{1, true, -1}, Case{0, false, -1}}) {
    auto h = MakeTiny(0);
    if (c.lastFrame) h->f = tiny.spt->frame[move->frameIndex + 1];
    h->mp = c.mp;
    Handle(*h, &ObjH::A_Custom);
    EXPECT_EQ(h->nextAi, c.asked) << c.mp << " " << c.lastFrame;
  }
}

TEST_F(CharCustom, TheTargetIsTheNearestStandingEnemyInANearRegion) {
  // Regions are static and outlive the test, so the old value is put back at the end.
  const auto savedRegions = Obj::region;
  Bg_region home;
  home.near = {true, false};
  Obj::region = {home, home};
  ObjH::wobj = &world->obj;

  auto h = Make("lucas", 0, 0, 800, 600);
  auto kneeling = Make("lucas", 1, -1, 810, 600);
  kneeling->SetA(C::_nor, C::_basic, C::_kneel);
  auto friendly = Make("lucas", 0, -1, 820, 600);
  auto ruin = world->CreateObjI("castle", 1, -1, 830, 0, 600);
  ruin->dura0 = 0;
  auto faraway = Make("lucas", 1, -1, 840, 600);
  faraway->bt_region = 1;
  auto enemy = Make("lucas", 1, -1, 900, 600);
  auto castle = world->CreateObjI("castle", 1, -1, 800, 0, 750);
  ASSERT_GT(castle->dura0, 0);

  // The kneeling, friendly, ruined and far-region candidates lie 10 to 40 away and are passed
  // over, so the enemy at 100 wins over the castle, whose 150 is all in depth.
  h->FindTg();
  EXPECT_EQ(h->tg, enemy.get());
  enemy->x = 1000;  // 200 away, the castle 150
  h->FindTg();
  EXPECT_EQ(h->tg, castle.get());
  castle->dura0 = 0;
  enemy->bt_region = 1;
  h->FindTg();
  EXPECT_EQ(h->tg, nullptr);

  Obj::region = savedRegions;
}

}  // namespace
