#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "fight/FightingDuel.h"
#include "objects/ObjH.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/ShellFixture.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

constexpr int kDim = 99, kPlayButton = 2, kResume = 234, kControl = 235;
constexpr int kTitle = 237, kOk = 238, kReset = 239;
constexpr int kDragStick = 241, kDragCluster = 242, kDragCommand = 243;
constexpr int kEnlargeStick = 244, kEnlargeCluster = 245, kReduceStick = 247, kReduceCluster = 248;

double Wd(const DisplayNode& n) { return n.bitmap ? n.bitmap->Width() * n.matrix.a : 0; }
double Ht(const DisplayNode& n) { return n.bitmap ? n.bitmap->Height() * n.matrix.d : 0; }

// A duel of the pack, loaded and fighting, on a 1280 x 720 stage at 96 dpi.
class PadMatchTest : public FightingDuel {
 protected:
  ObjH* Hero() { return Global::manlist[0]->mlo; }
  void Key(int code, bool down) {
    InputEvent e{down ? InputEventKind::KeyDown : InputEventKind::KeyUp};
    e.key_code = code;
    platform->input().Push(e);
  }
  // Every letter the player's record holds, step by step.
  std::string AllLetters() {
    std::string all;
    for (const auto& s : Global::manlist[0]->ks) all += s;
    return all;
  }
  Stage& TheStage() { return platform->display().GetStage(); }
  bool OnStage(const std::shared_ptr<DisplayNode>& n) { return n && TheStage().Contains(n) && n->visible; }

  // Pause, then the pause menu's Control (it fires on the release).
  void OpenAdjusting() {
    app->gamepaused = true;
    app->gamepaused_and_quit = 0;
    Frame();
    Press(kControl);
    Frame();
    Pointer(static_cast<int>(app->buttons_x.at(kControl)), static_cast<int>(app->buttons_y.at(kControl)), false);
    Frame();
    ASSERT_EQ(app->gamepaused_and_quit, 4);
    Frame();
  }
  DisplayNode& Handle(int id) { return *app->ui_bm.at(id); }
  // A fresh touch on handle `id`, held down: at its middle, or the point of it
  // nearest the middle that no drag handle covers (drag handles take a touch first).
  void Grab(int id) {
    Pointer(0, 0, false);
    Frame();
    const DisplayNode& h = Handle(id);
    auto inside = [](const DisplayNode& n, double x, double y) {
      return x > n.matrix.tx && x < n.matrix.tx + Wd(n) && y > n.matrix.ty && y < n.matrix.ty + Ht(n);
    };
    double best_x = h.matrix.tx + Wd(h) / 2, best_y = h.matrix.ty + Ht(h) / 2, best_d = 1e18;
    for (double fx = 0.05; fx < 1; fx += 0.05)
      for (double fy = 0.05; fy < 1; fy += 0.05) {
        const double x = std::floor(h.matrix.tx + fx * Wd(h)) + 0.5, y = std::floor(h.matrix.ty + fy * Ht(h)) + 0.5;
        bool covered = false;
        for (int d : {kDragStick, kDragCluster, kDragCommand}) covered = covered || (d != id && inside(Handle(d), x, y));
        const double dist = std::hypot(fx - 0.5, fy - 0.5);
        if (!covered && inside(h, std::floor(x), std::floor(y)) && dist < best_d) best_d = dist, best_x = x, best_y = y;
      }
    Pointer(static_cast<int>(best_x), static_cast<int>(best_y), true);
    Frame();
  }
  void MoveTouch(int x, int y) {
    Pointer(x, y, true);
    Frame();
  }
  void Lift() {
    Pointer(app->touchx, app->touchy, false);
    Frame();
  }
};

