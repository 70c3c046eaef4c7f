/*
 * Checks what the first frame's start-up leaves behind: the shell's fields, the values mirrored in
 * Global, G and World, the registered listeners and the flushed store. Most cases go through Boot,
 * which runs start-up at once; those that need to look or change something before it use Make and
 * call OnFrame themselves. The tables boot a new shell for each row and call Shutdown at the row's
 * end, so no static or store value carries over to the next row.
 */
#include <cmath>
#include <fstream>

#include "core/G.h"
#include "data/Global.h"
#include "platform/display/Stage.h"
#include "core/Runtime.h"
#include "shell/ShellFixture.h"
#include "support/TempDir.h"
#include "world/World.h"

namespace {

// Compared whole with the thrown text, so the double spaces count.
const char kRunTwice[] =
    "Main Code Run twice.  Possibly added frame accidentally.  Please check and remove the redundant frame(s) at the "
    "main Timeline.";

// A missing value and one of another type both give "(none)", so the comparison fails with
// readable text instead of reading an empty optional.
std::string TextOf(const std::optional<amf::Value>& v) { return v && v->type() == amf::Type::String ? v->AsString() : "(none)"; }

}  // namespace

using ShellStartUp = ShellTest;

TEST_F(ShellStartUp, ConstructorOnlyArrangesStartUpForTheFirstFrame) {
  AppShell& a = Make();
  EXPECT_TRUE(a.StartUpPending());
  EXPECT_TRUE(a.listeners.empty());
  EXPECT_EQ(a.page, 0);
  // NaN marks a value start-up has not set yet. It equals nothing, itself included, so isnan is
  // the only way to test it.
  EXPECT_TRUE(std::isnan(a.dpi));
  EXPECT_TRUE(std::isnan(a.gamemap_border_h_r));
  EXPECT_EQ(Global::so, nullptr);

  a.OnFrame();
  EXPECT_FALSE(a.StartUpPending());
  EXPECT_EQ(a.page, AppShell::c_cover);
  EXPECT_EQ(a.ListenerCount(ShellEvent::EnterFrame), 1);
  EXPECT_EQ(Global::so, a.so);
}

TEST_F(ShellStartUp, FieldsAfterStartUp) {
  AppShell& a = Boot();
  EXPECT_EQ(a.page, AppShell::c_cover);
  EXPECT_EQ(a.referfriend_return_page, AppShell::c_gamemap);
  EXPECT_EQ(a.askname_return_page, AppShell::c_gamemap);
  EXPECT_EQ(a.video_return_page, AppShell::c_gamemap);
  EXPECT_EQ(a.announcement_return_page, AppShell::c_gamemap);
  EXPECT_EQ(a.tutorial_exit, AppShell::c_gamemap);
  EXPECT_EQ(a.tutorial_first, 1);
  EXPECT_EQ(a.tutorial_last, 3);
  EXPECT_EQ(a.store_mod_2, -1);
  EXPECT_EQ(a.framedur, 33u);
  EXPECT_DOUBLE_EQ(a.gamemap_border_h_r, 0.125);
  EXPECT_EQ(a.gamemap_max_act_no, 8);
  EXPECT_EQ(a.playing_act, -1);
  EXPECT_EQ(a.gamesetup_card, -1);
  EXPECT_DOUBLE_EQ(a.summary_ava_top_y, 0.05);
  EXPECT_EQ(a.gamepad_super_percent_hardcode_width, 64);
  EXPECT_EQ(Runtime::Get().display->GetStage().quality, StageQuality::High);
  EXPECT_TRUE(platform->sound().Ambient());
  // Touch, pointer, key and lifecycle handlers, once each.
  for (ShellEvent e : {ShellEvent::EnterFrame, ShellEvent::TouchBegin, ShellEvent::TouchEnd, ShellEvent::TouchTap,
                       ShellEvent::TouchMove, ShellEvent::Click, ShellEvent::PointerDown, ShellEvent::PointerUp,
                       ShellEvent::PointerMove, ShellEvent::KeyDown, ShellEvent::KeyUp, ShellEvent::Activate,
                       ShellEvent::Deactivate, ShellEvent::FocusLost})
    EXPECT_EQ(a.ListenerCount(e), 1) << static_cast<int>(e);
  EXPECT_EQ(a.children.size(), 2u);
  EXPECT_FALSE(a.hit_area.visible);
  EXPECT_EQ(a.hit_area_sprite.hit_area, &a.hit_area);
}

// The page and the pending message are set to values start-up would not leave, so a second run
// that reset either would show. The run counter still moves: Boot makes it 1 and the refused call
// 2, which means the count is taken before the check that throws.
TEST_F(ShellStartUp, SecondRunStopsBeforeChangingAnything) {
  AppShell& a = Boot();
  a.page = AppShell::c_gamemap;  // a game in progress
  a.alertmsg.push_back("pending");
  const size_t listeners = a.listeners.size();
  const size_t service_listeners = a.service_listeners.size();
  Store* so = a.so;
  try {
    a.StartUp();
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), kRunTwice);
  }
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  EXPECT_EQ(a.alertmsg.size(), 1u);
  EXPECT_EQ(a.listeners.size(), listeners);
  EXPECT_EQ(a.service_listeners.size(), service_listeners);
  EXPECT_EQ(a.so, so);
  EXPECT_EQ(a.check_run_count, 2);
}

