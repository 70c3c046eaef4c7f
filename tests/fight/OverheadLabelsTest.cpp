// The labels over the characters against the HUD: kept out from under the
// message log's column and, off screen, off the pad; gone from under the
// results page.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "fight/FightingDuel.h"
#include "fight/MatchScreen.h"
#include "objects/ObjH.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/ShellFixture.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

constexpr int kLogText = 4321;

struct Area {
  double x0, y0, x1, y1;
  bool Meets(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// What a node's picture covers on the stage, through its matrix.
Area Covered(const DisplayNode& n) {
  const Matrix& t = n.matrix;
  Area b{1e300, 1e300, -1e300, -1e300};
  for (const double cx : {0.0, double(n.bitmap->Width())}) {
    for (const double cy : {0.0, double(n.bitmap->Height())}) {
      const double x = t.a * cx + t.c * cy + t.tx, y = t.b * cx + t.d * cy + t.ty;
      b = Area{std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    }
  }
  return b;
}

Area AreaOf(const DisplayNode& n) {
  return Area{n.matrix.tx, n.matrix.ty, n.matrix.tx + AppShell::DisplayedWidth(n),
             n.matrix.ty + AppShell::DisplayedHeight(n)};
}

int LabelIndex(const DisplayNode& n) {
  for (size_t k = 0; k < G::player_label_bmps.size(); ++k) {
    if (G::player_label_bmps[k] == n.bitmap) return static_cast<int>(k);
  }
  return -1;
}

// The labels the last tick drew, with their index in the label table.
std::vector<std::pair<int, const DisplayNode*>> Labels() {
  std::vector<std::pair<int, const DisplayNode*>> out;
  for (int k = 0; k < G::bm_i; ++k) {
    const DisplayNode* n = G::bm[static_cast<size_t>(k)].get();
    if (n && n->visible && n->bitmap && LabelIndex(*n) >= 0) out.push_back({LabelIndex(*n), n});
  }
  return out;
}

}  // namespace

// A duel of act 1 fighting, its foe put where the test needs it before each tick.
class OverheadLabels : public FightingDuel {
 protected:
  ObjH& Foe() { return *Global::manlist[1]->mlo; }
  // The foe held at (x, z) on the ground through `ticks` fight ticks.
  void HoldFoe(double x, double z, int ticks = 3) {
    for (int k = 0; k < ticks; ++k) {
      Foe().x = x;
      Foe().z = z;
      Foe().vx = Foe().vz = 0;
      Frame();
    }
  }
};

TEST_F(OverheadLabels, AFoeOffScreenNearTheFrontHasItsMarkerAboveThePad) {
  // Off the left edge and at the front, where the marker would stand on the
  // stick; off the right edge, on the buttons: at 1280 x 720, 4:3 and a wide phone.
  for (const StageSize size : kLayoutSizes) {
    for (const bool left : {true, false}) {
      SCOPED_TRACE(size.Name() + (left ? " left" : " right"));
      Shutdown();
      StartDuel(size.Setup());
      const World& w = *GamePlay::world;
      const double scale = Foe().wScale, view = w.sw / scale;
      HoldFoe(w.sclX + (left ? -1.5 : 2.5) * view, Global::manlist[0]->mlo->z + 400);
      std::vector<Area> pad;
      for (const auto* n : {&app->gamepad_dir_bm, &app->gamepad_a_bm, &app->gamepad_j_bm, &app->gamepad_g_bm}) {
        if (*n && (*n)->visible) pad.push_back(AreaOf(**n));
      }
      for (const auto& n : app->gamepad_super_bms) {
        if (n && n->visible) pad.push_back(AreaOf(*n));
      }
      ASSERT_GE(pad.size(), 4u);
      int markers = 0;
      for (const auto& [index, node] : Labels()) {
        if (index < 8 || index >= 24) continue;
        ++markers;
        const Area marker = Covered(*node);
        EXPECT_LE(marker.y1, w.sh);
        for (const Area& p : pad) {
          EXPECT_FALSE(marker.Meets(p)) << marker.y0 << " " << marker.y1 << " / " << p.y0;
        }
      }
      EXPECT_EQ(markers, 1);
    }
  }
}

TEST_F(OverheadLabels, ALabelUnderTheLogsColumnStandsBelowIt) {
  // The foe in the top-left corner of the view while the log shows three
  // lines: its label below the log, at the three stage sizes.
  for (const StageSize size : kLayoutSizes) {
    SCOPED_TRACE(size.Name());
    Shutdown();
    StartDuel(size.Setup());
    World& w = *GamePlay::world;
    G::AddGameLog("You took over Drew.");
    G::AddGameLog("Lucas is beaten.");
    G::AddGameLog("Jenny comes in.");
    HoldFoe(w.sclX + 40 / Foe().wScale, w.sclY - 2000, 20);
    const DisplayNode& log = *app->ui_texts.at(kLogText);
    ASSERT_TRUE(log.visible);
    const Area column = AreaOf(log);
    int labels = 0;
    for (const auto& [index, node] : Labels()) {
      const Area label = Covered(*node);
      if (label.x0 >= column.x1) continue;
      ++labels;
      EXPECT_GE(label.y0, column.y1 - 1e-9) << index;
    }
    EXPECT_GE(labels, 1);
  }
}
