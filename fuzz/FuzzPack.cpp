/*
 * Generates the sample pack's data files on first request and shares that one map with later
 * callers, next to a store that keeps its values in an ordered map.
 */
#include "FuzzPack.h"

#include "content/Pack.h"
#include "data/Global.h"
#include "platform/api/Trace.h"

namespace fuzzpack {

void Quiet() {
  trace::SetSink([](const std::string&) {});
}

const std::map<std::string, std::vector<uint8_t>>& DataFiles() {
  static const std::map<std::string, std::vector<uint8_t>> files = [] {
    std::map<std::string, std::vector<uint8_t>> out;
    content::WriteDataFiles([&out](content::PackFile&& f) { out[f.path] = std::move(f.bytes); });
    // Runs once, after the files are collected, within the first DataFiles() call; later calls
    // leave Global alone.
    Global::Reset();
    return out;
  }();
  return files;
}

std::optional<amf::Value> MemoryStore::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::Set(const std::string& key, amf::Value value) { values_[key] = std::move(value); }

std::vector<std::string> MemoryStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

}  // namespace fuzzpack
