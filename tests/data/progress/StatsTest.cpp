/*
 * Checks the numbers that decide a character's strength: a hero's level from its progress number,
 * the relation map, and the health, mana and multipliers a character gets from level, mode, team,
 * card and enemy rules. The stat tests build a FakeChar with Make, set the Global rules they need,
 * run CalcObjLevel or SetStrDef on it and read its fields back. One test repeats this on a real
 * Obj through the Global entry points. The rules live in shared globals, so CharLevelTest resets
 * them around each test.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProgressFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "data/ObjStats.h"
#include "objects/Obj.h"
#include "sprite/Spt.h"

namespace {

using HeroLevelTest = ProgressTest;

TEST_F(HeroLevelTest, LevelComesFromTheProgressNumber) {
  struct Case {
    int c;
    int lv_before;
    int lv_after;
    int exp_after;  // experience within the level; 8 is the value set before
  };
  // The level is the thousands of c and the experience the rest: 5074 gives 5 and 74. Levels wrap
  // at 1000, so 1234567 gives 234, not 1234. For 0 and below both fields keep what they held.
  const Case cases[] = {{5074, 1, 5, 74}, {1000, 7, 1, 0},  {999, 4, 0, 999},
                        {1234567, 1, 234, 567}, {0, 3, 3, 8}, {-5, 3, 3, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c);
    HeroPow& hero = Global::pow.at("drew");
    // CalcPow returns false for a locked hero with progress, so the state has to match the number
    // for it to return true here.
    hero.state = c.c > 0 ? "a" : "l";
    hero.c = c.c;
    hero.lv = c.lv_before;
    hero.exp = 8;
    EXPECT_TRUE(Global::CalcPow("drew"));
    EXPECT_EQ(hero.lv, c.lv_after);
    EXPECT_EQ(hero.exp, c.exp_after);
  }
}

TEST_F(HeroLevelTest, LockedHeroWithProgressIsReportedAndStopsInitPow) {
  Global::pow.at("lucas").c = 3000;
  Global::pow.at("drew").c = 2000;  // left locked: the invariant is broken
  // The level is still worked out (2000 gives 2) although the call returns false and traces the
  // hero's id.
  EXPECT_FALSE(Global::CalcPow("drew"));
  EXPECT_EQ(Global::pow.at("drew").lv, 2);
  EXPECT_TRUE(Traced("drew"));
  EXPECT_FALSE(Global::InitPow());

  // Unlocking the hero is enough to mend the state; its progress number stays as it was.
  Global::pow.at("drew").state = "a";
  EXPECT_TRUE(Global::InitPow());
  EXPECT_EQ(Global::pow.at("lucas").lv, 3);
}

TEST_F(HeroLevelTest, RelationMapListsMournersOneWay) {
  Global::CharRelationSetup();
  EXPECT_EQ(Global::cr.size(), 15u);
  EXPECT_EQ(Global::cr.at("yaga").size(), 9u);
  EXPECT_EQ(Global::cr.at("sinan").size(), 1u);
  // The link is stored under sinan only. A lookup by titto finds no entry, so callers can't use
  // at() for an arbitrary id.
  EXPECT_EQ(Global::cr.at("sinan").count("titto"), 1u);
  EXPECT_EQ(Global::cr.count("titto"), 0u);
  EXPECT_EQ(Global::cr.at("lucas").count("leo"), 1u);
}

}  // namespace

namespace {

// The stat fields of a character, as the level set-up sees them.
struct FakeChar {
  // The objstats functions accept this type as well as Obj, so a field they newly touch has to be
  // added here too.
  std::shared_ptr<Spt> spt;
  int team = 0;
  int con = 0;
  std::string app = "0";
  bool isSoldier = false;
  int classlevel = 0;
  double hp = 0, mHp = 0, mHpRed = 0, mp = 0, mMp = 0, str = 1, x_str = 1, x_def = 1, mp_add = 0;
  int mpu = 0;
};

// Builds a character at full health and mana. The sprite's mHp and the character's own maximum
// start equal, so a changed maximum comes from the function under test.
FakeChar Make(const std::string& id, int sprite_hp = 500, int team = 0) {
  FakeChar o;
  o.spt = std::make_shared<Spt>();
  o.spt->id = id;
  o.spt->mHp = sprite_hp;
  o.team = team;
  o.hp = o.mHp = o.mHpRed = sprite_hp;
  o.mp = o.mMp = 500;
  return o;
}

class CharLevelTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    G::Reset();
  }
  // Rules such as playing_mode, enemy_hp_x or gamesetup_card must not leak into the next test, so
  // they are reset on the way out as well.
  void TearDown() override {
    G::Reset();
    ProgressTest::TearDown();
  }
};

TEST_F(CharLevelTest, LevelCurve) {
  struct Case {
    std::string id;
    int sprite_hp;
    double level;
    int percent;
    double mHp;
    double mHpRed;
    double str;
  };
  // Maximum health is base x 1.177502^(level - 1) x 1.2, rounded down; level 1 with base 500 gives
  // 600. A percentage above 100 raises mHp alone (1800 against 600 at 300%), while one below 100
  // lowers mHpRed as well. Neither changes str.
  const std::vector<Case> cases = {
      {"z_villager01", 500, 1, 100, 600, 600, 1},
      {"z_villager01", 500, 2, 100, 706, 706, 1.177502},       // floor(706.5012)
      {"z_villager01", 600, 10, 100, 3133, 3133, 4.3517},      // 600 x 1.177502^9 x 1.2
      {"z_villager01", 500, 1, 300, 1800, 600, 1},
      {"z_villager01", 500, 1, 50, 300, 300, 1},
      {"lucas", 999, 1, 100, 600, 600, 1},                     // the hero table's base, not the sprite's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id + " level " + std::to_string(c.level) + " " + std::to_string(c.percent) + "%");
    FakeChar o = Make(c.id, c.sprite_hp, 1);
    objstats::CalcObjLevel(o, c.level, c.percent);
    EXPECT_EQ(o.mHp, c.mHp);
    EXPECT_EQ(o.mHpRed, c.mHpRed);
    EXPECT_EQ(o.mMp, 500);
    // The table holds str to four decimals for level 10, hence the tolerance.
    EXPECT_NEAR(o.str, c.str, 1e-4);
  }
}

TEST_F(CharLevelTest, HealthKeepsItsFraction) {
  FakeChar o = Make("z_villager01", 500, 1);
  // Half full before means half full after: 250 of 500 becomes 300 of 600, and 100 of 200 becomes
  // 250 of 500.
  o.hp = 250;
  o.mp = 100;
  o.mMp = 200;
  objstats::CalcObjLevel(o, 1, 100);
  EXPECT_EQ(o.hp, 300);
  EXPECT_EQ(o.mp, 250);

  // No maximum yet: the character starts full instead of at 0 / 0.
  FakeChar fresh = Make("z_villager01", 500, 1);
  fresh.hp = fresh.mHp = fresh.mp = fresh.mMp = 0;
  objstats::CalcObjLevel(fresh, 1, 100);
  EXPECT_EQ(fresh.hp, 600);
  EXPECT_EQ(fresh.mp, 500);
}

TEST_F(CharLevelTest, GlobalEntryPointsWorkOnTheObjectBase) {
  Obj o("1", nullptr, nullptr);
  o.spt = std::make_shared<Spt>();
  o.spt->id = "z_villager01";
  o.spt->mHp = 500;
  o.team = 1;
  o.hp = o.mHp = o.mHpRed = 500;
  o.mp = o.mMp = 500;
  Global::CalcObjLevel(o, 2, 100);
  EXPECT_EQ(o.mHp, 706);  // floor(500 x 1.177502 x 1.2)
  EXPECT_NEAR(o.str, 1.177502, 1e-6);
  // With no card in play SetStrDef has to put both multipliers back to 1, so they start from a
  // value that shows if it doesn't.
  o.x_str = o.x_def = 3;
  Global::SetStrDef(o);
  EXPECT_EQ(o.x_str, 1);
  EXPECT_EQ(o.x_def, 1);
}

TEST_F(CharLevelTest, StarBonuses) {
  struct Case {
    std::string id;
    std::string app;
    int team;
    int mode;
    double mHp;
  };
  // The bonus depends on team and mode: team 0 has it in a duel, where team 1 has none, and team 1
  // gets a larger one in vs. The whole id must match, so eason0 gets nothing, and for livermore
  // app "b" gives 1.5 times the 660 of "a".
  const std::vector<Case> cases = {
      {"azrael", "0", 0, C::mode_duel, 1440},  // 2 x 720
      {"azrael", "0", 1, C::mode_vs, 2160},    // 3 x 720
      {"azrael", "0", 1, C::mode_duel, 720},
      {"yaga", "0", 0, C::mode_duel, 600},
      {"yaga", "0", 1, C::mode_vs, 900},
      {"leo", "0", 0, C::mode_duel, 1080},     // 1.5 x 720
      {"leo", "0", 1, C::mode_tournament, 1440},
      {"eason", "0", 0, C::mode_duel, 1080},
      {"eason", "0", 1, C::mode_battle, 1440},
      {"livermore", "a", 0, C::mode_duel, 660},
      {"livermore", "b", 0, C::mode_duel, 990},
      {"taylor", "0", 0, C::mode_duel, 600},
      {"taylor", "0", 1, C::mode_vs, 900},
      {"eason0", "0", 1, C::mode_vs, 600},
      {"lucas", "0", 1, C::mode_vs, 600},
      {"azrael", "0", 1, C::mode_training, 1440},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id + " team " + std::to_string(c.team) + " mode " + std::to_string(c.mode));
    Global::playing_mode = c.mode;
    FakeChar o = Make(c.id, 500, c.team);
    o.app = c.app;
    o.hp = 1;  // bonus teams start full whatever they had
    objstats::CalcObjLevel(o, 1, 100);
    EXPECT_EQ(o.mHp, c.mHp);
    // Team 1 in a duel is left out because it isn't filled up there. Outside a duel even lucas and
    // eason0, who get no bonus, start full.
    if (c.team == 0 || c.mode != C::mode_duel) {
      EXPECT_EQ(o.hp, o.mHp);
    }
  }
}

TEST_F(CharLevelTest, EnemyHpFactorAndStarBonusDoNotMultiply) {
  Global::playing_mode = C::mode_vs;
  // The larger of the two factors counts. Factor 2 loses to the star's 3, giving 3 x 720 = 2160
  // and not 4320; factor 4 wins, giving 4 x 720 = 2880.
  for (auto [factor, expected] : {std::pair{2.0, 2160.0}, std::pair{4.0, 2880.0}}) {
    Global::enemy_hp_x = factor;
    FakeChar o = Make("azrael", 500, 1);
    objstats::CalcObjLevel(o, 1, 100);
    EXPECT_EQ(o.mHp, expected);
    EXPECT_EQ(o.hp, expected);
  }
}

TEST_F(CharLevelTest, SoldierRuleRaisesTheBase) {
  Global::enemy_soldier_hp_500 = true;
  // The base of 300 is lifted to 500, and 500 x 1.2 = 600. The call also clears the soldier flag
  // and class level.
  FakeChar soldier = Make("z_axeman", 300, 1);
  soldier.isSoldier = true;
  soldier.classlevel = -1000;
  objstats::CalcObjLevel(soldier, 1, 100);
  EXPECT_EQ(soldier.mHp, 600);
  EXPECT_FALSE(soldier.isSoldier);
  EXPECT_EQ(soldier.classlevel, 0);

  // A hero's base comes from the table, so 550 x 1.2 = 660 although its sprite says 500. Flagged
  // as a soldier, the same hero falls to a base of 350, which the 500 rule does not lift.
  Global::pow.at("drew").hp0 = 550;
  FakeChar hero = Make("drew", 500, 1);
  objstats::CalcObjLevel(hero, 1, 100);
  EXPECT_EQ(hero.mHp, 660);
  FakeChar as_soldier = Make("drew", 500, 1);
  as_soldier.isSoldier = true;
  objstats::CalcObjLevel(as_soldier, 1, 100);
  EXPECT_EQ(as_soldier.mHp, 420);  // 350 x 1.2
}

TEST_F(CharLevelTest, NoSpriteIsReportedAndChangesNothing) {
  // The sprite pointer stays null; the health of 5 shows that the call returns before it changes
  // it.
  FakeChar o;
  o.hp = 5;
  objstats::CalcObjLevel(o, 3, 100);
  EXPECT_EQ(o.hp, 5);
  EXPECT_TRUE(Traced("error spt==null"));
}

TEST_F(CharLevelTest, CardMultipliers) {
  // The log line is put together from these words, taking the first form of each pair for "en".
  Global::lang = "en";
  Global::langWords["fontcard"] = LangWord{"[", "["};
  Global::langWords["card_0"] = LangWord{"Power", "P"};
  Global::langWords["font0"] = LangWord{"<font color='#0'>", ""};
  Global::langWords["lucas"] = LangWord{"Lucas", "L"};
  Global::langWords["fontc"] = LangWord{"</font>", ""};
  Global::langWords["card_desc_0_s"] = LangWord{"attack +20%", ""};
  struct Case {
    int card;
    std::string id;
    int con;
    double x_str;
    double x_def;
    double mp_add;
    int mpu;
    bool logged;
  };
  // With con at -1 card_0 does nothing and logs nothing, whereas card_5 still gives lucas 1.25 on
  // both sides, silently. Card_12 fills mpu for shawn but mp_add for lucas, and card_11 leaves the
  // four values at rest yet is logged.
  const std::vector<Case> cases = {
      {C::card_0, "lucas", 0, 1.2, 1, 0, 0, true},     {C::card_1, "lucas", 0, 1.4, 1, 0, 0, true},
      {C::card_2, "lucas", 0, 1, 1.2, 0, 0, true},     {C::card_3, "lucas", 0, 1, 1.4, 0, 0, true},
      {C::card_0, "lucas", -1, 1, 1, 0, 0, false},     {C::card_12, "shawn", 0, 1, 1, 0, 3960, true},
      {C::card_12, "lucas", 0, 1, 1, 99999999, 0, true}, {C::card_11, "lucas", 0, 1, 1, 0, 0, true},
      {C::card_5, "lucas", -1, 1.25, 1.25, 0, 0, false}, {C::card_5, "z_axeman", 0, 1, 1, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.card) + " " + c.id);
    // Emptied for each case so that the size checked below counts this call's lines only.
    G::gameLogs.clear();
    Global::gamesetup_card = c.card;
    FakeChar o = Make(c.id, 500, 0);
    o.con = c.con;
    // Starting at 9 shows that the multipliers are set afresh and not multiplied onto old values.
    o.x_str = o.x_def = 9;
    objstats::SetStrDef(o);
    EXPECT_EQ(o.x_str, c.x_str);
    EXPECT_EQ(o.x_def, c.x_def);
    EXPECT_EQ(o.mp_add, c.mp_add);
    EXPECT_EQ(o.mpu, c.mpu);
    EXPECT_EQ(G::gameLogs.size(), c.logged ? 1u : 0u);
  }
  G::gameLogs.clear();
  Global::gamesetup_card = C::card_0;
  FakeChar o = Make("lucas", 500, 0);
  objstats::SetStrDef(o);
  ASSERT_EQ(G::gameLogs.size(), 1u);
  EXPECT_EQ(G::gameLogs[0], "[Power]</font> <font color='#0'>Lucas</font> attack +20%");
}

TEST_F(CharLevelTest, EnemyRulesOnTheComputerSide) {
  Global::enemy_unlimited_mp = true;
  Global::enemy_hp_x = 1.5;
  FakeChar o = Make("z_axeman", 500, 2);
  // Set above the current health of 500, so that hp reaching 900 (600 x 1.5) proves it is filled
  // to the new maximum and not scaled, which would give 750.
  o.mHp = 600;
  objstats::SetStrDef(o);
  EXPECT_EQ(o.mp_add, 99999999);
  EXPECT_EQ(o.mHp, 900);
  EXPECT_EQ(o.hp, 900);
}

}  // namespace
