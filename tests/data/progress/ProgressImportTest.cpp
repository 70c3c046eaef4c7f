/*
 * Tests how progress is exported as text and how a record is imported, either replacing the local
 * progress or adding to it. The fixture loads Global from an empty store, so each test starts from
 * first-run progress. Successful imports are checked in memory and in the store, and one test
 * resets Global and loads it again to prove that the save is complete. Refused imports are
 * bracketed by two snapshots that must be equal. EarnTest builds on the same fixture with a player
 * already in act 3.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "core/C.h"
#include "data/SaveValue.h"

namespace {

using G = Global;
namespace sv = savevalue;
using Stg = std::vector<std::optional<int>>;

class ProgressImportTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    G::so = &store;
    G::LoadGameSaveData(store);
  }

  // What an import must leave alone when it refuses a record.
  struct Snapshot {
    std::map<std::string, amf::Value> stored;
    std::string text;
    std::vector<std::vector<int>> stages;
    int act_reached;
    int hero_no;
    std::vector<int> cards;
    std::vector<std::string> earned;
    bool operator==(const Snapshot&) const = default;
  };
  // The braces evaluate left to right, which matters here: the store is copied before
  // HTTPSaveString runs, and cards_num is copied after that call has reloaded it from the store.
  Snapshot Take() {
    return {store.values, G::HTTPSaveString(), G::stages, G::act_reached, G::hero_no, G::cards_num, G::earnedHero};
  }
};

TEST_F(ProgressImportTest, SnapshotOfAFixtureStore) {
  G::act_reached = 2;
  G::stages[2][1] = 5;
  G::stages[2][2] = 3;
  G::stages[2][3] = 2;
  G::stages[2][4] = 1;
  G::SaveStages(store);
  // Heroes sit in slots 0, 1 and 2, so their progress numbers appear as lv0, lv1 and lv2 in the
  // text.
  Own({{"lucas", 1000}, {"drew", 2500}, {"shawn", 3000}});
  G::SavePow_C(store);
  G::cards_num[19] = 3;
  G::SaveCardNum(store);
  G::cards_num = std::vector<int>(20, 9);  // the snapshot reloads the stored counts
  G::last_lv = 5074;
  G::SaveStageLevel(store);
  // The amount is 24750, and it comes out as min=13 below.
  G::Add_Total_min(12.5 * 1980, store);
  store.Set("total_day", sv::Int(3));
  store.Set("total_training", sv::Int(4));
  store.Set("total_win", sv::Int(5));
  store.Set("total_lose", sv::Int(6));
  G::op_key = 77;
  G::SaveOpKey();

  std::string expected = "&act=2&stg1=5&stg2=3&stg3=2&stg4=1&stg5=0&stg6=0&stg7=0&stg8=0&stg9=0";
  expected += "&lv0=1000&lv1=2500&lv2=3000";
  for (int k = 3; k < 30; ++k) expected += "&lv" + std::to_string(k) + "=0";
  for (int k = 0; k < 30; ++k) expected += "&lc" + std::to_string(k) + "=-1";
  // Cards 0 to 3 start at 1 on a first run; card 19 was set to 3 above.
  expected += "&card0=1&card1=1&card2=1&card3=1";
  for (int k = 4; k < 19; ++k) expected += "&card" + std::to_string(k) + "=0";
  expected += "&card19=3";
  // cc: lv 1000*3 + 2500*5 + 3000*7 = 36500; lc -(3*435 + 5*30) = -1455;
  // cards 7 + 12 + 17 + 22 + 3*102 = 364; op_key 77*11 = 847; full 17.
  expected += "&last_lv=5074&min=13&day=3&train=4&win=5&lose=6&gems=0&full=1&cc=36273";
  // The weights in the sum grow with the index k: 2k+3 for lv, 3k+5 for lc and 5k+7 for cards.
  // Adding up, 36500 - 1455 + 364 + 847 + 17 = 36273, which is below 65521 and so needs no
  // reduction.
  EXPECT_EQ(G::HTTPSaveString(), expected);
  // Shows that the export replaced the 9s in memory with the stored counts.
  EXPECT_EQ(G::cards_num[0], 1);
}

TEST_F(ProgressImportTest, CheckValueStaysInRange) {
  // Large levels and a large negative number push the sum far out both ways. The lv part alone is
  // 999999 * 960, close to a billion, so the result has to be reduced into 0..65520 without going
  // negative.
  std::vector<int> lv(30, 999999);
  std::vector<int> lc(30, -1);
  std::vector<int> cards(20, 999);
  int cc = G::ProgressCheckValue(lv, lc, cards, -2000000000, 0, 1);
  EXPECT_GE(cc, 0);
  EXPECT_LT(cc, 65521);
  EXPECT_EQ(G::ProgressCheckValue({}, {}, {}, 0, 0, 0), 0);
  EXPECT_EQ(G::ProgressCheckValue({}, {-1}, {}, 0, 0, 0), 65516);  // -5 wraps to the modulus
}

TEST_F(ProgressImportTest, ReplaceTakesOverTheLoadedProgress) {
  // One scripted draw keeps the random part of the import repeatable; update_u is expected at
  // 4999999 below.
  random.numbers = {0.5};
  // Leftover referral data, in memory and in the store, which the import has to wipe.
  G::referrals["c5"] = ReferralEntry{"F", 3, "5", 1};
  G::referral_num = 1;
  G::referral_num_cut = 3000;
  G::so->Set("referral_num_cut", sv::Int(3000));
  G::earnedHero = {"x"};
  // The id has 19 digits, more than a double can hold exactly, so it travels as a string. Index 0
  // of the stage list is empty because modes count from 1 here.
  ASSERT_TRUE(G::ReplaceGameProgress("5123456789012345678", 2, Stg{std::nullopt, 5, 3}, {3000, 0, 2000}, {-1, -1},
                                     std::vector<int>(20, 2), 4000, 7, 8, 9.5, 10, 11, 0, 1, 12345));
  EXPECT_EQ(G::player_id, "5123456789012345678");
  EXPECT_EQ(G::act_reached, 2);
  // Acts below the imported act 2 are opened completely: 17 in all 16 modes, with each level list
  // filled from the last level, 4000.
  for (int a = 0; a < 2; ++a) {
    for (int m = 0; m < 16; ++m) {
      EXPECT_EQ(G::stages[a][m], 17);
      ASSERT_EQ(G::stage_lv[a][m].size(), 17u);
      EXPECT_EQ(G::stage_lv[a][m][16], 4000);
    }
  }
  EXPECT_EQ(G::stages[2][0], 0);
  EXPECT_EQ(G::stages[2][1], 5);
  EXPECT_EQ(G::stages[2][2], 3);
  EXPECT_EQ(G::stages[2][3], 0);
  // An unfinished mode has one level entry fewer than its stage count: 5 gives 4 and 3 gives 2. A
  // full mode with 17 has 17 entries.
  EXPECT_EQ(G::stage_lv[2][1].size(), 4u);
  EXPECT_EQ(G::stage_lv[2][2].size(), 2u);
  // count() looks without inserting, whereas indexing would create the entry being tested for.
  EXPECT_EQ(G::stage_lv[2].count(3), 0u);
  for (int a = 3; a < 40; ++a) EXPECT_EQ(G::stages[a], std::vector<int>(16, 0)) << a;
  EXPECT_EQ(G::pow.at("lucas").c, 3000);
  EXPECT_EQ(G::pow.at("lucas").lv, 3);
  // A progress of 0 in the record means not owned, and jenny, who lies past the end of the list,
  // is treated the same way.
  EXPECT_EQ(G::pow.at("drew").state, "l");
  EXPECT_EQ(G::pow.at("drew").lv, 0);
  EXPECT_EQ(G::pow.at("shawn").c, 2000);
  EXPECT_EQ(G::pow.at("jenny").state, "l");
  EXPECT_EQ(G::hero_no, 2);
  EXPECT_EQ(G::cards_num, std::vector<int>(20, 2));
  EXPECT_EQ(G::last_lv, 4000);
  EXPECT_EQ(G::invite_code, "12345");
  EXPECT_EQ(G::total_min, 9.5);
  EXPECT_EQ(G::total_day, 10);
  EXPECT_EQ(G::total_training, 11);
  EXPECT_EQ(G::total_win, 7);
  EXPECT_EQ(G::total_lose, 8);
  EXPECT_TRUE(G::referrals.empty());
  EXPECT_EQ(G::referral_num, 0);
  EXPECT_EQ(G::referral_num_cut, 0);
  EXPECT_FALSE(G::so->Get("referral_num_cut"));
  EXPECT_TRUE(G::all_referral_u);
  EXPECT_EQ(G::lv_adjust, -2);
  EXPECT_EQ(G::by_code, "1");
  EXPECT_TRUE(G::gained_3_star_by_entercode);
  EXPECT_EQ(G::need_hard_beat, 2);
  EXPECT_EQ(G::update_u, 4999999);
  EXPECT_EQ(G::mode_to_choose, -1);
  EXPECT_EQ(G::stage_to_choose, -1);
  // Replacing progress leaves the list of earned heroes alone.
  EXPECT_EQ(G::earnedHero, std::vector<std::string>{"x"});
  // The import ends with a successful flush and writes nothing after it.
  EXPECT_FALSE(store.dirty);

  // Everything reached the store: a fresh load gives the same progress.
  const auto stages = G::stages;
  const auto stage_lv = G::stage_lv;
  G::Reset();
  G::so = &store;
  G::LoadGameSaveData(store);
  EXPECT_EQ(G::player_id, "5123456789012345678");
  EXPECT_EQ(G::act_reached, 2);
  EXPECT_EQ(G::stages, stages);
  EXPECT_EQ(G::stage_lv, stage_lv);
  EXPECT_EQ(G::pow.at("lucas").c, 3000);
  EXPECT_EQ(G::pow.at("drew").state, "l");
  EXPECT_EQ(G::hero_no, 2);
  EXPECT_EQ(G::invite_code, "12345");
  EXPECT_TRUE(G::all_referral_u);
  EXPECT_EQ(G::update_u, 4999999);
  EXPECT_EQ(G::lv_adjust, -2);
}

TEST_F(ProgressImportTest, ReplaceRefusesRecordsOutOfRange) {
  // The defaults form a record with every field in range, so each case below breaks exactly one
  // thing and the refusal can be put down to it.
  struct Args {
    std::string id = "5123456789012345678";
    int act = 1;
    Stg stg = {std::nullopt, 2};
    std::vector<int> lv = {2000};
    std::vector<int> cards = std::vector<int>(20, 1);
    int last_lv = 3000;
    int win = 1;
    int lose = 1;
    double min = 1;
    int day = 1;
    int train = 1;
    int64_t code = 1;
  };
  // Several cases sit just past a limit: 18 stages where 17 is full, 17 modes where there are 16,
  // and 19 cards instead of 20. NaN needs a case of its own because a plain min < 0 comparison is
  // false for it.
  const std::vector<std::pair<std::string, std::function<void(Args&)>>> cases = {
      {"id with a letter", [](Args& a) { a.id = "51234a"; }},
      {"empty id", [](Args& a) { a.id = ""; }},
      {"negative act", [](Args& a) { a.act = -1; }},
      {"act past the map", [](Args& a) { a.act = 9; }},
      {"stage count too high", [](Args& a) { a.stg = {std::nullopt, 18}; }},
      {"negative stage count", [](Args& a) { a.stg = {std::nullopt, -1}; }},
      {"too many modes", [](Args& a) { a.stg = Stg(17, 1); }},
      {"negative hero progress", [](Args& a) { a.lv = {-1000}; }},
      {"hero progress too high", [](Args& a) { a.lv = {1000000}; }},
      {"too many heroes", [](Args& a) { a.lv = std::vector<int>(101, 1000); }},
      {"short card list", [](Args& a) { a.cards = std::vector<int>(19, 1); }},
      {"negative card count", [](Args& a) { a.cards[4] = -1; }},
      {"negative last level", [](Args& a) { a.last_lv = -1; }},
      {"negative wins", [](Args& a) { a.win = -1; }},
      {"minutes not a number", [](Args& a) { a.min = std::numeric_limits<double>::quiet_NaN(); }},
      {"negative minutes", [](Args& a) { a.min = -1; }},
      {"negative code", [](Args& a) { a.code = -1; }},
  };
  for (const auto& [name, mutate] : cases) {
    SCOPED_TRACE(name);
    Snapshot before = Take();
    std::string id_before = G::player_id;
    Args a;
    mutate(a);
    EXPECT_FALSE(G::ReplaceGameProgress(a.id, a.act, a.stg, a.lv, {}, a.cards, a.last_lv, a.win, a.lose, a.min,
                                        a.day, a.train, 0, 1, a.code));
    EXPECT_TRUE(Take() == before);
    // The id is compared separately since Snapshot does not hold it.
    EXPECT_EQ(G::player_id, id_before);
    EXPECT_FALSE(G::all_referral_u);
    EXPECT_TRUE(Traced("refused"));
  }
}

class EarnTest : public ProgressImportTest {
 protected:
  void SetUp() override {
    ProgressImportTest::SetUp();
    // Act 3 with 4 stages in mode 1 and 6 in mode 2 is the baseline that grants are measured
    // against. The last level, 5074, becomes the progress of newly gained heroes.
    G::act_reached = 3;
    G::stages[3][1] = 4;
    G::stages[3][2] = 6;
    G::SaveStages(store);
    G::stage_lv[3][1][0] = 4000;
    G::last_lv = 5074;
    G::SaveStageLevel(store);
    G::total_win = 50;
  }
};

TEST_F(EarnTest, SameActWithNothingAheadOnlyGainsHeroesAndWins) {
  const auto stages = G::stages;
  const auto stage_lv = G::stage_lv;
  // Mode 1 equals the local 4 and mode 2 is behind the local 6, so no stage changes. The hero list
  // names slots 0, 1 and 4: lucas, drew and taylor.
  ASSERT_TRUE(G::EarnGameProgress(3, Stg{std::nullopt, 4, 2, 0, 0, 0, 0}, {1, 1, 0, 0, 1}, {}, 1));
  EXPECT_EQ(G::stages, stages);
  EXPECT_EQ(G::stage_lv, stage_lv);
  EXPECT_EQ(G::lv_adjust, 0);
  EXPECT_EQ(G::pow.at("lucas").c, 1000);  // owned already: keeps its progress
  // The record's 1 just says that the hero is owned; the progress comes from last_lv, and 5074
  // gives level 5.
  EXPECT_EQ(G::pow.at("drew").c, 5074);
  EXPECT_EQ(G::pow.at("drew").lv, 5);
  EXPECT_EQ(G::pow.at("taylor").state, "a");
  EXPECT_EQ(G::pow.at("shawn").state, "l");
  EXPECT_EQ(G::earnedHero, (std::vector<std::string>{"drew", "taylor"}) ) ;
  EXPECT_EQ(G::hero_no, 3);
  EXPECT_EQ(G::total_win, 70);
  EXPECT_EQ(store.Get("total_win"), sv::Int(70));
  auto pow_c = sv::ReadSparseInts(*store.Get("pow_c"), 100, INT32_MIN, INT32_MAX);
  ASSERT_TRUE(pow_c);
  EXPECT_EQ((*pow_c)[1], 5074);
  EXPECT_EQ((*pow_c)[4], 5074);
}

TEST_F(EarnTest, LowerActGainsHeroesAndWinsByTheLocalAct) {
  ASSERT_TRUE(G::EarnGameProgress(1, Stg{std::nullopt, 9, 9}, {0, 0, 3000}, {}, 1));
  EXPECT_EQ(G::act_reached, 3);
  EXPECT_EQ(G::stages[3][1], 4);
  // Without an advance, the 9s of the lower act are ignored and its stages are not filled in.
  EXPECT_EQ(G::stages[1][1], 0);
  // The record says 3000, but shawn still starts at the local 5074.
  EXPECT_EQ(G::pow.at("shawn").c, 5074);
  // The same 70 as for a grant in act 3, so the local act decides and not the record's act 1.
  EXPECT_EQ(G::total_win, 70);
}

TEST_F(EarnTest, AdvancingTheActOpensEarlierActsAndRaisesWins) {
  struct Case {
    int act;
    int wins;
  };
  // Stages are not reset between cases, so the acts must ascend. Running act 7 first would leave
  // act 4 already opened when its turn came.
  for (const Case& c : {Case{4, 124}, Case{5, 179}, Case{7, 303}}) {
    SCOPED_TRACE(c.act);
    G::act_reached = 3;
    G::total_win = 50;
    ASSERT_TRUE(G::EarnGameProgress(c.act, Stg{std::nullopt, 2}, {}, {}, 1));
    EXPECT_EQ(G::act_reached, c.act);
    EXPECT_EQ(G::stages[c.act - 1][1], 17);
    EXPECT_EQ(G::stages[0][6], 17);
    EXPECT_EQ(G::stages[c.act][1], 2);
    EXPECT_EQ(G::stage_lv[c.act][1].size(), 1u);
    EXPECT_EQ(G::stage_lv[c.act][1][0], 5074);
    EXPECT_EQ(G::lv_adjust, -2);
    EXPECT_EQ(G::total_win, c.wins);
    EXPECT_EQ(store.Get("act_reached"), sv::Int(c.act));
  }
}

TEST_F(EarnTest, AGrantNeverLowersAMode) {
  // Mode 1 rises from 4 to 7, while mode 2 keeps its 6 against the offered 1. One mode ahead is
  // enough to open the earlier acts as well.
  ASSERT_TRUE(G::EarnGameProgress(3, Stg{std::nullopt, 7, 1}, {}, {}, 1));
  EXPECT_EQ(G::stages[3][1], 7);
  EXPECT_EQ(G::stages[3][2], 6);
  EXPECT_EQ(G::stages[2][3], 17);
  EXPECT_EQ(G::total_win, 70);
  G::total_win = 500;
  ASSERT_TRUE(G::EarnGameProgress(3, Stg{}, {}, {}, 1));
  // Wins are raised to a minimum for the act, so a total already above it stays.
  EXPECT_EQ(G::total_win, 500);
}

TEST_F(EarnTest, RefusesRecordsOutOfRange) {
  // Some of these records also carry a valid part, such as a hero list of {1}. If the checks ran
  // after the first changes, that part would show up in the snapshot.
  const std::vector<std::pair<std::string, std::function<bool()>>> cases = {
      {"act past the map", [] { return G::EarnGameProgress(9, Stg{}, {}, {}, 1); }},
      {"negative act", [] { return G::EarnGameProgress(-2, Stg{}, {}, {}, 1); }},
      {"stage count too high", [] { return G::EarnGameProgress(4, Stg{std::nullopt, 18}, {1}, {}, 1); }},
      {"too many modes", [] { return G::EarnGameProgress(4, Stg(20, 1), {1}, {}, 1); }},
      {"negative hero progress", [] { return G::EarnGameProgress(4, Stg{}, {0, -1}, {}, 1); }},
      {"too many heroes", [] { return G::EarnGameProgress(4, Stg{}, std::vector<int>(101, 1), {}, 1); }},
  };
  for (const auto& [name, call] : cases) {
    SCOPED_TRACE(name);
    Snapshot before = Take();
    int wins = G::total_win;
    EXPECT_FALSE(call());
    EXPECT_TRUE(Take() == before);
    // Wins in memory are not a Snapshot field, so they are compared on their own.
    EXPECT_EQ(G::total_win, wins);
  }
}

}  // namespace
