#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "StoreTestUtil.h"
#include "support/TempDir.h"

namespace {

amf::Value SampleObject() {
  auto o = std::make_shared<amf::Object>();
  o->dynamic = true;
  o->Set("n", amf::Value("lucas"));
  o->Set("a", amf::Value(int32_t{3}));
  o->Set("u", amf::Value(int32_t{5}));
  return amf::Value(o);
}

amf::Value SampleArray() {
  auto a = std::make_shared<amf::Array>();
  for (int32_t i = 0; i < 16; ++i) a->dense.push_back(amf::Value(i * 7));
  a->named.emplace_back("c123", SampleObject());
  return amf::Value(a);
}

amf::Value SampleBytes() {
  auto b = std::make_shared<amf::Bytes>();
  for (int i = 0; i < 300; ++i) b->push_back(static_cast<uint8_t>(i));
  return amf::Value(b);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  std::string DbPath() const { return (dir.path() / "store.db").string(); }

  // The table that holds a store, as the registry maps it.
  std::string TableOf(sqlite3* db, const std::string& name, const std::string& path) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT id FROM store_registry WHERE name = ? AND path = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, path.c_str(), -1, SQLITE_TRANSIENT);
    std::string table;
    if (sqlite3_step(st) == SQLITE_ROW) table = "store_" + std::to_string(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return table;
  }

  TempDir dir;
};

TEST_F(SqliteStoreTest, ValuesOfEveryKindSurviveAReopen) {
  const std::vector<std::pair<std::string, amf::Value>> values = {
      {"player_id", amf::Value("5123456789012345678")},
      {"player_name", amf::Value("\xE5\xBC\xB5\xE4\xB8\x89 O'Neil")},
      {"total_min", amf::Value(1234.5)},
      {"act_reached", amf::Value(int32_t{6})},
      {"sfx_on", amf::Value(false)},
      {"by_code", amf::Value::Null()},
      {"referrals", SampleArray()},
      {"ann", SampleObject()},
      {"picture", SampleBytes()},
      {"", amf::Value("empty key")},
  };
  {
    SqliteStoreProvider provider(DbPath());
    Store* so = provider.Open("kordavine", "");
    ASSERT_NE(so, nullptr);
    for (const auto& [key, value] : values) so->Set(key, value);
    std::string error;
    ASSERT_TRUE(so->Flush(&error)) << error;
  }
  SqliteStoreProvider provider(DbPath());
  std::string error;
  Store* so = provider.Open("kordavine", "", &error);
  ASSERT_NE(so, nullptr) << error;
  std::vector<std::string> keys;
  for (const auto& [key, value] : values) {
    keys.push_back(key);
    auto got = so->Get(key);
    ASSERT_TRUE(got.has_value()) << key;
    EXPECT_TRUE(*got == value) << key;
  }
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(so->Keys(), keys);
}

