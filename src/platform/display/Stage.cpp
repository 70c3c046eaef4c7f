/*
 * Keeps display nodes in one flat list whose order is the drawing order, and composites that list
 * into a bitmap. Add and AddAt both go through Remove, so a node stands in the list at most once.
 */
#include "platform/display/Stage.h"

#include <algorithm>

void DisplayNode::SetPlacement(double x, double y, double scale_x, double scale_y, double rotation_deg) {
  // Starts from a new matrix, so a call replaces the earlier placement instead of adding to it.
  Matrix m;
  m.Scale(scale_x, scale_y);
  if (rotation_deg != 0) m.RotateDegrees(rotation_deg);
  m.Translate(x, y);
  matrix = m;
}

std::shared_ptr<DisplayNode> Stage::NewBitmapNode(std::shared_ptr<Bitmap> bitmap) {
  auto node = std::make_shared<DisplayNode>();
  node->bitmap = std::move(bitmap);
  return node;
}

std::shared_ptr<DisplayNode> Stage::NewTextNode(std::shared_ptr<TextField> text) {
  auto node = std::make_shared<DisplayNode>();
  node->text = std::move(text);
  return node;
}

void Stage::Add(const std::shared_ptr<DisplayNode>& node) { AddAt(node, nodes_.size()); }

void Stage::AddAt(const std::shared_ptr<DisplayNode>& node, size_t index) {
  if (!node) return;
  // `index` counts in the list without the node: moving A in [A, B, C] to 2 gives [B, C, A]. Add
  // passes the size from before the removal, which the clamp below brings back into range.
  Remove(node);
  index = std::min(index, nodes_.size());
  nodes_.insert(nodes_.begin() + static_cast<ptrdiff_t>(index), node);
}

void Stage::Remove(const std::shared_ptr<DisplayNode>& node) {
  auto it = std::find(nodes_.begin(), nodes_.end(), node);
  if (it != nodes_.end()) nodes_.erase(it);
}

bool Stage::Contains(const std::shared_ptr<DisplayNode>& node) const {
  return node && std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end();
}

void CompositeStage(const Stage& stage, Bitmap& target) {
  target.FillRect(IntRect{0, 0, target.Width(), target.Height()}, stage.background_argb | 0xFF000000u);
  for (const auto& node : stage.Nodes()) {
    if (!node->visible || !(node->alpha > 0)) continue;
    // The node's alpha scales its colour transform's alpha, as nested display objects do.
    ColorTransform color = node->color;
    // Multiplier and offset are both scaled, so the whole result shrinks: alpha 0.5 turns an
    // offset of 20 into 10. Node alpha above 1 counts as 1.
    color.alpha_mul *= std::min(node->alpha, 1.0);
    color.alpha_offset *= std::min(node->alpha, 1.0);
    const ColorTransform* ct = color.IsIdentity() ? nullptr : &color;
    if (node->bitmap) {
      target.Draw(*node->bitmap, node->matrix, ct, node->blend, nullptr, node->smoothing);
    } else if (node->text) {
      target.DrawText(*node->text, node->matrix, ct, node->blend, nullptr);
    }
  }
}
