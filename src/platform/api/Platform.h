#pragma once
#include "platform/api/Clock.h"
#include "platform/api/Display.h"
#include "platform/api/Input.h"
#include "platform/api/Net.h"
#include "platform/api/Random.h"
#include "platform/api/Services.h"
#include "platform/api/Sound.h"
#include "platform/api/Store.h"

// Everything the game reaches of the device, handed over once at start-up.
// The backend owns the parts; the bundle only points at them.
struct Platform {
  Clock* clock = nullptr;
  Random* random = nullptr;
  Display* display = nullptr;
  Sound* sound = nullptr;
  StoreProvider* stores = nullptr;
  Net* net = nullptr;
  Services* services = nullptr;
  Input* input = nullptr;
  TextInput* text_input = nullptr;
  DeviceInfo device;
  // Folder of the carried files (data pack, pictures, sounds).
  std::string package_dir;
  // Work the game hands off the frame thread (picture decodes) is waited for
  // where a frame takes its result, so that a run repeats frame for frame;
  // the headless backend sets it.
  bool wait_for_workers = false;
};
