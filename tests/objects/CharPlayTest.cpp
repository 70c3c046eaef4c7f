#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "CharFixture.h"
#include "core/C.h"
#include "objects/ObjI.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"

namespace {

// A player's keys played through whole world steps: the key feed's letters and
// held keys, the character step, its handlers and what they create.
class CharPlay : public CharTest {
 protected:
  struct Key {
    int step;
    const char* letters;
    int held;  // the held-key mask from this step on
  };
  // Runs `steps` world steps, typing `keys` for `h` at their steps; `watch`
  // sees every step after it ran.
  template <class Watch>
  void Play(ObjH& h, const std::vector<Key>& keys, int steps, Watch watch) {
    for (int step = 0; step < steps; ++step) {
      for (const Key& k : keys) {
        if (k.step != step) continue;
        h.keyP = k.held;
        h.keyP_changed = true;
        Feed(h, k.letters);
      }
      world->Run();
      watch(step);
    }
  }
  // The shots in the depth list whose current frame has `special` (any shot: -1).
  std::vector<std::shared_ptr<ObjI>> Shots(int special = -1) const {
    std::vector<std::shared_ptr<ObjI>> out;
    for (const auto& o : world->objZ) {
      auto i = std::dynamic_pointer_cast<ObjI>(o);
      if (i && i->ite_type == C::_itemType_blast && (special == -1 || (i->f && i->f->fSpec == special)))
        out.push_back(i);
    }
    return out;
  }
};

TEST_F(CharPlay, APlayerWalksRunsDashesStrikesInTheAirAndLands) {
  auto h = Make("lucas", 0, 0, 800, 600);
  h->st = h->mSt;
  using A = std::array<int, 2>;
  std::vector<A> seen;
  double stBeforeDash = 0, stAtDash = 0;
  Play(*h, {{1, "r", C::_kR}, {3, "r", C::_kR}, {10, "j", C::_kR}, {16, "a", C::_kR}, {40, "", 0}}, 60,
       [&](int) {
         const A now{h->ati, h->ai};
         if (seen.empty() || seen.back() != now) {
           if (now == A{C::_basic, C::_dash_start}) stAtDash = h->st;
           seen.push_back(now);
         }
         if (now == A{C::_basic, C::_run}) stBeforeDash = h->st;
       });
  // In this order, each from the one before it.
  const std::vector<A> chain = {{C::_basic, C::_walk},     {C::_basic, C::_run},
                                {C::_basic, C::_dash_start}, {C::_basic, C::_dash},
                                {C::_attack, C::_dash_forward_attack}, {C::_basic, C::_jump_land}};
  auto at = seen.begin();
  for (const A& step : chain) {
    at = std::find(at, seen.end(), step);
    ASSERT_NE(at, seen.end()) << "no " << step[0] << "/" << step[1] << " in order";
  }
  // The dash from a run costs 150 x st_rate; regeneration adds at most a little.
  EXPECT_NEAR(stBeforeDash - stAtDash, 150 * h->spt->st_rate, 5);
  EXPECT_EQ(seen.back(), (A{C::_basic, C::_stand}));
  EXPECT_GE(h->y, h->landY);
}

TEST_F(CharPlay, ASpecialMoveThrowsABoomerangThatComesBackForMana) {
  auto h = Make("jason", 0, 0, 800, 600);
  h->mp = 300;
  std::shared_ptr<ObjI> boomerang;  // held, so that its removal can be watched
  double farthest = 0, mpBefore = 0, gained = 0;
  int gone = -1;
  Play(*h, {{1, "g", C::_kG}, {2, "u", C::_kU}, {3, "A", 0}}, 120, [&](int step) {
    if (!boomerang) {
      if (const auto found = Shots(C::_fSpec_boomerang); !found.empty()) boomerang = found.front();
      mpBefore = h->mp;
      return;
    }
    if (gone != -1) return;
    if (!boomerang->deleted) {
      farthest = std::max(farthest, boomerang->x - h->x);
      mpBefore = h->mp;
      return;
    }
    gone = step;
    gained = h->mp - mpBefore;
  });
  ASSERT_TRUE(boomerang);
  EXPECT_GT(farthest, 500);
  EXPECT_NE(gone, -1);
  EXPECT_GE(gained, 200);
  EXPECT_LT(gained, 210);  // the catch, and one step's regeneration at most
}

TEST_F(CharPlay, AThrownKnifeIsSpentOnItsVictimAndItsExplosionSticksInIt) {
  auto h = Make("jason", 0, 0, 800, 600);
  h->mp = 300;
  auto victim = Make("lucas", 1, -1, 1100, 600, 1);
  std::shared_ptr<ObjI> knife;
  bool struck = false, stuck = false;
  int gone = -1;
  Play(*h, {{1, "g", C::_kG}, {2, "r", C::_kR}, {3, "A", 0}}, 60, [&](int step) {
    if (const auto found = Shots(); !knife && !found.empty()) knife = found.front();
    if (!knife || gone != -1) return;
    if (knife->deleted) {
      gone = step;
      return;
    }
    struck = struck || victim->hp < victim->mHp;
    if (knife->ai == C::_bla_explodeAttack) {
      stuck = stuck || knife->attachO == victim.get();
      EXPECT_DOUBLE_EQ(knife->z, victim->z + 5) << step;  // just in front of its victim
      EXPECT_FALSE(knife->inObj) << step;
    } else {
      EXPECT_FALSE(victim->ite) << step;  // never taken up as an item
    }
  });
  ASSERT_TRUE(knife);
  EXPECT_TRUE(struck);
  EXPECT_TRUE(stuck);
  EXPECT_NE(gone, -1);
}

TEST_F(CharPlay, ARainArrowRisesTurnsDownAndBreaksWhereItLandsKeepingItsAngle) {
  auto h = Make("shawn", 0, 0, 800, 600);
  h->mp = 300;
  std::shared_ptr<ObjI> arrow;
  bool pointedDown = false, landed = false;
  int gone = -1;
  Play(*h, {{1, "g", C::_kG}, {2, "u", C::_kU}, {3, "A", 0}}, 80, [&](int step) {
    if (const auto found = Shots(C::_fSpec_upDownArrows); !arrow && !found.empty()) arrow = found.front();
    if (!arrow || gone != -1) return;
    if (arrow->deleted) {
      gone = step;
      return;
    }
    if (arrow->ai == C::_bla_sky && arrow->vy > 0) pointedDown = pointedDown || arrow->o == 90;
    if (arrow->ai == C::_bla_explodeGround) {
      landed = true;
      EXPECT_EQ(arrow->o, 90) << step;
      EXPECT_EQ(arrow->vx, 0) << step;
    }
  });
  ASSERT_TRUE(arrow);
  EXPECT_TRUE(pointedDown);
  EXPECT_TRUE(landed);
  EXPECT_NE(gone, -1);
}

TEST_F(CharPlay, TwoShotsThatMeetBreakEachOtherAndAreGone) {
  auto left = Make("lucas", 0, 0, 800, 600, 0);
  auto right = Make("lucas", 1, 1, 1400, 600, 1);
  left->mp = right->mp = 300;
  std::vector<std::shared_ptr<ObjI>> shots;
  // The same move for both, each toward the other: forward is right for one, left for the other.
  const Key keys[] = {{1, "g", C::_kG}, {2, "r", C::_kR}, {3, "A", 0}};
  for (int step = 0; step < 120; ++step) {
    for (const Key& k : keys) {
      if (k.step != step) continue;
      for (ObjH* h : {left.get(), right.get()}) {
        const bool mirrored = h == right.get() && k.held == C::_kR;
        h->keyP = mirrored ? C::_kL : k.held;
        h->keyP_changed = true;
        Feed(*h, mirrored ? "l" : k.letters);
      }
    }
    world->Run();
    for (const auto& i : Shots()) {
      if (std::find(shots.begin(), shots.end(), i) == shots.end()) shots.push_back(i);
    }
  }
  ASSERT_EQ(shots.size(), 2u);
  for (const auto& s : shots) EXPECT_TRUE(s->deleted) << s->id;
  EXPECT_EQ(left->hp, left->mHp);
  EXPECT_EQ(right->hp, right->mHp);
}

}  // namespace
