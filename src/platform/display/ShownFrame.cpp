/*
 * Flattens a stage into a list of plain values that can still be compared after the stage has
 * changed: Take copies the size, the background and each shown node's placement, and Same checks
 * them, the cheap fields first.
 */
#include "platform/display/ShownFrame.h"

#include <algorithm>

void ShownFrame::Take(const Stage& stage,
                      const std::function<std::shared_ptr<Bitmap>(const DisplayNode&)>& picture) {
  items_.clear();
  background_ = stage.background_argb;
  width_ = stage.Width();
  height_ = stage.Height();
  for (const auto& node : stage.Nodes()) {
    if (!node || !node->visible || !(node->alpha > 0)) continue;
    std::shared_ptr<Bitmap> shown = picture(*node);
    if (!shown) continue;
    // Read before the braces below move `shown` away; after that the pointer is null.
    const uint64_t version = shown->Version();
    items_.push_back(
        Item{std::move(shown), version, node.get(), node->matrix, node->alpha, node->blend, node->smoothing, node->color});
  }
}

bool ShownFrame::Same(const ShownFrame& other) const {
  if (background_ != other.background_ || width_ != other.width_ || height_ != other.height_) return false;
  // The four-iterator form also compares lengths, so an added or removed node makes the frames
  // differ.
  return std::equal(items_.begin(), items_.end(), other.items_.begin(), other.items_.end(),
                    [](const Item& a, const Item& b) {
                      return a.picture == b.picture && a.version == b.version && a.matrix == b.matrix &&
                             a.alpha == b.alpha && a.blend == b.blend && a.smoothing == b.smoothing &&
                             a.color == b.color;
                    });
}
