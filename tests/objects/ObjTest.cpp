/*
 * Exercises Obj on a tiny hand-built sprite: switching actions with SetA, refreshing the body box
 * and region with Run, applying the sprite in construction, and clearing the hit list. Make gives
 * an object already standing, with the sounds of that switch emptied, so a test sees just what its
 * own calls queue. Objects of one test share the sprite and its frames, so a frame value changed
 * by the test reaches the objects showing that frame. Many results rest on statics in Global, G,
 * World and Obj, which have to be set before the call that reads them.
 */
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/Obj.h"
#include "stage/Bg.h"
#include "world/ManList.h"

namespace {

// A human sprite with a standing action (sound 7), a lying action, an air
// frame and two broken actions for the fall-back cases.
struct BaseSprite : TinySprite {
  BaseSprite() {
    AddAction(C::_nor, C::_basic, C::_stand, 1, true, 0, 0, 7);
    AddAction(C::_nor, C::_hurt, C::_fall1, 1, false, 50);
    AddAction(C::_nor, C::_hurt, C::_lie, 1);
    AddAction(C::_nor, C::_basic, C::_jump, 1, false, 50);
    // Two ways for an action to exist and still be unusable; SetA reports them differently from an
    // action that is missing altogether.
    AddAction(C::_nor, C::_basic, 2, 1)->frame = nullptr;   // no frame
    AddAction(C::_nor, C::_basic, 3, 1)->frameIndex = -1;  // no frame index
  }
};

class ObjBase : public ObjectsTest {
 protected:
  std::shared_ptr<Obj> Make(int team = 0) {
    auto o = std::make_shared<Obj>("1", world.get(), sprite.spt, "com", team);
    o->SetA(C::_nor, C::_basic, C::_stand);
    world->sfxToPlayI.clear();
    world->sfxToPlayHash.clear();
    return o;
  }
  BaseSprite sprite;
};

TEST_F(ObjBase, ThrownBodyLandingCostsTheThrowersMeasuredStrength) {
  struct Case {
    double throwerStr;
    int fire;
    bool battle;
    double hpAfter;
  };
  // The loss is 30 times the measured strength. Against a body strength of 1, values from 0.5 to 2
  // count in full and what lies beyond is damped, so 10 counts as 3 and 0.1 as 0.46.
  const Case cases[] = {
      {10, 0, false, 10},     // 2 + 8 / 8 = 3: 90 health
      {0.1, 0, false, 86.2},  // 0.5 - 0.4 / 10 = 0.46: 13.8 health
      {1, 0, false, 70},      // within s / 2 to 2s: taken as it is
      {10, 1, false, 10},     // burning: the landing hurts all the same
      {10, 0, true, 0},       // 3 x 1.3 / 1 x 30 = 117: beaten, held at 0
  };
  Global::atk_catcheeThrown = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.throwerStr);
    Global::battleMode = c.battle;
    World::bt_atk_def = {1.3, 1, 1, 1};
    auto thrower = Make(1);
    thrower->str = c.throwerStr;
    thrower->bt_team = 0;
    thrower->ml = std::make_shared<ManList>();
    auto body = Make(0);
    body->bt_team = 1;
    body->hp = 100;
    // The cost is tied to the switch from falling to lying, so the body has to be falling first;
    // the attribution is set after this call for the second SetA to find.
    body->SetA(C::_nor, C::_hurt, C::_fall1);
    body->aOwner = thrower.get();
    body->aTeam = 1;
    body->useAb = true;
    body->ab.ref = Global::atk_catcheeThrown;
    body->fire = c.fire;
    body->SetA(C::_nor, C::_hurt, C::_lie);
    EXPECT_NEAR(body->hp, c.hpAfter, 1e-9);
    // The thrower is credited with the plain 30 in each case, whatever the body really lost.
    EXPECT_EQ(thrower->ml->hpattack, 30);
    if (c.fire) {
      EXPECT_EQ(body->aOwner, thrower.get());  // a burning body keeps its attribution
      EXPECT_TRUE(body->useAb);
    } else {
      EXPECT_EQ(body->aOwner, body.get());
      EXPECT_EQ(body->aTeam, 0);
      EXPECT_FALSE(body->useAb);
    }
  }
}

TEST_F(ObjBase, AThrownBodyStillFallingKeepsItsThrower) {
  Global::atk_catcheeThrown = 4;
  auto thrower = Make(1);
  auto body = Make(0);
  body->hp = 100;
  body->SetA(C::_nor, C::_hurt, C::_fall1);
  body->aOwner = thrower.get();
  body->aTeam = 1;
  body->ab.ref = Global::atk_catcheeThrown;
  body->SetA(C::_nor, C::_hurt, C::_fall1);  // hurt to hurt, not lying
  EXPECT_EQ(body->aOwner, thrower.get());
  EXPECT_EQ(body->hp, 100);
}

