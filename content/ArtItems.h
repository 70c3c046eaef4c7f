#pragma once
// Small builders of art symbols shared by the interface's art generators.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/ArtFile.h"
#include "platform/display/Shape.h"

namespace content {

ArtItem ShapeItem(std::vector<ShapePath> paths, Matrix m = {});
// Bold text centred on (cx, cy).
ArtItem TextItem(const std::string& text, double size, uint32_t rgb, double cx, double cy);
ArtItem ClipItem(const std::string& symbol, const std::string& name, Matrix m = {});
ArtSymbol Clip(const std::string& name, std::vector<ArtFrame> frames);
// The symbol with its frame labels set.
ArtSymbol Labelled(ArtSymbol s, std::vector<std::pair<std::string, int>> labels);
// A nearly transparent rectangle that only fixes a frame's bounds.
ShapePath FrameExtent(double x, double y, double w, double h);
// An empty button face, 300 x 90, shaded from `top` to `bottom` inside a `rim`,
// with the paths of an icon drawn over it (none by default).
ArtSymbol ButtonFace(const std::string& name, uint32_t top, uint32_t bottom, uint32_t rim,
                     std::vector<ShapePath> icon = {});

}  // namespace content
