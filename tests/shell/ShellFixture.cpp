/*
 * Builds one shell on a headless platform for a test and takes it down again. Make sets the
 * device, points Runtime::platform at the bundle, resets the statics and constructs the shell;
 * Boot then runs the first frame, and Frame the later ones. Device values and stored settings have
 * to be in place before that first frame, because start-up reads them there.
 */
#include "shell/ShellFixture.h"

#include "core/Runtime.h"
#include "data/Global.h"
#include "data/ServerSettings.h"
#include "platform/api/Trace.h"
#include "platform/display/Stage.h"
#include "platform/store/SqliteStore.h"
#include "shell/GameStatics.h"
#include "world/GamePlay.h"
#include "world/World.h"

void ShellTest::SetUp() {
  trace::SetSink([this](const std::string& line) { traces.push_back(line); });
}

void ShellTest::TearDown() {
  Shutdown();
  // A case's game-server address does not reach the next case.
  ServerSettings::Reset();
  trace::SetSink(nullptr);
}

void ShellTest::Shutdown() {
  // The shell goes while its platform still exists, and the global pointer is cleared before the
  // bundle behind it is freed. A second call, as from TearDown, finds both pointers empty.
  app.reset();
  ResetGameStatics();
  Runtime::platform = nullptr;
  platform.reset();
}

AppShell& ShellTest::Make(const ShellSetup& setup) {
  HeadlessOptions options;
  options.width = setup.width;
  options.height = setup.height;
  options.package_dir = setup.package_dir;
  options.data_dir = setup.data_dir;
  platform = std::make_unique<HeadlessPlatform>(options);
  DeviceInfo& device = platform->Bundle().device;
  device.os_text = setup.os_text;
  device.dpi = setup.dpi;
  device.languages = setup.languages;
  device.is_android = setup.android;
  device.is_ios = setup.ios;
  Runtime::platform = &platform->Bundle();
  ResetGameStatics();
  // Flushed before the shell exists, so start-up finds these values as if an earlier run had left
  // them.
  if (!setup.stored.empty()) {
    Store& so = SaveStore();
    for (const auto& [key, value] : setup.stored) so.Set(key, value);
    EXPECT_TRUE(so.Flush());
  }
  app = std::make_unique<AppShell>();
  return *app;
}

AppShell& ShellTest::Boot(const ShellSetup& setup, std::shared_ptr<const ArtLibrary> art) {
  Make(setup);
  if (art) app->art = std::move(art);
  app->OnFrame();
  return *app;
}

void ShellTest::Frame() {
  platform->RunFrame([this](Platform&) {
    app->TakePlatformEvents();
    app->OnFrame();
  });
}

void ShellTest::Frames(int n) {
  for (int k = 0; k < n; ++k) Frame();
}

void ShellTest::Pointer(int x, int y, bool down) {
  app->touchcount0 = app->touchcount;
  app->touchx = x;
  app->touchy = y;
  app->touchcount = down ? 1 : 0;
}

void ShellTest::Press(int id) {
  // Lifting first makes touchcount0 0 and touchcount 1 after the press, even when the pointer was
  // already down. An id without a button throws from at().
  Pointer(0, 0, false);
  Pointer(static_cast<int>(app->buttons_x.at(id)), static_cast<int>(app->buttons_y.at(id)), true);
}

bool ShellTest::AnyWidgetFrom(int from) const {
  for (const auto* table : {&app->buttons_bm, &app->ui_bm, &app->ui_texts})
    for (const auto& [id, node] : *table)
      if (id >= from) return true;
  return false;
}

std::string ShellTest::Shown(int id) const {
  auto it = app->ui_texts.find(id);
  return it != app->ui_texts.end() && it->second ? it->second->text->text : "(none)";
}

int ShellTest::Plays(const std::string& clip_path) const {
  int n = 0;
  for (const auto& p : platform->sound().Plays()) n += platform->sound().ClipPath(p.clip) == clip_path;
  return n;
}

Store& ShellTest::SaveStore() {
  Store* so = platform->Bundle().stores->Open("kordavine", "");
  if (!so) throw std::runtime_error("no save store");
  return *so;
}

std::optional<amf::Value> ShellTest::FlushedValue(const std::string& key) {
  // Reads through its own connection to the same file, so the platform must still be up to give
  // the folder.
  SqliteStoreProvider second((platform->DataDir() / "kordavine.db").string());
  Store* so = second.Open("kordavine", "");
  return so ? so->Get(key) : std::nullopt;
}

bool ShellTest::Traced(const std::string& text) const {
  for (const auto& line : traces)
    if (line.find(text) != std::string::npos) return true;
  return false;
}
