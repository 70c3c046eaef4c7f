#pragma once
#include <memory>

class Bitmap;
struct Bg;

// The battle mini-map: a base map of the stage's fixed features, a drawing map
// the world marks its armies on, and the shown map, the last finished drawing.
struct MapGadget {
  static constexpr int this_width = 340;
  static constexpr int this_height = 120;
  static constexpr int this_height_25 = 30;
  static constexpr int this_height_75 = 90;

  static std::shared_ptr<Bitmap> bm;     // shown
  static std::shared_ptr<Bitmap> bmNew;  // being drawn by the world
  static std::shared_ptr<Bitmap> bm0;    // base map

  static void Reset();
  static void OnLoad();
  static void ClearMap();
  static void InitMiniMapBg(const Bg& bg);
  static void ClearMap0();
};
