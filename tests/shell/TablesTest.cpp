/*
 * Pins the tables a freshly booted AppShell holds, and the render values that SetRenderTier writes
 * to the static members of other classes. The tests check sizes before single entries, because
 * rows are linked by position: a hero's move has one index in several tables, and a map icon is
 * found at act * 15 + slot. The last test calls SetRenderTier twice on one shell to show that a
 * second tier replaces the values of the first.
 */
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/ShellFixture.h"
#include "sprite/Spt.h"
#include "world/World.h"

using ShellTables = ShellTest;

TEST_F(ShellTables, MoveTablesOfTheHeroes) {
  AppShell& a = Boot();
  EXPECT_EQ(a.mosb.size(), 22u);
  // These tables run in parallel: index i of a hero's list means the same move in each of them, so
  // a move added to one must be added to the others and to both languages. Reading with at() makes
  // an absent hero or language fail the test instead of inserting an empty row.
  for (const auto& [hero, moves] : a.mosb) {
    const size_t n = moves.size();
    EXPECT_EQ(a.mosi.at(hero).size(), n) << hero;
    EXPECT_EQ(a.mosa.at(hero).size(), n) << hero;
    EXPECT_EQ(a.moMP.at(hero).size(), n) << hero;
    EXPECT_EQ(a.moHP.at(hero).size(), n) << hero;
    for (const char* lang : {"en", "b5"}) {
      EXPECT_EQ(a.mo_name.at(lang).at(hero).size(), n) << hero;
      EXPECT_EQ(a.mo_req.at(lang).at(hero).size(), n) << hero;
    }
  }
  const auto& drew = a.mosa.at("drew");
  EXPECT_EQ(a.mosb.at("drew")[1], "rotate_drop_start");
  EXPECT_EQ(drew[1], (std::array<int, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(a.mosb.at("drew")[0], "body_crash_start");
  EXPECT_EQ(drew[0], (std::array<int, 5>{1, 1, 0, 0, 0}));
  EXPECT_EQ(a.mosi.at("livermore"), (std::vector<int>{1, 10, 11, 18}));
  EXPECT_EQ(a.moHP.at("livermore"), (std::vector<int>{0, 25, 15, 0}));
  EXPECT_EQ(a.mo_name.at("b5").at("drew")[0], "霸王冲鋒");
  EXPECT_EQ(a.mo_name.at("en").at("legge")[1], "Whip Storm");
}

TEST_F(ShellTables, OnlyThreeMovesHaveARequirement) {
  AppShell& a = Boot();
  int lines = 0;
  // A move without a requirement still holds an empty string, which keeps the list as long as the
  // move list. Adding the bool counts the strings that are not empty.
  for (const auto& [hero, reqs] : a.mo_req.at("en"))
    for (const auto& r : reqs) lines += !r.empty();
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(a.mo_req.at("en").at("vivian")[2], "Restore HP to 50% at max.");
  EXPECT_EQ(a.mo_req.at("b5").at("taylor")[3], "HP最多回復至50%");
  EXPECT_EQ(a.mo_req.at("en").at("drew")[1], "Requirement: Grabbing");
  EXPECT_EQ(a.mo_req.at("b5").at("drew")[1], "條件：抓住敵人");
}

TEST_F(ShellTables, MapIconsShownByAct) {
  AppShell& a = Boot();
  ASSERT_EQ(a.icon_a.size(), 120u);
  // One row per act and one letter per slot, so "aaaaanna" expects "n" at slots 5 and 6 of act 0.
  const char* shown[8] = {"aaaaanna", "naaaaaaa", "naaaaaaa", "naaaaaaa", "naaaaaaa", "naaaaaaa", "naaaaaaa",
                          "nnnnnnnn"};
  for (int act = 0; act < 8; ++act) {
    for (int slot = 0; slot < AppShell::icon_no; ++slot) {
      // Slots from 8 upward are expected to be "n", and the test on slot also stops the read at
      // the eighth letter of the row.
      const std::string want(1, slot < 8 ? shown[act][slot] : 'n');
      EXPECT_EQ(a.icon_a[act * 15 + slot], want) << act << " " << slot;
    }
  }
  // Act 3, slot 4 lies at 3 * 15 + 4 = 49 of the 120 entries.
  EXPECT_DOUBLE_EQ(a.icon_x[3 * 15 + 4], 0.42);
  EXPECT_DOUBLE_EQ(a.icon_y[3 * 15 + 4], 0.17);
  EXPECT_DOUBLE_EQ(a.icon_x[0 * 15 + 7], 0.32);
  EXPECT_EQ(a.map_pics, (std::vector<std::string>{"_map0", "_map1", "_map2", "_map3", "_map4", "_map5", "_map6",
                                                  "_map7"}));
}

TEST_F(ShellTables, CardStars) {
  AppShell& a = Boot();
  // Asserted, since the fixed indexes below reach up to 19.
  ASSERT_EQ(a.card_stars.size(), 20u);
  EXPECT_EQ(a.card_stars[5], 5);
  EXPECT_EQ(a.card_stars[9], 2);
  EXPECT_EQ(a.card_stars[0], 2);
  EXPECT_EQ(a.card_stars[19], 5);
}

TEST_F(ShellTables, ColourFiltersAreSharedDiagonals) {
  AppShell& a = Boot();
  struct Case {
    const std::shared_ptr<const ColorMatrixFilter>& filter;
    double r, g, b, alpha;
  };
  const Case cases[] = {
      {a.darkColorMatrix, 0, 0, 0, 1},      {a.dim3ColorMatrix, 0.4, 0.4, 0.4, 1},
      {a.dimColorMatrix, 0.6, 0.6, 0.6, 1}, {a.transColorMatrix, 1, 1, 1, 0.6},
      {a.enemyheroColorMatrix, 0.7, 0.6, 0.5, 0.7},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.filter);
    // The matrix has 4 rows of 5 numbers, so the diagonal sits at 0, 6, 12 and 18. The rest stays
    // zero, the fifth column included: these filters scale a channel but never mix or shift it.
    std::array<double, 20> want{};
    want[0] = c.r;
    want[6] = c.g;
    want[12] = c.b;
    want[18] = c.alpha;
    EXPECT_EQ(c.filter->m, want);
  }
  EXPECT_EQ(a.dimMatrix, a.dimColorMatrix->m);
}

TEST_F(ShellTables, InterfaceSoundsUnderTheirIds) {
  Boot();
  const std::pair<int, const char*> sounds[] = {
      {4, "sfx_brick_burst"}, {5, "sfx_bubble"},    {6, "sfx_hire"},    {7, "sfx_click"},        {13, "sfx_loadgame"},
      {14, "sfx_resume"},     {29, "sfx_levelup"}, {31, "sfx_click2"}, {32, "sfx_chicken_head"},
  };
  EXPECT_EQ(G::_sfx.size(), 9u);
  for (const auto& [id, name] : sounds) {
    // Checked before the lookup with [], which would otherwise insert an entry for a missing id.
    ASSERT_TRUE(G::_sfx.count(id)) << id;
    EXPECT_EQ(platform->sound().ClipPath(G::_sfx[id]), std::string("media/") + name + ".mp3");
  }
}

TEST_F(ShellTables, RenderTierWritesRenderFactorsAndScales) {
  AppShell& a = Boot();
  a.SetRenderTier("iPhone3,1");
  EXPECT_DOUBLE_EQ(G::pic_r, 2);
  EXPECT_DOUBLE_EQ(G::bg_r0, 4);
  EXPECT_DOUBLE_EQ(G::ren_r, 2);
  EXPECT_TRUE(G::draw_ren);
  EXPECT_EQ(World::mapC_, 66);
  // The two matrices scale in opposite directions: with pic_r at 2, hmat shrinks to 0.5 while Mrx
  // grows to 2.
  EXPECT_DOUBLE_EQ(Global::hmat.a, 0.5);
  EXPECT_DOUBLE_EQ(Global::hmat.d, 0.5);
  EXPECT_DOUBLE_EQ(Spt::Mrx.a, 2);
  EXPECT_DOUBLE_EQ(Spt::Mrx.d, 2);
  EXPECT_DOUBLE_EQ(Spt::Mrx.b, 0);
  EXPECT_FALSE(a.gm_q);

  // The same shell is switched without a new boot, so scales that multiplied onto the old ones
  // instead of replacing them would fail here.
  a.SetRenderTier("Android");
  EXPECT_DOUBLE_EQ(G::pic_r, 1);
  EXPECT_DOUBLE_EQ(Global::hmat.a, 1);
  EXPECT_DOUBLE_EQ(Spt::Mrx.a, 1);
  EXPECT_EQ(World::mapC_, 11);
  EXPECT_TRUE(a.gm_q);
}
