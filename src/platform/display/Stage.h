#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/api/ColorTransform.h"
#include "platform/api/Matrix.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"

// One node of the display tree: a bitmap or a text field, placed by a matrix.
struct DisplayNode {
  bool visible = true;
  std::shared_ptr<Bitmap> bitmap;   // picture shown (a bitmap node)
  std::shared_ptr<TextField> text;  // or text shown (a text node)
  Matrix matrix;                    // node pixels to stage pixels
  double alpha = 1;
  BlendMode blend = BlendMode::Normal;
  bool smoothing = false;
  ColorTransform color;

  // Position, scale and rotation (degrees, clockwise) as one placement.
  void SetPlacement(double x, double y, double scale_x = 1, double scale_y = 1, double rotation_deg = 0);
};

enum class StageQuality { Low, Medium, High, Best };

// The display tree: nodes drawn in list order, the first lowest.
class Stage {
 public:
  Stage(int width, int height) : width_(width), height_(height) {}

  std::shared_ptr<DisplayNode> NewBitmapNode(std::shared_ptr<Bitmap> bitmap = nullptr);
  std::shared_ptr<DisplayNode> NewTextNode(std::shared_ptr<TextField> text);

  // Adds on top; a node already on the stage moves to the top.
  void Add(const std::shared_ptr<DisplayNode>& node);
  // Adds at `index` (0 = bottom), clamped to the list.
  void AddAt(const std::shared_ptr<DisplayNode>& node, size_t index);
  void Remove(const std::shared_ptr<DisplayNode>& node);
  bool Contains(const std::shared_ptr<DisplayNode>& node) const;
  void BringToFront(const std::shared_ptr<DisplayNode>& node) { Add(node); }
  void Clear() { nodes_.clear(); }
  const std::vector<std::shared_ptr<DisplayNode>>& Nodes() const { return nodes_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  StageQuality quality = StageQuality::High;
  uint32_t background_argb = 0xFF000000;

 private:
  int width_, height_;
  std::vector<std::shared_ptr<DisplayNode>> nodes_;
};

// Composites the visible nodes of `stage` into `target` (the headless
// compositor and screenshots); the same stage gives the same pixels every run.
// Each bitmap node is smoothed by its own flag: the stage quality only matters to
// code that rasterises vector art, which reads it before drawing shapes.
void CompositeStage(const Stage& stage, Bitmap& target);
