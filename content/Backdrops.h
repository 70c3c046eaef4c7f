#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"

// The pictures of the stage backgrounds: four layers from far to near (sky,
// mountains, hills with their props, ground), each a tile that repeats across
// the stage. Every act has its palette and its props; the words of an id
// (night, prison, village, temple) and a variant drawn from it vary them.
namespace content {

// One layer of every background, in file units.
struct BackdropLayer {
  const char* id;
  int y;        // top of the layer
  int period;   // spacing of the tiles
  int w, h;     // a tile: `period` plus the overlap that hides the joins
  double ss;    // parallax
  bool trans;
};

// A tile holds this many stored pixels per file unit: half, as the stage cuts
// its layers at the divisor 2 and draws them back scaled by it.
constexpr double kBackdropRatio = 0.5;

const std::vector<BackdropLayer>& BackdropLayers();

// The look a background id is drawn with (several ids share a look).
std::string BackdropLook(const std::string& bg_id);
std::string BackdropPicturePath(const std::string& look, int layer);
// Layer `layer` of a look, `ratio` pixels per file unit (the pack stores
// kBackdropRatio; previews draw smaller).
std::shared_ptr<Bitmap> BackdropPicture(const std::string& look, int layer, double ratio = kBackdropRatio);

// The ground tiles of the field stages (all but the battles) show a rock of
// each kind, where those stages keep their rock obstacles: one of each per
// ground tile, at these footprints within it (file units; y is depth).
constexpr int kGroundPeriod = 1440;
struct RockSpot {
  const char* id;
  int x, y, w, d;
};
const std::vector<RockSpot>& GroundRocks();

}  // namespace content
