/*
 * Checks Global's range sorts, the cleaning of the background picture cache, and the saving of
 * language and player names. The sort tests label their elements, because the order of equal keys
 * is part of the expected result. The settings tests look into the fake store: values holds what
 * was set, flushed what a successful flush made durable. CoreTest resets Global's shared state
 * around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreFakes.h"
#include "data/Global.h"
#include "sprite/Attack.h"
#include "stage/Bg.h"
#include "world/Client.h"
#include "world/ManList.h"

class GlobalUtilsTest : public CoreTest {
 protected:
  // Hits labelled by a1 (0 = A, 1 = B, ...), with the given x1 and x2 keys.
  static std::vector<AttackingInfo> Hits(const std::vector<int>& x1, const std::vector<int>& x2) {
    std::vector<AttackingInfo> list;
    for (size_t k = 0; k < x1.size(); ++k) list.emplace_back(static_cast<int32_t>(k), nullptr, x1[k], x2[k], 0, 0, 0);
    return list;
  }
  // Turns the labels back into letters: a1 values 3, 1, 2, 0 read as DBCA.
  static std::string Order(const std::vector<AttackingInfo>& list) {
    std::string s;
    for (const auto& a : list) s += static_cast<char>('A' + a.a1);
    return s;
  }
  // Name and path must match those Global opens; StoreOf would otherwise create a separate, empty
  // store and the checks would look at that.
  FakeStore& Settings() { return stores.StoreOf("kordavine", "/"); }
};

// The sort is not stable, and these orders fix how ties fall. Keys 5, 3, 5, 1 are A to D; a stable
// sort would give DBAC, but DBCA is required, so swapping in another algorithm can break this.
TEST_F(GlobalUtilsTest, AscendingSortOrderOfEqualKeys) {
  const struct {
    std::vector<int> keys;
    const char* order;
  } cases[] = {
      {{5, 3, 5, 1}, "DBCA"},  // the two 5s change places
      {{5, 5, 5}, "CBA"},
      {{7, 7}, "BA"},
      {{1, 2, 3}, "ABC"},
      {{4}, "A"},
  };
  for (const auto& c : cases) {
    auto list = Hits(c.keys, std::vector<int>(c.keys.size(), 0));
    // The bounds are inclusive, hence size - 1.
    Global::AInfoSortOnX1(list, 0, static_cast<int>(list.size()) - 1);
    EXPECT_EQ(Order(list), c.order);
  }
}

TEST_F(GlobalUtilsTest, DescendingSorts) {
  // x1 is 0 throughout, so x2 alone decides. The tied 4s of B and C change places here as well.
  auto hits = Hits({0, 0, 0, 0}, {1, 4, 4, 9});
  Global::AInfoSortOnX2Desc(hits, 0, 3);
  EXPECT_EQ(Order(hits), "DCBA");

  std::vector<Bg_obs> obs(4);
  const int xs[] = {1, 4, 4, 9};
  for (int k = 0; k < 4; ++k) {
    obs[k].x = xs[k];
    obs[k].id = std::string(1, static_cast<char>('A' + k));
  }
  Global::ObsSortOnXDesc(obs, 0, 3);
  std::string order;
  for (const auto& o : obs) order += o.id;
  EXPECT_EQ(order, "DCBA");

  std::vector<int> levels = {2000, 5001, 2000, 9000, 5001, 1000};
  Global::SortIntegerArrayDesc(levels, 0, 5);
  EXPECT_EQ(levels, (std::vector<int>{9000, 5001, 5001, 2000, 2000, 1000}));
}

TEST_F(GlobalUtilsTest, SortOfASubRangeLeavesTheRest) {
  std::vector<int> v = {1, 2, 3, 4, 5};
  // Indexes 1 to 3 hold 2, 3, 4 and become 4, 3, 2; the 1 and the 5 outside the range stay put.
  Global::SortIntegerArrayDesc(v, 1, 3);
  EXPECT_EQ(v, (std::vector<int>{1, 4, 3, 2, 5}));
}

TEST_F(GlobalUtilsTest, EmptyAndBadRangesChangeNothing) {
  std::vector<AttackingInfo> none;
  // For an empty list size - 1 is -1, so the range 0 to -1 has to be accepted as nothing to do.
  Global::AInfoSortOnX1(none, 0, -1);
  Global::AInfoSortOnX2Desc(none, 0, -1);
  std::vector<int> one = {3};
  Global::SortIntegerArrayDesc(one, 0, 0);
  EXPECT_EQ(one, std::vector<int>{3});
  std::vector<int> two = {1, 2};
  // A range that leaves the array is ignored as a whole, not clipped; a clipped sort would have
  // given 2, 1.
  Global::SortIntegerArrayDesc(two, 0, 5);  // past the end
  Global::SortIntegerArrayDesc(two, -1, 1);
  EXPECT_EQ(two, (std::vector<int>{1, 2}));
}

TEST_F(GlobalUtilsTest, CleanBackgroundCacheDropsOnlyBackgroundPictures) {
  auto pic = LoadSlot<Bitmap>::Loading();
  // The flag tells whether the key survives. The match is on the leading text png_bg without a
  // slash, so png_bgx goes too, while the bare png_bg stays. Under torch, f01.png is kept but
  // other.png is not.
  const std::vector<std::pair<std::string, bool>> keys = {
      {"png_bg/torch/f01.png", true},
      {"png_global/shadow.png", true},
      {"png_bg", true},
      {"png_bg/forest/a.png", false},
      {"png_bgx", false},
      {"png_bg/torch/other.png", false},
      {"lmi_data/lucas.png", true},
  };
  for (const auto& [key, kept] : keys) {
    Global::bitmapData[key] = pic;
    Global::startLoadTime[key] = 10;
  }
  // A slot still in its default state survives although its path matches, unlike the loading slots
  // above.
  Global::bitmapData["png_bg/never_loaded.png"] = LoadSlot<Bitmap>{};
  Global::bg["forest"] = std::make_shared<Bg>();
  Global::bg["gone"] = nullptr;
  Global::CleanBackgroundCache();
  for (const auto& [key, kept] : keys) {
    EXPECT_EQ(Global::bitmapData.count(key), kept ? 1u : 0u) << key;
    // The load time must go together with its picture, so neither map keeps an entry the other has
    // lost.
    EXPECT_EQ(Global::startLoadTime.count(key), kept ? 1u : 0u) << key;
  }
  EXPECT_EQ(Global::bitmapData.count("png_bg/never_loaded.png"), 1u);
}

TEST_F(GlobalUtilsTest, SetLangWritesTheSettingsStore) {
  Global::SetLang("b5");
  EXPECT_EQ(Global::lang, "b5");
  // Looking in flushed and not in values proves that the setting was flushed, not merely set.
  ASSERT_EQ(Settings().flushed.count("lang"), 1u);
  EXPECT_EQ(Settings().flushed.at("lang").AsString(), "b5");
  EXPECT_TRUE(traces.empty());
}

TEST_F(GlobalUtilsTest, SettingsStoreFailuresKeepTheValueInMemory) {
  // The three failures strike ever earlier: first the flush, then the opening of the store, then a
  // platform with no store provider at all. The value in memory must change each time.
  Settings().fail_flush = true;
  Global::SetLang("en");
  EXPECT_EQ(Global::lang, "en");
  EXPECT_EQ(traces.size(), 1u);

  stores.fail_open = true;
  Global::SetLang("b5");
  EXPECT_EQ(Global::lang, "b5");

  platform.stores = nullptr;
  Global::SetPlayerName(0, "Player 1");
  EXPECT_EQ(Global::playerNames[0], "Player 1");
}

TEST_F(GlobalUtilsTest, SetPlayerNameRenamesEveryCopy) {
  for (int k = 0; k < 24; ++k) Global::manlist.push_back(std::make_shared<ManList>());
  for (int k = 0; k < 4; ++k) Global::client.push_back(std::make_shared<Client>());
  Global::playerNames = {"a", "b", "c"};
  auto names = std::make_shared<amf::Array>();
  names->dense = {amf::Value("a"), amf::Value("b"), amf::Value("c")};
  Settings().values["names"] = amf::Value(names);

  // One rename has to reach four places: playerNames, the first client's p, the manlist entry of
  // that slot, and the list in the settings store.
  Global::SetPlayerName(1, "Player 2");
  EXPECT_EQ(Global::playerNames[1], "Player 2");
  EXPECT_EQ(Global::client[0]->p[1], "Player 2");
  EXPECT_EQ(Global::manlist[1]->name, "Player 2");
  EXPECT_EQ(Global::manlist[4]->name, "");
  ASSERT_EQ(Settings().flushed.count("names"), 1u);
  const auto& stored = Settings().flushed.at("names").AsArray()->dense;
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[1].AsString(), "Player 2");
  // The neighbouring name is unchanged, so the stored list is edited in place of one entry and not
  // rebuilt.
  EXPECT_EQ(stored[0].AsString(), "a");
}

TEST_F(GlobalUtilsTest, SetPlayerNameWithoutANamesListLeavesTheStore) {
  Global::SetPlayerName(2, "Player 3");
  EXPECT_EQ(Global::playerNames[2], "Player 3");
  EXPECT_EQ(Settings().values.count("names"), 0u);
  // No flush at all: a missing names list is not created by a rename.
  EXPECT_EQ(Settings().flushes, 0);

  // A stored value of another type is left as it is, not replaced by a list.
  Settings().values["names"] = amf::Value("not a list");
  Global::SetPlayerName(2, "Player 3");
  EXPECT_EQ(Settings().values.at("names").AsString(), "not a list");

  // The valid slots are 0 to 2, so 3 and -1 lie just outside; neither may make the list grow.
  Global::SetPlayerName(3, "nobody");  // no such slot
  Global::SetPlayerName(-1, "nobody");
  EXPECT_EQ(Global::playerNames.size(), 3u);
}