TEST_F(PadMatchTest, DefaultLayoutAtNinetySixDpi) {
  StartDuel();
  AppShell& a = *app;
  ASSERT_TRUE(a.gamepad_dir_bm && a.gamepad_a_bm);
  // The ring would be 0.4692 x 720 = 337.8 px and stops at 1.5 in: a picture of 186 px.
  EXPECT_NEAR(Wd(*a.gamepad_dir_bm), 186.0, 1.0);
  EXPECT_NEAR(a.dir_r, 83.7, 0.5);
  EXPECT_NEAR(a.dir_d, 25.1, 0.2);
  EXPECT_NEAR(a.dir_d2, 14.0, 0.2);
  EXPECT_NEAR(a.dir_d3, 20.5, 0.2);
  EXPECT_NEAR(a.shift_up, 0.2875, 1e-9);
  EXPECT_NEAR(a.dir_x, 86.4, 0.5);
  EXPECT_NEAR(a.dir_y, 606.0, 0.5);
  // The default placement stores its centres.
  EXPECT_DOUBLE_EQ(Global::dir_x, a.dir_x);
  EXPECT_DOUBLE_EQ(Global::dir_y, a.dir_y);
  // Buttons 0.7 in wide plus the two-pixel raster margin.
  EXPECT_NEAR(Wd(*a.gamepad_a_bm), 67.2 + 2 * a.gamepad_buts_scale, 1.0);
  EXPECT_NEAR(Global::buttons_x, (a.a_x + a.a_x2) / 2, 1.0);
  EXPECT_GT(Global::command_x, 0);
  // The command button follows the stick's scale, 0.6 here: its art makes it
  // at least as wide as the smallest attack button (0.55 in) and readable.
  ASSERT_TRUE(a.gamepad_c_bm);
  EXPECT_GE(Wd(*a.gamepad_c_bm), 0.55 * 96);
  EXPECT_GE(Ht(*a.gamepad_c_bm), 0.25 * 96);
  // Lucas has two super moves: buttons 0 and 1, and the world's arrow sits on button 1.
  EXPECT_EQ(a.gamepad_super_n, 2);
  ASSERT_EQ(a.gamepad_super_bms.size(), 2u);
  EXPECT_EQ(World::gamepad_y, static_cast<int>(a.gamepad_super_y[1]));
  EXPECT_EQ(a.gamepad_super_keys_r.size(), 2u);
}

TEST_F(PadMatchTest, KeyboardFingersSteerAndPress) {
  StartDuel();
  ObjH* hero = Hero();
  ASSERT_TRUE(hero);
  const double x0 = hero->x;
  EXPECT_EQ(AllLetters().find('a'), std::string::npos);
  Key(keycode::kRight, true);
  const int clock0 = GamePlay::world->clock;
  while (GamePlay::world->clock < clock0 + 30) Frame();
  Key(keycode::kRight, false);
  Frames(2);
  EXPECT_GT(hero->x, x0 + 20) << "right held 30 ticks walks the hero right";
  EXPECT_NE(AllLetters().find('r'), std::string::npos);
  Key('j', true);
  Frames(2);
  Key('j', false);
  Frames(2);
  EXPECT_NE(AllLetters().find('a'), std::string::npos);
}

TEST_F(PadMatchTest, TheCommandKeyTouchesOnlyAShownCommandButton) {
  StartDuel();
  ObjH* hero = Hero();
  ASSERT_TRUE(hero);
  ASSERT_TRUE(G::keyC_hide) << "a duel has no one to command";
  Key('i', true);
  const int clock0 = GamePlay::world->clock;
  while (GamePlay::world->clock < clock0 + 30) Frame();
  EXPECT_EQ(AllLetters().find_first_of("rd"), std::string::npos) << "the held key is no stick";
  Key('i', false);
  Frames(2);

  G::keyC_hide = false;  // as when a teammate joins
  Frames(2);
  Key('i', true);
  Frames(2);
  EXPECT_EQ(G::keyC, 1) << "the finger holds the command button";
  Key('i', false);
  Frames(2);
}

TEST_F(PadMatchTest, StoredCentreBeyondTheEdgeMovesAFifthOfTheWayBack) {
  ShellSetup setup;
  setup.stored = {{"dir_s", amf::Value(1.0)}, {"dir_x", amf::Value(5000.0)}, {"dir_y", amf::Value(600.0)}};
  StartDuel(setup);
  AppShell& a = *app;
  // Laid out once per build: one fifth of the way, and no further in later ticks.
  const double w = Wd(*a.gamepad_dir_bm);
  const double R = 1280 - w * 275 / 310;
  const double x = 5000 - w / 2;
  EXPECT_EQ(a.dir_bm_x0, static_cast<int>(x + (R - x) / 5));
  EXPECT_NEAR(Global::dir_x, x + (R - x) / 5 + w / 2, 1e-6);
  EXPECT_DOUBLE_EQ(Global::dir_y, 600) << "inside the vertical limits";
}

