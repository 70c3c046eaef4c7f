#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/LruCache.h"

namespace {

using Cache = LruCache<std::string, int>;

std::vector<std::string> Gone(Cache& cache, const std::string& key, int value, size_t cost) {
  std::vector<std::string> gone;
  cache.Put(key, value, cost, [&gone](const std::string& k, int&) { gone.push_back(k); });
  return gone;
}

// Every key in one bucket: what goes must follow the uses alone.
struct OneBucket {
  size_t operator()(const std::string&) const { return 7; }
};

}  // namespace

TEST(LruCache, TheLeastRecentlyUsedGoesWhenTheEntriesAreFull) {
  Cache cache(3);
  cache.Put("a", 1);
  cache.Put("b", 2);
  cache.Put("c", 3);
  ASSERT_NE(cache.Find("a"), nullptr);  // a use: b is now the oldest
  EXPECT_EQ(Gone(cache, "d", 4, 1), std::vector<std::string>{"b"});
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_EQ(*cache.Find("a"), 1);
  EXPECT_EQ(*cache.Find("c"), 3);
  EXPECT_EQ(*cache.Find("d"), 4);
  EXPECT_EQ(cache.Size(), 3u);
}

TEST(LruCache, CostsLetTheOldestGoUntilTheNewValueFits) {
  Cache cache(100, 10);
  cache.Put("a", 1, 4);
  cache.Put("b", 2, 4);
  cache.Put("c", 3, 2);
  EXPECT_EQ(cache.Cost(), 10u);
  // 7 more: a (4) and b (4) go, c (2) stays beside the new one.
  EXPECT_EQ(Gone(cache, "d", 4, 7), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(cache.Cost(), 9u);
  EXPECT_EQ(cache.Size(), 2u);

  // More than the whole budget: not kept, and nothing else goes.
  EXPECT_EQ(cache.Put("huge", 5, 11), nullptr);
  EXPECT_EQ(cache.Find("huge"), nullptr);
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(cache.Cost(), 9u);
  // Nothing at all costs nothing, so only the entry bound counts it.
  EXPECT_NE(cache.Put("free", 6, 0), nullptr);
  EXPECT_EQ(cache.Cost(), 9u);
}

TEST(LruCache, PuttingAKeyAgainReplacesItsValueAndCost) {
  Cache cache(2, 10);
  cache.Put("a", 1, 6);
  cache.Put("b", 2, 1);
  // The old 6 leaves with the old value: 1 + 8 fits, and b stays.
  EXPECT_TRUE(Gone(cache, "a", 10, 8).empty());
  EXPECT_EQ(*cache.Find("a"), 10);
  EXPECT_EQ(*cache.Find("b"), 2);
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(cache.Cost(), 9u);
}

TEST(LruCache, TakeAndClearGiveBackTheirRoom) {
  Cache cache(4, 10);
  cache.Put("a", 1, 3);
  cache.Put("b", 2, 5);
  EXPECT_EQ(cache.Take("a"), 1);
  EXPECT_EQ(cache.Take("a"), std::nullopt);
  EXPECT_EQ(cache.Cost(), 5u);
  cache.Clear();
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(cache.Cost(), 0u);
  EXPECT_TRUE(Gone(cache, "c", 3, 10).empty());
}

TEST(LruCache, WhatGoesFollowsTheUsesWhateverTheHash) {
  LruCache<std::string, int, OneBucket> cache(3);
  std::vector<std::string> gone;
  auto put = [&](const std::string& k) { cache.Put(k, 0, 1, [&gone](const std::string& g, int&) { gone.push_back(g); }); };
  for (const char* k : {"x", "y", "z"}) put(k);
  cache.Find("x");
  put("w");  // y
  cache.Find("z");
  put("v");  // x
  put("u");  // w
  EXPECT_EQ(gone, (std::vector<std::string>{"y", "x", "w"}));
}

TEST(LruCache, AValueLetGoIsHandedOverBeforeItIsDestroyed) {
  LruCache<int, std::unique_ptr<int>> cache(1);
  cache.Put(1, std::make_unique<int>(11));
  int seen = 0;
  cache.Put(2, std::make_unique<int>(22), 1, [&seen](const int&, std::unique_ptr<int>& v) { seen = *v; });
  EXPECT_EQ(seen, 11);
  EXPECT_EQ(**cache.Find(2), 22);
}
