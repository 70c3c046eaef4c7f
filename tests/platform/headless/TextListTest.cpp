/*
 * Builds a small stage, has WriteStageTexts write the texts on it to a file, and compares the
 * lines. A line is a box (x, y, width, height), a font size and the words, with "picture " in
 * front for words drawn into a bitmap and "behind " for those under a dark enough layer. The lines
 * follow the order in which the nodes were added.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/DrawnTexts.h"
#include "platform/display/FontTable.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/headless/TextList.h"
#include "support/TempDir.h"

namespace {

std::shared_ptr<TextField> Field(const std::string& text) {
  auto f = std::make_shared<TextField>();
  f->text = text;
  f->size = 20;
  return f;
}

// The number part of an expected line, to one decimal and with a trailing space, so the words can
// be appended directly.
std::string Box(double x, double y, double w, double h, double size) {
  char line[96];
  std::snprintf(line, sizeof line, "%.1f %.1f %.1f %.1f %.1f ", x, y, w, h, size);
  return line;
}

class TextListTest : public ::testing::Test {
 protected:
  // Recording is a global switch and has to be on before a test calls DrawText, so that the words
  // drawn into a bitmap are noted. TearDown switches it off again for the tests that follow.
  void SetUp() override {
    FontTable::Reset();
    RecordDrawnTexts(true);
    path = (dir.path() / "texts.txt").string();
  }
  void TearDown() override {
    RecordDrawnTexts(false);
    FontTable::Reset();
  }
  // Writes the list afresh and reads it back, so it can be called again after each change to the
  // stage.
  std::vector<std::string> Lines(const Stage& stage) {
    std::string error;
    EXPECT_TRUE(WriteStageTexts(stage, path, &error)) << error;
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  TempDir dir;
  std::string path;
};

}  // namespace

TEST_F(TextListTest, TheWordsInAShownPictureAreListedThroughItsPlacementAndTheSceneUnderAShadeIsBehind) {
  // The expected sizes are measured and not written out, which keeps the test independent of the
  // font's exact widths.
  const TextMetrics m = MeasureText(*Field("Level 12"));
  Stage stage(400, 300);
  // A text node, then a picture with words drawn into it, shown at twice its size.
  auto label = stage.NewTextNode(Field("Title"));
  label->SetPlacement(5, 6);
  stage.Add(label);
  auto picture = Bitmap::Create(100, 50);
  Matrix at;
  at.Translate(10, 4);
  picture->DrawText(*Field("Level 12"), at);
  auto shown = stage.NewBitmapNode(picture);
  shown->SetPlacement(50, 60, 2, 2);
  stage.Add(shown);
  const TextMetrics t = MeasureText(*Field("Title"));
  const std::string title = Box(5, 6, t.width, t.height, 20) + "Title";
  // The words sit at (10, 4) in a picture placed at (50, 60) and doubled: 50 + 2 * 10 = 70 and 60
  // + 2 * 4 = 68. The font size doubles too, from 20 to 40.
  const std::string level = "picture " + Box(70, 68, 2 * m.width, 2 * m.height, 40) + "Level 12";
  EXPECT_EQ(Lines(stage), (std::vector<std::string>{title, level}));

  // A light dim layer (0.4, the pause menu's) leaves the scene as it is; one
  // at 0.7 (a page over the paused scene) shades what lies under it.
  auto dim = stage.NewBitmapNode(Bitmap::Create(40, 30, false, 0xFF000000));
  // 40 x 30 scaled by 10.5 is 420 x 315, enough to cover the whole 400 x 300 stage.
  dim->SetPlacement(0, 0, 10.5, 10.5);
  dim->alpha = 0.4;
  stage.Add(dim);
  auto page = stage.NewTextNode(Field("Title"));
  page->SetPlacement(5, 6);
  stage.Add(page);
  EXPECT_EQ(Lines(stage), (std::vector<std::string>{title, level, title}));
  dim->alpha = 0.7;
  // The page's title was added after the dim layer and lies above it, so it keeps its plain line.
  EXPECT_EQ(Lines(stage), (std::vector<std::string>{"behind " + title, "behind " + level, title}));
  // A picture that may be see-through shades nothing, however strong.
  dim->bitmap = Bitmap::Create(40, 30, true, 0xFF000000);
  // The fill is the same opaque black as before; it is the bitmap's transparency flag that stops
  // it from shading.
  EXPECT_EQ(Lines(stage), (std::vector<std::string>{title, level, title}));
}
