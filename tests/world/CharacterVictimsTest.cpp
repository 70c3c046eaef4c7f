/*
 * Strikes characters and mounts directly through the World's victim hooks and checks the reaction,
 * sparks, sounds and ownership that follow. HitChar prepares the state that the hit resolution
 * would leave, then calls the hook for a mount or for a character. The tests vary the shared
 * attack record and fields such as backAdd beforehand, because the hooks read them from there.
 * Sparks at one point in one step are made once, so loops that count them clear objT and lotx
 * between cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/G.h"
#include "world/GamePlay.h"
#include "world/VictimsFixture.h"

namespace world_test {
namespace {

// Characters and mounts struck: sparks, sounds and the reaction hooks.
class CharacterVictims : public VictimsTest {
 protected:
  // The current hit of `attacker` on `v` after the resolution has raised the
  // victim's fall counter to `fall`.
  void HitChar(Obj& attacker, ObjH& v, int fall, double guard = 0) {
    // The counter is set outright, not added to, so the number a test passes is the one the hook
    // sees.
    v.fall = fall;
    Set(attacker, v, guard, 500);
    w.victimInLieAct = v.ati == C::_hurt && v.ai == C::_lie;
    // Tests a range, so the fall actions must keep their numbers in a row from _fall1 to
    // _fall_spin3; hitting a wall lies outside it and is named apart. Lying counts as falling too
    // in the next line, but only lying sets victimInLieAct.
    const bool falling = (v.ai >= C::_fall1 && v.ai <= C::_fall_spin3) || v.ai == C::_fall_hit_wall;
    w.victimInFallAct = w.victimInLieAct || (v.ati == C::_hurt && falling);
    if (v.type == Spt::HORSE) {
      w.AttackHorseVictim();
    } else {
      w.AttackHumanVictim();
    }
  }
};

TEST_F(CharacterVictims, AGuardBreakOnTheGroundSlowsTheSlideOfACharacterNotOfAMount) {
  AddSprite("steed", Spt::HORSE);
  for (const std::string sprite : {"hero", "steed"}) {
    auto v = Char(1, -1, 1000, sprite);
    v->brk = 200;
    v->vx = -40;  // pushed left by the hit
    v->facing = 1;
    auto striker = Char(0, 0, 1100);
    w.aFacing = 1;
    HitChar(*striker, *v, 0, 1);
    EXPECT_EQ(v->stunAi, C::_breakguard) << sprite;
    // The break takes 10 off the slide of a character, from -40 to -30, and leaves that of a mount
    // alone.
    EXPECT_EQ(v->vx, sprite == "hero" ? -30 : -40) << sprite;
    EXPECT_EQ(v->facing, 1) << sprite;  // turned for the hook, then back
    EXPECT_EQ(v->brkin, World::brkStart) << sprite;
    EXPECT_EQ(v->brkOwn, striker.get()) << sprite;
    EXPECT_EQ(Effects(World::guardF), 1) << sprite;
    w.objT.clear();
    // Forgets the place of the last spark; otherwise the next case, at the same point, could get
    // none and the count of 1 would fail.
    w.lotx = -1;
  }
  // In the air the fall is capped and the sky break follows; a broken guard
  // breaks for longer.
  auto v = Char(1);
  // Negative y is up, so this is 300 above the ground.
  v->y = v->landY - 300;
  v->iy = static_cast<int>(v->y);
  v->vy = 10;
  // A brkin0 above zero stands for a guard already broken, which leads to brkStart2 instead of
  // brkStart.
  v->brkin0 = 4;
  auto striker = Char(0, 0, 1100);
  HitChar(*striker, *v, 0, 1);
  EXPECT_EQ(v->stunAi, C::_breakguard_sky);
  EXPECT_EQ(v->vy, -38);
  EXPECT_EQ(v->brkin, World::brkStart2);
}

// A counter up to 60 is light, up to 120 middle and above that heavy. Protection swallows the
// first two, so the victim stays in _basic (-1 in the table), but not a heavy one, nor a light one
// from an attack whose own fall is 180.
TEST_F(CharacterVictims, LightReactionsFollowTheFallCounterTheSideAndTheProtection) {
  struct Case {
    std::string label;
    int fall;
    int back;
    bool protect;
    int attackFall;
    int action;
  };
  const Case cases[] = {
      {"light, from the front", 60, 0, false, 60, C::_hit1},
      {"light, from behind", 60, 3, false, 60, C::_hit1_back},
      {"middle, from behind", 61, 3, false, 60, C::_hit2_back},
      {"heavy, from behind", 121, 3, false, 60, C::_hit3_back},
      {"light, protected", 60, 3, true, 60, -1},
      {"middle, protected", 120, 0, true, 60, -1},
      {"heavy, protected", 121, 3, true, 60, C::_hit3_back},
      {"light, protected against a 180", 60, 0, true, 180, C::_hit1},
  };
  for (const Case& c : cases) {
    auto v = Char(1);
    auto striker = Char(0, 0, 1100);
    // A value of 3 marks a blow from behind and selects the _back form of the reaction; 0 is from
    // the front.
    w.backAdd = c.back;
    w.hero_victim_protect = c.protect;
    attack.fall = c.attackFall;
    HitChar(*striker, *v, c.fall);
    if (c.action < 0) {
      EXPECT_EQ(v->ati, C::_basic) << c.label;
    } else {
      EXPECT_EQ(v->ati, C::_hurt) << c.label;
      EXPECT_EQ(v->ai, c.action) << c.label;
    }
    EXPECT_EQ(Effects(World::hitF), 1) << c.label;
    w.objT.clear();
    w.lotx = -1;
  }
}

// A standing victim is thrown up at -38, one lying at half of that, -19, and one already rising
// faster, at -90, keeps its speed. High speed sideways or upwards turns the fall into a spin, and
// a blow from behind also turns the victim round.
TEST_F(CharacterVictims, KnockDownsThrowUpAndPickTheFall) {
  struct Case {
    std::string label;
    int start;
    double vx, vy;
    int back;
    int action;
    double vyAfter;
    int facing;
  };
  const Case cases[] = {
      {"standing", C::_stand, 10, 0, 0, C::_fall1, -38, 0},
      {"from behind, turned", C::_stand, 10, 0, 3, C::_fall_back1, -38, 1},
      {"fast sideways", C::_stand, -81, 0, 0, C::_fall_spin1, -38, 0},
      {"fast upwards", C::_stand, 10, -90, 0, C::_fall_spin3, -90, 0},
      {"lying", C::_lie, 10, 0, 0, C::_fall5, -19, 0},
  };
  for (const Case& c : cases) {
    auto v = Char(1);
    if (c.start == C::_lie) v->SetA(C::_nor, C::_hurt, C::_lie);
    v->vx = c.vx;
    v->vy = c.vy;
    auto striker = Char(0, 0, 1100);
    w.backAdd = c.back;
    w.evy = 0;
    // 181 is enough to knock down a standing character, where 121 above gave only the heavy
    // flinch.
    HitChar(*striker, *v, 181);
    EXPECT_EQ(v->ai, c.action) << c.label;
    EXPECT_EQ(v->vy, c.vyAfter) << c.label;
    EXPECT_EQ(v->facing, c.facing) << c.label;
    EXPECT_EQ(Effects(World::hitF), 1) << c.label;
    w.objT.clear();
    w.lotx = -1;
  }
}

TEST_F(CharacterVictims, AGrabHoldsTheVictimAndNeverKnocksItDown) {
  attack.effect = Attack::effectAttackToCatch;
  attack.type = World::sfxTypeCatch;
  auto v = Char(1);
  // Being in a fall action sets victimInFallAct, so this path is reached although the counter is
  // only 150.
  v->SetA(C::_nor, C::_hurt, C::_fall2);  // a faller: the knock-down path
  auto catcher = Char(0, 0, 1100);
  HitChar(*catcher, *v, 150);
  // The hold is recorded on both sides, and the counter goes back to 0 while the victim keeps the
  // action it was in.
  EXPECT_EQ(catcher->cat, v.get());
  EXPECT_EQ(v->cau, catcher.get());
  EXPECT_EQ(v->fall, 0);
  EXPECT_EQ(v->brkin, World::brkStart3);
  EXPECT_EQ(v->ai, C::_fall2);
  EXPECT_TRUE(Queued(G::sfxCatch));
  EXPECT_EQ(w.vcau, catcher.get());
}

TEST_F(CharacterVictims, ABurningAttackerPassesItsFireOnWeakerForItsSide) {
  Global::atk_burnOther = 17;
  attack.type = World::sfxTypeFireInfect;
  auto burning = Char(0, -1, 1100);
  burning->fire = 3;
  auto owner = Char(0, 0, 1200);
  // The burning character acts for someone else: the victim must name this owner, not the one who
  // carried the fire to it.
  burning->aOwner = owner.get();
  auto v = Char(1);
  HitChar(*burning, *v, 30);
  // Fire loses one as it is passed on, from 3 to 2.
  EXPECT_EQ(v->fire, 2);
  EXPECT_EQ(v->ai, C::_fall_fire);
  EXPECT_EQ(v->aOwner, owner.get());
  EXPECT_EQ(v->aTeam, 0);
  // The damage of the caught fire comes from atk_burnOther.
  EXPECT_EQ(v->ab.ref, 17);
  EXPECT_FALSE(v->useAb);
  EXPECT_TRUE(Queued(G::sfxFire3));

  // Ice on a frozen one is an ordinary hit, which breaks the ice.
  attack.type = World::sfxTypeIce;
  auto frozen = Char(1, -1, 900);
  frozen->SetA(C::_nor, C::_hurt, C::_fall_ice);
  HitChar(*owner, *frozen, 30);
  EXPECT_EQ(frozen->ai, C::_hit1);
  EXPECT_EQ(frozen->ice, 50);
}

TEST_F(CharacterVictims, ASoldierOnAMountHitByAStrongProjectileFallsAndTheMountSharesTheStop) {
  AddSprite("steed", Spt::HORSE);
  auto rider = Char(1);
  rider->isSoldier = true;
  auto mount = Char(1, -1, 1000, "steed");
  rider->rid = mount.get();
  mount->rod = rider.get();
  // The rider's stop of 5 must reach the mount as selfStun, so that both halt together.
  rider->stun = 5;
  auto blast = Item(C::_itemType_blast, 0, 1, 1100);
  // A strength of 10 throws the soldier off his mount and 9, tried below, does not; the fall
  // counter is 0 both times.
  attack.hp = 10;
  HitChar(*blast, *rider, 0);
  EXPECT_EQ(rider->ai, C::_fall1);
  EXPECT_EQ(mount->selfStun, 5);
  EXPECT_EQ(w.vrid, mount.get());
  // A weaker one only makes it flinch.
  auto other = Char(1, -1, 900);
  other->isSoldier = true;
  auto horse2 = Char(1, -1, 900, "steed");
  other->rid = horse2.get();
  horse2->rod = other.get();
  attack.hp = 9;
  HitChar(*blast, *other, 0);
  EXPECT_EQ(other->ai, C::_hit1);
}

TEST_F(CharacterVictims, WithoutFallActionsABeatenCharacterLiesUnhittableForAWhile) {
  auto stiff = AddSprite("stiff");
  // Removing _fall1 is what makes have_fall_action false. It is done before the characters are
  // created, and the ASSERT below confirms it.
  stiff->actionGroup[0]->action[C::_hurt][C::_fall1] = nullptr;
  struct Case {
    double hp;
    int fall;
    int action;
    int invC;
  };
  // With a counter of 300 others would be knocked down. Here a living victim only flinches, and
  // the attack's own fall picks the action: 119 gives _hit1 and 120 gives _hit2. With no health
  // left it lies down and invC is set to 30.
  for (const Case& c : {Case{0, 60, C::_lie, 30}, Case{50, 119, C::_hit1, 0}, Case{50, 120, C::_hit2, 0}}) {
    auto v = Char(1, -1, 1000, "stiff");
    ASSERT_FALSE(v->have_fall_action);
    v->hp = c.hp;
    attack.fall = c.fall;
    auto striker = Char(0, 0, 1100);
    HitChar(*striker, *v, 300);
    EXPECT_EQ(v->ai, c.action) << c.hp << " " << c.fall;
    EXPECT_EQ(v->invC, c.invC) << c.hp << " " << c.fall;
  }
}

TEST_F(CharacterVictims, GuardSoundsDrawOncePerCallFromTheMatchGenerator) {
  attack.type = World::sfxTypeSword;
  clashAttack.type = World::sfxTypeSword;
  struct Case {
    std::string label;
    bool soldier;
    bool clashing;
  };
  const Case cases[] = {
      {"two heroes clash", false, true}, {"a soldier clashes", true, true}, {"a guard", false, false}};
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      GamePlay::matchRandom.Seed(seed);
      // The copy runs ahead of the real generator by one number, which tells the test what the
      // hook is about to draw.
      MatchRandom copy = GamePlay::matchRandom;
      const double r = copy.Next();
      auto v = Char(1);
      v->sfxGuard = World::sfxTypeSword;
      auto striker = Char(0, 0, 1100);
      striker->isSoldier = c.soldier;
      clash = c.clashing;
      // The queue is emptied, so that a sound from an earlier seed cannot satisfy the check below.
      w.sfxToPlayI.clear();
      w.sfxToPlayV.clear();
      w.sfxToPlayP.clear();
      w.sfxToPlayHash.clear();
      HitChar(*striker, *v, 0, 1);
      // Equal states prove exactly one draw, even for a plain guard, whose sound does not depend
      // on the number. A different count would shift later draws of the match.
      EXPECT_EQ(GamePlay::matchRandom.State(), copy.State()) << c.label;
      EXPECT_EQ(World::sfx_rand, r) << c.label;
      // Only two heroes clashing have a choice: below 0.5 it is sfxCling, otherwise
      // sfxSword_ching. A clash with a soldier takes the second whatever the number.
      const int expected = !c.clashing ? G::sfxGuard : !c.soldier && r < 0.5 ? G::sfxCling : G::sfxSword_ching;
      EXPECT_TRUE(Queued(expected)) << c.label << " at " << r;
      // A parried blow leaves the victim as it was, with the larger spark of a clash.
      EXPECT_EQ(v->ati, C::_basic) << c.label;
      EXPECT_EQ(Effects(World::guardF), 1) << c.label;
      w.objT.clear();
      w.lotx = -1;
    }
  }
}

TEST_F(CharacterVictims, SparksAtOnePointInOneStepAreMadeOnce) {
  auto v = Char(1);
  auto striker = Char(0, 0, 1100);
  HitChar(*striker, *v, 0);
  HitChar(*striker, *v, 0);
  EXPECT_EQ(Effects(World::hitF), 1);
  // One unit in hx makes it a new point, even within the same step. The hook is called directly,
  // so that Set does not run again over the changed ainfo.
  w.ainfo.hx = 501;
  w.AttackHumanVictim();
  EXPECT_EQ(Effects(World::hitF), 2);
}

TEST_F(CharacterVictims, AReflectedProjectileTurnsBackForTheDeflectorsSide) {
  auto shooter = Char(1, -1, 600);
  auto blast = Item(C::_itemType_blast, 1, 7, 1000);
  blast->aOwner = shooter.get();
  blast->facing0 = 0;
  blast->facing = 0;
  blast->vx = 20;
  blast->vy = 30;
  blast->y = -40;
  blast->landY = 0;
  // The blast is given the marks of one that has already struck, with an ended attack, two filled
  // lists and a stop; each must be cleared for it to fly on.
  blast->aEnd = true;
  blast->aedList = {"5", "6"};
  blast->aedListT = {3, 4};
  blast->stun = blast->selfStun = 2;
  auto deflector = Char(2, 0, 1100);
  deflector->aTeam = 2;
  w.ReboundBlast(*blast, *deflector);
  // Whatever durability was left, 7 here, drops to 1.
  EXPECT_EQ(blast->dura, 1);
  EXPECT_EQ(blast->facing, 1);
  EXPECT_EQ(blast->vx, -20);
  // It is moved back by 40, twice its speed of 20, from 1000 to 960.
  EXPECT_EQ(blast->x, 960);
  EXPECT_EQ(blast->y, 0);  // never below its ground
  EXPECT_FALSE(blast->aEnd);
  EXPECT_TRUE(blast->aedList.empty());
  EXPECT_TRUE(blast->aedListT.empty());
  // Owner and both team fields pass to the deflector together, so that later hits count for that
  // side.
  EXPECT_EQ(blast->aOwner, deflector.get());
  EXPECT_EQ(blast->team, 2);
  EXPECT_EQ(blast->aTeam, 2);
  EXPECT_EQ(blast->stun, 0);
  EXPECT_EQ(blast->selfStun, 0);
}

}  // namespace
}  // namespace world_test
