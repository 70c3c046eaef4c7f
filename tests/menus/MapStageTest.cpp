// The stage box's lower half: stage buttons and their ticks, the preview or
// the stage's lock message, and the caption under the preview.
#include <gtest/gtest.h>

#include <cmath>

#include "MapFixture.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "data/SaveValue.h"

namespace {

using Gl = Global;
// Stage k's button in buttons_bm and its tick in ui_bm share the id kFirst + k, with k counted
// from 0.
constexpr int kFirst = GameMapState::kStageButtonId;
const std::string kBrick = G_Assets::ClipPath("sfx_brick_burst");

}  // namespace

// Boots the map through MapTest, then bends the global stage table to the case at hand, so that
// button layout and looks can be tested with stage counts the real table need not have.
class MapStage : public MapTest {
 protected:
  // Mode `mode` of act 1 given `n` stages (copies of its first), `open` of them open, and chosen.
  void ModeWith(int mode, int n, int open, int stage = 0) {
    auto& rows = Gl::stage_setting[1][mode];
    // A copy, not a reference: assign below replaces the elements of the same vector, so its
    // source value must not live in there. at(0) throws if the mode has no stage in act 1.
    const StageRow first = rows.at(0);
    rows.assign(n, first);
    // -1 means no unlock condition, which leaves the open count alone to decide which buttons are
    // locked.
    for (auto& r : rows) r.unlock_mode = -1;
    Gl::stages[1][mode] = open;
    app->ChooseOnMap(1, mode, stage);
    Frames(2);
  }
  DisplayNode* Button(int k) { return AppShell::Widget(app->buttons_bm, kFirst + k); }
  DisplayNode* TickOf(int k) { return AppShell::Widget(app->ui_bm, kFirst + k); }
  // The placeholder lets a missing caption fail a comparison with a readable text instead of
  // dereferencing null.
  std::string Caption() { return app->box_content_text ? app->box_content_text->text->text : "(none)"; }
};

TEST_F(MapStage, ButtonsStandThreeOrFourARow) {
  struct Case {
    int n;
    bool four;
  };
  // Twelve divides by both three and four and takes rows of four. Each count boots a new shell,
  // paired with the Shutdown at the end of the loop.
  for (const Case c : {Case{6, false}, Case{8, true}, Case{9, false}, Case{12, true}, Case{16, true}, Case{5, false}}) {
    SCOPED_TRACE(c.n);
    OnMap(1, {});
    ModeWith(C::mode_duel, c.n, c.n);
    const double bx = app->box_bm->matrix.tx, by = app->box_bm->matrix.ty;
    const double bw = app->box_bmp->Width(), bh = app->box_bmp->Height();
    // The tick is picture 46, so the list must reach at least that far.
    ASSERT_GT(app->box_stage_icons_bmps.size(), 46u);
    const double w = app->box_stage_icons_bmps[0]->Width(), h = app->box_stage_icons_bmps[0]->Height();
    // The picture is 0.246666 of the box wide (rounded up).
    EXPECT_NEAR(w, 0.246666 * bw, 1);
    // Four in a row need narrower buttons: 195 / 246.6666 is about 0.79, which turns a width of
    // 0.246666 of the box into 0.195.
    const double s = c.four ? 195 / 246.6666 : 1;
    for (int k = 0; k < c.n; ++k) {
      SCOPED_TRACE(k);
      ASSERT_TRUE(Button(k) && Visible(app->buttons_bm[kFirst + k]));
      // Button 5 is in column 2 of row 1 with three a row, but in column 1 of row 1 with four.
      const int per_row = c.four ? 4 : 3, col = k % per_row, row = k / per_row;
      // Offsets are shares of the box, so they hold at any box size. With four a row the last
      // button starts at 0.08 + 3 * 0.215 = 0.725 and ends at 0.92, leaving the same 0.08 margin
      // as on the left.
      const double cx = c.four ? bx + bw * (0.08 + col * 0.215) + w * s / 2 : bx + bw * (0.095 + col * 0.276666) + w / 2;
      // Rows are 1.1 button heights apart; with four a row that step shrinks by s along with the
      // buttons.
      const double cy = c.four ? by + bh * 0.15 + h * 1.1 * row * s + h * s / 2 : by + bh * 0.145 + h * 1.1 * row + h / 2;
      EXPECT_NEAR(Button(k)->matrix.tx + w * s / 2, cx, 1e-6);
      EXPECT_NEAR(Button(k)->matrix.ty + h * s / 2, cy, 1e-6);
      EXPECT_NEAR(Button(k)->matrix.a, s, 1e-9);
    }
    // The button after the last stage may be absent or merely hidden; both are accepted.
    EXPECT_FALSE(Button(c.n) && Button(c.n)->visible);
    Shutdown();
  }
}

