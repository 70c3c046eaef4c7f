// The first-run introduction over the game map: its dimmers and their holes,
// the steps' texts, Next, and FIGHT as the one way out.
#include <gtest/gtest.h>

#include <algorithm>

#include "MapFixture.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"

namespace {

constexpr int kWaiting = 3000, kNext = 4000, kFinger = 5000;
constexpr int kFight = GameMapState::kFightId;
const std::string kReborn = G_Assets::ClipPath(G::SfxClipMember(G::sfxReborn));

}  // namespace

class Intro : public MapTest {
 protected:
  // The map after the guided first run, the introduction not yet done; no frame run.
  void Start(const ShellSetup& setup = {}) {
    Boot(setup);
    Frames(kIdleFrames);
    Progress(0, {{C::mode_duel, 4}, {C::mode_mission, 1}});
    Global::intro_done = false;
    app->SetPage(AppShell::c_gamemap);
  }
  // Frames until step `step`'s dimmer stands (at most 10).
  void UntilDimmer(int step) {
    for (int k = 0; k < 10 && !app->ui_bm.count(kWaiting + step); ++k) Frame();
    ASSERT_TRUE(app->ui_bm.count(kWaiting + step));
  }
  // Alpha of the dimmer of `step` under the centre of the act-0 icon of `mode`.
  int AlphaOver(int step, int mode) {
    const DisplayNode& icon = *app->icon_bms.at(mode);
    const double cx = icon.matrix.tx + AppShell::DisplayedWidth(icon) / 2;
    const double cy = icon.matrix.ty + AppShell::DisplayedHeight(icon) / 2;
    return app->ui_bmp.at(kWaiting + step)->GetPixel32(static_cast<int>(cx / 2), static_cast<int>(cy / 2)) >> 24;
  }
  void PressNext() {
    Press(kNext);
    Frame();
    Pointer(0, 0, false);
    Frame();
  }
};

TEST_F(Intro, DimsEvenlyUntilTheIconsExistThenCutsTheDuelHole) {
  Start();
  Frame();  // the frame that builds the act pictures
  EXPECT_EQ(app->intro, 1);
  ASSERT_TRUE(app->ui_bm.count(kWaiting));
  const DisplayNode& waiting = *app->ui_bm[kWaiting];
  EXPECT_TRUE(Visible(app->ui_bm[kWaiting]));
  EXPECT_DOUBLE_EQ(waiting.matrix.a, 2);
  EXPECT_DOUBLE_EQ(waiting.alpha, 0.6);
  EXPECT_EQ(waiting.bitmap->Width(), 640);
  EXPECT_EQ(waiting.bitmap->GetPixel32(320, 162), 0xFF000000u);
  EXPECT_FALSE(app->ui_bm.count(kWaiting + 1));
  for (int k = 0; k < 10 && !app->ui_bm.count(kWaiting + 1); ++k) {
    EXPECT_TRUE(app->ui_bm.count(kWaiting)) << k;
    Frame();
  }
  ASSERT_TRUE(app->ui_bm.count(kWaiting + 1));
  // The waiting dimmer leaves on the frame whose icons are drawn.
  EXPECT_FALSE(app->ui_bm.count(kWaiting));
  EXPECT_EQ(AlphaOver(1, C::mode_duel), 0);
  EXPECT_EQ(AlphaOver(1, C::mode_mission), 255);
  EXPECT_EQ(app->ui_bmp[kWaiting + 1]->GetPixel32(0, 0), 0xFF000000u);
  // The choice is held on the first mission stage of act 0.
  EXPECT_EQ(app->icon_chosen, C::mode_mission);
  EXPECT_EQ(app->icon_stage_chosen, 0);
}

