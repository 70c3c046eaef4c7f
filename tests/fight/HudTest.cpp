// The fight HUD over a loaded match: battle labels, timer and panel, the hire
// bar's drawing, automatic hiring and taps, the backup line, the player label.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "fight/ChooseMatch.h"
#include "objects/ObjH.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/ShellFixture.h"
#include "stage/MapGadget.h"
#include "world/Bt_troop.h"
#include "world/GamePlay.h"
#include "world/World.h"

namespace {

// Keys of ui_texts, but for the last: the money labels take one key per army from kMoney to 4313,
// with the timer right behind, so one UITextClear from kMoney to kTimer clears them together. The
// backdrop is a key of ui_bm.
constexpr int kMoney = 4310, kTimer = 4314, kBackup = 4319, kBackupBackdrop = 97;

std::string Word(const std::string& key) { return Global::GetWord(key).value_or(""); }
std::string Coloured(int team, const std::string& s) { return Word("font" + std::to_string(team)) + s + Word("fontc"); }

// The mini-map's size on the screen; the labels and the hire bar are placed by it.
double MapW() { return MapGadget::this_width * World::mapScale; }
double MapH() { return MapGadget::this_height * World::mapScale; }

// The overlays this tick has taken, in order.
std::vector<DisplayNode*> Overlays() {
  // Only the first obm_i entries belong to this tick. The pointers are borrowed from G::obm, so
  // take the list again after the next tick.
  std::vector<DisplayNode*> out;
  for (int k = 0; k < G::obm_i; ++k) out.push_back(G::obm[static_cast<size_t>(k)].get());
  return out;
}

}  // namespace

// Boots the shell for each test; Play then loads a stage and hands over its world with the fight
// at rest.
class Hud : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Boot();
    Frames(6);
  }
  // Loads the stage through the match start; from then on the test steps the HUD itself.
  World& Play(int mode, int act, int stage) {
    ChooseMatch(*app, mode, act, stage);
    Global::tutorial_done = 99;  // no tutorial page holds the match
    Global::stages[0][C::mode_duel] = 4;
    RunToFight(*app, [this] { Frame(); });
    EXPECT_TRUE(GamePlay::world);
    // Set only now, because RunToFight needs the real tick to move the clock past 11.
    app->fightTick = [](AppShell&) {};
    return *GamePlay::world;
  }
  DisplayNode& Label(int id) { return *app->ui_texts.at(id); }
  double Right(int id) { return Label(id).matrix.tx + AppShell::DisplayedWidth(Label(id)); }
  void Labels() { app->MoneyLabels(); }
};

TEST_F(Hud, MoneyLabelsStandBesideTheMapByArmyCount) {
  Play(C::mode_battle, 1, 0);
  struct Case {
    int armies, order;
    std::vector<int> right;
    std::vector<double> at;
  };
  // A 1 in right stands for a label flush with the map's right edge; at is the height of its
  // middle as a share of the map's. With three armies, order 1 swaps the places of armies 0 and 1.
  const Case cases[] = {
      {2, 0, {0, 1}, {0.23, 0.23}},
      {3, 0, {0, 1, 0}, {0.145, 0.45, 0.645}},
      {3, 1, {1, 0, 0}, {0.45, 0.145, 0.645}},
      {4, 0, {0, 1, 0, 1}, {0.145, 0.145, 0.635, 0.635}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.armies) + " armies, order " + std::to_string(c.order));
    Global::battleTeamNo = c.armies;
    Global::battle3ArmyOrder = c.order;
    app->UITextClear(kMoney, kTimer);
    app->InitHudValues();
    app->MakeBattleHud();
    // Each army is on a side of its own, so no alliance mark widens a label.
    World::bt_team = {0, 1, 2, 3};
    World::bt_lose.assign(4, false);
    World::bt_money = {120, 120, 120, 120};
    Labels();
    std::vector<int> align = c.right;
    // moneyalign holds four entries whatever the number of armies; the unused ones are 0.
    align.resize(4, 0);
    EXPECT_EQ(app->moneyalign, align);
    for (int i = 0; i < c.armies; ++i) {
      DisplayNode& l = Label(kMoney + i);
      const double h = AppShell::DisplayedHeight(l);
      EXPECT_NEAR(l.matrix.ty + h / 2, MapH() * c.at[i], 1) << i;
      if (c.right[i]) {
        EXPECT_NEAR(Right(kMoney + i), MapW(), 0.01) << i;
      } else {
        EXPECT_EQ(l.matrix.tx, 0) << i;
      }
    }
    GamePlay::world->clock = 0;
    Global::bt_tl = 59400;
    app->BattleTimer();
    const DisplayNode& timer = Label(kTimer);
    EXPECT_NEAR(timer.matrix.tx + AppShell::DisplayedWidth(timer) / 2, MapW() / 2, 0.01);
    EXPECT_NEAR(timer.matrix.ty + AppShell::DisplayedHeight(timer) / 2, MapH() * 0.145, 1);
  }
}

