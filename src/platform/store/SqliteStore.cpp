#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <span>

#include "platform/api/Trace.h"
#include "platform/codec/amf/Amf.h"

// The connection shared by every store of one database file.
struct StoreDatabase {
  sqlite3* handle = nullptr;
  ~StoreDatabase() {
    if (handle != nullptr) sqlite3_close(handle);
  }
};

namespace {

// Another process holding the file (a backup tool, a second instance) gets a
// short grace period; longer would stall the frame that flushes.
constexpr int kBusyTimeoutMs = 200;

const char kCreateRegistry[] =
    "CREATE TABLE IF NOT EXISTS store_registry("
    "id INTEGER PRIMARY KEY, name TEXT NOT NULL, path TEXT NOT NULL, UNIQUE(name, path))";

// Table names come only from the registry's integer ids.
std::string TableName(int64_t id) { return "store_" + std::to_string(id); }

class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    rc_ = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size() + 1), &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
  void BindText(int index, const std::string& text) {
    if (ok()) rc_ = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void BindBlob(int index, const amf::Bytes& bytes) {
    // A zero-length blob must still be a blob, not NULL.
    if (ok()) rc_ = sqlite3_bind_blob(stmt_, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                                      static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  }
  // True while a row is available; check ok() afterwards for errors.
  bool Step() {
    if (!ok()) return false;
    rc_ = sqlite3_step(stmt_);
    return rc_ == SQLITE_ROW;
  }
  bool Run() {
    Step();
    return rc_ == SQLITE_DONE;
  }
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (stmt_ != nullptr) rc_ = SQLITE_OK;
  }
  int64_t ColumnInt(int col) const { return sqlite3_column_int64(stmt_, col); }
  std::string ColumnText(int col) const {
    const unsigned char* text = sqlite3_column_text(stmt_, col);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, col)));
  }
  std::span<const uint8_t> ColumnBlob(int col) const {
    const void* blob = sqlite3_column_blob(stmt_, col);
    int size = sqlite3_column_bytes(stmt_, col);
    if (blob == nullptr || size <= 0) return {};
    return {static_cast<const uint8_t*>(blob), static_cast<size_t>(size)};
  }
  std::string Error() const { return sqlite3_errmsg(db_); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

bool Exec(sqlite3* db, const std::string& sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  *error = message != nullptr ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

bool TableExists(sqlite3* db, const std::string& table, bool* exists, std::string* error) {
  Statement st(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
  st.BindText(1, table);
  *exists = st.Step();
  if (!st.ok()) {
    *error = st.Error();
    return false;
  }
  return true;
}

// A store table that no registry row names still holds a store's values
// (the registry was dropped or damaged). Opening would register a store anew
// under a fresh or reused id and write first-run values over them, so the
// database is refused and left as it is.
bool CheckRegistry(sqlite3* db, std::string* error) {
  bool registry = false;
  if (!TableExists(db, "store_registry", &registry, error)) return false;
  std::vector<int64_t> named;
  if (registry) {
    Statement ids(db, "SELECT id FROM store_registry");
    while (ids.Step()) named.push_back(ids.ColumnInt(0));
    if (!ids.ok()) {
      *error = ids.Error();
      return false;
    }
  }
  Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name GLOB 'store_[0-9]*'");
  std::vector<std::string> orphans;
  while (tables.Step()) {
    const std::string table = tables.ColumnText(0);
    const std::string digits = table.substr(6);
    if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    if (std::find(named.begin(), named.end(), std::stoll(digits)) == named.end()) orphans.push_back(table);
  }
  if (!tables.ok()) {
    *error = tables.Error();
    return false;
  }
  for (const std::string& table : orphans) {
    Statement rows(db, "SELECT 1 FROM " + table + " LIMIT 1");
    const bool holds = rows.Step();
    if (!rows.ok()) {
      *error = rows.Error();
      return false;
    }
    if (holds) {
      *error = "the store registry does not name table " + table +
               ", which holds stored values; the file is left untouched";
      return false;
    }
  }
  return true;
}

void SetError(std::string* error, const std::string& text) {
  trace::Write(text);
  if (error != nullptr) *error = text;
}

}  // namespace

SqliteStore::SqliteStore(std::shared_ptr<StoreDatabase> db, std::string name, std::string path)
    : db_(std::move(db)), name_(std::move(name)), path_(std::move(path)) {}

SqliteStore::~SqliteStore() = default;

std::optional<amf::Value> SqliteStore::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void SqliteStore::Set(const std::string& key, amf::Value value) {
  values_[key] = value;
  pending_[key] = std::move(value);
}

void SqliteStore::Remove(const std::string& key) {
  values_.erase(key);
  pending_[key] = std::nullopt;
}

std::vector<std::string> SqliteStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

void SqliteStore::Clear() {
  values_.clear();
  pending_.clear();
  cleared_ = true;
}

bool SqliteStore::Load(std::string* error) {
  sqlite3* db = db_->handle;
  values_.clear();
  pending_.clear();
  cleared_ = false;
  table_id_ = 0;

  bool exists = false;
  if (!TableExists(db, "store_registry", &exists, error)) return false;
  if (!exists) return true;

  Statement find(db, "SELECT id FROM store_registry WHERE name = ? AND path = ?");
  find.BindText(1, name_);
  find.BindText(2, path_);
  if (!find.Step()) {
    if (!find.ok()) *error = find.Error();
    return find.ok();
  }
  int64_t id = find.ColumnInt(0);
  if (!TableExists(db, TableName(id), &exists, error)) return false;
  table_id_ = id;
  if (!exists) return true;

  Statement rows(db, "SELECT key, value FROM " + TableName(id));
  while (rows.Step()) {
    std::string key = rows.ColumnText(0);
    std::span<const uint8_t> blob = rows.ColumnBlob(1);
    try {
      size_t consumed = 0;
      amf::Value value = amf::Read3(blob, &consumed);
      if (consumed != blob.size()) throw amf::DecodeError("trailing bytes after the value");
      values_.emplace(std::move(key), std::move(value));
    } catch (const std::exception& e) {
      trace::Write("store \"" + name_ + "\": value of \"" + key + "\" is unreadable (" + e.what() +
                   "), treated as absent");
    }
  }
  if (!rows.ok()) {
    *error = rows.Error();
    values_.clear();
    return false;
  }
  return true;
}

bool SqliteStore::Flush(std::string* error) {
  if (pending_.empty() && !cleared_) return true;
  sqlite3* db = db_->handle;
  std::string reason;
  if (!Exec(db, "BEGIN IMMEDIATE", &reason)) {
    SetError(error, "store \"" + name_ + "\": flush failed: " + reason);
    return false;
  }
  bool ok = WritePending(&reason) && Exec(db, "COMMIT", &reason);
  if (!ok) {
    if (sqlite3_get_autocommit(db) == 0) {
      std::string ignored;
      Exec(db, "ROLLBACK", &ignored);
    }
    // The registry row may have been rolled back with the rest; look it up again next time.
    table_id_ = 0;
    SetError(error, "store \"" + name_ + "\": flush failed: " + reason);
    return false;
  }
  pending_.clear();
  cleared_ = false;
  return true;
}

// Runs inside the flush transaction; table_id_ is provisional until it commits.
bool SqliteStore::WritePending(std::string* error) {
  sqlite3* db = db_->handle;
  if (!Exec(db, kCreateRegistry, error)) return false;
  if (table_id_ == 0) {
    Statement insert(db, "INSERT OR IGNORE INTO store_registry(name, path) VALUES(?, ?)");
    insert.BindText(1, name_);
    insert.BindText(2, path_);
    if (!insert.Run()) {
      *error = insert.Error();
      return false;
    }
    Statement find(db, "SELECT id FROM store_registry WHERE name = ? AND path = ?");
    find.BindText(1, name_);
    find.BindText(2, path_);
    if (!find.Step()) {
      *error = find.ok() ? "store is missing from the registry" : find.Error();
      return false;
    }
    table_id_ = find.ColumnInt(0);
  }
  const std::string table = TableName(table_id_);
  if (!Exec(db, "CREATE TABLE IF NOT EXISTS " + table + "(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)",
            error)) {
    return false;
  }
  if (cleared_ && !Exec(db, "DELETE FROM " + table, error)) return false;

  Statement put(db, "INSERT OR REPLACE INTO " + table + "(key, value) VALUES(?, ?)");
  Statement drop(db, "DELETE FROM " + table + " WHERE key = ?");
  for (const auto& [key, value] : pending_) {
    Statement& st = value ? put : drop;
    st.BindText(1, key);
    if (value) {
      amf::Bytes blob;
      try {
        blob = amf::Write3(*value);
      } catch (const std::exception& e) {
        *error = "cannot encode the value of \"" + key + "\": " + e.what();
        return false;
      }
      st.BindBlob(2, blob);
    }
    if (!st.Run()) {
      *error = st.Error();
      return false;
    }
    st.Reset();
  }
  return true;
}

SqliteStoreProvider::SqliteStoreProvider(std::string db_path, bool durable)
    : db_path_(std::move(db_path)), durable_(durable) {}

SqliteStoreProvider::~SqliteStoreProvider() = default;

Store* SqliteStoreProvider::Open(const std::string& name, const std::string& path, std::string* error) {
  auto key = std::make_pair(name, path);
  if (auto it = stores_.find(key); it != stores_.end()) return it->second.get();

  std::string reason;
  if (!db_) {
    auto db = std::make_shared<StoreDatabase>();
    int rc = sqlite3_open_v2(db_path_.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      reason = db->handle != nullptr ? sqlite3_errmsg(db->handle) : sqlite3_errstr(rc);
      SetError(error, "cannot open the store database " + db_path_ + ": " + reason);
      return nullptr;
    }
    sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);
    // A rollback journal with full syncs: a crash leaves the file as of the
    // last commit or the one before, and a commit is on disk when it returns.
    if (!Exec(db->handle, "PRAGMA journal_mode=DELETE", &reason) ||
        !Exec(db->handle, durable_ ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", &reason)) {
      SetError(error, "cannot open the store database " + db_path_ + ": " + reason);
      return nullptr;
    }
    if (!CheckRegistry(db->handle, &reason)) {
      SetError(error, "cannot open the store database " + db_path_ + ": " + reason);
      return nullptr;
    }
    db_ = std::move(db);
  }
  auto store = std::make_unique<SqliteStore>(db_, name, path);
  if (!store->Load(&reason)) {
    SetError(error, "cannot read store \"" + name + "\" from " + db_path_ + ": " + reason);
    return nullptr;
  }
  Store* result = store.get();
  stores_.emplace(std::move(key), std::move(store));
  return result;
}
