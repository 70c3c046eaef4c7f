#pragma once
#include <memory>
#include <string>

struct StoreDatabase;

// The check of a store database when it is opened. `db` is the open
// connection of the file at `path`. A database that fails SQLite's integrity check
// is set aside beside itself (PATH.damaged-N), a new database holding every
// row that could still be read takes its place, `db` becomes the new one's
// connection, and one trace line says so. False with a reason when the check
// cannot run or the damaged file cannot be set aside; the file is then left
// as it is.
bool CheckOrSetAside(std::unique_ptr<StoreDatabase>& db, const std::string& path, bool durable, std::string* error);