TEST_F(Hud, MoneyTextsAllianceMarksAndTheAttackDefencePanel) {
  Play(C::mode_battle, 1, 0);
  Global::battleTeamNo = 2;
  app->UITextClear(kMoney, kTimer);
  app->InitHudValues();
  app->MakeBattleHud();
  World::bt_team = {0, 0, 2, 3};  // army 1 fights for army 0's side
  World::bt_lose.assign(4, false);
  World::bt_money = {120, 120, 0, 0};
  World::bt_atk_def = {1.3, 1, 1, 1};
  World::showAD = 0;
  Labels();
  const std::string ally = Coloured(0, "@");
  EXPECT_EQ(Label(kMoney).text->text, " " + Coloured(0, "$120"));
  EXPECT_EQ(Label(kMoney + 1).text->text, ally + Coloured(1, "$120") + " ") << "the mark faces the map's middle";

  // A right label that grows stays flush with the map's right edge.
  World::bt_money[1] = 98765;
  Labels();
  EXPECT_NEAR(Right(kMoney + 1), MapW(), 0.01);

  // The panel: percentages, rewritten on a money change, money again after it.
  World::showAD = World::showAD0;
  Labels();
  EXPECT_EQ(Label(kMoney).text->text, Coloured(0, "x130%"));
  EXPECT_EQ(Label(kMoney + 1).text->text, ally + Coloured(1, "x100%"));
  EXPECT_EQ(World::showAD, World::showAD0 - 1);
  // The panel is rewritten on a change of money, so the money changes along with the attack value
  // to bring up the new percentage.
  World::bt_atk_def[0] = 1.5;
  World::bt_money[0] = 200;
  Labels();
  EXPECT_EQ(Label(kMoney).text->text, Coloured(0, "x150%"));
  while (World::showAD > 0) Labels();
  // At the end of the count the remembered amounts become -1, which matches none of the amounts
  // here, so the next call writes the money texts again.
  EXPECT_EQ(app->lastmoneyint, std::vector<int>(4, -1));
  Labels();
  EXPECT_EQ(Label(kMoney).text->text, " " + Coloured(0, "$200"));
  EXPECT_EQ(Label(kMoney + 1).text->text, ally + Coloured(1, "$98765") + " ");

  // A lost army's label stays hidden whatever its money does.
  World::bt_lose[1] = true;
  // Two amounts, since a change of money rewrites the text and could bring the label back.
  for (int money : {5, 6}) {
    World::bt_money[1] = money;
    Labels();
    EXPECT_FALSE(Label(kMoney + 1).visible) << money;
  }
  EXPECT_TRUE(Label(kMoney).visible);
}

