/*
 * Checks what the end of a match books, first the experience sum by itself, then finished matches
 * run through the shell. The fixture tests write progress, counters and drift into Global, call
 * End with mode, act, stage and winning team, and read back Global, the flushed store and the
 * shell's queues. Team 0 is the player's side, so a winner of 0 is a win and 1 a loss. Global
 * outlives an End, so running totals are compared with a value read just before the call. The
 * closing test goes through GamePlayRun instead, the way a running fight reaches its result.
 */
#include <cmath>
#include <string>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "data/SummaryRow.h"
#include "fight/FinishedMatch.h"
#include "objects/ObjH.h"
#include "shell/ShellFixture.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

// Returns a copy, so an assertion compares the queue as it stood at the moment of the call.
std::vector<std::string> Messages(const AppShell& a) { return a.alertmsg; }

}  // namespace

TEST(CalcExpGained, AwardsByLevelGapPlayTimeAndFactorWithTheirFloorsAndCaps) {
  struct Case {
    int c, L;
    double t, f;
    int expected;
  };
  // The fourth row traced: 300 / 6600 x 1000 = 45.45, and half a level over the stage gives x 0.45
  // ^ 0.5 = 30.49, cut to 30. At 600 ticks the same sum is 60.98, but 15 s are 495 ticks at 33 a
  // second, so the floor applies and lifts it to 500.
  const Case cases[] = {
      {1000, 1000, 0, 1, 1050},      // level 2 reached whatever the play
      {5500, 6000, 3300, 1.5, 819},  // under the stage's level: 0.7 ^ -0.25
      {8000, 8000, 26400, 1.5, 4275},
      {2500, 2000, 300, 1, 30},      // within 15 s: no floor
      {2500, 2000, 600, 1, 500},     // past 15 s: the floor of a young hero
      {3500, 3000, 600, 1, 330},
      {4500, 3000, 600, 1, 27},      // from level 4 on: no floor
      {1500, 9000, 0, 1, 550},       // 2050 - c reaches level 2
  };
  // The last argument supplies the random part; a constant 0 makes the expected sums exact.
  const auto zero = [] { return 0.0; };
  for (const Case& k : cases) {
    EXPECT_EQ(AppShell::CalcExpGained(k.c, k.L, k.t, k.f, zero), k.expected) << k.c << " at " << k.L << ", " << k.t;
  }
  // A draw just under 1 together with a huge level gap pushes the sum as high as it goes, so the
  // cap has to act.
  const auto top = [] { return 0.9999; };
  EXPECT_EQ(AppShell::CalcExpGained(1000, 90000, 99999, 3, top), 4999) << "never above 4999";
  EXPECT_EQ(AppShell::CalcExpGained(90000, 1000, 99999, 3, zero), 0) << "far over the level gains nothing";
}

class StageEnd : public FinishedMatch {
 protected:
  // A missing key and a value that is no number both read as -1, which no win count can equal. The
  // cast drops fractions, so this suits whole counters and not the drift.
  int Flushed(const std::string& key) {
    auto v = FlushedValue(key);
    return v && v->IsNumber() ? static_cast<int>(v->AsNumber()) : -1;
  }
};

TEST_F(StageEnd, FirstClearOfTheLastDuelQueuesItsMessagesInOrderAndOpensTheMission) {
  Global::stages[0] = std::vector<int>(8, 0);
  // The entry is the one-based number of the stage now open in that mode, while End takes a
  // zero-based index: 3 means index 2 is still to be cleared, and clearing it moves the entry to
  // 4. An entry of 0 is a locked mode.
  Global::stages[0][C::mode_duel] = 3;
  Global::act_reached = 1;
  Global::add_hero_when_clear = -1;
  const int wins = Global::total_win;
  End(C::mode_duel, 0, 2, 0);
  EXPECT_EQ(app->page, AppShell::c_summary);
  EXPECT_EQ(Messages(*app), (std::vector<std::string>{"Duel is completed!", "Mission is unlocked!"}));
  EXPECT_EQ(Global::stages[0][C::mode_duel], 4);
  EXPECT_EQ(Global::stages[0][C::mode_mission], 1);
  EXPECT_TRUE(app->stage_unlocked);
  EXPECT_EQ(app->icon_chosen, C::mode_mission);
  EXPECT_EQ(app->icon_stage_chosen, 0);
  EXPECT_EQ(Global::mode_to_choose, C::mode_mission);
  EXPECT_EQ(Global::total_win, wins + 1);
  EXPECT_EQ(Flushed("total_win"), wins + 1) << "booked in the store before the page runs";
  // Act and stage are shown one-based, so act 0 and stage 2 read as "Act 1" and "Duel 3", while
  // LevelString takes the indices.
  EXPECT_EQ(app->summary_title, "Act 1: Duel 3 (Lv" + Global::LevelString(0, C::mode_duel, 2) + ")");
  EXPECT_TRUE(app->getcard_card_id.empty());
  // Act 0 is below the highest act reached: the drift stays.
  EXPECT_DOUBLE_EQ(Global::lv_adjust, 0);
}

