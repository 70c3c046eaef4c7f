/*
 * Checks the shell's per-frame driver: layout on size changes, the fight clock, match loading,
 * tutorial pages, periodic requests, rewards and banners. The fixture starts the shell and runs it
 * past its idle frames; a test then sets page, globals or clock and runs a frame. Fight ticks are
 * replaced by a recorder, so the tests can count them and see which were drawn. Much of the state
 * is global, so tests that go through several cases on new shells shut one down before starting
 * the next.
 */
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "data/ServerSettings.h"
#include "online/HTTP.h"
#include "platform/net/CannedNet.h"
#include "platform/display/Stage.h"
#include "shell/ShellFixture.h"
#include "stage/Story.h"
#include "world/GamePlay.h"
#include "world/MatchChoice.h"
#include "world/World.h"

namespace {

Stage& TheStage(HeadlessPlatform& p) { return p.display().GetStage(); }

// Past the first run and the introduction: banners show.
void PastFirstRun() {
  // Both values are needed before SetPage shows a banner; BannersFollowThePage checks the same
  // page before and after this call.
  Global::stages[0][C::mode_duel] = 4;
  Global::intro_done = true;
}

// A page with no page method: only the driver's own work runs.
constexpr PageId kBarePage = 200;

}  // namespace

class ShellDriver : public ShellTest {
 protected:
  // Started and past the five idle frames: laid out once.
  AppShell& Running(const ShellSetup& setup = {}) {
    Boot(setup);
    // Five frames do nothing but count, and the sixth does the first layout, so a smaller number
    // would leave the stage sizes unset for the tests that rely on them.
    Frames(6);
    return *app;
  }

  // On the play page with the match loaded; each tick records whether it was drawn.
  void OnPlayPage() {
    app->SetPage(AppShell::c_play);
    // State 0 means the match is loaded; with another value the frame would carry on loading and
    // run no tick. An open tutorial page holds ticks back too, hence the zero below.
    app->loading_state = 0;
    app->tutorial_p = 0;
    drawn.clear();
    // sk_f is set during a tick that is not drawn, so an entry of true stands for a drawn tick.
    // The length of the list is the number of ticks.
    app->fightTick = [this](AppShell&) { drawn.push_back(!G::sk_f); };
  }

  // One frame event with the cursor `lag` ms behind the clock, the clock held still.
  void FrameWithLag(int64_t lag) {
    drawn.clear();
    // Calling onEnterFrame directly keeps the lag exact: with lag 36 the cursor is 36 ms behind
    // when the driver reads the clock. The list is emptied first, so it holds the ticks of this
    // frame alone.
    app->t = platform->clock().Milliseconds() - lag;
    app->onEnterFrame(InputEvent{});
  }

  std::vector<bool> drawn;
};

TEST_F(ShellDriver, FiveIdleFramesThenTheSixthLaysOut) {
  AppShell& a = Boot();
  a.stageW = a.stageH = 0;  // the size check, not start-up, must set them
  Frames(5);
  EXPECT_EQ(a.fcount, 5);
  EXPECT_EQ(a.last_w, 0);
  EXPECT_EQ(a.stageW, 0);
  // Quality stays high through the idle frames and drops to low with the first layout.
  EXPECT_EQ(TheStage(*platform).quality, StageQuality::High);
  Frame();
  EXPECT_EQ(a.last_w, 1280);
  EXPECT_EQ(a.last_h, 720);
  EXPECT_EQ(a.stageW, 1280);
  EXPECT_EQ(TheStage(*platform).quality, StageQuality::Low);
  // 1280 / 720 is wide: border 0.11 of the height, box from 1 - 1.4 x border.
  EXPECT_DOUBLE_EQ(a.gamemap_border_h_r, 0.11);
  // In numbers: 1 - 0.154 = 0.846 of 720 is 609.12, divided by 1.6 is 380.7, which is about 0.297
  // of the 1280 px width.
  EXPECT_DOUBLE_EQ(a.gamemap_box_w_r, 720 * (1 - 1.4 * 0.11) / 1.6 / 1280);
  EXPECT_DOUBLE_EQ(a.hit_area.scale_x, 1280 / 127.8);
  // 720 px at 96 dpi is 7.5 inches.
  EXPECT_DOUBLE_EQ(a.shift_up, (7.5 - 1.75) / 20);
}

