#include "platform/store/StoreRepair.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/api/Trace.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/StoreSalvage.h"

namespace {

namespace fs = std::filesystem;
using storedb::Exec;
using storedb::Statement;

constexpr int kMaxSetAside = 1000;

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
    if (line != "ok" && damage->empty()) *damage = storedb::OneLine(line);
  }
  if (st.ok()) return true;
  if (storedb::IsDamage(st.rc())) {
    *damage = st.Error();
    return true;
  }
  *error = st.Error();
  return false;
}

// Writes the salvaged stores, under their own ids, into a new database file.
bool Rebuild(const std::string& path, bool durable, const storesalvage::Salvaged& salvaged, size_t* rows,
             std::string* error) {
  auto fresh = storedb::Connect(path, durable, error);
  if (!fresh) return false;
  sqlite3* db = fresh->handle;
  if (!Exec(db, "BEGIN IMMEDIATE", error) || !Exec(db, storedb::kCreateRegistry, error)) return false;
  Statement reg(db, "INSERT INTO store_registry(id, name, path) VALUES(?, ?, ?)");
  for (const auto& [id, s] : salvaged.stores) {
    reg.BindInt(1, id);
    reg.BindText(2, s.name);
    reg.BindText(3, s.path);
    if (!reg.Run()) {
      *error = reg.Error();
      return false;
    }
    reg.Reset();
    if (!Exec(db, storedb::CreateTable(id), error)) return false;
    Statement put(db, "INSERT INTO " + storedb::TableName(id) + "(key, value) VALUES(?, ?)");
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

// A free name beside `path` for a damaged file.
bool AsideName(const std::string& path, std::string* aside, std::string* error) {
  for (int n = 1; n <= kMaxSetAside; ++n) {
    *aside = path + ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(*aside, ec) && !ec) return true;
  }
  *error = "no free name to keep the damaged store under";
  return false;
}

void SyncFolder(const std::string& path) {
  const int fd = open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Copies `from` to `to` through a temporary name, so that `to` never holds
// half a copy.
bool CopyFile(const std::string& from, const std::string& to, bool durable, std::string* error) {
  const std::string part = to + ".part";
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    *error = std::strerror(errno);
    return false;
  }
  unlink(part.c_str());
  const int out = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    *error = std::strerror(errno);
    close(in);
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      if (ok) done += w;
    }
    if (!ok) break;
  }
  if (!ok) *error = std::strerror(errno != 0 ? errno : EIO);
  if (ok && durable && fsync(out) != 0) {
    *error = std::strerror(errno);
    ok = false;
  }
  close(in);
  if (close(out) != 0 && ok) {
    *error = std::strerror(errno);
    ok = false;
  }
  if (ok && rename(part.c_str(), to.c_str()) != 0) {
    *error = std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    unlink(part.c_str());
    return false;
  }
  if (durable) SyncFolder(to);
  return true;
}

// The damaged file keeps its place until the new one replaces it in one
// rename, so that a crash on the way always leaves a store at `path`.
bool SetAside(const std::string& path, const std::string& fresh, const std::string& aside, bool durable,
              std::string* error) {
  std::error_code ec;
  if (link(path.c_str(), aside.c_str()) != 0) {
    std::string reason;
    if (!CopyFile(path, aside, durable, &reason)) {
      *error = "cannot keep the damaged store as " + aside + ": " + reason;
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

std::string HeaderDamage(const std::string& path) {
  constexpr size_t kHeaderBytes = 100;
  std::vector<uint8_t> header;
  std::string unread;
  // A file that cannot be read is SQLite's to report.
  if (!storesalvage::ReadStart(path, kHeaderBytes, &header, &unread) || header.empty()) return {};
  if (header.size() < kHeaderBytes) return "the file ends inside its header";
  if (std::memcmp(header.data(), "SQLite format 3", 16) != 0) return "the file header does not name the format";
  if (storesalvage::PageSizeOf(header[16] << 8 | header[17]) == 0) return "the file header gives no valid page size";
  // 1 for a rollback journal, 2 for a write-ahead log; a higher version is
  // one SQLite would only read, and the store never writes one.
  if (header[18] < 1 || header[18] > 2 || header[19] < 1 || header[19] > 2) {
    return "the file header gives an unknown file format version";
  }
  if (header[21] != 64 || header[22] != 32 || header[23] != 32) return "the file header is damaged";
  return {};
}

std::unique_ptr<StoreDatabase> SetAsideDamaged(const std::string& path, const std::string& damage, bool durable,
                                               std::string* kept, std::string* error) {
  const std::string said = storedb::OneLine(damage);
  auto fail = [&](const std::string& reason) -> std::unique_ptr<StoreDatabase> {
    *error = "the store is damaged (" + said + ") and could not be set aside: " + reason;
    return nullptr;
  };
  storesalvage::Salvaged salvaged;
  std::string reason;
  if (!storesalvage::ReadFile(path, &salvaged, &reason)) return fail(reason);
  std::string aside;
  if (!AsideName(path, &aside, &reason)) return fail(reason);
  const std::string fresh = path + ".rebuilt";
  std::error_code ec;
  fs::remove(fresh, ec);
  fs::remove(fresh + "-journal", ec);
  size_t rows = 0;
  if (!Rebuild(fresh, durable, salvaged, &rows, &reason) || !SetAside(path, fresh, aside, durable, &reason)) {
    fs::remove(fresh, ec);
    fs::remove(fresh + "-journal", ec);
    return fail(reason);
  }
  std::string line = "store database " + path + " is damaged (" + said + "); ";
  if (rows == 0) {
    line += "nothing in it could be read, it is kept as " + aside + " and a new, empty store takes its place";
  } else {
    line += "it is kept as " + aside + " and a new store holds the " + std::to_string(rows) +
            " values still readable";
  }
  if (salvaged.unnamed_rows > 0) {
    line += " (" + std::to_string(salvaged.unnamed_rows) +
            " more, of stores it no longer names, are only in the kept file)";
  }
  trace::Notice(line);
  *kept = aside;
  return storedb::Connect(path, durable, error);
}

bool CheckOrSetAside(std::unique_ptr<StoreDatabase>& db, const std::string& path, bool durable, std::string* aside,
                     std::string* error) {
  std::string damage;
  if (!IntegrityCheck(db->handle, &damage, error)) return false;
  if (damage.empty()) return true;
  db.reset();
  db = SetAsideDamaged(path, damage, durable, aside, error);
  return db != nullptr;
}

bool KeepCopy(const std::string& path, bool durable, std::string* aside, std::string* error) {
  std::string reason;
  if (!AsideName(path, aside, &reason) || !CopyFile(path, *aside, durable, &reason)) {
    *error = "cannot keep a copy of the store before values that cannot be read are written over: " + reason;
    return false;
  }
  return true;
}