TEST_F(Hud, BattleTimerRoundsToSecondsAndStopsAtZero) {
  World& w = Play(C::mode_battle, 1, 0);
  Global::bt_tl = 59400;
  struct Case {
    int clock;
    const char* shown;
  };
  // The limit is 30 * 60 seconds of 33 steps. What is left is rounded: 17 steps are 0.52 of a
  // second and show 00:01, 16 are 0.48 and show 00:00. Past the limit the label stays at 00:00 and
  // does not go negative.
  const Case cases[] = {{0, "30:00"}, {59400 - 33 * 61, "01:01"}, {59400 - 17, "00:01"},
                        {59400 - 16, "00:00"}, {59400 + 100, "00:00"}};
  for (const Case& c : cases) {
    w.clock = c.clock;
    app->BattleTimer();
    EXPECT_EQ(Label(kTimer).text->text, c.shown) << c.clock;
    EXPECT_TRUE(Label(kTimer).visible);
    EXPECT_NEAR(Label(kTimer).matrix.tx + AppShell::DisplayedWidth(Label(kTimer)) / 2, MapW() / 2, 0.01);
  }
}

// A battle with the hire bar of army 0 in a known state; a test then changes what it needs and
// runs the bar one Tick at a time.
class HireBar : public Hud {
 protected:
  void SetUp() override {
    Hud::SetUp();
    World& w = Play(C::mode_battle, 1, 0);
    world = &w;
    n = static_cast<int>(World::bt_hire_id[0].size());
    ASSERT_GE(n, 2);
    // Every troop free, nothing offered, plenty of money, hiring by hand.
    for (int i = 0; i < n; ++i) {
      World::bt_troop[0][static_cast<size_t>(i)]->num = 0;
      World::bt_troop[0][static_cast<size_t>(i)]->reserved = 0;
    }
    World::bt_ally_green = 0;
    World::bt_money[0] = 10000;
    World::bt_autohire = false;
    World::showAD = 0;
    // Past 99, so a test that turns automatic hiring on need not wait for it.
    w.clock = 500;
  }
  Bt_troop& Troop(int i) { return *World::bt_troop[0][static_cast<size_t>(i)]; }
  int Count(int i) { return Troop(i).num + Troop(i).reserved; }
  // One HUD tick of the bar: fresh overlays, the drawing and the taps.
  void Tick() {
    // Starts the overlay count anew, so that Overlays holds this tick's pictures alone.
    StageBitmapPool::TickStart();
    app->HireBarRun();
  }
  void Taps(std::vector<double> xs, double y) {
    app->tap_x = xs;
    app->tap_y.assign(xs.size(), y);
    app->tap_no = static_cast<int>(xs.size());
    Tick();
    // Cleared so that a later Tick does not handle the same taps again.
    app->tap_x.clear();
    app->tap_y.clear();
    app->tap_no = 0;
  }
  // The middle of button slot k counted from the bar's left edge.
  double Middle(int k) { return app->hire_but_lx + k * (app->hire_but_w + app->hire_but_mx) + app->hire_but_w / 2.0; }
  World* world = nullptr;
  // Number of troops army 0 can hire. It is also the slot of the automatic hiring switch, right
  // after troops 0 to n - 1, as long as no alliance is offered.
  int n = 0;
};

TEST_F(HireBar, PicturesRenderAtMostAtTheCapAndShowAtTheMapsHeight) {
  struct Case {
    double ren_r;
    bool magnified;
  };
  const double H = MapH();
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    G::ren_r = c.ren_r;
    app->HireBarBuild();
    ASSERT_EQ(app->hire_back_bmps.size(), 6u);
    // Two pictures per troop: 2 * i shows troop i in the field, 2 * i + 1 shows it for hire.
    EXPECT_EQ(static_cast<int>(app->hire_but_bmps.size()), 2 * n) << "no alliance slots without the offer";
    const double r = std::ceil(H * 0.96) / 120;  // the art is 120 units high
    // From a ren_r of 2 on, pictures are rendered at no more than 1 / 1.414 of the art, which is
    // 85 rows for 120 / 1.414 rounded up, and magnified to the same height on the screen. At 1 the
    // cap is the art's own size.
    const double cap = c.ren_r >= 2 ? 1 / 1.414 : 1;
    EXPECT_EQ(app->hire_back_bmps[0]->Height(), static_cast<int>(std::ceil(120 * std::min(r, cap)))) << c.ren_r;
    EXPECT_EQ(app->hire_but_scale > 1, c.magnified) << c.ren_r;
    EXPECT_NEAR(app->hire_but_h, std::ceil(H * 0.96), 1.5) << c.ren_r;
    EXPECT_NEAR(app->hire_but_lx, MapW() * 1.007, 1e-9);
    EXPECT_NEAR(app->hire_but_my, H * 0.02, 1e-9);
  }
  World::bt_ally_green = 1;
  World::bt_ally_money = 100;
  app->HireBarBuild();
  EXPECT_EQ(static_cast<int>(app->hire_but_bmps.size()), 2 * n + 2) << "the offer at 100 and at 900";
}

