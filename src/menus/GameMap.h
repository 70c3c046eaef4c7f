#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DecodedPicture.h"
#include "core/WorkTicket.h"

class Bitmap;

// The game map's own state beside the fields that other pages share on
// AppShell: the border bar picture, this frame's strip and where each icon
// stood last frame.
struct GameMapState {
  // Widget ids of the map.
  static constexpr int kFightId = 50;
  static constexpr int kMarkerId = 2999;

  std::shared_ptr<Bitmap> gamemap_border_bmp;
  // The act pictures as decoded, kept for the run: leaving the map drops the
  // pages, and a later visit's first frame takes these instead of decoding
  // eight pictures again.
  std::vector<std::shared_ptr<Bitmap>> act_pictures;
  // The act pictures not yet kept, decoding off the frame thread ahead of the
  // map's first visit (its preload), one ticket an act; that frame takes
  // them, waiting for what is not done.
  std::vector<WorkTicket<DecodedPicture>> act_pictures_ahead;
  // The mode icons' looks, the marker and the captions as the last visit drew
  // them, and for which stage size, quality and language: a visit that matches
  // shows them again instead of drawing them anew.
  struct IconPictures {
    int stage_w = -1, stage_h = -1;
    bool quality = false;
    std::string lang;
    std::vector<std::shared_ptr<Bitmap>> looks, captions;
    std::shared_ptr<Bitmap> marker;
  };
  IconPictures kept_icons;
  // The strip's left edge and centring term of this frame.
  double strip_left = 0;
  double strip_c = 0;
  // Icon index to its left, top, width and height of the previous frame: the
  // tap test uses the place the player saw.
  struct Place {
    double x = 0, y = 0, w = 0, h = 0;
  };
  std::unordered_map<int, Place> icon_place;
  // The icon a press is held on, -1 for none.
  int icon_pressed = -1;
  // Stage buttons: the first id, and this frame's scale and the top of the
  // preview under them (NaN: none this frame).
  static constexpr int kStageButtonId = 100;
  static constexpr int kMaxStages = 16;
  double stage_button_scale = 1;
  double content_top = NAN;
};
