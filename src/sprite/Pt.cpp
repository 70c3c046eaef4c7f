/*
 * Lends a point the facing, velocity and three integers of another, nothing else.
 */
#include "sprite/Pt.h"

void Pt::CopyRefAttributes(Pt& target, const Pt& source) {
  target.facing = source.facing;
  target.vx = source.vx;
  target.vy = source.vy;
  target.vz = source.vz;
  target.int1 = source.int1;
  target.int2 = source.int2;
  target.int3 = source.int3;
}
