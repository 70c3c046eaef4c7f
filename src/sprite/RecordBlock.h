#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "sprite/Limb.h"
#include "sprite/ReadBudget.h"

// Records bound as entries of one list are made in blocks: one allocation (and
// one free) per block instead of one per record. Each entry holds the block
// through an aliasing pointer, so identity and sharing are as before. The
// readers that bind straight from the bytes share these.
template <class R>
struct RecordBlock {
  static constexpr size_t kMax = 64;
  std::shared_ptr<R[]> items;
  size_t next = 0;
  size_t size = 0;
  size_t left = 0;  // entries of the list still to be read, this one included
  std::shared_ptr<R> Take() {
    if (next == size) {
      size = std::clamp<size_t>(left, 1, kMax);
      items = std::make_shared<R[]>(size);
      next = 0;
    }
    return std::shared_ptr<R>(items, &items[next++]);
  }
};

// The block of the list being read, if any.
template <class R>
RecordBlock<R>*& ActiveRecordBlock() {
  static thread_local RecordBlock<R>* active = nullptr;
  return active;
}

// Makes a block the active one for the entries of one list.
template <class R>
struct RecordBlockScope {
  RecordBlock<R> block;
  RecordBlock<R>* outer;
  explicit RecordBlockScope(size_t count) : outer(ActiveRecordBlock<R>()) {
    block.left = count;
    ActiveRecordBlock<R>() = &block;
  }
  ~RecordBlockScope() { ActiveRecordBlock<R>() = outer; }
  RecordBlockScope(const RecordBlockScope&) = delete;
  RecordBlockScope& operator=(const RecordBlockScope&) = delete;
};

// A new record: from the active block of its kind, or alone.
template <class R>
std::shared_ptr<R> NewRecord() {
  ReadBudget::ChargeItems<R>(1);
  if (RecordBlock<R>* block = ActiveRecordBlock<R>()) return block->Take();
  return std::make_shared<R>();
}

// Only records that hold no link to a record of their own kind: an entry
// linking a sibling would keep their block alive for ever. These are the most
// numerous records of a sprite: poses and draw-list entries.
template <class T>
struct InRecordBlocks : std::false_type {};
template <>
struct InRecordBlocks<std::shared_ptr<LimbPose>> : std::true_type {};
template <>
struct InRecordBlocks<std::shared_ptr<LZ>> : std::true_type {};
