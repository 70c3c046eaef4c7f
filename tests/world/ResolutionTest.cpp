#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HitFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "objects/ObjH.h"
#include "sprite/Spt.h"

namespace world_test {
namespace {

// Resolution of an attacker's records, on probes that only hold numbers.
class ResolutionTest : public HitTest {
 protected:
  void SetUp() override {
    HitTest::SetUp();
    World::hac = World::tac = World::cat = World::cah = 1;
    hit = AddAttack(Plain());
    a = Victim("1", 0);
    a->team = a->aTeam = 1;
  }
  std::shared_ptr<Probe> Victim(const std::string& id, int x) {
    auto p = std::make_shared<Probe>(id, &w);
    p->team = p->aTeam = 2;
    p->hp = p->mHp = p->mHpRed = 1000;
    Pose(*p, FrameWith({BodyBox(-30, 30)}), x, 600);
    return p;
  }
  // A body record of `a` on `v` whose struck box starts at x1.
  void Record(Obj& v, int x1, int ref = -1, int clashRef = -1) {
    a->aList.emplace_back(ref == -1 ? hit : ref, &v, x1, x1 + 60, x1 + 30, 600, -75, clashRef);
  }
  void Resolve() {
    w.ImplementAttack(*a);
    a->aList.clear();
  }
  int hit = -1;
  std::shared_ptr<Probe> a;
};

TEST_F(ResolutionTest, TheNearestVictimInTheFacedDirectionComesFirst) {
  for (int facing : {0, 1}) {
    auto v1 = Victim("11", 100), v2 = Victim("12", 200), v3 = Victim("13", 300);
    a->facing0 = facing;
    a->aedList.clear();
    a->aedListT.clear();
    Record(*v3, 300);
    Record(*v1, 100);
    Record(*v2, 200);
    Resolve();
    const std::vector<std::string> right{"11", "12", "13"}, left{"13", "12", "11"};
    EXPECT_EQ(a->aedList, facing == 0 ? right : left);
  }
}

TEST_F(ResolutionTest, AFullHitListDropsLaterBodyRecordsButNotAClashBeforeThem) {
  a->f->attackMany = 1;
  auto first = Victim("11", 100), clash = Victim("12", 200), late = Victim("13", 300);
  Record(*first, 100);
  Record(*clash, 200, hit, hit);
  Record(*late, 300);
  Record(*late, 400);
  Resolve();
  EXPECT_TRUE(a->aEnd);
  EXPECT_GT(first->fall, 0);
  EXPECT_GT(clash->hsd, 0);  // parried by its own attack, yet resolved
  EXPECT_EQ(late->hsd, 0);
  EXPECT_EQ(late->hp, 1000);
  EXPECT_EQ(a->aedList, (std::vector<std::string>{"11", "12"}));
}

TEST_F(ResolutionTest, HeavyVictimsFillThreeEntries) {
  auto h1 = Victim("11", 100), h2 = Victim("12", 200);
  h1->weight = h2->weight = 3;
  Record(*h1, 100);
  Resolve();
  EXPECT_EQ(a->aedList.size(), 3u);
  EXPECT_FALSE(a->aEnd);
  Record(*h2, 200);
  Resolve();
  EXPECT_EQ(a->aedList.size(), 6u);
  EXPECT_TRUE(a->aEnd);
}

TEST_F(ResolutionTest, AStrongerClashBreaksThroughOnlyWithin400) {
  Attack strong = Plain(30, 300, 50);
  const int s = AddAttack(strong);
  const int weak = AddAttack(Plain(30, 60, 10));
  for (int dx : {399, 400}) {
    auto v = Victim("11", dx);
    v->facing = 1;
    Record(*v, dx, s, weak);
    Resolve();
    EXPECT_EQ(w.victimG, dx < 400 ? 0 : 1) << dx;
    EXPECT_EQ(v->fall > 0, dx < 400) << dx;
  }
}

TEST_F(ResolutionTest, GuardDecisionFromTheVictimsSide) {
  // Front guard 0.5, back guard 2: a hit from behind reads g1.
  struct Case {
    int victimFacing, brkin0;
    double guard;
  } cases[] = {{1, 0, 0.5}, {0, 0, 2}, {1, 5, 0}};
  for (const Case& c : cases) {
    auto v = Victim("11", 100);
    v->g0 = 0.5;
    v->g1 = 2;
    v->facing = c.victimFacing;
    v->brkin0 = c.brkin0;
    Record(*v, 100);
    a->aedList.clear();
    Resolve();
    EXPECT_EQ(w.victimG, c.guard) << c.victimFacing << " " << c.brkin0;
    EXPECT_EQ(w.backAdd, c.victimFacing == 0 ? 3 : 0);
  }
}

TEST_F(ResolutionTest, AGuardedHitNeverPushesDown) {
  Attack down = Plain();
  down.vy = 12;
  const int d = AddAttack(down);
  for (double guard : {0.0, 1.0}) {
    auto v = Victim("11", 100);
    v->facing = 1;
    v->g0 = guard;
    Record(*v, 100, d);
    a->aedList.clear();
    Resolve();
    EXPECT_EQ(v->vy, guard > 0 ? 0 : 12) << guard;
    EXPECT_EQ(v->vx, guard > 0 ? 5 : 10) << guard;  // a guard halves the push
  }
}

TEST_F(ResolutionTest, ARecordOfAnUnknownAttackIsDropped) {
  auto v1 = Victim("11", 100), v2 = Victim("12", 200);
  Record(*v1, 100, 999);
  Record(*v2, 200);
  Resolve();
  EXPECT_EQ(v1->hp, 1000);
  EXPECT_EQ(v1->fall, 0);
  EXPECT_LT(v2->hp, 1000);
}

TEST_F(ResolutionTest, AnAttackToCatchDoesNothingWhileTheAttackerHoldsSomeone) {
  Attack grab = Plain();
  grab.effect = Attack::effectAttackToCatch;
  const int g = AddAttack(grab);
  auto held = w.CreateObjH("hero", 2);
  a->cat = held.get();
  auto v = Victim("11", 100);
  Record(*v, 100, g);
  Resolve();
  EXPECT_EQ(v->hp, 1000);
  EXPECT_EQ(v->fall, 0);
  a->cat = nullptr;
}

class OfferTest : public HitTest {};

TEST_F(OfferTest, PotionsAreOfferedToPlayersWhoCanUseThem) {
  Attack offerAtk;
  offerAtk.effect = Attack::effectCanBePicked;
  const int offer = AddAttack(offerAtk);
  struct Case {
    int kind, con;
    double hp;
    bool offered;
  } cases[] = {{C::_potion_HP, 0, 1000, false}, {C::_potion_HP, 0, 500, true},
               {C::_potion_HP, -1, 500, false}, {C::_potion_MP, 0, 1000, true}};
  for (const Case& c : cases) {
    auto potion = std::make_shared<ItemProbe>("50", &w);
    potion->type = Spt::ITEM;
    potion->ite_type = C::_itemType_potion;
    potion->sfxGuard = c.kind;
    auto h = w.CreateObjH("hero", 0, c.con);
    h->mHp = 1000;
    h->hp = c.hp;
    potion->aList.emplace_back(offer, h.get(), 0, 0, 0, 0, 0, -1);
    w.ImplementAttack(*potion);
    ASSERT_EQ(h->aList.size(), c.offered ? 1u : 0u) << c.kind << " " << c.con << " " << c.hp;
    if (c.offered) {
      EXPECT_EQ(h->aList[0].a1, Global::atk_pick);
      EXPECT_EQ(h->aList[0].o, potion.get());
    }
  }
}

TEST_F(OfferTest, AHireWithNothingToRecycleMakesAHorse) {
  Attack hireAtk;
  hireAtk.effect = Attack::effectBeHired;
  const int hire = AddAttack(hireAtk);
  Global::sptHash.at("hero")->hasHorse = true;
  auto player = w.CreateObjH("hero", 0, 0);
  auto hireling = w.CreateObjH("hero", 1, -1);
  ASSERT_TRUE(w.objRecy.empty());
  const size_t before = w.obj.size();
  hireling->aList.emplace_back(hire, player.get(), 0, 0, 0, 0, 0, -1);
  w.ImplementAttack(*hireling);
  EXPECT_EQ(hireling->team, 0);
  EXPECT_EQ(hireling->commanderObj, player.get());
  ASSERT_NE(hireling->ownHorse, nullptr);
  EXPECT_EQ(hireling->ownHorse->spt->id, "horse");
  EXPECT_EQ(hireling->ownHorse->horseOwner, hireling.get());
  EXPECT_EQ(hireling->rid, hireling->ownHorse);
  EXPECT_EQ(w.obj.size(), before + 1);

  // A computer character of the player's side is not the one who hires.
  auto other = w.CreateObjH("hero", 1, -1);
  auto ally = w.CreateObjH("hero", 0, -1);
  other->aList.emplace_back(hire, ally.get(), 0, 0, 0, 0, 0, -1);
  w.ImplementAttack(*other);
  EXPECT_EQ(other->team, 1);
}


// Records that catch, mount, heal and lift, between characters of the
// fixture sprite (every slot filled, so it has fall actions).
class GrantTest : public HitTest {
 protected:
  void SetUp() override {
    HitTest::SetUp();
    World::hac = World::tac = World::cat = World::cah = 1;
    AddSprite("global");
  }
  static int Effect(int effect, int hp = 30, int fall = 0, int brk = 0) {
    Attack atk = Plain(hp, fall, brk);
    atk.effect = effect;
    return AddAttack(atk);
  }
  static void Queue(Obj& by, Obj& on, int ref, int x1 = 0) { by.aList.emplace_back(ref, &on, x1, x1, 0, 0, 0, -1); }
  void Resolve(Obj& by) {
    w.ImplementAttack(by);
    by.aList.clear();
  }
};

TEST_F(GrantTest, ACatchHoldsTheVictimAndAMountTakesItsRider) {
  auto c = w.CreateObjH("hero", 1), v = w.CreateObjH("hero", 2);
  Queue(*c, *v, Effect(Attack::effectCatch));
  Resolve(*c);
  EXPECT_EQ(c->cat, v.get());
  EXPECT_EQ(v->cau, c.get());
  EXPECT_EQ(v->brkin, World::brkStart3);
  EXPECT_EQ(v->stun, 2);
  EXPECT_EQ(c->selfStun, 2);

  auto r = w.CreateObjH("hero", 3), m = w.CreateObjH("horse");
  r->facing = 1;
  Queue(*r, *m, Effect(Attack::effectRide));
  Resolve(*r);
  EXPECT_EQ(r->rid, m.get());
  EXPECT_EQ(m->rod, r.get());
  EXPECT_EQ(m->team, 3);
  EXPECT_EQ(m->aTeam, 3);
  EXPECT_EQ(m->facing, 1);
}

TEST_F(GrantTest, AHealGivesTicksUpToItsCeiling) {
  // Ceiling 80% of the base maximum 1000; 30 ticks of 2 HP each.
  const int heal = Effect(Attack::effectHeal, 30, 80);
  struct Case {
    double hp, base;
    int ticks;
  } cases[] = {{500, 1000, 30}, {760, 1000, 21}, {800, 1000, 0}, {-10, 0, 0}};
  for (const Case& c : cases) {
    auto caster = w.CreateObjH("hero", 0), v = w.CreateObjH("hero", 0);
    v->hp = c.hp;
    v->mHp = 1000;
    v->mHpRed = c.base;
    caster->brkOwn = caster.get();
    Queue(*caster, *v, heal);
    Resolve(*caster);
    EXPECT_EQ(v->hp_add, c.ticks) << c.hp << " " << c.base;
    EXPECT_EQ(caster->aedListT.back(), w.clock + 40);
  }
  // Another team is not healed.
  auto caster = w.CreateObjH("hero", 0), enemy = w.CreateObjH("hero", 1);
  enemy->hp = 100;
  enemy->mHpRed = 1000;
  Queue(*caster, *enemy, heal);
  Resolve(*caster);
  EXPECT_EQ(enemy->hp_add, 0);
}

TEST_F(GrantTest, TheLevitationCircleLiftsEachVictimOnce) {
  auto circle = std::make_shared<ItemProbe>("50", &w);
  circle->type = Spt::ITEM;
  circle->dura = 10;
  circle->duraD = 3;
  circle->f->attackMany = 1;
  const int lift = Effect(Attack::effectSinanCircle, 30);
  auto v = w.CreateObjH("hero", 2), late = w.CreateObjH("hero", 2);
  v->hp = v->mHp = late->hp = late->mHp = 1000;
  v->vx = 9;
  Queue(*circle, *v, lift);
  Queue(*circle, *late, lift, 100);  // farther: beyond attackMany
  Resolve(*circle);
  EXPECT_EQ(v->float_, 75);
  EXPECT_EQ(v->vy, -50);
  EXPECT_EQ(v->vx, 3);
  EXPECT_EQ(v->hp, 970);
  EXPECT_EQ(v->hsd, 90);
  EXPECT_EQ(circle->dura, 7);
  EXPECT_EQ(late->float_, 0);
  EXPECT_TRUE(circle->aedList.empty());

  Queue(*circle, *v, lift);  // still floating
  Resolve(*circle);
  EXPECT_EQ(v->hp, 970);
  EXPECT_EQ(circle->dura, 7);
}

}  // namespace
}  // namespace world_test
