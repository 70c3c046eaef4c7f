/*
 * Keeps named key-value stores in memory and writes their changes to one SQLite file. A store is
 * loaded whole when opened; from then on reads and edits touch only maps, while a second map
 * gathers the changes a flush will ask to write. The provider owns the connection, the stores and
 * the event depth, and writes the changes of all asking stores in one transaction, so they land
 * together or stay pending together. Inside an event nothing is written: the outermost end writes,
 * or snapshots put the maps back. Damaged files and undecodable values are copied or set aside
 * before anything replaces them.
 */
#include "platform/store/SqliteStore.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <span>

#include "platform/api/Trace.h"
#include "platform/codec/amf/Amf.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/StoreRepair.h"

namespace {

using storedb::Exec;
using storedb::Statement;
using storedb::TableExists;
using storedb::TableName;

// A store table that no registry row names still holds a store's values
// (the registry was dropped or damaged). Opening would register a store anew
// under a fresh or reused id and write first-run values over them, so the
// database is refused and left as it is.
bool CheckRegistry(sqlite3* db, std::string* error) {
  // With no registry at all, `named` stays empty and every numbered table counts as an orphan.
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
  // The GLOB needs a digit only right after the underscore, so store_registry stays out but a name
  // like store_1abc still gets in and is dropped by the digit test below.
  Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name GLOB 'store_[0-9]*'");
  std::vector<std::string> orphans;
  while (tables.Step()) {
    const std::string table = tables.ColumnText(0);
    const std::string digits = table.substr(6);
    // Eighteen digits always fit a signed 64-bit integer, so std::stoll below cannot overflow and
    // throw. For store_12 the part after the six-character prefix is "12", looked up as id 12.
    if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    if (std::find(named.begin(), named.end(), std::stoll(digits)) == named.end()) orphans.push_back(table);
  }
  if (!tables.ok()) {
    *error = tables.Error();
    return false;
  }
  for (const std::string& table : orphans) {
    // An orphan without rows is tolerated, since there is nothing in it to lose. One row is enough
    // to decide.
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

// Rewrites the header's user version with its own value: a change to the file
// that leaves it as it was, so that a commit with nothing else to write still
// proves the folder, the file and the disk take writes.
bool TouchHeader(sqlite3* db, std::string* error) {
  Statement version(db, "PRAGMA user_version");
  if (!version.Step()) {
    *error = version.Error();
    return false;
  }
  return Exec(db, "PRAGMA user_version = " + std::to_string(version.ColumnInt(0)), error);
}

// The reason reaches the trace even when the caller passed no `error`.
void SetError(std::string* error, const std::string& text) {
  trace::Write(text);
  if (error != nullptr) *error = text;
}

}  // namespace

SqliteStore::SqliteStore(SqliteStoreProvider& owner, std::string name, std::string path)
    : owner_(owner), name_(std::move(name)), path_(std::move(path)) {}

SqliteStore::~SqliteStore() = default;

std::optional<amf::Value> SqliteStore::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void SqliteStore::Set(const std::string& key, amf::Value value) {
  // The copy into the view comes first because the next line moves from `value`; swapped, the view
  // would get a moved-from value.
  values_[key] = value;
  pending_[key] = std::move(value);
}

void SqliteStore::Remove(const std::string& key) {
  values_.erase(key);
  // Recorded even when the view lacks the key: the table may hold a row that could not be decoded,
  // and that row has to be deleted too.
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
  // Earlier changes can go, as the write empties the table before applying what is pending. Set a,
  // Clear, Set b ends as one DELETE of all rows and one insert of b.
  pending_.clear();
  cleared_ = true;
}

// Needs the provider's connection to be open. A store with no registry, row or table yet loads as
// empty and returns true; false is kept for database errors.
bool SqliteStore::Load(std::string* error) {
  sqlite3* db = owner_.db_->handle;
  values_.clear();
  pending_.clear();
  cleared_ = false;
  asked_ = false;
  table_id_ = 0;
  unreadable_.clear();

  bool exists = false;
  if (!TableExists(db, "store_registry", &exists, error)) return false;
  if (!exists) return true;

  Statement find(db, "SELECT id FROM store_registry WHERE name = ? AND path = ?");
  find.BindText(1, name_);
  find.BindText(2, path_);
  // No row without an error means the store was never written: table_id_ stays 0 and WritePending
  // registers it.
  if (!find.Step()) {
    if (!find.ok()) *error = find.Error();
    return find.ok();
  }
  int64_t id = find.ColumnInt(0);
  if (!TableExists(db, TableName(id), &exists, error)) return false;
  // Set even if the table is missing, so that the next write creates it under the id already
  // registered.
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
      // The key is moved only once decoding has succeeded, so the handler can still name it.
      values_.emplace(std::move(key), std::move(value));
    } catch (const std::exception& e) {
      trace::Write("store \"" + name_ + "\": value of \"" + key + "\" is unreadable (" + e.what() +
                   "), treated as absent");
      unreadable_.insert(std::move(key));
    }
  }
  if (!rows.ok()) {
    *error = rows.Error();
    // A view with only some of the rows would pass for the whole store.
    values_.clear();
    return false;
  }
  return true;
}

