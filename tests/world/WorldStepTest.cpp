/*
 * Runs whole steps with World::Run, and ticks with GamePlay::Run, and checks what the step does
 * around the objects: timers, run order, pushes, depth sort, mini map and state hash. Probes stand
 * in for characters and items, so that hardly anything but the step itself moves the values. The
 * timers count steps, 33 to a second and 1980 to a minute, and the tests set them just before the
 * value at which something happens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "stage/MapGadget.h"
#include "world/GamePlay.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

class WorldStepTest : public WorldTest {};

TEST_F(WorldStepTest, TheTimeLimitRunningOutFellsEveryStandingHumanOfTeamZero) {
  Global::vsMode = true;
  World w(960, 640);
  auto standing = AddProbe(w, "standing");
  auto lying = AddProbe(w, "lying");
  // This one already lies on the ground. It must lose its health but keep its pose and speed,
  // where the standing one is thrown into the fall.
  lying->SetA(C::_nor, C::_hurt, C::_lie);
  lying->vy = 5;
  auto enemy = AddProbe(w, "enemy");
  enemy->team = 1;
  AddSprite("horse", Spt::HORSE);
  auto mount = AddProbe(w, "mount", 500, 600, "horse");
  // The mount has health and is on team 0, so only its sprite type can spare it.
  mount->hp = 100;
  for (auto* o : {standing.get(), lying.get()}) o->team = 0;
  mount->team = 0;
  for (auto* o : {standing.get(), lying.get(), enemy.get()}) o->hp = 100;
  // The first step leaves 2 and does nothing, the second reaches 1 and fells the team, and the
  // third finds the limit at its end value.
  Global::time_limit = 3;
  w.Run();
  EXPECT_EQ(Global::time_limit, 2);
  EXPECT_EQ(standing->hp, 100);
  w.Run();
  EXPECT_EQ(Global::time_limit, 1);
  EXPECT_EQ(standing->hp, 0);
  EXPECT_EQ(standing->ati, C::_hurt);
  EXPECT_EQ(standing->ai, C::_fall1);
  EXPECT_EQ(standing->vy, -30);
  EXPECT_EQ(lying->hp, 0);
  EXPECT_EQ(lying->ai, C::_lie);
  EXPECT_EQ(lying->vy, 5);
  EXPECT_EQ(enemy->hp, 100);
  EXPECT_EQ(mount->hp, 100) << "only humans fall";
  EXPECT_EQ(Global::time1, 0);
  EXPECT_EQ(Global::time2, 0);
  w.Run();
  EXPECT_EQ(Global::time_limit, 1) << "the limit stops at 1";
}

TEST_F(WorldStepTest, TheTimeLimitHoldsOnceTheMatchIsDecided) {
  World w(960, 640);
  // One step leaves 2047, which is a minute of 1980 and 67 more steps, shown as 2 seconds.
  Global::time_limit = 1980 + 66 + 2;
  w.Run();
  EXPECT_EQ(Global::time1, 1);
  EXPECT_EQ(Global::time2, 2);
  // Any value but -3 would not do for an open match; side 0 has won here, so the limit stays at
  // 2047.
  w.winTeam = 0;
  w.Run();
  EXPECT_EQ(Global::time_limit, 1980 + 66 + 1);
}

TEST_F(WorldStepTest, TheNoHitCountdownStopsAtTwoOnceAWinnerIsDecided) {
  World w(960, 640);
  Global::time_count = 231;
  w.Run();
  EXPECT_EQ(Global::time_count, 230);
  EXPECT_EQ(Global::time1, 0);
  EXPECT_EQ(Global::time2, 7);  // (230 + 31) / 33, whole seconds counted up
  // Five steps would be enough to reach the end value, but with a winner the count goes from 3 to
  // 2 and rests there.
  Global::time_count = 3;
  w.winTeam = 0;
  for (int k = 0; k < 5; ++k) w.Run();
  EXPECT_EQ(Global::time_count, 2);
  // With the match open again the count goes on to 1, its end value, which shows as (1 + 31) / 33
  // = 0 seconds.
  w.winTeam = -3;
  for (int k = 0; k < 5; ++k) w.Run();
  EXPECT_EQ(Global::time_count, 1);
  EXPECT_EQ(Global::time2, 0);
}

TEST_F(WorldStepTest, TheCardTimerCountsDownOutsideScenesOnly) {
  World w(960, 640);
  Global::card_timer = 7920;
  w.Run();
  EXPECT_EQ(Global::card_timer, 7919);
  // 7919 steps still show as 4:00 and not 3:59, because a started second counts in full.
  EXPECT_EQ(Global::cardtime1, 4);
  EXPECT_EQ(Global::cardtime2, 0);
  w.playingDrama = true;
  // Both timers are watched through the scene: neither the card's nor the no-hit count may move.
  Global::time_count = 100;
  w.Run();
  EXPECT_EQ(Global::card_timer, 7919);
  EXPECT_EQ(Global::time_count, 100);
}

TEST_F(WorldStepTest, EachObjectPresentAtTheStartOfTheObjectStageRunsExactlyOnce) {
  World w(960, 640);
  auto p0 = AddProbe(w, "p0");
  auto p1 = AddProbe(w, "p1");
  auto p2 = AddProbe(w, "p2");
  std::shared_ptr<Probe> late;
  // The last object runs first: it takes an earlier one out and adds a new one.
  p2->onRun = [&] {
    // p1 is taken out before its turn and still runs in this step, so the step works from the
    // objects present at its start. The local pointer keeps the probe alive after the lists drop
    // it.
    w.RemoveObjFromObjAndObjZ(p1.get());
    // The hook fires again in the second step, and without this test it would add another probe.
    if (!late) late = AddProbe(w, "late");
  };
  w.Run();
  EXPECT_EQ(p0->runs, 1);
  EXPECT_EQ(p1->runs, 1);
  EXPECT_EQ(p2->runs, 1);
  EXPECT_EQ(late->runs, 0) << "an object added by a run waits for the next step";
  w.Run();
  EXPECT_EQ(p0->runs, 2);
  EXPECT_EQ(p1->runs, 1) << "a removed object runs no more";
  EXPECT_EQ(late->runs, 1);
}

TEST_F(WorldStepTest, AHeldObjectsPushIsDroppedWhileWhatStandsOnItMoves) {
  World w(960, 640);
  auto holder = Hero(w, 100, 600);
  auto held = AddProbe(w, "held", 500);
  auto rider = AddProbe(w, "rider", 500);
  auto free = AddProbe(w, "free", 900);
  // The hold cancels the held object's own move, but its push of 10 still carries the rider from
  // 500 to 510.
  held->hdr = holder.get();
  held->standedBy = {rider.get()};
  held->ax = 10;
  held->az = -4;
  free->ax = 7.5;
  free->standedBy = {};
  w.Run();
  EXPECT_EQ(held->x, 500);
  EXPECT_EQ(rider->x, 510);
  EXPECT_EQ(free->x, 907.5);
  // ix is x with the fraction cut off, not rounded.
  EXPECT_EQ(free->ix, 907);
  // Pushes are used up by the step, whether or not they moved anything, so they do not add up over
  // steps.
  EXPECT_EQ(held->ax, 0);
  EXPECT_EQ(free->ax, 0);
}

TEST_F(WorldStepTest, TheDepthSortPutsTheNearestFirst) {
  World w(960, 640);
  auto a = AddProbe(w, "a");
  auto b = AddProbe(w, "b");
  auto c = AddProbe(w, "c");
  a->z = 300;
  b->z = 900;
  c->z = 600;
  // psz is added to z for the sort: c counts as 600 + 400 = 1000 and comes before b at 900.
  c->psz = 400;
  w.Run();
  ASSERT_EQ(w.objZ.size(), 3u);
  EXPECT_EQ(w.objZ[0], c);
  EXPECT_EQ(w.objZ[1], b);
  EXPECT_EQ(w.objZ[2], a);
}

TEST_F(WorldStepTest, AFastForwardedSceneRunsTwoStepsPerTick) {
  GamePlay::world = std::make_shared<World>(960, 640);
  GamePlay::Run();
  EXPECT_EQ(GamePlay::world->clock, 1);
  GamePlay::world->playingDrama = true;
  GamePlay::world->ff = true;
  GamePlay::Run();
  // The second tick takes the clock from 1 to 3, two full steps, where the first took one.
  EXPECT_EQ(GamePlay::world->clock, 3);
}

TEST_F(WorldStepTest, MiniMapSlotsCycleAndTheShownMapIsReplacedOncePerCycle) {
  // From 11 the next slot handed out wraps round to 1. Ten heroes take 1 to 10, and the eleventh
  // shares slot 1 with the first.
  World::mapC_ = 11;
  Global::battleMode = true;
  MapGadget::bm = Bitmap::Create(MapGadget::this_width, MapGadget::this_height, true, 0);
  MapGadget::bmNew = Bitmap::Create(MapGadget::this_width, MapGadget::this_height, true, 0);
  MapGadget::bm0 = Bitmap::Create(MapGadget::this_width, MapGadget::this_height, true, 0);
  World w(960, 640);
  w.right = 3400;
  w.boty2 = 1200;
  std::vector<std::shared_ptr<ObjH>> heroes;
  for (int k = 0; k < 11; ++k) heroes.push_back(Hero(w, 300 + 250 * k, 600));
  for (int k = 0; k < 10; ++k) EXPECT_EQ(heroes[k]->mapC, k + 1);
  EXPECT_EQ(heroes[10]->mapC, 1);
  // The dots are watched on objects that only take the base step.
  w.obj.clear();
  w.objZ.clear();
  for (int k = 0; k < 11; ++k) {
    auto p = AddProbe(w, "p" + std::to_string(k), 300 + 250 * k, 600);
    p->mapC = heroes[k]->mapC;
    p->bt_team = 0;
  }
  // A dot's army mark at (mx - 6, my - 6), mx = x / 10, my = 600 / 1200 x 90 + 30.
  auto shown = [&](int k) { return MapGadget::bm->GetPixel32(30 + 25 * k - 5, 75 - 5); };
  // The slots run from 0 to 10, so a cycle takes 11 steps. Ten steps bring drawMapC round to 0
  // with the new map not yet shown, and the next one shows it whole.
  for (int step = 0; step < 10; ++step) w.Run();
  EXPECT_EQ(shown(0), 0u) << "nothing shown before slot 0 comes round";
  EXPECT_EQ(w.drawMapC, 0);
  w.Run();
  EXPECT_EQ(w.drawMapC, 1);
  for (int k = 0; k < 11; ++k) EXPECT_EQ(shown(k), 0xFF4F9BFFu) << k;
}

TEST_F(WorldStepTest, TheStateHashFollowsTheStateAndNothingElse) {
  World a(960, 640), b(960, 640);
  auto ha = Hero(a, 500, 600);
  auto hb = Hero(b, 500, 600);
  // The ids are made equal so that the two worlds differ only in what is changed below.
  hb->id = ha->id;
  EXPECT_EQ(a.WorldStateHash(), b.WorldStateHash());
  // Even so small a speed must change the hash, so the value may not be rounded before it goes in.
  hb->vx = 1e-12;
  EXPECT_NE(a.WorldStateHash(), b.WorldStateHash());
  // Each change is undone before the next, so that each one is tested alone.
  hb->vx = 0;
  hb->invC = 3;
  EXPECT_NE(a.WorldStateHash(), b.WorldStateHash());
  hb->invC = 0;
  b.clock = 1;
  EXPECT_NE(a.WorldStateHash(), b.WorldStateHash());
}

}  // namespace
}  // namespace world_test
