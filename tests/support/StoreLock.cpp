/*
 * Takes the write lock with a transaction that writes nothing, and gives it up by rolling back.
 */
#include "support/StoreLock.h"

#include <sqlite3.h>

StoreLock::StoreLock(const std::string& path) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) return;
  // IMMEDIATE takes the lock now; a plain BEGIN would leave it until the first write.
  held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

StoreLock::~StoreLock() {
  Release();
  sqlite3_close(db_);
}

void StoreLock::Release() {
  if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  held_ = false;
}
