#pragma once
#include <memory>
#include <optional>

#include "platform/api/Matrix.h"

// A pose's own matrix, when it has one, kept apart from the pose. A sprite
// holds hundreds of thousands of poses and almost none keeps a matrix (a frame
// takes its poses' matrices into its own list when read): apart, an empty one
// costs a pointer instead of the 56 bytes of an optional matrix. Reads and
// writes as std::optional<Matrix> does.
class PoseMatrix {
 public:
  PoseMatrix() = default;
  PoseMatrix(std::nullopt_t) {}
  PoseMatrix(const Matrix& m) : held_(std::make_unique<Matrix>(m)) {}
  PoseMatrix(const std::optional<Matrix>& m) : held_(m ? std::make_unique<Matrix>(*m) : nullptr) {}
  PoseMatrix(const PoseMatrix& other) : PoseMatrix(other.Optional()) {}
  PoseMatrix(PoseMatrix&&) noexcept = default;
  PoseMatrix& operator=(const PoseMatrix& other) {
    if (this != &other) held_ = other.held_ ? std::make_unique<Matrix>(*other.held_) : nullptr;
    return *this;
  }
  PoseMatrix& operator=(PoseMatrix&&) noexcept = default;

  bool has_value() const { return held_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  const Matrix& operator*() const { return *held_; }
  Matrix& operator*() { return *held_; }
  const Matrix* operator->() const { return held_.get(); }
  Matrix* operator->() { return held_.get(); }
  void reset() { held_.reset(); }
  std::optional<Matrix> Optional() const { return held_ ? std::optional<Matrix>(*held_) : std::nullopt; }
  operator std::optional<Matrix>() const { return Optional(); }

  friend bool operator==(const PoseMatrix& a, const PoseMatrix& b) { return a.Optional() == b.Optional(); }
  friend bool operator==(const PoseMatrix& a, const Matrix& b) { return a.held_ && *a.held_ == b; }

 private:
  std::unique_ptr<Matrix> held_;
};
