/*
 * Drives the story side of World through single calls and single director steps, then checks the
 * exact state left behind. Spawn tests hand a StoryObj to a character or to the world and read
 * back position, side, level, mount and group counts. Director tests put a Story of a few bars in
 * Global::storyChosen and count steps against bar_i, storyEffect, storyWalk and winWaitC. Scene
 * tests cast actors, hand out moves and run an actor's own DramaAI by hand, since stepping the
 * director does not do so here. The fixture's SetUp must run first because the mode, the limits
 * and the sprites live in globals or in `w`.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sprite/Frame.h"
#include "sprite/Pt.h"
#include "sprite/Action.h"
#include "sprite/Spt.h"
#include "stage/Story.h"
#include "world/ManList.h"
#include "world/World.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

// The ids are in order of preference: Reborn below takes the front one, while World::AddStoryObj
// may go further down the list.
std::shared_ptr<StoryObj> Entry(std::vector<std::string> ids, int grp = 0) {
  auto e = std::make_shared<StoryObj>();
  e->id = std::move(ids);
  e->grp = grp;
  return e;
}

// A story world: stage bounds 0..4000, depth 200..1400, no construction step.
class StoryTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // These globals outlive a test. Some tests switch to mission or training mode, and setting
    // both here again undoes that for the next one.
    Global::storyMode = true;
    Global::playing_mode = C::mode_story;
    w.bg = AddBg("story_bg", 2000, 800);
    // With current, starting and target limits equal the director has nothing to move, so a limit
    // shifts only when a test gives it a new target.
    w.left = w.leftFrom = w.leftTarget = 0;
    w.right = w.rightFrom = w.rightTarget = 4000;
    w.sclX = 1000;
    w.sclX2 = 1960;
    AddSprite("lucas");
    AddSprite("drew");
    AddSprite("giggs")->mHp = 300;
    auto soldier = AddSprite("z_sol");
    soldier->isSoldier = true;
    // Feeds the reserve count: a soldier with times 3 returns twice, and at soldierQ 2 that books
    // 2 * 2 = 4.
    soldier->soldierQ = 2;
    // Riders need the riding group (4): copies of the standing group.
    while (soldier->actionGroup.size() <= C::_rid) {
      // The loop ends at C::_rid + 1 groups, which makes the index C::_rid itself valid.
      soldier->actionGroup.push_back(std::make_shared<ActionGroup>(*soldier->actionGroup[0]));
    }
    AddSprite("horse", Spt::HORSE);
    AddSprite("horse_monster", Spt::HORSE);
    AddSprite("horse_triceratops", Spt::HORSE);
  }

  // A character of `entry` set up for its first appearance (or a return).
  std::shared_ptr<ObjH> Reborn(const std::shared_ptr<StoryObj>& entry, bool first = true) {
    // Goes round AddStoryObj on purpose: no choice of id and no group count, just the set-up of
    // one character. It starts on team 1, and a hireling's entry moves it to team 0.
    auto h = w.CreateObjH(entry->id->front(), 1, -1, -1, 0, 0, 0, "");
    // StoryObjReborn is passed only `first` and reads the entry from here, so this has to be set
    // before the call.
    h->storyO = entry;
    h->StoryObjReborn(first);
    return h;
  }

  // The player's hero in participant slot 0.
  std::shared_ptr<ObjH> Player(const std::string& sprite = "lucas") {
    auto h = w.CreateObjH(sprite, 0, 0, 0, 500, 600, 0, "");
    auto& slot = *Global::manlist[0];
    slot.exist = true;
    slot.team = 0;
    // A bare pointer: the slot does not keep the hero alive. Tests that drop the returned handle
    // rely on the world's own lists for that.
    slot.mlo = h.get();
    return h;
  }

  // Makes `n` empty bars and chooses them as the current story. The choice is global, so a second
  // World made in a test plays the same bars.
  std::shared_ptr<Story> Bars(size_t n) {
    auto story = std::make_shared<Story>();
    for (size_t k = 0; k < n; ++k) story->bar.push_back(std::make_shared<StoryBar>());
    Global::storyChosen = story;
    return story;
  }

  // Runs the director alone. Characters do not act between steps, so a test that needs a move
  // carried out or a foe beaten does it by hand.
  void Steps(int n) {
    for (int k = 0; k < n; ++k) w.RunStoryDirector();
  }

  World w;
};

// ---- Spawn set-up

TEST_F(StoryTest, AnEnemyEntersFromItsBoundOrFromOneChosenByADraw) {
  struct Case {
    int x, x1, facing;
    bool first;
    int wantX;
  };
  // x1 replaces x only on a first appearance and only when it is not 0. The sign of the chosen
  // value picks the bound, and 350 is then added outwards: 0 + 500 - 350 = 150, 4000 - 500 + 350 =
  // 3850, 4000 - 200 + 350 = 4150.
  const Case cases[] = {
      {500, 0, 0, true, 150},        // from the left bound, 350 outside it
      {-500, 0, 1, true, 3850},      // from the right bound
      {500, -200, 1, true, 4150},    // x1 on the first appearance
      {500, -200, 1, false, 150},    // x on a return
  };
  for (const auto& c : cases) {
    auto e = Entry({"z_sol"});
    e->x = c.x;
    e->x1 = c.x1;
    e->facing = c.facing;
    auto h = Reborn(e, c.first);
    EXPECT_EQ(h->ix, c.wantX) << c.x << " " << c.x1 << " " << c.first;
    EXPECT_EQ(h->facing, c.facing);
    EXPECT_EQ(h->team, 1);
    EXPECT_TRUE(h->outerBound);
    EXPECT_EQ(h->classlevel, -40);
    // z 0 and zr 0: a random depth 200 inside the depth bounds.
    EXPECT_GE(h->iz, 400);
    EXPECT_LE(h->iz, 1200);
  }
  auto e = Entry({"z_sol"});
  // With -99 the side is drawn, so either outcome is accepted, but facing and bound must agree: 0
  // goes with 0 - 350, 1 with 4000 + 350.
  e->facing = -99;
  e->z = 1300;
  // A spread of 500 on 1300 could reach 1800. The depth bound of 1400 caps it, and the spread must
  // not take it below 1300.
  e->zr = 500;
  auto h = Reborn(e);
  EXPECT_TRUE((h->facing == 0 && h->ix == -350) || (h->facing == 1 && h->ix == 4350)) << h->facing << " " << h->ix;
  EXPECT_LE(h->iz, 1400);
  EXPECT_GE(h->iz, 1300);
}

TEST_F(StoryTest, AHirelingKneelsOnThePlayersSideNamedByItsLives) {
  struct Case {
    const char* sprite;
    int lives;
    const char* name;
  };
  // A hero keeps its name and shows a count from 3 lives on; a soldier has no name and shows its
  // count from 2 on.
  const Case cases[] = {{"drew", 2, "drew"}, {"drew", 3, "drew x 3"}, {"z_sol", 2, "x 2"}, {"z_sol", 1, ""}};
  for (const auto& c : cases) {
    auto e = Entry({c.sprite});
    e->toHire = true;
    e->times = c.lives;
    e->x = 400;
    auto h = Reborn(e);
    EXPECT_EQ(h->displayName, c.name);
    EXPECT_EQ(h->horseLife, c.lives);
    // The two team fields differ on purpose: the hireling stands on the player's side while aTeam
    // still holds the enemy's 1.
    EXPECT_EQ(h->team, 0);
    EXPECT_EQ(h->aTeam, 1);
    EXPECT_EQ(h->ai, C::_kneel);
    EXPECT_EQ(h->invC, -120);
    // The entry's x is used as it stands, without the 350 that an enemy is set outside the bound.
    EXPECT_EQ(h->ix, 400);
  }
}

TEST_F(StoryTest, AnEnemyCopyOfThePlayersHeroLooksDifferent) {
  Player("lucas");
  auto copy = Reborn(Entry({"lucas"}));
  EXPECT_EQ(copy->app, "d");
  auto other = Reborn(Entry({"drew"}));
  EXPECT_EQ(other->app, "0");
  // An appearance given by the entry wins over the "d" that a clash with the player's hero would
  // bring.
  auto given = Entry({"lucas"});
  given->a = "c";
  EXPECT_EQ(Reborn(given)->app, "c");
}

TEST_F(StoryTest, ABossGetsItsLevelByTheActReachedAndHitPointsForItsSmallSprite) {
  Global::playing_mode = C::mode_mission;
  Global::storyLevel = 5;
  Global::act_reached = 5;
  // Being a boss hangs on the group, not the sprite: the same "giggs" in group 1 below stays at
  // storyLevel 5, while this one gets 6.
  w.grpForBoss[5] = true;
  auto boss = Entry({"giggs"}, 5);
  boss->x = 300;
  auto h = Reborn(boss);
  EXPECT_DOUBLE_EQ(h->lv, 6);
  EXPECT_EQ(h->displayName, "BOSS");
  // A plain character raised to level 6 supplies the expected hit points, so the check holds the
  // doubling without repeating how hit points grow by level.
  auto ref = w.CreateObjH("giggs", 1);
  ref->SetLevel(6);
  EXPECT_DOUBLE_EQ(h->hp, 2 * ref->mHp);
  EXPECT_DOUBLE_EQ(h->mHp, h->hp);
  auto plain = Reborn(Entry({"giggs"}, 1));
  EXPECT_DOUBLE_EQ(plain->lv, 5);
  auto endless = Entry({"drew"});
  // An entry's mmp sets the maximum and also lifts the regeneration to a practically endless
  // amount.
  endless->mmp = 3000;
  auto e = Reborn(endless);
  EXPECT_DOUBLE_EQ(e->mMp, 3000);
  EXPECT_DOUBLE_EQ(e->mp_add, 99999999);
}

TEST_F(StoryTest, MountCodesGiveOwnedOrFreeMountsAndPaceTheMonsters) {
  auto free = Entry({"z_sol"});
  // "p" gives a mount that is ridden but not owned: rid and rod link the two, ownHorse stays null.
  // "o" below sets ownHorse and horseOwner as well.
  free->h = "p";
  auto rider = Reborn(free);
  ASSERT_NE(rider->rid, nullptr);
  EXPECT_EQ(rider->rid->spt->id, "horse");
  EXPECT_EQ(rider->rid->horseLife, 4);
  EXPECT_EQ(rider->ownHorse, nullptr);
  EXPECT_EQ(rider->rid->rod, rider.get());
  EXPECT_EQ(rider->rid->team, 1);
  EXPECT_EQ(rider->agi, C::_rid);

  auto owned = Entry({"z_sol"});
  owned->h = "o";
  auto o = Reborn(owned);
  ASSERT_NE(o->ownHorse, nullptr);
  EXPECT_EQ(o->ownHorse->horseOwner, o.get());
  EXPECT_EQ(o->ownHorse->app, "a");

  Global::playing_mode = C::mode_training;
  auto monster = Entry({"z_sol"});
  monster->h = "pm";
  w.total_dragon = 3;
  // Monsters are spaced by the clock. At 1219, 219 after the last one, the rider gets a plain
  // horse; at 1440, 440 after it, a monster comes and its time becomes the new mark.
  w.last_dragon_time = 1000;
  w.clock = 1219;
  EXPECT_EQ(Reborn(monster, false)->rid->spt->id, "horse");
  w.clock = 1220 + 220;
  auto late = Reborn(monster, false);
  EXPECT_EQ(late->rid->spt->id, "horse_monster");
  EXPECT_EQ(late->ownHorse, late->rid);  // a return in a training stage owns its mount
  EXPECT_EQ(w.last_dragon_time, 1440);
}

// ---- Spawns and groups

TEST_F(StoryTest, ASpawnPassesOverHeroesAlreadyFightingForThePlayer) {
  Player("lucas");
  auto e = Entry({"lucas", "drew", "z_sol"});
  w.AddStoryObj(e);
  // A spawn is appended to objZ, so back() is the character just made; the cast holds because
  // AddStoryObj makes characters.
  auto first = std::static_pointer_cast<ObjH>(w.objZ.back());
  EXPECT_EQ(first->spt->id, "drew");
  EXPECT_EQ(first->storyO, e);
  EXPECT_TRUE(w.grpAlive[0]);
  // Puts a "drew" on the player's side too, which leaves "z_sol" as the first id of the entry that
  // is still free.
  w.CreateObjH("drew", 0, -1, -1, 300, 600, 0, "");
  w.AddStoryObj(e);
  EXPECT_EQ(w.objZ.back()->spt->id, "z_sol");
  // Every id present: the last is taken anyway.
  w.AddStoryObj(Entry({"lucas", "drew"}));
  EXPECT_EQ(w.objZ.back()->spt->id, "drew");
}

TEST_F(StoryTest, ASpawnReusesARecycledCharacterWithItsId) {
  auto old = w.CreateObjH("lucas", 1);
  // A copy, not a reference: the same object is set up anew below, and the check needs the id it
  // had before.
  const std::string id = old->id;
  // The character must leave both live lists before it goes to the recycling list. `old` keeps a
  // handle so that the test can tell reuse from a new object.
  w.RemoveObjFromObjAndObjZ(old.get());
  w.AddObjToObjRecy(old.get());
  w.AddStoryObj(Entry({"z_sol"}));
  EXPECT_TRUE(w.objRecy.empty());
  ASSERT_EQ(w.objZ.size(), 1u);
  EXPECT_EQ(w.objZ[0], old);
  EXPECT_EQ(old->id, id);
  EXPECT_EQ(old->spt->id, "z_sol");
  EXPECT_TRUE(old->inObj);
  EXPECT_EQ(w.objHash.at(id), old);
  EXPECT_FALSE(old->deleted);
}

TEST_F(StoryTest, AFallenBossEndsItsFollowersInStoryStagesOnly) {
  for (int mode : {C::mode_story, C::mode_mission}) {
    // A fresh world per mode, so that group counts and fallen bosses of one round do not reach the
    // next.
    World v;
    v.bg = w.bg;
    v.right = 4000;
    Global::playing_mode = mode;
    v.grpForBoss[5] = true;
    auto boss = Entry({"giggs"}, 5);
    boss->bossGrp = 5;
    auto follower = Entry({"z_sol"}, 3);
    // bossGrp ties the follower to the boss's group 5 although it counts in its own group 3, whose
    // reserve is booked below.
    follower->bossGrp = 5;
    v.grpAlive[5] = true;
    v.AddStoryObj(boss);
    v.AddStoryObj(follower);
    auto b = v.objZ[0], f = v.objZ[1];
    v.grpReserved[3] = 8;
    // Beaten by hand: no hit points and no spawn entry. The two checks are then called directly,
    // the count of the living before the boss's effect.
    b->hp = 0;
    b->storyO = nullptr;
    v.CheckEnemyAlive();
    v.CheckBossEffect();
    EXPECT_EQ(v.grpReserved[3], 0);
    // The reserve is emptied in both modes, but the follower already on the field falls only in a
    // story stage.
    EXPECT_EQ(f->hp > 0, mode == C::mode_mission) << mode;
    // With the boss gone its followers spawn no more.
    const size_t n = v.objZ.size();
    v.AddStoryObj(follower);
    EXPECT_EQ(v.objZ.size(), n);
  }
}

// ---- The director

TEST_F(StoryTest, TheLeftLimitTakesAQuarterAtOnceThenSevenAStep) {
  w.leftTarget = 2000;
  // The full reserve is still to come, so only about a quarter of the way to 2000 is opened: 496.
  w.grpReserved_total_begin = w.grpReserved_total = 40;
  Steps(1);
  EXPECT_EQ(w.leftTarget2, 496);
  EXPECT_EQ(w.left, 7);
  Steps(70);
  // 71 steps of 7 would make 497; the limit stops at the interim target instead of passing it.
  EXPECT_EQ(w.left, 496);
  w.grpReserved_total = 0;
  Steps(1);
  EXPECT_EQ(w.leftTarget2, 2000);
  // With no reserve left the whole way is open, and the limit goes on from 496 by 7.
  EXPECT_EQ(w.left, 503);
}

TEST_F(StoryTest, AMissionsLeftLimitWaitsForTheView) {
  Global::playing_mode = C::mode_mission;
  w.leftTarget = 2000;
  // The boundary case: at 500 the left limit is held, at 501 it starts to move.
  w.sclX = 500;
  Steps(3);
  EXPECT_EQ(w.left, 0);
  w.sclX = 501;
  Steps(1);
  EXPECT_EQ(w.left, 7);
  w.rightTarget = 3000;
  Steps(1);
  // The right limit moves by the same 7, downwards from 4000.
  EXPECT_EQ(w.right, 3993);
}

TEST_F(StoryTest, AWalkLastsFortyFiveStepsAndHoldsEffectsForFifteen) {
  auto story = Bars(1);
  story->bar[0]->walk = "right";
  story->bar[0]->effect = "blink";
  Steps(1);
  EXPECT_EQ(w.storyWalk, 45);
  EXPECT_TRUE(w.inputIgnored);
  EXPECT_EQ(w.storyEffect, 6025);
  // The walk falls from 45 to 30 here while the effect stands still. The next step takes the walk
  // to 29 and is the first to count the effect down.
  Steps(15);
  EXPECT_EQ(w.storyEffect, 6025);
  Steps(1);
  EXPECT_EQ(w.storyEffect, 6024);
  Steps(28);
  EXPECT_EQ(w.storyWalk, 1);
  EXPECT_TRUE(w.inputIgnored);
  Steps(1);
  EXPECT_EQ(w.storyWalk, 0);
  EXPECT_FALSE(w.inputIgnored);
  EXPECT_EQ(w.goGoGo, 0);
}

TEST_F(StoryTest, AWalkEndingInASceneKeepsTheActorsMoving) {
  w.playingDrama = true;
  // Outside a scene the end of a walk gives input back, as the test above shows. During a scene it
  // must stay ignored, or the player could steer.
  w.inputIgnored = true;
  w.storyWalk = 1;
  Steps(1);
  EXPECT_EQ(w.storyWalk, 0);
  EXPECT_TRUE(w.inputIgnored);
}

TEST_F(StoryTest, TheCurseOfThunderStrikesOneStepAfterItsBarThenEvery240) {
  auto item = AddSprite("item", Spt::ITEM);
  auto bolt = std::make_shared<ActionGroup>(*item->actionGroup[0]);
  // The added group is a copy of group 0 under the name "auto_thunder", with index 1 matching its
  // place in the list.
  bolt->name = "auto_thunder";
  bolt->index = 1;
  item->actionGroup.push_back(bolt);
  Player();
  auto story = Bars(1);
  story->bar[0]->effect = "curse_of_thunder";
  // Counts items on team 1, so the player's hero is left out; the director is expected to leave
  // earlier bolts in objZ.
  auto bolts = [&] {
    int n = 0;
    for (const auto& o : w.objZ) n += dynamic_cast<ObjI*>(o.get()) && o->team == 1;
    return n;
  };
  Steps(1);
  EXPECT_EQ(w.storyEffect, 10500);
  EXPECT_EQ(bolts(), 0);
  Steps(1);
  EXPECT_EQ(bolts(), 1);
  // The first bolt came at step 2. Steps 3 to 241 bring none, and step 242 brings the next, 240
  // after the first.
  Steps(239);
  EXPECT_EQ(bolts(), 1);
  Steps(1);
  EXPECT_EQ(bolts(), 2);
}

TEST_F(StoryTest, AHurriedEffectDropsFasterAndATitleJumpsToItsEnd) {
  w.quickSkip = true;
  // The hurried rate is 5 a step. The values further down differ: 7110 goes straight to 7101 and
  // 4100 to 4015.
  w.storyEffect = 7159;
  Steps(1);
  EXPECT_EQ(w.storyEffect, 7154);
  Steps(1);
  EXPECT_EQ(w.storyEffect, 7149);
  w.storyEffect = 7110;
  Steps(1);
  EXPECT_EQ(w.storyEffect, 7101);
  w.storyEffect = 4100;
  Steps(1);
  EXPECT_EQ(w.storyEffect, 4015);
  // Five less would be 1997, in another effect's range. The count stops at 2001 first, then clears
  // to 0 and ends the hurry.
  w.storyEffect = 2002;
  Steps(1);
  EXPECT_EQ(w.storyEffect, 2001);
  Steps(1);
  EXPECT_EQ(w.storyEffect, 0);
  EXPECT_FALSE(w.quickSkip);
}

TEST_F(StoryTest, StoryEndWinsAtOnceAndALossIsFinal79StepsLater) {
  auto story = Bars(1);
  story->bar[0]->effect = "storyend";
  w.ff = true;
  Steps(1);
  EXPECT_EQ(w.winWaitC, 81);
  EXPECT_EQ(w.winTeam, 0);
  EXPECT_FALSE(w.ff);

  World v;
  // Without a story `v` and `r` run no bars, so what they show comes from the check of the
  // player's side alone.
  Global::storyChosen = nullptr;
  auto mate = v.CreateObjH("drew", 0, -1, -1, 500, 600, 0, "");
  mate->hp = 100;
  v.need_check_human = true;
  v.RunStoryDirector();
  EXPECT_EQ(v.winWaitC, 1);
  EXPECT_FALSE(v.need_check_human);
  EXPECT_DOUBLE_EQ(mate->hp, 0);
  // The loss counts up from 1 to 79, then jumps to 81, the value a win gets at once. Only then is
  // winTeam set.
  for (int k = 0; k < 78; ++k) v.RunStoryDirector();
  EXPECT_EQ(v.winWaitC, 79);
  v.RunStoryDirector();
  EXPECT_EQ(v.winWaitC, 81);
  EXPECT_EQ(v.winTeam, -2);

  // A reserve hero still waiting: no loss.
  World r;
  // One waiting hero is enough to answer the check without starting the loss count.
  r.mliOurBackup.push_back(1);
  r.need_check_human = true;
  r.RunStoryDirector();
  EXPECT_EQ(r.winWaitC, 0);
  EXPECT_FALSE(r.need_check_human);
}

TEST_F(StoryTest, ABarSpawnsItsWaveWithReserveAndWaitsForIt) {
  auto story = Bars(2);
  auto e = Entry({"z_sol"}, 2);
  e->times = 3;
  e->ratio = std::vector<double>{1.6, 0.5};
  e->x = 500;
  // No sprite has this id, so nothing can appear. Its five lives must stay out of the reserve, or
  // the total at the start would not be 4.
  auto missing = Entry({"nobody"}, 4);
  missing->times = 5;
  story->bar[0]->obj = std::vector<std::shared_ptr<StoryObj>>{e, missing};
  story->bar[1]->effect = "blink";
  w.human_num = 1;
  Steps(1);
  // floor(1.6) + floor(0.5) = 1 character, returning twice at soldierQ 2.
  EXPECT_EQ(w.objZ.size(), 1u);
  EXPECT_EQ(w.grpReserved[2], 4);
  EXPECT_EQ(w.grpReserved[4], 0);
  EXPECT_EQ(w.grpReserved_total_begin, 4);
  EXPECT_TRUE(w.enemy_exist);
  // bar_i already points at the next bar, yet it does not run while the foe stands.
  Steps(5);
  EXPECT_EQ(w.bar_i, 1);
  w.objZ[0]->hp = 0;
  w.objZ[0]->storyO = nullptr;
  // Asks for a recount. One step finds no foe left, and the step after it runs the second bar,
  // hence the two separate steps.
  w.need_check_enemy = true;
  Steps(1);
  EXPECT_FALSE(w.enemy_exist);
  Steps(1);
  EXPECT_EQ(w.storyEffect, 6025);
}

// A foe offering itself to the player's hero joins the player with its
// spawn entry: nothing beats it any more, so only a recount sees that the bar
// has no foe left.
TEST_F(StoryTest, ABarWhoseLastFoeJoinsThePlayerGoesOn) {
  auto story = Bars(2);
  auto e = Entry({"z_sol"}, 1);
  e->times = 3;
  story->bar[0]->obj = std::vector<std::shared_ptr<StoryObj>>{e};
  story->bar[1]->effect = "blink";
  w.human_num = 1;
  auto player = Player();
  Steps(1);
  ASSERT_TRUE(w.enemy_exist);
  ObjH* foe = nullptr;
  for (const auto& o : w.obj) {
    if (o->team == 1) foe = dynamic_cast<ObjH*>(o.get());
  }
  ASSERT_TRUE(foe);
  // BeHired takes its two parties from the current hit, so attacker and victim stand in for a blow
  // here.
  w.attacker = foe;
  w.victim = player.get();
  w.BeHired();
  ASSERT_EQ(foe->team, 0);
  EXPECT_TRUE(foe->storyO);
  // Unlike the test above, need_check_enemy is not set by hand: the director has to notice the
  // change of side. The first step recounts, the second runs the last bar.
  Steps(2);
  EXPECT_FALSE(w.enemy_exist);
  EXPECT_EQ(w.bar_i, 2);
  EXPECT_EQ(w.storyEffect, 6025);
}

TEST_F(StoryTest, AnUnloadedBackgroundIsSkippedAndTheLimitsStayPut) {
  auto story = Bars(1);
  story->bar[0]->bg = std::make_shared<StoryBg>();
  story->bar[0]->bg->bgId = "nowhere";
  story->bar[0]->left = 100;
  auto hero = Player();
  Steps(1);
  EXPECT_EQ(w.bg->id, "story_bg");
  EXPECT_EQ(hero->ix, 500);
  // The bar's limit is accepted as a target although its background is not; the limit itself has
  // not moved yet in this step.
  EXPECT_EQ(w.leftTarget, 100);
  EXPECT_EQ(w.left, 0);
}

// ---- Scene cast

TEST_F(StoryTest, ParkingAndRestoringKeepsTheOrderAndDropsTheActors) {
  auto a = Hero(w, 100, 600), b = Hero(w, 200, 600), c = Hero(w, 300, 600);
  auto horse = w.CreateObjH("horse", 0);
  horse->mHp = 500;
  // Worn-down values, so that the restore can be seen to refill hit points, clear invC and raise
  // horseLife from 0 to 1.
  horse->hp = 10;
  horse->invC = 50;
  horse->horseLife = 0;
  // Copies taken before parking; comparing whole lists afterwards checks order as well as content.
  const auto objZ = w.objZ, obj = w.obj;
  w.BackupObj();
  EXPECT_TRUE(w.objZ.empty());
  EXPECT_TRUE(w.obj.empty());
  // con -2 and -3 mark the scene's cast. Both are discarded on restoring, and the handles here let
  // the test read `deleted` afterwards.
  auto actor = w.CreateObjH("drew", 0, -2);
  auto prop = w.CreateObjH("drew", 0, -3);
  w.RestoreBackupObj();
  EXPECT_EQ(w.objZ, objZ);
  EXPECT_EQ(w.obj, obj);
  EXPECT_TRUE(actor->deleted);
  EXPECT_TRUE(prop->deleted);
  EXPECT_DOUBLE_EQ(horse->hp, horse->mHp);
  EXPECT_EQ(horse->invC, 0);
  EXPECT_EQ(horse->horseLife, 1);
  EXPECT_FALSE(w.obj_are_backuped);
}

// ---- Scene playback

TEST_F(StoryTest, ASkipStopsAtTheNextClosingBarAndDropsThePassedOnes) {
  // "end" is a state of the bar's drama while the other words are effects, so each goes into its
  // own field.
  auto stopAt = [](StoryBar& b, const std::string& word) {
    if (word == "end") {
      b.drama = std::make_shared<StoryDrama>();
      b.drama->state = "end";
    } else {
      b.effect = word;
    }
  };
  for (const std::string word : {"end", "shutterClose", "fadeToBlack", "storyend"}) {
    World v;
    auto story = Bars(4);
    // Bars 1 and 2 lie between the skip and its stop. Neither the walk nor the soldier may show up
    // later, and "fadeToBlackFast" must not count as a stop.
    story->bar[1]->walk = "right";
    story->bar[1]->obj = std::vector<std::shared_ptr<StoryObj>>{Entry({"z_sol"})};
    story->bar[2]->effect = "fadeToBlackFast";
    stopAt(*story->bar[3], word);
    v.bar_i = 1;
    v.drama_hit_g = true;
    v.playingDrama = true;
    v.RunStoryDirector();
    // The skip only moves to bar 3; that bar still runs, one step later, and takes bar_i to 4.
    EXPECT_EQ(v.bar_i, 3) << word;
    EXPECT_TRUE(v.ff);
    EXPECT_TRUE(v.quickSkip);
    EXPECT_FALSE(v.drama_hit_g);
    v.RunStoryDirector();
    EXPECT_EQ(v.bar_i, 4) << word;
    EXPECT_EQ(v.storyWalk, 0);
    EXPECT_TRUE(v.objZ.empty());
  }
}

TEST_F(StoryTest, TheAttackLetterAdvancesATalkAndHurriesMoves) {
  auto story = Bars(1);
  auto& drama = story->bar[0]->drama = std::make_shared<StoryDrama>();
  drama->state = "start";
  auto talk = [] {
    auto a = std::make_shared<DramaAction>();
    a->t = std::make_shared<DramaTalk>();
    return a;
  };
  auto walk = std::make_shared<DramaAction>();
  auto move = std::make_shared<DramaA>();
  move->id = "k";
  move->x = 1500;
  move->z = 700;
  walk->a = std::vector<std::shared_ptr<DramaA>>{move};
  drama->a = std::vector<std::shared_ptr<DramaAction>>{talk(), walk, talk()};
  auto actor = std::make_shared<DramaObj>();
  actor->s = "drew";
  actor->id = "k";
  actor->x = 500;
  actor->z = 600;
  drama->o = std::vector<std::shared_ptr<DramaObj>>{actor};
  // This hero is parked when the scene starts, which is why a single object, the actor, is found
  // below.
  Hero(w, 100, 600);
  Steps(1);
  EXPECT_TRUE(w.playingDrama);
  EXPECT_TRUE(w.actionPerforming);
  ASSERT_EQ(w.objZ.size(), 1u);
  auto k = std::static_pointer_cast<ObjH>(w.objZ[0]);
  EXPECT_EQ(k->con, -2);
  Steps(3);
  EXPECT_EQ(w.actionI, 0);
  w.drama_hit_a = true;
  Steps(1);
  EXPECT_EQ(w.actionI, 1);
  // The letter is released so that the walk handed out next is not hurried before the test has
  // seen it.
  w.drama_hit_a = false;
  Steps(1);
  EXPECT_EQ(k->dramaA, move);
  EXPECT_EQ(w.actionI, 1);
  w.drama_hit_a = true;
  // With the letter down the actor is put on its target at once and gives up its move, which lets
  // the next director step go on to action 2.
  k->DramaAI();
  EXPECT_EQ(k->ix, 1500);
  EXPECT_EQ(k->iz, 700);
  EXPECT_EQ(k->dramaA, nullptr);
  Steps(1);
  EXPECT_TRUE(w.ff);
  EXPECT_EQ(w.actionI, 2);
}

// ---- Actors' moves

TEST_F(StoryTest, AnActorWalksRunsAndStopsNearItsTarget) {
  auto k = w.CreateObjH("drew", 0, -2, -1, 500, 600, 0, "");
  // Hands over one move and lets the actor act once; a null dramaA afterwards means the move is
  // finished.
  auto give = [&](int x, int z) {
    auto m = std::make_shared<DramaA>();
    m->x = x;
    m->z = z;
    m->f = 1;
    k->dramaA = m;
    k->DramaAI();
  };
  give(510, 605);  // within a walk step and half of it in depth
  EXPECT_EQ(k->ix, 510);
  EXPECT_EQ(k->iz, 605);
  EXPECT_EQ(k->facing, 1);
  EXPECT_EQ(k->dramaA, nullptr);
  k->facing = 0;
  // 41 * 24 = 984 away is far enough to run, asked for by a double press to the right.
  give(510 + 41 * 24, 605);
  EXPECT_TRUE(k->pR);
  EXPECT_EQ(k->keyS2, "rr");
  k->SetA(C::_nor, C::_basic, C::_run);
  // Still 336 short of the target, the actor already presses against its run, so the move has to
  // stay in place.
  give(510 + 14 * 24, 605);
  EXPECT_TRUE(k->pL);  // against the facing: the run stops
  EXPECT_FALSE(k->pR);
  EXPECT_NE(k->dramaA, nullptr);
}

TEST_F(StoryTest, InstantMovesSetValuesAndNamedActionsAreFoundAnywhere) {
  auto k = w.CreateObjH("drew", 0, -2, -1, 500, 600, 0, "");
  auto give = [&](const std::string& ac) {
    auto m = std::make_shared<DramaA>();
    m->ac = ac;
    k->dramaA = m;
    k->DramaAI();
    EXPECT_EQ(k->dramaA, nullptr) << ac;
  };
  give("brknow");
  EXPECT_EQ(k->brk, 360);
  give("hp1");
  EXPECT_DOUBLE_EQ(k->hp, 1);
  EXPECT_DOUBLE_EQ(k->mHp, 1);
  give("inv");
  EXPECT_EQ(k->invC, -50);
  auto wave = std::make_shared<Action>("Wave");
  wave->frame = k->spt->action[0]->frame;
  wave->frameIndex = 0;
  // Stored under the custom type while the actor is in another one, so finding it by "WAVE" proves
  // a search over types that ignores case.
  k->spt->actionGroup[0]->action[C::_custom][7] = wave;
  give("WAVE");
  EXPECT_EQ(k->ati, C::_custom);
  EXPECT_EQ(k->ai, 7);
  auto wait = std::make_shared<DramaA>();
  // The actor is in "Wave" already, so waiting for it ends in the same call.
  wait->wac = "wave";
  k->dramaA = wait;
  k->DramaAI();
  EXPECT_EQ(k->dramaA, nullptr);
}

TEST_F(StoryTest, AWaitEndsOnAKeyTriggerFrameOrACreationFrame) {
  auto k = w.CreateObjH("drew", 0, -2, -1, 500, 600, 0, "");
  auto keyFrame = std::make_shared<Frame>(*k->f);
  keyFrame->allowKeyTrigger = true;
  auto creFrame = std::make_shared<Frame>(*k->f);
  // The list is present but empty: having one at all is what makes a creation frame.
  creFrame->cre = std::vector<std::shared_ptr<Pt>>{};
  auto plain = k->f;
  // Each word answers to its own kind of frame only, in either case of letters; the crossed pairs
  // must keep waiting.
  const struct {
    const char* wac;
    std::shared_ptr<Frame> frame;
    bool done;
  } kCases[] = {{"K", keyFrame, true},       {"k", keyFrame, true},        {"K", plain, false},
                {"K", creFrame, false},      {"CREOBJ", creFrame, true},   {"creobj", creFrame, true},
                {"CREOBJ", plain, false},    {"CREOBJ", keyFrame, false}};
  for (const auto& c : kCases) {
    auto m = std::make_shared<DramaA>();
    m->wac = c.wac;
    k->f = c.frame;
    k->dramaA = m;
    k->DramaAI();
    EXPECT_EQ(k->dramaA == nullptr, c.done) << c.wac << (c.frame == keyFrame ? " key" : c.frame == creFrame ? " cre" : "");
  }
  // A move with an action and a wait only waits: the action is not taken.
  k->f = plain;
  k->SetA(C::_nor, C::_basic, C::_stand);
  auto both = std::make_shared<DramaA>();
  both->ac = "fall";
  both->wac = "K";
  k->dramaA = both;
  k->DramaAI();
  EXPECT_EQ(k->dramaA, both);
  EXPECT_EQ(k->ati, C::_basic);
}

// A scene item: the sprite "item" with a group "sword" standing for any item.
class SceneItemTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    auto item = AddSprite("item", Spt::ITEM);
    // The group's name is what an actor's `ite` is matched with; "Sword" and "SWORD" both find it,
    // "Lance" does not.
    auto sword = std::make_shared<ActionGroup>(*item->actionGroup[0]);
    sword->name = "sword";
    sword->index = 1;
    item->actionGroup.push_back(sword);
  }
  std::shared_ptr<DramaObj> Actor(const std::string& id, int x, int z) {
    auto o = std::make_shared<DramaObj>();
    o->s = "giggs";
    o->id = id;
    o->x = x;
    o->z = z;
    return o;
  }
  // The sword actor "blade" hung on `att`.
  std::shared_ptr<DramaObj> Blade(const std::string& att, int x, int y, int z) {
    auto o = std::make_shared<DramaObj>();
    o->ite = "Sword";
    o->id = "blade";
    o->att = att;
    o->x = x;
    o->y = y;
    o->z = z;
    return o;
  }
  // Returns the first object in objZ with this scene id, or null. The pointer is good only while
  // the world keeps the object.
  Obj* ActorOf(const std::string& id) {
    for (const auto& o : w.objZ)
      if (o->dramaId && *o->dramaId == id) return o.get();
    return nullptr;
  }
  ObjI* ItemOf(const std::string& id) { return dynamic_cast<ObjI*>(ActorOf(id)); }
};

TEST_F(SceneItemTest, AnItemActorHangsOnItsActorMeasuredFromTheFeet) {
  // Lifts the boss's feet to -10, so that an offset taken from its origin would give -60 and fail
  // the check.
  Global::sptHash["giggs"]->frame[0]->footY = 10;
  w.AddDramaObj(*Actor("boss", 900, 500));
  auto blade = Blade("boss", 940, -60, 520);
  blade->t = 1;
  w.AddDramaObj(*blade);
  ObjI* item = ItemOf("blade");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->attachO2, ActorOf("boss"));
  // Offsets are the item's place less the actor's: 940 - 900 = 40 and 520 - 500 = 20.
  EXPECT_EQ(item->attachx, 40);
  EXPECT_EQ(item->attachz, 20);
  EXPECT_EQ(item->attachy, -50) << "-60 less the boss's feet at -10";
  EXPECT_EQ(item->con, -3);
  EXPECT_EQ(item->team, 1);
  EXPECT_EQ(item->aTeam, 1);

  // No such item group: nothing; no such actor: a loose item.
  const size_t count = w.objZ.size();
  blade->ite = "Lance";
  w.AddDramaObj(*blade);
  EXPECT_EQ(w.objZ.size(), count);
  blade->ite = "SWORD";
  blade->id = "loose";
  blade->att = "nobody";
  w.AddDramaObj(*blade);
  ASSERT_NE(ItemOf("loose"), nullptr);
  EXPECT_EQ(ItemOf("loose")->attachO2, nullptr);
}

TEST_F(SceneItemTest, AMoveCarriesAnItemAcrossAttachesItOrEndsIt) {
  w.AddDramaObj(*Actor("boss", 900, 500));
  w.AddDramaObj(*Actor("ally", 300, 600));
  w.AddDramaObj(*Blade("boss", 940, 0, 500));
  ObjI* item = ItemOf("blade");
  ASSERT_NE(item, nullptr);
  const int ix = item->ix;

  auto move = std::make_shared<DramaA>();
  move->id = "blade";
  move->x = 700;
  move->y = 0;
  move->z = 560;
  move->f = 1;
  // A move with a place takes the item off its actor and applies at once, without waiting for a
  // later step.
  w.HandOutMove(move);
  EXPECT_DOUBLE_EQ(item->x, 700);
  EXPECT_DOUBLE_EQ(item->z, 560);
  EXPECT_DOUBLE_EQ(item->y, 0);
  EXPECT_EQ(item->ix, ix) << "the whole-number copies stay";
  EXPECT_EQ(item->attachO2, nullptr);
  EXPECT_EQ(item->facing, 1);
  EXPECT_EQ(item->dramaA, nullptr) << "items take no move to carry out";

  auto attach = std::make_shared<DramaA>();
  attach->id = "blade";
  attach->wac = "ally";
  w.HandOutMove(attach);
  EXPECT_EQ(item->attachO2, ActorOf("ally"));
  // Measured from where the item is now: 700 - 300 = 400 and 560 - 600 = -40.
  EXPECT_EQ(item->attachx, 400);
  EXPECT_EQ(item->attachz, -40);
  EXPECT_DOUBLE_EQ(item->x, 700) << "attaching moves nothing";

  attach->wac = "nobody";
  // Cleared first, so that a null afterwards shows the unknown name attached nothing.
  item->attachO2 = nullptr;
  w.HandOutMove(attach);
  EXPECT_EQ(item->attachO2, nullptr);

  auto end = std::make_shared<DramaA>();
  end->id = "blade";
  end->wac = "selfkill";
  item->dura = 50;
  w.HandOutMove(end);
  EXPECT_EQ(item->dura, 0);
}

// The bubble of a talk line, on the headless backend's recording sound device.
TEST_F(StoryTest, TheAttackLetterOnATalkPlaysTheBubbleAndOnMovesPlaysNothing) {
  HeadlessPlatform headless;
  Runtime::platform = &headless.Bundle();
  // Declared after `headless` and so destroyed before it: the global pointer is cleared while the
  // platform still exists, even when an ASSERT leaves the test early.
  struct Detach {
    ~Detach() { Runtime::platform = nullptr; }
  } detach;
  G::sfx_on = true;
  Global::soundVol = 0.5;
  const ClipId bubble = headless.sound().LoadClip("bubble.mp3");
  G::_sfx[G::_sfx_bubble] = bubble;
  auto story = Bars(1);
  auto& drama = story->bar[0]->drama = std::make_shared<StoryDrama>();
  drama->state = "start";
  auto talk = std::make_shared<DramaAction>();
  talk->t = std::make_shared<DramaTalk>();
  auto wait = std::make_shared<DramaAction>();
  auto move = std::make_shared<DramaA>();
  move->id = "k";
  // No action of the actor has this name, so the wait does not end by itself and actionI can stay
  // at 1.
  move->wac = "never";
  wait->a = std::vector<std::shared_ptr<DramaA>>{move};
  drama->a = std::vector<std::shared_ptr<DramaAction>>{talk, wait};
  auto actor = std::make_shared<DramaObj>();
  actor->s = "drew";
  actor->id = "k";
  drama->o = std::vector<std::shared_ptr<DramaObj>>{actor};
  Steps(2);
  // Sounds are compared with this count, so whatever the opening steps played does not matter.
  const size_t before = headless.sound().Plays().size();
  w.drama_hit_a = true;
  Steps(1);
  ASSERT_EQ(headless.sound().Plays().size(), before + 1);
  EXPECT_EQ(headless.sound().Plays().back().clip, bubble);
  EXPECT_DOUBLE_EQ(headless.sound().Plays().back().volume, 0.5 * 0.6);
  EXPECT_EQ(w.actionI, 1);
  EXPECT_FALSE(w.ff);
  // The letter is still down. On moves it sets ff but adds no second bubble.
  Steps(1);
  EXPECT_TRUE(w.ff) << "the attack letter on moves fast-forwards them";
  EXPECT_EQ(headless.sound().Plays().size(), before + 1);
  EXPECT_EQ(w.actionI, 1);
}

}  // namespace
}  // namespace world_test
