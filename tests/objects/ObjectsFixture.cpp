/*
 * Builds the small sprites and the fresh world that the object tests run on. A TinySprite grows by
 * appending: an action adds its frames to the sprite's one frame list and then files itself under
 * its group and type. Set-up points the runtime at the headless platform before it makes a world,
 * and tear-down releases the world before that pointer is cleared.
 */
#include "ObjectsFixture.h"

#include <algorithm>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "objects/Obj.h"
#include "platform/api/Trace.h"
#include "support/PackSprites.h"

TinySprite::TinySprite(const std::string& id, int type) {
  spt->id = id;
  spt->name = id;
  spt->type = type;
}

ActionGroup& TinySprite::Group(int index) {
  if (static_cast<int>(spt->actionGroup.size()) <= index) spt->actionGroup.resize(index + 1);
  auto& g = spt->actionGroup[index];
  // A slot passed over by an earlier resize is still null, so the size alone does not tell whether
  // the group exists.
  if (!g) {
    g = std::make_shared<ActionGroup>();
    g->index = index;
    g->action.assign(4, {});
  }
  return *g;
}

std::shared_ptr<Frame> TinySprite::AddFrame(bool onGround, int footY, int duration, int sfx) {
  auto f = std::make_shared<Frame>();
  f->index = static_cast<int32_t>(spt->frame.size());
  f->onGround = onGround;
  f->footY = footY;
  f->duration = duration;
  f->sfx = sfx;
  spt->frame.push_back(f);
  return f;
}

std::shared_ptr<Action> TinySprite::AddAction(int group, int type, int index, int frameCount, bool onGround, int footY,
                                              int duration, int sfx) {
  auto a = std::make_shared<Action>();
  // Taken before the frames are added, so it is the index of the action's first frame: 5 when the
  // sprite already has five.
  a->frameIndex = static_cast<int32_t>(spt->frame.size());
  for (int k = 0; k < frameCount; ++k) {
    auto f = AddFrame(onGround, footY, duration, sfx);
    f->last = k + 1 == frameCount;
    if (k == 0) a->frame = f;
  }
  auto& list = Group(group).action[type];
  if (static_cast<int>(list.size()) <= index) list.resize(index + 1);
  list[index] = a;
  return a;
}

void ObjectsTest::SetUp() {
  Runtime::platform = &platform.Bundle();
  pack_sprites::Install();
  Global::r.assign(Global::random_table_size, 0.5);
  Global::rp = 0;
  NewWorld();
  trace::SetSink([this](const std::string& line) { traces.push_back(line); });
}

void ObjectsTest::NewWorld() {
  if (world) world->ReleaseAll();
  world = std::make_shared<World>();
  world->sclX = 0;
  world->sclX2 = 2000;
  world->sclY = 0;
  world->sclY2 = 1600;
}

void ObjectsTest::TearDown() {
  // The sink captures this fixture, so it has to go before the fixture does.
  trace::SetSink(nullptr);
  world->ReleaseAll();
  world.reset();
  Runtime::platform = nullptr;
}

bool ObjectsTest::Traced(const std::string& line) const {
  return std::find(traces.begin(), traces.end(), line) != traces.end();
}

void ObjectsTest::Step(const std::shared_ptr<Obj>& o) {
  std::shared_ptr<Obj> running = o;
  running->Run();
}