TEST_F(MapStage, ClearedStagesShowTicksAndLockedOnesTheLock) {
  OnMap(1, {});
  ModeWith(C::mode_duel, 5, 3, 2);
  // Picture 0 is the lock, k + 2 the open look of stage k, k + 24 its chosen look and 46 the tick.
  const auto& pics = app->box_stage_icons_bmps;
  EXPECT_EQ(Button(0)->bitmap, pics[2]);
  EXPECT_EQ(Button(1)->bitmap, pics[3]);
  EXPECT_EQ(Button(2)->bitmap, pics[24 + 2]);  // chosen
  EXPECT_EQ(Button(3)->bitmap, pics[0]);
  EXPECT_EQ(Button(4)->bitmap, pics[0]);
  // The last open stage is not yet cleared, so three open stages give ticks on 0 and 1 only.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(TickOf(k)->visible, k < 2) << k;
  EXPECT_EQ(TickOf(0)->bitmap, pics[46]);
  // A tap on a locked stage only plays the refusal sound.
  const int bricks = Plays(kBrick);
  Tap(app->buttons_x[kFirst + 3], app->buttons_y[kFirst + 3]);
  EXPECT_EQ(Plays(kBrick), bricks + 1);
  // The refused tap must leave the earlier choice in place.
  EXPECT_EQ(app->icon_stage_chosen, 2);
  EXPECT_EQ(Button(3)->bitmap, pics[0]);
  // An open one is chosen, with the playing fields.
  Tap(app->buttons_x[kFirst + 1], app->buttons_y[kFirst + 1]);
  EXPECT_EQ(app->icon_stage_chosen, 1);
  EXPECT_EQ(app->playing_round, 1);
  EXPECT_EQ(Button(1)->bitmap, pics[24 + 1]);
  // Choosing stage 1 also has to put stage 2 back from its chosen look to its open one.
  EXPECT_EQ(Button(2)->bitmap, pics[2 + 2]);
  // No button takes a tap while a message waits.
  app->AddAlert("wait");
  Tap(app->buttons_x[kFirst], app->buttons_y[kFirst]);
  EXPECT_EQ(app->icon_stage_chosen, 1);
}

TEST_F(MapStage, AModeWithFewerStagesHidesTheOthers) {
  OnMap(1, {});
  ModeWith(C::mode_duel, 8, 8);
  ASSERT_TRUE(Button(7) && Button(7)->visible);
  // The eight duel buttons still exist after the change of mode, so the surplus ones must be
  // hidden explicitly or they would remain on the box.
  ModeWith(C::mode_mission, 3, 3);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Button(k)->visible, k < 3);
    EXPECT_EQ(TickOf(k)->visible, k < 2);
  }
  // A mode without buttons hides them all.
  ModeWith(C::mode_training, 1, 1);
  // Training has a stage here but shows no stage buttons at all.
  for (int k = 0; k < 8; ++k) EXPECT_FALSE(Button(k)->visible) << k;
}

TEST_F(MapStage, AStageWaitingForItsConditionSaysWhatOpensIt) {
  // As the act-1 store holds it: duel 3, mission 1, vs 2 open.
  OnMap(1, {{C::mode_duel, 3}, {C::mode_mission, 1}, {C::mode_vs, 2}});
  const StageRow* third = Gl::StageRowAt(1, C::mode_duel, 2);
  ASSERT_TRUE(third);
  // The message below is built from this condition, so a changed stage table fails here first and
  // not as a puzzling caption.
  ASSERT_EQ(third->unlock_mode, C::mode_battle);
  ASSERT_EQ(third->unlock_count, 1);
  app->ChooseOnMap(1, C::mode_duel, 2);
  Frames(2);
  EXPECT_EQ(Caption(), "This stage is locked until stage 1 of Battle is cleared.");
  EXPECT_FALSE(app->box_content_bm);
  EXPECT_TRUE(app->box_content_text->text->word_wrap);
  // With no preview, the message takes its place and starts at the same top edge.
  EXPECT_NEAR(app->box_content_text->matrix.ty, app->gamemap.content_top, 1e-9);
  // The first stage of a mode names the mode.
  Gl::stage_setting[1][C::mode_duel][0].unlock_mode = C::mode_battle;
  // Stage 0 counts as cleared with three duels open, yet the message still appears: the condition
  // is judged apart from the open count.
  Gl::stage_setting[1][C::mode_duel][0].unlock_count = 1;
  Tap(app->buttons_x[kFirst], app->buttons_y[kFirst]);
  Frame();
  EXPECT_EQ(Caption(), "Duel is locked until stage 1 of Battle is cleared.");
}

