/*
 * Checks the shell's buttons, text widgets, box frames, clip pictures and simple drawing by
 * reading back pixels, node placement and the shell's own maps. The art is built in memory from
 * plain rectangles whose colour or position tells which part or frame was drawn, so one pixel is
 * enough to identify it. Button tests set the pointer with Pointer() and then call
 * CheckPressButton once for each step, because a press is an event that the first button to see it
 * uses up. Widgets are kept in maps by id, and clearing them has to take them off the stage too.
 */
#include <cmath>

#include "core/G.h"
#include "core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/ShellFixture.h"
#include "support/ArtFixtures.h"

namespace {

using artfix::ClipOf;

// Colours are written as alpha, red, green, blue. The FF at the front makes them opaque, and the
// comparisons with GetPixel32 include it.
constexpr uint32_t kRed = 0xFFFF0000, kWhite = 0xFFFFFFFF, kBlue = 0xFF0000FF;

ArtFrame RectFrame(double x, double y, double w, double h, uint32_t argb = kRed) {
  return artfix::RectFrame(x, y, w, h, argb);
}

ArtItem Part(const std::string& symbol, const std::string& name) { return artfix::ChildItem(symbol, name); }

// Test art: a frame whose edges are red strips 10 high and whose corners are
// blue, over a white body; clips of many frames; a clip with a labelled frame.
std::shared_ptr<const ArtLibrary> TestArt() {
  ArtPackage p;
  p.symbols.push_back(ClipOf("body", {RectFrame(0, 0, 100, 100, kWhite)}));
  p.symbols.push_back(ClipOf("edge", {RectFrame(0, 0, 100, 10)}));
  // The corners are numbered as on a number pad: 7 top left, 9 top right, 3 bottom right, 1 bottom
  // left. Each square is offset so that its origin is the outer corner point, for example -10, 0
  // for the top right one.
  p.symbols.push_back(ClipOf("corner7", {RectFrame(0, 0, 10, 10, kBlue)}));
  p.symbols.push_back(ClipOf("corner9", {RectFrame(-10, 0, 10, 10, kBlue)}));
  p.symbols.push_back(ClipOf("corner3", {RectFrame(-10, -10, 10, 10, kBlue)}));
  p.symbols.push_back(ClipOf("corner1", {RectFrame(0, -10, 10, 10, kBlue)}));
  ArtFrame box;
  // The corners come after the edges, so they cover the ends of the strips; the frame test expects
  // blue there, not red.
  box.items = {Part("body", "body"), Part("edge", "c8"), Part("edge", "c6"), Part("edge", "c2"), Part("edge", "c4"),
               Part("corner7", "c7"), Part("corner9", "c9"), Part("corner3", "c3"), Part("corner1", "c1")};
  p.symbols.push_back(ClipOf("ui_box", {box}));

  // Frame i of "long" is a 10 x 10 square at x = i, so each picture names its frame.
  std::vector<ArtFrame> many;
  // 300 frames are more than the 200 at which GetMCbmps gives its warning.
  for (int i = 0; i < 300; ++i) many.push_back(RectFrame(i, 0, 10, 10));
  p.symbols.push_back(ClipOf("long", many, {{"bmps", 0}}));
  // Frame 3 is only 2 high while the others are 10. GetMCbmps must stop before it, so it returns
  // the squares at x = 0, 1 and 2, and the one at x = 3 is not reached.
  std::vector<ArtFrame> ending = {RectFrame(0, 0, 10, 10), RectFrame(1, 0, 10, 10), RectFrame(2, 0, 10, 10),
                                  RectFrame(0, 0, 10, 2), RectFrame(3, 0, 10, 10)};
  p.symbols.push_back(ClipOf("ending", ending, {{"bmps", 0}}));
  // The label is on frame 1. Going on past the last frame leads back to frame 0, whose 4 x 4 size
  // differs from the rest, and the sequence ends there with 3 pictures.
  std::vector<ArtFrame> wrapping = {RectFrame(0, 0, 4, 4), RectFrame(0, 0, 10, 10), RectFrame(1, 0, 10, 10),
                                    RectFrame(2, 0, 10, 10)};
  p.symbols.push_back(ClipOf("wrapping", wrapping, {{"bmps", 1}}));
  p.symbols.push_back(ClipOf("mark", {RectFrame(0, 0, 5, 5), RectFrame(5, 10, 20, 30)}, {{"bounds", 1}}));
  return std::make_shared<ArtLibrary>(std::move(p));
}

// Row 5 crosses the 10 high squares, so for "long" the result is the frame number. Returns -1 when
// the row has no red.
int LeftmostRed(const Bitmap& b) {
  for (int x = 0; x < b.Width(); ++x)
    if (b.GetPixel32(x, 5) == kRed) return x;
  return -1;
}

}  // namespace

