#include "platform/store/StoreSalvage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/codec/amf/Amf.h"
#include "platform/store/SqliteStore.h"
#include "support/StoreFile.h"
#include "support/TempDir.h"

namespace {

constexpr size_t kPage = 4096;

using Rows = std::map<std::string, std::vector<uint8_t>>;

std::vector<uint8_t> Encoded(const amf::Value& v) { return amf::Write3(v); }

amf::Value Filler(int i) { return amf::Value(std::string(100 + i % 7, static_cast<char>('a' + i % 26))); }

// Two stores of several pages each (interior pages, a value on an overflow
// chain) and a small one, as the provider writes them.
class StoreSalvage : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (dir_.path() / "kordavine.db").string();
    SqliteStoreProvider provider(path_);
    const struct {
      const char* path;
      int fillers;
      bool big;
    } stores[] = {{"", 300, true}, {"/", 3, false}, {"/other", 120, false}};
    for (const auto& s : stores) {
      Store* store = provider.Open("kordavine", s.path);
      ASSERT_NE(store, nullptr);
      Rows& rows = expected_[s.path];
      for (int i = 0; i < s.fillers; ++i) {
        const std::string key = "v" + std::to_string(1000 + i);
        store->Set(key, Filler(i));
        rows[key] = Encoded(Filler(i));
      }
      if (s.big) {
        const amf::Value big(std::string(20000, 'z'));  // five overflow pages
        store->Set("big", big);
        rows["big"] = Encoded(big);
        store->Set("", amf::Value(int32_t{7}));
        rows[""] = Encoded(amf::Value(int32_t{7}));
      }
      ASSERT_TRUE(store->Flush());
    }
    bytes_ = ReadBytes<std::vector<uint8_t>>(path_);
    ASSERT_EQ(bytes_.size() % kPage, 0u);
  }

  // The page SQLite gives as the root of `name`.
  uint32_t Root(const std::string& name) const {
    const auto roots = RootPages(path_);
    const auto it = roots.find(name);
    return it == roots.end() ? 0 : static_cast<uint32_t>(it->second);
  }

  uint8_t& At(std::vector<uint8_t>& bytes, uint32_t page, size_t offset) const {
    return bytes[(page - 1) * kPage + offset];
  }

  // The child of the first cell of interior page `page`.
  uint32_t FirstChild(uint32_t page) {
    const size_t cell = static_cast<size_t>(At(bytes_, page, 12) << 8 | At(bytes_, page, 13));
    return static_cast<uint32_t>(At(bytes_, page, cell) << 24 | At(bytes_, page, cell + 1) << 16 |
                                 At(bytes_, page, cell + 2) << 8 | At(bytes_, page, cell + 3));
  }

  // The rows salvaged of each store, by its path; every one as it was stored.
  std::map<std::string, Rows> Check(const storesalvage::Salvaged& got, const std::string& what) const {
    std::map<std::string, Rows> by_path;
    for (const auto& [id, s] : got.stores) {
      EXPECT_EQ(s.name, "kordavine") << what;
      auto it = expected_.find(s.path);
      if (it == expected_.end()) {
        ADD_FAILURE() << what << ": a store that was never written: " << s.path;
        continue;
      }
      for (const auto& [key, value] : s.rows) {
        auto row = it->second.find(key);
        if (row == it->second.end() || row->second != value) ADD_FAILURE() << what << ": row \"" << key << "\" altered";
      }
      by_path[s.path] = s.rows;
    }
    return by_path;
  }

  void ExpectEverything(const storesalvage::Salvaged& got, const std::string& what) const {
    const auto by_path = Check(got, what);
    for (const auto& [path, rows] : expected_) {
      auto it = by_path.find(path);
      EXPECT_TRUE(it != by_path.end() && it->second.size() == rows.size()) << what << ": store \"" << path << "\"";
    }
    EXPECT_EQ(got.unnamed_rows, 0u) << what;
  }

  TempDir dir_;
  std::string path_;
  std::vector<uint8_t> bytes_;
  std::map<std::string, Rows> expected_;  // by store path
};

TEST_F(StoreSalvage, ASoundFileGivesBackEveryRowOfEveryStore) {
  ASSERT_GT(bytes_.size(), 20 * kPage);
  ExpectEverything(storesalvage::Read(bytes_), "sound");
}

TEST_F(StoreSalvage, AFileCutAnywhereGivesOnlyRowsAsTheyWereStored) {
  std::set<size_t> cuts;
  for (size_t n = 0; n < bytes_.size(); n += 53) cuts.insert(n);
  for (size_t n = kPage; n < bytes_.size(); n += kPage) cuts.insert({n - 1, n, n + 1});
  cuts.insert(bytes_.size());
  size_t last = 0;
  for (size_t n : cuts) {
    const std::vector<uint8_t> cut(bytes_.begin(), bytes_.begin() + static_cast<ptrdiff_t>(n));
    const auto by_path = Check(storesalvage::Read(cut), "cut at " + std::to_string(n));
    size_t rows = 0;
    for (const auto& [path, r] : by_path) rows += r.size();
    if (n % kPage == 0) {
      EXPECT_GE(rows, last) << "a whole page more never gives less: " << n;
      last = rows;
    }
  }
  EXPECT_EQ(last, 300u + 2 + 3 + 120) << "every row is on some page";
}

