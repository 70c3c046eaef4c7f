/*
 * Puts hand-written records into an object's aList, lets ImplementAttack resolve them and reads
 * the effects on both sides: health, fall, speed, hit list, durability, or the links between
 * holder and held. No boxes are compared here: a record's reference picks the attack, its x1 sets
 * its place in the order, and its last value is the clashing attack or -1. Records point at their
 * victims without owning them, so a victim must outlive the call that resolves it. Lists and flags
 * carry over between calls, which is why helpers and loops reset them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HitFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "sprite/Action.h"
#include "sprite/Spt.h"

namespace world_test {
namespace {

// Resolution of an attacker's records, on probes that only hold numbers.
class ResolutionTest : public HitTest {
 protected:
  void SetUp() override {
    HitTest::SetUp();
    // Static members outlast a test, so they are assigned before each one and the results do not
    // depend on what ran earlier.
    World::hac = World::tac = World::cat = World::cah = 1;
    hit = AddAttack(Plain());
    a = Victim("1", 0);
    a->team = a->aTeam = 1;
  }
  // Makes a team 2 probe with 1000 health and a body 30 to either side of x. SetUp also builds the
  // attacker with it and then moves that one to team 1. The caller has to keep the returned
  // pointer, since records hold only a raw one.
  std::shared_ptr<Probe> Victim(const std::string& id, int x) {
    auto p = std::make_shared<Probe>(id, &w);
    p->team = p->aTeam = 2;
    p->hp = p->mHp = p->mHpRed = 1000;
    Pose(*p, FrameWith({BodyBox(-30, 30)}), x, 600);
    return p;
  }
  // A body record of `a` on `v` whose struck box starts at x1.
  void Record(Obj& v, int x1, int ref = -1, int clashRef = -1) {
    // A ref of -1 stands for the plain attack, and a clashRef of -1 makes the record a body hit.
    // The box is 60 wide with x1 + 30 as its middle.
    a->aList.emplace_back(ref == -1 ? hit : ref, &v, x1, x1 + 60, x1 + 30, 600, -75, clashRef);
  }
  // The list is emptied after resolving, so a later call cannot meet old records whose victims
  // have since been destroyed.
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
    // Both passes use the same three ids, so entries kept from the first would spoil the
    // comparison in the second.
    a->aedList.clear();
    a->aedListT.clear();
    // Queued as 300, 100, 200, which matches neither expected order: only sorting by x1 along the
    // faced direction can give 11, 12, 13 facing right and 13, 12, 11 facing left.
    Record(*v3, 300);
    Record(*v1, 100);
    Record(*v2, 200);
    Resolve();
    const std::vector<std::string> right{"11", "12", "13"}, left{"13", "12", "11"};
    EXPECT_EQ(a->aedList, facing == 0 ? right : left);
  }
}

TEST_F(ResolutionTest, AFullHitListDropsLaterBodyRecordsButNotAClashBeforeThem) {
  // Room for one victim. The body hit at 100 fills the list and sets aEnd; the clash at 200 is
  // still resolved and adds "12"; the body records at 300 and 400 are dropped, so late keeps its
  // 1000 health.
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
  // A victim of weight 3 is entered three times. The list is not cleared between the two calls, so
  // it grows from 3 to 6 entries; 3 leave the attacker active and 6 end it.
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
  // The bound is strict: at 399 the stronger attack goes through, with victimG 0 and a fall; at
  // 400 the weaker attack still parries it, with victimG 1 and no fall.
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
    // The attacker is at x 0 and the victim at 100. Facing 1 looks back at the attacker and reads
    // g0, 0.5; facing 0 shows its back and reads g1, 2. A brkin0 of 5 takes the guard down to 0 in
    // spite of g0.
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
    // victimG and backAdd are left in the world by the hit just resolved, so they must be read
    // before the next Resolve. A hit from behind also sets backAdd to 3.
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
    // Turned toward the attacker, so that g0, the value under test, is the guard that gets read.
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
  // No attack is registered as 999. The record is nearer and so comes first, which shows that
  // dropping it does not stop the one behind it.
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
  // a is a fixture member while held is local, so the pointer is not left behind.
  a->cat = nullptr;
}

TEST_F(ResolutionTest, SpreadingFireNeedsABurningCharacterAndAVictimStillUp) {
  Attack spread = Plain();
  spread.type = World::sfxTypeFireInfect;
  const int burn = AddAttack(spread);
  // A fire of 2 is enough to spread and 1 is not. A hurt of -1 leaves the victim in its starting
  // action; other values put it into that hurt action.
  struct Case {
    const char* what;
    int fire, hurt;
    int victimType;
    bool struck;
  } cases[] = {{"burning attacker", 2, -1, Spt::HUMAN, true},
               {"attacker barely burning", 1, -1, Spt::HUMAN, false},
               {"victim lying", 2, C::_lie, Spt::HUMAN, false},
               {"victim burning down", 2, C::_fall_fire, Spt::HUMAN, false},
               {"victim not a character", 2, -1, Spt::ITEM, false}};
  for (const Case& c : cases) {
    a->fire = c.fire;
    auto v = Victim("12", 100);
    v->type = c.victimType;
    if (c.hurt >= 0) v->SetA(C::_nor, C::_hurt, c.hurt);
    Record(*v, 100, burn);
    Resolve();
    EXPECT_EQ(v->hp < 1000, c.struck) << c.what;
    // The victim's id is "12" in every pass, so the hit list and aEnd must not carry over from a
    // case that struck.
    a->aedList.clear();
    a->aedListT.clear();
    a->aEnd = false;
  }
}

TEST_F(ResolutionTest, ARebounderTurnsBackFromWhatItRunsIntoAndSlows) {
  auto rebound = std::make_shared<Action>();
  rebound->special = C::_spec_reboundVx;
  // At 80 and 50 the speed is halved, and vy becomes -50 or -40. At 30 it is only reversed and vy
  // stays 0. The sign flips only if the victim lies ahead: 80 becomes -40 against x 100 but 40
  // against x -100.
  struct Case {
    const char* what;
    double vx;
    int victimX;
    double vxAfter, vyAfter;
  } cases[] = {{"fast into one ahead", 80, 100, -40, -50},
               {"fast past one behind", 80, -100, 40, -50},
               {"medium into one ahead", 50, 100, -25, -40},
               {"slow into one ahead", 30, 100, -30, 0}};
  for (const Case& c : cases) {
    a->a = rebound;
    // Resolving overwrites both speeds, so each case sets them again.
    a->vx = c.vx;
    a->vy = 0;
    auto v = Victim("13", c.victimX);
    Record(*v, c.victimX);
    Resolve();
    EXPECT_DOUBLE_EQ(a->vx, c.vxAfter) << c.what;
    EXPECT_DOUBLE_EQ(a->vy, c.vyAfter) << c.what;
    a->aedList.clear();
    a->aedListT.clear();
    a->aEnd = false;
  }
}

// A projectile's durability as it strikes: worn by what it meets, broken
// against another projectile, spent and ended, or turned back.
class ProjectileTest : public ResolutionTest {
 protected:
  // A team 1 projectile. dura is the durability left, dura0 the full amount, half of which is
  // taken from a projectile it meets, and duraD the wear from a victim of weight 1.
  std::shared_ptr<ItemProbe> Blast(const std::string& id, int x, int dura, int dura0 = 20, int duraD = 2) {
    auto p = std::make_shared<ItemProbe>(id, &w);
    p->type = Spt::ITEM;
    p->team = p->aTeam = 1;
    p->hp = p->mHp = 1000;
    p->useAb = true;
    p->dura = dura, p->dura0 = dura0, p->duraD = duraD;
    Pose(*p, FrameWith({BodyBox(-10, 10)}), x, 600);
    return p;
  }
  // Hides the base fixture's Resolve() in these tests, so attacker, victim and attack are always
  // passed in. The one record is both queued and cleared here.
  void Resolve(Obj& by, Obj& on, int ref, int clashRef = -1, int x1 = 100) {
    by.aList.emplace_back(ref, &on, x1, x1 + 60, x1 + 30, 600, -75, clashRef);
    w.ImplementAttack(by);
    by.aList.clear();
  }
};

TEST_F(ProjectileTest, TwoBreakingProjectilesTakeHalfTheOthersFullDurability) {
  auto p = Blast("20", 0, 10, 20), q = Blast("21", 100, 8, 12);
  q->team = q->aTeam = 2;
  // A single record wears both sides: p loses 12 / 2 = 6 and keeps 4, q loses 20 / 2 = 10 and ends
  // at -2, not held at zero. Since p survives, it stays at x 0.
  Resolve(*p, *q, hit);
  EXPECT_EQ(p->dura, 4);
  EXPECT_EQ(q->dura, -2);
  EXPECT_DOUBLE_EQ(p->x, 0);

  // Both spent: they meet halfway.
  auto r = Blast("22", 0, 5, 20), t = Blast("23", 100, 5, 20);
  t->team = t->aTeam = 2;
  // Each loses 20 / 2 = 10 from 5, so neither survives and both move to (0 + 100) / 2 = 50.
  Resolve(*r, *t, hit);
  EXPECT_DOUBLE_EQ(r->x, 50);
  EXPECT_DOUBLE_EQ(t->x, 50);
}

TEST_F(ProjectileTest, WearOnCharactersAndTheEndOfASpentProjectile) {
  Attack strong = Plain(30);
  const int parry = AddAttack(strong);
  // Wear on a body is duraD times weight: 10 - 2 * 1 = 8 and 10 - 2 * 3 = 4. When 2 - 2 would
  // leave nothing, a body hit keeps 1 and sets aEnd, while a parry takes the durability to 0.
  struct Case {
    const char* what;
    int dura;
    double weight;
    int clash;
    int duraAfter;
    bool ended;
  } cases[] = {{"light victim", 10, 1, -1, 8, false},
               {"heavy victim", 10, 3, -1, 4, false},
               {"spent on a body: one left to burst", 2, 1, -1, 1, true},
               {"spent by a parry: nothing left", 10, 1, parry, 0, true}};
  for (const Case& c : cases) {
    auto p = Blast("24", 0, c.dura);
    auto v = Victim("14", 100);
    v->weight = c.weight;
    Resolve(*p, *v, hit, c.clash);
    EXPECT_EQ(p->dura, c.duraAfter) << c.what;
    EXPECT_EQ(p->aEnd, c.ended) << c.what;
  }
}

TEST_F(ProjectileTest, AnUnguardableProjectileThatSurvivesGoesThroughTheGuard) {
  Attack pierce = Plain(30);
  pierce.brk = World::brkNotGuardable;
  const int ref = AddAttack(pierce);
  for (int brk : {World::brkNotGuardable, 10}) {
    // Changes the registered attack, which is what the record's reference leads to; the local
    // pierce is not consulted again.
    Global::attack[ref]->brk = brk;
    auto p = Blast("25", 0, 10);
    auto v = Victim("15", 100);
    v->g0 = v->g1 = 1;
    Resolve(*p, *v, ref);
    // The victim's guard is 1 on both sides. With brk 10 it lets 3 of the 30 damage through,
    // leaving 997; the unguardable attack does its full 30, leaving 970.
    EXPECT_EQ(v->hp, brk == 10 ? 997 : 970) << brk;
  }
}

TEST_F(ProjectileTest, AReboundableProjectileParriedByACharacterIsTurnedBackNotEnded) {
  const int parry = AddAttack(Plain(30));
  auto p = Blast("26", 0, 10);
  p->reboundable = true;
  auto v = Victim("16", 100);
  Resolve(*p, *v, hit, parry);
  EXPECT_FALSE(p->aEnd);

  // Guard-broken when the step began: it cannot turn the projectile back.
  auto q = Blast("27", 0, 10);
  q->reboundable = true;
  auto broken = Victim("17", 100);
  // The sole difference from the first half, where the same parry leaves aEnd false.
  broken->brkin0 = 5;
  Resolve(*q, *broken, hit, parry);
  EXPECT_TRUE(q->aEnd);
}

class OfferTest : public HitTest {};

TEST_F(OfferTest, PotionsAreOfferedToPlayersWhoCanUseThem) {
  Attack offerAtk;
  offerAtk.effect = Attack::effectCanBePicked;
  const int offer = AddAttack(offerAtk);
  // A health potion is offered to a player at 500 of 1000 but not at full health, and not to a
  // character whose con is -1. The other kind is offered even at full health.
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
    // For a potion, sfxGuard holds which kind it is.
    potion->sfxGuard = c.kind;
    auto h = w.CreateObjH("hero", 0, c.con);
    h->mHp = 1000;
    h->hp = c.hp;
    potion->aList.emplace_back(offer, h.get(), 0, 0, 0, 0, 0, -1);
    w.ImplementAttack(*potion);
    ASSERT_EQ(h->aList.size(), c.offered ? 1u : 0u) << c.kind << " " << c.con << " " << c.hp;
    if (c.offered) {
      // The offer turns the record round: the potion's record on the character becomes one in the
      // character's own list, with the pick attack as a1 and the potion as its target.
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
  // With an object to recycle, the horse need not be a new one and the count below would not have
  // to grow.
  ASSERT_TRUE(w.objRecy.empty());
  // Taken after both characters exist, so the horse alone accounts for the added one.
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
  // Registers an attack with the given effect and returns its reference. The effect decides how
  // the numbers are read: for a heal, hp is the count of ticks and fall the ceiling in percent;
  // for the levitation circle, hp is the damage.
  static int Effect(int effect, int hp = 30, int fall = 0, int brk = 0) {
    Attack atk = Plain(hp, fall, brk);
    atk.effect = effect;
    return AddAttack(atk);
  }
  // The box and hit point are zero except for x1, which serves to order the records.
  static void Queue(Obj& by, Obj& on, int ref, int x1 = 0) { by.aList.emplace_back(ref, &on, x1, x1, 0, 0, 0, -1); }
  void Resolve(Obj& by) {
    w.ImplementAttack(by);
    by.aList.clear();
  }
};

TEST_F(GrantTest, ACatchHoldsTheVictimAndAMountTakesItsRider) {
  auto c = w.CreateObjH("hero", 1), v = w.CreateObjH("hero", 2);
  // A catch links both ways, cat on the holder and cau on the held, and stuns both by 2.
  Queue(*c, *v, Effect(Attack::effectCatch));
  Resolve(*c);
  EXPECT_EQ(c->cat, v.get());
  EXPECT_EQ(v->cau, c.get());
  EXPECT_EQ(v->brkin, World::brkStart3);
  EXPECT_EQ(v->stun, 2);
  EXPECT_EQ(c->selfStun, 2);

  auto r = w.CreateObjH("hero", 3), m = w.CreateObjH("horse");
  // Team 3 and facing 1 are given to the rider alone; the mount has to take them over from it.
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
  // The ceiling is 800. From 500, 30 ticks reach only 560, so all are given. From 760, 40 are
  // missing: 40 / 2 + 1 = 21 ticks. At 800 there is nothing to give, and a victim at -10 with a
  // base of 0 gets none either.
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
    // The entry is made even when no tick was given, with a time 40 ahead of the clock.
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
  // The circle does not enter its victims in the hit list, so below it is the victim's float_ that
  // prevents a second lift, further damage and wear.
  EXPECT_TRUE(circle->aedList.empty());

  Queue(*circle, *v, lift);  // still floating
  Resolve(*circle);
  EXPECT_EQ(v->hp, 970);
  EXPECT_EQ(circle->dura, 7);
}

}  // namespace
}  // namespace world_test