using ShellWidgets = ShellTest;

TEST_F(ShellWidgets, PressDetection) {
  struct Step {
    int x, y;
    bool down;
  };
  struct Case {
    const char* name;
    // With onPress the button fires in the frame where the pointer goes down on it. Without it, it
    // fires on the release, provided the press began on the button and is lifted there.
    bool onPress, enabled;
    // hitScale widens the hit box around the centre. At 1.3 the 200 wide button reaches from 510
    // to 770, so a press at 520 counts, while one at exactly 510 does not.
    double hitScale, alpha;
    std::vector<Step> steps;
    int fires_at;  // step that returns true, -1 none
    double alpha_after;
    int bricks;
  };
  // The button is 200 x 100, centred on (640, 360): 540..740 x 310..410.
  const Case cases[] = {
      {"press slides on, press style", true, true, 1, 1, {{100, 100, true}, {640, 360, true}, {640, 360, false}}, -1, 1, 0},
      {"press slides on, release style", false, true, 1, 1, {{100, 100, true}, {640, 360, true}, {640, 360, false}}, -1, 1, 0},
      {"lifted outside, release style", false, true, 1, 1, {{640, 360, true}, {900, 360, true}, {900, 360, false}}, -1, 1, 0},
      {"press style fires on the press", true, true, 1, 1, {{640, 360, true}, {640, 360, true}, {640, 360, false}}, 0, 1, 0},
      {"release style fires on the release", false, true, 1, 1, {{640, 360, true}, {650, 370, true}, {650, 370, false}}, 2, 1, 0},
      {"disabled buzzes", true, false, 1, 1, {{640, 360, true}, {640, 360, false}}, -1, 1, 1},
      {"held by the page", false, true, 1, 0.5, {{640, 360, false}}, 0, 1, 0},
      {"10% beyond the left edge at 1.3", true, true, 1.3, 1, {{520, 360, true}}, 0, 0.99, 0},
      {"on the edge of the hit box", true, true, 1.3, 1, {{510, 360, true}}, -1, 1, 0},
  };
  AppShell& a = Boot();
  for (const Case& c : cases) {
    a.ButtonsClear();
    a.AddButtonWithBMP(1, Bitmap::Create(200, 100, true, kRed), Bitmap::Create(200, 100, true, kBlue));
    a.buttons_x[1] = 640;
    a.buttons_y[1] = 360;
    a.PosButton(1);
    // The picture's alpha also marks the button as held. A case that starts at 0.5 with the
    // pointer up over the button is taken as a release and fires at step 0.
    a.buttons_bm[1]->alpha = c.alpha;
    // Without this, a count left by the previous case could keep the first touch of this one from
    // being a new press.
    a.touchcount = 0;
    // The number of plays adds up over all cases, so each case compares with the count at its
    // start.
    const int bricks = Plays("media/sfx_brick_burst.mp3");
    int fired = -1;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      Pointer(c.steps[i].x, c.steps[i].y, c.steps[i].down);
      if (a.CheckPressButton(1, false, c.hitScale, c.enabled, nullptr, true, G::_sfx_click2, c.onPress)) {
        EXPECT_EQ(fired, -1) << c.name << ": fired twice";
        fired = static_cast<int>(i);
      }
    }
    // One more frame with the pointer where it is: a taken release rests the button.
    Pointer(a.touchx, a.touchy, false);
    a.CheckPressButton(1, false, c.hitScale, c.enabled, nullptr, true, G::_sfx_click2, c.onPress);
    EXPECT_EQ(fired, c.fires_at) << c.name;
    // The rest state is compared only where it is expected to be 1; a case with 0.99 skips it.
    if (c.alpha_after == 1) {
      EXPECT_EQ(a.buttons_bm[1]->alpha, 1) << c.name;
      EXPECT_EQ(a.buttons_bm[1]->bitmap, a.buttons_bmp[1]) << c.name;
    }
    EXPECT_EQ(Plays("media/sfx_brick_burst.mp3") - bricks, c.bricks) << c.name;
  }
}

