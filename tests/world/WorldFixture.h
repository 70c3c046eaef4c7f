#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "sprite/Spt.h"
#include "stage/Bg.h"
#include "world/World.h"

namespace world_test {

// A sprite whose every action slot (basic, hurt, attack and custom, indexes
// 0 to 59) of group 0 is one standing frame with a body box of x -30..30,
// y -150..0 and z -10..10; registered in Global's sprite registry.
std::shared_ptr<Spt> AddSprite(const std::string& id, int type = Spt::HUMAN);

// A background of `w` x `h` picture units with the ground rows 100..700 (world
// 200..1400), registered in Global's background registry.
std::shared_ptr<Bg> AddBg(const std::string& id, int w, int h);

// A convex polygon obstacle in world units through the corners in order
// (clockwise on screen: x right, z down), every edge of type `t`.
Bg_obs Polygon(const std::vector<std::pair<int, int>>& corners, int t = 0, int h = 9999, bool stand = false);

// An object of sprite `sprite` whose step is only the base step and what the
// test asks: the world's own stages can be watched without any character or
// item behaviour in the way.
struct Probe : Obj {
  Probe(const std::string& id, World* w, const std::string& sprite = "hero");
  void Run() override;
  int runs = 0;
  std::function<void()> onRun;
};

// The same for an item: a projectile is one with ite_type 250.
struct ItemProbe : ObjI {
  ItemProbe(const std::string& id, World* w);
  void Run() override;
};

// Puts `o` at (x, z) in the collision and depth lists of `w`.
template <class T>
std::shared_ptr<T> Place(World& w, std::shared_ptr<T> o, double x, double z) {
  o->x = x;
  o->z = z;
  o->ix = static_cast<int>(x);
  o->iz = static_cast<int>(z);
  o->inObj = o->inObjZ = true;
  w.obj.push_back(o);
  w.objZ.push_back(o);
  return o;
}

// Puts every static the world's code touches back to its start, before and
// after each test; builds the 24 participant slots.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A character of sprite "hero" standing at (x, z) in `w`.
  std::shared_ptr<ObjH> Hero(World& w, int x, int z, int team = 0, int con = -1);
  std::shared_ptr<Probe> AddProbe(World& w, const std::string& id, double x = 500, double z = 600,
                                  const std::string& sprite = "hero");
};

}  // namespace world_test
