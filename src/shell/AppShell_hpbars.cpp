// The picture tables the match draws its overhead display from, rasterised
// once per stage size and language: bars, player labels, order labels, lives
// counts and money gains.
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/StageBitmapPool.h"
#include "core/TextPicture.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "world/World.h"

namespace {

// The pictures share one size, w by h. When the art is missing or has no extent the list is empty;
// a missing clip also leaves both sides at 0.
struct Raster {
  std::vector<std::shared_ptr<Bitmap>> pictures;
  int w = 0, h = 0;
};

// Every `step`-th frame of a clip from `first`, all cut to the bounds of
// frame `measure` and scaled by what `pickScale` gives for that size.
template <class PickScale>
Raster Rasterise(const ArtLibrary& art, const std::string& name, int first, int step, int measure,
                 PickScale pickScale) {
  Raster out;
  auto clip = art.Make(name);
  // Both the first frame drawn and the measured frame must exist. Frames count from 0, so
  // measuring frame 9 needs a clip of at least 10.
  if (!clip || clip->TotalFrames() <= std::max(first, measure)) {
    trace::Write("DrawHpBarsBmps: no art " + name);
    return out;
  }
  clip->StopAt(measure);
  const ArtRect b = clip->Bounds();
  // Written as a negation so that a NaN side is rejected too; it also keeps pickScale from
  // dividing by zero.
  if (!(b.width > 0 && b.height > 0)) return out;
  const double s = pickScale(b.width, b.height);
  out.w = static_cast<int>(std::ceil(b.width * s));
  out.h = static_cast<int>(std::ceil(b.height * s));
  for (int f = first; f < clip->TotalFrames(); f += step) {
    clip->StopAt(f);
    auto bm = Bitmap::Create(out.w, out.h, true, 0);
    Matrix m;
    // The offset is in the clip's own units, so the corner is moved to the origin before the scale
    // is applied.
    m.Translate(-b.x, -b.y);
    m.Scale(s, s);
    clip->DrawInto(*bm, m, nullptr, BlendMode::Normal, true);
    out.pictures.push_back(std::move(bm));
  }
  return out;
}

std::shared_ptr<Bitmap> OutlinedCount(const std::string& text, bool html, int stageW, int stageH) {
  auto field = G::GenTextA(stageW * 0.1, stageH * 0.05, text, "Arial", 0xFFFFFF, true, true, html);
  return OutlinedTextPicture(*field, stageH / 300.0, html ? 1 : 0.6);
}

}  // namespace

// Without art nothing is redrawn and the tables keep what they held.
void AppShell::DrawHpBarsBmps() {
  if (art) DrawHpBarsBmps(*art, stageW, stageH);
}

void AppShell::DrawHpBarsBmps(const ArtLibrary& art, int stageW, int stageH) {
  const double W = stageW, H = stageH;
  // The bar pictures share the backing's box, each bar in its own row.
  Raster bars = Rasterise(art, "hp_bars", 0, 1, 9, [&](double, double h) { return H * 0.033 / h; });
  G::hp_bars_bmps = std::move(bars.pictures);
  G::hp_bars_w = bars.w;
  G::hp_bars_h = bars.h;

  // Player labels alternate by language: "b5" takes frames 1, 3, 5 and so on, any other language
  // 0, 2, 4. Each set is measured on its own first frame.
  const int lang = Global::lang == "b5" ? 1 : 0;
  // The smaller ratio wins, so the picture stays inside both limits. On a 1000 by 600 stage a 100
  // by 50 label may be 72 wide and 76.32 high: min(76.32 / 50, 72 / 100) gives a scale of 0.72.
  auto fit = [](double maxW, double maxH) {
    return [=](double w, double h) { return std::min(maxH / h, maxW / w); };
  };
  Raster labels = Rasterise(art, "player_label", lang, 2, lang, fit(W * 0.072, H * 0.159 * 0.8));
  G::player_label_bmps = std::move(labels.pictures);
  G::player_label_w = labels.w;
  G::player_label_h = labels.h;
  Raster orders = Rasterise(art, "command_label", 0, 1, 0, fit(W * 0.117, H * 0.159 * 1.3));
  G::command_label_bmps = std::move(orders.pictures);
  G::command_label_w = orders.w;
  G::command_label_h = orders.h;

  // Cleared first because the loop appends. The picture for k lives at index k - 1, so "x1" is at
  // 0 and "x30" at 29.
  G::x_num_bmps.clear();
  for (int k = 1; k <= 30; ++k) G::x_num_bmps.push_back(OutlinedCount("x" + std::to_string(k), false, stageW, stageH));

  // Ten slots per team, indexed by gain + 10 * team: a gain of 7 for team 2 is at 27. Gains run
  // from 2 to 9, so the first two slots of each ten stay null and a reader must allow for that.
  G::earn_bmps.assign(40, nullptr);
  for (int team = 0; team < 4; ++team) {
    const std::string open = Global::GetWord("font" + std::to_string(team)).value_or("");
    const std::string close = Global::GetWord("fontc").value_or("");
    for (int a = 2; a <= 9; ++a) {
      G::earn_bmps[static_cast<size_t>(a + 10 * team)] = OutlinedCount(open + "+$" + std::to_string(a) + close, true, stageW, stageH);
    }
  }
}

// Only the pictures go; the stored widths and heights keep their last values until DrawHpBarsBmps
// sets them again.
void AppShell::RemoveHpBarsBmps() {
  G::hp_bars_bmps.clear();
  G::player_label_bmps.clear();
  G::command_label_bmps.clear();
  G::x_num_bmps.clear();
  G::earn_bmps.clear();
}

void AppShell::CopyPlayerLabel(const World& world) {
  const DisplayNode* label = World::playerLabel;
  // No label is copied when none is set or while a drama plays.
  if (!label || world.playingDrama) return;
  if (DisplayNode* top = StageBitmapPool::TakeOverlay(label->bitmap)) {
    top->matrix = label->matrix;
    top->alpha = 1;
    top->smoothing = true;
  }
}
