// A save store that a disk or a player damaged: the game still starts on it,
// keeps what can be read, and never writes over a value it could not read
// before a copy of the file holds it.

#include <sqlite3.h>

#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "data/SaveValue.h"
#include "platform/codec/amf/Amf.h"
#include "platform/store/SqliteStore.h"
#include "support/StoreFile.h"
#include "support/TempDir.h"

namespace {

using G = Global;
namespace sv = savevalue;
namespace fs = std::filesystem;

// Offsets in the damage table count in pages of this size; the first test asserts that the fixture
// really is a whole number of them.
constexpr size_t kPage = 4096;

// The stream is a temporary, so it is flushed and closed before the function returns and the file
// can be opened at once.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using Rows = std::map<std::string, std::string>;  // key -> stored bytes

// The rows of one store, read by SQLite itself from a sound file.
Rows RowsOf(const std::string& path, const std::string& store_path) {
  // Stays empty when the file has no table for this store path.
  Rows rows;
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const std::string table = TableOf(db, "kordavine", store_path);
  if (!table.empty()) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT key, value FROM " + table).c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      // The length is taken from SQLite because stored values are binary and may hold zero bytes.
      rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
          std::string(static_cast<const char*>(sqlite3_column_blob(st, 1)), sqlite3_column_bytes(st, 1));
    }
    // A statement still open would make sqlite3_close fail and leave the connection open.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

// How many rows of `before` the store holds with the same bytes.
size_t Kept(const Rows& before, Store& store) {
  // Values are encoded again and compared byte for byte, so a key that is missing or came back
  // altered does not count as kept.
  size_t kept = 0;
  for (const auto& [key, bytes] : before) {
    auto v = store.Get(key);
    if (v && amf::Write3(*v) == amf::Bytes(bytes.begin(), bytes.end())) ++kept;
  }
  return kept;
}

class StoreDamage : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    // The fixture is written once per test and then only read; cases damage copies of its bytes.
    // The reset drops what writing it left in the globals, so a later load can't pass on
    // leftovers.
    fixture_ = (dir_.path() / "fixture.db").string();
    WriteFirstDuelStore();
    G::Reset();
    save_ = RowsOf(fixture_, "");
    settings_ = RowsOf(fixture_, "/");
    bytes_ = ReadBytes(fixture_);
  }

  // A store as a won first duel leaves it: the start-up's load, the duel's
  // results as the stage end writes them, and the settings.
  void WriteFirstDuelStore() {
    // The provider lives only in this function. It closes the file on return, so SetUp can read it
    // whole, and the two global pointers are cleared first so that none outlives it.
    SqliteStoreProvider provider(fixture_);
    bundle.stores = &provider;
    Store* so = provider.Open("kordavine", "");
    ASSERT_NE(so, nullptr);
    G::so = so;
    G::LoadGameSaveData(*so);
    so->Set("current_lang", amf::Value("en"));
    ASSERT_TRUE(G::FlushSave(*so));
    G::SetLang("en");
    Store* settings = provider.Open("kordavine", "/");
    auto names = std::make_shared<amf::Array>();
    for (const char* name : {"Player 1", "Player 2", "Player 3"}) names->dense.emplace_back(name);
    settings->Set("names", amf::Value(names));
    settings->Set("roomPort", sv::Int(8888));
    ASSERT_TRUE(settings->Flush());
    {
      // Groups the duel's writes into one event, as the stage end does; it has to end while the
      // provider is still registered in the bundle.
      StoreEvent results(&provider);
      G::CheckIfThisIsAnotherDay(*so);
      G::Add_Total_min(1790, *so);
      G::Win_add_one(*so);
      G::stages[0][G::s_duel] = 2;
      G::SaveStages(*so);
      G::lv_adjust = -0.1;
      G::SaveStageLevelAdjust(*so);
      G::SetTutorial_done(2);
      ASSERT_TRUE(results.End());
    }
    bundle.stores = nullptr;
    G::so = nullptr;
  }

  // The folder of one case, holding `bytes` as its store.
  std::string Case(const std::string& name, const std::string& bytes) {
    // A folder per case keeps the numbered copies apart, so each case can expect its first copy to
    // end in .damaged-1.
    const fs::path folder = dir_.path() / name;
    fs::create_directories(folder);
    const std::string path = (folder / "kordavine.db").string();
    WriteBytes(path, bytes);
    return path;
  }

  TempDir dir_;
  std::string fixture_;
  std::string bytes_;
  Rows save_, settings_;
};