TEST_F(StageEnd, ARepeatedWinCountsAndDriftsButDrawsAndOpensNothing) {
  Global::stages[0] = std::vector<int>(8, 0);
  // 4 is already past stage index 2, so this win is no first clear, and the mission at 1 has
  // nothing left to announce.
  Global::stages[0][C::mode_duel] = 4;
  Global::stages[0][C::mode_mission] = 1;
  // The act played equals the highest act reached, which lets the drift move here: -1 + 0.1 =
  // -0.9.
  Global::act_reached = 0;
  Global::lv_adjust = -1;
  End(C::mode_duel, 0, 2, 0);
  EXPECT_TRUE(Messages(*app).empty());
  EXPECT_TRUE(app->getcard_card_id.empty());
  EXPECT_FALSE(app->gethero_hero_id);
  EXPECT_TRUE(app->stage_unlocked) << "the gated stage is its mode's next";
  EXPECT_NEAR(Global::lv_adjust, -0.9, 1e-12);
}

TEST_F(StageEnd, LossesCountPastFifteenSecondsOrInADuelAndAlwaysDrift) {
  struct Case {
    int mode, clock;
    bool counted;
  };
  // The second and third rows sit on both sides of the 15 s limit of 495 ticks; the duel is
  // counted at 300 all the same.
  const Case cases[] = {{C::mode_duel, 300, true}, {C::mode_mission, 300, false}, {C::mode_mission, 496, true}};
  Global::act_reached = 1;
  for (const Case& k : cases) {
    // Drift adds up from one End to the next, so without this reset the second loss would read
    // -0.8.
    Global::lv_adjust = 0;
    Global::lv_last_adjust = 0;
    const int losses = Global::total_lose;
    End(k.mode, 1, 0, 1, k.clock);
    EXPECT_EQ(Global::total_lose, losses + (k.counted ? 1 : 0)) << k.mode << " at " << k.clock;
    EXPECT_NEAR(Global::lv_adjust, -0.4, 1e-12);
    EXPECT_TRUE(Messages(*app).empty());
  }
}

TEST_F(StageEnd, DriftMovesDownByActWithItsFloorAndRecoversSlowlyAfterLosses) {
  Global::act_reached = 1;
  for (int k = 0; k < 3; ++k) End(C::mode_duel, 1, 0, 1);
  // Three losses at act 1 cost 0.4 each. lv_last_adjust gathers the same amount with a positive
  // sign, and the win that follows takes 0.05 off both.
  EXPECT_NEAR(Global::lv_adjust, -1.2, 1e-12);
  EXPECT_NEAR(Global::lv_last_adjust, 1.2, 1e-12);
  End(C::mode_duel, 1, 0, 0);
  EXPECT_NEAR(Global::lv_adjust, -1.15, 1e-12);
  EXPECT_NEAR(Global::lv_last_adjust, 1.15, 1e-12);
  // Read as a double and not through Flushed(), which would cut -1.15 to -1, the very value it
  // returns for a missing key.
  auto stored = FlushedValue("lv_adjust");
  ASSERT_TRUE(stored && stored->IsNumber());
  EXPECT_NEAR(stored->AsNumber(), -1.15, 1e-12);

  struct Case {
    int act;
    double from, to, last_change;
  };
  // The last column is from minus to, since lv_last_adjust starts at 0. At act 6 a loss even
  // raises the drift, because -5 lies under the floor of -3, and the change reads -5 - (-3) = -2.
  const Case cases[] = {{4, -3.5, -3.6, 0.1}, {6, -5, -3, -2}, {3, -1, -1.35, 0.35}};
  for (const Case& k : cases) {
    Global::act_reached = k.act;
    Global::lv_adjust = k.from;
    Global::lv_last_adjust = 0;
    End(C::mode_duel, k.act, 0, 1);
    EXPECT_NEAR(Global::lv_adjust, k.to, 1e-12) << "act " << k.act;
    EXPECT_NEAR(Global::lv_last_adjust, k.last_change, 1e-12) << "act " << k.act;
  }
}