// The longer side becomes the width: 640x960 gives a 960x640 stage. The ipad flag comes from the
// system text alone, as the ios flag stays false in every row. The model must match in full:
// iPad4,5 turns a reported 264 into 326, while iPad4,55 keeps 264. In these rows mapC_ goes with
// pic_r, 11 for 1, 33 for 1.414 and 66 for 2, and gm_q is true just where pic_r is 1.
TEST_F(ShellStartUp, StageSidesDensityAndRenderRow) {
  struct Case {
    int w, h;
    const char* os;
    double reported_dpi;
    int stageW, stageH;
    double dpi;
    bool ipad;
    double pic_r;
    int mapC_;
    bool gm_q;
  };
  const Case cases[] = {
      {640, 960, "Linux 3.4 Android", 240, 960, 640, 240, false, 1, 11, true},
      {1280, 720, "iPhone OS 7.0 iPad2,5", 132, 1280, 720, 163, true, 1.414, 33, false},
      {1280, 720, "iPhone OS 7.0 iPad4,5", 264, 1280, 720, 326, true, 1, 11, true},
      {1280, 720, "iPhone OS 7.0 iPad4,55", 264, 1280, 720, 264, true, 1, 11, true},
      {1280, 720, "iPhone OS 6.1 iPhone3,1", 326, 1280, 720, 326, false, 2, 66, false},
      {1280, 720, "NoBlankModel", 100, 1280, 720, 100, false, 1, 11, true},
  };
  for (const Case& c : cases) {
    ShellSetup s;
    s.width = c.w;
    s.height = c.h;
    s.os_text = c.os;
    s.dpi = c.reported_dpi;
    AppShell& a = Boot(s);
    EXPECT_EQ(a.stageW, c.stageW) << c.os;
    EXPECT_EQ(a.stageH, c.stageH) << c.os;
    EXPECT_DOUBLE_EQ(a.dpi, c.dpi) << c.os;
    EXPECT_EQ(a.ipad, c.ipad) << c.os;
    EXPECT_DOUBLE_EQ(G::pic_r, c.pic_r) << c.os;
    EXPECT_EQ(World::mapC_, c.mapC_) << c.os;
    EXPECT_EQ(a.gm_q, c.gm_q) << c.os;
    EXPECT_FALSE(a.cl_q || a.gs_q || a.hl_q) << c.os;
    Shutdown();
  }
}

// The word is what follows the last space, so a text without a space gives an empty model, not the
// whole text.
TEST_F(ShellStartUp, DeviceModelIsTheLastWordOfTheSystemText) {
  ShellSetup s;
  s.os_text = "iPhone OS 7.0 iPad4,4";
  Boot(s);
  EXPECT_EQ(Global::dv, "iPad4,4");
  Shutdown();
  s.os_text = "NoBlank";
  Boot(s);
  EXPECT_EQ(Global::dv, "");
}

// Acts 7 and 12 both stop at index 6. The table asks the function directly; the second boot shows
// that start-up applies the same limit to the stored act.
TEST_F(ShellStartUp, GameMapStartsAtTheActReachedButNeverTheLast) {
  AppShell& a = Boot();
  const std::pair<int, int> cases[] = {{0, 0}, {6, 6}, {7, 6}, {12, 6}};
  for (auto [act, index] : cases) EXPECT_EQ(a.GameMapIndexOfAct(act), index) << act;
  Shutdown();

  ShellSetup s;
  s.stored = {{"act_reached", amf::Value(7)}};
  EXPECT_EQ(Boot(s).gamemap_i, 6);
}

// A stored "en" or "b5" wins over the locale, and an unknown one such as "xx" falls back to it.
// Without a usable stored value, a locale starting with "zh" gives "b5" and the others give "en",
// including "z" and the empty text, which are too short to hold the prefix. isCN follows the
// locale only, so "zh-cn" with a stored "en" is still true, and it needs the whole tag:
// "zh-hans-cn" is false.
TEST_F(ShellStartUp, LanguageFromStoreOrLocale) {
  struct Case {
    const char* locale;
    const char* stored;  // null: nothing stored
    const char* lang;
    bool isCN;
  };
  const Case cases[] = {
      {"zh-cn", nullptr, "b5", true},   {"zh-CN", nullptr, "b5", true},   {"zh-Hans", nullptr, "b5", true},
      {"zh-chs", nullptr, "b5", true},  {"zh-tw", nullptr, "b5", false},  {"zh-hans-cn", nullptr, "b5", false},
      {"fr", nullptr, "en", false},     {"z", nullptr, "en", false},      {"", nullptr, "en", false},
      {"zh-cn", "en", "en", true},      {"en-US", "b5", "b5", false},     {"zh-tw", "xx", "b5", false},
      {"en-GB", "xx", "en", false},
  };
  for (const Case& c : cases) {
    ShellSetup s;
    s.languages = {c.locale};
    if (c.stored) s.stored = {{"current_lang", amf::Value(std::string(c.stored))}};
    AppShell& a = Boot(s);
    const std::string where = std::string(c.locale) + " / " + (c.stored ? c.stored : "-");
    EXPECT_EQ(a.current_lang, c.lang) << where;
    EXPECT_EQ(Global::isCN, c.isCN) << where;
    EXPECT_EQ(Global::lang, c.lang) << where;
    // The language chosen is written back and flushed within the first frame, replacing an unknown
    // stored one. This has to be read before Shutdown, which drops the platform that knows the
    // folder.
    EXPECT_EQ(TextOf(FlushedValue("current_lang")), c.lang) << where;
    Shutdown();
  }
}

