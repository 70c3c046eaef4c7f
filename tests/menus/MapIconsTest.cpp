// The mode icons of the game map: modes opened without a condition, which
// icons stand where, their looks, the taps and the marker.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "data/SaveValue.h"

namespace {

constexpr int kLooks = 4;
constexpr int kWaitSet = 9;
const std::string kBrick = G_Assets::ClipPath("sfx_brick_burst");

std::shared_ptr<Bitmap> Look(const AppShell& a, int set, int look) { return a.icon_bmps.at(set * kLooks + look); }

}  // namespace

class MapIcons : public MapTest {};

TEST_F(MapIcons, UnconditionedModesOpenAndAreSavedBeforeTheFirstIcon) {
  Boot();
  Frames(kIdleFrames);
  Progress(1, {{C::mode_duel, 2}});
  app->SetPage(AppShell::c_gamemap);
  Frame();
  // The first map frame builds the pictures and draws no icon yet.
  EXPECT_TRUE(app->icon_bmps.empty());
  auto stored = FlushedValue("stages");
  ASSERT_TRUE(stored);
  auto table = savevalue::ReadIntTable(*stored, 40, 16, 0, 99);
  ASSERT_TRUE(table);
  for (int j = 0; j <= C::mode_training; ++j) {
    const StageRow* first = Global::StageRowAt(1, j, 0);
    const int want = j == C::mode_duel ? 2 : first && first->unlock_mode == -1 ? 1 : 0;
    EXPECT_EQ(Global::stages[1][j], want) << j;
    EXPECT_EQ((*table)[1][j], want) << j;
  }
  Frames(3);
  // A mode with an unlock condition keeps the lock.
  for (int j = 1; j <= C::mode_training; ++j) {
    if (Global::stages[1][j] != 0) continue;
    EXPECT_EQ(app->icon_bms[j + 15]->bitmap, Look(*app, 0, 0)) << j;
  }
}

TEST_F(MapIcons, EachActShowsItsOwnModes) {
  OnMap(1, {{C::mode_duel, 2}});
  app->gamemap_i = 0;
  Frames(40);
  EXPECT_TRUE(Visible(app->icon_bms[C::mode_tutorial]));
  EXPECT_FALSE(Visible(app->icon_bms[C::mode_tournament]));
  EXPECT_FALSE(Visible(app->icon_bms[C::mode_vs]));
  EXPECT_FALSE(app->icon_bms[C::mode_tutorial + 15]->visible);
  for (int j = 8; j < 15; ++j) EXPECT_FALSE(Visible(app->icon_bms[j])) << j;
  app->gamemap_i = 7;
  Frames(60);
  for (int j = 0; j < 15; ++j) EXPECT_FALSE(Visible(app->icon_bms[j + 7 * 15])) << j;
}

TEST_F(MapIcons, IconLooksFollowTheModeState) {
  OnMap(1, {{C::mode_duel, 2}});
  const int duels = Global::StageCount(1, C::mode_duel);
  const int trainings = Global::StageCount(1, C::mode_training);
  struct Case {
    int mode, open;
    bool chosen, waiting;
    int set, look;
  };
  const Case cases[] = {
      {C::mode_duel, 0, false, false, 0, 0},                      // locked
      {C::mode_duel, 0, true, false, 0, 1},                       // locked and chosen
      {C::mode_duel, 2, false, false, C::mode_duel + 1, 0},       // open
      {C::mode_duel, duels + 1, false, false, C::mode_duel + 1, 2},  // cleared: ticked
      {C::mode_duel, duels + 1, true, false, C::mode_duel + 1, 3},
      {C::mode_training, trainings + 1, false, false, C::mode_training + 1, 0},  // never ticked
      {C::mode_training, 1, true, true, kWaitSet, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.open);
    Global::stages[1][c.mode] = c.open;
    app->icon_chosen = c.chosen ? c.mode : -1;
    app->icon_chosen_map = 1;
    Global::training_date = savevalue::EpochToLocal(savevalue::NowEpoch() + (c.waiting ? 100000 : -100000));
    Frame();
    EXPECT_EQ(app->icon_bms[c.mode + 15]->bitmap, Look(*app, c.set, c.look));
  }
  // An act beyond the one reached shows every mode locked.
  Global::stages[2][C::mode_duel] = 3;
  Frame();
  EXPECT_EQ(app->icon_bms[C::mode_duel + 30]->bitmap, Look(*app, 0, 0));
}

TEST_F(MapIcons, IconTapsChooseOrRefuse) {
  OnMap(1, {{C::mode_duel, 2}});
  const int duels = Global::StageCount(1, C::mode_duel);
  // A locked mode of the reached act: chosen with the brick sound and no stage.
  Global::stages[1][C::mode_battle] = 0;
  auto [bx, by] = IconCentre(1, C::mode_battle);
  const int bricks = Plays(kBrick);
  Tap(bx, by);
  EXPECT_EQ(app->icon_chosen, C::mode_battle);
  EXPECT_EQ(app->icon_chosen_map, 1);
  EXPECT_EQ(app->icon_stage_chosen, -1);
  EXPECT_EQ(Plays(kBrick), bricks + 1);
  // A cleared mode: its last stage.
  Global::stages[1][C::mode_duel] = duels + 1;
  auto [dx, dy] = IconCentre(1, C::mode_duel);
  Tap(dx, dy);
  EXPECT_EQ(app->icon_chosen, C::mode_duel);
  EXPECT_EQ(app->icon_stage_chosen, duels - 1);
  EXPECT_EQ(app->playing_round, duels - 1);
  // Two icons on one spot: the lower mode takes the press.
  app->icon_x[C::mode_mission + 15] = app->icon_x[C::mode_story + 15];
  app->icon_y[C::mode_mission + 15] = app->icon_y[C::mode_story + 15];
  Global::stages[1][C::mode_mission] = Global::stages[1][C::mode_story] = 1;
  Frames(2);
  auto [sx, sy] = IconCentre(1, C::mode_story);
  Tap(sx, sy);
  EXPECT_EQ(app->icon_chosen, C::mode_mission);
  // An act beyond the one reached: the brick sound only.
  app->gamemap_i = 2;
  Frames(60);
  auto [ax, ay] = IconCentre(2, C::mode_duel);
  const int before = Plays(kBrick);
  Tap(ax, ay);
  EXPECT_EQ(app->icon_chosen, C::mode_mission);
  EXPECT_EQ(app->icon_chosen_map, 1);
  EXPECT_EQ(Plays(kBrick), before + 1);
}

TEST_F(MapIcons, TheMarkerStandsOnTheModeToChooseOfTheReachedAct) {
  OnMap(1, {{C::mode_duel, 2}, {C::mode_mission, 1}});
  Global::mode_to_choose = C::mode_mission;
  Frame();
  const DisplayNode& marker = *app->ui_bm.at(GameMapState::kMarkerId);
  ASSERT_TRUE(marker.visible);
  const auto& p = app->gamemap.icon_place.at(C::mode_mission + 15);
  EXPECT_NEAR(marker.matrix.tx, p.x + 0.2 * p.w, 1e-6);
  EXPECT_NEAR(marker.matrix.ty, p.y + 0.2 * p.h, 1e-6);
  app->intro = 1;
  Frame();
  EXPECT_FALSE(app->ui_bm.at(GameMapState::kMarkerId)->visible);
}