// Header bytes and the bytes that say what a page is and how many cells it
// holds: the pages' cells are whole, so every row is still read.
TEST_F(StoreSalvage, ADamagedHeaderOrPageHeaderLosesNoRow) {
  std::vector<size_t> offsets;
  for (size_t n = 0; n < 100; ++n) offsets.push_back(n);
  offsets.insert(offsets.end(), {100, 103, 104});
  for (size_t start = kPage; start < bytes_.size(); start += kPage) {
    if (bytes_[start] == 0) continue;  // an overflow page
    offsets.insert(offsets.end(), {start, start + 3, start + 4});
  }
  for (size_t offset : offsets) {
    std::vector<uint8_t> flipped = bytes_;
    flipped[offset] = static_cast<uint8_t>(~flipped[offset]);
    ExpectEverything(storesalvage::Read(flipped), "byte " + std::to_string(offset));
  }
}

// Bytes all through the file turned over: nothing read is ever out of the
// file, and nothing a store did not hold appears in it.
TEST_F(StoreSalvage, AnyByteTurnedOverIsReadWithinTheFile) {
  for (size_t offset = 0; offset < bytes_.size(); offset += 23) {
    std::vector<uint8_t> flipped = bytes_;
    flipped[offset] = static_cast<uint8_t>(~flipped[offset]);
    const auto got = storesalvage::Read(flipped);
    for (const auto& [id, s] : got.stores) {
      auto it = expected_.find(s.path);
      if (it == expected_.end()) continue;  // a damaged name
      size_t foreign = 0;
      for (const auto& [key, value] : s.rows) foreign += it->second.count(key) == 0 ? 1 : 0;
      EXPECT_LE(foreign, 1u) << "byte " << offset << ": only the damaged cell's key may differ";
    }
  }
}

TEST_F(StoreSalvage, LostPagesOfTheRegistryOrOfATableStillGiveTheRows) {
  const struct {
    const char* name;
    std::vector<std::string> lost;  // b-trees whose root page is wiped
    bool everything;
    size_t unnamed;  // rows that cannot be given back to their store
  } cases[] = {
      // The stores are named from the registry's index of (name, path).
      {"registry table", {"store_registry"}, true, 0},
      {"registry index", {"sqlite_autoindex_store_registry_1"}, true, 0},
      // Its leaves are found on their own and given to the one table short of pages.
      {"root of a big table", {"store_1"}, true, 0},
      {"root of a table's key index", {"sqlite_autoindex_store_1_1"}, true, 0},
      // Then no row has a store to go back to.
      {"registry and its index", {"store_registry", "sqlite_autoindex_store_registry_1"}, false, 300 + 2 + 3 + 120},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> damaged = bytes_;
    for (const std::string& name : c.lost) {
      const uint32_t root = Root(name);
      ASSERT_GT(root, 1u) << c.name;
      std::fill_n(&At(damaged, root, 0), kPage, uint8_t{0});
    }
    const auto got = storesalvage::Read(damaged);
    if (c.everything) {
      ExpectEverything(got, c.name);
    } else {
      EXPECT_TRUE(got.stores.empty()) << c.name;
      EXPECT_EQ(got.unnamed_rows, c.unnamed) << c.name;
    }
  }
  // Two tables short of pages: their loose leaves cannot be told apart.
  std::vector<uint8_t> damaged = bytes_;
  for (const char* name : {"store_1", "store_3"}) std::fill_n(&At(damaged, Root(name), 0), kPage, uint8_t{0});
  const auto got = storesalvage::Read(damaged);
  EXPECT_GT(got.unnamed_rows, 0u);
  Check(got, "two roots lost");
}

