/*
 * Checks the stage catalogue in Global::stage_setting, indexed by act, mode and stage, and some
 * smaller tables of Global against values written out here. kCells gives the expected size of the
 * cells of acts 0 to 6 and also bounds the unlock counts. General tests walk the rows for form,
 * levels, unlock pairs, rule codes and army strings, with Cut and ArmiesOf taking codes and
 * background ids apart for them. Playthrough plays an act by its unlock pairs to show that no
 * stage is out of reach. The last tests pin chosen rows and table entries to exact values.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/Global.h"

namespace {

// Ids are matched whole, so eason and eason0 are two entries, and a reference with a look suffix
// is not found here: EveryFullRowKeepsItsForm admits livermore__0 separately.
const std::set<std::string> kHeroes = {"lucas", "drew",  "shawn",  "jenny", "taylor", "leo",       "legge", "eason",
                                       "yaga",  "jason", "gordon", "giggs", "titto",  "sinan",     "iczzy", "heater",
                                       "raye",  "vivian", "livermore", "eason0", "saws", "azrael"};
const std::set<std::string> kSoldiers = {"z_infantry01", "z_archer01",   "z_cavalry01",   "z_villager01", "z_bandit01",
                                         "z_dagger01",   "z_sickle01",   "z_woman01",     "z_wrestler",   "z_sorcerer01",
                                         "z_swordsman01", "z_axeman",    "z_iceman",      "z_skull"};

// Background ids that have a stage preview, as the stage file holds them.
std::set<std::string> Backgrounds() {
  // An id starting with battle must go on with its number of armies, because ArmiesOf reads that
  // from the seventh character: battle3m2g4 has three. What follows the digit does not count.
  std::set<std::string> ids = {
      "story01",     "forest_mud",   "story02a",     "forest_night_ex", "story02b",    "story02c",     "story03a",
      "story03a_ex", "story03b2",    "story03b",     "story03c",        "story03d",    "story04a",     "story04a_ex",
      "story04b",    "story04b_ex",  "story04c",     "story05a",        "story05a_drama", "story05b",  "story05b_drama",
      "story06a",    "story06a_ex",  "story06b",     "story06b2",       "story06c",    "story06c_ex",  "story06d",
      "story06d_ex", "story06d2",    "story06d2_ex", "story07a",        "desert",      "desert_ex",    "story07b",
      "story07b_ex", "story07b2",    "story07c",     "desertnight",     "desertnight_ex", "story07d",  "prison",
      "prison_ex",   "prison_drama", "prison2",      "prison2_ex",      "room1",       "hill_dry",     "temple",
      "rock_dry",    "trees_grass",  "trees_grass_night_ex", "village", "village2",    "story07d_ex",
      "battle2", "battle2s", "battle2s2", "battle2s2g", "battle2s2f", "battle2s2g2", "battle2s2g3", "battle2s2g4",
      "battle2m", "battle2m2", "battle2m3", "battle2m3g", "battle2m3f", "battle2m4", "battle2m5", "battle2m5f",
      "battle2l2", "battle2l2g", "battle3", "battle3m", "battle3mg", "battle3m2", "battle3m2g", "battle3m2g2",
      "battle3m2g3", "battle3m2g4", "battle3m2g5", "battle3m2g6", "battle3m2g7", "battle3m2g8", "battle3sw1",
      "battle3sw2", "battle3sw3", "battle4", "battle4g", "battle4g2", "battle4g3", "battle4g4", "battle4g5",
      "battle4g6", "battle4g7", "battle4g8", "battle4f", "battle4f2"};
  return ids;
}

// Rows are acts 0 to 6, columns the modes in the order of the enum below: kCells[2][kDuel] is 12.
// A change in the number of stages has to be made here and in the totals of
// CellSizesAndTotalsMatchTheTable.
const int kCells[7][8] = {
    {6, 3, 3, 1, 3, 0, 0, 1},    {0, 6, 4, 1, 4, 1, 6, 1},    {0, 12, 6, 1, 6, 1, 12, 1},
    {0, 16, 12, 1, 8, 1, 16, 1}, {0, 16, 12, 1, 9, 1, 16, 1}, {0, 16, 12, 1, 12, 1, 16, 1},
    {0, 16, 16, 1, 16, 1, 16, 1},
};

// The values are positions: the second index of stage_setting, the column of kCells, the slot in
// Playthrough's arrays, the unlock_mode of a row and the character in the card test's mode
// strings. Reordering them would shift all of these.
enum { kTut = 0, kDuel, kMission, kStory, kBattle, kTourn, kVs, kTraining };

// Bounds-checked on all three indexes: a missing row throws std::out_of_range and fails the test,
// where operator[] would read past the end.
const StageRow& At(int act, int mode, int stage) { return Global::stage_setting.at(act).at(mode).at(stage); }

// battle3mg gives '3' - '0' = 3, story01 gives 0. The prefix is compared first, so a short or
// empty id returns 0 before bg[6] is read.
int ArmiesOf(const std::string& bg) { return bg.compare(0, 6, "battle") == 0 ? bg[6] - '0' : 0; }

// Digit groups of a rule code, as the decoder cuts them.
struct Groups {
  // Fields keep their place value: two enemy backups are held as 200000, not 2, so a user has to
  // divide to get a count.
  int base, health, player_backups, enemy_group, reward;
};
Groups Cut(int c) {
  int b = c % 100000;
  // Each subtraction strips the lower digits. 210000 gives player_backups 10000 and enemy_group
  // 200000, the rest 0; 3000061 gives base 61 and reward 3000000. The thousands digit belongs to
  // no group: 29000 gives player_backups 20000 and its 9000 shows up nowhere.
  return {b % 100, (b % 1000) - (b % 100), (c % 100000) - (c % 10000), (c % 1000000) - (c % 100000),
          (c % 10000000) - (c % 1000000)};
}

class Catalogue : public ::testing::Test {
 protected:
  // Global is static state shared by the whole test program, so without this an earlier test could
  // decide what the tables hold here.
  void SetUp() override { Global::Reset(); }
};

TEST_F(Catalogue, CellSizesAndTotalsMatchTheTable) {
  // Acts 0 to 6 are full, 7 and 8 are stubs. ASSERT ends the test on a wrong size, which keeps the
  // unchecked [] below within bounds.
  ASSERT_EQ(Global::stage_setting.size(), 9u);
  int rows = 0;
  int per_mode[8] = {};
  for (int act = 0; act <= 6; ++act) {
    ASSERT_EQ(Global::stage_setting[act].size(), 8u);
    for (int mode = 0; mode < 8; ++mode) {
      EXPECT_EQ(static_cast<int>(Global::stage_setting[act][mode].size()), kCells[act][mode]) << act << "/" << mode;
      // rows adds up kCells, so 316 checks that table itself; per_mode adds up the real cells, for
      // instance 3 + 6 + 12 + 4 * 16 = 85 duels.
      rows += kCells[act][mode];
      per_mode[mode] += static_cast<int>(Global::stage_setting[act][mode].size());
    }
  }
  EXPECT_EQ(rows, 316);
  EXPECT_EQ(per_mode[kDuel], 85);
  EXPECT_EQ(per_mode[kMission], 65);
  EXPECT_EQ(per_mode[kStory], 7);
  EXPECT_EQ(per_mode[kBattle], 58);
  EXPECT_EQ(per_mode[kTourn], 6);
  EXPECT_EQ(per_mode[kVs], 82);
  for (int act = 7; act <= 8; ++act) {
    EXPECT_TRUE(Global::stage_setting[act][kTut].empty());
    for (int mode = 1; mode < 8; ++mode) { EXPECT_EQ(Global::stage_setting[act][mode].size(), 1u); }
  }
}

TEST_F(Catalogue, StubsOfTheUnplayedActs) {
  for (int act = 7; act <= 8; ++act) {
    struct Case {
      // unlock stands for both unlock_mode and unlock_count, which hold the same number in a stub.
      int mode, heroes, unlock, rule, length;
    };
    const Case cases[] = {{kDuel, 1, -1, Global::r_no_repeat_hero_all, 6},
                          {kMission, 1, -1, Global::r_no_repeat_hero_all, 6},
                          {kStory, 1, -2, Global::r_no_repeat_hero_all, 6},
                          {kBattle, 0, -1, Global::no_rule, 8},
                          {kTourn, 1, -1, Global::r_get_potion_every_2_defeat, 6},
                          {kVs, 0, -1, Global::r_enemy_1_backup, 6}};
    for (const Case& c : cases) {
      const StageRow& row = At(act, c.mode, 0);
      EXPECT_EQ(row.length, c.length) << act << "/" << c.mode;
      EXPECT_EQ(row.hero_count, c.heroes);
      EXPECT_EQ(row.level_number, 0);
      EXPECT_EQ(row.unlock_mode, c.unlock);
      EXPECT_EQ(row.unlock_count, c.unlock);
      EXPECT_EQ(row.rules, std::vector<int>{c.rule});
      EXPECT_TRUE(row.lineup.empty());
    }
    EXPECT_EQ(At(act, kBattle, 0).backgrounds, std::vector<std::string>{"m"});
    EXPECT_TRUE(At(act, kBattle, 0).strings.empty());
    EXPECT_EQ(At(act, kTraining, 0).length, 0);
  }
}

TEST_F(Catalogue, EveryFullRowKeepsItsForm) {
  const std::set<std::string> bgs = Backgrounds();
  int nine = 0;
  for (int act = 0; act <= 6; ++act) {
    for (int mode = 0; mode < 8; ++mode) {
      const auto& cell = Global::stage_setting[act][mode];
      for (size_t s = 0; s < cell.size(); ++s) {
        const StageRow& row = cell[s];
        SCOPED_TRACE(::testing::Message() << "act " << act << " mode " << mode << " stage " << s);
        // The length tells which parts a row has: 9 adds armies, 8 goes without. ASSERT stops the
        // whole test at the first malformed row, because backgrounds[0] is read next.
        ASSERT_TRUE(row.length == 8 || row.length == 9);
        ASSERT_EQ(row.backgrounds.size(), 1u);
        EXPECT_TRUE(bgs.count(row.backgrounds[0])) << row.backgrounds[0];
        EXPECT_GE(row.level_number, 1);
        EXPECT_LE(row.level_number, 25);
        EXPECT_FALSE(row.rules.empty());
        int heroes = row.hero_count;
        int lineup = static_cast<int>(row.lineup.size());
        int armies = ArmiesOf(row.backgrounds[0]);
        if (mode == kBattle) {
          EXPECT_GE(armies, 2);
          // One string for each army, the player's first: battle3mg needs three.
          EXPECT_EQ(static_cast<int>(row.strings.size()), armies);
        } else {
          EXPECT_EQ(armies, 0);
        }
        if (row.length == 9) {
          ++nine;
          ASSERT_EQ(mode, kBattle);
          // armies runs parallel to lineup and gives the army of the fighter at the same position.
          // Army 0 is the player's, so enemies use 1 to armies - 1: with three armies, {1, 1, 2,
          // 2} puts the first two fighters in army 1 and the others in army 2.
          ASSERT_EQ(row.armies.size(), row.lineup.size());
          for (int a : row.armies) {
            EXPECT_GE(a, 1);
            EXPECT_LE(a, armies - 1);
          }
        } else if (mode == kBattle) {
          EXPECT_EQ(armies, 2) << "only two-army battles may leave out the armies";
        }
        switch (mode) {
          case kTut:
          case kDuel:
          case kStory:
          case kTraining:
            EXPECT_EQ(heroes, 1);
            break;
          case kMission:
          case kBattle:
            EXPECT_GE(heroes, 3);
            EXPECT_LE(heroes, 6);
            break;
          case kTourn:
            EXPECT_GE(heroes, 4);
            EXPECT_LE(heroes, 6);
            break;
          case kVs:
            EXPECT_GE(heroes, 2);
            EXPECT_LE(heroes, 5);
            break;
        }
        if (mode == kDuel) { EXPECT_EQ(lineup, 1); }
        // EXPECT_TRUE on a combined condition reports just that it was false, so the size is
        // streamed into the message.
        if (mode == kTourn) { EXPECT_TRUE(lineup >= 7 && lineup <= 12) << lineup; }
        if (mode == kBattle) { EXPECT_TRUE(lineup >= 2 && lineup <= 11) << lineup; }
        if (mode == kVs) { EXPECT_TRUE(lineup >= 3 && lineup <= 7) << lineup; }
        if (mode == kMission) { EXPECT_TRUE(lineup >= 1 && lineup <= 8) << lineup; }
        if (mode == kTraining) { EXPECT_EQ(lineup, 5); }
        if (mode == kMission) { EXPECT_EQ(row.strings.size(), 1u); }
        if (mode != kMission && mode != kBattle) { EXPECT_TRUE(row.strings.empty()); }
        for (const std::string& ref : row.lineup) {
          bool known = kHeroes.count(ref) || kSoldiers.count(ref) || ref == "livermore__0";
          EXPECT_TRUE(known) << ref;
        }
      }
    }
  }
  // 41 of the 58 battles list their armies; the other 17 have two armies, where all enemies can
  // only be in army 1.
  EXPECT_EQ(nine, 41);
}

TEST_F(Catalogue, LevelNumbersRiseWithTheAct) {
  int last_min = 0;
  for (int act = 0; act <= 6; ++act) {
    int lo = 99, hi = 0;
    // Stops before kTraining, whose level is 1 in act 6 too: counted here, it would pull lo down
    // to 1 and fail the check for at least 22.
    for (int mode = 0; mode < 7; ++mode) {
      for (const StageRow& row : Global::stage_setting[act][mode]) {
        lo = std::min(lo, row.level_number);
        hi = std::max(hi, row.level_number);
      }
    }
    // Just the lowest level is compared with the act before, so the level ranges of two acts may
    // overlap.
    EXPECT_GE(lo, last_min) << act;
    last_min = lo;
    if (act == 0) { EXPECT_TRUE(lo >= 1 && hi <= 9); }
    if (act == 6) { EXPECT_TRUE(lo >= 22 && hi <= 25); }
    EXPECT_EQ(At(act, kTraining, 0).level_number, act == 5 ? 21 : 1);
  }
}

TEST_F(Catalogue, UnlockPairsNameAnotherCellOfTheActAndRise) {
  for (int act = 0; act <= 6; ++act) {
    for (int mode = 0; mode < 8; ++mode) {
      const auto& cell = Global::stage_setting[act][mode];
      // Highest unlock count so far in this cell, kept apart for each mode pointed to. 0 is a fit
      // start because valid counts begin at 1.
      std::vector<int> last(8, 0);
      for (size_t s = 0; s < cell.size(); ++s) {
        const StageRow& row = cell[s];
        SCOPED_TRACE(::testing::Message() << "act " << act << " mode " << mode << " stage " << s);
        // A negative marker fills both halves of the pair: -1 sets no condition, -2 belongs to the
        // story, which waits for other modes as a whole.
        if (row.unlock_mode == -1) {
          EXPECT_EQ(row.unlock_count, -1);
        } else if (row.unlock_mode == -2) {
          EXPECT_EQ(row.unlock_count, -2);
          EXPECT_EQ(mode, kStory);
        } else {
          ASSERT_TRUE(row.unlock_mode >= 0 && row.unlock_mode < 8);
          EXPECT_NE(row.unlock_mode, mode);
          EXPECT_GE(row.unlock_count, 1);
          // The count is a stage number from 1, so it may equal the size of the cell: (kDuel, 3)
          // in act 0 means the last of its three duels.
          EXPECT_LE(row.unlock_count, kCells[act][row.unlock_mode]);
          EXPECT_GT(row.unlock_count, last[row.unlock_mode]);
          last[row.unlock_mode] = row.unlock_count;
        }
      }
    }
    EXPECT_EQ(At(act, kStory, 0).unlock_mode, -2);
    EXPECT_EQ(At(act, kDuel, 0).unlock_mode, -1);
    // Act 0 is left out: its training waits for the third mission, and its kTourn and kVs cells
    // are empty, so At would throw.
    if (act > 0) {
      EXPECT_EQ(At(act, kTraining, 0).unlock_mode, -1);
      for (int mode : {kMission, kBattle, kVs, kTourn}) { EXPECT_GE(At(act, mode, 0).unlock_mode, 0) << act; }
    }
  }
  // In act 6 the modes step through the rounds together.
  for (int k = 0; k < 16; ++k) {
    // Round k + 1 runs from duel to mission to kVs to battle: the first duel won frees the first
    // mission, that one the first kVs stage, and that one the first battle. All four cells have 16
    // stages in this act.
    EXPECT_EQ(At(6, kMission, k).unlock_mode, kDuel);
    EXPECT_EQ(At(6, kMission, k).unlock_count, k + 1);
    EXPECT_EQ(At(6, kBattle, k).unlock_mode, kVs);
    EXPECT_EQ(At(6, kBattle, k).unlock_count, k + 1);
    EXPECT_EQ(At(6, kVs, k).unlock_mode, kMission);
    EXPECT_EQ(At(6, kVs, k).unlock_count, k + 1);
  }
}

// Plays an act by the unlock rules, always winning the next open stage, and
// records which win opened each cell (-1: opened with the act).
struct Playthrough {
  // 0 while a mode is closed, otherwise the number of its next stage, counted from 1. A finished
  // cell of n stages stands at n + 1.
  int p[8] = {};
  // Stays -2 for a mode that no single win opened. That includes the story, which Win opens
  // without recording a mode here.
  int opened_by_mode[8];
  int opened_by_stage[8];
  int story_opened_after_wins = -1;
  int wins = 0;

  // Wins the first stage whose condition holds, then starts again at mode 0, since that win may
  // have freed a stage in a lower mode. A win raises one entry of p by one, and no entry passes
  // its cell size + 1, so the loop ends. A stage out of reach leaves its p short, which is what
  // the test looks for.
  explicit Playthrough(int act) {
    const auto& cells = Global::stage_setting[act];
    for (int m = 0; m < 8; ++m) {
      opened_by_mode[m] = opened_by_stage[m] = -2;
      if (!cells[m].empty() && cells[m][0].unlock_mode == -1) {
        p[m] = 1;
        opened_by_mode[m] = opened_by_stage[m] = -1;
      }
    }
    for (bool progress = true; progress;) {
      progress = false;
      for (int m = 0; m < 8 && !progress; ++m) {
        int s = p[m] - 1;
        // s is -1 for a closed mode and the cell size for a finished one; both must be skipped
        // before cells[m][s] is read.
        if (p[m] == 0 || s >= static_cast<int>(cells[m].size())) continue;
        const StageRow& row = cells[m][s];
        // Stage n won means p is at least n + 1: after the third duel p[kDuel] is 4, and 4 > 3
        // meets the pair (kDuel, 3). Negative modes are tested first because they would index
        // before the array.
        bool holds = row.unlock_mode < 0 || p[row.unlock_mode] > row.unlock_count;
        if (!holds) continue;
        Win(cells, m, s);
        progress = true;
      }
    }
  }

  void Win(const std::vector<std::vector<StageRow>>& cells, int m, int s) {
    ++wins;
    p[m] = std::max(p[m], s + 2);
    // The story opens when the five modes listed here are finished; tutorial and training are not
    // asked for. An empty cell counts as finished, otherwise act 0, without kTourn and kVs stages,
    // would not get to its story. wins already includes the current win.
    if (p[kStory] == 0) {
      bool all = true;
      for (int i : {kDuel, kMission, kBattle, kTourn, kVs}) {
        if (!cells[i].empty() && p[i] < static_cast<int>(cells[i].size()) + 1) all = false;
      }
      if (all) {
        p[kStory] = 1;
        story_opened_after_wins = wins;
      }
    }
    for (int i = 0; i < 8; ++i) {
      for (const StageRow& row : cells[i]) {
        // Looks through all rows of a cell for one that waits for this very stage, with s + 1
        // turning the index into a stage number. p[i] == 0 keeps the first opener on record and
        // stops an open mode from falling back to stage 1.
        if (row.unlock_mode == m && row.unlock_count == s + 1 && p[i] == 0) {
          p[i] = 1;
          opened_by_mode[i] = m;
          opened_by_stage[i] = s + 1;
        }
      }
    }
  }
};

TEST_F(Catalogue, EveryStageOfEveryActCanBeWonInTurn) {
  for (int act = 0; act <= 6; ++act) {
    SCOPED_TRACE(act);
    Playthrough run(act);
    for (int m = 0; m < 8; ++m) {
      // A mode without stages keeps p at 0, not at 0 + 1.
      if (kCells[act][m] == 0) continue;
      EXPECT_EQ(run.p[m], kCells[act][m] + 1) << "mode " << m;
    }
    int stages = 0;
    for (int m : {kDuel, kMission, kBattle, kTourn, kVs}) stages += kCells[act][m];
    int tut_training = kCells[act][kTut] + kCells[act][kTraining];
    // Tutorial and training wins may fall before or after the story opens, hence a range. Act 1
    // needs 6 + 4 + 4 + 1 + 6 = 21 wins and has one training stage, so 21 or 22 is right. A story
    // that stayed closed keeps -1 and fails the lower bound.
    EXPECT_LE(run.story_opened_after_wins, stages + tut_training);
    EXPECT_GE(run.story_opened_after_wins, stages);
    if (act > 0) {
      EXPECT_EQ(run.opened_by_mode[kTraining], -1);
      EXPECT_EQ(run.opened_by_mode[kDuel], -1);
    }
  }
  Playthrough first(0);
  EXPECT_EQ(first.opened_by_mode[kMission], kDuel);
  EXPECT_EQ(first.opened_by_stage[kMission], 3);
  EXPECT_EQ(first.opened_by_mode[kTraining], kMission);
  EXPECT_EQ(first.opened_by_stage[kTraining], 3);
  EXPECT_EQ(first.opened_by_mode[kBattle], kMission);
  EXPECT_EQ(first.opened_by_mode[kTut], -1);
}

TEST_F(Catalogue, RuleCodesCutIntoKnownGroupsAndFitTheLineUp) {
  const std::set<int> bases = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                               23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                               45, 46, 47, 50, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 80, 81, 82, 83};
  for (int act = 0; act <= 6; ++act) {
    // Starts after kTut, whose first row in act 0 has the code -10: it would cut to base -10,
    // which is not in the set.
    for (int mode = 1; mode < 8; ++mode) {
      for (const StageRow& row : Global::stage_setting[act][mode]) {
        int enemy_backups = 0, player_backups = 0;
        for (int code : row.rules) {
          Groups g = Cut(code);
          EXPECT_TRUE(bases.count(g.base)) << code;
          EXPECT_LE(g.health, 600);
          // Up to 500000 this group counts enemy backups; from 700000 on it calls for a battle of
          // three or more armies instead. If several codes of a row carry the group, the last one
          // counts.
          if (g.enemy_group > 0 && g.enemy_group <= 500000) enemy_backups = g.enemy_group / 100000;
          if (g.player_backups > 0) player_backups = g.player_backups / 10000;
          if (g.enemy_group >= 700000) { EXPECT_GE(ArmiesOf(row.backgrounds[0]), 3) << code; }
          if (g.reward > 0) { EXPECT_TRUE(g.reward >= 3000000 && g.reward <= 6000000); }
        }
        // Strictly less, so each side keeps someone who is not a backup. Code 210000 with four
        // enemies and three heroes passes with 2 < 4 and 1 < 3.
        EXPECT_LT(enemy_backups, static_cast<int>(row.lineup.size()));
        EXPECT_LT(player_backups, row.hero_count);
      }
    }
  }
}

TEST_F(Catalogue, ArmyStringsCarryTheMarksTheirRulesAnnounce) {
  for (int act = 0; act <= 6; ++act) {
    for (const StageRow& row : Global::stage_setting[act][kBattle]) {
      bool final_blow = false, ambush = false;
      for (int code : row.rules) {
        // Comparing the cut base finds the rule even when the same code also carries a reward or
        // backups.
        final_blow |= Cut(code).base == Global::r_enemy_final_blow;
        ambush |= Cut(code).base == Global::r_enemy_ambush;
      }
      bool star = false, colon = false;
      // Starts at 1 because string 0 is the player's army, whose marks say nothing about the
      // enemy.
      for (size_t k = 1; k < row.strings.size(); ++k) {
        star |= row.strings[k].find('*') != std::string::npos;
        colon |= row.strings[k].find(':') != std::string::npos;
      }
      // Equality works both ways: a mark without its rule fails just as a rule without its mark
      // does.
      EXPECT_EQ(star, final_blow) << act;
      EXPECT_EQ(colon, ambush) << act;
      // The player always has something to hire.
      bool unit = false;
      // UnitOfLetter returns an empty string for a character that names no soldier, such as 'h',
      // '$' or '3', so one letter with a unit is enough.
      for (char ch : row.strings[0]) unit |= !Global::UnitOfLetter(ch).empty();
      EXPECT_TRUE(unit) << row.strings[0];
    }
  }
}

TEST_F(Catalogue, TellingRowsAreExact) {
  const StageRow& tut = At(0, kTut, 0);
  EXPECT_EQ(tut.hero_count, 1);
  EXPECT_EQ(tut.level_number, 1);
  EXPECT_EQ(tut.unlock_mode, -1);
  EXPECT_EQ(tut.rules, std::vector<int>{-10});
  EXPECT_EQ(tut.lineup, std::vector<std::string>{"lucas"});
  EXPECT_TRUE(tut.strings.empty());
  EXPECT_EQ(tut.backgrounds, std::vector<std::string>{"forest_mud"});

  const StageRow& duel = At(0, kDuel, 0);
  EXPECT_EQ(duel.hero_count, 1);
  EXPECT_EQ(duel.level_number, 1);
  EXPECT_EQ(duel.unlock_mode, -1);
  EXPECT_EQ(duel.unlock_count, -1);
  EXPECT_EQ(duel.rules, std::vector<int>{3000003});
  EXPECT_EQ(duel.lineup, std::vector<std::string>{"z_axeman"});
  EXPECT_EQ(duel.backgrounds, std::vector<std::string>{"forest_mud"});

  const StageRow& mission = At(0, kMission, 0);
  EXPECT_EQ(mission.hero_count, 3);
  EXPECT_EQ(mission.level_number, 4);
  EXPECT_EQ(mission.unlock_mode, kDuel);
  EXPECT_EQ(mission.unlock_count, 3);
  EXPECT_EQ(mission.rules, std::vector<int>{10000});
  EXPECT_EQ(mission.lineup, (std::vector<std::string>{"z_sorcerer01", "z_swordsman01"}));
  EXPECT_EQ(mission.strings, std::vector<std::string>{";Hbd:$idHbi:zxi:#11Hb"});
  EXPECT_EQ(mission.backgrounds, std::vector<std::string>{"story07d_ex"});

  const StageRow& story = At(0, kStory, 0);
  EXPECT_EQ(story.level_number, 7);
  EXPECT_EQ(story.unlock_mode, -2);
  EXPECT_EQ(story.rules, std::vector<int>{0});
  EXPECT_EQ(story.lineup, (std::vector<std::string>{"giggs", "z_bandit01", "z_dagger01"}));
  EXPECT_EQ(story.backgrounds, std::vector<std::string>{"story01"});

  const StageRow& battle = At(0, kBattle, 1);
  EXPECT_EQ(battle.hero_count, 3);
  EXPECT_EQ(battle.level_number, 9);
  EXPECT_EQ(battle.unlock_mode, -1);
  EXPECT_EQ(battle.rules, (std::vector<int>{20, 69}));
  EXPECT_EQ(battle.lineup, (std::vector<std::string>{"jenny", "z_sorcerer01", "legge", "z_swordsman01"}));
  EXPECT_EQ(battle.strings.size(), 3u);
  EXPECT_EQ(battle.backgrounds, std::vector<std::string>{"battle3mg"});
  EXPECT_EQ(battle.armies, (std::vector<int>{1, 1, 2, 2}));

  // Indexes count from 0, unlock counts from 1: index 8 is the ninth duel, and it waits for the
  // fourth battle.
  const StageRow& duel9 = At(2, kDuel, 8);
  EXPECT_EQ(duel9.level_number, 12);
  EXPECT_EQ(duel9.unlock_mode, kBattle);
  EXPECT_EQ(duel9.unlock_count, 4);
  EXPECT_EQ(duel9.rules, (std::vector<int>{3000061, 100}));
  EXPECT_EQ(duel9.lineup, std::vector<std::string>{"eason0"});
  EXPECT_EQ(duel9.backgrounds, std::vector<std::string>{"temple"});

  const StageRow& fight = At(1, kVs, 2);
  EXPECT_EQ(fight.hero_count, 3);
  EXPECT_EQ(fight.level_number, 10);
  EXPECT_EQ(fight.unlock_mode, kMission);
  EXPECT_EQ(fight.unlock_count, 2);
  EXPECT_EQ(fight.rules, std::vector<int>{210000});
  EXPECT_EQ(fight.lineup, (std::vector<std::string>{"livermore__0", "giggs", "titto", "sinan"}));
  EXPECT_EQ(fight.backgrounds, std::vector<std::string>{"story06d2_ex"});

  const StageRow& tourn = At(3, kTourn, 0);
  EXPECT_EQ(tourn.hero_count, 6);
  EXPECT_EQ(tourn.level_number, 13);
  EXPECT_EQ(tourn.unlock_mode, kVs);
  EXPECT_EQ(tourn.unlock_count, 8);
  EXPECT_EQ(tourn.rules, std::vector<int>{5000081});
  EXPECT_EQ(tourn.lineup.size(), 12u);
  EXPECT_EQ(tourn.backgrounds, std::vector<std::string>{"story03a_ex"});
  EXPECT_EQ(At(1, kTourn, 0).unlock_mode, kBattle);
  EXPECT_EQ(At(1, kTourn, 0).unlock_count, 2);

  const StageRow& training = At(0, kTraining, 0);
  EXPECT_EQ(training.level_number, 1);
  EXPECT_EQ(training.unlock_mode, kMission);
  EXPECT_EQ(training.unlock_count, 3);
  EXPECT_EQ(training.lineup, (std::vector<std::string>{"z_woman01", "z_bandit01", "z_swordsman01", "z_sorcerer01",
                                                       "z_villager01"}));
  EXPECT_EQ(training.backgrounds, std::vector<std::string>{"village2"});

  EXPECT_EQ(At(6, kBattle, 2).rules, (std::vector<int>{35, 68, 33}));
  EXPECT_EQ(At(5, kBattle, 0).rules, (std::vector<int>{17, 67}));
  // Rule codes are sums of named rules, which can be cut apart again as long as the parts use
  // different digits. This sum is the code of act 0's first duel.
  EXPECT_EQ(Global::r_enemy_soldier_500_hp + Global::r_add_3star_hero_when_clear, 3000003);
  EXPECT_EQ(Global::r_player_2_backup + Global::r_no_repeat_hero_all, 29000);
}

TEST_F(Catalogue, TrainingAndCardTables) {
  ASSERT_EQ(Global::training_bg.size(), 8u);
  EXPECT_EQ(Global::training_bg[0],
            (std::vector<std::string>{"forest_mud", "rock_dry", "trees_grass", "hill_dry", "story07d_ex", "village"}));
  EXPECT_EQ(Global::training_bg[6], std::vector<std::string>{"story06c_ex"});
  EXPECT_TRUE(Global::training_bg[7].empty());
  EXPECT_EQ(Global::act_enemy_option[4], (std::vector<std::string>{"raye", "heater", "livermore__0"}));
  EXPECT_TRUE(Global::act_soldier_option[4].empty());
  EXPECT_EQ(Global::my_soldier_option[2], std::vector<std::string>{"z_cavalry01"});
  ASSERT_EQ(Global::act_enemy_option.size(), 8u);
  ASSERT_EQ(Global::act_soldier_option.size(), 8u);
  ASSERT_EQ(Global::my_soldier_option.size(), 8u);

  ASSERT_EQ(Global::card_allow_at_mode.size(), 20u);
  struct Case {
    int card;
    const char* modes;  // tutorial .. training, 1 allowed
  };
  // The position in the string is the mode's enum value: card 4 with 00110011 is allowed in
  // kMission, kStory, kVs and kTraining, card 13 in kBattle alone.
  const Case cases[] = {{0, "11111111"},  {3, "11111111"},  {4, "00110011"},  {5, "00111011"}, {6, "10111111"},
                        {10, "10111111"}, {11, "11111111"}, {12, "11111111"}, {13, "00001000"}, {16, "11111111"},
                        {19, "00001000"}};
  for (const Case& c : cases) {
    ASSERT_EQ(Global::card_allow_at_mode[c.card].size(), 8u);
    for (int m = 0; m < 8; ++m) { EXPECT_EQ(Global::card_allow_at_mode[c.card][m], c.modes[m] == '1') << c.card; }
  }
  ASSERT_EQ(Global::stages.size(), 40u);
  // Comparing whole vectors checks the length of 16 and the zeros at once.
  for (const auto& act : Global::stages) { EXPECT_EQ(act, std::vector<int>(16, 0)); }
}

}  // namespace
