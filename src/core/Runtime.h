#pragma once
#include "platform/api/Platform.h"

// The platform bundle handed over at start-up (or by a test fixture). Game code
// reaches the clock, random, display, sound, stores, net and services only here.
struct Runtime {
  static Platform* platform;
  static Platform& Get() { return *platform; }
  // The store provider, null without a platform or stores.
  static StoreProvider* Stores() { return platform != nullptr ? platform->stores : nullptr; }
  // A number of the platform's generator in [0, 1), 0 without one.
  static double RandomUnit() { return platform != nullptr && platform->random ? platform->random->Next() : 0; }
};
