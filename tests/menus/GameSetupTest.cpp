#include <string>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "menus/MenuPageFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"

namespace {

int Red(uint32_t argb) { return (argb >> 16) & 0xFF; }

}  // namespace

class GameSetup : public MenuPageTest {
 protected:
  void SetUp() override {
    MenuPageTest::SetUp();
    Start();
  }
};

TEST_F(GameSetup, ShortFaceIsTheArtPlusAPixelWithItsStarsInTheStarRow) {
  // Card 4 has 4 stars, card 5 has 5: only card 5 lights star 4, whose
  // middle stands near (33 + 31 x 4 + 15) / 268 across and 88.5 / 305 down.
  auto four = app->CardShortFace(4), five = app->CardShortFace(5), none = app->CardShortFace(-1);
  ASSERT_TRUE(four && five && none);
  for (const auto& face : {four, five, none}) {
    EXPECT_NEAR(face->Width(), 269, 3);
    EXPECT_NEAR(face->Height(), 306, 3);
  }
  const int x = static_cast<int>(five->Width() * (33.0 + 31 * 4 + 15) / 268);
  const int y = static_cast<int>(five->Height() * 88.5 / 305);
  EXPECT_GT(Red(five->GetPixel32(x, y)), 200);
  EXPECT_LT(Red(four->GetPixel32(x, y)), 100);
  // Star 0 in both.
  const int x0 = static_cast<int>(five->Width() * (33.0 + 15) / 268);
  EXPECT_GT(Red(four->GetPixel32(x0, y)), 200);
  // The dim filter darkens the art: the star band keeps its stars bright.
  auto dim = app->CardShortFace(5, app->dimColorMatrix.get());
  EXPECT_LT(Red(dim->GetPixel32(10, 150)), Red(five->GetPixel32(10, 150)));
  EXPECT_GT(Red(dim->GetPixel32(x, y)), 200);
}