TEST_F(PadMatchTest, StoryLayoutAndScenesHideThePadForFourCalls) {
  StartDuel();
  AppShell& a = *app;
  World& w = *GamePlay::world;
  auto shown = [&] { return a.gamepad_dir_bm->visible && a.gamepad_a_bm->visible; };
  // A story stage's first layout hides the pad; the fifth call after it shows it.
  Global::playing_mode = C::mode_story;
  a.RemoveGamePlayGamePad();
  a.RemoveGamePlayGamePad_bmps();
  a.DrawGamePad();
  EXPECT_FALSE(shown());
  std::vector<bool> seen;
  for (int call = 1; call <= 5; ++call) {
    a.DrawGamePad();
    seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, false, false, false, true}));
  // After a scene's last tick it comes back on the fourth call, jump only where allowed.
  Global::player_no_jump = true;
  w.playingDrama = true;
  a.DrawGamePad();
  EXPECT_FALSE(shown());
  w.playingDrama = false;
  seen.clear();
  for (int call = 1; call <= 4; ++call) {
    a.DrawGamePad();
    seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, false, false, true}));
  EXPECT_FALSE(a.gamepad_j_bm->visible);
  EXPECT_TRUE(a.gamepad_g_bm->visible);
  Global::player_no_jump = false;
  Global::playing_mode = C::mode_duel;
}

TEST_F(PadMatchTest, TakeOverRebuildsTheSuperMovesAndKeepsTheMainPad) {
  StartDuel();
  AppShell& a = *app;
  const auto stick = a.gamepad_dir_bm, attack = a.gamepad_a_bm, command = a.gamepad_c_bm;
  const auto stick_pic = a.gamepad_dir_bmps.at(0), attack_pic = a.gamepad_a_bmps.at(0);
  const double command_scale = command->matrix.a;
  const auto old_buttons = a.gamepad_super_bms, old_gauges = a.gamepad_super_percent_bms;
  ASSERT_EQ(old_buttons.size(), 2u);
  G::LoadSfx();  // as leaving the cover does, which this match skipped
  Global::soundVol = 0.5;
  const size_t plays_before = platform->sound().Plays().size();
  Global::manlist[0]->newly_take_over = true;
  a.DrawGamePad();
  EXPECT_FALSE(Global::manlist[0]->newly_take_over);
  // The respawn sound is a match sound: one playback at the sound volume, centred.
  const auto& plays = platform->sound().Plays();
  ASSERT_EQ(plays.size(), plays_before + 1);
  EXPECT_EQ(platform->sound().ClipPath(plays.back().clip), G_Assets::ClipPath(G::SfxClipMember(G::sfxReborn)));
  EXPECT_DOUBLE_EQ(plays.back().volume, 0.5);
  EXPECT_DOUBLE_EQ(plays.back().pan, 0);
  EXPECT_FALSE(Traced("no interface sound"));
  EXPECT_EQ(a.gamepad_dir_bm, stick);
  EXPECT_EQ(a.gamepad_a_bm, attack);
  EXPECT_EQ(a.gamepad_dir_bmps.at(0), stick_pic) << "the stick's pictures stay";
  EXPECT_NE(a.gamepad_a_bmps.at(0), attack_pic) << "the button pictures are made again";
  EXPECT_DOUBLE_EQ(command->matrix.a, command_scale);
  for (const auto& n : old_buttons) EXPECT_FALSE(TheStage().Contains(n));
  for (const auto& n : old_gauges) EXPECT_FALSE(TheStage().Contains(n));
  ASSERT_EQ(a.gamepad_super_bms.size(), 2u);
  for (const auto& n : a.gamepad_super_bms) EXPECT_TRUE(OnStage(n));
}