TEST_F(StoreSalvage, HostilePagesEndTheWalkWithoutReadingOutsideTheFile) {
  const uint32_t root = Root("store_1");
  ASSERT_EQ(bytes_[(root - 1) * kPage], 5) << "the big table's root is an interior page";
  uint32_t overflow = 0;  // the first page of the big value's chain
  for (uint32_t n = 2; n * kPage <= bytes_.size() && overflow == 0; ++n) {
    if (bytes_[(n - 1) * kPage] == 0) overflow = n;
  }
  ASSERT_NE(overflow, 0u);
  const uint32_t leaf = FirstChild(root);
  ASSERT_EQ(bytes_[(leaf - 1) * kPage], 13) << "a leaf of the big table";
  auto put32 = [](uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v >> 24);
    at[1] = static_cast<uint8_t>(v >> 16);
    at[2] = static_cast<uint8_t>(v >> 8);
    at[3] = static_cast<uint8_t>(v);
  };
  const struct {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      {"a child that is its own parent", [&](auto& b) { put32(&At(b, root, 8), root); }},
      {"the schema page as a child", [&](auto& b) { put32(&At(b, root, 8), 1); }},
      {"an overflow chain in a loop", [&](auto& b) { put32(&At(b, overflow, 0), overflow); }},
      {"an overflow chain past the end", [&](auto& b) { put32(&At(b, overflow, 0), 0xFFFFFFFF); }},
      {"every cell pointer on one cell",
       [&](auto& b) {
         const size_t count = static_cast<size_t>(At(b, leaf, 3) << 8 | At(b, leaf, 4));
         for (size_t i = 1; i < count; ++i) {
           At(b, leaf, 8 + 2 * i) = At(b, leaf, 8);
           At(b, leaf, 9 + 2 * i) = At(b, leaf, 9);
         }
       }},
      {"a cell that claims the whole file", [&](auto& b) {
         const size_t cell = static_cast<size_t>(At(b, leaf, 8) << 8 | At(b, leaf, 9));
         std::fill_n(&At(b, leaf, cell), 8, uint8_t{0xFF});
       }},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> damaged = bytes_;
    c.damage(damaged);
    Check(storesalvage::Read(damaged), c.name);
  }
}

}  // namespace

namespace {

// A removed row's cell may stay on its page, below the cells in use or in a
// free block, with its pointer past the page's count; a damaged count must
// not bring it back.
TEST(StoreSalvagePage, ARemovedRowStaysGoneWhenItsPageCountIsDamaged) {
  TempDir dir;
  const std::string path = (dir.path() / "kordavine.db").string();
  {
    SqliteStoreProvider provider(path);
    Store* so = provider.Open("kordavine", "");
    for (int i = 0; i < 12; ++i) so->Set("k" + std::to_string(i), amf::Value(std::string(40, 'a')));
    ASSERT_TRUE(so->Flush());
    so->Remove("k5");  // two cells side by side: their place becomes one free block
    so->Remove("k6");
    so->Remove("k9");  // the lowest cell: its place joins the unused space
    ASSERT_TRUE(so->Flush());
  }
  std::vector<uint8_t> bytes = ReadBytes<std::vector<uint8_t>>(path);
  uint8_t* page = &bytes[3 * kPage];  // page 4: the store's table, one leaf
  ASSERT_EQ(page[0], 13);
  const size_t count = static_cast<size_t>(page[3] << 8 | page[4]);
  const size_t content = static_cast<size_t>(page[5] << 8 | page[6]);
  const size_t free = static_cast<size_t>(page[1] << 8 | page[2]);
  ASSERT_EQ(count, 9u);
  ASSERT_NE(free, 0u);
  // A live cell made into the removed rows' cells ("k8" -> "k9", "k5"), as a
  // build of SQLite that leaves freed space as it was would have left them.
  const std::string key = "k8";
  const auto live = std::search(page, page + kPage, key.begin(), key.end());
  ASSERT_NE(live, page + kPage);
  const size_t cell = static_cast<size_t>(live - page) - 5;  // size, rowid, header of 3 bytes
  const size_t length = 2 + page[cell];
  ASSERT_GE(static_cast<size_t>(page[free + 2] << 8 | page[free + 3]), length + 4);
  const struct {
    size_t at;
    char digit;
  } stale[] = {{content - length, '9'}, {free + 4, '5'}};
  for (size_t k = 0; k < 2; ++k) {
    std::copy_n(page + cell, length, page + stale[k].at);
    page[stale[k].at + 6] = static_cast<uint8_t>(stale[k].digit);
    page[8 + 2 * (count + k)] = static_cast<uint8_t>(stale[k].at >> 8);
    page[9 + 2 * (count + k)] = static_cast<uint8_t>(stale[k].at);
  }
  ASSERT_EQ(storesalvage::Read(bytes).stores.at(1).rows.size(), 9u) << "the page as SQLite reads it";
  for (size_t offset : {size_t{3}, size_t{4}}) {
    std::vector<uint8_t> flipped = bytes;
    flipped[3 * kPage + offset] = static_cast<uint8_t>(~flipped[3 * kPage + offset]);
    const auto got = storesalvage::Read(flipped);
    ASSERT_EQ(got.stores.count(1), 1u) << offset;
    const auto& rows = got.stores.at(1).rows;
    EXPECT_EQ(rows.size(), 9u) << offset;
    EXPECT_EQ(rows.count("k9"), 0u) << offset;
    EXPECT_EQ(rows.count("k5"), 0u) << offset;
  }
}

}  // namespace
