// A contact sheet of the pack as read back from the build's package folder:
// every hero standing and attacking, facing both ways, drawn by the game's
// renderer into the stage pool and composed, and every background.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "support/PackFiles.h"
#include "support/PackLoad.h"
#include "content/Looks.h"
#include "content/Pack.h"
#include "content/Raster.h"
#include "content/Stages.h"
#include "core/C.h"
#include "core/G.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/GameStatics.h"
#include "sprite/Spt.h"

namespace {

// Places a frame drawn by the game with its feet at (x, y), `scale` times its
// reference size: the entries map pictures into the crop at the frame's ratio.
Matrix Placement(const Frame& f, double x, double y, double scale, bool left) {
  Matrix m;
  m.Translate(-(500 - f.cx1) * f.r, -(400 - f.cy1) * f.r - (f.onGround ? f.footY * f.r : 0));
  m.Scale((left ? -1 : 1) * scale / f.r, scale / f.r);
  m.Translate(x, y);
  return m;
}

TEST(ContentSheet, HeroesAndBackgroundsOnOneSheet) {
  const PackLoad load = LoadWholePack();
  ASSERT_TRUE(load.errors.empty()) << ::testing::PrintToString(load.errors);
  DecodeQueuedPictures();

  std::vector<std::string> heroes;
  for (const auto& c : content::Characters())
    if (c.kind == content::Kind::Hero && c.id != "lucas2" && c.id != "lincoln" && c.id != "trevor" && c.id != "kids")
      heroes.push_back(c.id);
  ASSERT_EQ(heroes.size(), 22u);

  const std::vector<std::string> bgs = content::BackgroundIds();
  const int cellW = 80, cellH = 120, perRow = 6, thumbW = 160, thumbH = 62, thumbsPerRow = 12;
  const int heroRows = (static_cast<int>(heroes.size()) + perRow - 1) / perRow;
  const int bgRows = (static_cast<int>(bgs.size()) + thumbsPerRow - 1) / thumbsPerRow;
  const int width = perRow * 4 * cellW, height = heroRows * cellH + bgRows * (thumbH + 14);

  // Labels and background previews first; the heroes are composed over them.
  auto base = std::make_shared<Bitmap>(width, height, false, 0xFF303038);
  for (size_t h = 0; h < heroes.size(); ++h) {
    const int col = static_cast<int>(h) % perRow, row = static_cast<int>(h) / perRow;
    content::Label(*base, heroes[h], (col * 4 + 2) * cellW, row * cellH + cellH - 8, 11, 0xFFFFFF);
  }
  for (size_t b = 0; b < bgs.size(); ++b) {
    auto thumb = content::StagePreview(bgs[b], thumbW, thumbH);
    const int x = static_cast<int>(b) % thumbsPerRow * thumbW, y = heroRows * cellH + static_cast<int>(b) / thumbsPerRow * (thumbH + 14);
    Matrix m;
    m.Translate(x, y);
    base->Draw(*thumb, m);
    content::Label(*base, bgs[b], x + thumbW / 2.0, y + thumbH + 6, 9, 0xFFFFFF, false);
  }

  Stage stage(width, height);
  auto under = stage.NewBitmapNode(base);
  stage.Add(under);
  StageBitmapPool::SetUp(stage);
  std::vector<std::string> traced;
  trace::SetSink([&traced](const std::string& line) { traced.push_back(line); });
  for (size_t h = 0; h < heroes.size(); ++h) {
    SCOPED_TRACE(heroes[h]);
    Spt& spt = *Global::sptHash.at(heroes[h]);
    const auto& nor = spt.actionGroup[C::_nor]->actionIndex;
    const int stand = spt.action[nor[C::_basic][C::_stand]]->frameIndex;
    const int hit = spt.action[nor[C::_attack][C::_attack3]]->frameIndex + 1;
    const int col = static_cast<int>(h) % perRow, row = static_cast<int>(h) / perRow;
    StageBitmapPool::HideAll();
    StageBitmapPool::TickStart();
    for (int k = 0; k < 4; ++k) {
      const int fi = k < 2 ? stand : hit;
      const double cx = (col * 4 + k + 0.5) * cellW, feet = row * cellH + cellH - 18;
      const int before = G::bm_i;
      EXPECT_FALSE(spt.DrawCombinedFrame("", fi, true, 0.5, Placement(*spt.frame[fi], cx, feet, 0.36, k % 2 == 1)));
      // Every entry of the frame found its decoded picture.
      EXPECT_EQ(G::bm_i - before, static_cast<int>(spt.frame[fi]->uz->size())) << "frame " << fi;
    }
    auto next = std::make_shared<Bitmap>(width, height, false, 0);
    CompositeStage(stage, *next);
    under->bitmap = next;
  }
  trace::SetSink(nullptr);
  EXPECT_TRUE(traced.empty()) << ::testing::PrintToString(traced);
  StageBitmapPool::CleanUp();

  const Bitmap& sheet = *under->bitmap;
  const auto png = content::EncodePng(sheet);
  std::ofstream(PackDir().parent_path() / "contact_sheet.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Heroes are told apart: the standing pictures of two heroes differ.
  EXPECT_NE(sheet.GetPixel32(cellW / 2, cellH - 60), sheet.GetPixel32(4 * cellW + cellW / 2, cellH - 60));
  // A hero covers the sheet colour at its middle; empty space keeps it.
  EXPECT_NE(sheet.GetPixel32(cellW / 2, cellH - 60) | 0xFF000000u, 0xFF303038u);
  EXPECT_EQ(sheet.GetPixel32(2, 2) | 0xFF000000u, 0xFF303038u);
  ResetGameStatics();
}

}  // namespace
