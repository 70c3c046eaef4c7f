#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "data/SummaryRow.h"
#include "fight/FinishedMatch.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "shell/ShellFixture.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

constexpr int kDim = 99, kBox = 110, kOutcome = 113, kTime = 115, kAgain = 2346, kMap = 2345;
constexpr int kLvBox = 7110, kLvText = 7200, kLvOk = 7345;

}  // namespace

class Summary : public FinishedMatch {
 protected:
  void SetUp() override {
    FinishedMatch::SetUp();
    Global::act_reached = 1;
    Global::add_hero_when_clear = -1;
  }
  void End(int mode, int act, int stage, int winner, bool first_run, int clock = 3000) {
    Global::stages[0][C::mode_duel] = first_run ? 2 : 4;
    FinishedMatch::End(mode, act, stage, winner, clock);
  }
  // Drops what the stage end queued, so the buttons come at once.
  void NoPopUps() {
    app->levelUpList.clear();
    app->alertmsg.clear();
    app->getcard_card_id.clear();
    app->gethero_hero_id.reset();
  }
  bool Has(int id) const { return app->buttons_bm.count(id) != 0; }
  double X(int id) const { return app->buttons_x.at(id); }
};

TEST_F(Summary, TheLastFrameStaysWithoutTheLabelsAndBarsOfItsCharacters) {
  // A few fight ticks draw the duel with its labels and bars; under the
  // results page the scene stays and what was drawn over the characters
  // goes, so none of it shows through the page's texts and buttons.
  auto overhead = [](const DisplayNode& n) {
    for (const auto* table : {&G::hp_bars_bmps, &G::hp_bars_back_bmps, &G::player_label_bmps, &G::x_num_bmps}) {
      if (std::find(table->begin(), table->end(), n.bitmap) != table->end()) return true;
    }
    return false;
  };
  auto count = [&](bool want_overhead) {
    int n = 0;
    for (const auto& node : G::bm) n += node && node->visible && node->bitmap && overhead(*node) == want_overhead;
    return n;
  };
  app->SetPage(AppShell::c_play);
  Frames(3);
  ASSERT_GE(count(true), 4) << "two labels and two bars at least";
  const int scene = count(false);
  ASSERT_GT(scene, 0);
  End(C::mode_duel, 1, 3, 1, false);
  NoPopUps();
  Frame();
  EXPECT_EQ(count(true), 0);
  EXPECT_EQ(count(false), scene);
}

TEST_F(Summary, ButtonsByOutcomeAndFirstRun) {
  // A loss outside the first run: Play Again right of centre, Back to Map left.
  End(C::mode_duel, 1, 3, 1, false);
  NoPopUps();
  Frame();
  ASSERT_TRUE(Has(kAgain) && Has(kMap));
  EXPECT_GT(X(kAgain), 640);
  EXPECT_LT(X(kMap), 640);
  EXPECT_EQ(Shown(kOutcome), "Game Over");

  // A first-run loss: one centred Play Again.
  app->ButtonsClear();
  End(C::mode_duel, 1, 3, 1, true);
  NoPopUps();
  Frame();
  EXPECT_TRUE(Has(kAgain));
  EXPECT_FALSE(Has(kMap));
  EXPECT_DOUBLE_EQ(X(kAgain), 640);

  // A first-run win that leads on: Next Stage alone, centred.
  app->ButtonsClear();
  Global::stages[0] = std::vector<int>(8, 0);
  End(C::mode_duel, 0, 0, 0, true);
  NoPopUps();
  Frame();
  EXPECT_TRUE(Has(kAgain));
  EXPECT_FALSE(Has(kMap));
  EXPECT_DOUBLE_EQ(X(kAgain), 640);
  EXPECT_EQ(Shown(kOutcome), app->Txt("wingame"));

  // A first-run win that cannot lead on (the last duel) still offers the map.
  app->ButtonsClear();
  End(C::mode_duel, 0, 2, 0, true);
  NoPopUps();
  Global::stages[0][C::mode_duel] = 3;  // as if still in the first run
  Frame();
  EXPECT_FALSE(Has(kAgain));
  EXPECT_TRUE(Has(kMap));
  EXPECT_DOUBLE_EQ(X(kMap), 640);
}

TEST_F(Summary, PendingMessagesHoldTheButtonsTheLevelUpDoesNot) {
  End(C::mode_duel, 1, 3, 1, false);
  app->levelUpList.clear();
  app->AddAlert("Something to read");
  Frames(2);
  EXPECT_FALSE(Has(kAgain) || Has(kMap));
  Press(7001);  // the message's OK
  Frame();
  EXPECT_TRUE(app->alertmsg.empty());
  Pointer(0, 0, false);
  Frame();
  EXPECT_TRUE(Has(kAgain) && Has(kMap));

  // Only the level-up open: the buttons work and leave the page.
  app->levelUpList = {{"lucas", "+1"}};
  Frame();
  EXPECT_TRUE(app->ui_bm.count(kLvBox));
  Press(kMap);
  Frame();
  EXPECT_EQ(app->page, AppShell::c_gamemap);
  EXPECT_FALSE(AnyWidgetFrom(0)) << "leaving clears every widget";
}