TEST_F(ShellWidgets, APressIsTakenOnce) {
  AppShell& a = Boot();
  for (int id : {1, 2}) {
    a.AddButtonWithBMP(id, Bitmap::Create(200, 100), Bitmap::Create(200, 100));
    a.buttons_x[id] = 640;
    a.buttons_y[id] = 360;
    a.PosButton(id);
  }
  Pointer(640, 360, true);
  // Both buttons lie on the same spot. The first call uses up the press, so the second button must
  // not fire in the same frame.
  EXPECT_TRUE(a.CheckPressButton(1, false, 1, true, nullptr, true, 31, true));
  EXPECT_FALSE(a.CheckPressButton(2, false, 1, true, nullptr, true, 31, true));
  // A disabled button takes the press as well.
  a.buttons_bm[1]->alpha = 1;
  // The pointer goes up and down again to make a fresh press, as the last one has been taken.
  Pointer(640, 360, false);
  Pointer(640, 360, true);
  EXPECT_FALSE(a.CheckPressButton(1, false, 1, false, nullptr, true, 31, true));
  EXPECT_FALSE(a.CheckPressButton(2, false, 1, true, nullptr, true, 31, true));
  // An id that has no button gives false.
  EXPECT_FALSE(a.CheckPressButton(99, false));
}

TEST_F(ShellWidgets, ClearingARangeKeepsWhatLiesBelowIt) {
  AppShell& a = Boot();
  Stage& stage = Runtime::Get().display->GetStage();
  // The ids lie just below the bound, on it, just above it and far above it, to show that the
  // bound itself is cleared as well.
  for (int id : {6998, 6999, 7000, 99999}) {
    a.AddButtonWithBMP(id, Bitmap::Create(4, 4), Bitmap::Create(4, 4));
    a.ShowUIText(id, "t", 0, 0, 0, 50, 20, "c");
  }
  // These copies keep the nodes alive after the maps drop them, so the stage can still be asked
  // about them.
  const auto kept = a.buttons_bm[6998];
  const auto gone = a.buttons_bm[7000];
  a.ButtonsClear(6999);
  a.UITextClear(6999);
  EXPECT_EQ(a.buttons_bm.size(), 1u);
  EXPECT_TRUE(a.buttons_bm.count(6998));
  EXPECT_EQ(a.buttons_bmp.size(), 1u);
  EXPECT_EQ(a.buttons_on_bmp.size(), 1u);
  EXPECT_EQ(a.ui_texts.size(), 1u);
  EXPECT_TRUE(stage.Contains(kept));
  EXPECT_FALSE(stage.Contains(gone));
  a.ButtonsClear();
  EXPECT_TRUE(a.buttons_bm.empty());
  EXPECT_FALSE(stage.Contains(kept));
}

TEST_F(ShellWidgets, ATextWidgetIsMadeOnce) {
  AppShell& a = Boot();
  a.ShowUIText(3, "first", 0, 100, 200, 300, 40, "l");
  // An id already in use keeps its first text, colour and place; a caller that wants new text has
  // to clear the widget or change the node.
  a.ShowUIText(3, "second", 0xFFFFFF, 0, 0, 10, 10, "c");
  const auto& node = *a.ui_texts[3];
  EXPECT_EQ(node.text->text, "first");
  EXPECT_DOUBLE_EQ(node.matrix.tx, 100);
  // The text is centred vertically in its box for both alignments: 200 + 40 / 2 = 220. With "c" it
  // is also centred across, at 100 + 300 / 2 = 250.
  EXPECT_NEAR(node.matrix.ty + AppShell::DisplayedHeight(node) / 2, 220, 1e-9);
  a.ShowUIText(4, "centred", 0, 100, 200, 300, 40, "c");
  EXPECT_NEAR(a.ui_texts[4]->matrix.tx + AppShell::DisplayedWidth(*a.ui_texts[4]) / 2, 250, 1e-9);
}

