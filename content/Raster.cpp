/*
 * Builds styled paths, draws them into bitmaps and encodes the result as PNG. Gradient and Solid
 * set only fill and outline; the caller appends the geometry before Fill draws the path.
 */
#include "content/Raster.h"

#include <cstring>

#include "platform/codec/png/Png.h"

namespace content {

ShapePath Gradient(uint32_t c0, uint32_t c1, double x0, double y0, double x1, double y1, double outline,
                   uint32_t outline_argb) {
  ShapePath p;
  p.fill.kind = Fill::Kind::Linear;
  // Argb forces full opacity, so 0x80E8FF becomes 0xFF80E8FF and a translucent gradient needs its
  // stops replaced afterwards. Solid instead takes its alpha from the argument.
  p.fill.stops = {{0, Argb(c0)}, {1, Argb(c1)}};
  p.fill.x0 = x0, p.fill.y0 = y0, p.fill.x1 = x1, p.fill.y1 = y1;
  p.stroke.width = outline;
  p.stroke.argb = outline_argb;
  return p;
}

// Takes the path by value, so the caller's copy keeps its commands and one style can serve several
// polygons.
ShapePath Poly(ShapePath p, const std::vector<PolyPoint>& pts) {
  for (size_t i = 0; i < pts.size(); ++i)
    p.commands.push_back(PathCommand{i ? PathCommand::Op::LineTo : PathCommand::Op::MoveTo, pts[i].x, pts[i].y});
  p.commands.push_back(PathCommand{PathCommand::Op::Close});
  return p;
}

ShapePath Solid(uint32_t argb, double outline, uint32_t outline_argb) {
  ShapePath p;
  p.fill.kind = Fill::Kind::Solid;
  p.fill.argb = argb;
  p.stroke.width = outline;
  p.stroke.argb = outline_argb;
  return p;
}

PathCommand RoundRect(double x, double y, double w, double h, double r) {
  return PathCommand{PathCommand::Op::RoundRect, x, y, w, h, r, r};
}
PathCommand Ellipse(double x, double y, double w, double h) { return PathCommand{PathCommand::Op::Ellipse, x, y, w, h}; }
PathCommand Rect(double x, double y, double w, double h) { return PathCommand{PathCommand::Op::Rect, x, y, w, h}; }

void Fill(Bitmap& bm, const ShapePath& path) {
  Shape s;
  s.paths.push_back(path);
  bm.DrawShape(s, Matrix{});
}

void VerticalGradient(Bitmap& bm, uint32_t top_rgb, uint32_t bottom_rgb, int y0, int y1) {
  // The outline is 0 because the default width would stroke a line round the band. Only rows y0 to
  // y1 are painted, so calls with 0 to 470 and 470 to 600 stack.
  ShapePath p = Gradient(top_rgb, bottom_rgb, 0, y0, 0, y1, 0);
  p.commands.push_back(Rect(0, y0, bm.Width(), y1 - y0));
  Fill(bm, p);
}

void Label(Bitmap& bm, const std::string& text, double cx, double cy, double size, uint32_t rgb, bool bold) {
  TextField t;
  t.text = text;
  t.size = size;
  t.color = rgb;
  t.bold = bold;
  const TextMetrics m = MeasureText(t);
  Matrix at;
  // Moves the text's corner back by half its measured size: text 100 by 20 centred on (400, 110)
  // starts at (350, 100).
  at.Translate(cx - m.width / 2, cy - m.height / 2);
  bm.DrawText(t, at);
}

std::vector<uint8_t> EncodePng(const Bitmap& bm) {
  png::Picture pic;
  pic.width = bm.Width();
  pic.height = bm.Height();
  pic.pixels.resize(static_cast<size_t>(pic.width) * pic.height);
  // Copied row by row because the bitmap's stride may exceed its width, while the picture's rows
  // are packed at 4 bytes a pixel.
  for (int y = 0; y < pic.height; ++y) {
    std::memcpy(pic.pixels.data() + static_cast<size_t>(y) * pic.width, bm.Data() + static_cast<size_t>(y) * bm.Stride(),
                static_cast<size_t>(pic.width) * 4);
  }
  return png::Encode(pic);
}

}  // namespace content
