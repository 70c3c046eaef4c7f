/*
 * Checks how ObjI objects age, repair, earn money, change sides and end, for ground items,
 * structures, gates and projectiles. A test places an object, sets its counters close to the point
 * of interest, and then runs Step or calls A_hea_sky directly, which saves hundreds of ticks.
 * Several results depend on static state in World and Global, such as bt_money, dig6 and the
 * random position rp, so that state is set just before the call that reads it.
 */
#include <gtest/gtest.h>

#include "CharFixture.h"
#include "content/Items.h"
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"

namespace {

class ItemActions : public CharTest {
 protected:
  // player_fix_money is global and would outlast the test that switches it on, changing what the
  // player's structures earn in later tests.
  void TearDown() override {
    Global::player_fix_money = false;
    CharTest::TearDown();
  }

  std::shared_ptr<ObjI> Add(const std::string& kind, int ai, int x = 800, int y = 0, int team = -1) {
    auto item = world->AddObjI(content::ItemIndex(kind), ai, x, 600, y, 0, team);
    EXPECT_TRUE(item) << kind;
    return item;
  }
};

TEST_F(ItemActions, ALyingItemEndsInStepLMinusOneAndBlinksOnlyThroughSixty) {
  struct Case {
    int lifeTime;
    int removedInStep;
    bool blinks;
  };
  // An item with lifeTime 3 goes in its second step; 1 and 2 both go in the first, as there is no
  // earlier one. Blinking starts when the count arrives at 60, so 61 passes through it while an
  // item starting at 60 is already at 59 after one step.
  for (const Case& c : {Case{1, 1, false}, Case{2, 1, false}, Case{3, 2, false}, Case{60, 59, false},
                        Case{61, 60, true}}) {
    auto item = Add("potion_red", C::_ground);
    item->lifeTime = c.lifeTime;
    bool blinked = false;
    int step = 0;
    while (!item->deleted && step < 100) {
      Step(item);
      ++step;
      blinked = blinked || item->invC == -60;
    }
    EXPECT_EQ(step, c.removedInStep) << c.lifeTime;
    EXPECT_EQ(blinked, c.blinks) << c.lifeTime;
  }
  // A flying item does not age.
  auto flying = Add("potion_red", C::_sky, 800, -3000);
  // On the ground a lifeTime of 2 would end in the first step, so surviving three steps unchanged
  // shows that the count stands still in the air.
  flying->lifeTime = 2;
  for (int k = 0; k < 3; ++k) Step(flying);
  EXPECT_FALSE(flying->deleted);
  EXPECT_EQ(flying->lifeTime, 2);
}

TEST_F(ItemActions, AStructureLeftAloneRepairsOneTwoOrFourPerSixSteps) {
  struct Case {
    const char* label;
    int repair, dig6, dura, dura0, duraFull;
    int after;
  };
  // The counter is raised before it is compared: 299 becomes 300 and repairs nothing, 300 becomes
  // 301 and repairs one. Repair from below stops at dura0, so 999 + 4 ends at 1000. Between dura0
  // and duraFull the gain is one, even at the fastest stage. A ruin (dura0 of 0) and a structure
  // with no dura left gain nothing.
  const Case cases[] = {
      {"300 ticks", 299, 0, 1000, 3000, 3000, 1000},  {"301 ticks", 300, 0, 1000, 3000, 3000, 1001},
      {"601 ticks", 600, 0, 1000, 3000, 3000, 1002},  {"901 ticks", 900, 0, 1000, 3000, 3000, 1004},
      {"other steps", 900, 1, 1000, 3000, 3000, 1000}, {"a ruin", 900, 0, 100, 0, 3000, 100},
      {"spent", 900, 0, 0, 3000, 3000, 0},            {"full", 900, 0, 3000, 3000, 3000, 3000},
      {"above full", 900, 0, 1500, 1000, 2000, 1501}, {"just below full", 900, 0, 999, 1000, 2000, 1000},
  };
  for (const Case& c : cases) {
    auto castle = world->CreateObjI("castle", 1, -1, 800, 0, 600);
    castle->repair = c.repair;
    castle->dura = c.dura;
    castle->dura0 = c.dura0;
    castle->duraFull = c.duraFull;
    // dig6 is set by hand because A_hea_sky is called without a world step; any value but 0 would
    // skip the repair, as the "other steps" case shows.
    World::dig6 = c.dig6;
    castle->A_hea_sky();
    EXPECT_EQ(castle->dura, c.after) << c.label;
    // The count goes up even when nothing was repaired, in a ruin or a full structure too.
    EXPECT_EQ(castle->repair, c.repair + 1) << c.label;
  }
}

TEST_F(ItemActions, StructuresOfAnArmyEarnEvery330StepsButNeverAtZero) {
  struct Case {
    const char* label;
    const char* kind;
    int army;
    int clock;
    bool ruined, fixMoney;
    double earned;
  };
  // Clock 0 is a multiple of 330 too, yet pays nothing. Fixed money stops the income of army 0,
  // the player's; the same castle earns 3 without it.
  const Case cases[] = {
      {"castle at 330", "castle", 1, 330, false, false, 3}, {"castle at 0", "castle", 1, 0, false, false, 0},
      {"castle at 331", "castle", 1, 331, false, false, 0}, {"mine at 660", "mine", 2, 660, false, false, 3},
      {"camp", "camp", 1, 330, false, false, 0},            {"ruined castle", "castle", 1, 330, true, false, 0},
      {"no army", "castle", -1, 330, false, false, 0},      {"player, fixed money", "castle", 0, 330, false, true, 0},
      {"player", "castle", 0, 330, false, false, 3},
  };
  for (const Case& c : cases) {
    World::bt_money.assign(4, 100);
    Global::player_fix_money = c.fixMoney;
    world->clock = c.clock;
    auto s = world->CreateObjI(c.kind, 1, -1, 800, 0, 600);
    s->bt_team = c.army;
    if (c.ruined) s->dura0 = 0;
    s->A_hea_sky();
    double total = 0;
    // Summing over all four armies also catches money paid to the wrong one.
    for (double m : World::bt_money) total += m - 100;
    EXPECT_EQ(total, c.earned) << c.label;
    // Army -1 has no entry in bt_money, so the index is used only where something was earned.
    if (c.earned > 0) {
      EXPECT_EQ(World::bt_money[c.army], 100 + c.earned) << c.label;
    }
  }
}

TEST_F(ItemActions, ACapturedGateOpensForItsOldArmyThenClosesForTheNewOneBlinking) {
  auto castle = world->CreateObjI("castle", 1, -1, 800, 0, 600);
  castle->bt_team = 1;
  auto gate = world->CreateObjI("gate", 1, -1, 1000, 0, 600);
  gate->attachO = castle.get();
  // attachf keeps the gate's first frame, and later frames are counted from it: base + 2 + 2 *
  // army for open, one more for closed.
  gate->attachf = gate->fi;
  gate->bt_team = 1;
  ASSERT_TRUE(gate->inObj);
  const int base = gate->attachf;

  Step(gate);  // still its army: nothing
  EXPECT_TRUE(gate->inObj);

  castle->bt_team = 2;
  castle->team = castle->aTeam = 3;
  Step(gate);
  EXPECT_FALSE(gate->inObj);
  // Still the old army's frame, base + 4: this step only opens the gate. The next one takes over
  // the castle's army and team and closes it, at base + 7.
  EXPECT_EQ(gate->fi, base + 2 + 1 * 2);
  EXPECT_TRUE(Queued(G::sfxWoodBreak));
  EXPECT_EQ(gate->dura, gate->dura0);

  Step(gate);
  EXPECT_TRUE(gate->inObj);
  EXPECT_EQ(gate->fi, base + 2 + 2 * 2 + 1);
  EXPECT_EQ(gate->bt_team, 2);
  EXPECT_EQ(gate->team, 3);
  EXPECT_EQ(gate->invC, -32);

  // A fallen castle has no army: its gate opens and stays open.
  castle->bt_team = -1;
  for (int k = 0; k < 3; ++k) Step(gate);
  EXPECT_FALSE(gate->inObj);
  // The gate keeps army 2, since -1 is not taken over, so it shows that army's open frame, base +
  // 6.
  EXPECT_EQ(gate->fi, base + 2 + 2 * 2);
}

TEST_F(ItemActions, ASpentProjectileWithAnAttackTumbleEndsWithDebrisInTheSameStep) {
  auto shot = Add("blast_arrowrain", C::_bla_sky, 800, -300, 1);
  shot->aEnd = true;
  int pieces = 0;
  for (const auto& p : shot->ag->piece) pieces += p->num;
  // Guards the draw count below, which would prove nothing about debris if the group had no
  // pieces.
  ASSERT_GT(pieces, 0);
  // Read beforehand, because the shot is deleted within the step.
  const int sfxHurt = shot->sfxHurt, sfxBreak = shot->sfxBreak;
  // rp is the position in the random table, so starting from 0 makes it a count of the draws.
  Global::rp = 0;
  Step(shot);
  EXPECT_TRUE(shot->deleted);
  // Three draws for the tumble, then three for each debris piece, and one dust puff.
  EXPECT_EQ(Global::rp, 3 + 3 * pieces);
  EXPECT_EQ(EffectsAt(kDustF), 1);
  EXPECT_TRUE(Queued(sfxHurt));
  EXPECT_TRUE(Queued(sfxBreak));
}

TEST_F(ItemActions, AnExplosionSwitchedOntoALastFrameAtItsDurationGoesAtOnce) {
  TinySprite tiny{"blasts", Spt::ITEM};
  tiny.Group(0).type = C::_itemType_blast;
  tiny.Group(0).ite_dura = 10;
  tiny.AddAction(0, C::_basic, C::_bla_explodeAttack, 1, true, 0, 2);
  tiny.AddAction(0, C::_basic, C::_bla_sky, 1, true, 0, 2);
  // The frame counter dur carries over from flight to explosion. From 2 the shot is removed in the
  // same step; from 1 it reaches 2 and the explosion stays for now.
  for (int dur : {2, 1}) {
    auto shot = std::make_shared<ObjI>(std::to_string(700 + dur), world.get(), tiny.spt, "", 1);
    // Built without AddObjI, so the shot has to be entered in the world's lists and flagged by
    // hand.
    world->objOwned.push_back(shot);
    world->objZ.push_back(shot);
    shot->inObjZ = true;
    shot->SetA(0, C::_basic, C::_bla_sky);
    shot->setAGProperties();
    // These values come after SetA and setAGProperties so that neither call can overwrite them.
    shot->y = -300;
    shot->dur = dur;
    shot->dura = 0;
    Step(shot);
    EXPECT_EQ(shot->deleted, dur == 2) << dur;
    if (dur == 1) {
      EXPECT_EQ(shot->ai, C::_bla_explodeAttack);
      EXPECT_EQ(shot->dur, 2);  // counted on from the flight frame
    }
  }
}

TEST_F(ItemActions, AnExplosionStuckToItsLastVictimFollowsItAtHalfTheOffsetMirrored) {
  auto victim = Make("lucas", 2, -1, 900, 600);
  auto knife = Add("blast_knife", C::_bla_sky, 1000, -150, 1);
  // The last entry is the victim that counts; the unknown id before it must do no harm. aedListT
  // runs parallel and needs as many entries.
  knife->aedList = {"no such id", victim->id};
  knife->aedListT = {world->clock, world->clock};
  knife->aEnd = true;
  Step(knife);
  ASSERT_FALSE(knife->deleted);
  EXPECT_EQ(knife->ai, C::_bla_explodeAttack);
  EXPECT_EQ(knife->attachO, victim.get());
  // The knife is 100 to the right of the victim, and half of that is kept: 900 + 50 = 950. Once
  // the victim faces left the offset changes sign, giving 700 - 50 = 650.
  EXPECT_EQ(knife->attachx, 50);
  EXPECT_DOUBLE_EQ(knife->x, 950);
  EXPECT_DOUBLE_EQ(knife->z, 605);
  EXPECT_FALSE(knife->inObj);  // the explosion frame strikes nothing

  victim->facing = 1;
  victim->x = 700;
  Step(knife);
  EXPECT_DOUBLE_EQ(knife->x, 650);
  EXPECT_EQ(knife->facing, 1 - knife->attachf);

  victim->Delete();
  Step(knife);
  EXPECT_TRUE(knife->deleted);
}

TEST_F(ItemActions, ABrokenProjectileTumblesAwayFromTheWallItLastStruck) {
  // The table's draws are 0.5: the tumble is drawn moving right (0.5) and spinning back.
  for (int wall : {-1, 0, 1}) {
    auto shot = Add("AUTO_THUNDER", C::_bla_sky, 800, -300, 1);
    shot->dura = 0;
    shot->aEnd = true;
    shot->repelVx = wall;
    ASSERT_TRUE(shot->inObj);
    Step(shot);
    ASSERT_FALSE(shot->deleted) << wall;
    EXPECT_EQ(shot->ai, C::_bla_breakHit) << wall;
    // The wall only decides the sign of vx. The spin stays at -22.5 in all three cases, even where
    // the movement is reversed.
    EXPECT_DOUBLE_EQ(shot->vx, wall < 0 ? -0.5 : 0.5) << wall;
    EXPECT_DOUBLE_EQ(shot->vo, -22.5) << wall;  // spun by the drawn direction
    // The tumble starts with full dura and aEnd cleared, so the shot lives on in a new action
    // instead of ending at once.
    EXPECT_EQ(shot->dura, shot->dura0) << wall;
    EXPECT_FALSE(shot->aEnd) << wall;
    EXPECT_FALSE(shot->inObj) << wall;
  }
}

}  // namespace
