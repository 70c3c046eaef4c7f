#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/api/Platform.h"
#include "platform/headless/HeadlessScript.h"

struct SdlOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Kordavine";
  std::string package_dir;
  std::string data_dir;  // folder of the save database; empty: DefaultDataDir()
  uint64_t seed = 0;     // 0: seeded from the strong source
};

// The desktop backend: an SDL2 window and renderer, SDL2_mixer sound, the
// SQLite store and the libcurl net. SDL stays inside the sources of this folder.
// The stage keeps the window's opening size; a resized window shows it scaled.
class SdlPlatform {
 public:
  // Null with a reason when the window or renderer cannot be made.
  static std::unique_ptr<SdlPlatform> Create(const SdlOptions& options, std::string* error);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Platform& Bundle();

  // Shows frames at the display's frame rate until the window is closed, or
  // until `max_frames` frames ran when it is above 0. Events that arrive
  // between frames wait in the Input for the next frame; coming back to the
  // foreground brings the next frame at once, so a slow background rate
  // never delays it.
  // Returns 1 when the screenshot could not be written (ScreenshotError says
  // why), else 0.
  int Run(const std::function<void(Platform&)>& on_frame, int64_t max_frames = 0);
  // Ends Run after the frame in progress.
  void RequestQuit();

  // A scripted session, as the headless runner takes it: the actions of frame
  // N are pushed into SDL's event queue before frame N. The window does not
  // turn and its clock cannot be moved on, so "turn" and "advance_ms" are
  // traced and skipped.
  void SetScript(HeadlessScript script);
  // The renderer's pixels after the last frame are written there (a PNG);
  // empty: none.
  void SetScreenshot(const std::string& path);
  const std::string& ScreenshotError() const;

  // Textures uploaded and frames drawn so far (a frame that would show what
  // the window already shows is not drawn), for benchmarks and the log.
  struct RenderCounts {
    uint64_t uploads = 0, frames_drawn = 0;
  };
  RenderCounts Counts() const;

  struct Impl;

 private:
  explicit SdlPlatform(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// $XDG_DATA_HOME/kordavine, else ~/.local/share/kordavine (an XDG_DATA_HOME
// that is not absolute is ignored, as the XDG rules say).
std::string DefaultDataDir();