TEST_F(HireBar, ButtonsShowTheTroopsStateAndTheAllianceItsPrice) {
  Troop(0).num = 3;
  Troop(0).reserved = 5;
  // One short of troop 1's price, so its button is dimmed until the price is met exactly below.
  World::bt_money[0] = Troop(1).refill_price - 1;
  Tick();
  std::vector<DisplayNode*> o = Overlays();
  ASSERT_GE(o.size(), 3u);
  EXPECT_EQ(o[0]->bitmap, app->hire_but_bmps[0]) << "troop 0 in the field";
  EXPECT_DOUBLE_EQ(o[0]->alpha, 0.9);
  // x_num_bmps starts at x1, so a count of 8 has index 7.
  EXPECT_EQ(o[1]->bitmap, G::x_num_bmps[7]) << "3 on the field and 5 to come: x8";
  EXPECT_NEAR(o[1]->matrix.ty + o[1]->bitmap->Height() / 2.0, app->hire_but_my + app->hire_but_h * 0.865, 1e-9);
  EXPECT_EQ(o[2]->bitmap, app->hire_but_bmps[3]) << "troop 1 for hire";
  EXPECT_DOUBLE_EQ(o[2]->alpha, 0.4) << "cannot be paid";
  EXPECT_EQ(o.back()->bitmap, app->hire_back_bmps[3]) << "the switch, off";
  EXPECT_DOUBLE_EQ(o.back()->alpha, 0.3);
  World::bt_money[0] = Troop(1).refill_price;
  Tick();
  EXPECT_DOUBLE_EQ(Overlays()[2]->alpha, 0.9) << "as soon as the money suffices";

  // The green army bought back by the enemy offers itself again at $900, first on the bar.
  World::bt_ally_green = 1;
  World::bt_ally_money = 100;
  // One build makes the pictures for both prices, so the change to 900 below needs no second build
  // and Tick picks the picture at 2 * n + 1.
  app->HireBarBuild();
  World::bt_ally_green = 14;
  World::bt_ally_money = 900;
  // Army 2 is the green one; the offer is shown only while it has not lost.
  World::bt_lose[2] = false;
  Tick();
  o = Overlays();
  EXPECT_EQ(o[0]->bitmap, app->hire_but_bmps[static_cast<size_t>(2 * n + 1)]);
  EXPECT_EQ(o[1]->matrix.tx, app->hire_but_lx + app->hire_but_w + app->hire_but_mx) << "the troops one slot right";
  EXPECT_EQ(std::count_if(o.begin(), o.end(), [&](DisplayNode* d) { return d->bitmap == o[0]->bitmap; }), 1)
      << "one alliance button per tick";
  // Gone with the green army.
  World::bt_lose[2] = true;
  Tick();
  EXPECT_EQ(Overlays()[0]->matrix.tx, app->hire_but_lx);
}