TEST_F(MapStage, PreviewShowsTheSnapshotWithLevelAndCleared) {
  OnMap(1, {{C::mode_duel, 3}, {C::mode_mission, 1}, {C::mode_vs, 2}});
  // Stage 1 is cleared, since three are open; the orange word looked for below depends on that.
  app->ChooseOnMap(1, C::mode_duel, 1);
  Frames(2);
  EXPECT_EQ(Gl::playing_bg, "forest_night_ex");
  ASSERT_TRUE(app->box_content_bm && app->box_content_bmp);
  const double bw = app->box_bmp->Width();
  const auto first = app->box_content_bmp;
  const Bitmap& p = *first;
  EXPECT_EQ(p.Width(), static_cast<int>(0.8 * bw));
  // The preview's width is cut to whole pixels, so its centre may be off by up to half a pixel.
  EXPECT_NEAR(app->box_content_bm->matrix.tx + p.Width() / 2.0, app->box_bm->matrix.tx + bw / 2, 0.5);
  EXPECT_NEAR(app->box_content_bm->matrix.ty, app->gamemap.content_top, 1e-9);
  // Its bottom leaves a gap of a tenth of a button above FIGHT.
  const double h = app->box_stage_icons_bmps[0]->Height();
  EXPECT_LE(app->box_content_bm->matrix.ty + p.Height(), app->buttons_bm[GameMapState::kFightId]->matrix.ty - 0.1 * h + 1);
  // "Cleared" in orange at the top right.
  int orange = 0;
  // Only the right half of the top quarter is searched. A pixel counts with red above 220, green
  // from 71 to 139 and blue below 60, so smoothed letter edges may drop out without failing the
  // test.
  for (int y = 0; y < p.Height() / 4; ++y)
    for (int x = p.Width() / 2; x < p.Width(); ++x) {
      const uint32_t c = p.GetPixel32(x, y);
      orange += ((c >> 16) & 255) > 220 && ((c >> 8) & 255) > 70 && ((c >> 8) & 255) < 140 && (c & 255) < 60;
    }
  EXPECT_GT(orange, 10);
  // Another stage, another preview.
  Tap(app->buttons_x[kFirst], app->buttons_y[kFirst]);
  EXPECT_EQ(app->icon_stage_chosen, 0);
  ASSERT_TRUE(app->box_content_bmp);
  // This compares the picture objects, not their pixels: a new choice must replace the preview.
  EXPECT_NE(app->box_content_bmp, first);
}

TEST_F(MapStage, NoSnapshotGivesNoPreviewAndNoCaption) {
  OnMap(1, {{C::mode_training, 1}});
  // Without a date there is no wait to count down, so only the emptied snapshots can account for
  // the missing preview; the caption goes with it.
  Gl::training_date.reset();
  G::bg_snapshot.clear();
  app->ChooseOnMap(1, C::mode_training, 0);
  Frames(3);
  EXPECT_FALSE(app->box_content_bm);
  EXPECT_FALSE(app->box_content_text);
}

TEST_F(MapStage, TrainingCaptionCountsDownTheWait) {
  struct Case {
    // Seconds left to wait. For 0 the date is set half a second in the past, so the wait is over.
    double left_s;
    const char* text;
  };
  // Hours appear from 3600 seconds on: 14399 is 3 h 59 min 59 s, while 3599 shows minutes and
  // seconds only. Minutes keep two digits, as 65 gives 01:05.
  const Case cases[] = {
      {14399, "LOCKED\n3:59:59 to wait"}, {3600, "LOCKED\n1:00:00 to wait"}, {3599, "LOCKED\n59:59 to wait"},
      {65, "LOCKED\n01:05 to wait"},      {0, "Fight to get 3 cards\nand 3x experience"},
  };
  OnMap(1, {{C::mode_training, 1}});
  app->ChooseOnMap(1, C::mode_training, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Half a second more, so that the whole seconds left are those of the case.
    Gl::training_date = savevalue::EpochToLocal(savevalue::NowEpoch() + c.left_s * 1000 + (c.left_s > 0 ? 500 : -500));
    Frame();
    EXPECT_EQ(Caption(), c.text);
    ASSERT_TRUE(app->box_content_bm);
    // The caption may fill at most 0.85 of the box width, with one pixel allowed for rounding.
    EXPECT_LE(AppShell::DisplayedWidth(*app->box_content_text), 0.85 * app->box_bmp->Width() + 1);
  }
}

TEST_F(MapStage, TournamentCaptionCountsBothSides) {
  OnMap(1, {{C::mode_tournament, 1}, {C::mode_battle, 3}});
  app->ChooseOnMap(1, C::mode_tournament, 0);
  Frames(2);
  const StageRow* row = Gl::StageRowAt(1, C::mode_tournament, 0);
  ASSERT_TRUE(row);
  // A locked stage would show its message and no preview, so a failure prints the caption, the
  // condition and the background to tell the causes apart.
  ASSERT_TRUE(app->box_content_bm) << Caption() << " " << row->unlock_mode << " " << Gl::playing_bg;
  // The player's side comes first. Both numbers are read from the stage row, so the test holds
  // when the table's line-ups change.
  EXPECT_EQ(Caption(), std::to_string(row->hero_count) + " vs " + std::to_string(row->lineup.size()));
  // The caption sits under the preview.
  EXPECT_NEAR(app->box_content_text->matrix.ty,
              app->box_content_bm->matrix.ty + app->box_content_bmp->Height() + 0.02 * app->box_bmp->Height(), 1e-6);
}
