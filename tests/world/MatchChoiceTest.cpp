/*
 * Checks the three stages a match choice goes through: parsing its text parts, checking them
 * against the stage catalogue and hero table, and applying them to Global. The parsers look at
 * form alone, so a stage that parses can still be refused by `Check`. `Check` can also change the
 * choice, as it fills in heroes when none are named. Failures are reported by a false result and a
 * message in `error`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "stage/Story.h"
#include "world/MatchChoice.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

class MatchChoiceTest : public WorldTest {};

TEST_F(MatchChoiceTest, StagePathsNameAModeAndTwoNumbers) {
  // Parsing does not ask whether the stage exists: act 7 is accepted here, although `Check` allows
  // acts 0 to 6. The mode name must match in case, exactly two numbers must follow, and signs,
  // letters, empty parts and a number too large for a 32-bit int are refused.
  const struct {
    const char* text;
    bool ok;
    int mode, act, stage;
  } kCases[] = {
      {"duel/0/0", true, C::mode_duel, 0, 0},
      {"training/7/12", true, C::mode_training, 7, 12},
      {"vs/1/2", true, C::mode_vs, 1, 2},
      {"tournament/3/0", true, C::mode_tournament, 3, 0},
      {"tutorial/0/0", false, 0, 0, 0},
      {"Duel/0/0", false, 0, 0, 0},
      {"duel/0", false, 0, 0, 0},
      {"duel/0/0/0", false, 0, 0, 0},
      {"duel/-1/0", false, 0, 0, 0},
      {"duel/a/0", false, 0, 0, 0},
      {"duel//0", false, 0, 0, 0},
      {"duel/0/99999999999", false, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    // Every row starts with a new choice, whose mode is -1, so a failed parse that had written
    // anything to the mode would be seen.
    MatchChoice m;
    std::string error;
    EXPECT_EQ(m.ParseStage(c.text, &error), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.text;
      EXPECT_EQ(m.mode, -1) << "a failed parse leaves the choice alone";
      continue;
    }
    EXPECT_EQ(m.mode, c.mode);
    EXPECT_EQ(m.act, c.act);
    EXPECT_EQ(m.stage, c.stage);
  }
}

TEST_F(MatchChoiceTest, HeroesCardsAndStoriesMustBeWellFormed) {
  MatchChoice m;
  std::string error;
  EXPECT_TRUE(m.ParseHeroes("lucas,jenny", &error));
  EXPECT_EQ(m.heroes, (std::vector<std::string>{"lucas", "jenny"}));
  // An empty name between two commas is refused like an empty list, not skipped.
  EXPECT_FALSE(m.ParseHeroes("lucas,,jenny", &error));
  EXPECT_FALSE(m.ParseHeroes("", &error));
  EXPECT_TRUE(m.ParseCard("19", &error));
  EXPECT_EQ(m.card, 19);
  // 19 is the highest card number accepted. The text "-1" is refused, although -1 is the value the
  // field holds in the checks below when no card is chosen.
  EXPECT_FALSE(m.ParseCard("20", &error));
  EXPECT_FALSE(m.ParseCard("-1", &error));
  EXPECT_FALSE(m.ParseStory("", &error));
}

TEST_F(MatchChoiceTest, AChoiceIsCheckedAgainstTheCatalogueAndTheHeroTable) {
  auto story = std::make_shared<Story>();
  // The story has to be registered, so that the duel row fails because of its mode and the mission
  // row can pass. "story99" is left out on purpose.
  Global::storyHash["story02"] = story;
  const int duel = C::mode_duel;
  const auto& row = Global::stage_setting[0][duel][0];
  // A hero count of 0 in the row still lets one hero in, so the limit is never below 1.
  const int most = std::max(1, row.hero_count);
  auto choice = [](int mode, int act, int stage, std::vector<std::string> heroes, int card = -1,
                   std::string story = "") {
    MatchChoice m;
    m.mode = mode;
    m.act = act;
    m.stage = stage;
    m.heroes = std::move(heroes);
    m.card = card;
    m.story = std::move(story);
    return m;
  };
  // The order of the checks matters to the row with too many heroes. It repeats one name, yet
  // expects the "at most" message, so the count has to be checked before duplicates. The row with
  // a hero named twice uses a mission, where two heroes are within the limit.
  const struct {
    const char* name;
    MatchChoice m;
    const char* error;  // a part of the message, or null for a good choice
  } kCases[] = {
      {"a first duel", choice(duel, 0, 0, {"lucas"}), nullptr},
      {"no such stage", choice(duel, 0, 999, {"lucas"}), "no stage duel/0/999"},
      {"no such act", choice(duel, 40, 0, {"lucas"}), "act 40 is not an act from 0 to 6"},
      {"a catalogue act no player reaches", choice(C::mode_battle, 8, 0, {"lucas"}), "act 8 is not an act"},
      {"not a hero", choice(duel, 0, 0, {"z_axeman"}), "\"z_axeman\" is not a hero"},
      {"a hero twice", choice(C::mode_mission, 1, 0, {"lucas", "lucas"}), "named twice"},
      {"too many heroes", choice(duel, 0, 0, std::vector<std::string>(most + 1, "lucas")), "at most"},
      {"a card of another mode", choice(duel, 0, 0, {"lucas"}, 13), "not allowed"},
      {"a story for a duel", choice(duel, 0, 0, {"lucas"}, -1, "story02"), "mission and training"},
      {"an unknown story", choice(C::mode_mission, 1, 0, {"lucas"}, -1, "story99"), "no story"},
      {"a mission's story", choice(C::mode_mission, 1, 0, {"lucas"}, -1, "story02"), nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    MatchChoice m = c.m;
    std::string error;
    const bool ok = m.Check(&error);
    EXPECT_EQ(ok, c.error == nullptr) << error;
    if (c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST_F(MatchChoiceTest, WithoutHeroesTheStageTakesItsCountFromTheHeroTable) {
  MatchChoice m;
  m.mode = C::mode_mission;
  m.act = 1;
  m.stage = 0;
  std::string error;
  ASSERT_TRUE(m.Check(&error)) << error;
  const int count = Global::stage_setting[1][C::mode_mission][0].hero_count;
  const std::vector<std::string> table = {"lucas", "drew", "shawn", "jenny", "taylor"};
  // `Check` itself has put the names in, taking them from the start of the hero table in its
  // order. A count of 0 still gives one hero.
  ASSERT_EQ(static_cast<int>(m.heroes.size()), std::max(1, count));
  for (size_t k = 0; k < m.heroes.size(); ++k) EXPECT_EQ(m.heroes[k], table[k]);
}

TEST_F(MatchChoiceTest, ApplyingAChoiceSetsTheMatchUpInGlobal) {
  MatchChoice m;
  m.mode = C::mode_duel;
  m.act = 0;
  m.stage = 1;
  m.heroes = {"lucas", "jenny"};
  m.card = 2;
  m.Apply();
  EXPECT_EQ(Global::playing_mode, C::mode_duel);
  EXPECT_EQ(Global::playing_round, 1);
  EXPECT_EQ(Global::playing_bg, Global::stage_setting[0][C::mode_duel][1].backgrounds[0]);
  // The number assigned to a hero is its place in the list, so the second name gets 1.
  EXPECT_EQ(Global::gamesetup_hero_assigned_to.at("jenny"), 1);
  EXPECT_EQ(Global::gamesetup_card, 2);
  // The stage level is kept in thousandths and becomes the playing level after division by 1000.
  // `storyChosen` is false because this choice names no story.
  EXPECT_NEAR(Global::playing_lv, Global::GetStageLevel(0, C::mode_duel, 1) / 1000.0, 1e-12);
  EXPECT_FALSE(Global::storyChosen);
}

}  // namespace
}  // namespace world_test