TEST_F(HireBar, AutomaticHiringWaitsThreeSecondsThenRefillsAnEmptiedTroop) {
  World::bt_autohire = true;
  // 99 steps are three seconds; the first hiring comes at 100 and fills each free troop with 12.
  world->clock = 99;
  Tick();
  for (int i = 0; i < n; ++i) EXPECT_EQ(Count(i), 0) << "not before the clock passes 99";
  const int sounds = Plays("media/sfx_hire.mp3");
  world->clock = 100;
  Tick();
  for (int i = 0; i < n; ++i) EXPECT_EQ(Count(i), 12) << i;
  EXPECT_GT(Plays("media/sfx_hire.mp3"), sounds);
  EXPECT_NE(G::gameLog.find(Word("auto")), std::string::npos);

  // Wiped out with none to come: hired again on the next tick.
  const double money = World::bt_money[0];
  // Both have to be 0, since men still to come count as well. The other troops are full, so one
  // price is all that is paid.
  Troop(0).num = Troop(0).reserved = 0;
  Tick();
  EXPECT_EQ(Count(0), 12);
  EXPECT_EQ(World::bt_money[0], money - Troop(0).refill_price);
}

TEST_F(HireBar, TapsHireSwitchAndToggleThePanel) {
  // Two taps in one frame costing more than army 0 has: the first hires, the second buzzes.
  World::bt_money[0] = Troop(0).refill_price + Troop(1).refill_price - 1;
  const int bricks = Plays("media/sfx_brick_burst.mp3");
  // The taps are settled in turn, each against the money the one before it left: the sum is one
  // short of both prices, so the second cannot be paid.
  Taps({Middle(0), Middle(1)}, app->hire_but_my + 1);
  EXPECT_EQ(Count(0), 12);
  EXPECT_EQ(Count(1), 0);
  EXPECT_EQ(Plays("media/sfx_brick_burst.mp3"), bricks + 1);
  // A tap on a troop in the field, or below the band, does nothing.
  const double money = World::bt_money[0];
  // A y just past hire_but_ay is below the band, so neither tap counts.
  Taps({Middle(0), Middle(2 < n ? 2 : 1)}, app->hire_but_ay + 1);
  Taps({Middle(0)}, app->hire_but_my + 1);
  EXPECT_EQ(World::bt_money[0], money);

  // The switch, right of the troops; the mini-map toggles the panel.
  Taps({Middle(n)}, 1);
  EXPECT_TRUE(World::bt_autohire);
  Taps({MapW() / 2}, 1);
  EXPECT_EQ(World::showAD, World::showAD0);
  // Values other than -1, so that the check can see the closing panel reset them, which makes the
  // money texts be written again.
  app->lastmoneyint.assign(4, 7);
  Taps({MapW() / 2}, 1);
  EXPECT_EQ(World::showAD, 0);
  EXPECT_EQ(app->lastmoneyint, std::vector<int>(4, -1));
}

TEST_F(HireBar, AutomaticHiringSwitchedOffStaysOffInTheNextBattle) {
  World::bt_autohire = true;
  Taps({Middle(n)}, 1);
  EXPECT_FALSE(World::bt_autohire);
  // The real tick has to run again, or the new match's clock would not reach what RunToFight waits
  // for.
  app->fightTick = nullptr;
  Play(C::mode_battle, 1, 0);
  EXPECT_FALSE(World::bt_autohire);
  StageBitmapPool::TickStart();
  app->HireBarRun();
  EXPECT_EQ(Overlays().back()->bitmap, app->hire_back_bmps[3]);
}