TEST_F(PadMatchTest, SuperMoveButtonStateFollowsHealthMpAndPosture) {
  StartDuel();
  AppShell& a = *app;
  ObjH& me = *Hero();
  const double cost = a.gamepad_super_mp.at(0);
  ASSERT_GT(cost, 0);
  DisplayNode& button = *a.gamepad_super_bms.at(0);
  DisplayNode& gauge = *a.gamepad_super_percent_bms.at(0);
  const double base = Wd(button) * 0.76 / 64;
  const auto& pics = a.gamepad_super_bmps.at(0);
  struct Case {
    const char* what;
    double mp;
    bool posture_ok;
    int level;       // -1: no gauge
    double stretch;
    int picture;
  };
  const Case cases[] = {
      {"no MP", 0, true, 0, 1, 1},
      {"half the cost", cost / 2, true, 16, 1, 1},
      {"between levels", cost * 0.6, true, 19, 32 * 0.6 / 19, 1},
      {"enough MP, wrong posture", cost, false, 31, 1, 1},
      {"usable", cost, true, -1, 0, 0},
  };
  me.hp = me.mHp;
  for (const Case& c : cases) {
    me.mp = c.mp;
    a.gamepad_super_a[0] = c.posture_ok ? std::array<int, 5>{1, 1, 1, 1, 1} : std::array<int, 5>{};
    a.UpdateSuperMoves();
    EXPECT_EQ(button.bitmap, pics.at(c.picture)) << c.what;
    EXPECT_EQ(gauge.visible, c.level >= 0) << c.what;
    if (c.level < 0) continue;
    EXPECT_EQ(gauge.bitmap, a.gamepad_super_percent_bmps.at(c.level)) << c.what;
    EXPECT_NEAR(gauge.matrix.d, base * c.stretch, 1e-9) << c.what;
    EXPECT_NEAR(gauge.matrix.ty + Ht(gauge), a.gamepad_super_py[0], 1e-9) << c.what << ": bottom on its line";
  }
  // A dead hero: every button unusable, no gauge, whatever the MP.
  me.hp = 0;
  me.mp = me.mMp > 0 ? me.mMp : 1000;
  a.UpdateSuperMoves();
  for (size_t i = 0; i < a.gamepad_super_bms.size(); ++i) {
    EXPECT_EQ(a.gamepad_super_bms[i]->bitmap, a.gamepad_super_bmps[i].at(1)) << i;
    EXPECT_FALSE(a.gamepad_super_percent_bms[i]->visible) << i;
    EXPECT_LE(a.gamepad_super_bms[i]->alpha, 0.4) << i;
  }
}

TEST(SuperMoveKeyStrings, SpecialLettersAndTheLeftMirror) {
  struct Case {
    const char* trigger;
    const char* right;
    const char* left;
  };
  const Case cases[] = {
      {"gra", "grA", "glA"},   {"rrja", "rrJA", "llJA"}, {"gua", "guA", "guA"}, {"lla", "llA", "rrA"},
      {"grju", "grJ", "glJ"},  {"rrra", "rrra", "llra"}, {"rlrla", "rlrla", "lrlra"}, {"dja", "dja", "dja"},
  };
  for (const Case& c : cases) {
    const std::string right = AppShell::SuperMoveKeysRight(c.trigger);
    EXPECT_EQ(right, c.right) << c.trigger;
    EXPECT_EQ(AppShell::SuperMoveKeysLeft(right), c.left) << c.trigger;
  }
}

TEST_F(PadMatchTest, AdjustingPageShowsThePadWithHandlesWhileTheWorldStands) {
  StartDuel();
  AppShell& a = *app;
  OpenAdjusting();
  const int clock = GamePlay::world->clock;
  Frames(2);
  EXPECT_EQ(GamePlay::world->clock, clock);
  EXPECT_TRUE(a.gamepad_setup);
  EXPECT_DOUBLE_EQ(a.ui_bm.at(kDim)->alpha, 0.7);
  EXPECT_FALSE(a.buttons_bm.at(kPlayButton)->visible);
  EXPECT_FALSE(a.buttons_bm.at(kResume)->visible);
  EXPECT_EQ(Shown(kTitle), "Control Setting");
  for (int id : {kOk, kReset}) EXPECT_TRUE(OnStage(a.buttons_bm.at(id))) << id;
  EXPECT_LT(a.buttons_x.at(kReset), 640);
  EXPECT_GT(a.buttons_x.at(kOk), 640);
  for (int id : {kDragStick, kDragCluster, kDragCommand, kEnlargeStick, kEnlargeCluster, kReduceStick, kReduceCluster}) {
    ASSERT_TRUE(a.ui_bm.count(id)) << id;
    EXPECT_TRUE(OnStage(a.ui_bm[id])) << id;
    EXPECT_DOUBLE_EQ(a.ui_bm[id]->alpha, 0.8) << id;
    EXPECT_NEAR(Ht(*a.ui_bm[id]), 0.09 * 720, 1e-6) << id;
  }
  // Drag handles sit on their elements' centres.
  const DisplayNode& ds = Handle(kDragStick);
  EXPECT_NEAR(ds.matrix.tx + Wd(ds) / 2, a.dir_x, 1e-6);
  EXPECT_NEAR(ds.matrix.ty + Ht(ds) / 2, a.dir_y, 1e-6);
  for (const auto& n : {a.gamepad_dir_bm, a.gamepad_a_bm, a.gamepad_j_bm, a.gamepad_g_bm})
    EXPECT_DOUBLE_EQ(n->alpha, 0.7);
  EXPECT_TRUE(a.gamepad_c_bm->visible);
  for (size_t i = 0; i < a.gamepad_super_bms.size(); ++i)
    EXPECT_EQ(a.gamepad_super_bms[i]->bitmap, a.gamepad_super_bmps[i].at(0)) << "usable picture " << i;
}

