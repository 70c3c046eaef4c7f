#pragma once
#include <memory>
#include <unordered_map>

class Bitmap;

// The game map's own state beside the fields that other pages share on
// AppShell: the border bar picture and where each icon stood last frame.
struct GameMap {
  std::shared_ptr<Bitmap> gamemap_border_bmp;
  // Icon index to its left, top, width and height of the previous frame: the
  // tap test uses the place the player saw.
  struct Place {
    double x = 0, y = 0, w = 0, h = 0;
  };
  std::unordered_map<int, Place> icon_place;
  // The icon a press is held on, -1 for none.
  int icon_pressed = -1;
};
