#pragma once
#include <optional>
#include <string>
#include <vector>

class Store;

// The stored form of the two server-fed lists: one array of the shown index,
// the version, then every entry's fields in order.
namespace storedlist {

struct List {
  std::optional<int> show_i;
  int ver = 0;
  std::vector<std::vector<std::string>> entries;  // `fields` texts each
};

// Nullopt when the key is not stored; an entry with a field that is not a
// text is skipped with a trace line, and at most `max_entries` are kept.
std::optional<List> Read(const Store& store, const std::string& key, size_t fields, size_t max_entries);
void Write(Store& store, const std::string& key, int show_i, int ver, const std::vector<const std::vector<std::string>*>& columns);
// Element 1 of a stored array becomes 0; false when the key is not stored.
bool ClearVer(Store& store, const std::string& key);

}  // namespace storedlist
