#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/codec/png/Png.h"
#include "platform/display/Bitmap.h"
#include "stage/Bg.h"
#include "stage/MapGadget.h"

namespace {

// Channels of an unpremultiplied pixel, compared within the rounding of premultiplied storage.
void ExpectNear(uint32_t got, uint32_t want, const char* where) {
  for (int shift : {24, 16, 8, 0}) {
    int g = (got >> shift) & 0xFF, w = (want >> shift) & 0xFF;
    EXPECT_NEAR(g, w, 3) << where << std::hex << " got " << got << " want " << want;
  }
}

std::shared_ptr<Bg_layer> Item(const std::string& id, int x, int z) {
  auto l = std::make_shared<Bg_layer>();
  l->id = id;
  l->isItem = true;
  l->x = x;
  l->z = z;
  return l;
}

Bg_obs Square(int x1, int y1, int x2, int y2, bool stand = false) {
  Bg_obs o;
  o.stand = stand;
  for (auto [x, y] : {std::pair{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}) {
    Bg_obsPt p;
    p.x = x;
    p.y = y;
    o.pt.push_back(p);
  }
  return o;
}

class MapGadgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MapGadget::Reset();
    MapGadget::OnLoad();
    bg.id = "battle3x";
    bg.w = 1000;
    bg.h = 2296;  // structure factor k = 1
    bg.botY = 390;
  }
  void TearDown() override { MapGadget::Reset(); }
  Bg bg;
};

constexpr uint32_t kGround = 0x33333333, kBand = 0xAD252525;

TEST_F(MapGadgetTest, ClearedMapHasWhiteEdgeOnTopAndLeftOnly) {
  ExpectNear(MapGadget::bm->GetPixel32(0, 50), 0x99FFFFFF, "left edge");
  ExpectNear(MapGadget::bm->GetPixel32(100, 0), 0x99FFFFFF, "top edge");
  ExpectNear(MapGadget::bm->GetPixel32(339, 50), kGround, "right column");
  ExpectNear(MapGadget::bmNew->GetPixel32(100, 119), kGround, "bottom row");
}

TEST_F(MapGadgetTest, BaseMapBandsObstaclesAndStructures) {
  // Camera obstacle over world x 500..1500, depth 1148..2296: map x 85..255, y 52.5..75.
  bg.obsCam.push_back(Square(500, 1148, 1500, 2296));
  bg.obsCam.push_back(Square(1700, 0, 1900, 4592, true));  // marked stand: not drawn
  bg.layer = {Item("castle", 500, 195), Item("goldmine", 100, 0), Item("camp", 900, 195), Item("goldmine", 900, 195),
              Item("gate", 700, 390), Item("column", 300, 300)};
  MapGadget::InitMiniMapBg(bg);
  const Bitmap& m = *MapGadget::bm0;
  // near black at 0.6 over the 20% grey: alpha 0.6 + 0.2 x 0.4 = 0.68
  ExpectNear(m.GetPixel32(120, 60), 0xAD272727, "camera obstacle");
  ExpectNear(m.GetPixel32(300, 60), kGround, "stand obstacle left out");
  // castle at map (170, 75): fill (164, 73, 20, 16)
  ExpectNear(m.GetPixel32(170, 80), 0xFFA3A3A3, "castle");
  // a goldmine at depth 0 lands at rows 19..27: under the top band
  ExpectNear(m.GetPixel32(36, 22), kBand, "covered by band");
  // camp then goldmine on one spot: the later fill replaces the earlier
  ExpectNear(m.GetPixel32(308, 68), 0xFFFFFF00, "later mark wins");
  // gate at map (700 / 1000 x 340, 120), just under 238 in doubles: the stem is
  // cut to columns 236..237 and reaches rows 116..119
  ExpectNear(m.GetPixel32(237, 117), 0xFF572900, "gate");
  ExpectNear(m.GetPixel32(102, 99), kGround, "unknown items leave no mark");
  // outline: white at 0.56 over the band on the top row
  ExpectNear(m.GetPixel32(100, 0), 0xDBB3B3B3, "outline over band");
  ExpectNear(m.GetPixel32(0, 60), 0xA5E3E3E3, "outline over ground");
  for (auto p : {std::pair{10, 10}, {120, 60}, {170, 80}, {339, 119}}) {
    EXPECT_EQ(MapGadget::bm->GetPixel32(p.first, p.second), m.GetPixel32(p.first, p.second));
    EXPECT_EQ(MapGadget::bmNew->GetPixel32(p.first, p.second), m.GetPixel32(p.first, p.second));
  }

  const char* dir = std::getenv("KORDAVINE_BUILD_DIR");
  std::filesystem::path out = std::filesystem::path(dir ? dir : ".") / "stage_check";
  std::filesystem::create_directories(out);
  png::Picture pic;
  pic.width = m.Width();
  pic.height = m.Height();
  for (int y = 0; y < pic.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(m.Data() + static_cast<size_t>(y) * m.Stride());
    pic.pixels.insert(pic.pixels.end(), row, row + pic.width);
  }
  auto bytes = png::Encode(pic);
  std::ofstream(out / "minimap.png", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST_F(MapGadgetTest, TwoArmyStagesShowBandsAndNoCameraObstacles) {
  bg.id = "battle2a";
  bg.obsCam.push_back(Square(500, 1148, 1500, 2296));
  MapGadget::InitMiniMapBg(bg);
  const Bitmap& m = *MapGadget::bm0;
  ExpectNear(m.GetPixel32(120, 38), kBand, "upper band to row 41");
  ExpectNear(m.GetPixel32(120, 43), kGround, "below the upper band");
  ExpectNear(m.GetPixel32(120, 60), kGround, "no camera obstacle");
  ExpectNear(m.GetPixel32(120, 117), kBand, "lower band");
}

TEST_F(MapGadgetTest, PublishingShowsTheDrawingAndRestartsFromTheBase) {
  MapGadget::InitMiniMapBg(bg);
  MapGadget::bmNew->FillRect(IntRect{200, 60, 3, 3}, 0xFFFF7777);
  EXPECT_NE(MapGadget::bm->GetPixel32(201, 61), 0xFFFF7777u);
  MapGadget::ClearMap0();
  EXPECT_EQ(MapGadget::bm->GetPixel32(201, 61), 0xFFFF7777u);
  EXPECT_EQ(MapGadget::bmNew->GetPixel32(201, 61), MapGadget::bm0->GetPixel32(201, 61));
}

}  // namespace
