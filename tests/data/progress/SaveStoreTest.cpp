/*
 * Loads saved progress from a key-value store into Global, writes changes back, and checks what
 * happens to missing or damaged values. Load points G::so at a store and reads it; a key that is
 * missing or unusable gets a fallback value. The tests then change Global through its setters,
 * which store and flush, and inspect the stored values, the dirty flag, the traces and the
 * recorded requests. Global outlives a single load, so G::Reset comes before a second load where
 * the result must come from the store alone. One test goes through a real SQLite file instead of
 * the fixture's store.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "data/SaveValue.h"
#include "platform/store/SqliteStore.h"
#include "support/TempDir.h"

namespace {

using G = Global;
namespace sv = savevalue;

// Compares down to the minute and ignores seconds. An absent date gives false.
bool IsDate(const std::optional<LocalTime>& t, int y, int mo, int d, int h = 0, int mi = 0) {
  return t && t->year == y && t->month == mo && t->day == d && t->hour == h && t->minute == mi;
}

class SaveStoreTest : public ProgressTest {
 protected:
  // Setters such as SetIntro_done take no store argument and write through G::so, so it is set
  // before the load. It is a plain pointer: the store must outlive the setters that a test calls
  // afterwards.
  void Load(Store& s) {
    G::so = &s;
    G::LoadGameSaveData(s);
  }
};

TEST_F(SaveStoreTest, FirstRunState) {
  // Nothing is stored yet, so the values below are the defaults. The fixture's clock stands at
  // 10:00 on 15 March 2024, which puts next_ad_date one hour ahead.
  Load(store);
  EXPECT_EQ(G::pow.at("lucas").state, "a");
  EXPECT_EQ(G::pow.at("lucas").c, 1000);
  EXPECT_EQ(G::pow.at("lucas").lv, 1);
  for (const auto& [id, hero] : G::pow) {
    if (id != "lucas") {
      EXPECT_EQ(hero.state, "l") << id;
    }
  }
  EXPECT_EQ(G::hero_no, 1);
  EXPECT_EQ(G::cards_num, (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(G::stages, std::vector<std::vector<int>>(40, std::vector<int>(16, 0)));
  EXPECT_EQ(G::last_lv, 1000);
  EXPECT_EQ(G::lv_adjust, 0);
  EXPECT_EQ(G::lv_last_adjust, 0);
  EXPECT_TRUE(IsDate(G::training_date, 1980, 1, 1));
  EXPECT_TRUE(IsDate(G::last_play_date, 1980, 1, 1));
  EXPECT_TRUE(IsDate(G::next_ad_date, 2024, 3, 15, 11, 0));
  // Nineteen digits that start with 1 to 8 stay below 9223372036854775807, the largest signed
  // 64-bit value. Rejected bytes cost extra draws, so strong_calls has a lower bound and no exact
  // value.
  ASSERT_EQ(G::player_id.size(), 19u);
  EXPECT_GE(G::player_id[0], '1');
  EXPECT_LE(G::player_id[0], '8');
  EXPECT_GE(random.strong_calls, 19);
  EXPECT_TRUE(Traced("generate player_id"));
  EXPECT_EQ(G::invite_code, "");
  EXPECT_EQ(requests, std::vector<int>{G::request_invite_code});
  ASSERT_TRUE(G::get_card_sequence);
  EXPECT_EQ(G::get_card_sequence->size(), 108u);
  EXPECT_EQ(G::dir_s, 1);
  EXPECT_EQ(G::buttons_s, 1);
  EXPECT_EQ(G::command_x, 0);
  EXPECT_EQ(G::mode_to_choose, -1);
  EXPECT_EQ(G::stage_to_choose, -1);

  const std::vector<std::string> keys = {
      "training_date", "next_ad_date", "act_reached", "op_key", "saved_hold", "need_hard_beat", "player_id", "pow_c",
      "cards_num", "stages", "stage_lv", "lv_adjust", "lv_last_adjust", "last_lv", "invite_code", "get_card_sequence",
      "by_code", "total_min", "total_day", "total_training", "total_win", "total_lose", "player_name",
      "last_play_date", "name_changed", "all_referral_u", "gained_3_star_by_entercode", "referral_num", "referrals",
      "update_u", "intro_done", "tutorial_done", "mode_to_choose", "stage_to_choose", "dir_s", "dir_x", "dir_y",
      "buttons_s", "buttons_x", "buttons_y", "command_x", "command_y"};
  // Together with the loop, the size check proves that the store holds exactly these keys, so a
  // newly saved key must be added to the list. referral_num_cut is left out because it is stored
  // only while it is above 0.
  EXPECT_EQ(store.values.size(), keys.size());
  for (const auto& key : keys) EXPECT_TRUE(store.Get(key)) << key;
  EXPECT_FALSE(store.dirty);
  auto pow_c = sv::ReadSparseInts(*store.Get("pow_c"), 100, INT32_MIN, INT32_MAX);
  ASSERT_TRUE(pow_c);
  EXPECT_EQ(pow_c->size(), 100u);
  EXPECT_EQ((*pow_c)[0], 1000);
  EXPECT_EQ((*pow_c)[99], 0);
}

TEST_F(SaveStoreTest, PlayerIdComesFromTheStrongSource) {
  // First digit: 7 & 7 = 7 -> "8"; 250 and 255 would bias the digits and are skipped.
  random.bytes = {7, 250, 255, 3, 19, 100, 249};
  random.counter = 10;
  // Remaining digits come from the counter 10, 11, ...: 0, 1, 2, ...
  EXPECT_EQ(G::GenNewID_64(), "8390901234567890123");
}

TEST_F(SaveStoreTest, SecondLoadKeepsTheStoredValues) {
  Load(store);
  std::string id = G::player_id;
  // Taken after the first load has written its defaults, so an equal count later shows that
  // loading a complete store writes nothing.
  int flushes = store.flushes;
  G::Reset();
  requests.clear();
  Load(store);
  EXPECT_EQ(G::player_id, id);
  EXPECT_EQ(store.flushes, flushes);  // nothing new to write
  EXPECT_EQ(requests, std::vector<int>{G::request_invite_code});
}

TEST_F(SaveStoreTest, EveryKeyRoundTripsThroughTheSqliteStore) {
  TempDir dir;
  std::string db = (dir.path() / "save.db").string();
  {
    // The inner block ends this provider before a second one opens the same file, so the values
    // checked at the end have been through the disk.
    SqliteStoreProvider provider(db);
    Store* s = provider.Open("kordavine", "");
    ASSERT_NE(s, nullptr);
    Load(*s);
    G::training_date = LocalTime{2024, 5, 6, 7, 8, 9};
    G::SaveTrainingTime(*s);
    G::next_ad_date = LocalTime{2024, 6, 1, 12, 0, 0};
    G::SaveNextAdTime();
    G::act_reached = 3;
    G::stages[2][1] = 17;
    G::stages[3][5] = 4;
    G::SaveStages(*s);
    G::op_key = 4242;
    G::SaveOpKey();
    G::saved_hold = true;
    G::SaveSavedHold();
    G::need_hard_beat = 1;
    G::SaveHardBeat();
    // The second argument is the level and comes back as c in thousands: 4 is read as 4000 and 7
    // as 7000.
    G::GetHeroWithId("drew", 4);
    G::GetHeroWithId("eason0", 7);
    G::cards_num[19] = 12;
    G::SaveCardNum(*s);
    G::stage_lv[2][1][3] = 5075;
    G::stage_lv[0][3][0] = 1200;
    // The bare subscript is there for its side effect: on a map it adds an empty entry, which the
    // later comparison of stage_lv then covers too.
    G::stage_lv[4][6];
    G::last_lv = 5074;
    G::SaveStageLevel(*s);
    G::lv_adjust = -1.25;
    G::lv_last_adjust = 0.4;
    G::SaveStageLevelAdjust(*s);
    G::SetInviteCode("98765");
    G::GetACard(*s);
    G::ReferralCodeSubmitted("31337");
    // Play time is passed in ticks, 1980 to a minute, so this adds 3 minutes.
    G::Add_Total_min(1980 * 3, *s);
    G::CheckIfThisIsAnotherDay(*s);
    G::Training_add_one(*s);
    G::Win_add_one(*s);
    G::Win_add_one(*s);
    G::Lose_add_one(*s);
    G::SetName("Ann O'Neil", *s);
    G::SetGlobalReferrals({{"c77", ReferralEntry{"Bo", 2, "77", 1}}});
    G::SetUpdate_u(555);
    G::SetIntro_done();
    G::SetTutorial_done(6);
    G::SetModeAndStage(4, 2);
    G::GainedHeroByEnterCode();
    G::dir_s = 1.5;
    G::dir_x = 100.25;
    G::command_y = 33;
    G::SetGamePadPosition();
    // Must come after SetGlobalReferrals, which turns this flag off. It bypasses the setters, so
    // the explicit FlushSave below is needed to get it to disk.
    s->Set("all_referral_u", amf::Value(true));
    ASSERT_TRUE(G::FlushSave(*s));
  }
  // These are copies, not references, because the reset below wipes the originals.
  const std::string id = G::player_id;
  const auto queue = *G::get_card_sequence;
  const auto cards = G::cards_num;
  const auto stages = G::stages;
  const auto stage_lv = G::stage_lv;
  G::Reset();

  SqliteStoreProvider provider(db);
  Store* s = provider.Open("kordavine", "");
  ASSERT_NE(s, nullptr);
  Load(*s);
  EXPECT_TRUE(IsDate(G::training_date, 2024, 5, 6, 7, 8));
  EXPECT_TRUE(IsDate(G::next_ad_date, 2024, 6, 1, 12, 0));
  EXPECT_EQ(G::act_reached, 3);
  EXPECT_EQ(G::op_key, 4242);
  EXPECT_TRUE(G::saved_hold);
  EXPECT_EQ(G::need_hard_beat, 2);  // the new play day asked for a hard beat
  EXPECT_EQ(G::player_id, id);
  EXPECT_EQ(G::pow.at("drew").c, 4000);
  EXPECT_EQ(G::pow.at("eason0").c, 7000);
  EXPECT_EQ(G::pow.at("eason0").lv, 7);
  EXPECT_EQ(G::hero_no, 3);
  EXPECT_EQ(G::cards_num, cards);
  EXPECT_EQ(G::stages, stages);
  EXPECT_EQ(G::stage_lv, stage_lv);
  EXPECT_EQ(G::lv_adjust, -1.25);
  EXPECT_EQ(G::lv_last_adjust, 0.4);
  EXPECT_EQ(G::last_lv, 5074);
  EXPECT_EQ(G::invite_code, "98765");
  EXPECT_EQ(*G::get_card_sequence, queue);
  EXPECT_EQ(G::by_code, "31337");
  EXPECT_DOUBLE_EQ(G::total_min, 3);
  EXPECT_EQ(G::total_day, 1);
  EXPECT_EQ(G::total_training, 1);
  EXPECT_EQ(G::total_win, 2);
  EXPECT_EQ(G::total_lose, 1);
  EXPECT_EQ(G::player_name, "Ann O'Neil");
  EXPECT_TRUE(IsDate(G::last_play_date, 2024, 3, 15, 10, 0));
  EXPECT_TRUE(G::name_changed);
  EXPECT_TRUE(G::all_referral_u);
  EXPECT_TRUE(G::gained_3_star_by_entercode);
  EXPECT_EQ(G::referral_num, 1);
  ASSERT_EQ(G::referrals.count("c77"), 1u);
  EXPECT_EQ(G::referrals.at("c77").n, "Bo");
  EXPECT_EQ(G::referrals.at("c77").a, 2);
  EXPECT_EQ(G::referrals.at("c77").c, "77");
  EXPECT_EQ(G::referrals.at("c77").u, 1);
  EXPECT_EQ(G::update_u, 555);
  EXPECT_TRUE(G::intro_done);
  EXPECT_EQ(G::tutorial_done, 6);
  EXPECT_EQ(G::mode_to_choose, 4);
  EXPECT_EQ(G::stage_to_choose, 2);
  EXPECT_EQ(G::dir_s, 1.5);
  EXPECT_EQ(G::dir_x, 100.25);
  EXPECT_EQ(G::command_y, 33);
  EXPECT_EQ(G::buttons_s, 1);
}

// A value of the wrong kind or range takes the key's first-run value, which
// is written back once the store was told it could not be used.
TEST_F(SaveStoreTest, UnusableValuesFallBackToFirstRunValues) {
  struct Case {
    std::string key;
    amf::Value bad;
    std::function<bool()> holds;
  };
  // The outer size of 40 is right, but the rows have 15 entries where 16 are expected.
  auto table = sv::IntTable(std::vector<std::vector<int>>(40, std::vector<int>(15, 1)));
  // The cases mix wrong kinds (text for act_reached), values out of range (99), fractions for
  // whole numbers (2.5) and lists of the wrong size. Ranges differ by key: lv_adjust refuses 0.5
  // here, although -1.25 survives the round trip above.
  const std::vector<Case> cases = {
      {"act_reached", amf::Value("three"), [] { return G::act_reached == 0; }},
      {"act_reached", sv::Int(99), [] { return G::act_reached == 0; }},
      {"act_reached", amf::Value(2.5), [] { return G::act_reached == 0; }},
      {"stages", table, [] { return G::stages == std::vector<std::vector<int>>(40, std::vector<int>(16, 0)); }},
      {"stages", sv::IntList({1, 2}), [] { return G::stages.size() == 40u && G::stages[0].size() == 16u; }},
      {"cards_num", sv::IntList({1, 2, 3}), [] { return G::cards_num.size() == 20u && G::cards_num[0] == 1; }},
      {"tutorial_done", sv::Int(55), [] { return G::tutorial_done == 0; }},
      {"mode_to_choose", sv::Int(40), [] { return G::mode_to_choose == -1; }},
      {"last_lv", amf::Value(true), [] { return G::last_lv == 1000; }},
      {"lv_adjust", amf::Value(0.5), [] { return G::lv_adjust == 0; }},
      {"training_date", sv::Int(12), [] { return IsDate(G::training_date, 1980, 1, 1); }},
      {"player_id", amf::Value("not-a-number"), [] { return G::player_id.size() == 19u; }},
      {"pow_c", amf::Value("lots"), [] { return G::pow.at("lucas").c == 1000 && G::hero_no == 1; }},
      {"get_card_sequence", sv::IntList({1, 25, 3}), [] { return G::get_card_sequence->size() == 108u; }},
      {"referrals", sv::IntList({1}), [] { return G::referrals.empty(); }},
      {"total_win", sv::Int(-3), [] { return G::total_win == 0; }},
      {"dir_s", amf::Value("big"), [] { return G::dir_s == 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The cases share one store, so it is emptied along with Global. Otherwise the defaults
    // written back in one case would be read as stored values in the next.
    G::Reset();
    store.values.clear();
    store.unreadable.clear();
    traces.clear();
    store.Set(c.key, c.bad);
    Load(store);
    EXPECT_TRUE(c.holds());
    // The bad value must be replaced in the store as well as in memory, or the next load would
    // meet it again.
    EXPECT_FALSE(store.Get(c.key) == c.bad);
    EXPECT_TRUE(Traced(c.key));
    // The other keys are missing in this store, and a missing key is not reported as unreadable.
    EXPECT_EQ(store.unreadable, std::set<std::string>{c.key});
  }
}

TEST_F(SaveStoreTest, CardCountCheckAtLoad) {
  for (int stored : {1000, 999}) {
    SCOPED_TRACE(stored);
    G::Reset();
    store.values.clear();
    store.unreadable.clear();
    std::vector<int> counts(20, 2);
    counts[3] = stored;
    store.Set("cards_num", sv::IntList(counts));
    Load(store);
    // The highest accepted count is 999. A single 1000 spoils the whole list, so slot 0 with its
    // valid 2 reads 0 as well. This differs from a list of the wrong size, which falls back to the
    // first-run cards and has 1 in slot 0.
    EXPECT_EQ(G::cards_num[0], stored > 999 ? 0 : 2);
    EXPECT_EQ(G::cards_num[3], stored > 999 ? 0 : 999);
    EXPECT_EQ(store.unreadable.count("cards_num"), stored > 999 ? 1u : 0u);
  }
}

TEST_F(SaveStoreTest, ShortOrHolePowListsLeaveHeroesAsTheTableStarts) {
  Own({{"lucas", 3000}, {"drew", 2000}, {"taylor", 5500}});
  ASSERT_TRUE(G::SavePow_C(store));  // slots 1, 2 and 5
  // The saved list ends at the last owned slot, so it has 5 entries, not 100. Slots 3 and 4 hold
  // no value at all, which is different from a stored 0.
  auto stored = sv::ReadSparseInts(*store.Get("pow_c"), 100, INT32_MIN, INT32_MAX);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), 5u);
  EXPECT_EQ((*stored)[0], 3000);
  EXPECT_EQ((*stored)[1], 2000);
  EXPECT_FALSE((*stored)[2]);
  EXPECT_FALSE((*stored)[3]);
  EXPECT_EQ((*stored)[4], 5500);

  G::Reset();
  Load(store);
  // The level is c in whole thousands, so 5500 is level 5. The two holes leave shawn and jenny in
  // state "l".
  EXPECT_EQ(G::pow.at("taylor").lv, 5);
  EXPECT_EQ(G::pow.at("shawn").state, "l");
  EXPECT_EQ(G::pow.at("jenny").state, "l");
  EXPECT_EQ(G::hero_no, 3);

  G::Reset();
  store.values.clear();
  // A stored list is taken as it is, even if it yields no hero: the 0 in the first slot keeps
  // lucas at level 0, and the first-run grant of lucas is not made.
  store.Set("pow_c", sv::IntList({0}));
  Load(store);
  EXPECT_EQ(G::pow.at("lucas").state, "l");
  EXPECT_EQ(G::pow.at("lucas").lv, 0);
  EXPECT_EQ(G::hero_no, 0);
}

TEST_F(SaveStoreTest, DayCheckCountsCalendarDays) {
  Load(store);
  // The load left 1980 as the last play date, so the first check sees a new day. It also asks for
  // a hard beat by setting need_hard_beat to 2 and next_beat_time to now.
  EXPECT_TRUE(G::CheckIfThisIsAnotherDay(store));
  EXPECT_EQ(G::total_day, 1);
  EXPECT_EQ(G::need_hard_beat, 2);
  EXPECT_TRUE(IsDate(G::next_beat_time, 2024, 3, 15, 10, 0));
  G::need_hard_beat = 0;
  clock.epoch_ms = kMarch15 + 13.9 * 3600 * 1000;  // 23:54 the same day
  G::CheckIfThisIsAnotherDay(store);
  EXPECT_EQ(G::total_day, 1);
  EXPECT_EQ(G::need_hard_beat, 0);
  // Just 12 minutes after the previous check, yet total_day goes up: the calendar date decides,
  // not 24 hours gone by.
  clock.epoch_ms = kMarch15 + 14.1 * 3600 * 1000;  // 00:06 the next day
  G::CheckIfThisIsAnotherDay(store);
  EXPECT_EQ(G::total_day, 2);
  EXPECT_EQ(store.Get("total_day"), sv::Int(2));
}

TEST_F(SaveStoreTest, NameRequestsAreThrottled) {
  Load(store);
  requests.clear();
  G::GetNowTime();
  G::SetName("Ann", store);
  // No new request goes out 600 seconds after the one for Ann, but at 901 seconds one does. The
  // throttle holds back the request, not the name: Bea is stored at once, and name_changed stays
  // true until NameReceivedByServer. GetNowTime is called after each clock change to bring the
  // time in Global up to date.
  clock.epoch_ms += 600 * 1000;
  G::GetNowTime();
  G::SetName("Bea", store);
  EXPECT_EQ(requests, std::vector<int>{G::request_name_change});
  EXPECT_EQ(store.Get("player_name"), amf::Value("Bea"));
  EXPECT_EQ(store.Get("name_changed"), amf::Value(true));
  clock.epoch_ms += 301 * 1000;
  G::GetNowTime();
  G::SetName("Cy", store);
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_TRUE(G::NameReceivedByServer());
  EXPECT_EQ(store.Get("name_changed"), amf::Value(false));
}

TEST_F(SaveStoreTest, ReferralListAfterAnImportGrantsNothingPast) {
  Load(store);
  // While this flag is on, the next list has each u raised to its a: from 0 to 3 for A, from 1 to
  // 5 for B. That list also turns the flag off, so c9 further down keeps its u of 0.
  G::all_referral_u = true;
  G::SetGlobalReferrals({{"c1", ReferralEntry{"A", 3, "1", 0}}, {"c2", ReferralEntry{"B", 5, "2", 1}}});
  EXPECT_EQ(G::referral_num, 2);
  EXPECT_EQ(G::referrals.at("c1").u, 3);
  EXPECT_EQ(G::referrals.at("c2").u, 5);
  EXPECT_FALSE(G::all_referral_u);
  EXPECT_EQ(store.Get("all_referral_u"), amf::Value(false));
  auto stored = sv::ReadReferrals(*store.Get("referrals"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->at("c1").u, 3);
  // Listed and stored by code, whatever the hash order.
  const auto listed = G::GetReferralArray();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].n, "A");
  EXPECT_EQ(listed[1].n, "B");
  // Reads the member order directly, since a lookup by code could not show it.
  const auto& members = store.Get("referrals")->AsObject()->members;
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].first, "c1");
  EXPECT_EQ(members[1].first, "c2");

  G::SetGlobalReferrals({{"c9", ReferralEntry{"C", 4, "9", 0}}});
  EXPECT_EQ(G::referrals.at("c9").u, 0);
}

// The friends a list keeps and those the server listed past it; the second
// count is a key of its own only while it is above 0.
TEST_F(SaveStoreTest, FriendsPastTheKeptListAreCountedAndReadBack) {
  Load(store);
  EXPECT_FALSE(store.Get("referral_num_cut"));
  // The second argument counts friends beyond the list and is not added to referral_num, which
  // stays at the 1 entry kept.
  G::SetGlobalReferrals({{"c1", ReferralEntry{"A", 3, "1", 0}}}, 4000);
  EXPECT_EQ(G::referral_num, 1);
  EXPECT_EQ(G::referral_num_cut, 4000);
  EXPECT_EQ(store.Get("referral_num_cut"), sv::Int(4000));
  // Zeroed in memory so that 4000 can come from the store alone.
  G::referral_num_cut = 0;
  Load(store);
  EXPECT_EQ(G::referral_num_cut, 4000);
  // Left out, the second argument means 0, and the key is then removed instead of being stored as
  // 0.
  G::SetGlobalReferrals({{"c1", ReferralEntry{"A", 3, "1", 0}}});
  EXPECT_EQ(G::referral_num_cut, 0);
  EXPECT_FALSE(store.Get("referral_num_cut"));
  store.Set("referral_num_cut", sv::Int(-5));
  Load(store);
  EXPECT_EQ(G::referral_num_cut, 0);
}

// Builds a stored referral list with one record under "c7". The code is passed as an AMF value so
// that a test can store it as a number, where ReferralEntry holds text.
amf::Value OneReferral(amf::Value code) {
  auto rec = std::make_shared<amf::Object>();
  rec->dynamic = true;
  rec->Set("n", amf::Value("amy"));
  rec->Set("a", sv::Int(1));
  rec->Set("c", std::move(code));
  rec->Set("u", sv::Int(0));
  auto map = std::make_shared<amf::Object>();
  map->dynamic = true;
  map->Set("c7", amf::Value(rec));
  return amf::Value(map);
}

// The pad page sets scales from 0.5 to 1.7 and centres on the stage; anything
// else at load is a damaged value that would overflow the pad's layout.
TEST_F(SaveStoreTest, StoredValuesOutsideWhatTheGameWritesFallBack) {
  // A refused scale goes back to 1 and a refused position to 0. A referral code stored as a number
  // must be whole and of a usable size, so 12.5 and 1e300 are refused. In pow_c the good entry
  // survives: lucas keeps 2000 and the -5 gives no hero, yet the key is still reported.
  const struct {
    const char* key;
    amf::Value bad;
    std::function<bool()> holds;
  } kCases[] = {
      {"dir_s", amf::Value(1e9), [] { return G::dir_s == 1; }},
      {"dir_s", amf::Value(0.0), [] { return G::dir_s == 1; }},
      {"dir_s", amf::Value(-2.0), [] { return G::dir_s == 1; }},
      {"buttons_s", amf::Value(-1e9), [] { return G::buttons_s == 1; }},
      {"buttons_s", amf::Value(0.4), [] { return G::buttons_s == 1; }},
      {"dir_x", amf::Value(-1e9), [] { return G::dir_x == 0; }},
      {"buttons_y", amf::Value(1e9), [] { return G::buttons_y == 0; }},
      {"command_x", amf::Value(-1.0), [] { return G::command_x == 0; }},
      {"referrals", OneReferral(amf::Value(1e300)), [] { return G::referrals.empty(); }},
      {"referrals", OneReferral(amf::Value(12.5)), [] { return G::referrals.empty(); }},
      {"pow_c", sv::IntList({2000, -5}), [] { return G::pow.at("lucas").c == 2000 && G::hero_no == 1; }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    G::Reset();
    store.values.clear();
    store.unreadable.clear();
    traces.clear();
    // Must come before the bad value, because some cases overwrite dir_s itself. The 1.5 is within
    // range, so it adds no report of its own.
    store.Set("dir_s", amf::Value(1.5));  // the pad layout is read only when it was stored
    store.Set(c.key, c.bad);
    Load(store);
    EXPECT_TRUE(c.holds());
    EXPECT_TRUE(Traced(c.key));
    EXPECT_EQ(store.unreadable, std::set<std::string>{c.key});
  }
  // The ends of the ranges are what the game can write, and load as stored.
  G::Reset();
  store.values.clear();
  store.Set("dir_s", amf::Value(0.5));
  store.Set("buttons_s", amf::Value(1.7));
  store.Set("dir_x", amf::Value(1279.5));
  // A whole number is accepted as a code and becomes plain digits, "123456", with no fraction.
  store.Set("referrals", OneReferral(amf::Value(123456.0)));
  Load(store);
  EXPECT_EQ(G::dir_s, 0.5);
  EXPECT_EQ(G::buttons_s, 1.7);
  EXPECT_EQ(G::dir_x, 1279.5);
  ASSERT_EQ(G::referrals.count("c7"), 1u);
  EXPECT_EQ(G::referrals.at("c7").c, "123456");
}

TEST_F(SaveStoreTest, PlayCountersStopAtTheirLargestValue) {
  // The largest 32-bit int. Adding 1 would overflow, which is undefined for signed integers in
  // C++, so the counters have to check before they add.
  constexpr int kMax = 2147483647;
  for (const char* key : {"total_day", "total_win", "total_lose", "total_training"}) store.Set(key, sv::Int(kMax));
  Load(store);
  G::Win_add_one(store);
  G::Lose_add_one(store);
  G::Training_add_one(store);
  G::CheckIfThisIsAnotherDay(store);  // no play date stored: a new day
  EXPECT_EQ(G::total_win, kMax);
  EXPECT_EQ(G::total_lose, kMax);
  EXPECT_EQ(G::total_training, kMax);
  EXPECT_EQ(G::total_day, kMax);
  EXPECT_EQ(store.Get("total_day"), sv::Int(kMax));
  EXPECT_EQ(store.Get("total_win"), sv::Int(kMax));
}

TEST_F(SaveStoreTest, CountersAndSettersWriteThrough) {
  Load(store);
  G::Add_Total_min(1980, store);
  EXPECT_DOUBLE_EQ(G::total_min, 1);
  G::ReferralCodeSubmitFailed("used");
  EXPECT_EQ(G::by_code_failed_reason, "used");
  G::by_code_submitting = "123";
  // Success clears both the pending code and the reason left by the earlier failure.
  G::ReferralCodeSubmitted("123");
  EXPECT_TRUE(G::by_code_submitting.empty());
  EXPECT_TRUE(G::by_code_failed_reason.empty());
  G::dir_s = 3;
  G::command_x = 9;
  EXPECT_TRUE(G::ResetGamePadPosition());
  EXPECT_EQ(store.Get("dir_s"), amf::Value(1.0));
  EXPECT_EQ(store.Get("command_x"), amf::Value(0.0));
  // Schedules the next beat 30 minutes after the fixture's 10:00.
  G::SetNextBeatTime();
  EXPECT_TRUE(IsDate(G::next_beat_time, 2024, 3, 15, 10, 30));
  EXPECT_FALSE(store.dirty);
}

TEST_F(SaveStoreTest, FailedFlushIsNeverTakenAsSaved) {
  Load(store);
  // The setters pass on the result of the flush, but the value in memory is not rolled back. The
  // first win counts although its flush failed, so the next one stores 2. The store stays dirty
  // after the failures, which keeps the changes waiting for a later flush.
  store.fail_flush = true;
  EXPECT_FALSE(G::Win_add_one(store));
  EXPECT_FALSE(G::SetIntro_done());
  EXPECT_FALSE(G::SaveStages(store));
  EXPECT_TRUE(Traced("flush failed: disk full"));
  EXPECT_TRUE(store.dirty);
  store.fail_flush = false;
  EXPECT_TRUE(G::Win_add_one(store));
  EXPECT_EQ(store.Get("total_win"), sv::Int(2));
}

TEST_F(SaveStoreTest, SettersWithoutAnOpenStoreReportIt) {
  // Without a store the setter still changes the value in memory, so intro_done becomes true, but
  // it returns false and leaves a trace.
  G::so = nullptr;
  EXPECT_FALSE(G::SetIntro_done());
  EXPECT_TRUE(G::intro_done);
  EXPECT_TRUE(Traced("not open"));
}

}  // namespace
