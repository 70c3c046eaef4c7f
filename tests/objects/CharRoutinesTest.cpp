/*
 * Calls the smaller routines of ObjH one at a time, without a full step: dust, smoke and ice
 * effects, landing, action tries, the death check, and run and dash speeds. Effects are checked by
 * what a routine added to the world, so leftovers are counted beforehand or cleared where they
 * would disturb the result. Routines that choose an action write nextAgi, nextAti and nextAi, and
 * markers such as -7 placed there show whether they did. Random values come from the table
 * Global::r, so filling it fixes positions and speeds exactly.
 */
#include <gtest/gtest.h>

#include "CharFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"

namespace {

using CharRoutines = CharTest;

TEST_F(CharRoutines, DustPuffsOnEveryNinthCallAndAtMostOncePerTick) {
  auto h = Make("lucas");
  std::vector<int> puffTicks;
  for (int call = 1; call <= 20; ++call) {
    // A puff is allowed once per tick, so with a standing clock the second one, at call 18, would
    // be held back.
    ++world->clock;
    const int before = EffectsAt(kDustF);
    h->MakeDust();
    if (EffectsAt(kDustF) > before) puffTicks.push_back(call);
  }
  EXPECT_EQ(puffTicks, (std::vector<int>{9, 18}));

  // A puff made now restarts the count; both makers in one tick puff once.
  auto g = Make("lucas", 1, -1, 900, 700);
  // Four calls leave the count partway; if MakeDustNow() did not restart it, the next puff would
  // come at k = 5 instead of 9.
  for (int k = 0; k < 4; ++k) {
    ++world->clock;
    g->MakeDust();
  }
  const int before = EffectsAt(kDustF);
  g->MakeDustNow();
  EXPECT_EQ(EffectsAt(kDustF), before + 1);
  for (int k = 1; k <= 9; ++k) {
    ++world->clock;
    g->MakeDust();
    EXPECT_EQ(EffectsAt(kDustF), before + (k == 9 ? 2 : 1)) << k;
  }
  // The ninth call has just puffed in this same tick, so asking again adds nothing.
  g->MakeDustNow();
  EXPECT_EQ(EffectsAt(kDustF), before + 2);

  // Puffs lie at the feet on the ground under the character.
  ObjE* puff = Effects(kDustF).back();
  EXPECT_EQ(puff->x, g->ix);
  EXPECT_EQ(puff->z, g->iz + 2);
  EXPECT_EQ(puff->y, g->landY);
  EXPECT_TRUE(puff->inObjZ);
}

TEST_F(CharRoutines, DisabledDustStillPuffsWhenAskedAtOnce) {
  auto h = Make("lucas");
  h->disableDust = true;
  for (int k = 0; k < 20; ++k, ++world->clock) h->MakeDust();
  EXPECT_EQ(EffectsAt(kDustF), 0);
  h->MakeDustNow();
  EXPECT_EQ(EffectsAt(kDustF), 1);
}

TEST_F(CharRoutines, SoldiersMakeOnlyTheLandingSmokeOfEveryone) {
  struct Case {
    std::string id;
    int smoke, smoke3, smoke3Land;  // puffs of 3 MakeBurnSmoke ticks, MakeBurnSmoke3, MakeBurnSmoke3Land
  };
  for (const Case& c : {Case{"lucas", 1, 3, 4}, Case{"z_bandit01", 0, 0, 2}}) {
    auto h = Make(c.id);
    const int before = EffectsAt(kBurnSmokeF);
    for (int k = 0; k < 3; ++k, ++world->clock) h->MakeBurnSmoke();
    EXPECT_EQ(EffectsAt(kBurnSmokeF) - before, c.smoke) << c.id;
    h->MakeBurnSmoke3();
    EXPECT_EQ(EffectsAt(kBurnSmokeF) - before, c.smoke + c.smoke3) << c.id;
    const int rp = Global::rp;
    h->MakeBurnSmoke3Land();
    EXPECT_EQ(EffectsAt(kBurnSmokeF) - before, c.smoke + c.smoke3 + c.smoke3Land) << c.id;
    EXPECT_EQ(Global::rp - rp, c.smoke3Land) << c.id;  // one draw per puff
  }
}

TEST_F(CharRoutines, SmokePuffsScatterByTheirDraws) {
  auto h = Make("lucas", 1, -1, 800, 600);
  h->vx = 4;
  // The first puff stands 60 to one side, the second in the middle, the third 60 to the other
  // side; scatter and vx come on top. The first lands at 800 + 60 - 15 + 4 = 849, and the third,
  // whose draw of 0.5 scatters by 0, at 744. The test counts on the draws starting at entry 0
  // here.
  Global::r[0] = 0.25;  // x: 60 x 0.25 - 30 = -15
  Global::r[1] = 1;     // x: +30
  Global::r[2] = 0.5;
  h->MakeBurnSmoke3();
  const auto puffs = Effects(kBurnSmokeF);
  ASSERT_EQ(puffs.size(), 3u);
  EXPECT_EQ(puffs[0]->x, 800 + 60 - 15 + 4);
  EXPECT_EQ(puffs[0]->y, h->iy - 75);
  EXPECT_EQ(puffs[1]->x, 800 + 30 + 4);
  EXPECT_EQ(puffs[1]->y, h->iy - 150);
  EXPECT_EQ(puffs[2]->x, 800 - 60 + 4);
  EXPECT_EQ(puffs[2]->z, 602);
}

TEST_F(CharRoutines, IcePiecesTakeThreeDrawsEachAndAlternateSides) {
  auto a = Make("iczzy");
  Global::rp = 0;
  a->CreateIcePieces();
  // Twelve pieces at three draws each; taking more or fewer would shift the random values of
  // whatever draws next.
  EXPECT_EQ(Global::rp, 36);
  ASSERT_EQ(EffectsAt(kIcePieceF) + EffectsAt(kIcePieceF + 1) + EffectsAt(kIcePieceF + 2), 12);
  EXPECT_TRUE(Queued(G::sfxIce2));
  // With every draw 0.5: a short hop starts at vy -27.5, a high one at -50;
  // spin 3.5 to the piece's side, so its angle starts at 17 (cut from 17.5).
  const auto first = Effects(kIcePieceF);
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0]->vy, -27.5);
  EXPECT_EQ(first[0]->y, a->y - 55);
  EXPECT_EQ(first[2]->vy, -50);
  EXPECT_TRUE(first[0]->gravitable);
  EXPECT_EQ(std::abs(first[0]->o), 17);
  EXPECT_EQ(first[0]->vo, -first[1]->vo);

  // Two characters in one tick continue one alternation.
  auto b = Make("z_iceman");
  world->objZ.clear();
  // The side alternates through the static ObjH::dir, which both characters share, so the expected
  // signs start from its present value.
  const double side = ObjH::dir;
  Global::rp = 0;
  a->CreateIcePieces2();
  b->CreateIcePieces2();
  // Four chips with four draws each: one to choose the hop and three as for the pieces above.
  EXPECT_EQ(Global::rp, 16);
  std::vector<double> spins;
  for (const auto& o : world->objZ) {
    if (auto* e = dynamic_cast<ObjE*>(o.get())) spins.push_back(e->vo);
  }
  EXPECT_EQ(spins, (std::vector<double>{3.5 * side, -3.5 * side, 3.5 * side, -3.5 * side}));
}

