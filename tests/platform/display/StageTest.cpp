/*
 * Builds tiny stages, composites them into bitmaps and reads single pixels back to pin down node
 * order, placement, blending and text drawing. The later cases test ShownFrame instead: a record
 * is taken of a stage, the stage is changed, a second record is taken, and the two are compared.
 * Nodes come from the stage's own factory calls but take part only once they are added, and their
 * list runs from bottom to top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/ShownFrame.h"
#include "platform/display/Stage.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

// A node showing a solid square placed at (x, y).
std::shared_ptr<DisplayNode> Square(Stage& stage, int side, uint32_t argb, double x, double y) {
  // The node is not in the stage's list yet; the caller has to add it, which also lets a test
  // choose its depth.
  auto node = stage.NewBitmapNode(Bitmap::Create(side, side, true, argb));
  node->SetPlacement(x, y);
  return node;
}

}  // namespace

TEST(StageTree, AddMovesToTopAndAddAtClamps) {
  Stage stage(10, 10);
  auto a = stage.NewBitmapNode(), b = stage.NewBitmapNode(), c = stage.NewBitmapNode();
  stage.Add(a);
  stage.Add(b);
  stage.Add(a);  // already there: moves to the top, not added twice
  ASSERT_EQ(stage.Nodes().size(), 2u);
  EXPECT_EQ(stage.Nodes()[0], b);
  EXPECT_EQ(stage.Nodes()[1], a);
  stage.AddAt(c, 0);
  EXPECT_EQ(stage.Nodes()[0], c);
  // An index past the end means the top, and c moves instead of being listed twice: c, b, a
  // becomes b, a, c.
  stage.AddAt(c, 99);
  EXPECT_EQ(stage.Nodes().back(), c);
  stage.BringToFront(b);
  EXPECT_EQ(stage.Nodes().back(), b);
  stage.Remove(a);
  EXPECT_FALSE(stage.Contains(a));
  EXPECT_TRUE(stage.Contains(b));
  stage.Remove(a);  // not there: nothing happens
  stage.Add(nullptr);
  EXPECT_EQ(stage.Nodes().size(), 2u);
  EXPECT_FALSE(stage.Contains(nullptr));
}

TEST(StageTree, PlacementScalesThenRotatesThenMoves) {
  DisplayNode node;
  node.SetPlacement(10, 20, 2, 3, 90);
  // (x, y) -> scale (2x, 3y) -> quarter turn clockwise (-3y, 2x) -> moved by (10, 20)
  EXPECT_NEAR(node.matrix.a, 0, 1e-12);
  // a and b say where a unit x step goes: (1, 0) scales to (2, 0) and the turn makes it (0, 2).
  // Likewise (0, 1) becomes (0, 3) and then (-3, 0), which gives c and d. The tolerance is there
  // because a right angle's cosine is not exactly 0 in doubles.
  EXPECT_NEAR(node.matrix.b, 2, 1e-12);
  EXPECT_NEAR(node.matrix.c, -3, 1e-12);
  EXPECT_NEAR(node.matrix.d, 0, 1e-12);
  // The move comes last, so neither the scale nor the turn touches it and it can be compared
  // exactly.
  EXPECT_EQ(node.matrix.tx, 10);
  EXPECT_EQ(node.matrix.ty, 20);
}

TEST(StageComposite, TopNodeWinsAndInvisibleNodesAreAbsent) {
  Stage stage(8, 8);
  stage.background_argb = 0xFF203040;
  auto red = Square(stage, 4, kRed, 0, 0);
  auto blue = Square(stage, 4, kBlue, 2, 2);
  stage.Add(red);
  stage.Add(blue);
  Bitmap frame(8, 8);
  // Red covers 0 to 3 and blue 2 to 5 on both axes, so (0, 0) shows red alone, (3, 3) shows which
  // one is on top, and (7, 7) shows the background.
  CompositeStage(stage, frame);
  EXPECT_EQ(frame.GetPixel32(0, 0), kRed);
  EXPECT_EQ(frame.GetPixel32(3, 3), kBlue);  // overlap: the later node is on top
  EXPECT_EQ(frame.GetPixel32(7, 7), 0xFF203040u);

  stage.BringToFront(red);
  CompositeStage(stage, frame);
  EXPECT_EQ(frame.GetPixel32(3, 3), kRed);

  red->visible = false;
  // The frame is reused, so this also needs compositing to start from the background: red pixels
  // left from the last pass would fail the next check.
  CompositeStage(stage, frame);
  EXPECT_EQ(frame.GetPixel32(0, 0), 0xFF203040u);
  EXPECT_EQ(frame.GetPixel32(3, 3), kBlue);

  blue->bitmap = nullptr;  // an empty pool entry draws nothing
  CompositeStage(stage, frame);
  EXPECT_EQ(frame.GetPixel32(3, 3), 0xFF203040u);
}

TEST(StageComposite, AlphaBlendAndColourTransform) {
  Stage stage(4, 1);
  stage.background_argb = kBlack;
  auto half = Square(stage, 1, kWhite, 0, 0);
  half->alpha = 0.5;
  auto added = Square(stage, 1, 0xFF303030, 1, 0);
  added->blend = BlendMode::Add;
  auto tinted = Square(stage, 1, kWhite, 2, 0);
  tinted->color.green_mul = 0;
  tinted->color.blue_mul = 0;
  auto faded = Square(stage, 1, kWhite, 3, 0);
  faded->alpha = 0.5;
  faded->color.alpha_mul = 0.5;  // the two multiply: a quarter
  for (auto& n : {half, added, tinted, faded}) stage.Add(n);
  auto under = Square(stage, 1, 0xFF101010, 1, 0);
  // It goes in at the bottom so that the Add node at x = 1 has something to add to. On top, this
  // opaque square would hide the sum.
  stage.AddAt(under, 0);
  Bitmap frame(4, 1);
  CompositeStage(stage, frame);
  // Reading blue alone is enough for the pixels checked this way, which are grey. Quarter alpha
  // gives 255 * 0.25 = 63.75, hence the tolerance of 1.
  auto channel = [&](int x) { return static_cast<int>(frame.GetPixel32(x, 0) & 0xFF); };
  EXPECT_NEAR(channel(0), 128, 1);                   // white at half over black
  EXPECT_EQ(frame.GetPixel32(1, 0), 0xFF404040u);    // 0x10 + 0x30
  EXPECT_EQ(frame.GetPixel32(2, 0), kRed);
  EXPECT_NEAR(channel(3), 64, 1);
}

TEST(StageComposite, TextNodesAndSmoothing) {
  Stage stage(120, 40);
  auto field = std::make_shared<TextField>();
  field->text = "Score";
  field->size = 20;
  field->color = 0xFFFFFF;
  auto text = stage.NewTextNode(field);
  text->SetPlacement(10, 5);
  stage.Add(text);
  Bitmap frame(120, 40);
  CompositeStage(stage, frame);
  int lit = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      if ((frame.GetPixel32(x, y) & 0xFF) > 128) {
        ++lit;
        EXPECT_GE(x, 10);
        EXPECT_GE(y, 5);
      }
    }
  // The position checks run only for lit pixels, so a frame without text would pass them all; this
  // count rules that out.
  EXPECT_GT(lit, 30);

  // A half-pixel placement lands whole pixels without smoothing and blends with it.
  Stage soft(3, 1);
  // The square spans x = 0.5 to 1.5. Unsmoothed, pixel 1 takes all of it; smoothed, pixels 0 and 1
  // share it, so pixel 1 stays well below full white.
  auto node = Square(soft, 1, kWhite, 0.5, 0);
  soft.Add(node);
  Bitmap hard_frame(3, 1), soft_frame(3, 1);
  CompositeStage(soft, hard_frame);
  node->smoothing = true;
  CompositeStage(soft, soft_frame);
  EXPECT_EQ(hard_frame.GetPixel32(1, 0), kWhite);
  EXPECT_LT(soft_frame.GetPixel32(1, 0) & 0xFF, 0xC0u);
}

TEST(StageComposite, SameStageGivesTheSamePixels) {
  Stage stage(64, 48);
  auto picture = Bitmap::Create(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) picture->SetPixel32(x, y, 0xFF000000u | (x * 16) << 16 | (y * 16) << 8 | 0x80);
  // Smoothing alternates and the blend mode cycles through three, so six nodes in a row cover each
  // pairing of the two. Alpha climbs from 0.3 to 0.965.
  for (int i = 0; i < 20; ++i) {
    auto node = stage.NewBitmapNode(picture);
    node->SetPlacement(i * 3.3, i * 1.7, 0.5 + i * 0.1, 1.2, i * 17.0);
    node->smoothing = i % 2 == 0;
    node->alpha = 0.3 + 0.035 * i;
    node->blend = i % 3 == 0 ? BlendMode::Add : i % 3 == 1 ? BlendMode::Screen : BlendMode::Normal;
    stage.Add(node);
  }
  Bitmap first(64, 48), second(64, 48);
  CompositeStage(stage, first);
  CompositeStage(stage, second);
  // Rows are compared one at a time, 64 pixels of 4 bytes, so that bytes between a row's end and
  // the stride do not count.
  for (int y = 0; y < 48; ++y)
    ASSERT_EQ(std::memcmp(first.Data() + y * first.Stride(), second.Data() + y * second.Stride(), 64 * 4), 0) << y;
}

namespace {
// What a compositor draws of a node: its bitmap, or a fixed picture for a text node.
std::function<std::shared_ptr<Bitmap>(const DisplayNode&)> Pictures(const std::shared_ptr<Bitmap>& text_picture) {
  // The same text picture is handed to both records, so a text node that was not touched compares
  // as unchanged.
  return [text_picture](const DisplayNode& n) { return n.bitmap ? n.bitmap : n.text ? text_picture : nullptr; };
}
}  // namespace

TEST(ShownFrame, AFrameIsTheSameOnlyWhenNothingDrawnChanged) {
  struct Case {
    const char* change;
    bool same;
    std::function<void(Stage&, std::vector<std::shared_ptr<DisplayNode>>&)> apply;
  };
  // In the changes, n[0] is the red square, n[1] the blue one, n[2] the white one that starts
  // hidden, and n[3] the text node.
  const Case cases[] = {
      {"nothing", true, [](Stage&, auto&) {}},
      {"an invisible node's placement", true, [](Stage&, auto& n) { n[2]->matrix.tx = 5; }},
      {"a node added hidden", true,
       [](Stage& s, auto&) {
         // Hidden by alpha and not by the visible flag, so a record has to leave out both kinds.
         auto hidden = s.NewBitmapNode(Bitmap::Create(2, 2));
         hidden->alpha = 0;
         s.Add(hidden);
       }},
      {"pixels drawn in place", false, [](Stage&, auto& n) { n[0]->bitmap->SetPixel32(0, 0, kBlue); }},
      {"another picture", false, [](Stage&, auto& n) { n[0]->bitmap = Bitmap::Create(4, 4, true, kRed); }},
      {"a move", false, [](Stage&, auto& n) { n[1]->matrix.tx += 1; }},
      {"a scale", false, [](Stage&, auto& n) { n[1]->matrix.a = 2; }},
      {"alpha", false, [](Stage&, auto& n) { n[1]->alpha = 0.5; }},
      {"blend", false, [](Stage&, auto& n) { n[1]->blend = BlendMode::Add; }},
      {"smoothing", false, [](Stage&, auto& n) { n[1]->smoothing = true; }},
      {"colour", false, [](Stage&, auto& n) { n[1]->color.red_mul = 0.5; }},
      {"shown again", false, [](Stage&, auto& n) { n[2]->visible = true; }},
      {"hidden", false, [](Stage&, auto& n) { n[1]->visible = false; }},
      {"order", false, [](Stage& s, auto& n) { s.Add(n[0]); }},
      {"removed", false, [](Stage& s, auto& n) { s.Remove(n[3]); }},
      {"background", false, [](Stage& s, auto&) { s.background_argb = kWhite; }},
      {"stage size", false, [](Stage& s, auto&) { s.SetSize(20, 10); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A new stage for each case keeps one change from leaking into the next.
    Stage stage(10, 10);
    std::vector<std::shared_ptr<DisplayNode>> nodes = {Square(stage, 4, kRed, 0, 0), Square(stage, 3, kBlue, 2, 2),
                                                       Square(stage, 2, kWhite, 1, 1),
                                                       stage.NewTextNode(std::make_shared<TextField>())};
    nodes[2]->visible = false;
    for (const auto& n : nodes) stage.Add(n);
    const auto text_picture = Bitmap::Create(5, 1);
    ShownFrame before, after;
    before.Take(stage, Pictures(text_picture));
    // Four nodes were added, but the invisible one is not recorded.
    ASSERT_EQ(before.Items().size(), 3u);
    // The in-place case keeps the same bitmap object, so a record that compared pointers alone
    // would miss it.
    c.apply(stage, nodes);
    after.Take(stage, Pictures(text_picture));
    EXPECT_EQ(after.Same(before), c.same);
  }
}

TEST(ShownFrame, ARecordKeepsItsPicturesSoNoOtherTakesTheirPlace) {
  Stage stage(10, 10);
  auto node = Square(stage, 4, kRed, 0, 0);
  stage.Add(node);
  ShownFrame before;
  before.Take(stage, Pictures(nullptr));
  // A weak pointer watches the picture without keeping it alive, so once the node lets go only the
  // record can be holding it.
  std::weak_ptr<Bitmap> first = node->bitmap;
  // The page drops its picture and makes a like one, perhaps at the same address.
  node->bitmap = Bitmap::Create(4, 4, true, kRed);
  EXPECT_FALSE(first.expired());
  ShownFrame after;
  after.Take(stage, Pictures(nullptr));
  EXPECT_FALSE(after.Same(before));
}