TEST_F(Intro, NextMovesThroughTheStepsWithOneDimmerAndOneSoundEach) {
  Start();
  UntilDimmer(1);
  const int reborn = Plays(kReborn);
  EXPECT_GE(reborn, 1);
  Frames(3);
  EXPECT_EQ(Plays(kReborn), reborn);
  ASSERT_TRUE(app->ui_texts.count(kWaiting + 1));
  EXPECT_EQ(app->ui_texts[kWaiting + 1]->text->text,
            "Congratulations!\nYou have just completed\nthe Duel Mode of Act 1.");
  PressNext();
  EXPECT_EQ(app->intro, 2);
  // Step 1's dimmer and text are gone before step 2's stand.
  EXPECT_FALSE(app->ui_bm.count(kWaiting + 1));
  EXPECT_FALSE(app->ui_texts.count(kWaiting + 1));
  ASSERT_TRUE(app->ui_bm.count(kWaiting + 2));
  EXPECT_EQ(Plays(kReborn), reborn + 1);
  for (const int mode : {C::mode_battle, C::mode_training, C::mode_story}) EXPECT_EQ(AlphaOver(2, mode), 0) << mode;
  EXPECT_EQ(AlphaOver(2, C::mode_duel), 255);
  EXPECT_EQ(app->ui_texts.at(kWaiting + 2)->text->text,
            "Other game modes will\nbe unlocked as you\ncleared more stages.");
  PressNext();
  EXPECT_EQ(app->intro, 3);
  EXPECT_EQ(Plays(kReborn), reborn + 2);
  EXPECT_EQ(AlphaOver(3, C::mode_mission), 0);
  EXPECT_FALSE(app->buttons_bm.at(kNext)->visible);
  // Step 3's text in the box, black, between the preview and FIGHT.
  const DisplayNode& text = *app->ui_texts.at(kWaiting + 3);
  EXPECT_EQ(text.text->text, "Now you can tap on this button\nto enter the Mission mode");
  EXPECT_EQ(text.text->color, 0x000000u);
  ASSERT_TRUE(app->box_content_bm);
  EXPECT_GE(text.matrix.ty, app->box_content_bm->matrix.ty + AppShell::DisplayedHeight(*app->box_content_bm));
  EXPECT_LE(text.matrix.ty + AppShell::DisplayedHeight(text), app->buttons_bm.at(kFight)->matrix.ty);
  // The finger points at FIGHT from its left, above the dimmer.
  ASSERT_TRUE(app->ui_bm.count(kFinger));
  const DisplayNode& fight = *app->buttons_bm.at(kFight);
  const auto& nodes = Runtime::Get().display->GetStage().Nodes();
  auto depth = [&](const std::shared_ptr<DisplayNode>& n) { return std::find(nodes.begin(), nodes.end(), n) - nodes.begin(); };
  EXPECT_GT(depth(app->buttons_bm.at(kFight)), depth(app->ui_bm.at(kWaiting + 3)));
  EXPECT_GT(depth(app->ui_bm.at(kFinger)), depth(app->buttons_bm.at(kFight)));
  EXPECT_LT(app->ui_bm[kFinger]->matrix.tx, fight.matrix.tx);
}

TEST_F(Intro, OnlyNextAndInStepThreeFightTakeTaps) {
  Start();
  UntilDimmer(1);
  const double fx = app->buttons_x.at(kFight), fy = app->buttons_y.at(kFight);
  const std::pair<double, double> duel = IconCentre(0, C::mode_duel);
  // Next stands where FIGHT will: the box's title and a spot on the map instead.
  const std::pair<double, double> title{fx, app->box_bm->matrix.ty + 0.095 * app->box_bmp->Height()};
  for (const auto& [x, y] : {duel, title, std::pair<double, double>{200, 300}}) {
    Tap(x, y);
    EXPECT_EQ(app->intro, 1);
    EXPECT_EQ(app->page, AppShell::c_gamemap);
    EXPECT_EQ(app->icon_chosen, C::mode_mission);
  }
  PressNext();
  PressNext();
  ASSERT_EQ(app->intro, 3);
  Tap(duel.first, duel.second);
  EXPECT_EQ(app->icon_chosen, C::mode_mission);
  Pointer(static_cast<int>(fx), static_cast<int>(fy), true);
  Frame();
  EXPECT_EQ(app->page, AppShell::c_gamesetup);
  EXPECT_EQ(Global::playing_mode, C::mode_mission);
  EXPECT_EQ(Global::playing_round, 0);
  // Leaving the map takes the introduction's widgets with it.
  EXPECT_FALSE(app->ui_bm.count(kWaiting + 3));
  EXPECT_FALSE(app->buttons_bm.count(kNext));
}

