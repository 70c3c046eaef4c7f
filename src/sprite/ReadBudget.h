#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// What one data file may make its reader allocate. A list of empty entries or
// a record without members costs a byte or two of the file but a whole record
// or list slot in memory, so a small file could ask for gigabytes. While a
// budget is active, bound records, list slots and table entries are charged to
// it before they are made; outside a read nothing is counted.
struct ReadBudgetExceeded : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What one entry of a string-keyed table costs: its key and value and the
// node's links.
template <class T>
struct TableNode {
  std::string key;
  T value;
  void* links[2];
};

class ReadBudget {
 public:
  // Room for `body_bytes` of file body: the pack's sprites take at most 2.6
  // bytes per body byte, 5.8 MB for the largest (a 2.3 MB body).
  explicit ReadBudget(size_t body_bytes)
      : limit_(uint64_t{body_bytes} * kPerBodyByte + kBase), outer_(active_) {
    active_ = this;
  }
  ~ReadBudget() { active_ = outer_; }
  ReadBudget(const ReadBudget&) = delete;
  ReadBudget& operator=(const ReadBudget&) = delete;

  static void Charge(uint64_t bytes) {
    if (ReadBudget* b = active_) [[unlikely]] b->Add(bytes);
  }
  template <class T>
  static void ChargeItems(uint64_t count) {
    Charge(count * sizeof(T));
  }
  uint64_t used() const { return used_; }

  static constexpr uint64_t kPerBodyByte = 4;
  static constexpr uint64_t kBase = uint64_t{16} << 20;

 private:
  void Add(uint64_t bytes) {
    used_ += bytes;
    if (used_ > limit_) [[unlikely]] TooMuch();
  }
  [[noreturn, gnu::noinline, gnu::cold]] void TooMuch() const {
    throw ReadBudgetExceeded("the file asks for more than " + std::to_string(limit_ >> 20) +
                             " MB of records, too much for its size");
  }

  uint64_t limit_;
  uint64_t used_ = 0;
  ReadBudget* outer_;
  static inline thread_local ReadBudget* active_ = nullptr;
};
