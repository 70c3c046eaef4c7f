#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/Global.h"
#include "sprite/Attack.h"
#include "sprite/Box.h"
#include "sprite/Frame.h"
#include "world/WorldFixture.h"

namespace world_test {

// Boxes in resolved form: extents relative to the object's root.
Body BodyBox(int x1, int x2, int y1 = -150, int y2 = 0, int z1 = -10, int z2 = 10, double g0 = 0);
Box AttackBox(int ref, int x1, int x2, int y1 = -150, int y2 = 0, int z1 = -10, int z2 = 10);
// A frame of its own holding exactly these boxes.
std::shared_ptr<Frame> FrameWith(const std::vector<Body>& bodies, const std::vector<Box>& attacks = {});

// World tests of contacts and hits: a world of start values, the sprites
// "hero" (fixture) and "horse", and an attack table the test fills.
class HitTest : public WorldTest {
 protected:
  void SetUp() override;
  // Appends `a` to the global attack table; its index.
  static int AddAttack(Attack a);
  static Attack Plain(int hp = 30, int fall = 60, int brk = 10, double vx = 10);
  // Gives `o` the frame `f` and places its position fields.
  static void Pose(Obj& o, std::shared_ptr<Frame> f, int x, int z, int facing = 0, int y = 0);
  World w;
};

}  // namespace world_test
