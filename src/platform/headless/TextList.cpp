#include "platform/headless/TextList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/display/Bitmap.h"
#include "platform/display/DrawnTexts.h"
#include "platform/display/Stage.h"

namespace {

// One line of the list: the box (x, y, w, h) of a node's pixels through its
// matrix, bounded by the corners in stage pixels, and the font size drawn.
std::string Line(const Matrix& t, double x, double y, double w, double h, double size, const std::string& words) {
  const Matrix::Box b = t.MapBox(x, y, w, h);
  char head[160];
  std::snprintf(head, sizeof head, "%.1f %.1f %.1f %.1f %.1f ", b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, size * std::hypot(t.c, t.d));
  std::string line = head;
  for (const char ch : words) {
    if (ch == '\n' || ch == '\r') {
      line += "\\n";
    } else {
      line += ch;
    }
  }
  return line + "\n";
}

// An opaque picture over the whole stage at half its strength or more: a
// page's shade over the scene it pauses, or a backdrop over what it hides.
bool Shades(const Stage& stage, const DisplayNode& node) {
  if (!node.visible || !node.bitmap || node.bitmap->Transparent() || node.blend != BlendMode::Normal) return false;
  if (node.alpha * node.color.alpha_mul < 0.5) return false;
  const Matrix& t = node.matrix;
  if (t.b != 0 || t.c != 0) return false;
  const Matrix::Box b = t.MapBox(0, 0, node.bitmap->Width(), node.bitmap->Height());
  return b.x0 <= 0 && b.y0 <= 0 && b.x1 >= stage.Width() && b.y1 >= stage.Height();
}

}  // namespace

bool WriteStageTexts(const Stage& stage, const std::string& path, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  const auto& nodes = stage.Nodes();
  size_t shade = 0;
  for (size_t k = 0; k < nodes.size(); ++k) {
    if (nodes[k] && Shades(stage, *nodes[k])) shade = k + 1;
  }
  for (size_t k = 0; k < nodes.size(); ++k) {
    const auto& node = nodes[k];
    if (!node || !node->visible || node->alpha <= 0) continue;
    const Matrix& t = node->matrix;
    const char* behind = k + 1 < shade ? "behind " : "";
    if (node->text && !node->text->text.empty()) {
      const TextMetrics m = MeasureText(*node->text);
      out << behind << Line(t, 0, 0, m.width, m.height, node->text->size, node->text->text);
    } else if (node->bitmap) {
      for (const DrawnText& d : DrawnTexts(*node->bitmap))
        out << behind << "picture " << Line(t, d.x, d.y, d.width, d.height, d.size, d.text);
    }
  }
  out.close();
  if (!out) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}