bool SqliteStore::Flush(std::string* error) {
  // With nothing changed, an earlier request that failed to be written stays set and is tried
  // again. Within an event this mark is all that happens, and true does not yet mean written.
  if (!pending_.empty() || cleared_) asked_ = true;
  return owner_.WriteAsked(false, error);
}

void SqliteStore::MarkUnreadable(const std::string& key) { unreadable_.insert(key); }

bool SqliteStore::WritesOverUnreadable() const {
  if (unreadable_.empty()) return false;
  // Clearing deletes all rows, the unreadable ones among them. Otherwise only a pending change to
  // the same key counts: unreadable a with pending b gives false.
  if (cleared_) return true;
  return std::any_of(unreadable_.begin(), unreadable_.end(),
                     [this](const std::string& key) { return pending_.count(key) != 0; });
}

// unreadable_ is not part of the snapshot, so marks made during an event outlast its abandonment.
SqliteStore::Snapshot SqliteStore::Now() const { return Snapshot{values_, pending_, cleared_, asked_}; }

void SqliteStore::Restore(Snapshot&& s) {
  values_ = std::move(s.values);
  pending_ = std::move(s.pending);
  cleared_ = s.cleared;
  asked_ = s.asked;
}

// table_id_ is provisional until the transaction commits.
bool SqliteStore::WritePending(std::string* error) {
  sqlite3* db = owner_.db_->handle;
  if (!Exec(db, storedb::kCreateRegistry, error)) return false;
  if (table_id_ == 0) {
    Statement insert(db, "INSERT OR IGNORE INTO store_registry(name, path) VALUES(?, ?)");
    insert.BindText(1, name_);
    insert.BindText(2, path_);
    if (!insert.Run()) {
      *error = insert.Error();
      return false;
    }
    // The id is read back by name and path, because an ignored insert yields no new row id.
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
  if (!Exec(db, storedb::CreateTable(table_id_), error)) return false;
  // Must precede the loop below, or it would delete the values just put.
  if (cleared_ && !Exec(db, "DELETE FROM " + table, error)) return false;

  Statement put(db, "INSERT OR REPLACE INTO " + table + "(key, value) VALUES(?, ?)");
  Statement drop(db, "DELETE FROM " + table + " WHERE key = ?");
  for (const auto& [key, value] : pending_) {
    Statement& st = value ? put : drop;
    st.BindText(1, key);
    if (value) {
      amf::Bytes blob;
      try {
        // A value that cannot be encoded fails the whole transaction, for the other asking stores
        // as well.
        blob = amf::Write3(*value);
      } catch (const std::exception& e) {
        *error = "cannot encode the value of \"" + key + "\" in store \"" + name_ + "\": " + e.what();
        return false;
      }
      st.BindBlob(2, blob);
    }
    if (!st.Run()) {
      *error = st.Error();
      return false;
    }
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    st.Reset();
  }
  return true;
}

SqliteStoreProvider::SqliteStoreProvider(std::string db_path, bool durable)
    : db_path_(std::move(db_path)), durable_(durable) {}

// Defined here, where StoreDatabase is complete, as the header only declares it and unique_ptr
// must see the full type to delete it.
SqliteStoreProvider::~SqliteStoreProvider() = default;

// db_ is set only after every check has passed, so a refused file leaves it null and the next call
// that needs the connection tries again.
bool SqliteStoreProvider::OpenDatabase(std::string* error) {
  std::string reason;
  int code = SQLITE_OK;
  std::unique_ptr<StoreDatabase> db = storedb::Connect(db_path_, durable_, &reason, &code);
  // SQLite refuses a file cut short or with a damaged first page before any
  // check can run; its header may also hold what SQLite reads as read-only.
  std::string damage = db ? HeaderDamage(db_path_) : storedb::IsDamage(code) ? reason : std::string();
  if (!damage.empty()) {
    // The connection is closed before the file under it is replaced.
    db.reset();
    db = SetAsideDamaged(db_path_, damage, durable_, &set_aside_, &reason);
  }
  // A database just rebuilt goes through this check too.
  if (db && !CheckOrSetAside(db, db_path_, durable_, &set_aside_, &reason)) db.reset();
  if (!db || !CheckRegistry(db->handle, &reason)) {
    SetError(error, "cannot open the store database " + db_path_ + ": " + reason);
    return false;
  }
  db_ = std::move(db);
  return true;
}

// The provider keeps ownership, and the same name and path give the same pointer. A store that
// failed to load is not remembered, so a later call reads it afresh.
Store* SqliteStoreProvider::Open(const std::string& name, const std::string& path, std::string* error) {
  auto key = std::make_pair(name, path);
  if (auto it = stores_.find(key); it != stores_.end()) return it->second.get();
  if (!db_ && !OpenDatabase(error)) return nullptr;

  std::string reason;
  auto store = std::make_unique<SqliteStore>(*this, name, path);
  if (!store->Load(&reason)) {
    SetError(error, "cannot read store \"" + name + "\" from " + db_path_ + ": " + reason);
    return nullptr;
  }
  // A store opened inside an event goes back to what it loaded if the event is abandoned.
  store->events_.assign(static_cast<size_t>(event_depth_), store->Now());
  Store* result = store.get();
  stores_.emplace(std::move(key), std::move(store));
  return result;
}

// Each store holds one snapshot per open event; Open fills in the missing ones for a store that
// arrives midway.
void SqliteStoreProvider::BeginEvent() {
  ++event_depth_;
  for (const auto& [key, store] : stores_) store->events_.push_back(store->Now());
}

// Events nest. Ending the inner of two with Write drops its snapshot and writes nothing, as the
// depth is still 1; the outer end does the writing. Abandoning the inner one returns only to where
// that one began.
bool SqliteStoreProvider::EndEvent(EventEnd how, std::string* error) {
  if (event_depth_ > 0) {
    --event_depth_;
    for (const auto& [key, store] : stores_) {
      if (store->events_.empty()) continue;
      // An abandoned event leaves nothing of itself for a later commit to write.
      if (how == EventEnd::Abandon) store->Restore(std::move(store->events_.back()));
      store->events_.pop_back();
    }
  }
  if (how == EventEnd::Abandon) return true;
  return WriteAsked(how == EventEnd::Check, error);
}

bool SqliteStoreProvider::Commit(std::string* error) { return WriteAsked(false, error); }

std::string SqliteStoreProvider::Folder() const {
  // Empty when db_path_ is a bare file name.
  return std::filesystem::path(db_path_).parent_path().string();
}

bool SqliteStoreProvider::WriteAsked(bool check, std::string* error) {
  if (event_depth_ > 0) return true;
  std::vector<SqliteStore*> asked;
  for (const auto& [key, store] : stores_) {
    if (store->asked_) asked.push_back(store.get());
  }
  if (asked.empty() && !check) return true;
  std::string reason;
  // Only a check can get here without a connection, since a store exists only after Open has made
  // one.
  if (!db_ && !OpenDatabase(&reason)) {
    if (error != nullptr) *error = reason;
    return false;
  }
  sqlite3* db = db_->handle;
  // IMMEDIATE takes the write lock at once instead of at the first write. The copy has to be made
  // before any WritePending, and a failed copy stops the write.
  bool ok = Exec(db, "BEGIN IMMEDIATE", &reason) && KeepUnreadable(asked, &reason);
  for (SqliteStore* store : asked) ok = ok && store->WritePending(&reason);
  ok = ok && (!check || TouchHeader(db, &reason)) && Exec(db, "COMMIT", &reason);
  if (!ok) {
    // Autocommit is back on if BEGIN failed or SQLite already rolled back by itself; a ROLLBACK
    // would then be an error.
    if (sqlite3_get_autocommit(db) == 0) {
      std::string ignored;
      Exec(db, "ROLLBACK", &ignored);
    }
    // A registry row may have been rolled back with the rest; look it up again next time.
    for (SqliteStore* store : asked) store->table_id_ = 0;
    // Said once until a commit succeeds again; a check's caller says it itself.
    if (!unsaved_ && !check) {
      trace::Notice("store database " + db_path_ + ": progress not saved (" + reason +
                   "); it is kept in memory and written with the next save");
    }
    unsaved_ = true;
    if (error != nullptr) *error = reason;
    return false;
  }
  // Cleared only after COMMIT, so a failed write keeps its changes and its request for the next
  // attempt.
  for (SqliteStore* store : asked) {
    store->pending_.clear();
    store->cleared_ = false;
    store->asked_ = false;
  }
  if (unsaved_) trace::Notice("store database " + db_path_ + ": progress saved again");
  unsaved_ = false;
  return true;
}

bool SqliteStoreProvider::KeepUnreadable(const std::vector<SqliteStore*>& asked, std::string* error) {
  if (std::none_of(asked.begin(), asked.end(), [](const SqliteStore* s) { return s->WritesOverUnreadable(); })) {
    return true;
  }
  // The transaction holds the write lock: the file is as of the last commit.
  // A file set aside at open already holds every value this run read.
  std::string kept = set_aside_;
  if (kept.empty() && !KeepCopy(db_path_, durable_, &kept, error)) return false;
  // The copy keeps every value not yet written over, so each is said once.
  std::string said;
  // Goes through all stores, not just the asking ones, because the copy is of the whole file.
  for (const auto& [id, store] : stores_) {
    if (store->unreadable_.empty()) continue;
    std::string keys;
    // Keys a and b of store s come out as "a", "b" in store "s".
    for (const std::string& key : store->unreadable_) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    said += (said.empty() ? "" : "; ") + keys + " in store \"" + store->name_ + "\"" +
            (store->path_.empty() ? "" : " at \"" + store->path_ + "\"");
    store->unreadable_.clear();
  }
  trace::Notice("store database " + db_path_ + ": the stored values of " + said +
                " cannot be read; the file that holds them is kept as " + kept + " before they are written over");
  return true;
}
