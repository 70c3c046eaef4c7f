/*
 * Answers questions about a store database with plain SQLite queries, and about a trace by
 * scanning its lines; nothing is kept between calls.
 */
#include "support/StoreFile.h"

#include <sqlite3.h>

#include <algorithm>

std::string TableOf(sqlite3* db, const std::string& name, const std::string& path) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT id FROM store_registry WHERE name = ? AND path = ?", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, path.c_str(), -1, SQLITE_TRANSIENT);
  std::string table;
  // A registry row with id 7 gives "store_7"; no row leaves the name empty.
  if (sqlite3_step(st) == SQLITE_ROW) table = "store_" + std::to_string(sqlite3_column_int64(st, 0));
  sqlite3_finalize(st);
  return table;
}

std::map<std::string, int> RootPages(const std::string& path, int* pages) {
  std::map<std::string, int> roots;
  sqlite3* db = nullptr;
  // Read-only, so a missing file is not created.
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  // Indexes have rows here as well as tables; the schema table itself has none, so page 1 is not
  // in the map.
  sqlite3_prepare_v2(db, "SELECT name, rootpage FROM sqlite_master", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    roots[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int(st, 1);
  }
  sqlite3_finalize(st);
  if (pages) {
    sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &st, nullptr);
    sqlite3_step(st);
    *pages = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return roots;
}

size_t StoreNotices(const std::vector<std::string>& lines) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    // rfind from position 0 can match only at the start, so the same words further along a line do
    // not count.
    return line.rfind("store database ", 0) == 0;
  }));
}
