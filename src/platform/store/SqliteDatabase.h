#pragma once
// The SQLite connection of a store database and the few statement helpers the
// store and its repair share. Only the store's sources include this header.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// The connection shared by every store of one database file.
struct StoreDatabase {
  sqlite3* handle = nullptr;
  StoreDatabase() = default;
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;
  ~StoreDatabase() {
    if (handle != nullptr) sqlite3_close(handle);
  }
};

namespace storedb {

extern const char kCreateRegistry[];

// Table names come only from the registry's integer ids.
std::string TableName(int64_t id);
std::string CreateTable(int64_t id);

// SQLite's text on one line: its integrity check answers in several.
std::string OneLine(const std::string& text);

// The connection's last error, with the system's reason where the disk or the
// file system refused.
std::string ErrorOf(sqlite3* db);

// Whether SQLite's result `code` says the file is damaged or is no database.
bool IsDamage(int code);

// Opens `path` as the stores expect it; null with a reason, and with SQLite's
// result in `code` when given. A store that is not `durable` keeps its
// commits atomic but does not wait for the disk.
std::unique_ptr<StoreDatabase> Connect(const std::string& path, bool durable, std::string* error,
                                       int* code = nullptr);

bool Exec(sqlite3* db, const std::string& sql, std::string* error);

class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
  // The result code of the last step, or of the prepare when it failed.
  int rc() const { return rc_; }
  void BindText(int index, const std::string& text);
  void BindInt(int index, int64_t value);
  void BindBlob(int index, std::span<const uint8_t> bytes);
  // True while a row is available; check ok() afterwards for errors.
  bool Step();
  bool Run();
  void Reset();
  int64_t ColumnInt(int col) const { return sqlite3_column_int64(stmt_, col); }
  bool ColumnIsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
  std::string ColumnText(int col) const;
  std::span<const uint8_t> ColumnBlob(int col) const;
  std::string Error() const { return ErrorOf(db_); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

bool TableExists(sqlite3* db, const std::string& table, bool* exists, std::string* error);

}  // namespace storedb