TEST_F(Hud, BackupLineCountsWaitingReservesAndSizesTheColumn) {
  World& w = Play(C::mode_training, 0, 0);
  struct Case {
    size_t ours, theirs;
    std::string text;
  };
  const std::string backup = "Backup";
  const Case cases[] = {
      {2, 3, Coloured(0, backup + "x2") + "   " + Coloured(1, backup + "x3")},
      {0, 3, Coloured(1, backup + "x3")},
      {2, 0, Coloured(0, backup + "x2")},
      {0, 0, ""},
  };
  // Only the lengths of these lists matter here, so the cases fill them with zeros and null
  // pointers. The real lists are kept and put back at the end, before the world is used again.
  const auto ours = w.mliOurBackup;
  const auto theirs = w.objComputerBackup;
  for (const Case& c : cases) {
    w.mliOurBackup.assign(c.ours, 0);
    w.objComputerBackup.assign(c.theirs, nullptr);
    app->drama_count = 0;
    app->BackupLine();
    const DisplayNode& line = Label(kBackup);
    EXPECT_EQ(line.text->text, c.text);
    EXPECT_TRUE(line.visible);
    EXPECT_EQ(line.matrix.ty, app->textlog_y);
    const auto backdrop = app->ui_bm.find(kBackupBackdrop);
    if (c.text.empty()) {
      EXPECT_EQ(app->text4319_h, 0);
      EXPECT_TRUE(backdrop == app->ui_bm.end() || !backdrop->second->visible);
    } else {
      EXPECT_EQ(app->text4319_h, static_cast<int>(AppShell::DisplayedHeight(line)));
      ASSERT_NE(backdrop, app->ui_bm.end());
      EXPECT_TRUE(backdrop->second->visible);
      EXPECT_DOUBLE_EQ(backdrop->second->alpha, line.alpha / 2);
    }
  }
  w.mliOurBackup = ours;
  w.objComputerBackup = theirs;
}

TEST_F(Hud, PlayerLabelGoesOnTopExceptOverFadesAndTitleCards) {
  World& w = Play(C::mode_duel, 1, 3);
  auto picture = Bitmap::Create(10, 10, true, 0xFF00FF00);
  DisplayNode label;
  label.bitmap = picture;
  label.matrix.tx = 40;
  label.alpha = 0.5;
  struct Case {
    int effect;
    bool shown;
  };
  for (const Case c : {Case{0, true}, Case{100, false}, Case{4500, false}, Case{5000, true}}) {
    w.storyEffect = c.effect;
    World::playerLabel = &label;
    StageBitmapPool::TickStart();
    AppShell::CopyPlayerLabel(w);
    ASSERT_EQ(G::obm_i, c.shown ? 1 : 0) << c.effect;
    if (c.shown) {
      EXPECT_EQ(G::obm[0]->bitmap, picture);
      EXPECT_EQ(G::obm[0]->matrix.tx, 40);
      EXPECT_DOUBLE_EQ(G::obm[0]->alpha, 1);
    }
  }
  // The label is a local of this test, so the static pointer must not outlive it.
  World::playerLabel = nullptr;
  w.storyEffect = 0;
}

TEST_F(Hud, CardFourteenAndFourRulesFillTheFiveLinesOfABattleLog) {
  // Play does not fit here: the rules have to be replaced after the first frame has set them and
  // before the load writes the log.
  ChooseMatch(*app, C::mode_battle, 1, 0);
  Global::tutorial_done = 99;
  app->fightTick = [](AppShell&) {};
  app->SetPage(AppShell::c_to_play);
  Frame();  // the match start sets the stage's rules; these replace them
  Global::ClearRuleParameters();
  Global::gamesetup_card = 14;
  Global::hire_only = 2;
  Global::enemy_hp_x = 2;
  Global::enemy_attack_x = 1.5;
  Global::player_no_jump = true;
  for (int k = 0; k < 400 && app->loading_state != 0; ++k) Frame();
  ASSERT_TRUE(Global::battleMode);
  const std::string card = Word("fontcard") + Word("card_14") + "]</font> " + Word("card_desc_14_s");
  // The card's line and four rules make exactly the five lines a battle keeps, so the next line
  // added pushes out the oldest, the card's.
  ASSERT_EQ(G::gameLogs.size(), 5u);
  EXPECT_EQ(G::gameLogs[0], card);
  EXPECT_EQ(G::gameLogs[1], "You can hire Infantries only");
  EXPECT_EQ(G::gameLogs[4], "Jumping is forbidden for player");
  G::AddGameLog("Livermore comes in.");
  ASSERT_EQ(G::gameLogs.size(), 5u) << "battle keeps five lines";
  EXPECT_EQ(G::gameLogs[0], "You can hire Infantries only") << "the card line is pushed out";
}
