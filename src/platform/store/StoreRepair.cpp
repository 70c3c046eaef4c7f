#include "platform/store/StoreRepair.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <vector>

#include "platform/api/Trace.h"
#include "platform/store/SqliteDatabase.h"

namespace {

namespace fs = std::filesystem;
using storedb::Exec;
using storedb::Statement;

constexpr int kMaxSetAside = 1000;

// What one store of a damaged database still gives.
struct Salvaged {
  std::string name, path;
  std::map<std::string, std::vector<uint8_t>> rows;
};

// The first complaint of the integrity check, empty when the database passes.
// False on an error that is not damage (a lock, a read error). The quick check
// would not compare the key index with its table: a store cut short by its
// last byte loses an index entry that only this check finds. A store of a
// megabyte takes it in about 3 ms.
bool IntegrityCheck(sqlite3* db, std::string* damage, std::string* error) {
  damage->clear();
  Statement st(db, "PRAGMA integrity_check(1)");
  while (st.Step()) {
    const std::string line = st.ColumnText(0);
    if (line != "ok" && damage->empty()) *damage = line;
  }
  if (st.ok()) return true;
  if ((st.rc() & 0xff) == SQLITE_CORRUPT) {
    *damage = st.Error();
    return true;
  }
  *error = st.Error();
  return false;
}

// Reads the rows of `select` in rowid order from both ends, so that rows on
// either side of a damaged page are found; a scan stops at the damage.
template <typename Row>
void ScanBothWays(sqlite3* db, const std::string& select, Row row) {
  for (const char* order : {" ORDER BY rowid", " ORDER BY rowid DESC"}) {
    Statement st(db, select + order);
    while (st.Step()) row(st);
  }
}

std::map<int64_t, Salvaged> Salvage(sqlite3* db) {
  std::map<int64_t, Salvaged> stores;
  ScanBothWays(db, "SELECT id, name, path FROM store_registry", [&stores](const Statement& st) {
    Salvaged& s = stores[st.ColumnInt(0)];
    s.name = st.ColumnText(1);
    s.path = st.ColumnText(2);
  });
  for (auto& entry : stores) {
    Salvaged& s = entry.second;
    ScanBothWays(db, "SELECT key, value FROM " + storedb::TableName(entry.first), [&s](const Statement& st) {
      if (st.ColumnIsNull(1)) return;
      const auto blob = st.ColumnBlob(1);
      s.rows[st.ColumnText(0)].assign(blob.begin(), blob.end());
    });
  }
  return stores;
}

// Writes the salvaged stores, under their own ids, into a new database file.
bool Rebuild(const std::string& path, bool durable, const std::map<int64_t, Salvaged>& stores, size_t* rows,
             std::string* error) {
  auto fresh = storedb::Connect(path, durable, error);
  if (!fresh) return false;
  sqlite3* db = fresh->handle;
  if (!Exec(db, "BEGIN IMMEDIATE", error) || !Exec(db, storedb::kCreateRegistry, error)) return false;
  Statement reg(db, "INSERT OR IGNORE INTO store_registry(id, name, path) VALUES(?, ?, ?)");
  for (const auto& [id, s] : stores) {
    reg.BindInt(1, id);
    reg.BindText(2, s.name);
    reg.BindText(3, s.path);
    if (!reg.Run()) {
      *error = reg.Error();
      return false;
    }
    reg.Reset();
    if (!Exec(db, storedb::CreateTable(id), error)) return false;
    Statement put(db, "INSERT OR REPLACE INTO " + storedb::TableName(id) + "(key, value) VALUES(?, ?)");
    for (const auto& [key, value] : s.rows) {
      put.BindText(1, key);
      put.BindBlob(2, value);
      if (!put.Run()) {
        *error = put.Error();
        return false;
      }
      put.Reset();
      ++*rows;
    }
  }
  return Exec(db, "COMMIT", error);
}

// A free name beside `path` for the damaged file.
bool AsideName(const std::string& path, std::string* aside, std::string* error) {
  for (int n = 1; n <= kMaxSetAside; ++n) {
    *aside = path + ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(*aside, ec) && !ec) return true;
  }
  *error = "no free name to set the damaged store aside under";
  return false;
}

void SyncFolder(const std::string& path) {
  const int fd = open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The damaged file keeps its place until the new one replaces it in one
// rename, so that a crash on the way always leaves a store at `path`.
bool SetAside(const std::string& path, const std::string& fresh, const std::string& aside, bool durable,
              std::string* error) {
  std::error_code ec;
  if (link(path.c_str(), aside.c_str()) != 0) {
    fs::copy_file(path, aside, ec);
    if (ec) {
      *error = "cannot keep the damaged store as " + aside + ": " + ec.message();
      return false;
    }
  }
  // A journal left beside the damaged file belongs to it, not to the new one.
  const std::string journal = path + "-journal";
  if (fs::exists(journal, ec)) fs::rename(journal, aside + "-journal", ec);
  if (ec) {
    *error = "cannot move the damaged store's journal: " + ec.message();
    return false;
  }
  fs::rename(fresh, path, ec);
  if (ec) {
    *error = "cannot put the new store in place: " + ec.message();
    return false;
  }
  if (durable) SyncFolder(path);
  return true;
}

}  // namespace

bool CheckOrSetAside(std::unique_ptr<StoreDatabase>& db, const std::string& path, bool durable, std::string* error) {
  std::string damage;
  if (!IntegrityCheck(db->handle, &damage, error)) return false;
  if (damage.empty()) return true;

  const auto stores = Salvage(db->handle);
  db.reset();
  std::string aside;
  if (!AsideName(path, &aside, error)) return false;
  const std::string fresh = path + ".rebuilt";
  std::error_code ec;
  fs::remove(fresh, ec);
  fs::remove(fresh + "-journal", ec);
  size_t rows = 0;
  if (!Rebuild(fresh, durable, stores, &rows, error) || !SetAside(path, fresh, aside, durable, error)) {
    fs::remove(fresh, ec);
    *error = "the store is damaged (" + damage + ") and could not be set aside: " + *error;
    return false;
  }
  trace::Notice("store database " + path + " is damaged (" + damage + "); it is kept as " + aside +
               " and a new store holds the " + std::to_string(rows) + " values still readable");
  db = storedb::Connect(path, durable, error);
  return db != nullptr;
}