TEST_F(CharRoutines, IceChipsChooseTheirHopByAFirstDraw) {
  struct Case {
    int cursor;
    double decide;
    double vy;  // from a second draw of 0.5
  };
  for (const Case& c : {Case{0, 0.6, -27.5}, Case{0, 0.5, -50}, Case{5003, 0.9, -27.5}}) {
    world->objZ.clear();
    auto h = Make("iczzy");
    Global::r.assign(Global::random_table_size, 0.5);
    // The cursor wraps at 5000, so 5003 reads entry 3. A first draw above 0.5 gives the short hop,
    // exactly 0.5 the high one.
    Global::r[c.cursor % 5000] = c.decide;
    Global::rp = c.cursor;
    h->CreateIcePieces2();
    const auto chips = Effects(kIcePieceF + 1);
    ASSERT_EQ(chips.size(), 1u) << c.cursor;
    EXPECT_EQ(chips[0]->vy, c.vy) << c.decide;
    EXPECT_EQ(EffectsAt(kIcePieceF + 2), 1);
    EXPECT_EQ(EffectsAt(kIcePieceF), 0);
  }
}

TEST_F(CharRoutines, LandingNeedsAFallAndFallsBackToTheNormalGroup) {
  struct Case {
    std::string label;
    int group;
    double vy;
    int type, index;
    bool lands;
    int nextAgi;
  };
  const Case cases[] = {
      {"rising never lands", C::_nor, -1, C::_basic, C::_jump_land, false, C::_gua},
      {"normal group", C::_nor, 3, C::_basic, C::_jump_land, true, C::_gua},
      {"resting counts", C::_nor, 0, C::_basic, C::_jump_land, true, C::_gua},
      {"catching nobody", C::_cat, 3, C::_basic, C::_jump_land, true, C::_nor},
      {"carrying nothing", C::_hea, 3, C::_basic, C::_jump_land, true, C::_nor},
      {"group lacks it", C::_gua, 3, C::_attack, 99, true, C::_nor},
  };
  for (const Case& c : cases) {
    auto h = Make("lucas");
    h->SetA(c.group, C::_basic, C::_jump);
    const int footY = h->f->onGround ? 0 : h->f->footY;
    h->landY = -40;
    // Up is negative: feet at y + footY = -35 are below the ground at -40, and a landing moves
    // them back to exactly -40.
    h->y = -40 - footY + 5;  // feet 5 below the ground
    h->vy = c.vy;
    h->nextAgi = C::_gua;  // a marker: unchanged unless the fallback applies
    h->nextAti = -7;
    h->nextAi = -1;
    ++world->clock;
    const int dust = EffectsAt(kDustF);
    // nextAgi is written just for the fallback: in the normal group the marker _gua survives,
    // while an empty catch, an empty carry or a group without the action turns it into _nor. A vy
    // of 0 still lands, -1 does not.
    EXPECT_EQ(h->IfLandSetATo(c.type, c.index), c.lands) << c.label;
    if (c.lands) {
      EXPECT_EQ(h->y, -40 - footY) << c.label;
      EXPECT_EQ(h->nextAti, c.type) << c.label;
      EXPECT_EQ(h->nextAi, c.index) << c.label;
      EXPECT_EQ(h->nextAgi, c.nextAgi) << c.label;
      EXPECT_EQ(EffectsAt(kDustF), dust + 1) << c.label;
    } else {
      EXPECT_EQ(h->y, -40 - footY + 5) << c.label;
      EXPECT_EQ(h->nextAi, -1) << c.label;
      EXPECT_EQ(h->nextAti, -7) << c.label;
      EXPECT_EQ(EffectsAt(kDustF), dust) << c.label;
    }
  }
}