TEST_F(ObjBase, MissingActionsFallBackToStandingWithOneTraceLine) {
  struct Case {
    int group, type, index;
    std::string line;
    bool standSound;
  };
  const Case cases[] = {
      {5, 0, 0, "ag (5) undefined in spt tiny.", false},
      {0, 9, 0, "ag[0]'s aArray[9] is null in spt tiny.", false},
      {0, 0, 40, "ag[0]'s aArray[0]'s a[40] is null in spt tiny.", false},
      {0, 0, 2, "ag[0]'s aArray[0]'s a[2]'s f is null in spt tiny.", true},
      {0, 0, 3, "ag[0]'s aArray[0]'s a[3]'s fi is -1 in spt tiny.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto o = Make();
    o->SetA(C::_nor, C::_hurt, C::_fall1);
    traces.clear();
    world->sfxToPlayI.clear();
    world->sfxToPlayHash.clear();
    o->SetA(c.group, c.type, c.index);
    EXPECT_EQ(traces, std::vector<std::string>{c.line});
    EXPECT_EQ(o->agi, 0);
    EXPECT_EQ(o->ati, 0);
    EXPECT_EQ(o->ai, 0);
    EXPECT_EQ(o->f, sprite.spt->actionGroup[0]->action[0][0]->frame);
    EXPECT_EQ(o->stunAi, -1);
    // Sound 7 is queued only where the action itself exists and just its frame is broken; a
    // missing group, type or index ends in standing silently.
    EXPECT_EQ(world->sfxToPlayI, c.standSound ? std::vector<int>{7} : std::vector<int>{});
  }
}

TEST_F(ObjBase, SwitchingBetweenGroundAndAirFramesMovesTheFeet) {
  struct Case {
    int fromType, fromIndex;  // the previous action
    double y;
    int landY;
    int toType, toIndex;
    double yAfter;
  };
  // Going up takes 50 off y and coming down adds 50, each limited by the ground: 20 - 50 = -30 is
  // held at 0 - 50 = -50, and -50 + 50 = 0 is held at a landY of -100.
  const Case cases[] = {
      {C::_basic, C::_stand, 0, 0, C::_basic, C::_jump, -50},      // ground to air, footY 50
      {C::_basic, C::_stand, 20, 0, C::_basic, C::_jump, -50},     // held no lower than landY - footY
      {C::_basic, C::_jump, -50, 0, C::_basic, C::_stand, 0},      // air to ground
      {C::_basic, C::_jump, -50, -100, C::_basic, C::_stand, -100},  // on a raised ground
      {C::_basic, C::_jump, -200, 0, C::_hurt, C::_fall1, -200},   // air to air stays
  };
  for (const Case& c : cases) {
    auto o = Make();
    o->SetA(C::_nor, c.fromType, c.fromIndex);
    // Set after the first SetA, because that call may itself move y between ground and air.
    o->y = c.y;
    o->landY = c.landY;
    o->SetA(C::_nor, c.toType, c.toIndex);
    EXPECT_EQ(o->y, c.yAfter) << c.y << " " << c.landY;
  }
}

TEST_F(ObjBase, BodyBoxComesFromTheSnapshotAndMirrorsWhenFacingLeft) {
  auto box = sprite.spt->actionGroup[0]->action[0][0]->frame;
  box->bx1 = 10, box->bx2 = 40, box->by1 = -200, box->by2 = 0, box->bz1 = -30, box->bz2 = 30;
  for (int facing : {0, 1}) {
    auto o = Make();
    o->facing = facing;
    o->ix = 400, o->iy = -5, o->iz = 300;
    o->x = 450.7, o->y = -9.5, o->z = 310.2;
    o->brkin = 12;
    // Run builds the box from the old ix, iy and iz and only then takes over x, y and z. In the
    // other order the first edge would be 460 for facing right, not 410.
    o->Run();
    EXPECT_EQ(o->b, facing == 0 ? 410 : 360);
    // Mirroring swaps the edges too: 400 - 40 = 360 comes first and 400 - 10 = 390 second, so the
    // lower value stays in front.
    EXPECT_EQ(o->bx2, facing == 0 ? 440 : 390);
    EXPECT_EQ(o->by1, -205);
    EXPECT_EQ(o->by2, -5);
    EXPECT_EQ(o->bz1, 270);
    EXPECT_EQ(o->bz2, 330);
    EXPECT_EQ(o->ix, 450);
    EXPECT_EQ(o->iy, -9);  // cut toward zero
    EXPECT_EQ(o->iz, 310);
    EXPECT_EQ(o->facing0, facing);
    EXPECT_EQ(o->brkin0, 12);
  }
}

TEST_F(ObjBase, RegionSearchKeepsTheCurrentRegionWhileInsideIt) {
  Bg_region a, b;
  a.x = 0, a.x2 = 1000, a.z = 0, a.z2 = 1000;
  b.x = 500, b.x2 = 2000, b.z = 0, b.z2 = 1000;
  Obj::region = {a, b};
  auto o = Make();
  struct Step {
    int ix, iz, region;
  };
  o->bt_region = 1;
  // 600 lies in both regions, so the answer depends on the one held before: 1 stays 1, and after
  // 100 has forced 0, 600 stays 0. At 5000 no region fits and the last one is kept.
  for (const Step& s : {Step{600, 10, 1}, Step{100, 10, 0}, Step{600, 10, 0}, Step{1500, 10, 1}, Step{5000, 10, 1}}) {
    o->ix = s.ix, o->iz = s.iz;
    o->x = s.ix, o->z = s.iz;
    o->Run();
    EXPECT_EQ(o->bt_region, s.region) << s.ix;
  }
}

TEST_F(ObjBase, ApplyingASpriteTakesItsValuesAndTheMatchKindsSoldierFlags) {
  struct Case {
    bool vs, battle, soldier;
    bool quiet;
    int classlevel;
  };
  const Case cases[] = {
      {true, false, true, true, -1000},
      {false, true, true, true, -1000},
      {false, false, true, false, 0},  // a story match keeps the defaults
      {true, false, false, false, 0},  // a hero in a vs match
  };
  sprite.spt->meleeDz = 60;
  sprite.spt->teamApp = true;
  for (const char* keys : {"llA", "zzA", "guA"}) {
    auto k = std::make_shared<KeyTgr>();
    k->keys = keys;
    sprite.spt->keyTgr.push_back(k);
  }
  for (const Case& c : cases) {
    Global::vsMode = c.vs;
    Global::battleMode = c.battle;
    sprite.spt->isSoldier = c.soldier;
    Obj o("1", world.get(), sprite.spt, "com", 1);
    EXPECT_EQ(o.quiet, c.quiet);
    EXPECT_EQ(o.disableDust, c.quiet);
    EXPECT_EQ(o.classlevel, c.classlevel);
    EXPECT_EQ(o.meleeDz, 100);
    EXPECT_EQ(o.app, "b");  // 97 + team 1
    // zzA leaves no entry: of the three key strings only guA and llA are taken over.
    EXPECT_EQ(o.uks, (std::map<std::string, bool>{{"guA", true}, {"llA", true}}));
    EXPECT_EQ(o.hp, 500);
    EXPECT_EQ(o.aOwner, &o);
  }
}

TEST_F(ObjBase, CachedDrawingNeedsTheDeviceTheListAHumanOrHorseAndNoDuel) {
  struct Case {
    bool drawRen;
    bool listed;
    int kind;
    int mode;
    bool ren;
  };
  // Each refused case breaks one condition and meets the others, so a failure points to the
  // condition that slipped.
  const Case cases[] = {
      {true, true, Spt::HUMAN, C::mode_story, true},  {true, true, Spt::HORSE, C::mode_battle, true},
      {true, true, Spt::HUMAN, C::mode_duel, false},  {true, false, Spt::HUMAN, C::mode_story, false},
      {true, true, Spt::ITEM, C::mode_story, false},  {false, true, Spt::HUMAN, C::mode_story, false},
  };
  for (const Case& c : cases) {
    G::draw_ren = c.drawRen;
    Global::draw_cache.clear();
    if (c.listed) Global::draw_cache["tiny"] = true;
    Global::playing_mode = c.mode;
    sprite.spt->type = c.kind;
    EXPECT_EQ(Obj("1", world.get(), sprite.spt).ren, c.ren) << c.kind << " " << c.mode;
  }
  EXPECT_FALSE(Obj("1", world.get(), nullptr).ren);
}

TEST_F(ObjBase, AHitListClearsOnANewAttackOrWithNoAttackAtAll) {
  auto o = Make();
  auto frame = o->f;
  struct Case {
    bool newAttack, hasAttack, useAb, cleared;
  };
  // The list is cleared by newAttack, or when the frame has no attack box and useAb is off. The
  // last two cases each keep it for one reason: a box, then useAb.
  for (const Case& c : {Case{true, true, false, true}, Case{false, false, false, true}, Case{false, true, false, false},
                        Case{false, false, true, false}}) {
    frame->newAttack = c.newAttack;
    frame->attack.clear();
    if (c.hasAttack) frame->attack.push_back(std::make_shared<Box>());
    o->useAb = c.useAb;
    o->aedList = {"3"};
    o->aedListT = {10};
    o->aEnd = true;
    o->CheckClearAedList();
    EXPECT_EQ(o->aedList.empty(), c.cleared);
    EXPECT_EQ(o->aEnd, !c.cleared);
  }
}

}  // namespace
