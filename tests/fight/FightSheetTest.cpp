// A contact sheet of the fight as a player sees it: one drawn frame, HUD and
// pad included, of the first duel of every act, a mission, a story stage and
// a battle, written to screenshots/fight_sheet.png beside the build's pack.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "fight/ChooseMatch.h"
#include "platform/codec/png/Png.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/headless/Screenshot.h"
#include "shell/ShellFixture.h"
#include "world/GamePlay.h"
#include "world/World.h"

namespace {

struct Shot {
  int mode, act, stage;
  std::string label;
};

class FightSheet : public ShellTest {};

TEST_F(FightSheet, EveryActsDuelAMissionAStoryAndABattleOnOneSheet) {
  std::vector<Shot> shots;
  for (int act = 0; act < 7; ++act) shots.push_back({C::mode_duel, act, 0, "duel act " + std::to_string(act + 1)});
  shots.push_back({C::mode_mission, 0, 0, "mission"});
  shots.push_back({C::mode_story, 1, 0, "story act 2"});
  shots.push_back({C::mode_battle, 0, 0, "battle"});

  constexpr int kCellW = 640, kCellH = 360, kLabel = 24, kPerRow = 2;
  const int rows = (static_cast<int>(shots.size()) + kPerRow - 1) / kPerRow;
  Bitmap sheet(kCellW * kPerRow, (kCellH + kLabel) * rows, false, 0xFF202428);
  for (size_t i = 0; i < shots.size(); ++i) {
    const Shot& s = shots[i];
    SCOPED_TRACE(s.label);
    Boot();
    Frames(6);
    Global::tutorial_done = 99;  // no tutorial page holds the match
    ChooseMatch(*app, s.mode, s.act, s.stage);
    RunToFight(*app, [this] { Frame(); });
    // A story opens with its title card and talk: let them pass.
    Frames(s.mode == C::mode_story ? 420 : 40);
    ASSERT_TRUE(GamePlay::world);
    EXPECT_EQ(app->loading_state, 0);

    auto frame = std::make_shared<Bitmap>(app->stageW, app->stageH, false, 0);
    CompositeStage(platform->display().GetStage(), *frame);
    const int x = static_cast<int>(i % kPerRow) * kCellW, y = static_cast<int>(i / kPerRow) * (kCellH + kLabel);
    Matrix m;
    m.Scale(static_cast<double>(kCellW) / frame->Width(), static_cast<double>(kCellH) / frame->Height());
    m.Translate(x, y + kLabel);
    sheet.Draw(*frame, m, nullptr, BlendMode::Normal, nullptr, true);
    TextField t;
    t.text = s.label + "  (" + (Global::playing_bg.empty() ? std::string("?") : Global::playing_bg) + ")";
    t.size = 15;
    t.color = 0xFFFFFF;
    Matrix at;
    at.Translate(x + 8, y + 3);
    sheet.DrawText(t, at);
    Shutdown();
  }
  png::Picture pic;
  pic.width = sheet.Width();
  pic.height = sheet.Height();
  pic.pixels.resize(static_cast<size_t>(pic.width) * pic.height);
  for (int yy = 0; yy < pic.height; ++yy)
    for (int xx = 0; xx < pic.width; ++xx) pic.pixels[static_cast<size_t>(yy) * pic.width + xx] = sheet.GetPixel32(xx, yy);
  const auto dir = std::filesystem::path(KORDAVINE_PACK_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(WritePicturePng(pic, (dir / "fight_sheet.png").string(), &error)) << error;
}

}  // namespace
