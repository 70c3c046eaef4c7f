#include <gtest/gtest.h>

#include "CharHurtFixture.h"
#include "core/G.h"
#include "objects/ObjI.h"
#include "sprite/Action.h"
#include "sprite/Spt.h"
#include "world/GamePlay.h"

namespace {

using CharStruck = CharHurtTest;

class CharStruckPieces : public CharHurtTest {
 protected:
  int Pieces() const { return EffectsAt(kIcePieceF) + EffectsAt(kIcePieceF + 1) + EffectsAt(kIcePieceF + 2); }
};

TEST_F(CharStruckPieces, AFrozenCharacterStruckBreaksFreeAndFreezesOnlyBrieflyAgain) {
  auto h = Make("lucas");
  h->ToActionIce();
  EXPECT_EQ(h->ai, C::_fall_ice);
  EXPECT_EQ(h->ice, 80);
  h->ToActionHit(C::_hit1);
  EXPECT_EQ(Pieces(), 12);
  EXPECT_EQ(h->ice, 50);
  EXPECT_EQ(h->ai, C::_hit1);
  h->ToActionIce();
  EXPECT_EQ(h->ice, 10);

  // Burning, or with a big combo, the freeze is short too; the combo also shields.
  auto b = Make("lucas", 1, -1, 900);
  b->fire = 2;
  b->ToActionIce();
  EXPECT_EQ(b->ice, 10);
  auto c = Make("lucas", 1, -1, 1000);
  c->hsd = 221;
  c->invC = -40;
  c->ToActionIce();
  EXPECT_EQ(c->ice, 10);
  EXPECT_EQ(c->invC, 40);
  EXPECT_EQ(c->fall, 0);  // freezing leaves the fall counter alone
}

TEST_F(CharStruckPieces, TheIceMeltsIntoAFallALieOrAFlinch) {
  struct Case {
    std::string label;
    std::string id;
    double hp;
    int next;
  };
  const Case cases[] = {
      {"with fall actions", "lucas", 50, C::_fall1},
      {"beaten, without fall actions", "z_skull", -4, C::_lie},
      {"alive, without fall actions", "z_skull", 50, C::_hit1},
  };
  // The soldier stands for a sprite without fall actions: its first fall is taken out here.
  auto& skull_hurt = Global::sptHash.at("z_skull")->actionGroup[C::_nor]->action[C::_hurt];
  const auto skull_fall = skull_hurt[C::_fall1];
  skull_hurt[C::_fall1] = nullptr;
  for (const Case& c : cases) {
    auto h = Falling(c.id, C::_fall_ice, 0);
    h->ice = 1;
    h->hp = c.hp;
    h->vy = -10;
    if (c.hp > 0) {
      h->A_fall_ice();
      EXPECT_EQ(h->nextAi, -1) << c.label;  // still frozen
    }
    h->ice = 0;
    const int before = Pieces();
    h->A_fall_ice();
    EXPECT_EQ(h->nextAti, C::_hurt) << c.label;
    EXPECT_EQ(h->nextAi, c.next) << c.label;
    EXPECT_EQ(h->vy, -40) << c.label;
    EXPECT_EQ(h->ice, 30) << c.label;
    EXPECT_EQ(h->hp, std::max(0.0, c.hp)) << c.label;
    EXPECT_EQ(Pieces(), before + 12) << c.label;
    h->Delete();
  }
  skull_hurt[C::_fall1] = skull_fall;
  // A beaten frozen one does not wait for the ice.
  auto h = Falling("lucas", C::_fall_ice, 0);
  h->ice = 40;
  h->hp = 0;
  h->A_fall_ice();
  EXPECT_EQ(h->nextAi, C::_fall1);
}

TEST_F(CharStruck, AKnockDownBouncesALyingCharacterWithoutCountOrSound) {
  auto h = Falling("lucas", C::_lie, 0);
  h->fall = 0;
  const uint64_t draws = GamePlay::matchRandom.State();
  h->ToActionFall(C::_fall1);
  EXPECT_EQ(h->ai, C::_fall5);
  EXPECT_EQ(h->fall, 0);
  EXPECT_EQ(GamePlay::matchRandom.State(), draws);
  EXPECT_TRUE(world->sfxToPlayI.empty());

  // Standing: the fall starts at once, the counter is 181, the mount and item are left.
  auto g = Make("lucas", 1, -1, 900);
  auto horse = Make("horse", 1, -1, 900);
  g->rid = horse.get();
  horse->rod = g.get();
  auto item = world->CreateObjI("box", 1, -1, 900);
  ASSERT_TRUE(item);
  g->ite = item.get();
  item->hdr = g.get();
  g->ToActionFall(C::_fall_back1);
  EXPECT_EQ(g->ai, C::_fall_back1);
  EXPECT_EQ(g->nextAi, C::_fall_back1);
  EXPECT_EQ(g->fall, 181);
  EXPECT_EQ(g->rid, nullptr);
  EXPECT_EQ(g->ite, nullptr);
  EXPECT_EQ(item->hdr, nullptr);
  EXPECT_NE(GamePlay::matchRandom.State(), draws);  // the hurt sound's draw
}

TEST_F(CharStruck, HeldCharactersStayInTheGripOrFallAfterTheHitStop) {
  auto catcher = Make("lucas", 2, -1, 700);
  auto h = Make("lucas", 1, -1, 760);
  h->SetA(C::_nor, C::_hurt, C::_caught);
  catcher->cat = h.get();
  h->cau = catcher.get();
  h->vx = 5, h->vy = -3, h->vz = 2;
  h->ToActionHit(C::_hit2);
  EXPECT_EQ(h->ai, C::_caught);
  EXPECT_EQ(h->vx, 0);
  EXPECT_EQ(h->vy, 0);
  EXPECT_EQ(h->vz, 0);
  EXPECT_EQ(h->cau, catcher.get());

  h->stun = 4;
  h->ToActionFall(C::_fall1);
  EXPECT_EQ(h->ai, C::_caught);
  EXPECT_EQ(h->cau, nullptr);
  EXPECT_EQ(catcher->cat, nullptr);
  EXPECT_EQ(h->stunAi, C::_fall1);
  EXPECT_EQ(h->stunAti, C::_hurt);
  EXPECT_EQ(h->fall, 181);
}

TEST_F(CharStruck, TheReactionGroupFallsBackToTheNormalOne) {
  struct Case {
    std::string label;
    int group;
    bool holding;
    int reactsIn;
  };
  const Case cases[] = {
      {"catching nobody", C::_cat, false, C::_nor},
      {"catching someone", C::_cat, true, C::_cat},
      {"guarding (no hurt actions)", C::_gua, false, C::_nor},
  };
  for (const Case& c : cases) {
    auto h = Make("lucas");
    auto victim = Make("lucas", 2, -1, 860);
    h->SetA(c.group, C::_basic, C::_stand);
    ASSERT_EQ(h->agi, c.group) << c.label;
    if (c.holding) h->cat = victim.get();
    h->ToActionHit(C::_hit1);
    EXPECT_EQ(h->agi, c.reactsIn) << c.label;
    EXPECT_EQ(h->ai, C::_hit1) << c.label;
    h->Delete();
    victim->Delete();
  }
}

TEST_F(CharStruck, BurningAndShockFallsTurnTheBodyIntoAnAttack) {
  for (int index : {C::_fall_fire, C::_fall_thunder}) {
    auto h = Make("lucas");
    h->vx = 5;  // pushed right while facing right: turns to face the push
    h->hsd = 300;
    if (index == C::_fall_fire) {
      h->ToActionFire(3);
      EXPECT_EQ(h->fire, 3);
      EXPECT_EQ(EffectsAt(kBurnSmokeF), 3);
      h->ToActionFire(1);
      EXPECT_EQ(h->fire, 3);  // the higher count stays
    } else {
      h->ToActionThunder(2);
      EXPECT_EQ(h->thunder, 2);
    }
    EXPECT_EQ(h->ai, index);
    EXPECT_EQ(h->facing, 1);
    EXPECT_EQ(h->fall, 181);
    EXPECT_EQ(h->invC, 40);

    // In the air, the first body box strikes and the tilt follows the fall.
    h->y = h->landY - 600;
    h->vy = 20;
    h->nextAi = -1;
    ASSERT_FALSE(h->f->body.empty());
    const Body& body = *h->f->body.front();
    if (index == C::_fall_fire) {
      h->A_fall_fire();
    } else {
      h->A_fall_thunder();
    }
    EXPECT_TRUE(h->useAb);
    EXPECT_EQ(h->ab.x1, body.x1);
    EXPECT_EQ(h->ab.z2, body.z2);
    EXPECT_EQ(h->o, -30);
    h->Delete();
    world->objZ.clear();
    world->objT.clear();
  }
}

TEST_F(CharStruck, ABurningFallerPutOutByItsLandingSmokesOnTheGround) {
  auto h = Make("lucas");
  h->ToActionFire(2);
  world->objZ.clear();
  world->objT.clear();
  h->nextAi = -1;
  h->vy = 10;
  h->y = h->landY - h->f->footY;
  h->A_fall_fire();
  EXPECT_EQ(h->fire, 0);
  EXPECT_EQ(h->nextAi, C::_lie);
  // Four puffs at the ground (two for a soldier), and the fall's dust.
  int low = 0;
  for (ObjE* e : Effects(kBurnSmokeF)) low += e->y >= h->landY - 100 ? 1 : 0;
  EXPECT_EQ(low, 4);
}

TEST_F(CharStruck, AShockWithoutAShockedFallOnlyRaisesTheCounter) {
  TinySprite tiny;
  tiny.AddAction(C::_nor, C::_basic, C::_stand, 1);
  tiny.spt->sfxHurt = 12;
  auto h = std::make_shared<ObjH>("72", world.get(), tiny.spt, "com", 1, -1);
  world->objOwned.push_back(h);
  h->SetA(C::_nor, C::_basic, C::_stand);
  auto catcher = Make("lucas", 2, -1, 700);
  auto horse = Make("horse", 1, -1, 800);
  catcher->cat = h.get();
  h->cau = catcher.get();
  h->rid = horse.get();
  h->vx = -5;
  h->facing = 1;
  const uint64_t draws = GamePlay::matchRandom.State();
  h->ToActionThunder(3);
  EXPECT_EQ(h->thunder, 3);
  EXPECT_EQ(h->facing, 0);  // steps 1 to 4 still turn it
  EXPECT_EQ(h->fall, 0);
  EXPECT_EQ(h->cau, catcher.get());
  EXPECT_EQ(catcher->cat, h.get());
  EXPECT_EQ(h->rid, horse.get());
  EXPECT_EQ(GamePlay::matchRandom.State(), draws);

  // With the fall, a caught one is freed but keeps its action this tick.
  auto g = Make("lucas", 1, -1, 900);
  g->SetA(C::_nor, C::_hurt, C::_caught);
  catcher->cat = g.get();
  g->cau = catcher.get();
  g->ToActionThunder(3);
  EXPECT_EQ(g->ai, C::_caught);
  EXPECT_EQ(g->cau, nullptr);
  EXPECT_EQ(catcher->cat, nullptr);
  EXPECT_EQ(g->fall, 181);
}

// The pack's held action lasts only while a catcher holds it: one let go in
// it (a shock or a flame frees it and it keeps the action) falls out of it,
// where a looping hold left a beaten player hanging and the stage undecided.
TEST_F(CharStruck, OnlyAHeldCharacterStaysInThePacksHeldAction) {
  for (bool held : {true, false}) {
    auto catcher = Make("lucas", 2, -1, 700);
    auto g = Make("lucas", 1, -1, 760);
    catcher->SetA(C::_cat, C::_basic, C::_stand);
    g->SetA(C::_nor, C::_hurt, C::_caught);
    g->y = g->iy = -150;
    g->hp = 0;
    if (held) {
      catcher->cat = g.get();
      g->cau = catcher.get();
      g->brkin = 100;
    }
    int ticks = 0;
    while (ticks < 40 && g->ati == C::_hurt && g->ai == C::_caught) {
      Step(g);
      ++ticks;
    }
    EXPECT_EQ(ticks == 40, held) << (held ? "held" : "let go") << " after " << ticks;
  }
}

TEST_F(CharStruck, AGuardBreakWaitsForTheHitStopAndPushesBack) {
  auto h = Make("lucas", 1, 0);
  h->stun = 3;
  h->vx = -5;
  h->ToActionGuard(C::_breakguard_sky);
  h->ToActionGuard(C::_breakguard);  // the second replaces the first
  EXPECT_EQ(h->stunAi, C::_breakguard);
  EXPECT_EQ(h->vx, -20);
  EXPECT_EQ(h->ai, C::_stand);
  for (int tick = 0; tick < 2; ++tick) {
    ++world->clock;
    Step(h);
    EXPECT_EQ(h->ai, C::_stand) << tick;
  }
  ++world->clock;
  Step(h);
  EXPECT_EQ(h->ai, C::_breakguard);
  EXPECT_EQ(h->stunAi, -1);

  auto left = Make("lucas", 1, -1, 900, 600, 1);
  left->vx = 30;
  left->ToActionGuard(C::_breakguard);
  EXPECT_EQ(left->vx, 30);  // at least 20 backwards already
}

TEST_F(CharStruck, ADeletedCharacterLeavesTheWorldAndKeepsNothing) {
  auto h = Make("lucas");
  auto other = Make("lucas", 2, -1, 900);
  h->tg = other.get();
  h->cloneParent = other.get();
  const std::string id = h->id;
  h->Delete();
  EXPECT_TRUE(h->deleted);
  EXPECT_EQ(world->objHash.count(id), 0u);
  for (const auto* list : {&world->obj, &world->objZ}) {
    for (const auto& o : *list) EXPECT_NE(o.get(), h.get());
  }
  EXPECT_EQ(h->world, nullptr);
  EXPECT_EQ(h->spt, nullptr);
  EXPECT_EQ(h->normalAg, nullptr);
  EXPECT_EQ(h->tg, nullptr);
  EXPECT_EQ(h->cloneParent, nullptr);
  EXPECT_TRUE(h->funcs[C::_hurt].empty());
  h->Delete();  // a second time is harmless
  h->ReleaseAll();
  Step(h);  // and it never runs again
  EXPECT_TRUE(h->deleted);
}

}  // namespace
