#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/Store.h"

struct StoreDatabase;
class SqliteStoreProvider;

// One named store kept in a table of the installation's database. Reads come
// from the in-memory view loaded at open; Flush asks the provider to write
// what changed since.
class SqliteStore : public Store {
 public:
  SqliteStore(SqliteStoreProvider& owner, std::string name, std::string path);
  ~SqliteStore() override;

  std::optional<amf::Value> Get(const std::string& key) const override;
  void Set(const std::string& key, amf::Value value) override;
  void Remove(const std::string& key) override;
  std::vector<std::string> Keys() const override;
  void Clear() override;
  bool Flush(std::string* error = nullptr) override;
  void MarkUnreadable(const std::string& key) override;

  // Reads the stored rows into the view; false with a reason when the
  // database cannot be read.
  bool Load(std::string* error);

 private:
  friend class SqliteStoreProvider;
  // What an event may have to put back (SqliteStoreProvider::EndEvent).
  struct Snapshot {
    std::map<std::string, amf::Value> values;
    std::map<std::string, std::optional<amf::Value>> pending;
    bool cleared = false;
    bool asked = false;
  };

  Snapshot Now() const;
  void Restore(Snapshot&& s);
  // Runs inside the provider's transaction.
  bool WritePending(std::string* error);
  // Whether the pending write replaces or deletes a value that could not be read.
  bool WritesOverUnreadable() const;

  SqliteStoreProvider& owner_;  // holds the connection
  std::string name_;
  std::string path_;
  int64_t table_id_ = 0;  // 0 until the store has a table
  std::map<std::string, amf::Value> values_;
  // Changes since the last successful write: a value to write, or none to delete.
  std::map<std::string, std::optional<amf::Value>> pending_;
  bool cleared_ = false;
  bool asked_ = false;  // a flush asked for the pending changes and they are not yet written
  // Keys whose stored value could not be read (by the store or by its
  // caller), not yet kept in a copy of the file.
  std::set<std::string> unreadable_;
  std::vector<Snapshot> events_;  // the view as each open event found it, outermost first
};

// All stores of one installation live in one database file. Each (name, path)
// gets its own table, found through a registry, so neither is ever part of SQL.
// Every commit writes what any store's flush asked for, so a change that could
// not be written goes with the next one.
class SqliteStoreProvider : public StoreProvider {
 public:
  // A store that is not `durable` keeps its commits atomic but does not wait
  // for them to reach the disk: for a database deleted when the run ends.
  explicit SqliteStoreProvider(std::string db_path, bool durable = true);
  ~SqliteStoreProvider() override;

  Store* Open(const std::string& name, const std::string& path, std::string* error = nullptr) override;
  void BeginEvent() override;
  bool EndEvent(EventEnd how = EventEnd::Write, std::string* error = nullptr) override;
  bool Commit(std::string* error = nullptr) override;
  std::string Folder() const override;
  bool Unsaved() const override { return unsaved_; }

 private:
  friend class SqliteStore;
  bool OpenDatabase(std::string* error);
  // One transaction for what the stores asked for (and with `check` a write
  // even without); nothing inside an event.
  bool WriteAsked(bool check, std::string* error);
  // Before values that could not be read are written over, the file that
  // holds them is kept (once), said in one line. Runs inside the transaction.
  bool KeepUnreadable(const std::vector<SqliteStore*>& asked, std::string* error);

  std::string db_path_;
  bool durable_ = true;
  std::unique_ptr<StoreDatabase> db_;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<SqliteStore>> stores_;
  int event_depth_ = 0;
  bool unsaved_ = false;  // the last commit failed; its changes wait in memory
  std::string set_aside_;  // the damaged file this run set aside at open, which holds every value read
};