TEST_F(SqliteStoreTest, ChangesAreVisibleAtOnceButStoredOnlyByFlush) {
  {
    SqliteStoreProvider provider(DbPath());
    Store* so = provider.Open("kordavine", "");
    so->Set("a", amf::Value(int32_t{1}));
    so->Set("b", amf::Value(int32_t{2}));
    so->Set("c", amf::Value(int32_t{3}));
    ASSERT_TRUE(so->Flush());
    so->Remove("b");
    so->Set("c", amf::Value("three"));
    EXPECT_FALSE(so->Get("b").has_value());
    ASSERT_TRUE(so->Flush());
    so->Set("unflushed", amf::Value(true));
    so->Remove("a");
    EXPECT_TRUE(so->Get("unflushed").has_value());
  }
  SqliteStoreProvider provider(DbPath());
  Store* so = provider.Open("kordavine", "");
  EXPECT_EQ(so->Keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(*so->Get("c") == amf::Value("three"));
}

TEST_F(SqliteStoreTest, ClearDropsEveryKeyOnTheNextFlush) {
  {
    SqliteStoreProvider provider(DbPath());
    Store* so = provider.Open("kordavine", "");
    so->Set("a", amf::Value(int32_t{1}));
    so->Set("b", amf::Value(int32_t{2}));
    ASSERT_TRUE(so->Flush());
    so->Clear();
    EXPECT_TRUE(so->Keys().empty());
    so->Set("d", amf::Value(int32_t{4}));
    ASSERT_TRUE(so->Flush());
  }
  SqliteStoreProvider provider(DbPath());
  EXPECT_EQ(provider.Open("kordavine", "")->Keys(), (std::vector<std::string>{"d"}));
}

TEST_F(SqliteStoreTest, SameNameAndPathGiveTheSameStore) {
  SqliteStoreProvider provider(DbPath());
  Store* a = provider.Open("kordavine", "");
  EXPECT_EQ(provider.Open("kordavine", ""), a);
  EXPECT_NE(provider.Open("kordavine", "/"), a);
}

TEST_F(SqliteStoreTest, StoresOfDifferentNamesAndPathsAreIndependent) {
  // Includes names that try to break out of SQL, and a name that looks like a generated table.
  const std::vector<std::pair<std::string, std::string>> stores = {
      {"kordavine", ""},
      {"kordavine", "/"},
      {"settings", ""},
      {"x'); DROP TABLE store_registry; --", ""},
      {"\"quoted\" ]name[ `tick`", "/'; DELETE FROM store_1; --"},
      {"store_1", "store_registry"},
      {std::string("nul\0name", 8), "/"},
  };
  {
    SqliteStoreProvider provider(DbPath());
    for (size_t i = 0; i < stores.size(); ++i) {
      Store* s = provider.Open(stores[i].first, stores[i].second);
      ASSERT_NE(s, nullptr) << i;
      s->Set("k", amf::Value(static_cast<int32_t>(i)));
      s->Set("' OR 1=1; --", amf::Value("key " + std::to_string(i)));
      std::string error;
      ASSERT_TRUE(s->Flush(&error)) << i << ": " << error;
    }
    // Clearing one store leaves the others alone.
    Store* first = provider.Open(stores[0].first, stores[0].second);
    first->Clear();
    ASSERT_TRUE(first->Flush());
  }
  SqliteStoreProvider provider(DbPath());
  EXPECT_TRUE(provider.Open(stores[0].first, stores[0].second)->Keys().empty());
  for (size_t i = 1; i < stores.size(); ++i) {
    Store* s = provider.Open(stores[i].first, stores[i].second);
    ASSERT_NE(s, nullptr) << i;
    EXPECT_EQ(s->Keys().size(), 2u) << i;
    auto k = s->Get("k");
    ASSERT_TRUE(k.has_value()) << i;
    EXPECT_EQ(k->AsNumber(), static_cast<double>(i));
    EXPECT_EQ(s->Get("' OR 1=1; --")->AsString(), "key " + std::to_string(i));
  }
}

TEST_F(SqliteStoreTest, FailedFlushReportsAndKeepsChangesPending) {
  TraceCapture traces;
  SqliteStoreProvider provider(DbPath());
  Store* so = provider.Open("kordavine", "");
  so->Set("a", amf::Value(int32_t{1}));
  ASSERT_TRUE(so->Flush());

  // Another connection holding the write lock makes every write fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  so->Set("b", amf::Value(int32_t{2}));
  so->Remove("a");
  std::string error;
  EXPECT_FALSE(so->Flush(&error));
  EXPECT_NE(error.find("locked"), std::string::npos) << error;
  EXPECT_TRUE(traces.Contains("flush failed"));
  EXPECT_EQ(so->Keys(), (std::vector<std::string>{"b"}));

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_TRUE(so->Flush(&error)) << error;

  SqliteStoreProvider reopened(DbPath());
  EXPECT_EQ(reopened.Open("kordavine", "")->Keys(), (std::vector<std::string>{"b"}));
}

TEST_F(SqliteStoreTest, FlushIntoAReadOnlyFolderFails) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  std::filesystem::path folder = dir.path() / "ro";
  std::filesystem::create_directories(folder);
  std::string path = (folder / "store.db").string();
  {
    SqliteStoreProvider provider(path);
    Store* so = provider.Open("kordavine", "");
    so->Set("a", amf::Value(int32_t{1}));
    ASSERT_TRUE(so->Flush());
  }
  chmod(path.c_str(), 0444);
  chmod(folder.c_str(), 0555);
  SqliteStoreProvider provider(path);
  std::string error;
  Store* so = provider.Open("kordavine", "", &error);
  ASSERT_NE(so, nullptr) << error;
  EXPECT_EQ(so->Get("a")->AsNumber(), 1.0);
  so->Set("a", amf::Value(int32_t{2}));
  EXPECT_FALSE(so->Flush(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(so->Get("a")->AsNumber(), 2.0);
  chmod(folder.c_str(), 0755);
  chmod(path.c_str(), 0644);
}

TEST_F(SqliteStoreTest, UnopenableDatabaseIsReportedNotCrashed) {
  std::filesystem::path garbage = dir.path() / "garbage.db";
  std::ofstream(garbage, std::ios::binary) << std::string(4096, '\x5A');
  std::filesystem::path truncated = dir.path() / "truncated.db";
  std::ofstream(truncated, std::ios::binary) << "SQLite format 3";
  const std::string paths[] = {
      (dir.path() / "missing-folder" / "store.db").string(),
      dir.path().string(),
      garbage.string(),
      truncated.string(),
  };
  TraceCapture traces;
  for (const std::string& path : paths) {
    SqliteStoreProvider provider(path);
    std::string error;
    EXPECT_EQ(provider.Open("kordavine", "", &error), nullptr) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
}

TEST_F(SqliteStoreTest, ADamagedRegistryIsRefusedAndTheSavedValuesLeftUntouched) {
  const struct {
    const char* name;
    const char* damage;
  } kCases[] = {
      {"registry dropped", "DROP TABLE store_registry"},
      {"row names a missing table", "UPDATE store_registry SET id = 7 WHERE name = 'kordavine' AND path = ''"},
  };
  for (const auto& c : kCases) {
    TempDir local;
    const std::string path = (local.path() / "store.db").string();
    {
      SqliteStoreProvider provider(path);
      Store* so = provider.Open("kordavine", "");
      ASSERT_NE(so, nullptr);
      so->Set("player_id", amf::Value(std::string("1234567890123456789")));
      so->Set("total_win", amf::Value(int32_t{1}));
      ASSERT_TRUE(so->Flush());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(TableOf(db, "kordavine", ""), "store_1");
    ASSERT_EQ(sqlite3_exec(db, c.damage, nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
    sqlite3_close(db);
    const auto before = ReadBytes(path);

    TraceCapture traces;
    SqliteStoreProvider provider(path);
    std::string error;
    EXPECT_EQ(provider.Open("kordavine", "", &error), nullptr) << c.name;
    EXPECT_NE(error.find("store_1"), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(ReadBytes(path), before) << c.name << ": the file is left as it was";
  }
}

TEST_F(SqliteStoreTest, UnreadableStoredValueIsTracedAndAbsent) {
  struct Case {
    const char* name;
    std::string sql_value;  // replaces the stored blob of "bad"
  };
  const Case cases[] = {
      {"truncated string", "x'06'"},
      {"length beyond the blob", "x'067F41'"},
      {"unknown marker", "x'FF'"},
      {"empty", "x''"},
      {"trailing bytes", "x'0401FF'"},
      {"null", "NULL"},
      {"text", "'not amf'"},
  };
  for (const Case& c : cases) {
    TempDir local;
    std::string path = (local.path() / "store.db").string();
    {
      SqliteStoreProvider provider(path);
      Store* so = provider.Open("kordavine", "");
      so->Set("good", amf::Value(int32_t{1}));
      so->Set("bad", amf::Value(int32_t{2}));
      ASSERT_TRUE(so->Flush());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string table = TableOf(db, "kordavine", "");
    ASSERT_FALSE(table.empty());
    // The NOT NULL column refuses a NULL; rebuild the row without the constraint for that case.
    std::string sql = "UPDATE " + table + " SET value = " + c.sql_value +
                      " WHERE key = 'bad'";
    if (std::string(c.sql_value) == "NULL") {
      sql = "CREATE TABLE t(key TEXT PRIMARY KEY, value BLOB); INSERT INTO t SELECT key, value FROM " + table +
            "; DROP TABLE " + table + "; ALTER TABLE t RENAME TO " + table + "; UPDATE " + table +
            " SET value = NULL WHERE key = 'bad'";
    }
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << c.name << ": " << message;
    sqlite3_close(db);

    TraceCapture traces;
    SqliteStoreProvider provider(path);
    Store* so = provider.Open("kordavine", "");
    ASSERT_NE(so, nullptr) << c.name;
    EXPECT_FALSE(so->Get("bad").has_value()) << c.name;
    EXPECT_EQ(so->Keys(), (std::vector<std::string>{"good"})) << c.name;
    EXPECT_TRUE(traces.Contains("\"bad\"")) << c.name;
  }
}

}  // namespace