TEST_F(CharRoutines, AnActionTryConsumesTheCommandOnlyWhenAGroupHasTheAction) {
  // lucas with a guard group that lacks its first attack.
  auto spt = std::make_shared<Spt>(*Global::sptHash.at("lucas"));
  auto guard = std::make_shared<ActionGroup>(*spt->actionGroup[C::_gua]);
  guard->action[C::_attack].resize(1);
  // A null slot inside the list counts as lacking the action, so the normal group is tried next.
  guard->action[C::_attack][C::_attack1] = nullptr;
  spt->actionGroup[C::_gua] = guard;
  ASSERT_TRUE(ObjH::ActionOf(spt->actionGroup[C::_nor].get(), C::_attack, C::_attack1));
  ASSERT_TRUE(ObjH::ActionOf(guard.get(), C::_basic, C::_stand));

  struct Case {
    std::string label;
    int type, index;
    bool taken;
    int nextAgi;
  };
  for (const Case& c : {Case{"own group", C::_basic, C::_stand, true, C::_gua},
                        Case{"normal group", C::_attack, C::_attack1, true, C::_nor},
                        Case{"nowhere", C::_attack, 250, false, C::_gua}}) {
    ObjH h("1", world.get(), spt, "com", 0, 0);
    h.SetA(C::_gua, C::_basic, C::_stand);
    h.keyS_r = "---------a";
    h.nextAgi = C::_gua;
    h.nextAti = -7;
    h.nextAi = -1;
    EXPECT_EQ(h.TryGotoAction(c.type, c.index), c.taken) << c.label;
    // Taking the command appends a dash and drops the oldest letter, so the a moves back one place
    // and is no longer last; a failed try leaves the record as it was.
    EXPECT_EQ(h.keyS_r, c.taken ? "--------a-" : "---------a") << c.label;
    EXPECT_EQ(h.nextAgi, c.nextAgi) << c.label;
    EXPECT_EQ(h.nextAti, c.taken ? c.type : -7) << c.label;
    EXPECT_EQ(h.nextAi, c.taken ? c.index : -1) << c.label;
  }
}

