/*
 * Checks the start of a match, single fight steps and some HUD lines by driving the shell
 * directly. Load goes through ChooseMatch and runs frames until loading_state falls back to 0;
 * Loaded does this for one fixed duel. The tests then set fields of app, Global, G and the world,
 * call a step such as LoadGamePlay or GamePlayRun, and read the result back. Much of that state is
 * static, so a case has to reset what the case before it left.
 */
#include <string>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "fight/ChooseMatch.h"
#include "objects/ObjH.h"
#include "platform/display/TextField.h"
#include "shell/ShellFixture.h"
#include "stage/Story.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

constexpr int kTimer = 5432;

}  // namespace

class Fight : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Boot();
    Frames(6);
  }
  // Opens the stage through the match start and records the loading state of each frame.
  std::vector<int> Load(int mode, int act, int stage) {
    ChooseMatch(*app, mode, act, stage);
    app->fightTick = [](AppShell&) {};
    app->SetPage(AppShell::c_to_play);
    std::vector<int> states;
    // This frame starts the load; without it the loop could find loading_state still 0 and end
    // before anything was loaded.
    Frame();
    // The state is noted before its frame runs, so the final 0 is not in the list. The cap ends a
    // load that never finishes.
    for (int k = 0; k < 400 && app->loading_state != 0; ++k) {
      states.push_back(app->loading_state);
      Frame();
    }
    app->fightTick = nullptr;
    return states;
  }
  // Act 1's fourth duel: no tutorial page, a three-minute limit.
  World& Loaded() {
    Load(C::mode_duel, 1, 3);
    EXPECT_EQ(app->loading_state, 0);
    return *GamePlay::world;
  }
  void Tap(int x, int y) {
    app->tap_x.assign(1, x);
    app->tap_y.assign(1, y);
    app->tap_no = 1;
  }
};

TEST_F(Fight, LoadingTakesOneStateAFrameAndOpensTheLogWithTheTimeLimit) {
  const std::vector<int> states = Load(C::mode_duel, 1, 3);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), 1);
  // From frame to frame the state rises by exactly one, except that 4, which waits for the files,
  // may repeat: 3, 4, 4, 5 passes, while 4, 6 and 5, 5 do not.
  for (size_t k = 1; k < states.size(); ++k) {
    const int step = states[k] - states[k - 1];
    EXPECT_TRUE(step == 1 || (step == 0 && states[k] == 4)) << "frame " << k << ": " << states[k - 1] << " to " << states[k];
  }
  EXPECT_EQ(states.back(), 9);
  ASSERT_TRUE(GamePlay::world);
  ASSERT_GT(Global::time_limit, 0);
  ASSERT_FALSE(G::gameLogs.empty());
  EXPECT_EQ(G::gameLogs.front(), "Time Limit: 3 min. ");
  EXPECT_TRUE(app->ui_texts.count(kTimer));
  EXPECT_EQ(app->ui_texts.at(kTimer)->text->color, 0xFFFFFFu);
  for (int id : {1, 2, 3, 4}) EXPECT_TRUE(app->buttons_bm.count(id)) << id;
  EXPECT_TRUE(app->buttons_bm.at(1)->visible);
  EXPECT_FALSE(app->buttons_bm.at(2)->visible);
  EXPECT_DOUBLE_EQ(app->buttons_bm.at(4)->alpha, 0.65);
}

// Each match seeds its own generator from the platform's: the second match of
// a stage starts its characters at other depths than the first, and a second
// start of the game on the same platform seed, as a second headless run of a
// script is, starts both matches as the first start did.
TEST_F(Fight, EachMatchDrawsItsOwnDepthsAndAHeadlessRunRepeatsThem) {
  auto depths = [this] {
    Load(C::mode_duel, 1, 3);
    std::vector<double> z;
    for (const auto& slot : Global::manlist) {
      if (slot->exist && slot->mlo) z.push_back(slot->mlo->z);
    }
    EXPECT_EQ(z.size(), 2u) << "the hero and the foe";
    return z;
  };
  const auto first = depths();
  const auto second = depths();
  EXPECT_NE(first, second);
  // Restarts just as SetUp did, then replays both matches in order: each takes its seed from the
  // platform's generator in turn, so the two comparisons cannot be swapped. The doubles have to
  // match exactly.
  Shutdown();
  Boot();
  Frames(6);
  EXPECT_EQ(depths(), first);
  EXPECT_EQ(depths(), second);
}

