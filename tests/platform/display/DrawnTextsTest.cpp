#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/DrawnTexts.h"
#include "platform/display/Filters.h"
#include "platform/display/FontTable.h"
#include "platform/display/TextField.h"

namespace {

TextField Field(const std::string& text, double size = 20) {
  TextField f;
  f.text = text;
  f.size = size;
  return f;
}

Matrix At(double x, double y, double scale = 1) {
  Matrix m;
  m.Scale(scale, scale);
  m.Translate(x, y);
  return m;
}

class DrawnTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FontTable::Reset();
    RecordDrawnTexts(true);
    const TextMetrics m = MeasureText(Field("Level 12"));
    w = m.width;
    h = m.height;
  }
  void TearDown() override {
    RecordDrawnTexts(false);
    FontTable::Reset();
  }
  // A 200 x 100 picture with "Level 12" at (10, 30).
  std::shared_ptr<Bitmap> Labelled() {
    auto picture = Bitmap::Create(200, 100);
    picture->DrawText(Field("Level 12"), At(10, 30));
    return picture;
  }
  static void ExpectBox(const DrawnText& t, double x, double y, double width, double height, double size) {
    EXPECT_NEAR(t.x, x, 1e-9);
    EXPECT_NEAR(t.y, y, 1e-9);
    EXPECT_NEAR(t.width, width, 1e-9);
    EXPECT_NEAR(t.height, height, 1e-9);
    EXPECT_NEAR(t.size, size, 1e-9);
  }
  double w = 0, h = 0;
};

}  // namespace

TEST_F(DrawnTextsTest, ATextIsNotedAtItsFieldsBoxAndTravelsWithThePixels) {
  auto picture = Labelled();
  ASSERT_EQ(DrawnTexts(*picture).size(), 1u);
  EXPECT_EQ(DrawnTexts(*picture)[0].text, "Level 12");
  ExpectBox(DrawnTexts(*picture)[0], 10, 30, w, h, 20);

  // Drawn at twice its size: the box and the font scale with it.
  Bitmap stage(600, 400);
  stage.Draw(*picture, At(50, 20, 2));
  ASSERT_EQ(DrawnTexts(stage).size(), 1u);
  ExpectBox(DrawnTexts(stage)[0], 70, 80, 2 * w, 2 * h, 40);

  // A glow's output and a copy move it by their offsets.
  Bitmap glowed(300, 200);
  ApplyFilter(glowed, *picture, IntRect{0, 0, 200, 100}, 5, 7, GlowFilter{});
  ASSERT_EQ(DrawnTexts(glowed).size(), 1u);
  ExpectBox(DrawnTexts(glowed)[0], 15, 37, w, h, 20);
  auto copy = picture->Clone();
  ASSERT_EQ(DrawnTexts(*copy).size(), 1u);
  ExpectBox(DrawnTexts(*copy)[0], 10, 30, w, h, 20);
}

TEST_F(DrawnTextsTest, AnEdgeOrAClipCutsTheBoxAndWhatNothingShowsOfIsNotNoted) {
  // Half off the picture's left edge.
  Bitmap edge(200, 100);
  edge.DrawText(Field("Level 12"), At(-w / 2, 30));
  ASSERT_EQ(DrawnTexts(edge).size(), 1u);
  ExpectBox(DrawnTexts(edge)[0], 0, 30, w / 2, h, 20);
  // A copy of the part right of x = 20 keeps what lies in it.
  auto picture = Labelled();
  Bitmap part(200, 100);
  part.CopyPixels(*picture, IntRect{20, 0, 180, 100}, 0, 0);
  ASSERT_EQ(DrawnTexts(part).size(), 1u);
  ExpectBox(DrawnTexts(part)[0], 0, 30, w - 10, h, 20);
  // Wholly outside, wholly clipped, or drawn fully transparent: no note.
  Bitmap none(200, 100);
  none.DrawText(Field("Level 12"), At(300, 30));
  const IntRect clip{0, 0, 5, 5};
  none.DrawText(Field("Level 12"), At(10, 30), nullptr, BlendMode::Normal, &clip);
  ColorTransform hidden;
  hidden.alpha_mul = 0;
  none.Draw(*picture, Matrix{}, &hidden);
  EXPECT_TRUE(DrawnTexts(none).empty());
}

TEST_F(DrawnTextsTest, AFillOrAnOpaquePictureOverATextDropsItAndTheSameTextTwiceIsOne) {
  auto picture = Labelled();
  picture->DrawText(Field("Level 12"), At(10, 30));
  EXPECT_EQ(DrawnTexts(*picture).size(), 1u) << "drawn again where it is";
  picture->DrawText(Field("Cleared"), At(100, 30));
  ASSERT_EQ(DrawnTexts(*picture).size(), 2u);

  // A fill over part of a text keeps it; one over all of it drops it.
  picture->FillRect(IntRect{0, 0, 12, 100}, 0);
  EXPECT_EQ(DrawnTexts(*picture).size(), 2u);
  picture->FillRect(IntRect{0, 0, 99, 100}, 0);
  ASSERT_EQ(DrawnTexts(*picture).size(), 1u);
  EXPECT_EQ(DrawnTexts(*picture)[0].text, "Cleared");

  // A see-through picture over it leaves it; an opaque one hides it.
  Bitmap glass(200, 100, true, 0x80FFFFFF), board(200, 100, false, 0xFF000000);
  picture->Draw(glass, Matrix{});
  EXPECT_EQ(DrawnTexts(*picture).size(), 1u);
  picture->Draw(board, Matrix{});
  EXPECT_TRUE(DrawnTexts(*picture).empty());
}

TEST_F(DrawnTextsTest, NothingIsNotedWhileRecordingIsOff) {
  RecordDrawnTexts(false);
  auto picture = Labelled();
  Bitmap stage(600, 400);
  RecordDrawnTexts(true);
  stage.Draw(*picture, Matrix{});
  EXPECT_TRUE(DrawnTexts(*picture).empty());
  EXPECT_TRUE(DrawnTexts(stage).empty());
}
