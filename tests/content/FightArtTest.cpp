// What a machine can check of the fight's art as the build wrote it: every
// stage has layers that move at their own speeds, its tiles meet with no gap
// and no jump in the picture at every divisor the stage cuts them at, and
// every move of the heroes' super-move tables has a picture of its own, and
// the avatars fit the pop-ups that show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/PackFiles.h"
#include "content/InterfaceArt.h"
#include "core/G_Assets.h"
#include "data/Global.h"
#include "platform/codec/png/Png.h"
#include "shell/AppShell.h"
#include "shell/GameStatics.h"
#include "sprite/LimbInfoFile.h"
#include "sprite/Spt.h"
#include "stage/BgInfoFile.h"

namespace {

class FightArt : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    ASSERT_TRUE(BgInfoFile::LoadFromCompressedBytes(ReadPackFile("bgi_data/bg0.bgi"), "bgi_data/bg0.bgi"));
    ASSERT_TRUE(LimbInfoFile::LoadFromCompressedBytes(ReadPackFile("lmi_data/bg.lmi"), "lmi_data/bg.lmi"));
  }
  void TearDown() override { ResetGameStatics(); }
  // The picture layers the stage draws behind everything, with the cap that feeds each.
  static std::vector<std::pair<const Bg_layer*, const Bg_workspaceCap*>> Drawn(const Bg& bg) {
    std::vector<std::pair<const Bg_layer*, const Bg_workspaceCap*>> out;
    for (const auto& l : bg.layer) {
      if (l->id.empty() || l->isItem || l->z > 0) continue;
      const Bg_workspaceCap* cap = nullptr;
      for (const auto& ws : bg.workspace)
        for (const auto& c : ws->cap)
          if (!cap && c->layerId == l->id) cap = c.get();
      out.push_back({l.get(), cap});
    }
    return out;
  }
  static std::string PicturePath(const Bg& bg, const Bg_workspaceCap& cap) {
    for (const auto& ws : bg.workspace)
      for (const auto& c : ws->cap)
        if (c.get() == &cap && !ws->pic.empty()) return ws->pic[0]->bitmapPath;
    return "";
  }
};

TEST_F(FightArt, EveryStageHasThreeLayersOrMoreEachAtItsOwnSpeed) {
  ASSERT_FALSE(Global::bg.empty());
  for (const auto& [id, bg] : Global::bg) {
    SCOPED_TRACE(id);
    const auto layers = Drawn(*bg);
    EXPECT_GE(layers.size(), 3u);
    std::set<double> speeds;
    for (const auto& [layer, cap] : layers) {
      ASSERT_TRUE(cap) << layer->id;
      speeds.insert(layer->ss);
      EXPECT_TRUE(Global::pngByteArray.count(PicturePath(*bg, *cap))) << layer->id;
    }
    EXPECT_EQ(speeds.size(), layers.size());
  }
}