TEST_F(Fight, TimerSplitsAndTheSevenSecondRuleColour) {
  struct Case {
    int limit, count;
    bool hp_rule;
    int minutes, seconds;
    uint32_t colour;
  };
  // A second is 33 steps. 5957 / 33 is 180.5, shown as 3:00 with the half second dropped; 231 / 33
  // is exactly 7, taken from time_count under the seven-second rule, which also changes the
  // label's colour.
  const Case cases[] = {{5957, 0, false, 3, 0, 0xFFFFFF}, {-1, 231, true, 0, 7, 0xFF5555}};
  // The data of a stage in; its state 5 then runs again under each rule.
  Loaded();
  for (const Case& c : cases) {
    Global::time_limit = c.limit;
    Global::time_count = c.count;
    Global::player_hp_lose_if_no_hit_for_7s = c.hp_rule;
    app->UITextClear();
    G::ClearGameLog();
    app->loading_state = 5;
    app->LoadGamePlay();
    ASSERT_EQ(app->loading_state, 6);
    EXPECT_EQ(Global::time1, c.minutes);
    EXPECT_EQ(Global::time2, c.seconds);
    ASSERT_TRUE(app->ui_texts.count(kTimer));
    EXPECT_EQ(app->ui_texts.at(kTimer)->text->color, c.colour);
    EXPECT_EQ(G::gameLogs.empty() || G::gameLogs.front().rfind("Time Limit", 0) != 0, c.limit <= 0);
  }
}

TEST_F(Fight, RuleAnnouncementsInTheirOrderAndShortForms) {
  Global::hire_only = 2;
  Global::enemy_team_ally = 1212;
  Global::enemy_hp_x = 2;
  Global::enemy_up_money = 7;  // a text key the table lacks is told as the key
  Global::player_no_jump = true;
  app->QueueRuleAnnouncements();
  EXPECT_EQ(G::gameLogLater_s,
            (std::vector<std::string>{"You can hire Infantries only", "enemy_up_money7",
                                      "You and Green allied. Red and Orange allied. ", "Enemy heroes have double HP",
                                      "Jumping is forbidden for player"}));
  // The second queue holds just the two rules still set, double HP and the jump ban, so nothing of
  // the first five lines is left over. The texts follow the language in force when they are
  // queued.
  app->SetLang("b5");
  Global::hire_only = -1;
  Global::enemy_team_ally = -1;
  Global::enemy_up_money = 0;
  app->QueueRuleAnnouncements();
  ASSERT_EQ(G::gameLogLater_s.size(), 2u);
  EXPECT_EQ(G::gameLogLater_s[0], "敵方英雄雙倍 HP");
  EXPECT_EQ(G::gameLogLater_s[1], "玩家禁止跳躍");
}

// Sets by hand what a finished but failed load leaves in state 4: loading is over, loadFailed is
// set and the missing path is listed.
TEST_F(Fight, ALoadMissingFilesGoesBackToTheGameSetupAndNamesThem) {
  app->SetPage(AppShell::c_play);
  app->loading_state = 4;
  Global::loading = false;
  Global::loadFailed = true;
  Global::loadFailedPaths = {"spt/nobody.spt"};
  app->LoadGamePlay();
  EXPECT_EQ(app->loading_state, 0);
  EXPECT_EQ(app->page, AppShell::c_gamesetup);
  ASSERT_EQ(app->alertmsg.size(), 1u);
  EXPECT_NE(app->alertmsg[0].find("spt/nobody.spt"), std::string::npos);
  EXPECT_TRUE(app->alertmsg_plain[0]);
}

// State 2 picks the story: it takes the kept one and empties Training_story_restart, so the next
// pass needs another. The test holds kept throughout, so a new Story cannot reuse its address and
// pass for it.
TEST_F(Fight, TrainingRestartReplaysTheKeptStory) {
  auto kept = std::make_shared<Story>();
  app->Training_story_restart = kept;
  Global::playing_mode = C::mode_training;
  app->loading_state = 2;
  app->LoadGamePlay();
  EXPECT_EQ(Global::storyChosen, kept);
  EXPECT_FALSE(app->Training_story_restart);
  app->loading_state = 2;
  app->LoadGamePlay();
  EXPECT_NE(Global::storyChosen, kept) << "a new one once the kept story is used";
}

TEST_F(Fight, PauseCornerTapsAfterTheTenthStepOnDrawnTicks) {
  World& w = Loaded();
  struct Case {
    int clock_before;
    bool undrawn;
    bool pauses;
  };
  // The clock is set before the step: from 9 the step reaches 10, too early for a pause, and from
  // 10 it reaches 11 and pauses. The third case is late enough, but sk_f marks its tick as
  // undrawn.
  const Case cases[] = {{9, false, false}, {10, false, true}, {50, true, false}};
  for (const Case& c : cases) {
    app->gamepaused = false;
    w.clock = c.clock_before;
    G::sk_f = c.undrawn;
    Tap(1279, 1);
    app->GamePlayRun();
    EXPECT_EQ(app->gamepaused, c.pauses) << "clock " << w.clock;
  }
  // The last case left this set; with it still on, the tap below would be ignored for the wrong
  // reason.
  G::sk_f = false;
  // Taps away from the corner do nothing.
  app->gamepaused = false;
  Tap(600, 400);
  app->GamePlayRun();
  EXPECT_FALSE(app->gamepaused);
}

// A pause does not hold before the second step: four runs from clock 0 bring it to 2 and no
// further.
TEST_F(Fight, AMatchPausedEarlyRunsToItsSecondStep) {
  World& w = Loaded();
  w.clock = 0;
  app->gamepaused = true;
  for (int k = 0; k < 4; ++k) app->GamePlayRun();
  EXPECT_EQ(w.clock, 2);
}

