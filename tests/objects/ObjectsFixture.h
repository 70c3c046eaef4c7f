#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "sprite/Spt.h"
#include "world/World.h"

// A small sprite built in code, for the cases whose fault shows best on a
// frame or two of known numbers.
struct TinySprite {
  std::shared_ptr<Spt> spt = std::make_shared<Spt>();

  explicit TinySprite(const std::string& id = "tiny", int type = Spt::HUMAN);
  // A new group at `index` (groups below it stay empty), with the four type lists.
  ActionGroup& Group(int index);
  // A frame appended to the sprite's frame list.
  std::shared_ptr<Frame> AddFrame(bool onGround = true, int footY = 0, int duration = 0, int sfx = -1);
  // An action of `frames` (consecutive) at (group, type, index); its frames' last flags are set.
  std::shared_ptr<Action> AddAction(int group, int type, int index, int frameCount, bool onGround = true, int footY = 0,
                                    int duration = 0, int sfx = -1);
};

// Every object test: a headless platform, the pack's sprites installed into
// freshly reset registries, the shared random table at 0.5 everywhere, a world
// whose camera sees 0..2000 by 0..1600, and the trace log captured.
class ObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh world with that camera; the one before, if any, released.
  void NewWorld();
  bool Traced(const std::string& line) const;
  // Runs `o` as the world step does, holding it while it runs.
  static void Step(const std::shared_ptr<Obj>& o);

  HeadlessPlatform platform;
  std::shared_ptr<World> world;
  std::vector<std::string> traces;
};
