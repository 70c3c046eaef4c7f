#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/api/Platform.h"
#include "platform/net/CannedNet.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessScript.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/SeededRandom.h"

struct HeadlessOptions {
  int width = 1280;
  int height = 720;
  std::string package_dir;
  // Folder of the save database; empty: a fresh temporary folder, removed
  // with the platform.
  std::string data_dir;
  uint64_t seed = 1;
  // Wall clock at virtual time 0; NaN: the real time when the platform is made.
  double epoch_at_start_ms = std::numeric_limits<double>::quiet_NaN();
};

// The test backend: no window, no sound card, no network. Frames are run by
// RunFrame, which feeds the script, then calls the game, then moves the
// virtual clock on by one frame duration at the current frame rate.
class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(HeadlessOptions options = {});
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Platform& Bundle() { return bundle_; }

  HeadlessClock& clock() { return clock_; }
  SeededRandom& random() { return random_; }
  HeadlessInput& input() { return input_; }
  HeadlessTextInput& text_input() { return text_input_; }
  HeadlessDisplay& display() { return display_; }
  HeadlessSound& sound() { return sound_; }
  HeadlessServices& services() { return services_; }
  const std::filesystem::path& DataDir() const { return data_dir_; }
  // The canned-reply net, null once a test has put its own in place.
  CannedNet* canned_net() { return canned_net_; }

  // Replaces the canned-reply net or the store (a test's own fake).
  void SetNet(std::unique_ptr<Net> net);
  void SetStores(std::unique_ptr<StoreProvider> stores);
  void SetScript(HeadlessScript script) { script_ = std::move(script); }
  // Whether the script asks for the status line before frame `frame`.
  bool StatusAsked(int64_t frame) const;

  void RunFrame(const std::function<void(Platform&)>& on_frame);
  // Frames run so far; the next frame's number.
  int64_t FrameCount() const { return frame_; }

 private:
  void ApplyScript(int64_t frame);

  HeadlessClock clock_;
  SeededRandom random_;
  HeadlessInput input_;
  HeadlessTextInput text_input_;
  HeadlessDisplay display_;
  HeadlessSound sound_;
  HeadlessServices services_;
  std::unique_ptr<StoreProvider> stores_;
  std::unique_ptr<Net> net_;
  CannedNet* canned_net_ = nullptr;
  HeadlessScript script_;
  std::filesystem::path data_dir_;
  bool owns_data_dir_ = false;
  Platform bundle_;
  int64_t frame_ = 0;
};
