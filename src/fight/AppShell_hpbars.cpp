// The picture tables the match draws its overhead display from, rasterised
// once per stage size and language: bars, player labels, order labels, lives
// counts and money gains.
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/StageBitmapPool.h"
#include "core/TextGlyph.h"
#include "core/TextPicture.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"
#include "fight/MatchScreen.h"
#include "world/World.h"

namespace {

struct Raster {
  std::vector<std::shared_ptr<Bitmap>> pictures;
  int w = 0, h = 0;
};

// The frames of a symbol from `listLabel` on (every other one when `mod_2` is
// 0 or 1), each cut to the box of its "bounds" frame scaled by what
// `pickScale` gives for that box's size.
template <class PickScale>
Raster Rasterise(const ArtLibrary& art, const std::string& name, const std::string& listLabel, int mod_2,
                 PickScale pickScale) {
  Raster out;
  auto clip = art.Make(name);
  if (!clip) {
    trace::Write("DrawHpBarsBmps: no art " + name);
    return out;
  }
  const ArtRect b = AppShell::GetMCbounds(*clip);
  if (!(b.width > 0 && b.height > 0)) return out;
  const double s = pickScale(b.width, b.height);
  out.w = static_cast<int>(std::ceil(b.width * s));
  out.h = static_cast<int>(std::ceil(b.height * s));
  Matrix m;
  m.Translate(-b.x, -b.y);
  m.Scale(s, s);
  out.pictures = AppShell::GetMCbmps(*clip, listLabel, m, out.w, out.h, nullptr, mod_2);
  return out;
}

int IndexIn(const Bitmap* picture, const std::vector<std::shared_ptr<Bitmap>>& list) {
  for (size_t k = 0; k < list.size(); ++k) {
    if (list[k].get() == picture) return static_cast<int>(k);
  }
  return -1;
}

// What a pool entry covers on the stage.
ArtRect Covered(const DisplayNode& n) {
  const Matrix::Box b = n.matrix.MapBox(0, 0, n.bitmap->Width(), n.bitmap->Height());
  return ArtRect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}

bool Meet(const ArtRect& a, const ArtRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Scale that makes a box `maxH` high, reduced to make it at most `maxW` wide.
auto FitBox(double maxW, double maxH) {
  return [=](double w, double h) { return std::min(maxH / h, maxW / w); };
}

}  // namespace

void AppShell::DrawHpBarsBmps() {
  if (art) match_screen::DrawHpBarsBmps(*art, stageW, stageH);
}

void match_screen::DrawHpBarsBmps(const ArtLibrary& art, int stageW, int stageH) {
  HighQualityWhile high;
  const double W = stageW, H = stageH;
  constexpr int kAll = -1;
  Raster bars = Rasterise(art, "hp_bars", "bounds", kAll, [&](double, double h) { return H * 0.033 / h; });
  G::hp_bars_bmps = std::move(bars.pictures);
  G::hp_bars_w = bars.w;
  G::hp_bars_h = bars.h;
  // The backing shares the bars' scale and offset; only its height is its own.
  G::hp_bars_back_bmps.clear();
  if (auto bars_clip = art.Make("hp_bars"), back = art.Make("hp_bars_back"); bars_clip && back) {
    const ArtRect b = AppShell::GetMCbounds(*bars_clip);
    const ArtRect own = AppShell::GetMCbounds(*back);
    if (b.height > 0) {
      const double s = H * 0.033 / b.height;
      Matrix m;
      m.Translate(-b.x, -b.y);
      m.Scale(s, s);
      const int h = std::max(1, static_cast<int>(std::ceil(own.height * s)));
      G::hp_bars_back_bmps = AppShell::GetMCbmps(*back, "bounds", m, std::max(1, G::hp_bars_w), h, nullptr, kAll);
    }
  }

  const int lang = Global::lang == "b5" ? 1 : 0;
  Raster labels = Rasterise(art, "player_label", "bmps", lang, FitBox(W * 0.09 * 0.8, H * 0.159 * 0.8));
  G::player_label_bmps = std::move(labels.pictures);
  G::player_label_w = G::player_label_bmps.empty() ? 0 : G::player_label_bmps[0]->Width();
  G::player_label_h = G::player_label_bmps.empty() ? 0 : G::player_label_bmps[0]->Height();

  // One field fitted to the widest count; every count is drawn in it.
  const double q = (H / W / 0.4 + 1) / 2;
  const double unit = H / 300;
  auto counts = G::GenTextA(std::floor(W * 0.1), std::floor(H * 0.05 / q), std::string(TextGlyph::C_mult) + "88",
                            "Arial", 0xFFFFFF, std::nullopt, true);
  G::x_num_bmps.clear();
  for (int k = 1; k <= 30; ++k) {
    counts->text = std::string(TextGlyph::C_mult) + std::to_string(k);
    G::x_num_bmps.push_back(OutlinedTextPicture(*counts, unit, 0.6));
  }

  auto gains = G::GenTextA(std::floor(W * 0.2), std::floor(H * 0.1 / q), "+$8", "Arial", 0xFFFFFF, std::nullopt, true);
  gains->html = true;
  G::earn_bmps.assign(40, nullptr);
  const std::string close = Global::GetWord("fontc").value_or("");
  for (int team = 0; team < 4; ++team) {
    const std::string open = Global::GetWord("font" + std::to_string(team)).value_or("");
    for (int a = 2; a <= 9; ++a) {
      gains->text = open + "+$" + std::to_string(a) + close;
      G::earn_bmps[static_cast<size_t>(a + 10 * team)] = OutlinedTextPicture(*gains, unit);
    }
  }

  Raster orders = Rasterise(art, "command_label", "bmps", kAll, FitBox(W * 0.09 * 1.3, H * 0.159 * 1.3));
  G::command_label_bmps = std::move(orders.pictures);
  G::command_label_w = G::command_label_bmps.empty() ? 0 : G::command_label_bmps[0]->Width();
  G::command_label_h = G::command_label_bmps.empty() ? 0 : G::command_label_bmps[0]->Height();
}

void AppShell::RemoveHpBarsBmps() {
  G::hp_bars_bmps.clear();
  G::hp_bars_back_bmps.clear();
  G::player_label_bmps.clear();
  G::command_label_bmps.clear();
  G::x_num_bmps.clear();
  G::earn_bmps.clear();
}

void AppShell::CopyPlayerLabel(const World& world) { match_screen::CopyPlayerLabel(world); }

void match_screen::CopyPlayerLabel(const World& world) {
  const DisplayNode* label = World::playerLabel;
  // Not over a fade or a title card, nor while a scene plays.
  const int effect = world.storyEffect;
  if (!label || world.playingDrama || (effect != 0 && effect < 5000)) return;
  if (DisplayNode* top = StageBitmapPool::TakeOverlay(label->bitmap)) {
    top->matrix = label->matrix;
    top->alpha = 1;
    top->smoothing = true;
  }
}

void match_screen::KeepLabelsClear(const std::vector<ArtRect>& column, const std::vector<ArtRect>& pad) {
  const int drawn = std::min(G::bm_i, static_cast<int>(G::bm.size()));
  for (int k = 0; k < drawn; ++k) {
    DisplayNode* node = G::bm[static_cast<size_t>(k)].get();
    if (!node || !node->visible || !node->bitmap) continue;
    const int label = IndexIn(node->bitmap.get(), G::player_label_bmps);
    if (label < 0 && IndexIn(node->bitmap.get(), G::command_label_bmps) < 0) continue;
    for (const ArtRect& r : column) {
      const ArtRect box = Covered(*node);
      if (Meet(box, r)) node->matrix.ty += r.y + r.height - box.y;
    }
    // Placements 8 and 16, the markers of characters off the left and right edges.
    if (label < 8 || label >= 24) continue;
    // Up past each pad element it lands on; one may land it on another above.
    for (size_t pass = 0; pass <= pad.size(); ++pass) {
      bool moved = false;
      for (const ArtRect& r : pad) {
        const ArtRect box = Covered(*node);
        if (!Meet(box, r)) continue;
        node->matrix.ty -= box.y + box.height - r.y;
        moved = true;
      }
      if (!moved) break;
    }
  }
}

void match_screen::HideOverheadPictures() {
  for (const auto& node : G::bm) {
    if (!node || !node->visible || !node->bitmap) continue;
    const Bitmap* p = node->bitmap.get();
    for (const auto* table : {&G::hp_bars_bmps, &G::hp_bars_back_bmps, &G::player_label_bmps, &G::command_label_bmps,
                              &G::x_num_bmps, &G::earn_bmps}) {
      if (IndexIn(p, *table) >= 0) node->visible = false;
    }
  }
}
