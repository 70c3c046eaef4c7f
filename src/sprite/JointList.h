#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// A joint or an offset: files carry it as an anonymous object with x and y.
struct XY {
  double x = 0;
  double y = 0;
  bool operator==(const XY&) const = default;
};

// The joints of one pose. A sprite holds hundreds of thousands of poses, most
// with none or two joints: up to two live in the pose itself, in the room that
// otherwise holds the pointer to a longer list on the heap.
class JointList {
 public:
  using value_type = XY;
  static constexpr size_t kInPlace = 2;

  JointList() = default;
  JointList(std::initializer_list<XY> joints) { Assign(joints.begin(), joints.size()); }
  JointList(const JointList& other) { Assign(other.data(), other.size()); }
  JointList(JointList&& other) noexcept { Take(other); }
  JointList& operator=(const JointList& other) {
    if (this != &other) Assign(other.data(), other.size());
    return *this;
  }
  JointList& operator=(JointList&& other) noexcept {
    if (this != &other) {
      Free();
      Take(other);
    }
    return *this;
  }
  JointList& operator=(std::initializer_list<XY> joints) {
    Assign(joints.begin(), joints.size());
    return *this;
  }
  ~JointList() { Free(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  XY* data() { return OnHeap() ? heap_ : in_place_; }
  const XY* data() const { return OnHeap() ? heap_ : in_place_; }
  XY& operator[](size_t i) { return data()[i]; }
  const XY& operator[](size_t i) const { return data()[i]; }
  XY* begin() { return data(); }
  XY* end() { return data() + size_; }
  const XY* begin() const { return data(); }
  const XY* end() const { return data() + size_; }

  void clear() { size_ = 0; }
  // New joints are (0, 0).
  void resize(size_t n) {
    Reserve(n);
    std::fill(data() + std::min<size_t>(n, size_), data() + n, XY{});
    size_ = static_cast<uint32_t>(n);
  }
  void push_back(const XY& joint) {
    if (size_ == capacity_) {
      const XY copy = joint;
      Reserve(size_ * 2);
      data()[size_++] = copy;
      return;
    }
    data()[size_++] = joint;
  }

  friend bool operator==(const JointList& a, const JointList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const JointList& a, const std::vector<XY>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  bool OnHeap() const { return capacity_ > kInPlace; }
  void Reserve(size_t n) {
    if (n <= capacity_) return;
    XY* bigger = new XY[n];
    std::copy(data(), data() + size_, bigger);
    Free();
    heap_ = bigger;
    capacity_ = static_cast<uint32_t>(n);
  }
  void Free() {
    if (OnHeap()) delete[] heap_;
  }
  void Assign(const XY* joints, size_t n) {
    size_ = 0;
    Reserve(n);
    std::copy(joints, joints + n, data());
    size_ = static_cast<uint32_t>(n);
  }
  // Into a list that holds no heap room (just made, or freed).
  void Take(JointList& other) {
    if (other.OnHeap()) {
      heap_ = other.heap_;
    } else {
      std::copy(other.in_place_, other.in_place_ + other.size_, in_place_);
    }
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.capacity_ = kInPlace;
    other.size_ = 0;
  }

  union {
    XY in_place_[kInPlace]{};
    XY* heap_;
  };
  uint32_t size_ = 0;
  uint32_t capacity_ = kInPlace;  // beyond kInPlace, the joints are on the heap
};
