#pragma once
#include <array>
#include <memory>
#include <vector>

#include "sprite/Frame.h"
#include "sprite/Limb.h"

// The pose generator of the sample pack: limb shapes hung on the HUMAN and
// HORSE skeletons, posed by a few angles, worked out into the frame fields that
// sprite files carry (limb poses with joints, placement matrices, draw list,
// crop, foot offset, resolved boxes).
namespace content {

// Geometry of one limb picture: its size in pixels (one pixel per reference
// pixel) and its joints in pixel coordinates; joint 0 is where it hangs.
struct LimbShape {
  int w = 0;
  int h = 0;
  std::vector<XY> j;
};

// The limb shapes of one body build, by limb type; w 0 means no such limb.
struct Build {
  int kind = 1;  // Spt::HUMAN or Spt::HORSE
  std::vector<LimbShape> shapes;
  std::vector<int> order;  // draw order, back to front
};

Build HumanBuild(double scale, bool helmet, bool braid, bool cape, int weapon_length);
Build HorseBuild(double scale);

// Limb rotations in degrees (0 hangs down, -90 points forward, +90 back,
// clockwise positive on the screen). `body` turns the whole figure about the root.
struct Pose {
  double body = 0;
  double torso = 0;
  double head = 0;
  double armF = 10, foreF = -10;  // front (left) arm
  double armB = -10, foreB = -20;  // back (right) arm
  double legF = -4, shinF = 4;
  double legB = 6, shinB = 2;
  double footF = 0, footB = 0;
  double weapon = -75;
  double tail = 50;  // horses
  int dx = 0, dy = 0;  // offset of the root limb
  bool onGround = true;
};

// How deep a blow's box is: against a body 60 deep it lands up to 105 apart
// in depth, a little beyond the 100 from which the computer swings (a
// character's melee reach in depth, never below 100), so what it aims at is
// still in reach a tick later.
inline constexpr int kBlowDepth = 150;

struct AttackBox {
  int limb = 7;
  int joint = 1;
  int w = 90, h = 70;
  std::string attack = "punch";
  int depth = kBlowDepth;
};

// Works the pose out into `frame`: 45 or 29 limb poses with joints, `lmat`
// relative to the measured crop at the frame's scale, the draw list `uz`, the
// crop and drawing bounds, `footY`, the root-limb copies and the boxes.
void PoseFrame(const Build& build, const Pose& pose, const std::vector<AttackBox>& attacks, int defBodyW,
               int defBodyH, int defBodyT, Frame& frame);

}  // namespace content
