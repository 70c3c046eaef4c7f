/*
 * Builds the smallest data a world can run on and registers it in Global, where worlds and objects
 * look it up by id. SetUp clears the statics, then makes the participant slots and the "hero"
 * sprite that Hero and the probes use by default. A test that needs other sprites or a background
 * adds them before it creates the objects that use them.
 */
#include "world/WorldFixture.h"

#include <algorithm>

#include "core/C.h"
#include "data/Global.h"
#include "shell/GameStatics.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"

namespace world_test {

namespace {
constexpr int kSlots = 60;
}

std::shared_ptr<Spt> AddSprite(const std::string& id, int type) {
  auto spt = std::make_shared<Spt>();
  spt->id = id;
  spt->name = id;
  spt->type = type;
  auto frame = std::make_shared<Frame>();
  frame->index = 0;
  frame->bx1 = -30;
  frame->bx2 = 30;
  frame->by1 = -150;
  frame->by2 = 0;
  frame->bz1 = -10;
  frame->bz2 = 10;
  frame->last = true;
  spt->frame.push_back(frame);
  auto action = std::make_shared<Action>("stand");
  action->frame = frame;
  action->frameIndex = 0;
  action->index = 0;
  spt->action.push_back(action);
  auto group = std::make_shared<ActionGroup>();
  group->name = "normal";
  group->index = 0;
  // All slots share one Action and one Frame, so a test that changes either changes every pose of
  // the sprite.
  group->action.assign(4, std::vector<std::shared_ptr<Action>>(kSlots, action));
  group->actionIndex.assign(4, std::vector<int32_t>(kSlots, 0));
  spt->actionGroup.push_back(group);
  Global::sptHash[id] = spt;
  return spt;
}

std::shared_ptr<Bg> AddBg(const std::string& id, int w, int h) {
  auto bg = std::make_shared<Bg>();
  bg->id = id;
  bg->w = w;
  bg->h = h;
  bg->w2 = 2 * w;
  bg->topY = 100;
  bg->botY = 700;
  bg->topY2 = 200;
  bg->botY2 = 1400;
  Global::bg[id] = bg;
  return bg;
}

Bg_obs Polygon(const std::vector<std::pair<int, int>>& corners, int t, int h, bool stand) {
  Bg_obs o;
  o.h = h;
  o.stand = stand;
  // The bounds start inside out, so the first corner sets all four. The list must not be empty,
  // because front() is read below.
  o.x = o.y = 1 << 30;
  o.x2 = o.y2 = -(1 << 30);
  for (const auto& [x, z] : corners) {
    o.x = std::min(o.x, x);
    o.x2 = std::max(o.x2, x);
    o.y = std::min(o.y, z);
    o.y2 = std::max(o.y2, z);
  }
  auto add = [&](int x, int z) {
    Bg_obsPt p;
    p.x = x;
    p.y = z;
    p.t = t;
    o.AddPt(p);
  };
  for (const auto& [x, z] : corners) add(x, z);
  // Repeats the first corner to close the outline: 4 corners give 5 points and 4 edges.
  add(corners.front().first, corners.front().second);
  return o;
}

// The sprite must be registered already, since at() throws on an unknown id.
Probe::Probe(const std::string& id, World* w, const std::string& sprite) : Obj(id, w, Global::sptHash.at(sprite)) {
  SetA(C::_nor, C::_basic, C::_stand);
}

void Probe::Run() {
  ++runs;
  // The hook comes before the base step, so what a test changes in it takes effect in the same
  // step.
  if (onRun) onRun();
  Obj::Run();
}

ItemProbe::ItemProbe(const std::string& id, World* w) : ObjI(id, w, Global::sptHash.at("hero")) {
  SetA(C::_nor, C::_basic, C::_stand);
  ite_type = C::_itemType_blast;
}

// Calls the base step past ObjI::Run, which leaves the item behaviour out.
void ItemProbe::Run() { Obj::Run(); }

void WorldTest::SetUp() {
  // The reset has to come first, or it would wipe the slots and the sprite made below.
  ResetGameStatics();
  Global::CreateManList();
  AddSprite("hero");
}

void WorldTest::TearDown() { ResetGameStatics(); }

std::shared_ptr<ObjH> WorldTest::Hero(World& w, int x, int z, int team, int con) {
  return w.CreateObjH("hero", team, con, con, x, z, 0);
}

}  // namespace world_test

namespace world_test {
std::shared_ptr<Probe> WorldTest::AddProbe(World& w, const std::string& id, double x, double z,
                                           const std::string& sprite) {
  return Place(w, std::make_shared<Probe>(id, &w, sprite), x, z);
}
}  // namespace world_test
