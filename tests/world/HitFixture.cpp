/*
 * Builds contact scenes by hand: boxes are copied into a frame, Pose puts the frame and a position
 * on an object, and AddAttack files the attack under the index it returns.
 */
#include "HitFixture.h"

#include "sprite/Spt.h"

namespace world_test {

Body BodyBox(int x1, int x2, int y1, int y2, int z1, int z2, double g0) {
  Body b;
  b.x1 = x1, b.x2 = x2, b.y1 = y1, b.y2 = y2, b.z1 = z1, b.z2 = z2;
  b.w = x2 - x1, b.h = y2 - y1, b.t = z2 - z1;
  // Integer division drops the half: x from -3 to 0 gives cx -1, while y from -150 to 0 gives
  // exactly -75.
  b.cx = (x1 + x2) / 2, b.cy = (y1 + y2) / 2;
  b.g0 = g0;
  return b;
}

Box AttackBox(int ref, int x1, int x2, int y1, int y2, int z1, int z2) {
  Box b;
  b.ref = ref;
  b.x1 = x1, b.x2 = x2, b.y1 = y1, b.y2 = y2, b.z1 = z1, b.z2 = z2;
  return b;
}

std::shared_ptr<Frame> FrameWith(const std::vector<Body>& bodies, const std::vector<Box>& attacks) {
  auto f = std::make_shared<Frame>();
  for (const Body& b : bodies) f->body.push_back(std::make_shared<Body>(b));
  for (const Box& b : attacks) f->attack.push_back(std::make_shared<Box>(b));
  return f;
}

void HitTest::SetUp() {
  WorldTest::SetUp();
  AddSprite("horse", Spt::HORSE);
}

int HitTest::AddAttack(Attack a) {
  // Taken before the push, the size is the new entry's index: the first attack added to an empty
  // table gets 0.
  a.i = static_cast<int32_t>(Global::attack.size());
  Global::attack.push_back(std::make_shared<Attack>(a));
  return a.i;
}

Attack HitTest::Plain(int hp, int fall, int brk, double vx) {
  Attack a;
  a.hp = hp, a.fall = fall, a.brk = brk, a.vx = vx;
  a.stun = 4, a.selfStun = 2;
  return a;
}

void HitTest::Pose(Obj& o, std::shared_ptr<Frame> f, int x, int z, int facing, int y) {
  o.f = std::move(f);
  o.x = o.ix = x;
  o.z = o.iz = z;
  o.y = o.iy = y;
  o.facing = o.facing0 = facing;
}

}  // namespace world_test
