#pragma once

// Picture downloads of the online pages. Until they exist the queue has
// nothing to set up.
struct PicLoad {
  static void init();
  // Once per frame: starts a queued download and drops finished ones.
  static void Run();
};
