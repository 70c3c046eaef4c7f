/*
 * Checks the card queue and the hero awards of Global against the fake store and scripted random
 * source of ProgressTest. The card tests generate or plant a queue, draw from it, and compare the
 * counts in memory with the lists read back from the store. The award tests first fix which heroes
 * are owned, then ask for one by star or by id and look at its state, its progress number and what
 * was saved. Both groups need G::so to point at the test's store, because some calls take no store
 * argument.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "data/SaveValue.h"

namespace {

using G = Global;

// How often each of the 20 cards occurs in one batch. The entries add up to 59, the batch length
// the tests below rely on.
const std::vector<int> kWeights = {7, 5, 7, 5, 3, 3, 1, 4, 1, 7, 3, 3, 1, 1, 2, 2, 1, 1, 1, 1};

// A missing key and an unreadable list both come back empty, so a failed save shows up as a
// mismatch and not as a crash.
std::vector<int> StoredList(const MemoryStore& store, const std::string& key) {
  auto v = store.Get(key);
  if (!v) return {};
  return savevalue::ReadIntListUpTo(*v, 100000, INT32_MIN, INT32_MAX).value_or(std::vector<int>{});
}

// Tallies the half-open range [from, to). Cards must lie in 0..19, since the indexing is
// unchecked.
std::vector<int> Counts(const std::vector<int>& cards, size_t from, size_t to) {
  std::vector<int> n(20, 0);
  for (size_t k = from; k < to; ++k) ++n[cards[k]];
  return n;
}

class CardsTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    G::so = &store;
    // Draws spread over [0, 1) so shuffles really move entries.
    for (int k = 0; k < 200000; ++k) random.numbers.push_back((k * 7919 % 10007) / 10007.0);
  }
};

TEST_F(CardsTest, FirstTimeQueueHasAnOpeningPartAndOneBatch) {
  ASSERT_TRUE(G::GenFirstTimeCardSequence(store));
  const std::vector<int>& q = *G::get_card_sequence;
  ASSERT_EQ(q.size(), 108u);
  // These counts add up to 49, which with the 59 of one batch makes the 108 entries above. Each
  // part is counted separately, so a shuffle may not move cards across position 49.
  const std::vector<int> opening = {4, 3, 4, 3, 2, 2, 2, 3, 2, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  EXPECT_EQ(Counts(q, 0, 49), opening);
  EXPECT_EQ(Counts(q, 49, 108), kWeights);
  EXPECT_EQ(StoredList(store, "get_card_sequence"), q);
  EXPECT_GE(store.flushes, 1);
}

TEST_F(CardsTest, FiftyNineDrawsFromAnEmptyQueueGiveOneBatch) {
  // A queue that exists but is empty leads straight to a normal batch, unlike the absent queue in
  // NoQueueYetDrawsFromTheFirstTimeQueue.
  G::get_card_sequence = std::vector<int>{};
  G::SaveCardNum(store);
  std::vector<int> drawn;
  for (int k = 0; k < 59; ++k) drawn.push_back(G::GetACard(store));
  EXPECT_EQ(Counts(drawn, 0, drawn.size()), kWeights);
  // First-run counts 1, 1, 1, 1, 0... plus one batch.
  const std::vector<int> counts = {8, 6, 8, 6, 3, 3, 1, 4, 1, 7, 3, 3, 1, 1, 2, 2, 1, 1, 1, 1};
  EXPECT_EQ(G::cards_num, counts);
  EXPECT_EQ(StoredList(store, "cards_num"), counts);
  // The draw that emptied the queue stored the next batch, not an empty list.
  EXPECT_EQ(StoredList(store, "get_card_sequence").size(), 59u);
  // The tallies above would also match an unshuffled batch; this catches one left in card order.
  EXPECT_FALSE(std::is_sorted(drawn.begin(), drawn.end()));
}

TEST_F(CardsTest, NoQueueYetDrawsFromTheFirstTimeQueue) {
  int card = G::GetACard(store);
  EXPECT_GE(card, 0);
  EXPECT_LT(card, 20);
  EXPECT_EQ(G::get_card_sequence->size(), 107u);
}

TEST_F(CardsTest, CountsStopAt999) {
  // Draws come off the front: 5 is returned and 6 stays.
  G::get_card_sequence = std::vector<int>{5, 6};
  G::cards_num[5] = 999;
  G::SaveCardNum(store);
  EXPECT_EQ(G::GetACard(store), 5);
  EXPECT_EQ(G::cards_num[5], 999);
  EXPECT_EQ(*G::get_card_sequence, std::vector<int>{6});
}

TEST_F(CardsTest, StoredCountAbove999ResetsAllCounts) {
  struct Case {
    int stored;
    int expected_card0;
  };
  // Card 0 is the witness. Its own count of 1 is valid, so it drops to 0 only if card 7's 1000
  // discards the whole list.
  for (const Case& c : {Case{1000, 0}, Case{999, 1}}) {
    SCOPED_TRACE(c.stored);
    std::vector<int> counts(20, 1);
    counts[7] = c.stored;
    store.Set("cards_num", savevalue::IntList(counts));
    G::LoadCardNum(store);
    EXPECT_EQ(G::cards_num[0], c.expected_card0);
    EXPECT_EQ(StoredList(store, "cards_num")[0], c.expected_card0);
  }
}

TEST_F(CardsTest, MalformedStoredCountsKeepTheCountsInMemory) {
  // Three ways to be unusable: not a list, 3 entries where 20 are needed, and negative counts.
  const std::vector<amf::Value> bad = {amf::Value("many"), savevalue::IntList({1, 2, 3}),
                                       savevalue::IntList(std::vector<int>(20, -4))};
  for (const auto& v : bad) {
    G::cards_num = std::vector<int>(20, 2);
    store.Set("cards_num", v);
    G::LoadCardNum(store);
    EXPECT_EQ(G::cards_num, std::vector<int>(20, 2));
  }
}

class AwardTest : public CardsTest {};

TEST_F(AwardTest, AwardsFollowThePreferenceOrders) {
  struct Case {
    std::vector<std::string> owned;
    int stars;
    bool by_ref;
    std::string expected;
  };
  // Each owned list removes the earlier choices to expose the next one. For three stars, by_ref
  // moves eason0 ahead of jenny, for example.
  const std::vector<Case> cases = {
      {{"lucas", "drew", "shawn"}, 3, false, "jenny"},
      {{"lucas", "drew", "shawn"}, 3, true, "eason0"},
      {{"lucas", "drew", "shawn", "jenny", "titto"}, 3, false, "eason0"},
      {{"lucas"}, 4, false, "taylor"},
      {{"lucas"}, 4, true, "sinan"},
      {{"lucas", "sinan", "saws", "leo"}, 4, true, "taylor"},
      {{"lucas", "iczzy", "heater", "raye", "livermore", "eason"}, 5, false, "yaga"},
      {{"lucas", "yaga", "livermore", "iczzy", "heater", "raye"}, 5, false, "eason"},
      {{"lucas", "yaga", "raye"}, 5, false, "livermore"},
      {{"lucas"}, 6, true, "azrael"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    G::Reset();
    // Reset runs again for each case, so the store pointer is set anew before heroes are awarded.
    G::so = &store;
    std::vector<std::pair<std::string, int>> owned;
    for (const auto& id : c.owned) owned.emplace_back(id, 1000);
    Own(owned);
    EXPECT_EQ(G::GetHeroWithStar(c.stars, store, c.by_ref, 3), c.expected);
    EXPECT_EQ(G::pow.at(c.expected).state, "a");
    EXPECT_EQ(G::hero_no, static_cast<int>(c.owned.size()) + 1);
  }
}

TEST_F(AwardTest, FiveStarWithNoneOfTheThreeGivesOneOfThem) {
  Own({{"lucas", 1000}, {"yaga", 1000}});
  std::string id = G::GetHeroWithStar(5, store, false, 3);
  EXPECT_TRUE(id == "iczzy" || id == "heater" || id == "raye") << id;
  // The order among the three is random, so the test accepts any of them and then checks that the
  // list still holds each one once.
  EXPECT_EQ(G::get_hero_5star_3.size(), 3u);
  EXPECT_EQ(std::set<std::string>(G::get_hero_5star_3.begin(), G::get_hero_5star_3.end()),
            (std::set<std::string>{"iczzy", "heater", "raye"}));
}

TEST_F(AwardTest, EasonStaysLastInTheFiveStarOrder) {
  // With iczzy owned, two of the three remain, and they still come before eason.
  Own({{"lucas", 1000}, {"yaga", 1000}, {"livermore", 1000}, {"iczzy", 1000}});
  std::string id = G::GetHeroWithStar(5, store, false, 3);
  EXPECT_TRUE(id == "heater" || id == "raye") << id;
  EXPECT_EQ(G::get_hero_5star.back(), "eason");
}

TEST_F(AwardTest, NothingLeftGivesLucasAndChangesNothing) {
  Own({{"lucas", 1000}, {"azrael", 6000}});
  EXPECT_FALSE(G::CheckHeroLeft_star(6));
  EXPECT_TRUE(G::CheckHeroLeft_star(3));
  // Lucas is a fallback return value here, not an award: progress stays at 1000 and pow_c is not
  // written.
  EXPECT_EQ(G::GetHeroWithStar(6, store, false, 5), "lucas");
  EXPECT_EQ(G::pow.at("lucas").c, 1000);
  EXPECT_EQ(G::pow.at("azrael").c, 6000);
  EXPECT_EQ(store.Get("pow_c"), std::nullopt);
}

TEST_F(AwardTest, StarAwardStartsAtLevelTwoAndIdAwardAtTheGivenLevel) {
  // The last argument is 1, yet the hero starts at 2000, level 2.
  EXPECT_EQ(G::GetHeroWithStar(3, store, false, 1), "drew");
  EXPECT_EQ(G::pow.at("drew").c, 2000);
  EXPECT_EQ(G::pow.at("drew").lv, 2);

  G::GetHeroWithId("shawn");
  EXPECT_EQ(G::pow.at("shawn").c, 1000);
  EXPECT_EQ(G::pow.at("shawn").state, "a");
  auto stored = savevalue::ReadSparseInts(*store.Get("pow_c"), 100, INT32_MIN, INT32_MAX);
  ASSERT_TRUE(stored);
  ASSERT_GE(stored->size(), 3u);
  EXPECT_EQ((*stored)[1], 2000);  // drew, slot 2
  EXPECT_EQ((*stored)[2], 1000);  // shawn, slot 3
  EXPECT_EQ(G::hero_no, 3);

  G::pow.at("shawn").c = 4321;
  // Asking for an owned hero at level 9 must not overwrite the 4321 already reached.
  G::GetHeroWithId("shawn", 9);
  EXPECT_EQ(G::pow.at("shawn").c, 4321);
}

TEST_F(AwardTest, EnterCodeRewardIsStored) {
  EXPECT_TRUE(G::GainedHeroByEnterCode());
  EXPECT_TRUE(G::gained_3_star_by_entercode);
  EXPECT_EQ(store.Get("gained_3_star_by_entercode"), amf::Value(true));
}

TEST_F(AwardTest, FailedFlushIsReported) {
  store.fail_flush = true;
  EXPECT_FALSE(G::SaveCardNum(store));
  EXPECT_FALSE(G::GainedHeroByEnterCode());
  EXPECT_TRUE(Traced("flush failed"));
  // MemoryStore clears dirty only on a successful flush, so the unsaved change stays visible.
  EXPECT_TRUE(store.dirty);
}

}  // namespace