// A duel's track at rank 0 gives way to a rank-1 track at its end when fewer
// than four characters and slots wait; without a match world it plays again.
TEST_F(ShellDriver, TrackEndCountsWhatTheMatchKeepsWaiting) {
  const struct {
    const char* name;
    bool world;
    size_t computer_backup, our_backup;
    int rank;
  } cases[] = {
      {"three waiting", true, 2, 1, 1},
      {"four waiting", true, 2, 2, 0},
      {"no match world", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Running();
    app->page = kBarePage;
    Global::playing_mode = C::mode_duel;
    if (c.world) {
      auto world = std::make_shared<World>();
      world->objComputerBackup.resize(c.computer_backup);
      // The slots hold the value 3 so that counting entries differs from adding values. In the
      // first case 2 + 1 = 3 wait and the track changes, whereas a sum would give 5 and keep it.
      world->mliOurBackup.assign(c.our_backup, 3);
      GamePlay::world = world;
    }
    G::PlayBGM("02.mp3", 0);
    ASSERT_TRUE(G::bgm_soundChannel.has_value()) << c.name;
    // Ending the channel by hand stands for the track running out; the next frame has to notice it
    // and start a track, so a channel must exist again in all three cases.
    platform->sound().EndChannel(*G::bgm_soundChannel);
    Frame();
    EXPECT_EQ(G::bgm_rank, c.rank) << c.name;
    EXPECT_TRUE(G::bgm_soundChannel.has_value()) << c.name;
    Shutdown();
  }
}

TEST_F(ShellDriver, SizeCheckSeesNewSidesButNotASwap) {
  ShellSetup setup;
  setup.width = 960;
  setup.height = 640;
  AppShell& a = Running(setup);
  Stage& stage = TheStage(*platform);
  // -1 is a value no layout produces, so finding it after the swap proves that the layout did not
  // run.
  a.gamemap_border_h_r = -1;

  // A turn to portrait swaps the sides: no change, and the frame stops there.
  stage.SetSize(640, 960);
  a.SetPage(kBarePage);
  // A frame that runs to its end sets tap_no to 0, as the square stage shows below. Still finding
  // 3 therefore means the portrait frame stopped early.
  a.tap_no = 3;
  Frame();
  EXPECT_EQ(a.gamemap_border_h_r, -1);
  EXPECT_EQ(a.tap_no, 3) << "a portrait frame does not run to its end";
  EXPECT_EQ(platform->display().CurrentOrientation(), Orientation::Landscape);

  // 960 x 640 to 960 x 960 is a change although one side stayed.
  stage.SetSize(960, 960);
  Frame();
  EXPECT_EQ(a.stageW, 960);
  EXPECT_EQ(a.stageH, 960);
  EXPECT_EQ(a.last_h, 960);
  EXPECT_DOUBLE_EQ(a.gamemap_border_h_r, 0.12);
  // The square stage uses the other formula, with twice the border: 1 - 0.24 = 0.76, divided by
  // 1.6 is 0.475 of the width.
  EXPECT_DOUBLE_EQ(a.gamemap_box_w_r, 960 * (1 - 2 * 0.12) / 1.6 / 960);
  EXPECT_EQ(a.tap_no, 0);
}

TEST_F(ShellDriver, SizeChangeOnThePlayPageLoadsTheMatchAgain) {
  AppShell& a = Running();
  OnPlayPage();
  a.ShowUIText(20, "hud", 0xFFFFFF, 0, 0, 100, 20, "l");
  TheStage(*platform).SetSize(1024, 768);
  // Loading from state 1 needs a chosen stage; the frame's own load step is
  // what the check hands over to.
  a.fightTick = nullptr;
  // Calling the check alone, without a frame, lets the test see state 1 before a load step moves
  // it on. The HUD text must go as well, since it was placed for the old size.
  a.CheckStageSize();
  EXPECT_EQ(a.loading_state, 1);
  EXPECT_FALSE(a.ui_texts.count(20));
}

TEST_F(ShellDriver, FightClockRunsOneOrTwoTicksByLag) {
  Running();
  OnPlayPage();
  struct Case {
    int64_t lag;
    std::vector<bool> drawn;
  };
  // The boundary lies between 35 and 36 ms. From 36 ms on two ticks run, and just the second is
  // drawn, so the game catches up without paying for a picture nobody would see. However large the
  // lag, there is no third tick.
  const Case cases[] = {
      {0, {true}},           {1, {true}},           {35, {true}},          {36, {false, true}},
      {85, {false, true}},   {500, {false, true}},
  };
  for (const Case& c : cases) {
    FrameWithLag(c.lag);
    EXPECT_EQ(drawn, c.drawn) << "lag " << c.lag;
  }
  // A backlog past 85 ms is dropped: after two ticks the cursor is 15 ms behind.
  FrameWithLag(500);
  // This fits a step of 35 ms: a backlog cut to 85 less two steps of 35 leaves 15.
  EXPECT_EQ(platform->clock().Milliseconds() - app->t, 15);
}

TEST_F(ShellDriver, PausedFightRunsOneDrawnTick) {
  Running();
  OnPlayPage();
  app->gamepaused = true;
  // A lag of 80 ms would give a running fight two ticks. Paused, there is nothing to catch up on,
  // so a single drawn tick is expected.
  FrameWithLag(80);
  EXPECT_EQ(drawn, std::vector<bool>{true});
}

TEST_F(ShellDriver, StorySceneRunsExactlyOneTickAtTheClock) {
  Running();
  OnPlayPage();
  GamePlay::world = std::make_shared<World>();
  GamePlay::world->playingDrama = true;
  // Non-zero load values make the reset to 0 visible. In a story scene the cursor jumps to the
  // clock, dropping the 80 ms of lag instead of working it off.
  G::fs = G::fs2 = 50;
  FrameWithLag(80);
  EXPECT_EQ(drawn, std::vector<bool>{true});
  EXPECT_EQ(app->t, platform->clock().Milliseconds());
  EXPECT_EQ(G::fs, 0);
  EXPECT_EQ(G::fs2, 0);
}

TEST_F(ShellDriver, CatchUpTickRaisesDrawingLoadAfterStep99) {
  Running();
  OnPlayPage();
  GamePlay::world = std::make_shared<World>();
  // The clock value of 100 is just past the step named in the test, so a catch-up tick is allowed
  // to raise the load values.
  GamePlay::world->clock = 100;
  FrameWithLag(80);
  EXPECT_EQ(G::fs, 1980);
  EXPECT_EQ(G::fs2, 2310);
  // A lag of 10 ms needs no catch-up, so both values merely fall by one: 1980 to 1979 and 2310 to
  // 2309.
  FrameWithLag(10);
  EXPECT_EQ(G::fs, 1979);
  EXPECT_EQ(G::fs2, 2309);
}

TEST_F(ShellDriver, TickLeavingThePlayPageEndsTheFrame) {
  Running();
  OnPlayPage();
  for (PageId next : {AppShell::c_summary, AppShell::c_gamemap}) {
    app->SetPage(AppShell::c_play);
    int ticks = 0;
    app->fightTick = [&](AppShell& a) {
      ++ticks;
      a.SetPage(next);
    };
    // With 80 ms of lag a second tick would be due. It must not run once the first has left the
    // play page, or it would work on a match the player is no longer in.
    FrameWithLag(80);
    EXPECT_EQ(ticks, 1) << next;
    EXPECT_EQ(app->page, next);
  }
}

TEST_F(ShellDriver, InMatchTutorialRows) {
  struct Case {
    int done, mode, round;
    int value, first, last;  // value 0: no row holds
  };
  // A row needs the right counter, mode and round together. Counter 0 in the first duel round
  // opens pages 1 to 2 and moves the counter to 2; counter 2 then opens page 3 in round 1, but
  // nothing in round 0. Missions and battles have rows of their own, so counter 0 opens pages 5 to
  // 6 in a mission without the duel pages before it.
  const Case cases[] = {
      {0, C::mode_duel, 0, 2, 1, 2},    {2, C::mode_duel, 1, 3, 3, 3},    {3, C::mode_duel, 2, 4, 4, 4},
      {0, C::mode_mission, 0, 6, 5, 6}, {7, C::mode_battle, 0, 8, 7, 8},  {8, C::mode_battle, 1, 10, 9, 10},
      {2, C::mode_duel, 0, 0, 0, 0},    {0, C::mode_duel, 3, 0, 0, 0},    {0, C::mode_story, 0, 0, 0, 0},
      // After the cover's hidden skip (counter 10) no fight opens a set.
      {10, C::mode_duel, 0, 0, 0, 0},   {10, C::mode_mission, 0, 0, 0, 0}, {10, C::mode_battle, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Running();
    OnPlayPage();
    Global::tutorial_done = c.done;
    Global::playing_mode = c.mode;
    Global::playing_round = c.round;
    // Mid-way through loading: it goes on behind an open tutorial page.
    app->loading_state = 3;
    FrameWithLag(10);
    if (c.value == 0) {
      EXPECT_EQ(app->tutorial_p, 0) << c.mode << "/" << c.round;
      EXPECT_EQ(Global::tutorial_done, c.done);
    } else {
      EXPECT_EQ(app->tutorial_p, c.first) << c.mode << "/" << c.round;
      EXPECT_EQ(app->tutorial_last, c.last);
      EXPECT_EQ(app->tutorial_exit, AppShell::c_play);
      EXPECT_FALSE(app->tutorial_allow_back);
      EXPECT_EQ(Global::tutorial_done, c.value);
      EXPECT_EQ(app->loading_state, 4) << "loading goes on behind the page";
      // The 10 ms of lag would normally run a tick, but neither the open page nor the unfinished
      // loading allows one.
      EXPECT_TRUE(drawn.empty());
    }
    Shutdown();
  }
}

TEST_F(ShellDriver, FirstDuelLoadsBehindTheTutorialAndFightsOnceItCloses) {
  Running();
  MatchChoice choice;
  choice.mode = C::mode_duel;
  choice.act = 0;
  choice.stage = 0;
  choice.heroes = {"lucas"};
  std::string error;
  // Check fills in the reason for a refusal, and the assertion stops the test before Apply writes
  // an invalid choice into the globals.
  ASSERT_TRUE(choice.Check(&error)) << error;
  choice.Apply();
  app->playing_act = 0;
  app->playing_mode = C::mode_duel;
  app->playing_round = 0;
  int ticks = 0;
  app->fightTick = [&](AppShell&) { ++ticks; };
  app->SetPage(AppShell::c_to_play);
  // The first frame turns c_to_play into c_play, and the second is the first one on the play page,
  // where the tutorial opens.
  Frames(2);
  EXPECT_EQ(app->tutorial_p, 1) << "the pages open on the first frame of the play page";
  EXPECT_EQ(Global::tutorial_done, 2);
  // The limit of 400 frames keeps a stalled load from looping for good; the assertion below then
  // reports it.
  for (int k = 0; k < 400 && app->loading_state != 8; ++k) Frame();
  ASSERT_EQ(app->loading_state, 8);
  Frames(3);
  EXPECT_EQ(app->loading_state, 8) << "loading waits for the page";
  EXPECT_TRUE(GamePlay::world) << "built before the wait";
  EXPECT_EQ(ticks, 0);

  // The position is looked up anew at each tap, since the button belongs to the page on show.
  // Press and release go into separate frames, so the driver sees a full tap. A missing button
  // makes at() throw, which fails the test.
  auto tap_forward = [&] {
    const double x = app->buttons_x.at(20002), y = app->buttons_y.at(20002);
    platform->input().Push(InputEvent{InputEventKind::PointerDown, 0, x, y});
    Frame();
    platform->input().Push(InputEvent{InputEventKind::PointerUp, 0, x, y});
    Frame();
  };
  tap_forward();
  EXPECT_EQ(app->tutorial_p, 2);
  // The last page's button fires on the press; loading waited at state 8.
  const double x = app->buttons_x.at(20002), y = app->buttons_y.at(20002);
  // Page 2 is the last one, so the press by itself closes the set. The release is held back to
  // show that no tick runs in the same frame.
  platform->input().Push(InputEvent{InputEventKind::PointerDown, 0, x, y});
  Frame();
  EXPECT_EQ(app->tutorial_p, 0);
  EXPECT_EQ(ticks, 0);
  // A made-up touch is planted after the set closes, so the empty table at the end proves that
  // finishing the load cleared it.
  app->tx[4] = 1;
  platform->input().Push(InputEvent{InputEventKind::PointerUp, 0, x, y});
  Frame();
  EXPECT_EQ(ticks, 0) << "the first frame after the set closes only loads";
  Frame();
  EXPECT_EQ(app->loading_state, 0);
  ASSERT_TRUE(GamePlay::world);
  EXPECT_GE(ticks, 1) << "the first tick runs on the second frame after";
  EXPECT_TRUE(app->tx.empty()) << "the touch table is emptied";
  EXPECT_EQ(app->page, AppShell::c_play);
}

TEST_F(ShellDriver, ToPlayLastsOneFrame) {
  AppShell& a = Running();
  a.playing_act = 0;
  a.playing_mode = C::mode_duel;
  a.playing_round = 0;
  // Passing through c_to_play must count this background once and take the number of heroes from
  // the stage settings for the chosen act, mode and round.
  Global::playing_bg = "forest_mud";
  a.SetPage(AppShell::c_to_play);
  Frame();
  EXPECT_EQ(a.page, AppShell::c_play);
  EXPECT_EQ(a.loading_state, 1);
  EXPECT_EQ(Global::recent_bg["forest_mud"], 1);
  EXPECT_EQ(Global::playing_hero_no, Global::stage_setting[0][C::mode_duel][0].hero_count);
}

TEST_F(ShellDriver, NameRequestEveryTenSecondsUntilConfirmed) {
  AppShell& a = Running();
  ServerSettings::Current().server_root = "http://127.0.0.1:9/";
  CannedNet& net = *platform->canned_net();
  // The scripts the net was asked for, in order.
  auto sent = [&net] {
    std::vector<std::string> scripts;
    for (const auto& r : net.Requests()) {
      if (r.method != "POST") continue;
      std::string path = r.url.substr(0, r.url.find('?'));
      scripts.push_back(path.substr(path.rfind('/') + 1));
    }
    return scripts;
  };
  using V = std::vector<std::string>;
  // Each name is refused at once, which counts as a failure.
  CannedReply refused;
  refused.body = {'<', 'r', '/', '>'};
  net.SetReply(HTTP::urlbase() + "name.php", refused);
  a.SetPage(kBarePage);
  HTTP::Reset();
  net.ClearRequests();
  Global::invite_code = "1234";
  Global::name_changed = true;
  // With no next time set, the request is due on the very next frame, which is why the first one
  // goes out without moving the clock.
  Global::next_check_name_time.reset();
  Global::next_beat_time.reset();
  Frame();
  EXPECT_EQ(sent(), V{"name.php"});
  // 9 seconds are too few. The further 1.1 seconds bring the total to 10.1, past the ten-second
  // wait.
  platform->clock().Advance(9000);
  Frame();
  EXPECT_EQ(sent().size(), 1u);
  platform->clock().Advance(1100);
  Frame();
  EXPECT_EQ(sent(), (V{"name.php", "name.php"}));
  // None goes out while the last is still in flight, and one does once it failed.
  Frame();
  // The state of a request under way is set by hand, as the canned refusal ends at once. Although
  // the next 10.1 seconds make a request due, none may follow while this one is open.
  HTTP::requests[HTTP::request_name_change].in_flight = true;
  HTTP::requests[HTTP::request_name_change].failed = false;
  platform->clock().Advance(10100);
  Frame();
  EXPECT_EQ(sent().size(), 2u);
  // in_flight is left as the test set it, so it is the failed mark that lets the next request out.
  HTTP::requests[HTTP::request_name_change].failed = true;
  platform->clock().Advance(10100);
  Frame();
  EXPECT_EQ(sent(), (V{"name.php", "name.php", "name.php"}));
  // Without an invite code only the invite-code request is made.
  Global::invite_code.clear();
  net.ClearRequests();
  platform->clock().Advance(20000);
  Frame();
  EXPECT_EQ(sent(), V{"create.php"});
  // The settings outlive this shell, so they are put back for the tests that follow.
  ServerSettings::Reset();
}

TEST_F(ShellDriver, ReferralTiersGrantOneHeroAFrameInTurn) {
  AppShell& a = Running();
  // The 5 lets this friend reach all three tiers, and u starts at 0. The awards then move u to 1,
  // 3 and 5 for heroes of 3, 4 and 5 stars.
  Global::referrals = {{"c1", ReferralEntry{"Ann", 5, "c1", 0}}};
  Global::referral_num = 1;
  Global::referral_list_updated = true;
  const char* acts[] = {"Act 1", "Act 3", "Act 5"};
  int stars = 3;
  for (const char* act : acts) {
    const int granted = stars == 3 ? 1 : stars == 4 ? 3 : 5;
    a.ReferralRewards();
    ASSERT_TRUE(a.gethero_hero_id) << act;
    EXPECT_EQ(Global::pow.at(*a.gethero_hero_id).stars, stars);
    EXPECT_EQ(a.gethero_reason, std::string("Ann, your referred friend, has cleared ") + act + "!");
    EXPECT_EQ(Global::referrals["c1"].u, granted);
    // Nothing more while the pop-up is pending.
    a.ReferralRewards();
    EXPECT_EQ(Global::referrals["c1"].u, granted);
    a.gethero_hero_id.reset();
    ++stars;
  }
  // With u at 5 no tier is left, and this last call clears the update flag so that the list is not
  // gone through again.
  a.ReferralRewards();
  EXPECT_FALSE(a.gethero_hero_id);
  EXPECT_FALSE(Global::referral_list_updated);
}

TEST_F(ShellDriver, ReferralTierWithoutHeroesLeftIsSkippedForGood) {
  AppShell& a = Running();
  // With this state on all 3-star heroes the first tier has nobody to give. One call must move
  // past it and grant a 4-star hero, taking u from 0 straight to 3.
  for (auto& [id, hero] : Global::pow)
    if (hero.stars == 3) hero.state = "a";
  Global::referrals = {{"c1", ReferralEntry{"Bo", 3, "c1", 0}}};
  Global::referral_num = 1;
  Global::referral_list_updated = true;
  a.ReferralRewards();
  ASSERT_TRUE(a.gethero_hero_id);
  EXPECT_EQ(Global::pow.at(*a.gethero_hero_id).stars, 4);
  EXPECT_EQ(Global::referrals["c1"].u, 3);
  a.gethero_hero_id.reset();
  // The 3-star heroes can be granted again, yet u at 3 lies beyond their tier, and the entry's 3
  // does not reach the tier at 5. So nothing is given and the flag is cleared.
  for (auto& [id, hero] : Global::pow)
    if (hero.stars == 3) hero.state = "l";
  a.ReferralRewards();
  EXPECT_FALSE(a.gethero_hero_id) << "the 3-star tier is passed";
  EXPECT_FALSE(Global::referral_list_updated);
}

TEST_F(ShellDriver, AdSizeByStageAndPlatform) {
  struct Case {
    int w, h;
    bool android, ipad;
    int ad_h;
  };
  const Case cases[] = {
      {1280, 720, true, false, 85},  {960, 640, true, false, 64},   {2048, 1536, true, false, 132},
      {1280, 720, false, false, 72}, {1334, 750, false, true, 85},  {640, 1136, false, false, 100},
      {750, 1334, false, true, 64},
  };
  AppShell& a = Running();
  for (const Case& c : cases) {
    TheStage(*platform).SetSize(c.w, c.h);
    a.android_version = c.android;
    a.ipad = c.ipad;
    // The page field is written directly, so that AdSize alone is under test and SetPage does not
    // run its own steps. For the first case the map keeps 720 - 85 = 635 px, and a page without a
    // banner gets the full 720.
    a.page = AppShell::c_gamemap;
    a.AdSize();
    EXPECT_EQ(a.ad_h, c.ad_h) << c.w << "x" << c.h;
    EXPECT_EQ(a.ad_w, c.w);
    EXPECT_EQ(a.ad_y, c.h - c.ad_h);
    EXPECT_EQ(a.stageH, c.h - c.ad_h) << "the game map carries the banner";
    a.page = kBarePage;
    a.AdSize();
    EXPECT_EQ(a.stageH, c.h);
  }
}

TEST_F(ShellDriver, BannersFollowThePage) {
  AppShell& a = Running();
  a.SetPage(AppShell::c_gamemap);
  EXPECT_FALSE(a.showing_referral_ad) << "no banner during the first run";
  // The reserved height does not depend on the banner being visible: 648 px remain either way, so
  // the map does not move once banners begin to show.
  EXPECT_EQ(a.stageH, 720 - 72) << "the map keeps the banner's share all the same";

  PastFirstRun();
  a.SetPage(AppShell::c_gamemap);
  EXPECT_TRUE(a.showing_referral_ad);
  a.SetPage(AppShell::c_options);
  EXPECT_FALSE(a.showing_referral_ad);
  EXPECT_TRUE(a.showing_rate_ad);
  a.SetPage(AppShell::c_gamemap);
  EXPECT_TRUE(a.showing_referral_ad);
  EXPECT_FALSE(a.showing_rate_ad);
  a.SetPage(AppShell::c_cover);
  EXPECT_FALSE(a.showing_referral_ad);
}

TEST_F(ShellDriver, GameSetupWithEveryHeroSetHasNoBanner) {
  AppShell& a = Running();
  PastFirstRun();
  // Two slots are to be filled. One hero and one empty slot keep the banner; with both set it
  // goes, and the page gets its 72 px back.
  Global::playing_hero_no = 2;
  a.SetPage(AppShell::c_gamemap);
  a.gamesetup_hero = {std::string("lucas"), std::nullopt};
  a.SetPage(AppShell::c_gamesetup);
  EXPECT_TRUE(a.showing_referral_ad);
  EXPECT_EQ(a.stageH, 720 - 72);
  a.gamesetup_hero = {std::string("lucas"), std::string("drew")};
  a.SetPage(AppShell::c_gamesetup);
  EXPECT_FALSE(a.showing_referral_ad);
  EXPECT_TRUE(a.gamesetup_page_removed_ad);
  EXPECT_EQ(a.stageH, 720);
  // For the rest of the visit, even with a slot emptied again.
  a.gamesetup_hero[1].reset();
  // PageHasAd is more than a query: by the end of these calls it has cleared the mark that the
  // banner was removed. The set-up page is asked about first, while the mark still holds, so
  // changing the order would change the test.
  EXPECT_FALSE(a.PageHasAd(AppShell::c_gamesetup));
  EXPECT_TRUE(a.PageHasAd(AppShell::c_gamemap));
  EXPECT_FALSE(a.gamesetup_page_removed_ad);
}

TEST_F(ShellDriver, SetPageResetsPointerAndCoverRelease) {
  AppShell& a = Running();
  // Collections are compared as a rise from here, because starting up may already have asked for
  // some.
  const int gc = platform->services().gc_calls;
  a.touchx = 300;
  a.touchy = 200;
  a.released = true;
  a.SetPage(AppShell::c_cover);
  EXPECT_EQ(a.touchx, 0);
  EXPECT_EQ(a.touchy, 0);
  EXPECT_FALSE(a.released);
  EXPECT_EQ(a.page, AppShell::c_cover);
  EXPECT_GE(platform->services().gc_calls - gc, 4) << "forced twice, in SetPage and OnPageChange";
  // A story kept for a training restart must not survive the move to the game map.
  a.Training_story_restart = std::make_shared<Story>();
  a.SetPage(AppShell::c_gamemap);
  EXPECT_FALSE(a.Training_story_restart);
}

TEST_F(ShellDriver, CoverStartsOnAReleaseWithinTheTapTime) {
  // 2900 in the check below merely separates the two cases and is not the exact limit: 2800 ms
  // must leave the cover, 3000 ms must stay on it.
  for (double held_ms : {2800.0, 3000.0}) {
    AppShell& a = Running();
    ASSERT_EQ(a.page, AppShell::c_cover);
    platform->input().Push(InputEvent{InputEventKind::PointerDown, 0, 640, 360});
    Frame();
    platform->clock().Advance(held_ms);
    platform->input().Push(InputEvent{InputEventKind::PointerUp, 0, 640, 360});
    Frame();
    EXPECT_EQ(a.page != AppShell::c_cover, held_ms < 2900) << held_ms;
    Shutdown();
  }
}
