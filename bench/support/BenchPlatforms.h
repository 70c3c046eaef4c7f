#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/GameStatics.h"
#include "support/TempDir.h"

// The platforms a benchmark boots the shell on, as a new process would: every
// static module reset, the build's data pack, the save store in `save`.
// The including target defines KORDAVINE_PACK_DIR.

inline HeadlessOptions FreshHeadlessOptions(const TempDir& save) {
  ResetGameStatics();
  HeadlessOptions options;
  options.package_dir = KORDAVINE_PACK_DIR;
  options.data_dir = save.path().string();
  return options;
}

// The SDL window on the offscreen video driver with dummy audio; null with
// the reason when it cannot be made.
inline std::unique_ptr<SdlPlatform> FreshOffscreenSdl(const TempDir& save, std::string* error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ResetGameStatics();
  SdlOptions options;
  options.package_dir = KORDAVINE_PACK_DIR;
  options.data_dir = save.path().string();
  return SdlPlatform::Create(options, error);
}