TEST_F(ShellWidgets, LoadingTextCentredOnTheStage) {
  AppShell& a = Boot();
  a.ShowLoading();
  const auto first = a.loadingtext;
  a.loadingtext->visible = false;
  a.ShowLoading();
  // The second call must show the hidden node again and not add another to the stage.
  ASSERT_EQ(a.loadingtext, first);
  const DisplayNode& n = *a.loadingtext;
  EXPECT_TRUE(n.visible);
  EXPECT_EQ(n.text->text, "Loading... ");
  EXPECT_NEAR(n.matrix.tx + AppShell::DisplayedWidth(n) / 2, 640, 1e-9);
  EXPECT_NEAR(n.matrix.ty + AppShell::DisplayedHeight(n) / 2, 360, 1e-9);
  EXPECT_LE(AppShell::DisplayedWidth(n), 1280 * 0.35);
}

TEST_F(ShellWidgets, FrameEdgeFollowsTheStageHeight) {
  const struct {
    // Both edges equal 2.5% of the height rounded up: 720 gives 18, and 601 gives 15.025 and so
    // 16.
    int height;
    int edge;
  } cases[] = {{720, 18}, {601, 16}};
  for (const auto& c : cases) {
    ShellSetup s;
    s.width = 1000;
    s.height = c.height;
    AppShell& a = Boot(s, TestArt());
    a.GenBoxBmp(300, 200);
    const Bitmap& b = *a.box_bmp;
    // Counts red pixels down from the top at the middle of the box, clear of the corners. The
    // limit of 200 is the height of the box.
    int red = 0;
    while (red < 200 && b.GetPixel32(150, red) == kRed) ++red;
    EXPECT_EQ(red, c.edge) << c.height;
    EXPECT_EQ(b.GetPixel32(150, c.edge), kWhite) << c.height;
    // Right edge runs down inside the box; corners are scaled like the edges.
    EXPECT_EQ(b.GetPixel32(299 - (c.edge - 1), 100), kRed) << c.height;
    EXPECT_EQ(b.GetPixel32(299 - c.edge, 100), kWhite) << c.height;
    EXPECT_EQ(b.GetPixel32(100, 199 - (c.edge - 1)), kRed) << c.height;
    EXPECT_EQ(b.GetPixel32(c.edge - 1, 100), kRed) << c.height;
    // The last blue pixel on the diagonal and the first white one after it show that the corner is
    // as large as the edge is thick.
    EXPECT_EQ(b.GetPixel32(c.edge - 1, c.edge - 1), kBlue) << c.height;
    EXPECT_EQ(b.GetPixel32(c.edge, c.edge), kWhite) << c.height;
    EXPECT_EQ(b.GetPixel32(299 - (c.edge - 1), 199 - (c.edge - 1)), kBlue) << c.height;
    Shutdown();
  }
}

TEST_F(ShellWidgets, FrameSequences) {
  const struct {
    const char* clip;
    // -1 keeps each frame, 1 the odd ones and 0 the even ones. The limit counts frames passed, not
    // pictures kept: frames 0 to 200 give 201, 100 and 101 pictures, and the warning comes each
    // time.
    int mod;
    size_t pictures;
    int first_x, last_x;
    bool warned;
  } cases[] = {
      {"long", -1, 201, 0, 200, true},
      {"long", 1, 100, 1, 199, true},
      {"long", 0, 101, 0, 200, true},
      {"ending", -1, 3, 0, 2, false},
      {"wrapping", -1, 3, 0, 2, false},
  };
  AppShell& a = Boot({}, TestArt());
  for (const auto& c : cases) {
    // A warning from an earlier case would otherwise be found again.
    traces.clear();
    auto clip = a.art->Make(c.clip);
    a.store_mod_2 = c.mod;
    const auto pictures = a.GetMCbmps(*clip, "bmps", Matrix{}, 320, 12);
    // Asserted, because front() and back() need at least one picture.
    ASSERT_EQ(pictures.size(), c.pictures) << c.clip << " " << c.mod;
    EXPECT_EQ(LeftmostRed(*pictures.front()), c.first_x) << c.clip;
    EXPECT_EQ(LeftmostRed(*pictures.back()), c.last_x) << c.clip;
    EXPECT_EQ(Traced("WARNING!!! more than 200 frames generated!!!  long"), c.warned) << c.clip;
  }
  // The setting stays on the shell between calls, so the value of the last case is undone first.
  a.store_mod_2 = -1;
  auto clip = a.art->Make("ending");
  auto overlay = a.art->Make("mark");
  const auto both = a.GetMCbmps(*clip, "bmps", Matrix{}, 40, 12, overlay.get());
  // The overlay doubles the count: 3 pictures without it, 6 with it.
  EXPECT_EQ(both.size(), 6u);
}

