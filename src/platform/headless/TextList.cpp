#include "platform/headless/TextList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/display/Stage.h"

bool WriteStageTexts(const Stage& stage, const std::string& path, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  for (const auto& node : stage.Nodes()) {
    if (!node || !node->visible || node->alpha <= 0 || !node->text || node->text->text.empty()) continue;
    const TextMetrics m = MeasureText(*node->text);
    const Matrix& t = node->matrix;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const double cx : {0.0, m.width}) {
      for (const double cy : {0.0, m.height}) {
        const double x = t.a * cx + t.c * cy + t.tx, y = t.b * cx + t.d * cy + t.ty;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
    std::string text;
    for (const char ch : node->text->text) {
      if (ch == '\n' || ch == '\r') {
        text += "\\n";
      } else {
        text += ch;
      }
    }
    char line[160];
    std::snprintf(line, sizeof line, "%.1f %.1f %.1f %.1f %.1f ", x0, y0, x1 - x0, y1 - y0,
                  node->text->size * std::hypot(t.c, t.d));
    out << line << text << "\n";
  }
  out.close();
  if (!out) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}
