/*
 * Loads battle stages of the data pack through a headless platform and checks the finished world
 * for structures and routes. The test first copies the wanted stages out of Global, then for each
 * new background opens a session, applies the match choice, loads the stage and runs
 * GamePlay::Init. CheckStructures reads the objects of that world, and CheckRoutes the static
 * tables of World that the set-up has filled. Both need the complete set-up, so their calls come
 * last in the loop.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/C.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "data/StageRow.h"
#include "objects/ObjI.h"
#include "platform/headless/HeadlessPlatform.h"
#include "world/GamePlay.h"
#include "world/MatchChoice.h"
#include "runner/MatchRunner.h"
#include "world/World.h"

// The pack's battle stages as the set-up and the director find them: every
// castle, mine and camp has its own flag, every camp a gate or fence, and
// every army a route to every other army and a waiting point in each region.

namespace {

// The environment variable wins over the path compiled in, and only its value gets "data"
// appended; KORDAVINE_PACK_DIR is taken as it stands.
std::filesystem::path PackDir() {
  if (const char* build = std::getenv("KORDAVINE_BUILD_DIR")) return std::filesystem::path(build) / "data";
  return KORDAVINE_PACK_DIR;
}

bool IsPlace(int t) { return t == C::_itemType_castle || t == C::_itemType_mine || t == C::_itemType_camp; }

// An ASSERT that fails in here leaves only this function, so the caller still goes on to
// CheckRoutes.
void CheckStructures(const World& w) {
  std::vector<const ObjI*> places, barriers;
  for (const auto& o : w.objZ) {
    const auto* i = dynamic_cast<const ObjI*>(o.get());
    if (i && IsPlace(i->ite_type)) places.push_back(i);
    if (i && (i->ite_type == C::_itemType_gate || i->ite_type == C::_itemType_fence)) barriers.push_back(i);
  }
  ASSERT_FALSE(places.empty());
  std::set<const Obj*> flags;
  for (const ObjI* p : places) {
    SCOPED_TRACE("structure " + std::to_string(p->ite_type) + " at " + std::to_string(p->ix));
    ASSERT_TRUE(p->flagObj);
    // The insert reports false when an earlier structure already holds this flag.
    EXPECT_TRUE(flags.insert(p->flagObj).second) << "a flag of its own";
    // The distance is the sum of the x and z offsets, so 200 across and 90 in depth still pass
    // with 290.
    EXPECT_LT(std::abs(p->flagObj->x - p->x) + std::abs(p->flagObj->z - p->z), 300) << "close by";
    if (p->ite_type == C::_itemType_castle) {
      // With facing 0 the flag must have the smaller x; with the other facing it must not.
      EXPECT_EQ(p->flagObj->x < p->x, p->facing == 0) << "behind the castle";
    }
    if (p->ite_type != C::_itemType_camp) continue;
    int guards = 0;
    // The comparison counts as 1 for a barrier attached to this camp and as 0 otherwise.
    for (const ObjI* b : barriers) guards += b->attachO == p;
    EXPECT_GE(guards, 1) << "a gate or fence before the camp";
  }
}

void CheckRoutes(World& w) {
  const int armies = Global::battleTeamNo;
  const int regions = static_cast<int>(World::region.size());
  ASSERT_GE(static_cast<int>(World::team_ai.size()), armies);
  // An army's base is the region that holds its start keypoint; routes are checked from one base
  // to the other.
  auto home = [&](int a) {
    const int pt = World::team_ai[static_cast<size_t>(a)].start_pt;
    const auto& k = World::keypoint.at(static_cast<size_t>(pt));
    return w.GetRegionFromPoint(k.x, k.z);
  };
  for (int a = 0; a < armies; ++a) {
    const auto& ai = World::team_ai[static_cast<size_t>(a)];
    ASSERT_GE(static_cast<int>(ai.wait_pt.size()), regions) << "army " << a;
    for (int r = 0; r < regions; ++r) {
      const int k = ai.wait_pt[static_cast<size_t>(r)];
      ASSERT_TRUE(k >= 0 && k < static_cast<int>(World::keypoint.size())) << "army " << a << " region " << r;
      const auto& p = World::keypoint[static_cast<size_t>(k)];
      EXPECT_EQ(w.GetRegionFromPoint(p.x, p.z), r) << "army " << a << "'s waiting point of region " << r;
    }
    for (int b = 0; b < armies; ++b) {
      if (b == a) continue;
      SCOPED_TRACE("route " + std::to_string(a) + " to " + std::to_string(b));
      ASSERT_LT(b, static_cast<int>(ai.invade_order.size()));
      int at = home(a);
      int steps = 0;
      // Walks the route one region at a time, with `at` as the region reached so far. A negative
      // entry ends the list early: from base 0 the route {1, 2, -1} takes two steps and must end
      // with 2 as the other base.
      for (int r : ai.invade_order[static_cast<size_t>(b)]) {
        if (r < 0) break;
        ASSERT_LT(r, regions);
        // `near` is indexed by the next region, so this checks that the two regions touch; at()
        // throws if the table is too short.
        EXPECT_TRUE(World::region[static_cast<size_t>(at)].near.at(static_cast<size_t>(r)))
            << "region " << at << " borders " << r;
        at = r;
        ++steps;
      }
      EXPECT_GT(steps, 0);
      EXPECT_EQ(at, home(b)) << "ends at the other army's base";
    }
  }
}

TEST(BattlePack, EveryBattleStageHasFlagsGatesRoutesAndWaitingPoints) {
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  std::set<std::string> seen;
  // Each session resets the tables, so the stages are listed first.
  std::vector<std::tuple<int, int, std::string>> stages;
  for (int act = 0; act < static_cast<int>(Global::stage_setting.size()); ++act) {
    const auto& rows = Global::stage_setting[static_cast<size_t>(act)][C::mode_battle];
    for (int stage = 0; stage < static_cast<int>(rows.size()); ++stage) {
      const StageRow& row = rows[static_cast<size_t>(stage)];
      if (row.Has(7) && !row.backgrounds.empty()) stages.emplace_back(act, stage, row.backgrounds[0]);
    }
  }
  for (const auto& [act, stage, background] : stages) {
    // Each background once; the acts no menu plays have none of their own.
    if (background.rfind("battle", 0) != 0 || seen.count(background)) continue;
    SCOPED_TRACE("battle/" + std::to_string(act) + "/" + std::to_string(stage));
    HeadlessOptions ho;
    ho.package_dir = PackDir().string();
    // The session refers to the platform, so the platform is declared first and destroyed last on
    // each turn of the loop.
    HeadlessPlatform platform(ho);
    MatchRunner::Session session(platform);
    MatchChoice choice;
    choice.mode = C::mode_battle, choice.act = act, choice.stage = stage;
    std::string error;
    ASSERT_TRUE(choice.Check(&error)) << error;
    choice.Apply();
    std::ostringstream err;
    ASSERT_TRUE(MatchRunner::LoadStage(platform, err)) << err.str();
    Stage& s = platform.display().GetStage();
    StageBitmapPool::SetUp(s);
    ASSERT_TRUE(GamePlay::Init(s.Width(), s.Height(), 1, &s)) << GamePlay::initError;
    World& w = *GamePlay::world;
    // The name in the row and the id of the loaded background are both noted, so a later row that
    // names either is skipped.
    seen.insert(background);
    seen.insert(w.bg->id);
    CheckStructures(w);
    CheckRoutes(w);
  }
  EXPECT_GE(seen.size(), 3u) << "the two-, three- and four-army backgrounds";
}

}  // namespace
