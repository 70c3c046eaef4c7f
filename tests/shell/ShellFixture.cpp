#include "shell/ShellFixture.h"

#include "core/G.h"
#include "core/Main.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "online/Announcement.h"
#include "online/InHouseAd.h"
#include "platform/api/Trace.h"
#include "platform/store/SqliteStore.h"
#include "sprite/Spt.h"
#include "stage/MapGadget.h"
#include "world/World.h"

namespace {

void ResetStatics() {
  G::Reset();
  Global::Reset();
  Main::Reset();
  MapGadget::Reset();
  Spt::Reset();
  World::mapC_ = 12;
  InHouseAd::Reset();
  Announcement::Reset();
}

}  // namespace

void ShellTest::SetUp() {
  trace::SetSink([this](const std::string& line) { traces.push_back(line); });
}

void ShellTest::TearDown() {
  Shutdown();
  trace::SetSink(nullptr);
}

void ShellTest::Shutdown() {
  app.reset();
  ResetStatics();
  Runtime::platform = nullptr;
  platform.reset();
}

AppShell& ShellTest::Make(const ShellSetup& setup) {
  HeadlessOptions options;
  options.width = setup.width;
  options.height = setup.height;
  platform = std::make_unique<HeadlessPlatform>(options);
  DeviceInfo& device = platform->Bundle().device;
  device.os_text = setup.os_text;
  device.dpi = setup.dpi;
  device.languages = setup.languages;
  device.is_android = setup.android;
  device.is_ios = setup.ios;
  Runtime::platform = &platform->Bundle();
  ResetStatics();
  if (!setup.stored.empty()) {
    Store& so = SaveStore();
    for (const auto& [key, value] : setup.stored) so.Set(key, value);
    EXPECT_TRUE(so.Flush());
  }
  app = std::make_unique<AppShell>();
  return *app;
}

AppShell& ShellTest::Boot(const ShellSetup& setup) {
  Make(setup);
  app->OnFrame();
  return *app;
}

Store& ShellTest::SaveStore() {
  Store* so = platform->Bundle().stores->Open("kordavine", "");
  if (!so) throw std::runtime_error("no save store");
  return *so;
}

std::optional<amf::Value> ShellTest::FlushedValue(const std::string& key) {
  SqliteStoreProvider second((platform->DataDir() / "kordavine.db").string());
  Store* so = second.Open("kordavine", "");
  return so ? so->Get(key) : std::nullopt;
}

bool ShellTest::Traced(const std::string& text) const {
  for (const auto& line : traces)
    if (line.find(text) != std::string::npos) return true;
  return false;
}
