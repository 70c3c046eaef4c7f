#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/amf/AmfValue.h"

// One named local key-value store. Set and Remove change the store in memory;
// Flush writes every change since the last flush in one transaction.
class Store {
 public:
  virtual ~Store() = default;
  virtual std::optional<amf::Value> Get(const std::string& key) const = 0;
  virtual void Set(const std::string& key, amf::Value value) = 0;
  virtual void Remove(const std::string& key) = 0;
  virtual std::vector<std::string> Keys() const = 0;
  // Drops every key (takes effect on the next flush).
  virtual void Clear() = 0;
  // True once every change is durable; false with a reason, and the changes
  // stay pending so a later flush can try again.
  virtual bool Flush(std::string* error = nullptr) = 0;
};

// Opens stores by name and path; the same name and path give the same store.
class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  // Null with a reason when the database cannot be opened.
  virtual Store* Open(const std::string& name, const std::string& path, std::string* error = nullptr) = 0;
};