TEST_F(StoreDamage, EveryCutAndFlipStartsAndKeepsWhatItCan) {
  int pages = 0;
  // Maps each table to its root page, counted from 1. The offsets below hold only for this layout,
  // so a changed schema stops the test here instead of damaging the wrong page.
  const auto roots = RootPages(fixture_, &pages);
  ASSERT_EQ(bytes_.size(), static_cast<size_t>(pages) * kPage);
  // Every b-tree is one page (the schema's and the six others), so a table is
  // whole while its page is.
  ASSERT_EQ(roots.size() + 1, static_cast<size_t>(pages));
  ASSERT_EQ(roots.at("store_1"), 4);
  ASSERT_EQ(roots.at("store_2"), 6);
  // An empty fixture would satisfy "all rows kept" without testing anything, so a minimum is
  // demanded.
  ASSERT_GE(save_.size(), 40u);
  ASSERT_GE(settings_.size(), 3u);
  // Page 4 starts at 3 x 4096 = 12288 and page 6 at 5 x 4096 = 20480.
  const size_t save_page = 3 * kPage, settings_page = 5 * kPage;  // where pages 4 and 6 start

  // Negative, so they can't be mistaken for a row count; the table's other entries are exact
  // counts.
  constexpr int kAll = -1, kAllButOne = -2, kSome = -3;
  const struct {
    const char* name;
    // Zero marks a flip case. The flip offset can't serve as the mark, since 0 is a real position
    // there (flip-magic).
    size_t cut;   // the file's length, else 0
    size_t flip;  // the byte turned over (all its bits), when not cut
    int save, settings;
  } cases[] = {
      {"cut-inside-header", 50, 0, 0, 0},
      {"cut-after-header", 100, 0, 0, 0},
      {"cut-to-schema-page", kPage, 0, 0, 0},
      {"cut-to-registry", 3 * kPage, 0, 0, 0},
      {"cut-inside-save-page", save_page + 1500, 0, kSome, 0},
      {"cut-after-save-page", 4 * kPage, 0, kAll, 0},
      {"cut-before-settings-page", 5 * kPage, 0, kAll, 0},
      {"cut-inside-settings-page", settings_page + 2048, 0, kAll, kSome},
      {"cut-after-settings-page", 6 * kPage, 0, kAll, kAll},
      {"cut-inside-last-page", 6 * kPage + 1, 0, kAll, kAll},
      {"cut-last-byte", 7 * kPage - 1, 0, kAll, kAll},
      {"flip-magic", 0, 0, kAll, kAll},
      {"flip-page-size", 0, 16, kAll, kAll},
      {"flip-write-version", 0, 18, kAll, kAll},
      {"flip-read-version", 0, 19, kAll, kAll},
      {"flip-payload-fraction", 0, 21, kAll, kAll},
      {"flip-page-count", 0, 28, kAll, kAll},
      {"flip-schema-page-kind", 0, 100, kAll, kAll},
      {"flip-schema-cell-count", 0, 103, kAll, kAll},
      {"flip-schema-first-cell", 0, 108, kAll, kAll},
      {"flip-registry-page-kind", 0, kPage, kAll, kAll},
      {"flip-registry-first-cell", 0, kPage + 8, kAll, kAll},
      {"flip-registry-index-kind", 0, 2 * kPage, kAll, kAll},
      {"flip-save-page-kind", 0, save_page, kAll, kAll},
      {"flip-save-cell-count", 0, save_page + 3, kAll, kAll},
      {"flip-save-first-cell", 0, save_page + 8, kAllButOne, kAll},
      {"flip-save-index-kind", 0, 4 * kPage, kAll, kAll},
      {"flip-settings-page-kind", 0, settings_page, kAll, kAll},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = bytes_;
    if (c.cut > 0) {
      damaged.resize(c.cut);
    } else {
      // Inverting all bits guarantees that the byte changes whatever it held. The cast undoes the
      // promotion to int.
      damaged[c.flip] = static_cast<char>(~damaged[c.flip]);
    }
    const std::string path = Case(c.name, damaged);
    traces.clear();
    G::Reset();
    SqliteStoreProvider provider(path);
    std::string error;
    Store* so = provider.Open("kordavine", "", &error);
    ASSERT_NE(so, nullptr) << error;
    Store* settings = provider.Open("kordavine", "/", &error);
    ASSERT_NE(settings, nullptr) << error;
    // Two stores are opened from the same damaged file, yet only one notice may appear. It is an
    // ASSERT because the next line takes the last trace.
    ASSERT_EQ(StoreNotices(traces), 1u);
    const std::string& line = traces.back();
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(line.find("kept as " + path + ".damaged-1"), std::string::npos) << line;
    EXPECT_EQ(ReadBytes(path + ".damaged-1"), damaged) << "the damaged file is kept as it was found";

    // Counted before LoadGameSaveData runs, since loading may store first-run values and blur what
    // was recovered.
    const size_t save = Kept(save_, *so), set = Kept(settings_, *settings);
    // Together with Kept this rules out invented or altered rows: each key in the store must match
    // one of the original rows.
    EXPECT_EQ(so->Keys().size(), save) << "nothing but what was stored";
    // For kSome no branch applies, so a cut inside a table's page sets no exact number.
    auto expect = [](int expected, size_t all, size_t got) {
      if (expected == kAll) {
        EXPECT_EQ(got, all);
      } else if (expected == kAllButOne) {
        EXPECT_EQ(got, all - 1);
      } else if (expected >= 0) {
        EXPECT_EQ(got, static_cast<size_t>(expected));
      }
    };
    expect(c.save, save_.size(), save);
    expect(c.settings, settings_.size(), set);
    if (save + set == 0) {
      EXPECT_NE(line.find("new, empty store"), std::string::npos) << line;
    }

    // The game goes on with what was kept, and the new store takes its writes.
    G::so = so;
    G::LoadGameSaveData(*so);
    if (c.save == kAll) {
      // These are the results WriteFirstDuelStore saved: one win, 2 for the first duel stage and 2
      // for the tutorial.
      EXPECT_EQ(G::total_win, 1);
      EXPECT_EQ(G::stages[0][G::s_duel], 2);
      EXPECT_EQ(G::tutorial_done, 2);
    }
    if (c.save == 0) {
      EXPECT_EQ(G::total_win, 0);
    }
    EXPECT_TRUE(provider.Commit());
    EXPECT_EQ(StoreNotices(traces), 1u) << "nothing else to say: " << traces.back();
    G::so = nullptr;
  }
}