TEST_F(FightArt, AdjacentTilesMeetWithoutAGapOrAJumpAtEveryDivisor) {
  std::set<std::string> checked;
  for (const auto& [id, bg] : Global::bg) {
    for (const auto& [layer, cap] : Drawn(*bg)) {
      SCOPED_TRACE(id + " " + layer->id);
      ASSERT_TRUE(cap);
      ASSERT_GT(layer->xDiv, 0);
      ASSERT_GT(layer->ss, 0);
      // A cut picture spans ceil(sx * fx) pixels drawn back at the divisor
      // (fx = (sx / r + pad) / sx, pad r above 2.1): it must reach past the
      // next tile's start by a unit at least, whatever the scale.
      for (double r : {2.0, 3.0, 4.0}) {
        const double pad = r > 2.1 ? r : 0, fx = (cap->sx / r + pad) / cap->sx;
        EXPECT_GE(std::ceil(cap->sx * fx) * r, layer->xDiv + 1.0) << "divisor " << r;
      }
      // Where a tile reaches into the next, it shows what the next shows.
      const std::string path = PicturePath(*bg, *cap);
      if (!checked.insert(path).second) continue;
      const double r0 = Global::r0.at(path);
      const png::Picture pic = png::Decode(Global::pngByteArray.at(path));
      ASSERT_GE(pic.width / r0, cap->sx) << path;
      const int period = static_cast<int>(std::lround(layer->xDiv * r0));
      ASSERT_GT(pic.width, period) << path;
      // (The rasteriser may round an edge pixel one step apart; a seam or a
      // shape cut at the tile's edge differs by far more.)
      int worst = 0;
      for (int y = 0; y < pic.height; ++y)
        for (int x = period; x < pic.width; ++x) {
          const uint32_t a = pic.pixels[static_cast<size_t>(y) * pic.width + x];
          const uint32_t b = pic.pixels[static_cast<size_t>(y) * pic.width + x - period];
          for (int sh = 0; sh < 32; sh += 8)
            worst = std::max(worst, std::abs(static_cast<int>((a >> sh) & 0xFF) - static_cast<int>((b >> sh) & 0xFF)));
        }
      EXPECT_LE(worst, 2) << path;
      // Nor is the join a line of its own (an outline along the tile's edge,
      // a dark edge pixel): the column where tiles meet stands out from its
      // neighbours no more than a few times as much as a typical column does.
      auto roughness = [&](int x) {
        long sum = 0;
        for (int y = 0; y < pic.height; ++y) {
          const uint32_t* row = pic.pixels.data() + static_cast<size_t>(y) * pic.width;
          for (int sh = 0; sh < 32; sh += 8) {
            const int l = (row[x - 1] >> sh) & 0xFF, c = (row[x] >> sh) & 0xFF, r = (row[x + 1] >> sh) & 0xFF;
            sum += std::abs(2 * c - l - r);
          }
        }
        return sum;
      };
      std::vector<long> all;
      for (int x = 1; x + 1 < pic.width; ++x) all.push_back(roughness(x));
      std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
      EXPECT_LE(roughness(period), 6 * all[all.size() / 2] + 4 * pic.height) << path;
    }
  }
  EXPECT_FALSE(checked.empty());
}

TEST_F(FightArt, EveryMoveOfTheSuperMoveTablesHasAPictureOfItsOwn) {
  AppShell app;
  app.BuildMoveTables();
  ASSERT_EQ(app.mosi.size(), 22u);
  std::map<std::string, const ArtSymbol*> symbols;
  const ArtPackage art = content::InterfaceArtPackage();
  for (const auto& s : art.symbols) symbols[s.name] = &s;
  std::set<int> icons;
  for (const auto& [hero, numbers] : app.mosi)
    for (int n : numbers) icons.insert(n);
  for (int n : icons) {
    SCOPED_TRACE(n);
    auto it = symbols.find("button_move_" + std::to_string(n));
    ASSERT_NE(it, symbols.end());
    const ArtSymbol& s = *it->second;
    // A usable and an unusable picture, then the end of the list.
    ASSERT_GE(s.frames.size(), 3u);
    EXPECT_TRUE(s.frames[2].items.empty());
    for (int f = 0; f < 2; ++f) {
      EXPECT_GT(s.frames[f].items.size(), 1u);
      for (const auto& item : s.frames[f].items) EXPECT_NE(item.kind, ArtItem::Kind::Text) << "frame " << f;
    }
  }
}

// The hero pop-up shows an avatar 45 % of the stage high and lifts it by 4 %
// of the stage over its title: at 720 pixels a 324-pixel picture is shown as
// it is, and its top 29 rows must let the title through.
TEST_F(FightArt, AvatarsAreDrawnAtTheirShownSizeAndOpenAboveTheHead) {
  const int shown = static_cast<int>(0.45 * 720), lifted = static_cast<int>(std::ceil(0.05 * 720) - std::ceil(0.01 * 720));
  for (const char* id : {"lucas", "saws", "jason", "livermore", "vivian", "drew"}) {
    SCOPED_TRACE(id);
    const png::Picture pic = png::Decode(ReadPackFile(G_Assets::PicturePath(std::string("_ava_") + id)));
    EXPECT_EQ(pic.height, shown);
    int opaque = 0;
    for (int y = 0; y < lifted; ++y)
      for (int x = 0; x < pic.width; ++x) opaque += (pic.pixels[static_cast<size_t>(y) * pic.width + x] >> 24) != 0;
    EXPECT_EQ(opaque, 0);
  }
}

}  // namespace
