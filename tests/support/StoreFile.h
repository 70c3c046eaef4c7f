#pragma once
#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

struct sqlite3;

// A store database read from outside: its bytes, or what SQLite itself finds
// in it, to hold the provider and the salvage to.

// The whole file at `path`, as a string or as a vector of bytes.
template <class Bytes = std::string>
Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The table that holds a store, as the registry maps it; empty when none does.
std::string TableOf(sqlite3* db, const std::string& name, const std::string& path);

// Page number of each b-tree of the file, by name, and (when asked) the
// file's page count.
std::map<std::string, int> RootPages(const std::string& path, int* pages = nullptr);

// How many of the trace lines are the store's notices of a damaged database.
size_t StoreNotices(const std::vector<std::string>& lines);