TEST_F(StageEnd, ATrainingWinLocksTrainingForFourHoursAndGivesThreeCards) {
  Global::act_reached = 1;
  Global::stages[1][C::mode_training] = 5;  // cleared before: only the training booking
  Global::need_hard_beat = 0;
  const int trainings = Global::total_training;
  // Taken before End, so the lock can't come out shorter than the 14400e3 ms of four hours; the 5
  // s tolerance covers the time the call itself needs.
  const double before = savevalue::NowEpoch();
  End(C::mode_training, 1, 0, 0);
  EXPECT_EQ(Global::total_training, trainings + 1);
  ASSERT_TRUE(Global::training_date);
  EXPECT_NEAR(savevalue::LocalToEpoch(*Global::training_date) - before, 14400e3, 5e3);
  EXPECT_EQ(Messages(*app), (std::vector<std::string>{"Training will be unlocked in 4 hours."}));
  EXPECT_EQ(app->getcard_card_id.size(), 3u);
  EXPECT_EQ(Global::need_hard_beat, 1);
  // The loop passes on an empty list too, so the flag proves that the notification was really
  // there.
  bool scheduled = false;
  for (const auto& n : platform->services().PendingNotifications()) {
    if (n.id != 4096) continue;
    scheduled = true;
    EXPECT_EQ(n.title, "Kordavine");
    EXPECT_EQ(n.body, "\"Training\" is ready!");
    EXPECT_NEAR(n.fire_epoch_ms - before, 14400e3, 5e3);
  }
  EXPECT_TRUE(scheduled);

  // Without the service the lock and the message stay.
  app->alertmsg.clear();
  app->notificationsReady = false;
  // The first win's notification is still pending and would fail the last loop, so it has to go
  // before the second win.
  platform->services().CancelNotification(4096);
  End(C::mode_training, 1, 0, 0);
  EXPECT_EQ(Messages(*app).size(), 1u);
  for (const auto& n : platform->services().PendingNotifications()) EXPECT_NE(n.id, 4096);
}

TEST_F(StageEnd, TheFirstStoryWinOfTheLastActFinishesTheActs) {
  Global::act_reached = 6;
  Global::stages[6][C::mode_story] = 1;
  End(C::mode_story, 6, 0, 0);
  EXPECT_EQ(Global::act_reached, 7);
  EXPECT_TRUE(app->act_unlocked);
  ASSERT_FALSE(Messages(*app).empty());
  // Other messages may come first; the test fixes just the closing one. The check above is needed
  // because back() on an empty vector is undefined.
  EXPECT_EQ(Messages(*app).back(), app->Txt("act8_alert"));
  EXPECT_GE(Global::need_hard_beat, 2);
  EXPECT_EQ(Global::mode_to_choose, C::mode_duel);
  EXPECT_EQ(Global::stage_to_choose, 0);
}

TEST_F(StageEnd, AGateOnALockedModeNamesAndSelectsItsFirstStage) {
  // Act 1's mission stage 2 waits for this duel; the mission mode is locked.
  const auto kept = Global::stage_setting[1];
  // Every other gate of the act is removed, so whatever opens below comes from the one gate set
  // next. The loops bind by reference to change the table itself.
  for (auto& mode : Global::stage_setting[1])
    for (auto& row : mode) row.unlock_mode = -1;
  auto& rows = Global::stage_setting[1][C::mode_mission];
  ASSERT_GE(rows.size(), 3u);
  rows[2].unlock_mode = C::mode_duel;
  rows[2].unlock_count = 1;
  Global::stages[1] = std::vector<int>(8, 0);
  Global::stages[1][C::mode_duel] = 1;
  Global::act_reached = 1;
  End(C::mode_duel, 1, 0, 0);
  // The gate sits on stage index 2, yet a locked mode opens at its first stage, so the entry
  // becomes 1 and not 3.
  EXPECT_EQ(Global::stages[1][C::mode_mission], 1);
  EXPECT_EQ(app->icon_chosen, C::mode_mission);
  EXPECT_EQ(app->icon_stage_chosen, 0);
  EXPECT_EQ(Messages(*app), (std::vector<std::string>{"Mission is unlocked!"}));
  Global::stage_setting[1] = kept;
}

