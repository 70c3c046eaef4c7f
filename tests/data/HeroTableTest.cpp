/*
 * Checks the hero data that Global holds after a reset: the pow table, grant lists, card tables,
 * relation rows, clone index and key rows. Some tests check sizes, sums and single entries, while
 * the last one compares whole lists in order, so one data change can call for edits in several
 * tests. The pow table is also run through InitPow, which recomputes level and exp from c. Slots
 * run from 1 to 22, and the table walk follows them instead of the map's own order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/Global.h"

namespace {

class HeroTable : public ::testing::Test {
 protected:
  void SetUp() override { Global::Reset(); }
};

TEST_F(HeroTable, TwentyTwoRowsWithTheirSlotsStatsAndStars) {
  struct Case {
    const char* id;
    int i, hp0, str0, stars;
  };
  const Case cases[] = {
      {"lucas", 1, 500, 500, 3},   {"drew", 2, 550, 500, 3},     {"shawn", 3, 500, 500, 3},
      {"jenny", 4, 500, 500, 3},   {"taylor", 5, 500, 520, 4},   {"leo", 6, 600, 530, 4},
      {"legge", 7, 500, 520, 4},   {"eason", 8, 600, 540, 5},    {"yaga", 9, 500, 540, 5},
      {"jason", 10, 500, 500, 3},  {"gordon", 11, 550, 510, 4},  {"giggs", 12, 500, 500, 3},
      {"titto", 13, 550, 500, 3},  {"sinan", 14, 500, 500, 4},   {"iczzy", 15, 600, 540, 5},
      {"heater", 16, 600, 540, 5}, {"raye", 17, 600, 540, 5},    {"vivian", 18, 500, 490, 3},
      {"livermore", 19, 550, 550, 5}, {"eason0", 20, 500, 500, 3}, {"saws", 21, 550, 510, 4},
      {"azrael", 22, 600, 560, 6},
  };
  // The 22 distinct ids below plus this exact size mean that an extra hero in pow fails the test
  // too.
  ASSERT_EQ(Global::pow.size(), 22u);
  // Indexed by star count, so it needs seven cells for azrael's 6; a hero with 7 stars would need
  // a longer array.
  int by_stars[7] = {};
  for (const Case& c : cases) {
    ASSERT_TRUE(Global::pow.count(c.id)) << c.id;
    const HeroPow& p = Global::pow.at(c.id);
    EXPECT_EQ(p.i, c.i) << c.id;
    EXPECT_EQ(p.hp0, c.hp0) << c.id;
    EXPECT_EQ(p.str0, c.str0) << c.id;
    EXPECT_EQ(p.stars, c.stars) << c.id;
    EXPECT_EQ(p.mp0, 500);
    EXPECT_EQ(p.lv, 1);
    EXPECT_EQ(p.exp, 0);
    EXPECT_EQ(p.hp + p.mp + p.str + p.fake_hp + p.hp_ + p.mp_ + p.str_ + p.lv_ + p.exp_, 0);
    ++by_stars[p.stars];
  }
  // 9 + 6 + 6 + 1 = 22; changing a hero's stars means changing its row and these totals together.
  EXPECT_EQ(by_stars[3], 9);
  EXPECT_EQ(by_stars[4], 6);
  EXPECT_EQ(by_stars[5], 6);
  EXPECT_EQ(by_stars[6], 1);
}

// A broken entry stops the refresh; the heroes before it in slot order are
// refreshed and those after it are not, whatever the hash order.
TEST_F(HeroTable, InitPowWalksTheTableInSlotOrder) {
  // c packs both values: 3005 gives level 3 and exp 5, so a level is worth 1000.
  Global::pow.at("lucas").c = 3005;           // slot 1: level 3
  // Progress on a locked hero is the broken entry: it makes InitPow return false at slot 3, after
  // lucas and before azrael.
  Global::pow.at("shawn").c = 2000;           // slot 3: progress but locked
  Global::pow.at("azrael").state = "a";       // slot 22
  // Would raise azrael's level if the walk got this far, so an unchanged level shows that it
  // stopped.
  Global::pow.at("azrael").c = 5000;
  const int azraelBefore = Global::pow.at("azrael").lv;
  EXPECT_FALSE(Global::InitPow());
  EXPECT_EQ(Global::pow.at("lucas").lv, 3);
  EXPECT_EQ(Global::pow.at("lucas").exp, 5);
  EXPECT_EQ(Global::pow.at("azrael").lv, azraelBefore);
  const auto order = Global::PowIdsInTableOrder();
  ASSERT_EQ(order.size(), 22u);
  EXPECT_EQ(order.front(), "lucas");
  // The vector counts from 0 and the slots from 1, so slot 3 is index 2.
  EXPECT_EQ(order[2], "shawn");
  EXPECT_EQ(order.back(), "azrael");
}

TEST_F(HeroTable, FirstRunOwnsOnlyLucas) {
  for (const auto& [id, p] : Global::pow) {
    if (id == "lucas") {
      EXPECT_EQ(p.state, "a");
      EXPECT_EQ(p.c, 1000);
    } else {
      EXPECT_EQ(p.state, "l") << id;
      EXPECT_EQ(p.c, 0) << id;
    }
  }
  // Reset has to overwrite rows that exist, not just fill in absent ones.
  Global::pow["drew"].state = "a";
  Global::Reset();
  EXPECT_EQ(Global::pow.at("drew").state, "l");
}

TEST_F(HeroTable, GrantListsNameEveryHeroOnce) {
  // A multiset keeps duplicates, so a hero named in both lists would count 2 instead of being
  // merged away.
  std::multiset<std::string> seen(Global::get_hero_sequence.begin(), Global::get_hero_sequence.end());
  seen.insert(Global::get_hero_sequence_by_ref.begin(), Global::get_hero_sequence_by_ref.end());
  EXPECT_EQ(seen.size(), 22u);
  for (const auto& [id, p] : Global::pow) { EXPECT_EQ(seen.count(id), 1u) << id; }
  EXPECT_EQ(Global::get_hero_5star,
            (std::vector<std::string>{"yaga", "livermore", "iczzy", "heater", "raye", "eason"}));
  EXPECT_EQ(Global::get_hero_5star_3, (std::vector<std::string>{"iczzy", "heater", "raye"}));
}

TEST_F(HeroTable, CardTables) {
  EXPECT_EQ(Global::cards_num, (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  int weight = 0;
  for (int w : Global::card_random_num) weight += w;
  EXPECT_EQ(Global::card_random_num.size(), 20u);
  EXPECT_EQ(weight, 59);
  EXPECT_FALSE(Global::get_card_sequence.has_value());
}

TEST_F(HeroTable, RelationRowsAndCloneIndex) {
  ASSERT_EQ(Global::crt.size(), 15u);
  std::set<std::string> heads;
  for (const auto& row : Global::crt) heads.insert(row.front());
  // The seven heroes with no row of their own; 22 - 7 gives the 15 rows. titto still stands inside
  // sinan's row, so a name may appear without heading a row.
  for (const char* id : {"jason", "gordon", "giggs", "titto", "livermore", "saws", "azrael"}) {
    EXPECT_FALSE(heads.count(id)) << id;
  }
  for (const auto& row : Global::crt) {
    // The size counts the head too: jenny's row is jenny and yaga, and yaga's ten are itself and
    // nine others.
    if (row.front() == "jenny" || row.front() == "taylor") { EXPECT_EQ(row.size(), 2u); }
    if (row.front() == "yaga") { EXPECT_EQ(row.size(), 10u); }
  }
  EXPECT_TRUE(Global::cr.empty());
  ASSERT_EQ(Global::cloneRefI.size(), 19u);
  // Index 0 is a filler, which makes an index equal to the hero's slot in pow for 1 to 18; slots
  // 19 to 22 have no entry.
  EXPECT_EQ(Global::cloneRefI[0], "-----");
  EXPECT_EQ(Global::cloneRefI[8], "eason");
  EXPECT_EQ(Global::cloneRefI[18], "vivian");
}

TEST_F(HeroTable, DefaultKeysHaveNoRepeatedCodeInTheMappedSlots) {
  ASSERT_EQ(Global::defaultKeys.size(), 3u);
  std::set<int> codes;
  for (const auto& row : Global::defaultKeys) {
    ASSERT_EQ(row.size(), 14u);
    // One set spans the three rows, so a code may not repeat across rows either: 3 x 8 = 24
    // distinct codes. Slots 8 to 13 are left out, because 78 and 77 stand there in row 0 and again
    // at slots 5 and 6 of row 2.
    for (int slot = 0; slot < 8; ++slot) { EXPECT_TRUE(codes.insert(row[slot]).second) << row[slot]; }
  }
  EXPECT_EQ(Global::defaultKeys[0][0], 87);
  EXPECT_EQ(Global::defaultKeys[0][10], 78);
  EXPECT_EQ(Global::defaultKeys[2][5], 78);
  EXPECT_EQ(Global::defaultKeys[2][6], 77);
  EXPECT_EQ(Global::defaultKeys[1][7], 109);
}

TEST_F(HeroTable, ListsHoldTheirEntriesInOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Global::get_hero_sequence, (V{"lucas", "drew", "shawn", "jenny", "titto", "taylor", "legge", "gordon",
                                          "yaga", "iczzy", "livermore"}));
  EXPECT_EQ(Global::get_hero_sequence_by_ref, (V{"eason0", "vivian", "giggs", "sinan", "jason", "saws", "leo",
                                                 "heater", "raye", "eason", "azrael"}));
  EXPECT_EQ(Global::card_random_num,
            (std::vector<int>{7, 5, 7, 5, 3, 3, 1, 4, 1, 7, 3, 3, 1, 1, 2, 2, 1, 1, 1, 1}));
  EXPECT_EQ(Global::cloneRefI, (V{"-----", "lucas", "drew", "shawn", "jenny", "taylor", "leo", "legge", "eason",
                                  "yaga", "jason", "gordon", "giggs", "titto", "sinan", "iczzy", "heater", "raye",
                                  "vivian"}));
  const std::vector<V> crt = {
      {"vivian", "eason0", "eason", "legge"},
      {"eason0", "vivian", "legge", "leo", "yaga"},
      {"eason", "vivian", "legge", "leo", "yaga"},
      {"legge", "vivian", "eason", "eason0", "yaga"},
      {"sinan", "titto"},
      {"leo", "lucas", "eason", "eason0", "yaga"},
      {"lucas", "leo", "drew", "shawn", "yaga"},
      {"drew", "shawn", "lucas", "yaga"},
      {"shawn", "drew", "lucas", "yaga"},
      {"jenny", "yaga"},
      {"taylor", "yaga"},
      {"yaga", "eason", "eason0", "legge", "leo", "lucas", "shawn", "drew", "jenny", "taylor"},
      {"iczzy", "heater", "raye"},
      {"heater", "raye", "iczzy"},
      {"raye", "iczzy", "heater"},
  };
  // Compares the order of the rows and the order within a row, so the same names in another order
  // fail.
  EXPECT_EQ(Global::crt, crt);
  const std::vector<std::vector<int>> keys = {
      {87, 83, 65, 68, 74, 75, 73, 67, 72, 85, 78, 77, 80, 70},
      {104, 98, 100, 102, 101, 96, 107, 109, 1, 2, 3, 4, 9, 11},
      {38, 40, 37, 39, 66, 78, 77, 188, 5, 6, 7, 8, 10, 12},
  };
  EXPECT_EQ(Global::defaultKeys, keys);
}

}  // namespace
