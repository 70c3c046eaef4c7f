/*
 * Builds whole matches with `GamePlay::Init` and checks positions, slots, levels, reserves and
 * failure cases, then checks which music `StartBgm` picks. For the set-up tests, `AddBg`, `Stage`
 * and `Heroes` first write the background, stage row and line-up into Global, and `Init` then
 * turns them into a world and man-list slots. Slots hold the heroes first and the enemies after
 * them, so a slot number tells which character is meant. The music tests need no match: they set
 * the mode, act, round and rank, and read back what the headless sound device recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "platform/headless/HeadlessPlatform.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

class MatchSetUpTest : public WorldTest {
 protected:
  // Makes stage act/mode/0 the chosen one: background `bg`, line-up `enemies`.
  void Stage(int act, int mode, const std::string& bg, const std::vector<std::string>& enemies,
             const std::vector<int>& armies = {}) {
    StageRow row;
    row.hero_count = 3;
    row.lineup = enemies;
    row.backgrounds = {bg};
    row.armies = armies;
    // A row that carries armies is one field longer than one without, so the length must agree
    // with `armies`.
    row.length = armies.empty() ? 8 : 9;
    auto& cell = Global::stage_setting[act][mode];
    // An empty cell needs a first entry before it can be written. In a filled cell just entry 0 is
    // replaced and the other stages stay.
    if (cell.empty()) cell.resize(1);
    cell[0] = row;
    Global::playing_act = act;
    Global::playing_mode = mode;
    Global::playing_round = 0;
    // An enemy the player also fields may be switched to its duplicate look, so the sprite is
    // registered under the id that this reference is cut down to.
    for (const auto& e : enemies) AddSprite(Global::CutCharRef(Global::DuplicateLookRef(e)).id);
  }
  void Heroes(const std::vector<std::string>& ids) {
    Global::gamesetup_hero = ids;
    // Some tests choose heroes several times in a loop, and names from an earlier round must not
    // keep their assignment.
    Global::gamesetup_hero_assigned_to.clear();
    for (size_t k = 0; k < ids.size(); ++k) {
      Global::gamesetup_hero_assigned_to[ids[k]] = static_cast<int>(k);
      AddSprite(ids[k]);
    }
  }
  // Reads the slot at the time of the call. After another `Init`, fetch the character again, since
  // the slot may then hold a new one.
  ObjH& SlotCharacter(int n) { return *Global::manlist[n]->mlo; }
  bool OnField(const ObjH& o) { return o.inObj && o.inObjZ; }
};

TEST_F(MatchSetUpTest, ADuelPlacesBothSidesInTheMiddleOfAWideStage) {
  AddBg("wide", 3000, 600);
  Stage(1, C::mode_duel, "wide", {"drew"});
  Heroes({"lucas"});
  ASSERT_TRUE(GamePlay::Init(960, 640, 1));
  ObjH& player = SlotCharacter(0);
  ObjH& enemy = SlotCharacter(1);
  EXPECT_EQ(player.x, 2640);  // band 2040..3960, 600 in from its left
  EXPECT_EQ(player.facing, 0);
  // The enemy mirrors the player: 3960 - 600 = 3360, so both stand 360 from the middle at 3000 and
  // face each other.
  EXPECT_EQ(enemy.x, 3360);
  EXPECT_EQ(enemy.facing, 1);
  EXPECT_EQ(player.invC, -40);
  EXPECT_EQ(enemy.invC, -40);
  for (const ObjH* o : {&player, &enemy}) {
    EXPECT_GE(o->z, 400);  // far 30 % of the ground, 200 in from its far row 200
    EXPECT_LE(o->z, 640);
  }
  EXPECT_TRUE(Global::vsMode);
  EXPECT_EQ(Global::gameMode, "vs");
}

TEST_F(MatchSetUpTest, ANarrowStageUsesItsWholeWidthAndTwoHeroesStandApart) {
  AddBg("narrow", 900, 600);
  Stage(1, C::mode_vs, "narrow", {"drew"});
  Heroes({"lucas", "leo"});
  ASSERT_TRUE(GamePlay::Init(960, 640, 1));
  // One hero alone would stand at 600, as a later test shows. Two heroes share that spot, 100 to
  // either side of it, with the first one nearer to the enemy at 1200.
  EXPECT_EQ(SlotCharacter(0).x, 700);
  EXPECT_EQ(SlotCharacter(1).x, 500);
  EXPECT_EQ(SlotCharacter(2).x, 1200);
}

TEST_F(MatchSetUpTest, SlotsFillFromZeroWithHeroesThenEnemiesAllOnThisDevice) {
  AddBg("narrow", 900, 600);
  Stage(1, C::mode_vs, "narrow", {"drew", "shawn"});
  Heroes({"lucas", "leo"});
  // A leftover in a slot this match does not use shows whether `Init` clears the slots beyond the
  // line-up.
  Global::manlist[5]->charid = "left over";
  ASSERT_TRUE(GamePlay::Init(960, 640, 1));
  EXPECT_EQ(GamePlay::manlist_i, 4);
  const struct {
    const char* charid;
    int con;
    int team;
  } kSlots[] = {{"lucas", 0, 0}, {"leo", -1, 0}, {"drew", -1, 1}, {"shawn", -1, 1}};
  for (int n = 0; n < 4; ++n) {
    const ManList& s = *Global::manlist[n];
    EXPECT_TRUE(s.exist) << n;
    EXPECT_EQ(s.charid, kSlots[n].charid);
    EXPECT_EQ(s.cid, 0) << n;
    EXPECT_EQ(s.con, kSlots[n].con) << n;
    EXPECT_EQ(s.team, kSlots[n].team) << n;
    EXPECT_EQ(s.i, n);
    ASSERT_TRUE(s.mlo);
    // Slot and character point at each other, and both directions must agree.
    EXPECT_EQ(s.mlo->ml.get(), &s);
    EXPECT_EQ(s.klen, 1) << "every record gets step 0";
  }
  EXPECT_FALSE(Global::manlist[5]->exist);
  EXPECT_EQ(Global::manlist[5]->charid, "");
  EXPECT_EQ(SlotCharacter(0).LabelBig, 60);
  EXPECT_TRUE(SlotCharacter(1).listenAllHuman);
}

TEST_F(MatchSetUpTest, WeakHeroesCatchUpByTheHighestActReached) {
  AddBg("narrow", 900, 600);
  const struct {
    int mode;
    int act_reached;
    int last_lv;
    int progress;
    double level;
  } kCases[] = {
      // L = 5.6 - 0.6 (act 1) = 5: (6 x 5 + 4 x 2) / 10
      {C::mode_duel, 0, 0, 2000, 3.8},
      {C::mode_duel, 1, 0, 2000, 3.2},
      {C::mode_duel, 3, 0, 2000, 2.0},
      {C::mode_duel, 0, 0, 6500, 6.5},
      // training: L = last_lv / 1000 - 0.6; (2 L + level) / 3, at least L - 4
      {C::mode_training, 3, 12600, 1000, 25.0 / 3},
      {C::mode_training, 3, 20600, 1000, 16},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.level);
    Stage(1, c.mode, "narrow", {"drew"});
    Heroes({"lucas"});
    Global::playing_lv = 5.6;
    Global::last_lv = c.last_lv;
    Global::act_reached = c.act_reached;
    Global::pow["lucas"].state = "a";
    Global::pow["lucas"].c = c.progress;
    ASSERT_TRUE(GamePlay::Init(960, 640, 1));
    EXPECT_NEAR(SlotCharacter(0).lv, c.level, 1e-9);
    // The slot keeps the hero's own level in whole numbers, without the catch-up: 6500 gives 6.
    EXPECT_EQ(Global::manlist[0]->level, c.progress / 1000);
  }
}

TEST_F(MatchSetUpTest, HeroesWithoutProgressTakeTheMatchLevelOrOne) {
  AddBg("narrow", 900, 600);
  Stage(2, C::mode_duel, "narrow", {"drew"});
  Heroes({"stranger", "leo"});  // not in the hero table, and a locked hero
  Global::playing_lv = 3.5;     // L = 3.5 - 0.5
  Global::act_reached = 3;
  ASSERT_TRUE(GamePlay::Init(960, 640, 1));
  // The unknown hero takes the match level of 3, as the enemy does, while the locked one starts at
  // 1.
  EXPECT_NEAR(SlotCharacter(0).lv, 3, 1e-9);
  EXPECT_NEAR(SlotCharacter(1).lv, 1, 1e-9);
  EXPECT_NEAR(SlotCharacter(2).lv, 3, 1e-9);
}

TEST_F(MatchSetUpTest, AnEnemyThePlayerAlsoFieldsTakesTheThirdLook) {
  AddBg("narrow", 900, 600);
  Stage(1, C::mode_duel, "narrow", {"jenny"});
  Heroes({"jenny"});
  ASSERT_TRUE(GamePlay::Init(960, 640, 1));
  const ManList& slot = *Global::manlist[1];
  // The plain id stays in `charid`. The look shows in `id_string` and in the character's `app`.
  EXPECT_EQ(slot.charid, "jenny");
  EXPECT_EQ(slot.id_string, "jenny__3");
  EXPECT_EQ(slot.mlo->app, "d");
}

TEST_F(MatchSetUpTest, TournamentOpponentsComeOneAfterAnotherAndGrowStronger) {
  AddBg("narrow", 900, 600);
  Stage(4, C::mode_tournament, "narrow", {"drew", "shawn", "leo", "jason"});
  Heroes({"lucas"});
  Global::playing_lv = 10.3;  // L = 10
  ASSERT_TRUE(GamePlay::Init(960, 640, 1));
  // The opponents start one level below L = 10 and rise by 0.5 each, with 0.0001 added: 10 - 1 +
  // 0.0001 for the first and 10 + 0.5 + 0.0001 for the fourth.
  const double kLevels[] = {9.0001, 9.5001, 10.0001, 10.5001};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(SlotCharacter(1 + k).lv, kLevels[k], 1e-9) << k;
  EXPECT_TRUE(OnField(SlotCharacter(1)));
  EXPECT_TRUE(Global::manlist[1]->shownUp);
  // The three opponents still to come are built and have their slots, but wait in the backup list
  // off the field.
  ASSERT_EQ(GamePlay::world->objComputerBackup.size(), 3u);
  for (int k = 2; k <= 4; ++k) {
    EXPECT_FALSE(OnField(SlotCharacter(k)));
    EXPECT_FALSE(Global::manlist[k]->shownUp);
  }
}

TEST_F(MatchSetUpTest, PlayerOneStandsOnTheFieldWhateverTheReserveCount) {
  AddBg("narrow", 900, 600);
  // With two heroes, a reserve of 2 or 5 would take in the player's own hero as well. Slot 0 must
  // stay on the field, so slot 1 is the one held back in every round.
  for (int backup : {1, 2, 5}) {
    SCOPED_TRACE(backup);
    Stage(1, C::mode_vs, "narrow", {"drew"});
    Heroes({"lucas", "leo"});
    Global::player_backup = backup;
    ASSERT_TRUE(GamePlay::Init(960, 640, 1));
    EXPECT_TRUE(OnField(SlotCharacter(0)));
    EXPECT_TRUE(Global::manlist[0]->shownUp);
    EXPECT_FALSE(OnField(SlotCharacter(1)));
    EXPECT_EQ(GamePlay::world->mliOurBackup, std::vector<int>{1});
    EXPECT_EQ(GamePlay::world->human_num, 1);
  }
}

TEST_F(MatchSetUpTest, EveryMatchTakesTheCensusOfTeamsWithAPlayer) {
  // Left over from an earlier match: a new one of any kind takes its own.
  World::teamHasHuman.assign(4, true);
  AddBg("narrow", 900, 600);
  Stage(1, C::mode_mission, "narrow", {});
  Heroes({"lucas", "leo"});
  ASSERT_TRUE(GamePlay::Init(960, 640, 1));
  EXPECT_EQ(World::teamHasHuman, (std::vector<bool>{true, false, false, false}));
}

TEST_F(MatchSetUpTest, AStageWhoseBackgroundIsNotLoadedBuildsNothing) {
  AddBg("narrow", 900, 600);
  Stage(1, C::mode_duel, "narrow", {"drew"});
  Heroes({"lucas"});
  ASSERT_TRUE(GamePlay::Init(960, 640, 1));
  // The first match is kept to compare with. A failed `Init` must leave both the world and the
  // slots as they were, so slot 0 still has its character at 600.
  auto before = GamePlay::world;
  Stage(1, C::mode_duel, "missing", {"drew"});
  EXPECT_FALSE(GamePlay::Init(960, 640, 1));
  EXPECT_NE(GamePlay::initError.find("missing"), std::string::npos);
  EXPECT_EQ(GamePlay::world, before);
  EXPECT_EQ(Global::manlist[0]->mlo->x, 600);
}

TEST_F(MatchSetUpTest, ABattleRowWithoutAnArmyForAnEnemyStopsBeforeBuilding) {
  AddBg("battle2_x", 900, 600);
  // The row lists two enemies but one army, so the second enemy has none. `Init` has to notice
  // this before it makes a world.
  Stage(1, C::mode_battle, "battle2_x", {"drew", "shawn"}, {1});
  Heroes({"lucas"});
  EXPECT_FALSE(GamePlay::Init(960, 640, 1));
  EXPECT_EQ(GamePlay::initError, "ml Something went wrong");
  EXPECT_FALSE(GamePlay::world);
}

TEST_F(MatchSetUpTest, DepthsComeFromTheMatchGeneratorAloneAndRepeatWithTheSeed) {
  AddBg("narrow", 900, 600);
  Stage(1, C::mode_vs, "narrow", {"drew", "shawn"});
  Heroes({"lucas", "leo"});
  Global::GenerateRandomNumbers();
  auto depths = [&](uint64_t seed) {
    // `rp` is the read position in the shared random table. If set-up drew from that table, the
    // position would move and later draws would change with it.
    const int rp = Global::rp;
    EXPECT_TRUE(GamePlay::Init(960, 640, seed));
    EXPECT_EQ(Global::rp, rp) << "set-up draws nothing from the shared table";
    std::vector<double> z;
    for (int n = 0; n < 4; ++n) z.push_back(SlotCharacter(n).z);
    return z;
  };
  // The same seed must give the same four depths, and another seed must give at least one
  // different depth.
  const auto first = depths(7);
  const auto again = depths(7);
  const auto other = depths(8);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

}  // namespace
}  // namespace world_test

namespace world_test {
namespace {

// The match music, on the headless backend's recording sound device.
class StartBgmTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Runtime gets a plain pointer into this fixture's own platform object. `TearDown` clears it,
    // because the fixture and the platform are destroyed right after.
    Runtime::platform = &headless.Bundle();
  }
  void TearDown() override {
    Runtime::platform = nullptr;
    WorldTest::TearDown();
  }
  void Choose(int act, int mode, int round, int rank = 0) {
    Global::playing_act = act;
    Global::playing_mode = mode;
    Global::playing_round = round;
    GamePlay::bgm_rank_to_play = rank;
  }
  // The track of the last start, or "" when none started.
  std::string Started() {
    const auto& plays = headless.sound().Plays();
    if (plays.empty()) return "";
    const std::string path = headless.sound().ClipPath(plays.back().clip);
    // The "bgm/" folder is cut off when the path starts with it, so tests can compare plain file
    // names.
    return path.rfind("bgm/", 0) == 0 ? path.substr(4) : path;
  }
  // The device's list of plays grows through the whole test, so what counts is the change between
  // two readings.
  size_t Starts() { return headless.sound().Plays().size(); }
  HeadlessPlatform headless;
};

TEST_F(StartBgmTest, TheFirstActPlaysFixedTracks) {
  const struct {
    int mode, round;
    const char* track;
  } kCases[] = {{C::mode_duel, 0, "06.mp3"}, {C::mode_duel, 1, "06.mp3"}, {C::mode_duel, 2, "01.mp3"},
                {C::mode_battle, 0, "15.mp3"}, {C::mode_battle, 3, "12.mp3"}, {C::mode_mission, 0, ""}};
  for (const auto& c : kCases) {
    // Both the channel and the remembered track are dropped, so every row starts from silence. The
    // first two rows expect the same track, and each has to start it anew.
    G::StopBGM();
    G::bgm_id.reset();
    const size_t before = Starts();
    Choose(0, c.mode, c.round);
    GamePlay::StartBgm();
    if (*c.track) {
      EXPECT_EQ(Started(), c.track) << c.mode << "/" << c.round;
    } else {
      // `Started` would still name the track of an earlier row here, so the number of starts is
      // compared instead.
      EXPECT_EQ(Starts(), before) << "other modes of act 0 leave the music alone";
    }
  }
}

TEST_F(StartBgmTest, StoryKindStagesSilenceTheMusic) {
  // A track is put on first, so that there is something to silence. Afterwards both the channel
  // and the track id must be gone.
  G::PlayBGM("02.mp3");
  Choose(1, C::mode_training, 0);
  GamePlay::StartBgm();
  EXPECT_FALSE(G::bgm_soundChannel);
  EXPECT_FALSE(G::bgm_id);
}

TEST_F(StartBgmTest, ATrackOfTheRankGoesOnUntilItIsHalfPlayed) {
  Choose(1, C::mode_duel, 0, 1);
  GamePlay::StartBgm();
  ASSERT_EQ(Starts(), 1u);
  const std::string first = Started();
  EXPECT_TRUE(first == "01.mp3" || first == "04.mp3" || first == "07.mp3") << first;
  EXPECT_EQ(G::bgm_rank, 1);
  GamePlay::StartBgm();
  EXPECT_EQ(Starts(), 1u) << "the same rank's track in its first half goes on";
  // The headless clock is moved on by 60 % of a clip's length, past the halfway point, without
  // real waiting. The next call then has to start a second track.
  headless.clock().Advance(HeadlessSound::kDefaultClipMs * 0.6);
  GamePlay::StartBgm();
  ASSERT_EQ(Starts(), 2u);
  EXPECT_NE(Started(), first) << "a new pick is never the rank's last track";
}

}  // namespace
}  // namespace world_test