TEST_F(StageEnd, RowsAndLevelUpsOfTheTable) {
  Global::act_reached = 1;
  Global::pow.at("lucas").c = 1000;
  Global::CalcPow("lucas");
  ManList& me = *Global::manlist[0];
  me.level = 1;
  me.time = 100;
  World::player_time = 0;
  ManList& foe = *Global::manlist[1];
  // An arbitrary figure that must turn up unchanged in the enemy's row.
  foe.hpattack = 321;
  End(C::mode_duel, 1, 3, 0);
  ASSERT_EQ(Global::summary.size(), static_cast<size_t>(GamePlay::manlist_i));
  const SummaryRow& mine = *Global::summary[0];
  EXPECT_EQ(mine.t, "Player");
  // Being on the winning team isn't enough: a player with no hp left reads "Died", so the
  // expectation is taken from the live state.
  EXPECT_EQ(mine.status, W().winTeam == me.mlo->team && me.mlo->hp > 0 ? "Win" : "Died");
  // 2050 - c and a draw of up to 100: level 2 whatever the play.
  ASSERT_TRUE(std::holds_alternative<int>(mine.exp));
  EXPECT_GE(std::get<int>(mine.exp), 1050);
  EXPECT_LT(std::get<int>(mine.exp), 1150);
  // Level before the match plus levels gained: 1000 + 1050 to 1149 ends between 2050 and 2149,
  // which is level 2.
  EXPECT_EQ(SummaryText(mine.lv), "1+1");
  ASSERT_EQ(app->levelUpList.size(), 1u);
  EXPECT_EQ(app->levelUpList[0].id, "lucas");
  EXPECT_EQ(app->levelUpList[0].t, "+1");
  EXPECT_EQ(Global::pow.at("lucas").c, 1000 + std::get<int>(mine.exp));
  const SummaryRow& theirs = *Global::summary[1];
  EXPECT_EQ(theirs.t, "Enemy");
  EXPECT_EQ(theirs.status, "Lose");
  EXPECT_EQ(SummaryText(theirs.exp), "---");
  EXPECT_EQ(theirs.hpattack, 321);
  EXPECT_EQ(app->summary.size(), Global::summary.size());

  // A team-0 soldier and, in battle, an allied army's row.
  me.charid = "z_bandit01";
  me.level = 3;
  me.exp = 0;  // as the match set-up leaves it
  foe.mlo->team = 0;
  Global::battleMode = true;
  End(C::mode_battle, 1, 0, 0);
  Global::battleMode = false;
  EXPECT_EQ(SummaryText(Global::summary[0]->exp), "0");
  EXPECT_EQ(SummaryText(Global::summary[0]->lv), "3");
  // The earlier End left one entry here, so the list must be rebuilt by each End and not appended
  // to.
  EXPECT_TRUE(app->levelUpList.empty());
  EXPECT_EQ(Global::summary[1]->t, "Ally");
  EXPECT_EQ(Global::summary[1]->status, "Win");
  EXPECT_EQ(SummaryText(Global::summary[1]->exp), "---");
}

TEST_F(StageEnd, LongBattlesPayTheirWholePlayTime) {
  // Alone on the player's side: eff_time is the play time; four levels over the
  // stage, a = t / 6600 x 1000 x 0.45 ^ 4.
  struct Case {
    int ticks, exp;
  };
  // 0.45 ^ 4 is 0.0410, so 30000 ticks give 4545 x 0.0410 = 186.4, cut to 186. At 59000 ticks the
  // sum before the level factor is 8939; capping it at 4999 there would pay 204 instead of 366.
  const Case cases[] = {{30000, 186}, {50000, 310}, {59000, 366}};
  Global::act_reached = 2;
  for (int k = 1; k < GamePlay::manlist_i; ++k) Global::manlist[k]->time = 0;
  ManList& me = *Global::manlist[0];
  for (const Case& k : cases) {
    // End adds the gain to this value, so it is set back to 5000 for each case to keep the gap at
    // four levels.
    Global::pow.at("lucas").c = 5000;
    Global::CalcPow("lucas");
    me.level = 5;
    me.time = k.ticks;
    World::player_time = k.ticks;
    Global::playing_lv = 1;
    End(C::mode_battle, 1, 0, 0);
    EXPECT_EQ(me.eff_time, k.ticks);
    EXPECT_EQ(me.exp, k.exp) << k.ticks << " ticks";
    EXPECT_EQ(Global::pow.at("lucas").c, 5000 + k.exp);
  }
}

TEST_F(StageEnd, TheResultTickBooksOnceAndHidesTheLog) {
  Global::act_reached = 1;
  Global::playing_act = 1;
  const int losses = Global::total_lose;
  W().winTeam = 1;
  W().clock = 2000;
  // With this wait count a single GamePlayRun is enough to turn the page.
  W().winWaitC = 80;
  app->GamePlayRun();
  EXPECT_EQ(app->page, AppShell::c_summary);
  EXPECT_EQ(Global::total_lose, losses + 1);
  for (int id : {4321, 4319}) {
    // These widgets may never have been built; where they exist they must be hidden, not
    // necessarily removed.
    if (app->ui_texts.count(id)) {
      EXPECT_FALSE(app->ui_texts.at(id)->visible) << id;
    }
  }
  // Further frames run on the results page, where a second booking would show up as another loss.
  Frames(3);
  EXPECT_EQ(Global::total_lose, losses + 1) << "booked once";
}
