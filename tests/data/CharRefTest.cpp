/*
 * Checks how Global reads character references and army letters. A reference is an id with an
 * optional look suffix such as __3: SptIdOfRef drops it, CutCharRef turns it into an appearance
 * letter, and DuplicateLookRef sets another look for a hero found in gamesetup_hero_assigned_to.
 * There is no fixture, so the test that fills that static map resets Global itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Global.h"

namespace {

TEST(CharRef, SpriteIdDropsALookSuffixOnlyFromLongReferences) {
  struct Case {
    const char* ref;
    const char* id;
  };
  // A suffix is two underscores and a digit, and needs five characters in all: ab__3 becomes ab,
  // while leo_3 has one underscore and stays.
  const Case cases[] = {
      {"livermore__0", "livermore"}, {"jenny__3", "jenny"}, {"z_archer01__1", "z_archer01"},
      {"lucas", "lucas"},            {"a__3", "a__3"},       // four characters: never a suffix
      {"ab__3", "ab"},               {"leo_3", "leo_3"},     {"", ""},
  };
  for (const Case& c : cases) { EXPECT_EQ(Global::SptIdOfRef(c.ref), c.id) << c.ref; }
}

TEST(CharRef, CuttingGivesTheAppearanceLetterOfKnownSuffixes) {
  struct Case {
    const char* ref;
    const char* id;
    const char* app;
  };
  // The digit counts letters from a: 0 gives a, 3 gives d, 4 gives e.
  const Case cases[] = {
      {"livermore__0", "livermore", "a"}, {"livermore__4", "livermore", "e"}, {"eason0__3", "eason0", "d"},
      {"z_bandit01__1", "z_bandit01__1", ""},  // not a look the builder knows: used whole
      {"lucas", "lucas", ""},              {"a__3", "a__3", ""},
  };
  for (const Case& c : cases) {
    Global::CharRef r = Global::CutCharRef(c.ref);
    EXPECT_EQ(r.id, c.id) << c.ref;
    EXPECT_EQ(r.app, c.app) << c.ref;
  }
}

TEST(CharRef, DuplicateRuleMarksHeroesThePlayerAlsoFields) {
  Global::Reset();
  Global::gamesetup_hero_assigned_to = {{"livermore", 0}, {"eason", 1}, {"jenny", 2}};
  EXPECT_EQ(Global::DuplicateLookRef("livermore__0"), "livermore__4");
  EXPECT_EQ(Global::DuplicateLookRef("eason0"), "eason0__3");
  EXPECT_EQ(Global::DuplicateLookRef("jenny"), "jenny__3");
  EXPECT_EQ(Global::DuplicateLookRef("giggs"), "giggs");
  Global::CharRef r = Global::CutCharRef(Global::DuplicateLookRef("livermore__0"));
  EXPECT_EQ(r.id, "livermore");
  EXPECT_EQ(r.app, "e");
  r = Global::CutCharRef(Global::DuplicateLookRef("eason0"));
  EXPECT_EQ(r.id, "eason0");
  EXPECT_EQ(r.app, "d");
  // Replaces the whole map, so livermore is no longer fielded and keeps its look. eason and eason0
  // count as the same hero in both directions.
  Global::gamesetup_hero_assigned_to = {{"eason0", 0}};
  EXPECT_EQ(Global::DuplicateLookRef("eason"), "eason__3");
  EXPECT_EQ(Global::DuplicateLookRef("livermore__0"), "livermore__0");
  // Leaves the map empty for tests that run later in the same program.
  Global::Reset();
}

TEST(UnitLetters, LettersNameSoldiersAndMounts) {
  struct Case {
    char letter;
    const char* unit;
  };
  // 'e' and 'q' give the same soldier as 'v'. The empty results matter too: army strings are
  // searched for soldiers by them.
  const Case cases[] = {{'v', "z_villager01"}, {'d', "z_dagger01"},   {'b', "z_bandit01"},  {'c', "z_cavalry01"},
                        {'i', "z_infantry01"}, {'a', "z_archer01"},   {'w', "z_wrestler"},  {'s', "z_sorcerer01"},
                        {'k', "z_sickle01"},   {'z', "z_swordsman01"}, {'!', "z_iceman"},    {'@', "z_skull"},
                        {'x', "z_axeman"},     {'^', "z_woman01"},    {'e', "z_villager01"}, {'q', "z_villager01"},
                        {'h', ""},             {'m', ""},             {'t', ""},            {'H', ""},
                        {'$', ""},             {'3', ""}};
  for (const Case& c : cases) { EXPECT_EQ(Global::UnitOfLetter(c.letter), c.unit) << c.letter; }
  EXPECT_EQ(Global::MountOfLetter('H'), "horse");
  EXPECT_EQ(Global::MountOfLetter('h'), "horse");
  EXPECT_EQ(Global::MountOfLetter('m'), "horse_monster");
  EXPECT_EQ(Global::MountOfLetter('T'), "horse_triceratops");
  EXPECT_EQ(Global::MountOfLetter('c'), "");
}

}  // namespace
