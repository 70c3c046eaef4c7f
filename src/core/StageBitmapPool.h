#pragma once
#include <memory>
#include <utility>

class Bitmap;
class Stage;
struct DisplayNode;

// The rules every user of G's two pools keeps: 1000 stage entries (G.bm) and
// 22 overlays (G.obm) created once, reused in index order each tick, so a
// match never creates display objects while it runs.
struct StageBitmapPool {
  // Creates the missing entries, hides them, turns smoothing off and puts
  // them on `stage` above its contents; both counts become 0.
  static void SetUp(Stage& stage);
  // The same on the platform's stage.
  static void SetUp();
  // Before a match loads: every existing entry hidden and emptied; the
  // cursors keep their values.
  static void HideAll();
  // Start of every fight tick that runs, drawn or not.
  static void TickStart();
  // The next stage entry, made visible with the picture, opaque, normal blend
  // and no smoothing; null when the pool is full (the piece is not drawn).
  static DisplayNode* Take(std::shared_ptr<Bitmap> picture);
  // Two entries at once for a piece drawn whole or not at all; both null
  // unless two remain.
  static std::pair<DisplayNode*, DisplayNode*> TakeTwo(std::shared_ptr<Bitmap> first, std::shared_ptr<Bitmap> second);
  static DisplayNode* TakeOverlay(std::shared_ptr<Bitmap> picture);
  // Stage entries, and overlays, still free this tick.
  static int Free();
  static int FreeOverlays();
  // End of a fight tick (not the one that ends the match): a nearly full pool
  // starts the slow-frame countdowns, then the entries the previous tick used
  // beyond this tick's count are hidden and emptied.
  static void TickEnd();
  // Leaving the match or the summary: both pools hidden, emptied and reset.
  static void CleanUp();
  // Every frame of the summary page: the overlays go, the scene stays.
  static void ClearOverlays();

  // The slow-frame countdowns, in display frames.
  static void StartSlowFrames();
  static void CountDownSlowFrames();
  static constexpr int kSlowFrames = 1980;
  static constexpr int kSlowFrames2 = 2310;
};
