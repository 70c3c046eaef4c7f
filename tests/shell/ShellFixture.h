#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codec/amf/AmfValue.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/display/ArtLibrary.h"
#include "shell/AppShell.h"

// What a test gives the device and the save store before start-up.
struct ShellSetup {
  int width = 1280;
  int height = 720;
  std::string os_text = "Linux 6.1 x86_64";
  double dpi = 96;
  std::vector<std::string> languages = {"en-US"};
  bool android = false;
  bool ios = false;
  std::vector<std::pair<std::string, amf::Value>> stored;  // save-store values written and flushed first
  std::string package_dir = KORDAVINE_PACK_DIR;           // the build's data pack
  std::string data_dir;                                   // the save folder; empty: a fresh temporary one
};

// The stage sizes a layout is checked at: the 16:9 default, a 4:3 tablet and
// a wide phone.
struct StageSize {
  int w, h;
  std::string Name() const { return std::to_string(w) + "x" + std::to_string(h); }
  ShellSetup Setup() const {
    ShellSetup setup;
    setup.width = w;
    setup.height = h;
    return setup;
  }
};
inline constexpr StageSize kLayoutSizes[] = {{1280, 720}, {1024, 768}, {2340, 1080}};

// A headless platform with a temporary save store, every static module back at
// its first-use state, the trace captured, and one AppShell.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Drops the shell and the platform, so a case table can boot again.
  void Shutdown();
  // Makes the platform and the shell; StartUp has not run yet.
  AppShell& Make(const ShellSetup& setup = {});
  // Make, then the first frame, which runs StartUp (with the given art in
  // place of the pack's when there is one).
  AppShell& Boot(const ShellSetup& setup = {}, std::shared_ptr<const ArtLibrary> art = nullptr);
  // One display frame as the program runs it: the platform's events reach the
  // handlers, then the frame event.
  void Frame();
  void Frames(int n);
  // Presses (or lifts) the primary pointer at (x, y) for the next poll, as the
  // touch handlers and the frame driver's step leave the pointer state.
  void Pointer(int x, int y, bool down);
  // A fresh press on the centre of button `id`, as a player would make it.
  void Press(int id);
  // Whether any button, picture or text widget from that id up exists.
  bool AnyWidgetFrom(int from) const;
  // The text of text widget `id`, "(none)" without one.
  std::string Shown(int id) const;
  // How many times the clip of an interface sound or effect was played.
  int Plays(const std::string& clip_path) const;

  Store& SaveStore();
  // The save store as a second connection sees it: only what was flushed.
  std::optional<amf::Value> FlushedValue(const std::string& key);
  bool Traced(const std::string& text) const;

  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<AppShell> app;
  std::vector<std::string> traces;
};
