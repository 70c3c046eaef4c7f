#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Stage.h"

// What a stage shows in one frame, as a compositor sees it: each drawn node's
// picture at its version and how it is placed, in drawing order. Two frames
// that record the same draw the same pixels, so a compositor whose output
// still holds the last frame need not draw an equal one again.
class ShownFrame {
 public:
  struct Item {
    // Held, so that its address is not reused by another picture while compared.
    std::shared_ptr<Bitmap> picture;
    uint64_t version = 0;
    const DisplayNode* node = nullptr;  // valid only in the frame recorded; not compared
    Matrix matrix;
    double alpha = 1;
    BlendMode blend = BlendMode::Normal;
    bool smoothing = false;
    ColorTransform color;
  };

  // Records the visible nodes of `stage`; `picture` gives the bitmap a node
  // shows (a text node's drawn field), null for none.
  void Take(const Stage& stage, const std::function<std::shared_ptr<Bitmap>(const DisplayNode&)>& picture);
  bool Same(const ShownFrame& other) const;
  const std::vector<Item>& Items() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<Item> items_;
  uint32_t background_ = 0;
  int width_ = 0, height_ = 0;
};