// What a player sees of a picture on screen: the disc round its visible pixels.
struct Seen {
  double x, y, r;
};
Seen SeenDisc(const DisplayNode& n) {
  const Bitmap& b = *n.bitmap;
  int x0 = b.Width(), y0 = b.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if ((b.GetPixel32(x, y) >> 24) > 0x20) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  const double sx = n.matrix.a, sy = n.matrix.d;
  return {n.matrix.tx + (x0 + x1 + 1) / 2.0 * sx, n.matrix.ty + (y0 + y1 + 1) / 2.0 * sy,
          std::max((x1 + 1 - x0) * sx, (y1 + 1 - y0) * sy) / 2};
}

TEST_F(PadMatchTest, SizeHandlesStayOnTheStageAndOffTheButtonsAtTheDefaultLayout) {
  // Drew's four super moves, the highest one over the attack button; at
  // 1280 x 720, on a 4:3 tablet and on a wide phone.
  for (const StageSize sc : kLayoutSizes) {
    SCOPED_TRACE(sc.Name());
    Shutdown();
    StartDuel(sc.Setup(), "drew");
    OpenAdjusting();
    const AppShell& a = *app;
    ASSERT_EQ(a.gamepad_super_n, 4);
    const std::vector<int> handles = {kDragStick,      kDragCluster, kDragCommand,  kEnlargeStick,
                                      kEnlargeCluster, kReduceStick, kReduceCluster};
    std::vector<Seen> seen;
    for (int id : handles) seen.push_back(SeenDisc(Handle(id)));
    for (size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(handles[i]);
      EXPECT_GE(seen[i].x - seen[i].r, 0);
      EXPECT_LE(seen[i].x + seen[i].r, a.stageW);
      EXPECT_GE(seen[i].y - seen[i].r, 0);
      EXPECT_LE(seen[i].y + seen[i].r, a.stageH);
      for (size_t j = i + 1; j < seen.size(); ++j)
        EXPECT_GE(std::hypot(seen[i].x - seen[j].x, seen[i].y - seen[j].y), seen[i].r + seen[j].r) << handles[j];
      // The size handles keep off the attack, jump and guard buttons, the
      // super moves' and the command button.
      if (i < 3) continue;
      std::vector<const DisplayNode*> buttons = {a.gamepad_a_bm.get(), a.gamepad_j_bm.get(), a.gamepad_g_bm.get()};
      for (const auto& b : a.gamepad_super_bms) buttons.push_back(b.get());
      for (const DisplayNode* b : buttons) {
        const Seen button = SeenDisc(*b);
        EXPECT_GE(std::hypot(seen[i].x - button.x, seen[i].y - button.y), seen[i].r + button.r);
      }
      const DisplayNode& c = *a.gamepad_c_bm;
      const double cx = std::clamp(seen[i].x, c.matrix.tx, c.matrix.tx + Wd(c));
      const double cy = std::clamp(seen[i].y, c.matrix.ty, c.matrix.ty + Ht(c));
      EXPECT_GE(std::hypot(seen[i].x - cx, seen[i].y - cy), seen[i].r);
    }
  }
}

// The boxes a player sees of the pad and of the adjusting page's handles, by name.
std::vector<std::pair<std::string, std::array<double, 4>>> PadBoxes(const AppShell& a, bool handles) {
  std::vector<std::pair<std::string, std::array<double, 4>>> boxes;
  auto add = [&](const std::string& name, const DisplayNode& n, double inset = 0) {
    if (!n.visible || !n.bitmap) return;
    const double w = Wd(n), h = Ht(n);
    boxes.push_back({name, {n.matrix.tx + inset * w, n.matrix.ty + inset * h, n.matrix.tx + (1 - inset) * w,
                            n.matrix.ty + (1 - inset) * h}});
  };
  add("stick ring", *a.gamepad_dir_bm, 35.0 / 310);
  add("attack", *a.gamepad_a_bm);
  add("jump", *a.gamepad_j_bm);
  add("guard", *a.gamepad_g_bm);
  add("command", *a.gamepad_c_bm);
  add("squad mode", *a.gamepad_cw_bm);
  for (size_t i = 0; i < a.gamepad_super_bms.size(); ++i) add("super move " + std::to_string(i), *a.gamepad_super_bms[i]);
  if (handles)
    for (int id : {kDragStick, kDragCluster, kDragCommand, kEnlargeStick, kEnlargeCluster, kReduceStick, kReduceCluster})
      add("handle " + std::to_string(id), *a.ui_bm.at(id));
  return boxes;
}

