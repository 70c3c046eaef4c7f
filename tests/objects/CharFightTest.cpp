#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "CharHurtFixture.h"
#include "core/C.h"
#include "data/Global.h"
#include "world/World.h"

namespace {

// Two player-controlled characters of the pack through whole world steps: one
// types its attacks, the other types nothing and takes them: hit resolution,
// the reactions of the struck one, its falls, lying and what comes after.
class CharFight : public CharHurtTest {
 protected:
  void SetUp() override {
    CharHurtTest::SetUp();
    striker = Make("lucas", 0, 0, 800, 600, 0);
    victim = Make("z_bandit01", 1, 1, 880, 600, 1);
  }
  using A = std::array<int, 2>;
  // The striker types "a" every 6 steps; the victim's actions (type, index)
  // as they change.
  std::vector<A> Fight(int steps) {
    std::vector<A> seen;
    for (int step = 0; step < steps; ++step) {
      if (step % 6 == 0) Feed(*striker, "a");
      world->Run();
      const A now{victim->ati, victim->ai};
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    return seen;
  }
  // `chain` appears in `seen` in this order (other actions between allowed).
  static void ExpectInOrder(const std::vector<A>& seen, const std::vector<A>& chain) {
    auto at = seen.begin();
    for (const A& a : chain) {
      at = std::find(at, seen.end(), a);
      ASSERT_NE(at, seen.end()) << "no " << a[0] << "/" << a[1] << " in order";
    }
  }
  std::shared_ptr<ObjH> striker, victim;
};

TEST_F(CharFight, StruckToTheFallTheVictimReboundsLiesAndGetsUp) {
  const auto seen = Fight(200);
  ExpectInOrder(seen, {{C::_hurt, C::_hit1},
                       {C::_hurt, C::_hit2},
                       {C::_hurt, C::_hit3},
                       {C::_hurt, C::_dizzy},
                       {C::_hurt, C::_fall1},
                       {C::_hurt, C::_fall5},
                       {C::_hurt, C::_fall6},
                       {C::_hurt, C::_lie},
                       {C::_hurt, C::_getup}});
  EXPECT_EQ(seen.back(), (A{C::_basic, C::_stand}));
  EXPECT_GT(victim->hp, 0);
  EXPECT_EQ(victim->fall, 0);
  EXPECT_FALSE(victim->die);
}

TEST_F(CharFight, BeatenTheVictimStaysDownAndIsTakenOverByTheDeathHandling) {
  victim->hp = 60;
  const auto seen = Fight(120);
  ExpectInOrder(seen, {{C::_hurt, C::_hit1}, {C::_hurt, C::_fall1}, {C::_hurt, C::_lie}});
  EXPECT_EQ(seen.back(), (A{C::_hurt, C::_lie}));  // no get-up
  EXPECT_EQ(victim->hp, 0);
  EXPECT_TRUE(victim->die);
  EXPECT_GE(victim->dieCounter, 151);
  // Out of the contact list: no longer struck, still drawn.
  EXPECT_EQ(std::count_if(world->obj.begin(), world->obj.end(), [&](const auto& o) { return o == victim; }), 0);
  EXPECT_EQ(std::count_if(world->objZ.begin(), world->objZ.end(), [&](const auto& o) { return o == victim; }), 1);
}

}  // namespace
