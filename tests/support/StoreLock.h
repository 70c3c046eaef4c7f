#pragma once
#include <string>

struct sqlite3;

// Holds the write lock of the SQLite database at `path` for its life (or
// until Release), as another process in the middle of a write would.
class StoreLock {
 public:
  explicit StoreLock(const std::string& path);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  bool held() const { return held_; }
  void Release();

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};
