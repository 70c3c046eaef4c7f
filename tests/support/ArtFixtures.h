/*
 * Builds art structures in memory from the inside out: a path goes into a shape item, items into a
 * frame, and frames into a named symbol. Nothing is read from disk, so a test can state its whole
 * picture in one expression.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/display/ArtFile.h"

// Builders of small art packages for tests.
namespace artfix {

inline ShapePath RectPath(double x, double y, double w, double h, uint32_t argb) {
  ShapePath p;
  p.fill.kind = Fill::Kind::Solid;
  p.fill.argb = argb;
  p.commands.push_back(PathCommand{PathCommand::Op::Rect, x, y, w, h});
  return p;
}

// Takes the paths by value and moves them in, so a caller can hand over a temporary list without a
// copy.
inline ArtItem ShapeItem(std::vector<ShapePath> paths, Matrix m = {}) {
  ArtItem item;
  item.kind = ArtItem::Kind::Shape;
  item.shape.paths = std::move(paths);
  item.matrix = m;
  return item;
}

inline ArtItem ChildItem(const std::string& symbol, const std::string& name, Matrix m = {}) {
  ArtItem item;
  item.kind = ArtItem::Kind::Clip;
  item.symbol = symbol;
  item.name = name;
  item.matrix = m;
  return item;
}

// A frame holding one filled rectangle.
inline ArtFrame RectFrame(double x, double y, double w, double h, uint32_t argb) {
  return ArtFrame{{ShapeItem({RectPath(x, y, w, h, argb)})}};
}

inline ArtSymbol ClipOf(const std::string& name, std::vector<ArtFrame> frames,
                        std::vector<std::pair<std::string, int>> labels = {}) {
  ArtSymbol s;
  s.name = name;
  s.frames = std::move(frames);
  s.labels = std::move(labels);
  return s;
}

}  // namespace artfix