TEST_F(PadMatchTest, EveryHandleAndButtonStaysWhollyOnTheStage) {
  // Drew has four super moves, the lowest one straight under the attack
  // button. Stages from the narrowest (4:3) to a 2.17:1 phone, at their
  // densities; layouts left as placed, dragged into each corner and beyond,
  // at the smallest and largest sizes, once let go and glided back. The
  // cluster's size handles keep off its buttons and the command button too.
  struct Screen {
    int w, h;
    double dpi;
  } screens[] = {{1280, 720, 96}, {1024, 768, 96}, {1024, 768, 132}, {2048, 1536, 264},
                 {1136, 640, 326}, {800, 480, 240}, {2436, 1125, 458}, {2340, 1080, 400}};
  struct Layout {
    double stick_x, stick_y, cluster_x, cluster_y, command_x, command_y, size;  // shares of the stage; 0: as placed
  } layouts[] = {{0, 0, 0, 0, 0, 0, 1},        {-0.2, 1.2, 1.2, 1.2, 0.5, 1.2, 1},   {1.2, -0.2, -0.2, -0.2, -0.2, -0.2, 1},
                 {-0.2, 1.2, 1.2, 1.2, 1.2, 1.2, 0.5}, {1.2, 1.2, -0.2, 1.2, -0.2, 1.2, 1.7}, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1.7}};
  for (const Screen& sc : screens) {
    Shutdown();
    ShellSetup setup;
    setup.width = sc.w;
    setup.height = sc.h;
    setup.dpi = sc.dpi;
    StartDuel(setup, "drew");
    AppShell& a = *app;
    ASSERT_EQ(a.gamepad_super_n, 4);
    OpenAdjusting();
    for (const Layout& l : layouts) {
      const std::string where = std::to_string(sc.w) + "x" + std::to_string(sc.h) + " at " + std::to_string(sc.dpi) +
                                " dpi, layout " + std::to_string(&l - layouts);
      SCOPED_TRACE(where);
      Global::ResetGamePadPosition();
      Frame();
      // The sizes as far as the handles take them.
      if (l.size != 1) {
        for (int handle : l.size > 1 ? std::vector<int>{kEnlargeStick, kEnlargeCluster}
                                     : std::vector<int>{kReduceStick, kReduceCluster}) {
          Grab(handle);
          Frames(80);
          Lift();
        }
        EXPECT_LE(Global::buttons_s, 1.7);
        EXPECT_DOUBLE_EQ(Global::dir_s, l.size > 1 ? std::min(1.7, 0.5 * sc.w / (a.gamepad_dir_bmps[0]->Width() *
                                                                                 a.gamepad_dir_scale))
                                                   : 0.5);
      }
      if (l.stick_x != 0) {
        Global::dir_x = l.stick_x * sc.w, Global::dir_y = l.stick_y * sc.h;
        Global::buttons_x = l.cluster_x * sc.w, Global::buttons_y = l.cluster_y * sc.h;
        Global::command_x = l.command_x * sc.w, Global::command_y = l.command_y * sc.h;
      }
      Frames(80);  // a fifth of the way back a frame: within a hundredth of a pixel
      const auto boxes = PadBoxes(a, true);
      for (const auto& [name, b] : boxes) {
        EXPECT_GE(b[0], -0.01) << name;
        EXPECT_GE(b[1], -0.01) << name;
        EXPECT_LE(b[2], a.stageW + 0.01) << name;
        EXPECT_LE(b[3], a.stageH + 0.01) << name;
      }
      for (int id : {kEnlargeCluster, kReduceCluster}) {
        const DisplayNode& h = *a.ui_bm.at(id);
        for (const auto& [name, b] : boxes) {
          if (name.rfind("handle", 0) == 0 || name == "stick ring" || name == "squad mode") continue;
          const bool apart = h.matrix.tx >= b[2] || h.matrix.tx + Wd(h) <= b[0] || h.matrix.ty >= b[3] ||
                             h.matrix.ty + Ht(h) <= b[1];
          EXPECT_TRUE(apart) << "handle " << id << " over " << name;
        }
      }
    }
    // OK and back in the fight: the pad as the last layout left it, on the stage.
    Press(kOk);
    Frame();
    Lift();
    a.gamepaused = false;
    Frames(3);
    for (const auto& [name, b] : PadBoxes(a, false)) {
      EXPECT_GE(b[0], -0.01) << name;
      EXPECT_GE(b[1], -0.01) << name;
      EXPECT_LE(b[2], a.stageW + 0.01) << name;
      EXPECT_LE(b[3], a.stageH + 0.01) << name;
    }
  }
}

