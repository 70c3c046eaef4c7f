#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/Store.h"

struct StoreDatabase;

// One named store kept in a table of the installation's database. Reads come
// from the in-memory view loaded at open; Flush writes what changed since.
class SqliteStore : public Store {
 public:
  SqliteStore(std::shared_ptr<StoreDatabase> db, std::string name, std::string path);
  ~SqliteStore() override;

  std::optional<amf::Value> Get(const std::string& key) const override;
  void Set(const std::string& key, amf::Value value) override;
  void Remove(const std::string& key) override;
  std::vector<std::string> Keys() const override;
  void Clear() override;
  bool Flush(std::string* error = nullptr) override;

  // Reads the stored rows into the view; false with a reason when the
  // database cannot be read.
  bool Load(std::string* error);

 private:
  bool WritePending(std::string* error);

  std::shared_ptr<StoreDatabase> db_;
  std::string name_;
  std::string path_;
  int64_t table_id_ = 0;  // 0 until the store has a table
  std::map<std::string, amf::Value> values_;
  // Changes since the last successful flush: a value to write, or none to delete.
  std::map<std::string, std::optional<amf::Value>> pending_;
  bool cleared_ = false;
};

// All stores of one installation live in one database file. Each (name, path)
// gets its own table, found through a registry, so neither is ever part of SQL.
class SqliteStoreProvider : public StoreProvider {
 public:
  // A store that is not `durable` keeps its commits atomic but does not wait
  // for them to reach the disk: for a database deleted when the run ends.
  explicit SqliteStoreProvider(std::string db_path, bool durable = true);
  ~SqliteStoreProvider() override;

  Store* Open(const std::string& name, const std::string& path, std::string* error = nullptr) override;

 private:
  std::string db_path_;
  bool durable_ = true;
  std::shared_ptr<StoreDatabase> db_;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<SqliteStore>> stores_;
};
