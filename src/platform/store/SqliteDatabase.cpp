#include "platform/store/SqliteDatabase.h"

#include <cstring>

namespace storedb {

namespace {

// Another process holding the file (a backup tool, a second instance) gets a
// short grace period; longer would stall the frame that flushes.
constexpr int kBusyTimeoutMs = 200;

}  // namespace

const char kCreateRegistry[] =
    "CREATE TABLE IF NOT EXISTS store_registry("
    "id INTEGER PRIMARY KEY, name TEXT NOT NULL, path TEXT NOT NULL, UNIQUE(name, path))";

std::string TableName(int64_t id) { return "store_" + std::to_string(id); }

std::string CreateTable(int64_t id) {
  return "CREATE TABLE IF NOT EXISTS " + TableName(id) + "(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)";
}

std::string OneLine(const std::string& text) {
  std::string line;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    // The check's heading of each database says nothing of the damage.
    if (!part.empty() && part.rfind("*** in database ", 0) != 0) {
      if (!line.empty()) line += "; ";
      line += part;
    }
    start = end + 1;
  }
  return line.empty() ? text.substr(0, text.find_first_of("\r\n")) : line;
}

bool IsDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

std::string ErrorOf(sqlite3* db) {
  std::string text = OneLine(sqlite3_errmsg(db));
  const int code = sqlite3_errcode(db) & 0xff;
  const int system = sqlite3_system_errno(db);
  if ((code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_FULL) && system != 0) {
    text += std::string(" (") + std::strerror(system) + ")";
  }
  return text;
}

std::unique_ptr<StoreDatabase> Connect(const std::string& path, bool durable, std::string* error, int* code) {
  auto db = std::make_unique<StoreDatabase>();
  const int rc = sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    *error = db->handle != nullptr ? ErrorOf(db->handle) : sqlite3_errstr(rc);
    if (code != nullptr) *code = rc;
    return nullptr;
  }
  sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);
  // A rollback journal with full syncs: a crash leaves the file as of the
  // last commit or the one before, and a commit is on disk when it returns.
  // The first statement reads the file, and rolls back a journal a crash left.
  if (!Exec(db->handle, "PRAGMA journal_mode=DELETE", error) ||
      !Exec(db->handle, durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", error)) {
    if (code != nullptr) *code = sqlite3_extended_errcode(db->handle);
    return nullptr;
  }
  return db;
}

bool Exec(sqlite3* db, const std::string& sql, std::string* error) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  *error = ErrorOf(db);
  return false;
}

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db) {
  rc_ = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size() + 1), &stmt_, nullptr);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::BindText(int index, const std::string& text) {
  if (ok()) rc_ = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Statement::BindInt(int index, int64_t value) {
  if (ok()) rc_ = sqlite3_bind_int64(stmt_, index, value);
}

void Statement::BindBlob(int index, std::span<const uint8_t> bytes) {
  // A zero-length blob must still be a blob, not NULL.
  if (ok()) rc_ = sqlite3_bind_blob(stmt_, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                                    static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

bool Statement::Step() {
  if (!ok()) return false;
  rc_ = sqlite3_step(stmt_);
  return rc_ == SQLITE_ROW;
}

bool Statement::Run() {
  Step();
  return rc_ == SQLITE_DONE;
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  if (stmt_ != nullptr) rc_ = SQLITE_OK;
}

std::string Statement::ColumnText(int col) const {
  const unsigned char* text = sqlite3_column_text(stmt_, col);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, col)));
}

std::span<const uint8_t> Statement::ColumnBlob(int col) const {
  const void* blob = sqlite3_column_blob(stmt_, col);
  const int size = sqlite3_column_bytes(stmt_, col);
  if (blob == nullptr || size <= 0) return {};
  return {static_cast<const uint8_t*>(blob), static_cast<size_t>(size)};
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

}  // namespace storedb