TEST_F(ShellWidgets, BoundsAtALabelWithTheClipsOwnPlacement) {
  AppShell& a = Boot({}, TestArt());
  auto clip = a.art->Make("mark");
  clip->SetScale(2);
  clip->SetX(100);
  clip->SetY(50);
  // The labelled frame's 20 x 30 rectangle at (5, 10) goes through scale and then offset: 5 * 2 +
  // 100 = 110, 10 * 2 + 50 = 70, and the size becomes 40 x 60.
  EXPECT_EQ(a.GetMCbounds(*clip), (ArtRect{110, 70, 40, 60}));
  EXPECT_EQ(clip->CurrentFrame(), 1);
}

TEST_F(ShellWidgets, RectangleOutlineAndFill) {
  AppShell& a = Boot();
  Bitmap outline(20, 20);
  a.DrawRect(outline, 2, 2, 10, 10, 0xFF0000, 1);
  EXPECT_EQ(outline.GetPixel32(2, 2), kRed);
  // The outline includes the far side: a width of 10 from x = 2 puts it on column 12, and column
  // 13 stays empty.
  EXPECT_EQ(outline.GetPixel32(12, 7), kRed);
  EXPECT_EQ(outline.GetPixel32(7, 7), 0u);
  EXPECT_EQ(outline.GetPixel32(13, 7), 0u);
  Bitmap filled(20, 20);
  // The last argument adds a fill, given without alpha; the pixel still comes out opaque.
  a.DrawRect(filled, 2, 2, 10, 10, 0xFF0000, 1, 0x0000FF);
  EXPECT_EQ(filled.GetPixel32(7, 7), kBlue);
}

TEST_F(ShellWidgets, GlowPulsesOverItsButton) {
  const struct {
    // One pulse lasts 1500 ms: full at 0, gone at 750, full again at 1500. At 375 a limit of 0.4
    // gives half, 0.2, but a limit of 1 gives 0.125, so alpha is not simply proportional to the
    // limit.
    int64_t t;
    double max, alpha;
  } cases[] = {{0, 0.4, 0.4}, {375, 0.4, 0.2}, {375, 1, 0.125}, {750, 0.4, 0}, {1500, 1, 1}};
  AppShell& a = Boot();
  Stage& stage = Runtime::Get().display->GetStage();
  auto button = stage.NewBitmapNode(Bitmap::Create(10, 10));
  button->SetPlacement(30, 40);
  auto glow = stage.NewBitmapNode(Bitmap::Create(10, 10));
  for (const auto& c : cases) {
    // Advance takes a step and not a time, so the difference to the wanted time is passed. The
    // cases are in rising order so that the step is never negative.
    platform->clock().Advance(static_cast<double>(c.t - platform->clock().Milliseconds()));
    a.BlinkButton(glow, button, 0, c.max);
    EXPECT_NEAR(glow->alpha, c.alpha, 1e-9) << c.t;
  }
  EXPECT_EQ(glow->blend, BlendMode::Add);
  EXPECT_DOUBLE_EQ(glow->matrix.tx, 30);
  EXPECT_DOUBLE_EQ(glow->matrix.ty, 40);
  EXPECT_EQ(stage.Nodes().back(), glow);
}
