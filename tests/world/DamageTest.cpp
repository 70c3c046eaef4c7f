/*
 * Builds one attack at a time, hands it to World::ImplementAttack as a ready-made contact and
 * reads the numbers left on the victim. Strike is the path used by the tests: it registers the
 * attack, clears the attacker's memory of earlier hits, records the contact and applies it. The
 * attacker is kept through a test, so a changed field such as str, con or rid carries over to
 * later strikes, while most tables make a new victim for each row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "HitFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "objects/ObjH.h"
#include "stage/Story.h"

namespace world_test {
namespace {

// The numbers one hit gives: fall points, effective strength, HP, hit-stun
// decay, the kill and the boss held at 1 HP. The attacker strikes from the
// victim's front unless a case says otherwise.
class DamageTest : public HitTest {
 protected:
  // These four are statics of World and so shared by all worlds; setting them to 1 here keeps a
  // value from elsewhere out of the expected numbers.
  void SetUp() override {
    HitTest::SetUp();
    World::hac = World::tac = World::cat = World::cah = 1;
    a = std::make_shared<Probe>("1", &w);
    a->team = a->aTeam = 1;
    Pose(*a, FrameWith({BodyBox(-30, 30)}), 0, 600, 0);
    v = Char();
  }
  // All three health fields start at 1000, so 1000 - hp is the damage taken. At x 100 with facing
  // 1 the victim looks at the attacker, who stands at x 0 with facing 0.
  std::shared_ptr<ObjH> Char(int team = 2) {
    auto h = w.CreateObjH("hero", team, -1, -1, 100, 600, 1);
    h->hp = h->mHp = h->mHpRed = 1000;
    Pose(*h, FrameWith({BodyBox(-30, 30)}), 100, 600, 1);
    return h;
  }
  void Strike(const Attack& atk) {
    const int ref = AddAttack(atk);
    // A test may strike the same victim more than once. Emptying both lists and aEnd lets the
    // later strike be handled as a new hit.
    a->aedList.clear();
    a->aedListT.clear();
    a->aEnd = false;
    // The contact is written by hand, so no overlap search takes part. 70 and 130 are the default
    // victim's box, 100 - 30 and 100 + 30, and they stay the same when a case moves the victim.
    a->aList.emplace_back(ref, v.get(), 70, 130, 100, 600, -75, -1);
    w.ImplementAttack(*a);
    a->aList.clear();
  }
  std::shared_ptr<Probe> a;
  std::shared_ptr<ObjH> v;
};

TEST_F(DamageTest, FallPointsAndTheirCapForLightAttacks) {
  struct Case {
    int before, attackFall;
    bool protect;
    // 100 + 100 is held at 180, while 130 + 60 = 190 and 0 + 200 = 200 pass in full. The protected
    // hero takes 36 of the 60, six tenths.
    int after;
  } cases[] = {{100, 100, false, 180}, {130, 60, false, 190}, {0, 60, true, 36}, {0, 200, false, 200}};
  for (const Case& c : cases) {
    v = Char();
    v->have_fall_action = false;  // a knock-down reaction would set its own count
    v->fall = c.before;
    if (c.protect) {
      // A hero in mid-attack struck by a soldier's ordinary hit.
      a->classlevel = -1000;
      v->ati = C::_attack;
    }
    Strike(Plain(30, c.attackFall));
    EXPECT_EQ(v->fall, c.after) << c.before << " + " << c.attackFall;
    // The attacker is shared by the rows, so its level goes back to 0 before the next one.
    a->classlevel = 0;
  }
}

TEST_F(DamageTest, EffectiveStrengthHasSoftLimitsAroundTheVictims) {
  struct Case {
    // Strength 2 against 0.4 is pulled down to 1.64, 0.05 against 1 is raised to 0.23, and 1.5
    // against 1 passes unchanged. The world keeps the value of the last hit in effStr.
    double o, v, eff;
  } cases[] = {{2, 0.4, 1.64}, {0.05, 1, 0.23}, {1.5, 1, 1.5}};
  for (const Case& c : cases) {
    v = Char();
    a->str = c.o;
    v->str = c.v;
    Strike(Plain());
    EXPECT_NEAR(w.effStr, c.eff, 1e-12) << c.o << " on " << c.v;
  }
}

TEST_F(DamageTest, DamageTruncatesAndTheHitStunCounterCutsIt) {
  a->str = 2;
  struct Case {
    // The uncut damage is 30 * 1.64 = 49.2, taken as 49. The other rows fit a half (24.6), a
    // quarter (12.3) and a sixth (8.2), each truncated. The counter grows by the attack's 30 plus
    // 0, 140, 140 and 200.
    int hsd, taken, hsdAfter;
  } cases[] = {{0, 49, 30}, {130, 24, 300}, {230, 12, 400}, {400, 8, 630}};
  for (const Case& c : cases) {
    v = Char();
    v->str = 0.4;  // effStr 1.64
    v->hsd = c.hsd;
    Strike(Plain(30));
    EXPECT_EQ(1000 - v->hp, c.taken) << c.hsd;
    EXPECT_EQ(v->hsd, c.hsdAfter) << c.hsd;
  }
}

TEST_F(DamageTest, AGuardedHitTakesATenthAndBreaksMoreOnTheRun) {
  struct Case {
    // The attack's break value of 10 counts once when standing, three times when walking and five
    // times when running. Health loses 30 / 10 = 3 in each row, and the attack's 60 fall points
    // are not added.
    int ai, brk, stun;
  } cases[] = {{C::_stand, 10, 5}, {C::_walk, 30, 5}, {C::_run, 50, 6}};
  for (const Case& c : cases) {
    v = Char();
    v->g0 = 1;
    v->ati = C::_basic;
    v->ai = c.ai;
    Strike(Plain(30, 60, 10));
    EXPECT_EQ(v->hp, 997) << c.ai;
    EXPECT_EQ(v->brk, c.brk) << c.ai;
    EXPECT_EQ(v->stun, c.stun) << c.ai;
    EXPECT_EQ(v->fall, 0);
  }
}

TEST_F(DamageTest, AboveTheHitStunCutOffAHeroTakesNothingButASoldierAnEighth) {
  // One above 1500. The hero's counter starts over at this attack's 80 and 60 of invincibility are
  // given. The soldier below gets no invincibility, loses 80 / 8 = 10, and its counter climbs by a
  // further 200 + 80.
  v->hsd = 1501;
  Strike(Plain(80));
  EXPECT_EQ(v->hp, 1000);
  EXPECT_EQ(v->invC, 60);
  EXPECT_EQ(v->stun, 0);
  EXPECT_EQ(v->hsd, 80);
  EXPECT_EQ(v->vx, 0);  // invincible now: no knock-back

  v = Char();
  v->isSoldier = true;
  v->hsd = 1501;
  Strike(Plain(80));
  EXPECT_EQ(v->hp, 990);
  EXPECT_EQ(v->invC, 0);
  EXPECT_EQ(v->hsd, 1501 + 200 + 80);
}

TEST_F(DamageTest, AComputerAttackerLeavesABossAtOneHpAndTheNearDeathLineIsLoggedOnce) {
  w.grpForBoss[1] = true;
  v->have_fall_action = false;  // lies down at once, keeping the kill's fall count
  // The victim counts as a boss because its story group, 1, is marked in grpForBoss. Without both
  // settings the 1 HP floor would not be tested.
  v->storyO = std::make_shared<StoryObj>();
  v->storyO->grp = 1;
  v->hp = 20;
  G::gameLogs.clear();
  Strike(Plain(30));
  EXPECT_EQ(v->hp, 1);
  EXPECT_TRUE(v->lhw);
  // lhw was set by the first strike, so this one holds the boss at 1 HP again but adds no second
  // log line.
  Strike(Plain(30));
  EXPECT_EQ(v->hp, 1);
  EXPECT_EQ(G::gameLogs.size(), 1u);

  a->con = 0;  // a player's character finishes it
  Strike(Plain(30));
  EXPECT_EQ(v->hp, 0);
  EXPECT_EQ(v->fall, World::fallUpLim);
}

TEST_F(DamageTest, KnockBackDividesByWeightAndZeroCountsAsOne) {
  Attack push = Plain();
  push.vx = 12;
  push.vz = 6;
  struct Case {
    double weight, vx;
  } cases[] = {{0, 12}, {-1, 12}, {2, 6}};
  for (const Case& c : cases) {
    v = Char();
    v->weight = c.weight;
    // Depth distance is taken from iz. At 640 it is 40 from the attacker, outside the dead zone of
    // 20; inside it vz would be 0 whatever the weight.
    v->iz = 640;  // nearer than the attacker by more than 20
    Strike(push);
    EXPECT_DOUBLE_EQ(v->vx, c.vx) << c.weight;
    EXPECT_DOUBLE_EQ(v->vz, c.vx / 2) << c.weight;
  }
}

TEST_F(DamageTest, KnockBackDeadZonesAndWhatGetsNoPush) {
  // The attacker stands at (0, 600) facing right; the victim by default at
  // (100, 640), more than 20 away on both axes. A fall of 200 lets the lift act.
  Attack push = Plain(30, 200);
  push.vx = 10;
  push.vy = -20;
  push.vz = 6;
  Attack mirror = push;
  mirror.dxMirror = true;
  auto horse = w.CreateObjH("horse", 1, -1, -1, 0, 600, 0);
  struct Case {
    const char* what;
    const Attack* atk;
    int vix, viz;
    // Runs after the common reset and may replace v itself, as the mount case does. The lambdas
    // capture by reference, so they see the victim of the current row.
    std::function<void()> setUp;
    double vx, vy, vz;
  } cases[] = {
      {"plain", &push, 100, 640, nullptr, 10, -20, 6},
      {"deeper pushes deeper", &push, 100, 560, nullptr, 10, -20, -6},
      {"within 20 in depth", &push, 100, 615, nullptr, 10, -20, 0},
      {"within 20 in depth, attacker riding", &push, 100, 615, [&] { a->rid = horse.get(); }, 10, -20, 6},
      {"mirrored, right of the attacker", &mirror, 100, 640, nullptr, 10, -20, 6},
      {"mirrored, left of the attacker", &mirror, -100, 640, nullptr, -10, -20, 6},
      {"mirrored, within 20 in x", &mirror, 15, 640, nullptr, 0, -20, 6},
      {"the attacker stands on it", &push, 100, 640, [&] { a->standOn = v.get(); }, 10, 0, 0},
      {"guarded: half the push, no lift", &push, 100, 640, [&] { v->g0 = 1; }, 5, 0, 6},
      {"a mount gets none", &push, 100, 640, [&] { v = w.CreateObjH("horse", 2, -1, -1, 100, 640, 1); }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    v = Char();
    a->rid = nullptr;
    a->standOn = nullptr;
    if (c.setUp) c.setUp();
    // Posing comes after setUp because a case may have put another object in v; posed earlier,
    // that object would miss its place and facing.
    Pose(*v, FrameWith({BodyBox(-30, 30)}), c.vix, c.viz, 1);
    w.clock = 77;
    Strike(*c.atk);
    EXPECT_DOUBLE_EQ(v->vx, c.vx) << c.what;
    EXPECT_DOUBLE_EQ(v->vy, c.vy) << c.what;
    EXPECT_DOUBLE_EQ(v->vz, c.vz) << c.what;
    // Holds for the guarded row only. Guarding halves vx from 10 to 5 and drops the lift, keeps vz
    // at 6, and stamps lastGuard with the world's clock.
    if (v->g0 > 0) {
      EXPECT_EQ(v->lastGuard, 77) << c.what;
    }
  }
}

}  // namespace
}  // namespace world_test