TEST_F(PadMatchTest, SizeHandlesTapHoldAndLimits) {
  StartDuel();
  AppShell& a = *app;
  OpenAdjusting();
  struct Case {
    int handle;
    double* factor;
    double per_frame;  // 1.01 enlarging, 1 / 1.01 reducing
  };
  const Case cases[] = {{kEnlargeStick, &Global::dir_s, 1.01},
                        {kEnlargeCluster, &Global::buttons_s, 1.01},
                        {kReduceStick, &Global::dir_s, 1 / 1.01},
                        {kReduceCluster, &Global::buttons_s, 1 / 1.01}};
  for (const Case& c : cases) {
    *c.factor = 1;
    Frames(30);  // the pad glides back inside the stage
    Grab(c.handle);
    const double tapped = c.per_frame > 1 ? 1.0504 : 1 / 1.0504;
    EXPECT_NEAR(*c.factor, tapped, 1e-9) << c.handle;
    EXPECT_DOUBLE_EQ(Handle(c.handle).alpha, 1);
    Frames(10);
    EXPECT_NEAR(*c.factor, tapped * std::pow(c.per_frame, 10), 1e-9) << c.handle;
    Lift();
    EXPECT_DOUBLE_EQ(Handle(c.handle).alpha, 0.8);
    // Held long enough, the factor stops at its bound.
    Grab(c.handle);
    Frames(80);
    EXPECT_DOUBLE_EQ(*c.factor, c.per_frame > 1 ? 1.7 : 0.5) << c.handle;
    Lift();
  }
  // The stick's layout follows its factor on the next frame.
  Global::dir_s = 1.2;
  Frame();
  EXPECT_NEAR(Wd(*a.gamepad_dir_bm), 1.2 * a.gamepad_dir_bmps[0]->Width() * a.gamepad_dir_scale, 1e-6);
}

TEST_F(PadMatchTest, SizeLimitsByStageWidthOnADenseScreen) {
  // At 300 dpi the stick is 436 px and the jump button 153 px: both width limits bite below 1.7.
  ShellSetup setup;
  setup.dpi = 300;
  StartDuel(setup);
  AppShell& a = *app;
  OpenAdjusting();
  Grab(kEnlargeStick);
  Frames(80);
  Lift();
  Frame();
  EXPECT_LT(Global::dir_s, 1.7);
  EXPECT_NEAR(Wd(*a.gamepad_dir_bm), 640, 1e-6) << "half the stage width";
  Grab(kEnlargeCluster);
  Frames(80);
  Lift();
  Frame();
  EXPECT_LT(Global::buttons_s, 1.7);
  EXPECT_NEAR(Wd(*a.gamepad_j_bm), 0.16 * 1280, 1e-6);
}

TEST_F(PadMatchTest, DraggingMovesOneElementAndItGlidesBackWhenLetGo) {
  StartDuel();
  AppShell& a = *app;
  OpenAdjusting();
  Frames(30);  // the default cluster lies just beyond its limit and settles first
  const double bx = Global::buttons_x, by = Global::buttons_y, cx = Global::command_x;
  // The command button dragged to x 0 takes its default place again.
  Grab(kDragCommand);
  MoveTouch(0, 500);
  EXPECT_DOUBLE_EQ(Global::command_x, 0);
  Lift();
  Frame();
  EXPECT_DOUBLE_EQ(Global::command_x, cx);

  Grab(kDragStick);
  EXPECT_DOUBLE_EQ(Handle(kDragStick).alpha, 1);
  MoveTouch(-100, 400);
  MoveTouch(-100, 400);
  EXPECT_DOUBLE_EQ(Global::dir_x, -100);
  EXPECT_DOUBLE_EQ(Global::dir_y, 400);
  const double w = Wd(*a.gamepad_dir_bm);
  EXPECT_DOUBLE_EQ(a.gamepad_dir_bm->matrix.tx, -100 - w / 2) << "not pulled back while held";
  EXPECT_NEAR(Global::buttons_x, bx, 0.01);
  EXPECT_NEAR(Global::buttons_y, by, 0.01);
  EXPECT_NEAR(Global::command_x, cx, 0.01);
  Lift();
  // Let go half off the stage: a fifth of the remaining distance per frame.
  const double L = -w * 35 / 310;
  double x = a.gamepad_dir_bm->matrix.tx;
  for (int f = 0; f < 4; ++f) {
    Frame();
    const double next = a.gamepad_dir_bm->matrix.tx;
    EXPECT_NEAR(next - L, 0.8 * (x - L), 1e-6) << f;
    x = next;
  }
  EXPECT_DOUBLE_EQ(Global::dir_y, 400) << "inside the vertical limits";
}

