// The game map played by scripts on a prepared store, and the match rate on
// every way into a match.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "platform/codec/png/Png.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/AppShell.h"
#include "shell/GameStatics.h"
#include "shell/ShellHost.h"
#include "world/MatchChoice.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

const std::string kActOneStore =
    "--act 1 --stages duel=3,mission=1,vs=2 --heroes drew --intro-done --tutorial-done 10";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A tap (a finger and the pointer) at (x, y) on frame `frame`.
std::string TapAt(int frame, int x, int y) {
  const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
  return "frame " + std::to_string(frame) + " touch_begin 1" + at + "frame " + std::to_string(frame) +
         " pointer_down" + at + "frame " + std::to_string(frame + 1) + " touch_end 1" + at + "frame " +
         std::to_string(frame + 1) + " pointer_up" + at;
}

class Session {
 public:
  // The store, fresh or prepared by the store tool with `store_args`.
  explicit Session(const std::string& store_args = "") {
    if (!store_args.empty()) {
      const RunResult r = RunProgram(KORDAVINE_SAVEPREP, "--data-dir " + Save() + " " + store_args, dir_.path());
      EXPECT_EQ(r.status, 0) << r.err;
    }
  }
  // The program for `frames` frames on `script` (a text) and its last status line.
  std::string Status(const std::string& script, int frames, const std::string& extra = "") {
    const std::string path = (dir_.path() / "script.txt").string();
    std::ofstream(path) << script;
    // Every run starts from the prepared store.
    const std::string data = (dir_.path() / ("run" + std::to_string(++runs_))).string();
    std::filesystem::copy(Save(), data, std::filesystem::copy_options::recursive);
    const RunResult r = RunProgram(KORDAVINE_EXE, "--headless --frames " + std::to_string(frames) +
                                                      " --package " KORDAVINE_PACK_DIR " --data-dir " + data +
                                                      " --script " + path + " " + extra,
                                   dir_.path());
    EXPECT_EQ(r.status, 0) << r.err;
    const size_t last = r.out.rfind("page=");
    return last == std::string::npos ? r.out : r.out.substr(last, r.out.find('\n', last) - last);
  }
  std::string Save() {
    std::filesystem::create_directories(dir_.path() / "save");
    return (dir_.path() / "save").string();
  }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  int runs_ = 0;
};

// The first duel's two tutorial pages, closed by their forward button.
std::string DuelTutorialPages(int frame) { return TapAt(frame, 640, 679) + TapAt(frame + 4, 640, 679); }

}  // namespace

