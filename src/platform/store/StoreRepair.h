#pragma once
#include <memory>
#include <string>

struct StoreDatabase;

// What is wrong with the header of the database file at `path` that SQLite
// takes for something else (a write version it reads as a read-only file);
// empty when nothing is, or when there is no file yet.
std::string HeaderDamage(const std::string& path);

// Sets the damaged database at `path` aside beside itself (PATH.damaged-N,
// the file as found), puts a new database holding every row that could still
// be read from its pages in its place in one rename, says so in one line and
// gives the new one's connection. `damage` says what is wrong; `aside` gets
// the kept file's name. Null with a reason when the damaged file cannot be
// read or set aside; it is then left as it is.
std::unique_ptr<StoreDatabase> SetAsideDamaged(const std::string& path, const std::string& damage, bool durable,
                                               std::string* aside, std::string* error);

// The check of a store database when it is opened. `db` is the open
// connection of the file at `path`. A database that fails SQLite's integrity
// check is set aside as SetAsideDamaged does (named in `aside`) and `db`
// becomes the new one's connection. False with a reason when the check cannot
// run or the damaged file cannot be set aside.
bool CheckOrSetAside(std::unique_ptr<StoreDatabase>& db, const std::string& path, bool durable, std::string* aside,
                     std::string* error);

// Keeps a copy of the database file at `path` beside it as PATH.damaged-N,
// named in `aside`: the values it holds that could not be read are about to be
// written over.
bool KeepCopy(const std::string& path, bool durable, std::string* aside, std::string* error);
