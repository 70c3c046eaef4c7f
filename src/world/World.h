#pragma once
#include <memory>
#include <vector>

struct ObjH;

// The match world.
struct World {
  // Ticks in the battle mini-map's redraw cycle; start-up sets it from the RenderTier.
  static inline int mapC_ = 12;

  // Computer characters of the line-up held back until one of theirs is beaten.
  std::vector<std::shared_ptr<ObjH>> objComputerBackup;
  // Participant slots of the player side's heroes waiting to come in.
  std::vector<int> mliOurBackup;
};