TEST(MapEndToEnd, PagingAndChoosingEndsOnTheMapWithFightShown) {
  Session run(kActOneStore);
  std::filesystem::create_directories(KORDAVINE_SHOT_DIR);
  const std::string shot = std::string(KORDAVINE_SHOT_DIR) + "/map.png";
  std::filesystem::remove(shot);
  const std::string status =
      run.Status(ReadFile(KORDAVINE_E2E_DIR "/map_paging.txt"), 130, "--screenshot " + shot);
  EXPECT_EQ(status.rfind("page=100 ", 0), 0u) << status;
  std::ifstream f(shot, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  const png::Picture p = png::Decode(bytes);
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  // The stage box holds FIGHT (green) once mission is chosen back on act index 1.
  const uint32_t fight = p.pixels[512 * 1280 + 1040];
  const int r = (fight >> 16) & 255, g = (fight >> 8) & 255, b = fight & 255;
  EXPECT_GT(g, r + 40) << r << " " << g << " " << b;
  EXPECT_GT(g, b + 40) << r << " " << g << " " << b;
}

TEST(MapEndToEnd, FightOnTheMissionIconStartsItsMatch) {
  Session run(kActOneStore);
  const std::string status = run.Status(ReadFile(KORDAVINE_E2E_DIR "/map_fight.txt"), 200);
  EXPECT_EQ(status.rfind("page=14 ", 0), 0u) << status;
}

// A player who cleared all six duel stages of act index 1 (7 open: 1 + 6
// cleared), with duel stage 0 stored as the stage to offer next: the map
// chooses the last duel stage, index 5, and FIGHT opens its setup. (That
// stage opens with battle stage 3 cleared, as any such player has it.)
TEST(MapEndToEnd, TheStoredChoiceOfAClearedModeIsItsLastStage) {
  Session session("--act 1 --stages duel=7,mission=1,battle=4 --intro-done --tutorial-done 10");
  ResetGameStatics();
  HeadlessOptions options;
  options.package_dir = KORDAVINE_PACK_DIR;
  options.data_dir = session.Save();
  {
    HeadlessPlatform prepare(options);
    Store* store = prepare.Bundle().stores->Open("kordavine", "");
    ASSERT_NE(store, nullptr);
    store->Set("mode_to_choose", savevalue::Int(C::mode_duel));
    store->Set("stage_to_choose", savevalue::Int(0));
    ASSERT_TRUE(store->Flush());
  }
  HeadlessPlatform platform(options);
  HeadlessScript script;
  std::string error;
  // The cover's tap, then FIGHT in the stage box.
  ASSERT_TRUE(script.Parse(TapAt(8, 640, 360) + TapAt(30, 1085, 512), &error)) << error;
  platform.SetScript(std::move(script));
  ShellHost host(platform.Bundle());
  for (int frame = 0; frame < 45; ++frame) {
    platform.RunFrame([&](Platform&) { ASSERT_TRUE(host.Frame()) << host.Error(); });
  }
  const AppShell& app = host.App();
  ASSERT_EQ(Global::StageCount(1, C::mode_duel), 6);
  EXPECT_EQ(app.page, AppShell::c_gamesetup);
  EXPECT_EQ(app.playing_act, 1);
  EXPECT_EQ(app.playing_mode, C::mode_duel);
  EXPECT_EQ(app.playing_round, 5);
}

// Each way in, run in this process as the program runs it, so that the
// display's frame rate can be read on the play page, and the fight sounds
// that every way in has loaded by then.
TEST(MatchRate, EveryWayIntoAMatchPlaysAtTheMatchRateWithItsSounds) {
  struct Path {
    const char* what;
    std::string store;
    std::string script;
    int frames;
    bool play;
  };
  const std::string first_duel = ReadFile(KORDAVINE_E2E_DIR "/duel_act0_stage0.txt");
  // The level-up's OK, the hero award's OK, Next Stage, lucas chosen in the
  // hero list the setup opens, then the second duel's tutorial page.
  const std::string next_stage = first_duel + TapAt(1910, 640, 532) + TapAt(1925, 640, 557) +
                                 TapAt(1940, 640, 680) + TapAt(1965, 105, 190) + TapAt(1980, 1110, 472) +
                                 TapAt(2030, 640, 679);
  // The pause corner, Restart, then its confirmation.
  const std::string restart = DuelTutorialPages(10) + TapAt(60, 1250, 30) + TapAt(70, 510, 648) + TapAt(80, 500, 424);
  const Path paths[] = {
      {"first-run skip from the cover", "", first_duel, 300, false},
      {"FIGHT on the map", kActOneStore, ReadFile(KORDAVINE_E2E_DIR "/map_fight.txt"), 300, false},
      {"Next Stage on the results page", "", next_stage, 2130, false},
      {"Restart from the pause menu", "", restart, 250, true},
      {"--play", "", DuelTutorialPages(10), 100, true},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.what);
    Session session(p.store);
    ResetGameStatics();
    HeadlessOptions options;
    options.package_dir = KORDAVINE_PACK_DIR;
    options.data_dir = session.Save();
    HeadlessPlatform platform(options);
    HeadlessScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(p.script, &error)) << error;
    platform.SetScript(std::move(script));
    ShellHost host(platform.Bundle());
    if (p.play) {
      MatchChoice choice;
      ASSERT_TRUE(choice.ParseStage("duel/0/0", &error) && choice.ParseHeroes("lucas", &error)) << error;
      host.PlayOnStart(choice);
    }
    int on_play = 0;
    for (int frame = 0; frame < p.frames; ++frame) {
      platform.RunFrame([&](Platform&) { ASSERT_TRUE(host.Frame()) << host.Error(); });
      if (host.App().page != AppShell::c_play) continue;
      ++on_play;
      ASSERT_DOUBLE_EQ(platform.display().FrameRate(), AppShell::defaultFrameRate) << "frame " << frame;
    }
    EXPECT_EQ(host.App().page, AppShell::c_play);
    EXPECT_GT(on_play, 50);
    ASSERT_EQ(G::sfx.size(), static_cast<size_t>(G::sfxReborn) + 1);
    for (int n = 0; n <= G::sfxReborn; ++n) {
      ASSERT_FALSE(G::sfx[n].s.empty());
      EXPECT_EQ(platform.sound().ClipPath(G::sfx[n].s[0]), G_Assets::ClipPath(G::SfxClipMember(n))) << n;
    }
  }
}
