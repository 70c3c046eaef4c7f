#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/Store.h"

// What the fuzz targets share: the sample pack generated in memory (the
// readers that need a neighbour, such as a sprite its reference sprite, get
// it from here), and a store held in memory.
namespace fuzzpack {

// Every data file of the pack by path ("spt_data/model0.spt", "global.dat", ...).
const std::map<std::string, std::vector<uint8_t>>& DataFiles();

class MemoryStore : public Store {
 public:
  std::optional<amf::Value> Get(const std::string& key) const override;
  void Set(const std::string& key, amf::Value value) override;
  void Remove(const std::string& key) override { values_.erase(key); }
  std::vector<std::string> Keys() const override;
  void Clear() override { values_.clear(); }
  bool Flush(std::string* = nullptr) override { return true; }

 private:
  std::map<std::string, amf::Value> values_;
};

// Trace lines are dropped: readers trace every refusal, and writing them
// would slow the search.
void Quiet();

// A run of a reader: what it throws is the refusal it is allowed to make.
template <typename Read>
void Refusing(Read read) {
  try {
    read();
  } catch (const std::exception&) {
  }
}

}  // namespace fuzzpack