TEST_F(StoreDamage, AValueThatCannotBeReadIsKeptInACopyBeforeItsFirstRunValueGoesOverIt) {
  const struct {
    const char* key;
    bool last;  // its last byte turned over, else its first (the value's kind)
    // Asked after the load; true when the global holds its first-run value, not the saved or a
    // half-read one.
    std::function<bool()> defaulted;
  } cases[] = {
      {"stages", false, [] { return G::stages[0][G::s_duel] == 0; }},
      {"stages", true, [] { return G::stages[0][G::s_duel] == 0; }},
      {"pow_c", false, [] { return G::pow.at("lucas").c == 1000; }},
      {"cards_num", true, [] { return G::cards_num[0] == 1 && G::cards_num[4] == 0; }},
      {"player_id", false, [] { return G::player_id.size() == 19u; }},
      {"player_id", true, [] { return G::player_id.size() == 19u; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.last ? " last byte" : " first byte"));
    const std::string& value = save_.at(c.key);
    const size_t at = bytes_.find(value);
    ASSERT_NE(at, std::string::npos);
    // With a second match the flipped byte might not belong to the row under test.
    ASSERT_EQ(bytes_.find(value, at + 1), std::string::npos) << "one place in the file";
    std::string damaged = bytes_;
    // The file itself stays well formed; only the value is hurt. For a value of 10 bytes at offset
    // 500 the last byte is 500 + 9 = 509.
    const size_t flip = at + (c.last ? value.size() - 1 : 0);
    damaged[flip] = static_cast<char>(~damaged[flip]);
    const std::string path = Case(std::string(c.key) + (c.last ? "-last" : "-first"), damaged);
    traces.clear();
    G::Reset();
    {
      // The inner scope closes the provider before the file and its copy are read below.
      SqliteStoreProvider provider(path);
      Store* so = provider.Open("kordavine", "");
      ASSERT_NE(so, nullptr);
      G::so = so;
      G::LoadGameSaveData(*so);
      EXPECT_TRUE(c.defaulted());
      EXPECT_EQ(G::total_win, 1) << "the other values stay";
      G::so = nullptr;
    }
    ASSERT_EQ(StoreNotices(traces), 1u);
    EXPECT_NE(traces.back().find("\"" + std::string(c.key) + "\""), std::string::npos) << traces.back();
    EXPECT_NE(traces.back().find(path + ".damaged-1"), std::string::npos) << traces.back();
    EXPECT_EQ(ReadBytes(path + ".damaged-1"), damaged) << "the copy holds the value as it was found";
    // RowsOf reads the file directly, so this shows that the replacement reached the disk and not
    // just the open store.
    EXPECT_NE(RowsOf(path, "").at(c.key), damaged.substr(at, value.size())) << "then the first-run value is stored";

    // The next start reads the first-run value and says nothing.
    traces.clear();
    // The globals are cleared so that the second load has to take its values from the file.
    G::Reset();
    SqliteStoreProvider provider(path);
    G::so = provider.Open("kordavine", "");
    G::LoadGameSaveData(*G::so);
    EXPECT_EQ(StoreNotices(traces), 0u);
    // The first copy is still there, so another round of damage handling would show up as number
    // 2.
    EXPECT_FALSE(fs::exists(path + ".damaged-2"));
    G::so = nullptr;
  }
}

}  // namespace