TEST_F(Intro, StartingTheMatchEndsTheIntroduction) {
  Start();
  UntilDimmer(1);
  PressNext();
  PressNext();
  Press(kFight);
  Frame();
  Pointer(0, 0, false);
  ASSERT_EQ(app->page, AppShell::c_gamesetup);
  Frame();  // the setup's first frame: the one hero in its slot, FIGHT shown
  EXPECT_GT(app->intro, 0);
  Press(300);
  Frame();
  Pointer(0, 0, false);
  EXPECT_EQ(app->page, AppShell::c_to_play);
  EXPECT_EQ(app->intro, 0);
  EXPECT_TRUE(Global::intro_done);
  EXPECT_TRUE(FlushedValue("intro_done"));
}

TEST_F(Intro, TheStepThreeHintStandsInTheBoxOverNoButton) {
  // At 1280 x 720, 4:3 and on a wide phone, in both languages: inside the
  // box's frame and its width, clear of the top and bottom bars' buttons, of
  // the stage buttons, the preview and FIGHT, and a line a player reads.
  for (const StageSize size : kLayoutSizes) {
    for (const char* lang : {"en", "b5"}) {
      SCOPED_TRACE(size.Name() + " " + lang);
      Shutdown();
      Start(size.Setup());
      app->SetLang(lang);
      UntilDimmer(1);
      Frame();
      PressNext();
      PressNext();
      ASSERT_EQ(app->intro, 3);
      Frames(3);
      ASSERT_TRUE(app->ui_texts.count(kWaiting + 3));
      const DisplayNode& text = *app->ui_texts.at(kWaiting + 3);
      const double x0 = text.matrix.tx, y0 = text.matrix.ty;
      const double x1 = x0 + AppShell::DisplayedWidth(text), y1 = y0 + AppShell::DisplayedHeight(text);
      const DisplayNode& box = *app->box_bm;
      const double e = app->BoxFrameWidth();
      EXPECT_GE(x0, box.matrix.tx + e);
      EXPECT_LE(x1, box.matrix.tx + app->box_bmp->Width() - e);
      for (const auto& [id, button] : app->buttons_bm) {
        if (!button || !button->visible || !button->bitmap) continue;
        const double bx = button->matrix.tx, by = button->matrix.ty;
        const bool apart = bx >= x1 || bx + AppShell::DisplayedWidth(*button) <= x0 || by >= y1 ||
                           by + AppShell::DisplayedHeight(*button) <= y0;
        EXPECT_TRUE(apart) << "over button " << id;
      }
      ASSERT_TRUE(app->box_content_bm);
      EXPECT_GE(y0, app->box_content_bm->matrix.ty + AppShell::DisplayedHeight(*app->box_content_bm));
      EXPECT_GT(text.text->size, 0.025 * app->stageH) << "a line a player reads";
    }
  }
}

TEST_F(Intro, TheStripUnderTheBottomBorderIsBlackWithoutTheBanner) {
  // The map keeps the banner's strip under its bottom border; the introduction
  // draws no banner there, so the strip is as black as the border, at 16:9 and
  // on the narrowest stage (4:3).
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{1280, 720}, Size{1024, 768}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Shutdown();
    ShellSetup setup;
    setup.width = size.w;
    setup.height = size.h;
    Start(setup);
    UntilDimmer(1);
    Frames(3);
    ASSERT_LT(app->stageH, size.h) << "the map keeps room for the banner";
    Bitmap shot(size.w, size.h, false, 0xFF808080);
    CompositeStage(Runtime::Get().display->GetStage(), shot);
    int lit = 0;
    for (int y = static_cast<int>(app->stageH - app->gamemap_border_h) + 1; y < size.h; ++y)
      for (int x = 0; x < size.w; x += 4) lit += (shot.GetPixel32(x, y) & 0xFFFFFF) > 0x0A0A0A;
    // Only the dimmed bottom row (dots, title, arrows, buttons) is lit above
    // stageH; nothing at all below it.
    for (int y = app->stageH; y < size.h; ++y)
      for (int x = 0; x < size.w; ++x) ASSERT_EQ(shot.GetPixel32(x, y), 0xFF000000u) << x << ", " << y;
    EXPECT_GT(lit, 0);
  }
}