TEST_F(Summary, TheTableBuildsARowAFrameAndTheLevelUpReadsItsGain) {
  Global::pow.at("lucas").c = 1000;
  Global::CalcPow("lucas");
  Global::manlist[0]->level = 1;
  End(C::mode_duel, 1, 3, 0, false);
  ASSERT_EQ(app->levelUpList.size(), 1u);
  const int N = static_cast<int>(Global::summary.size()), R = 5;  // a duel shows five rows
  Frame();
  EXPECT_EQ(app->summary_drawing, 1);
  EXPECT_TRUE(app->ui_bm.count(kBox));
  EXPECT_TRUE(app->ui_bm.count(kDim));
  EXPECT_DOUBLE_EQ(app->ui_bm.at(kDim)->alpha, 0.3);
  for (int frame = 2; frame <= 10; ++frame) {
    Frame();
    EXPECT_EQ(app->summary_drawing, frame);
    for (int r = 0; r < R; ++r) {
      EXPECT_EQ(app->ui_texts.count(400 + r) != 0, frame >= 6 + r) << "row " << r << " at frame " << frame;
    }
  }
  EXPECT_EQ(Shown(200), "Player");
  EXPECT_EQ(Shown(300), "Level");
  EXPECT_EQ(Shown(400 + 0 * R + 0), "1+1");
  EXPECT_EQ(Shown(400 + 0 * R + 4), app->Txt(Global::summary[0]->status == app->Txt("win") ? "win" : "die"));
  EXPECT_EQ(Shown(400 + 1 * R + 3), "---");
  EXPECT_EQ(N, 2);
  EXPECT_DOUBLE_EQ(app->summary_left_r, 0.3);
  // The level-up pop-up: its entry reads +1; OK empties the list.
  EXPECT_EQ(Shown(kLvText), "+1");
  Press(kLvOk);
  Frame();
  EXPECT_TRUE(app->levelUpList.empty());
  EXPECT_FALSE(app->ui_bm.count(kLvBox));
}

TEST_F(Summary, TimeLineAndWideTables) {
  struct Case {
    bool battle;
    int clock;
    std::string shown;
  };
  const Case cases[] = {{false, 6171, "Time: 03:07"}, {true, 23925, "Time: 12:05 / 30:00"}, {true, 60000, "30:00 Time's Up"}};
  for (const Case& k : cases) {
    End(C::mode_duel, 1, 3, 1, false, k.clock);
    Global::battleMode = k.battle;
    Global::bt_tl = 59400;
    app->UITextClear(kTime, kTime);
    Frame();
    Global::battleMode = false;
    EXPECT_EQ(Shown(kTime), k.shown);
  }
  // 24 columns: a label column of 1 + 16/12 and portraits at 0.75 before the 2.6 rule.
  End(C::mode_duel, 1, 3, 1, false);
  const auto one = Global::summary[0];
  Global::summary.assign(24, one);
  app->UIClear(kBox, kBox);
  Frame();
  EXPECT_DOUBLE_EQ(app->summary_left_r, 1 + 16.0 / 12);
  const double boxH = 720 - 2 * app->gamemap_border_h, colW = 1152 * 0.9 / (24 + app->summary_left_r);
  const double base = boxH * 0.45 * 0.75;
  EXPECT_EQ(app->summary_ava_h, static_cast<int>(base > 2.6 * colW ? (base + 2.6 * colW) / 2 : base));
}

TEST_F(Summary, NextStageAndPlayAgainLeadToTheSetup) {
  Global::stages[0] = std::vector<int>(8, 0);
  End(C::mode_duel, 0, 0, 0, true);
  NoPopUps();
  Frame();
  Press(kAgain);
  Frame();
  EXPECT_EQ(app->page, AppShell::c_gamesetup);
  EXPECT_EQ(Global::playing_round, 1);
  EXPECT_EQ(app->playing_round, 1);
  EXPECT_EQ(app->icon_stage_chosen, 1);
  EXPECT_EQ(Global::gamesetup_card, -1);
  EXPECT_TRUE(app->gamesetup_hero.empty());
  EXPECT_TRUE(app->gamesetup_page);

  // A first-run setup with no hero chosen sends the player to the hero list for slot 0.
  Frame();
  EXPECT_EQ(app->page, AppShell::c_herolist);
  EXPECT_EQ(app->gamesetup_choosing, 0);
}

TEST_F(Summary, TheLevelUpAvatarOfOneHeroStaysOnItsCard) {
  // The box picture before the portrait, with the card alone (no avatar
  // picture for the hero) and with card and avatar: what the avatar adds
  // stays within the columns the card covers; at 1280 x 720, 4:3 and a wide phone.
  for (const StageSize size : kLayoutSizes) {
    SCOPED_TRACE(size.Name());
    Shutdown();
    LoadMatch(size.Setup());
    const auto avatar = G::char_avatar.at("lucas");
    // The changed columns of the box picture over the level-up's two first frames.
    const auto drawn = [&](bool with_avatar) {
      if (with_avatar) {
        G::char_avatar["lucas"] = avatar;
      } else {
        G::char_avatar.erase("lucas");
      }
      End(C::mode_duel, 1, 3, 1, false);
      NoPopUps();
      app->levelUpList = {{"lucas", "+1"}};
      Frame();
      const auto before = app->ui_bmp.at(kLvBox)->Clone();
      Frame();
      const Bitmap& after = *app->ui_bmp.at(kLvBox);
      int first = after.Width(), last = -1;
      for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
          if (after.GetPixel32(x, y) != before->GetPixel32(x, y)) first = std::min(first, x), last = std::max(last, x);
      app->levelUpList.clear();
      app->ClearDialog(6999);
      return std::make_pair(first, last);
    };
    const auto card = drawn(false), portrait = drawn(true);
    G::char_avatar["lucas"] = avatar;
    ASSERT_LE(card.first, card.second);
    EXPECT_GE(portrait.first, card.first);
    EXPECT_LE(portrait.second, card.second);
  }
}