TEST_F(CharRoutines, TheDeathCheckFellsCharactersAndFinishesMounts) {
  auto h = Make("lucas");
  h->hp = 5;
  h->nextAi = -1;
  h->CheckHP0();
  EXPECT_EQ(h->nextAi, -1);  // alive: nothing
  for (bool falls : {true, false}) {
    h->hp = -3;
    h->have_fall_action = falls;
    h->CheckHP0();
    EXPECT_EQ(h->hp, 0);
    EXPECT_EQ(h->nextAgi, C::_nor);
    EXPECT_EQ(h->nextAti, C::_hurt);
    EXPECT_EQ(h->nextAi, falls ? C::_fall1 : C::_lie);
  }

  struct Case {
    std::string id;
    bool story, owned;
    bool fightsOn;
  };
  // To fight on, a mount must have one of the first two ids, be in a story match and have an
  // owner; the last three cases each lack one of these.
  const Case cases[] = {
      {"horse_triceratops", true, true, true},  {"horse_monster", true, true, true},
      {"horse_triceratops", false, true, false}, {"horse_monster", true, false, false},
      {"horse", true, true, false},
  };
  for (const Case& c : cases) {
    Global::storyMode = c.story;
    Global::battleMode = !c.story;
    auto owner = Make("lucas", 0, 0);
    auto m = Make(c.id, 0, -1);
    auto rider = Make("lucas", 0, 0);
    m->rod = rider.get();
    m->horseOwner = c.owned ? owner.get() : nullptr;
    m->vx = 9;
    // Held keys and typed letters must go together with the rider, or the mount would go on
    // obeying them.
    m->pR = true;
    m->keyS1 = "r";
    m->hp = 0;
    m->CheckHP0();
    const std::string label = c.id + (c.story ? " story" : " battle") + (c.owned ? " owned" : "");
    EXPECT_EQ(m->nextAti, C::_basic) << label;
    EXPECT_EQ(m->nextAi, C::_roll) << label;
    EXPECT_EQ(m->vx, 0) << label;
    EXPECT_EQ(m->rod, nullptr) << label;
    EXPECT_FALSE(m->pR) << label;
    EXPECT_EQ(m->keyS1, "") << label;
    EXPECT_EQ(m->type, c.fightsOn ? Spt::HUMAN : Spt::HORSE) << label;
    EXPECT_EQ(m->hp, c.fightsOn ? m->mHp : 0) << label;
    EXPECT_EQ(m->die, !c.fightsOn) << label;
    EXPECT_EQ(m->inObj, c.fightsOn) << label;
    if (c.fightsOn) {
      EXPECT_EQ(m->displayName, m->spt->name) << label;
      EXPECT_EQ(m->LabelBig, 0) << label;
      EXPECT_EQ(m->horseLife, 0) << label;
    } else {
      // Beaten again while dead: it runs off, briefly unhittable.
      m->rod = rider.get();
      // die is already true here, and that turns the same call into the run-off instead of another
      // roll.
      m->CheckHP0();
      EXPECT_EQ(m->nextAi, C::_run) << label;
      EXPECT_EQ(m->invC, -50) << label;
      EXPECT_EQ(m->rod, nullptr) << label;
    }
  }
}

TEST_F(CharRoutines, RunsAndDashesMoveInThePlane) {
  auto h = Make("lucas");
  const double run = h->spt->runSpeedX * h->ag->speedXRate;
  const double dash = h->spt->dashSpeedX * h->ag->speedXRate;
  const double dashUp = h->spt->dashSpeedY * h->ag->speedYRate;
  struct Case {
    int facing;
    bool up, down;
    double vx, vz;
  };
  for (const Case& c : {Case{0, false, false, run, 0}, Case{1, true, false, -run * 0.7, -run * 0.5 * 0.7},
                        Case{0, false, true, run * 0.7, run * 0.5 * 0.7}}) {
    h->facing = c.facing;
    h->pU = c.up;
    h->pD = c.down;
    h->vx = h->vz = 77;
    // Depth runs at half the run speed, and a diagonal scales both by 0.7: a run of 10 gives 7
    // across and 3.5 in depth.
    h->Run_Displace();
    EXPECT_DOUBLE_EQ(h->vx, c.vx);
    EXPECT_DOUBLE_EQ(h->vz, c.vz);
  }

  // A dash takes its depth from the held key or the last letter.
  h->facing = 0;
  h->pU = h->pD = false;
  h->keyS1 = "d";
  h->x = 500;
  h->y = 0;
  h->z = 600;
  ++world->clock;
  // With no key held, the last letter d alone gives the depth; a dash speed of 20 would give 18
  // across and 4.5 in depth. The call also makes the first move itself, so x and y have already
  // changed by one tick's speed.
  h->DashStarted();
  EXPECT_EQ(h->nextAti, C::_basic);
  EXPECT_EQ(h->nextAi, C::_dash);
  EXPECT_DOUBLE_EQ(h->vx, dash * 0.9);
  EXPECT_DOUBLE_EQ(h->vz, dash * 0.25 * 0.9);
  EXPECT_DOUBLE_EQ(h->vy, dashUp);
  EXPECT_DOUBLE_EQ(h->x, 500 + dash * 0.9);
  EXPECT_DOUBLE_EQ(h->y, dashUp);
  EXPECT_EQ(EffectsAt(kDustF), 1);
  EXPECT_TRUE(Queued(G::sfxJump));
  // Without a letter or a held key there is no depth, and the 0.9 of the slanted dash does not
  // apply.
  h->keyS1.clear();
  h->DashBackStarted();
  EXPECT_EQ(h->nextAi, C::_dash_back);
  EXPECT_DOUBLE_EQ(h->vx, -dash);
  EXPECT_DOUBLE_EQ(h->vz, 0);
}

}  // namespace
