/*
 * Sets a character's health, mana, stamina and pending gains by hand, calls Regenerate() and
 * compares the result with exact numbers. The static ObjH::mp_recover picks the phase of the call:
 * pending healing, cards and the ordinary mana gain come at phase 0, while stamina and the mana
 * budget are seen working at phase 1. Regenerate() also reads switches in Global, so a test sets
 * those it relies on before the call. Counters such as hp_add, mpu and card_timer carry over,
 * which is why several checks call it twice on one character.
 */
#include <gtest/gtest.h>

#include "CharFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "sprite/Action.h"

namespace {

class CharRegen : public CharTest {
 protected:
  // A character with round numbers: 1000 health of its level, 500 mana, 1000 stamina.
  std::shared_ptr<ObjH> Round(int team = 1, int con = -1) {
    auto h = Make("lucas", team, con);
    // With both maxima at 1000, fractions of mHpRed are easy to read: 1000 / 500 is the 2 health
    // that one pending unit pays.
    h->mHp = h->mHpRed = 1000;
    h->hp = 1000;
    h->mMp = 500;
    h->mp = 500;
    h->mSt = 1000;
    h->st = 1000;
    h->hp_add = 0;
    h->mp_add = 0;
    h->mpu = 0;
    return h;
  }
};

TEST_F(CharRegen, StaminaRecoversFasterTheLongerItIsLeftAlone) {
  auto h = Round();
  h->st = 0;
  h->st_s = 60;
  ObjH::mp_recover = 1;
  h->Regenerate();
  EXPECT_DOUBLE_EQ(h->st, 7);  // 2.5 + 60 x 60 / 800
  EXPECT_EQ(h->st_s, 61);
  // The formula would now add 2.5 + 61 x 61 / 800, about 7.15, so ending at 1000 shows the cut at
  // mSt.
  h->st = 999;
  h->Regenerate();
  EXPECT_EQ(h->st, 1000);
}

TEST_F(CharRegen, PendingHealingIsPaidOnRegenerationTicksEvenAtFullHealth) {
  auto h = Round();
  h->hp_add = 2;
  for (int phase : {1, 2}) {
    ObjH::mp_recover = phase;
    h->Regenerate();
  }
  EXPECT_EQ(h->hp_add, 2);
  // Phase 0 uses up one unit even though health is full, so that unit is lost, not saved for later
  // damage.
  ObjH::mp_recover = 0;
  h->Regenerate();
  EXPECT_EQ(h->hp, 1000);
  EXPECT_EQ(h->hp_add, 1);
  h->hp = 500;
  h->Regenerate();
  EXPECT_EQ(h->hp, 502);  // mHpRed / 500
  EXPECT_EQ(h->hp_add, 0);
}

TEST_F(CharRegen, EnemyRegenerationPassesTheMaximum) {
  Global::enemy_regen_hp = true;
  auto enemy = Round(1);
  auto ours = Round(0);
  ObjH::mp_recover = 0;
  enemy->Regenerate();
  ours->Regenerate();
  EXPECT_DOUBLE_EQ(enemy->hp, 1000 + 1000.0 / 1500);
  EXPECT_EQ(ours->hp, 1000);
  ObjH::mp_recover = 2;
  enemy->Regenerate();
  EXPECT_DOUBLE_EQ(enemy->hp, 1000 + 1000.0 / 1500);
}

TEST_F(CharRegen, LowHealthCardsFireOncePerCoolDown) {
  struct Case {
    int card;
    double hp;  // after firing
    int hp_add, mpu, invC;
  };
  // From 200 of 1000 health.
  const Case cases[] = {
      {C::card_7, 200, 0, 1320, 0},
      {C::card_8, 200, 0, 0, -990},
      {C::card_9, 450, 50, 0, 0},   // 35 % in all with the pending 10 %
      {C::card_10, 1000, 50, 0, 0}, // capped at the maximum
  };
  ObjH::mp_recover = 0;
  for (const Case& c : cases) {
    Global::gamesetup_card = c.card;
    Global::card_timer = 0;
    world->objT.clear();
    world->sfxToPlayI.clear();
    world->sfxToPlayHash.clear();
    auto h = Round(0, 0);
    h->hp = 200;
    h->mpu = 0;
    // Card 9 lifts 200 to 450 and leaves 50 pending units worth 2 health each, 100 in all. That
    // hp_add is still 50 shows that none is paid in the tick that grants them.
    h->Regenerate();
    EXPECT_DOUBLE_EQ(h->hp, c.hp) << c.card;
    EXPECT_EQ(h->hp_add, c.hp_add) << c.card;
    EXPECT_EQ(h->mpu, c.mpu > 0 ? c.mpu - 1 : 0) << c.card;  // full mana counts down in the same tick
    EXPECT_EQ(h->invC, c.invC) << c.card;
    EXPECT_EQ(Global::card_timer, 3960) << c.card;
    EXPECT_TRUE(Queued(G::sfxCard_Magic)) << c.card;
    EXPECT_EQ(EffectsAt(kMagicF), 1) << c.card;
    // Not again while the cool-down runs.
    h->hp = 200;
    // A pending unit left here would be paid by the next call and look like a second firing.
    h->hp_add = 0;
    h->Regenerate();
    EXPECT_DOUBLE_EQ(h->hp, 200) << c.card;
  }
}

TEST_F(CharRegen, NoCardForTheComputerOrAboveThirtyPercentOrOffTheRegenerationTick) {
  struct Case {
    std::string label;
    int con;
    double hp;
    int phase;
  };
  // Each case breaks one condition and keeps the others; 300 of 1000 is the boundary, which does
  // not fire.
  for (const Case& c : {Case{"computer", -1, 200, 0}, Case{"at 30 %", 0, 300, 0}, Case{"off tick", 0, 200, 1}}) {
    Global::gamesetup_card = C::card_9;
    Global::card_timer = 0;
    ObjH::mp_recover = c.phase;
    auto h = Round(0, c.con);
    h->hp = c.hp;
    h->invC = 5;  // no slow healing either
    h->Regenerate();
    EXPECT_EQ(Global::card_timer, 0) << c.label;
    EXPECT_DOUBLE_EQ(h->hp, c.hp) << c.label;
  }
}

TEST_F(CharRegen, TheNoHitDrainStopsTheSlowHealingAndTheCard) {
  Global::player_hp_lose_if_no_hit_for_7s = true;
  Global::gamesetup_card = C::card_10;
  Global::card_timer = 0;
  ObjH::mp_recover = 0;
  auto h = Round(0, 0);
  h->hp = 100;
  Global::time_count = 1;
  // At 100 health both the slow healing of 0.5 and the card would apply, so an exact loss of 4
  // shows that neither ran.
  h->Regenerate();
  EXPECT_DOUBLE_EQ(h->hp, 96);  // mHpRed / 250
  EXPECT_EQ(Global::card_timer, 0);
  // Drained out: it falls.
  h->hp = 3;
  h->Regenerate();
  EXPECT_LE(h->hp, 0);
  EXPECT_EQ(h->ati, C::_hurt);
  EXPECT_EQ(h->ai, C::_fall1);
  EXPECT_LE(h->vy, -30);
  // While the timer runs, the slow healing below 15 % comes back.
  Global::time_count = 50;
  // A running cool-down keeps card_10 quiet; its large gain would hide the half point checked
  // here.
  Global::card_timer = 5;
  auto g = Round(0, 0);
  g->hp = 100;
  g->Regenerate();
  EXPECT_DOUBLE_EQ(g->hp, 100.5);  // mHpRed / 2000
}

TEST_F(CharRegen, ManaRegenerationAndItsBudget) {
  auto h = Round();
  ObjH::mp_recover = 1;
  h->mp = 100;
  h->mp_add = 3;
  h->Regenerate();
  EXPECT_DOUBLE_EQ(h->mp, 100 + 10.5);  // 10.5 x 500 / 500 per tick
  EXPECT_DOUBLE_EQ(h->mp_add, 3 - 2.1);
  // A unit of mp_add is worth 5 mana: the first tick spent 2.1 units for 10.5, and the 0.9 left
  // pay just 4.5.
  h->Regenerate();
  EXPECT_DOUBLE_EQ(h->mp, 110.5 + 0.9 * 5);
  EXPECT_EQ(h->mp_add, 0);

  // On a regeneration tick: 3.5 above half health, more the lower it is;
  // no cap here, so full mana may be passed by one tick's gain.
  ObjH::mp_recover = 0;
  h->mp = 499;
  h->Regenerate();
  EXPECT_DOUBLE_EQ(h->mp, 499 + 3.5);
  h->mp = 100;
  // A quarter of full health gives 1 + 3.75 = 4.75; at exactly half, the same formula gives the
  // 3.5 that is also paid above it.
  h->hp = 250;
  h->Regenerate();
  EXPECT_DOUBLE_EQ(h->mp, 100 + (1 + 750.0 * 5 / 1000));
  // Full mana while mpu lasts.
  h->mpu = 2;
  h->mp = 10;
  h->Regenerate();
  EXPECT_EQ(h->mp, 500);
  EXPECT_EQ(h->mpu, 1);
  // A mana-burning action pays instead of gaining.
  auto burn = std::make_shared<Action>(*h->a);
  burn->mpBurn = 4;
  h->a = burn;
  h->mpu = 0;
  // Paying 4 out of 3 would leave -1; mana stops at 0.
  h->mp = 3;
  h->Regenerate();
  EXPECT_EQ(h->mp, 0);
}

TEST_F(CharRegen, StageRulesStopThePlayersManaButNotTheComputers) {
  struct Case {
    std::string label;
    int con;
    bool stop;
    int card;
    bool gains;
  };
  const Case cases[] = {
      {"player, stopped", 0, true, -1, false},
      {"player, stopped, card 11", 0, true, C::card_11, true},
      {"computer, stopped", -1, true, -1, true},
      {"player, free", 0, false, -1, true},
  };
  ObjH::mp_recover = 0;
  for (const Case& c : cases) {
    Global::player_mp_stop = c.stop;
    Global::gamesetup_card = c.card;
    auto h = Round(0, c.con);
    h->mp = 100;
    h->Regenerate();
    // Card 11 lifts the stop and doubles the gain for a player: 100 becomes 107, against 103.5 for
    // an ordinary gain.
    const double gain = c.gains ? 3.5 * (c.card == C::card_11 && c.con >= 0 ? 2 : 1) : 0;
    EXPECT_DOUBLE_EQ(h->mp, 100 + gain) << c.label;
  }
  // A clone gains no mana outside story matches.
  Global::player_mp_stop = false;
  auto maker = Round(0, 0);
  auto clone = Round(0, -1);
  // The clone has con -1 like the computer case that gained above, so cloneParent is what holds
  // its mana back.
  clone->cloneParent = maker.get();
  clone->mp = 100;
  clone->Regenerate();
  EXPECT_EQ(clone->mp, 100);
  Global::storyMode = true;
  clone->Regenerate();
  EXPECT_DOUBLE_EQ(clone->mp, 103.5);
}

}  // namespace
