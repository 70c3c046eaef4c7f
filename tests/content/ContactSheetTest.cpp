// A contact sheet of the pack as read back from the build's package folder:
// every hero standing and attacking, facing both ways, and every background.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <unordered_map>

#include "PackFiles.h"
#include "content/Looks.h"
#include "content/Pack.h"
#include "content/Raster.h"
#include "content/Stages.h"
#include "core/C.h"
#include "data/Global.h"
#include "platform/codec/png/Png.h"
#include "sprite/RecordContainer.h"
#include "sprite/Spt.h"

namespace {

using Pictures = std::unordered_map<std::string, std::shared_ptr<Bitmap>>;

// Picture 0 of every limb of a limb-picture file, by limb name.
void LoadLimbs(const std::string& path, Pictures& out) {
  RecordContainerReader in(ReadPackFile(path));
  const RecordForm form = in.ReadMagic(DataFileKind::LimbInfo);
  const uint32_t n = in.ReadCount();
  for (uint32_t k = 0; k < n; ++k) in.ReadRecord<LimbPic>(form);
  std::vector<std::shared_ptr<Bitmap>> bitmaps;
  for (uint32_t k = 0; k < n; ++k) {
    const png::Picture p = png::Decode(*in.ReadPayload());
    auto bm = Bitmap::Create(p.width, p.height, true, 0);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) bm->SetPixel32(x, y, p.pixels[static_cast<size_t>(y) * p.width + x]);
    bitmaps.push_back(bm);
  }
  const uint32_t m = in.ReadCount();
  for (uint32_t k = 0; k < m; ++k) {
    auto limb = in.ReadRecord<Limb>(form);
    if (!limb->limbPicIndex.empty()) out[limb->name] = bitmaps.at(limb->limbPicIndex[0]);
  }
}

// Draws a frame with its feet at (x, y), `scale` times its reference size.
void DrawFrame(Bitmap& sheet, const Spt& spt, const Frame& f, const Pictures& pics, double x, double y, double scale,
               bool left) {
  for (const auto& e : *f.uz) {
    const auto& slot = spt.spriteLimb.at(e->i);
    auto it = pics.find(slot->limbName.value_or(""));
    ASSERT_NE(it, pics.end()) << spt.id << " limb " << e->i;
    Matrix m = *e->m;
    m.Translate(-(500 - f.cx1) * f.r, -(400 - f.cy1) * f.r - (f.onGround ? f.footY * f.r : 0));
    m.Scale((left ? -1 : 1) * scale / f.r, scale / f.r);
    m.Translate(x, y);
    sheet.Draw(*it->second, m, nullptr, BlendMode::Normal, nullptr, true);
  }
}

TEST(ContentSheet, HeroesAndBackgroundsOnOneSheet) {
  Global::Reset();
  Spt::RegisterRequiredClasses();
  Pictures pics;
  for (const auto& path : content::LimbFilePaths())
    if (path != "lmi_data/bg.lmi") LoadLimbs(path, pics);

  std::vector<std::string> heroes;
  for (const auto& c : content::Characters())
    if (c.kind == content::Kind::Hero && c.id != "lucas2" && c.id != "lincoln" && c.id != "trevor" && c.id != "kids")
      heroes.push_back(c.id);
  ASSERT_EQ(heroes.size(), 22u);

  const std::vector<std::string> bgs = content::BackgroundIds();
  const int cellW = 80, cellH = 120, perRow = 6, thumbW = 160, thumbH = 62, thumbsPerRow = 12;
  const int heroRows = (static_cast<int>(heroes.size()) + perRow - 1) / perRow;
  const int bgRows = (static_cast<int>(bgs.size()) + thumbsPerRow - 1) / thumbsPerRow;
  Bitmap sheet(perRow * 4 * cellW, heroRows * cellH + bgRows * (thumbH + 14), false, 0xFF303038);

  for (size_t h = 0; h < heroes.size(); ++h) {
    RecordContainerReader in(ReadPackFile("spt_data/" + heroes[h] + ".spt"));
    auto spt = in.ReadRecord<Spt>(in.ReadMagic(DataFileKind::Sprite));
    const auto& nor = spt->actionGroup[C::_nor]->actionIndex;
    const Frame& stand = *spt->frame[spt->action[nor[C::_basic][C::_stand]]->frameIndex];
    const Frame& hit = *spt->frame[spt->action[nor[C::_attack][C::_attack3]]->frameIndex + 1];
    const int col = static_cast<int>(h) % perRow, row = static_cast<int>(h) / perRow;
    for (int k = 0; k < 4; ++k) {
      const double cx = (col * 4 + k + 0.5) * cellW, feet = row * cellH + cellH - 18;
      DrawFrame(sheet, *spt, k < 2 ? stand : hit, pics, cx, feet, 0.36, k % 2 == 1);
    }
    content::Label(sheet, heroes[h], (col * 4 + 2) * cellW, row * cellH + cellH - 8, 11, 0xFFFFFF);
  }
  for (size_t b = 0; b < bgs.size(); ++b) {
    auto thumb = content::StagePreview(bgs[b], thumbW, thumbH);
    const int x = static_cast<int>(b) % thumbsPerRow * thumbW, y = heroRows * cellH + static_cast<int>(b) / thumbsPerRow * (thumbH + 14);
    Matrix m;
    m.Translate(x, y);
    sheet.Draw(*thumb, m);
    content::Label(sheet, bgs[b], x + thumbW / 2.0, y + thumbH + 6, 9, 0xFFFFFF, false);
  }
  const auto png = content::EncodePng(sheet);
  std::ofstream(PackDir().parent_path() / "contact_sheet.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Heroes are told apart: the standing pictures of two heroes differ.
  EXPECT_NE(sheet.GetPixel32(cellW / 2, cellH - 60), sheet.GetPixel32(4 * cellW + cellW / 2, cellH - 60));
}

}  // namespace
