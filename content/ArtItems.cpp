/*
 * Builds art items, symbols and paths as plain values: items go into an ArtFrame, and frames into
 * an ArtSymbol. The functions share no state, and ButtonFace runs the whole chain from paths to a
 * named symbol.
 */
#include "content/ArtItems.h"

#include "content/Raster.h"
#include "platform/display/TextField.h"

namespace content {

ArtItem ShapeItem(std::vector<ShapePath> paths, Matrix m) {
  ArtItem item;
  item.kind = ArtItem::Kind::Shape;
  item.shape.paths = std::move(paths);
  item.matrix = m;
  return item;
}

ArtItem TextItem(const std::string& text, double size, uint32_t rgb, double cx, double cy) {
  ArtItem item;
  item.kind = ArtItem::Kind::Text;
  item.text.text = text;
  item.text.size = size;
  item.text.color = rgb;
  item.text.bold = true;
  // Size and weight must be set before measuring, since both change the width. A line measured 100
  // wide with cx 150 starts at x 100.
  const TextMetrics m = MeasureText(item.text);
  item.matrix.Translate(cx - m.width / 2, cy - m.height / 2);
  return item;
}

ArtItem ClipItem(const std::string& symbol, const std::string& name, Matrix m) {
  ArtItem item;
  item.kind = ArtItem::Kind::Clip;
  item.symbol = symbol;
  item.name = name;
  item.matrix = m;
  return item;
}

ArtSymbol Clip(const std::string& name, std::vector<ArtFrame> frames) {
  ArtSymbol s;
  s.name = name;
  s.frames = std::move(frames);
  return s;
}

ArtSymbol Labelled(ArtSymbol s, std::vector<std::pair<std::string, int>> labels) {
  s.labels = std::move(labels);
  return s;
}

ShapePath FrameExtent(double x, double y, double w, double h) {
  ShapePath p = Solid(0x01000000);
  p.commands.push_back(Rect(x, y, w, h));
  return p;
}

// An empty button face, 300 x 90: the dialogs write their labels on it.
ArtSymbol ButtonFace(const std::string& name, uint32_t top, uint32_t bottom, uint32_t rim, std::vector<ShapePath> icon) {
  // The OR makes the rim opaque whatever alpha bits the caller passed.
  ShapePath face = Gradient(top, bottom, 0, 0, 0, 90, 4, 0xFF000000 | rim);
  face.commands.push_back(RoundRect(2, 2, 296, 86, 26));
  ShapePath gloss = Solid(0x48FFFFFF);
  gloss.commands.push_back(RoundRect(14, 8, 272, 32, 16));
  std::vector<ShapePath> paths = {face, gloss};
  // The icon's paths go in last so that they lie over the face and its gloss.
  paths.insert(paths.end(), icon.begin(), icon.end());
  return Clip(name, {ArtFrame{{ShapeItem(std::move(paths))}}});
}

}  // namespace content