TEST_F(PadMatchTest, OkStoresTheLayoutAndResetThenOkStoresTheDefaultPlacement) {
  StartDuel();
  AppShell& a = *app;
  const double dx = Global::dir_x, dy = Global::dir_y, bx = Global::buttons_x, cx = Global::command_x;
  OpenAdjusting();
  Grab(kDragCluster);
  MoveTouch(900, 500);
  Lift();
  Grab(kEnlargeStick);
  Lift();
  Press(kOk);
  Frame();
  EXPECT_EQ(a.gamepaused_and_quit, 0);
  EXPECT_FALSE(a.gamepad_setup);
  EXPECT_TRUE(a.gamepaused);
  for (int id = kTitle; id <= kReduceCluster; ++id) {
    EXPECT_FALSE(a.ui_bm.count(id) || a.buttons_bm.count(id) || a.ui_texts.count(id)) << id;
  }
  const std::pair<const char*, double> stored[] = {
      {"dir_s", Global::dir_s},         {"dir_x", Global::dir_x},         {"dir_y", Global::dir_y},
      {"buttons_s", Global::buttons_s}, {"buttons_x", Global::buttons_x}, {"buttons_y", Global::buttons_y},
      {"command_x", Global::command_x}, {"command_y", Global::command_y}};
  for (const auto& [key, value] : stored) {
    const auto v = FlushedValue(key);
    ASSERT_TRUE(v) << key;
    EXPECT_DOUBLE_EQ(v->AsNumber(), value) << key;
  }
  EXPECT_NEAR(Global::dir_s, 1.0504, 1e-9);
  EXPECT_NE(Global::buttons_x, bx);
  Lift();
  EXPECT_TRUE(a.buttons_bm.at(kResume)->visible) << "back on the pause menu";

  // Again, Reset then OK: the default placement's centres, not zeros.
  Press(kControl);
  Frame();
  Pointer(static_cast<int>(a.buttons_x.at(kControl)), static_cast<int>(a.buttons_y.at(kControl)), false);
  Frames(2);
  ASSERT_EQ(a.gamepaused_and_quit, 4);
  Press(kReset);
  Frame();
  EXPECT_DOUBLE_EQ(FlushedValue("dir_x")->AsNumber(), 0) << "Reset stores the defaults at once";
  EXPECT_EQ(a.gamepaused_and_quit, 4) << "the page stays open";
  Pointer(0, 0, false);
  Frame();
  Press(kOk);
  Frame();
  EXPECT_DOUBLE_EQ(FlushedValue("dir_s")->AsNumber(), 1);
  EXPECT_DOUBLE_EQ(FlushedValue("buttons_s")->AsNumber(), 1);
  EXPECT_DOUBLE_EQ(FlushedValue("dir_x")->AsNumber(), dx);
  EXPECT_DOUBLE_EQ(FlushedValue("dir_y")->AsNumber(), dy);
  // The default cluster lies a little beyond its limit: the page has pulled it back once.
  EXPECT_NEAR(FlushedValue("buttons_x")->AsNumber(), bx, 1.0);
  EXPECT_DOUBLE_EQ(FlushedValue("buttons_x")->AsNumber(), Global::buttons_x);
  EXPECT_DOUBLE_EQ(FlushedValue("command_x")->AsNumber(), cx);
}

TEST_F(PadMatchTest, SizeChangeWhileAdjustingLeavesNoPausedPage) {
  StartDuel();
  AppShell& a = *app;
  OpenAdjusting();
  ASSERT_TRUE(a.gamepad_setup);
  TheStage().SetSize(1152, 648);
  Frame();
  RunUntilFighting();
  EXPECT_FALSE(a.gamepaused);
  EXPECT_EQ(a.gamepaused_and_quit, 0);
  EXPECT_FALSE(a.gamepad_setup);
  EXPECT_FALSE(a.gamepad_adjusting);
  const int clock = GamePlay::world->clock;
  Frames(3);
  EXPECT_GT(GamePlay::world->clock, clock);
  // The next pause opens the pause menu, not the adjusting page.
  a.gamepaused = true;
  Frame();
  EXPECT_TRUE(a.buttons_bm.count(kResume) && a.buttons_bm.at(kResume)->visible);
  EXPECT_FALSE(a.ui_texts.count(kTitle));
}

}  // namespace