TEST_F(Fight, TheResultTickKeepsThePoolsAndOpensTheSummary) {
  World& w = Loaded();
  app->GamePlayRun();
  G::bm_len0 = 900;  // as if the last tick had drawn 900 pieces
  // With the wait at 80 the next run opens the summary; it has to leave bm_len0 at 900, which a
  // trim on that tick would change.
  w.winWaitC = 80;
  app->GamePlayRun();
  EXPECT_EQ(app->page, AppShell::c_summary);
  EXPECT_EQ(G::bm_len0, 900) << "no trim";
}

TEST_F(Fight, PlayTimeIsBoughtByPressesWhileSlotsCountTheirTime) {
  Loaded();
  ManList& me = *Global::manlist[0];
  World::player_c = 0;
  World::player_time = 0;
  const int before = me.time;
  for (int k = 0; k < 5; ++k) app->GamePlayRun();
  EXPECT_EQ(World::player_time, 0);
  EXPECT_EQ(me.time, before + 5);
  // Each step turns one unit of player_c into one of player_time, so three units last for three of
  // the five steps, while the slot's own time counts all steps.
  World::player_c = 3;
  for (int k = 0; k < 5; ++k) app->GamePlayRun();
  EXPECT_EQ(World::player_time, 3);
  EXPECT_EQ(World::player_c, 0);
}

TEST_F(Fight, TimeLabelAndCardLine) {
  Loaded();
  auto label = [&] { return app->ui_texts.at(kTimer)->text->text; };
  struct Case {
    int minutes, seconds;
    std::string shown;
  };
  for (const Case& c : {Case{1, 5, "1:05"}, Case{0, 0, "HP!!!"}}) {
    Global::time1 = c.minutes;
    Global::time2 = c.seconds;
    app->TimeLabel();
    EXPECT_EQ(label(), c.shown);
  }
  // A text that TimeLabel would not write itself shows whether the second call touches the label.
  app->ui_texts.at(kTimer)->text->text = "kept";
  app->TimeLabel();
  EXPECT_EQ(label(), "kept") << "rewritten only when the values change";

  Global::gamesetup_card = 3;
  Global::card_timer = 10;
  const std::string name = Global::GetWord("card_3").value_or("?");
  struct CardCase {
    int minutes, seconds;
    bool in_use;
    std::string ends;
  };
  for (const CardCase& c : {CardCase{0, 0, false, "]</font> is ready"}, CardCase{0, 0, true, "]</font> in use"},
                            CardCase{2, 0, false, "]</font> cooldown 2:00"}}) {
    // Forgets the time last shown, so CardLine writes the text again: the first two cases share
    // 0:00 and differ only in the in-use flag.
    app->cardtime2 = -1;
    Global::cardtime1 = c.minutes;
    Global::cardtime2 = c.seconds;
    Global::card_show_inuse = c.in_use;
    app->CardLine();
    const std::string text = app->ui_texts.at(4320)->text->text;
    EXPECT_EQ(text, "<font color='#ff77ff'>[" + name + c.ends);
    EXPECT_TRUE(app->ui_texts.at(4320)->visible);
  }
  Global::card_timer = -1;
  app->CardLine();
  EXPECT_FALSE(app->ui_texts.at(4320)->visible);
  EXPECT_EQ(app->cardtime2, -1);
  EXPECT_EQ(app->text4320_h, 0);
}

TEST_F(Fight, BattleOpeningBannersInTheirOrder) {
  World& w = Loaded();
  struct Case {
    int ally;
    bool soon, green, fixed;
    std::string bg;
    std::vector<int> codes;
    std::vector<std::string> words;  // message keys, or the interface text of the fixed-money rule
  };
  // Texts in alertB and codes in alertT pair up by index. An alliance in force comes first, then
  // the coming one, then the offer of green, then the fixed money, which alone has code 7245.
  const Case cases[] = {
      {1212, false, false, false, "", {7159, 7159}, {"allygreen", "ally_now4"}},
      {123, true, true, true, "battle3a", {7159, 7159, 7159, 7245},
       {"ally_now5", "ally_soon3_", "you_can_ally_green", "player_fix_money_s"}},
      {-1, true, false, false, "forest", {7159}, {"ally_soon4_"}},
  };
  for (const Case& c : cases) {
    w.alertT.reset();
    w.alertB.reset();
    Global::enemy_team_ally = c.ally;
    Global::enemy_will_ally_at_middle = c.soon;
    Global::you_can_ally_green = c.green;
    Global::player_fix_money = c.fixed;
    Global::playing_bg = c.bg;
    app->OpeningBanners();
    ASSERT_TRUE(w.alertB) << c.ally;
    ASSERT_EQ(w.alertB->size(), c.words.size()) << c.ally;
    for (size_t k = 0; k < c.words.size(); ++k) {
      const std::string want = c.words[k] == "player_fix_money_s" ? app->Txt(c.words[k])
                                                                  : Global::GetWord(c.words[k]).value_or("?");
      EXPECT_EQ((*w.alertB)[k], want) << c.ally << " " << k;
      EXPECT_EQ((*w.alertT)[k], c.codes[k]) << c.ally << " " << k;
    }
  }
}
