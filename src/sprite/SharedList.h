#pragma once
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

// A list that two records can hold as the very same list: a frame that borrows
// its poses from a lender holds the lender's lists, so completing one completes
// both. Copying or assigning gives a list of its own (as a plain vector does);
// only ShareWith joins two. No storage at all stands for a list the file did
// not carry, which Present tells apart from an empty one.
template <class T>
class SharedList {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;
  using size_type = size_t;

  SharedList() = default;
  SharedList(std::initializer_list<T> items) : items_(std::make_shared<std::vector<T>>(items)) {}
  SharedList(const std::vector<T>& items) : items_(std::make_shared<std::vector<T>>(items)) {}
  SharedList(const SharedList& other)
      : items_(other.items_ ? std::make_shared<std::vector<T>>(*other.items_) : nullptr) {}
  SharedList(SharedList&&) noexcept = default;
  SharedList& operator=(const SharedList& other) {
    if (this != &other) items_ = other.items_ ? std::make_shared<std::vector<T>>(*other.items_) : nullptr;
    return *this;
  }
  SharedList& operator=(SharedList&&) noexcept = default;
  SharedList& operator=(const std::vector<T>& items) {
    items_ = std::make_shared<std::vector<T>>(items);
    return *this;
  }
  SharedList& operator=(std::initializer_list<T> items) {
    items_ = std::make_shared<std::vector<T>>(items);
    return *this;
  }

  // Holds the same list as `other` from now on (giving `other` one if it had none).
  void ShareWith(const SharedList& other) {
    if (!other.items_) other.items_ = std::make_shared<std::vector<T>>();
    items_ = other.items_;
  }
  bool SharesWith(const SharedList& other) const { return items_ && items_ == other.items_; }
  bool Present() const { return items_ != nullptr; }
  // Back to "not carried".
  void Reset() { items_.reset(); }

  const std::vector<T>& Get() const { return items_ ? *items_ : Empty(); }
  // The list itself, made when there is none; changes show in every holder.
  std::vector<T>& Mut() {
    if (!items_) items_ = std::make_shared<std::vector<T>>();
    return *items_;
  }
  operator const std::vector<T>&() const { return Get(); }

  size_t size() const { return Get().size(); }
  bool empty() const { return Get().empty(); }
  const T& operator[](size_t k) const { return Get()[k]; }
  T& operator[](size_t k) { return Mut()[k]; }
  const T& front() const { return Get().front(); }
  const T& back() const { return Get().back(); }
  const_iterator begin() const { return Get().begin(); }
  const_iterator end() const { return Get().end(); }
  iterator begin() { return Mut().begin(); }
  iterator end() { return Mut().end(); }
  void push_back(const T& v) { Mut().push_back(v); }
  void push_back(T&& v) { Mut().push_back(std::move(v)); }
  void clear() {
    if (items_) items_->clear();
  }
  void resize(size_t n) { Mut().resize(n); }
  void reserve(size_t n) { Mut().reserve(n); }
  // Replaces the content in place, so every holder sees it.
  template <class It>
  void assign(It first, It last) {
    Mut().assign(first, last);
  }

  friend bool operator==(const SharedList& a, const SharedList& b) { return a.Get() == b.Get(); }
  friend bool operator==(const SharedList& a, const std::vector<T>& b) { return a.Get() == b; }

 private:
  static const std::vector<T>& Empty() {
    static const std::vector<T> empty;
    return empty;
  }
  mutable std::shared_ptr<std::vector<T>> items_;
};
