#include <cmath>

#include "data/Global.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "sprite/RecordBinding.h"
#include "stage/Bg.h"

namespace {
// Outlines are repeated across a stage; beyond this many copies the data is
// taken as broken rather than filling memory.
constexpr long long kMaxObstacleCopies = 100000;

// File units to world units as 32-bit ints do it: stored extremes wrap instead
// of overflowing.
int WorldUnits(long long file_units) { return ToInt32(static_cast<double>(file_units * 2)); }

// Largest x first, with the game's own quicksort so equal x keep the order every device gets.
void SortOnXDesc(std::vector<Bg_obs>& list) {
  if (list.size() > 1) Global::ObsSortOnXDesc(list, 0, static_cast<int>(list.size()) - 1);
}
}  // namespace

void Bg_obs::AddPt(const Bg_obsPt& p) {
  if (pt.empty()) {
    pt.push_back(p);
    return;
  }
  const Bg_obsPt& prev = pt.back();
  double x0 = prev.x, y0 = prev.y, x1 = p.x, y1 = p.y;
  double L = std::sqrt((y1 - y0) * (y1 - y0) + (x0 - x1) * (x0 - x1));
  if (L == 0) {
    // A repeated point has no edge line; keeping it would poison every test with NaN.
    trace::Write("obstacle " + id + ": point repeats the one before it, skipped");
    return;
  }
  Bg_obsPt q = p;
  q.a = (y1 - y0) / L;
  q.b = (x0 - x1) / L;
  q.c = (y0 * x1 - x0 * y1) / L;
  if (q.xro && q.a != 0) {
    q.ra = q.a + q.b * q.b / q.a;
    q.rb = 0;
  } else {
    if (q.xro) trace::Write("obstacle " + id + ": x-only edge runs along x, pushed as an ordinary edge");
    q.ra = q.a;
    q.rb = q.b;
  }
  pt.push_back(q);
}

void Bg_obs::SetAttributes(const Bg_obsEdit& edit, int dx, const std::vector<std::shared_ptr<Bg_layerGroup>>& groups) {
  id = edit.id;
  int gx = 0, gy = 0;
  for (const auto& g : groups) {
    if (g && g->id == edit.groupId) {
      gx = g->x;
      gy = g->y;
      break;
    }
  }
  const long long sx = static_cast<long long>(dx) + gx;
  x = WorldUnits(edit.bx1 + sx);
  y = WorldUnits(static_cast<long long>(edit.by1) + gy);
  x2 = WorldUnits(edit.bx2 + sx);
  y2 = WorldUnits(static_cast<long long>(edit.by2) + gy);
  h = WorldUnits(edit.h);
  stand = edit.stand;
  pt.clear();
  for (const auto& p : edit.pt) {
    Bg_obsPt q;
    q.x = WorldUnits(p.x + sx);
    q.y = WorldUnits(static_cast<long long>(p.y) + gy);
    q.t = p.t;
    q.xro = p.xro;
    AddPt(q);
  }
}

void Bg::GenObs() {
  const Bg* source = this;
  if (id.size() > 2 && id[0] == '\\' && id[1] == '\\') {
    auto it = Global::bg.find(id.substr(2));
    if (it != Global::bg.end() && it->second) source = it->second.get();
  }
  botY2 = WorldUnits(botY);
  topY2 = WorldUnits(topY);
  w2 = WorldUnits(w);
  std::vector<Bg_obs> ground, camera;
  auto add = [&](std::vector<Bg_obs>& list, const Bg_obsEdit& e, int dx) {
    Bg_obs o;
    o.SetAttributes(e, dx, group);
    list.push_back(std::move(o));
  };
  // An outline whose repetition cannot end is skipped alone; the stage and
  // its file keep everything else.
  auto skip = [&](const Bg_obsEdit& e, const std::string& why) {
    trace::Write("Error! stage " + id + ": obstacle " + e.id + " " + why + "; skipped");
  };
  for (const auto& e : source->obsEdit) {
    if (e.forCamera) {
      if (e.xDiv == 0) add(camera, e, 0);
      continue;
    }
    if (e.xRepeatNo == 0 && e.xDiv == 0) {
      add(ground, e, 0);
    } else if (e.xRepeatNo == 0) {
      const long long end = static_cast<long long>(w) - e.xEnd;
      if (e.bx1 >= end) continue;  // no copy at all, whatever the step
      if (e.xDiv < 0) {
        skip(e, "repeats with a step of " + std::to_string(e.xDiv) + " and never ends");
        continue;
      }
      const long long copies = (end - e.bx1 + e.xDiv - 1) / e.xDiv;
      if (copies > kMaxObstacleCopies) {
        skip(e, "repeats " + std::to_string(copies) + " times");
        continue;
      }
      for (long long x = e.bx1; x < end; x += e.xDiv) add(ground, e, static_cast<int>(x - e.bx1));
    } else {
      if (e.xRepeatNo > kMaxObstacleCopies) {
        skip(e, "repeats " + std::to_string(e.xRepeatNo) + " times");
        continue;
      }
      for (int k = 0; k < e.xRepeatNo; ++k) add(ground, e, static_cast<int>(static_cast<long long>(k) * e.xDiv));
    }
  }
  SortOnXDesc(ground);
  SortOnXDesc(camera);
  obs = std::move(ground);
  obsCam = std::move(camera);
}
