#pragma once
#include <memory>

#include "world/World.h"

// The match driver.
struct GamePlay {
  // The current match's world; none before the first match, and kept after a
  // match ends until the next stage replaces it.
  static inline std::shared_ptr<World> world;
};
