#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

// Values kept by key within two bounds, a number of entries and a total cost
// (what each Put says an entry costs: bytes, or nothing), the least recently
// used going first when a new one would pass either. A Find counts as a use.
// The order of use alone decides what goes, never the hash order, so what a
// cache keeps is the same on every run. Not locked: each cache belongs to one
// thread, which its owner's header names.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  explicit LruCache(size_t max_entries, size_t max_cost = SIZE_MAX) : max_entries_(max_entries), max_cost_(max_cost) {}
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The value kept for `key`, now the most recently used; null when none is.
  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    if (it->second != order_.begin()) order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  // Keeps `value` for `key` as the most recently used, in place of any value
  // it had, letting the least recently used others go until it fits; each
  // one let go is handed to `gone` (key, value) first. A value costing more
  // than the whole budget is not kept and lets nothing go: null.
  template <class Gone>
  Value* Put(const Key& key, Value value, size_t cost, Gone&& gone) {
    if (cost > max_cost_ || max_entries_ == 0) return nullptr;
    Take(key);
    while (!order_.empty() && (order_.size() >= max_entries_ || cost_ + cost > max_cost_)) {
      Entry& last = order_.back();
      gone(last.key, last.value);
      cost_ -= last.cost;
      index_.erase(last.key);
      order_.pop_back();
    }
    order_.push_front(Entry{key, std::move(value), cost});
    index_.emplace(key, order_.begin());
    cost_ += cost;
    return &order_.front().value;
  }
  Value* Put(const Key& key, Value value, size_t cost = 1) {
    return Put(key, std::move(value), cost, [](const Key&, Value&) {});
  }

  // Removes `key`'s value and hands it back; none when nothing was kept.
  std::optional<Value> Take(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    std::optional<Value> value(std::move(it->second->value));
    cost_ -= it->second->cost;
    order_.erase(it->second);
    index_.erase(it);
    return value;
  }

  void Clear() {
    index_.clear();
    order_.clear();
    cost_ = 0;
  }

  size_t Size() const { return order_.size(); }
  size_t Cost() const { return cost_; }

 private:
  struct Entry {
    Key key;
    Value value;
    size_t cost;
  };
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
  size_t max_entries_, max_cost_;
  size_t cost_ = 0;
};
