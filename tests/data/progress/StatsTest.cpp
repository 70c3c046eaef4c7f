#include <string>

#include "ProgressFixture.h"

namespace {

using G = Global;
using HeroLevelTest = ProgressTest;

TEST_F(HeroLevelTest, LevelComesFromTheProgressNumber) {
  struct Case {
    int c;
    int lv_before;
    int lv_after;
  };
  const Case cases[] = {{5074, 1, 5}, {1000, 7, 1}, {999, 4, 0}, {1234567, 1, 234}, {0, 3, 3}, {-5, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c);
    HeroPow& hero = G::pow.at("drew");
    hero.state = c.c > 0 ? "a" : "l";
    hero.c = c.c;
    hero.lv = c.lv_before;
    EXPECT_TRUE(G::CalcPow("drew"));
    EXPECT_EQ(hero.lv, c.lv_after);
  }
}

TEST_F(HeroLevelTest, LockedHeroWithProgressIsReportedAndStopsInitPow) {
  G::pow.at("lucas").c = 3000;
  G::pow.at("drew").c = 2000;  // left locked: the invariant is broken
  EXPECT_FALSE(G::CalcPow("drew"));
  EXPECT_EQ(G::pow.at("drew").lv, 2);
  EXPECT_TRUE(Traced("drew"));
  EXPECT_FALSE(G::InitPow());

  G::pow.at("drew").state = "a";
  EXPECT_TRUE(G::InitPow());
  EXPECT_EQ(G::pow.at("lucas").lv, 3);
}

TEST_F(HeroLevelTest, RelationMapListsMournersOneWay) {
  G::CharRelationSetup();
  EXPECT_EQ(G::cr.size(), 15u);
  EXPECT_EQ(G::cr.at("yaga").size(), 9u);
  EXPECT_EQ(G::cr.at("sinan").size(), 1u);
  EXPECT_EQ(G::cr.at("sinan").count("titto"), 1u);
  EXPECT_EQ(G::cr.count("titto"), 0u);
  EXPECT_EQ(G::cr.at("lucas").count("leo"), 1u);
}

}  // namespace