TEST_F(ShellStartUp, NoLanguageListCountsAsEnglish) {
  ShellSetup s;
  s.languages = {};
  EXPECT_EQ(Boot(s).current_lang, "en");
}

// A setting that was never stored counts as on, so only a stored false turns it off. The two
// settings are independent, and G must hold the same values as the shell.
TEST_F(ShellStartUp, SoundSettingsFromStore) {
  struct Case {
    std::optional<bool> sfx, music;
    bool sfx_on, music_on;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, true, true},
      {false, std::nullopt, false, true},
      {std::nullopt, false, true, false},
      {false, false, false, false},
  };
  for (const Case& c : cases) {
    ShellSetup s;
    if (c.sfx) s.stored.push_back({"sfx_on", amf::Value(*c.sfx)});
    if (c.music) s.stored.push_back({"music_on", amf::Value(*c.music)});
    AppShell& a = Boot(s);
    EXPECT_EQ(a.sfx_on, c.sfx_on);
    EXPECT_EQ(a.music_on, c.music_on);
    EXPECT_EQ(G::sfx_on, c.sfx_on);
    EXPECT_EQ(G::music_on, c.music_on);
    Shutdown();
  }
}

TEST_F(ShellStartUp, PlatformServices) {
  struct Case {
    const char* name;
    bool android, ios, video, sharing;
    size_t interstitial_starts;
    int video_listeners;
  };
  const Case cases[] = {
      {"desktop", false, false, false, false, 0, 0},
      {"android", true, false, true, true, 1, 1},
      {"ios", false, true, true, false, 1, 1},
  };
  for (const Case& c : cases) {
    ShellSetup s;
    s.android = c.android;
    s.ios = c.ios;
    // Make rather than Boot, because the support flags belong to the platform Make creates and
    // have to be set before the first frame asks for them.
    AppShell& a = Make(s);
    platform->services().video_supported = c.video;
    platform->services().sharing_supported = c.sharing;
    a.OnFrame();
    EXPECT_EQ(platform->services().interstitial_starts.size(), c.interstitial_starts) << c.name;
    // The interstitial callbacks are registered on every platform.
    EXPECT_EQ(a.ServiceListenerCount(ServiceEventKind::AdCallback), 24) << c.name;
    EXPECT_EQ(a.ServiceListenerCount(ServiceEventKind::VideoAdStatus), c.video_listeners) << c.name;
    EXPECT_EQ(a.videoAdSupported, c.video) << c.name;
    EXPECT_EQ(platform->services().video_app_ids.size(), c.video ? 1u : 0u) << c.name;
    EXPECT_EQ(a.sharingSupported, c.sharing) << c.name;
    EXPECT_TRUE(a.notificationsReady) << c.name;
    EXPECT_EQ(a.android_version, c.android) << c.name;
    EXPECT_EQ(Global::android_version, c.android) << c.name;
    Shutdown();
  }
}

// The art is read before start-up counts its run or registers a listener, so a refusal leaves the
// counter at 0 and the listener list empty. Another kind of exception is not caught here and fails
// the test.
TEST_F(ShellStartUp, RefusedArtStopsStartUpWithItsReason) {
  TempDir package;
  std::filesystem::create_directories(package.path() / "art");
  const auto good = WriteArtFile(ArtPackage{});
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no file
    const char* why;
  } cases[] = {
      {"missing", {}, "cannot read"},
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), "art file"},
  };
  for (const auto& c : cases) {
    // Clears the previous row's file; when there is none, remove just returns false.
    std::filesystem::remove(package.path() / kArtPackagePath);
    // The stream is a temporary, so the file is closed at the end of this statement, before
    // start-up reads it.
    if (!c.bytes.empty())
      std::ofstream(package.path() / kArtPackagePath, std::ios::binary)
          .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    ShellSetup s;
    s.package_dir = package.path().string();
    AppShell& a = Make(s);
    try {
      a.OnFrame();
      ADD_FAILURE() << c.name << ": started";
    } catch (const ArtFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.name << ": " << e.what();
    }
    EXPECT_EQ(a.check_run_count, 0) << c.name;
    EXPECT_TRUE(a.listeners.empty()) << c.name;
    Shutdown();
  }
}
