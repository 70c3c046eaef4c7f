/*
 * Builds on the objects fixture to drive single characters by hand. SetUp fixes the clock at 100
 * and gives the class statics known values, so ages and effect frames are predictable; TearDown
 * resets the world after the base teardown. Feed writes letters in, Handle runs one handler, and
 * Asked, Effects and Queued read the outcome.
 */
#include "CharFixture.h"

#include <algorithm>

#include "core/G.h"
#include "objects/ObjE.h"
#include "world/World.h"

void CharTest::SetUp() {
  ObjectsTest::SetUp();
  ObjH::diff = 2;
  world->clock = 100;
  World::dustF = kDustF;
  World::burnSmokeF = kBurnSmokeF;
  World::icePieceF = kIcePieceF;
  World::magicF = kMagicF;
  G::sfx_on = true;
}

void CharTest::TearDown() {
  ObjectsTest::TearDown();
  World::Reset();
}

std::shared_ptr<ObjH> CharTest::Make(const std::string& sptId, int team, int con, int x, int z, int facing) {
  auto h = world->CreateObjH(sptId, team, con, -1, x, z, facing);
  EXPECT_TRUE(h) << sptId;
  return h;
}

void CharTest::Feed(ObjH& h, const std::string& letters) const {
  const std::string flipped = World::FlipKey(letters);
  // Appending and then cutting as many letters from the front keeps the history's length: ten
  // letters ending "--" fed "ja" now end "ja".
  h.keyS_r = (h.keyS_r + letters).substr(letters.size());
  h.keyS_l = (h.keyS_l + flipped).substr(letters.size());
  for (size_t k = 0; k < letters.size(); ++k) {
    std::rotate(h.keyL.begin(), h.keyL.begin() + 1, h.keyL.end());
    h.keyL.back() = world->clock;
  }
  h.keyS_changed = true;
}

std::vector<ObjE*> CharTest::Effects(int frame) const {
  std::vector<ObjE*> out;
  for (const auto* list : {&world->objZ, &world->objT}) {
    for (const auto& o : *list) {
      auto* e = dynamic_cast<ObjE*>(o.get());
      if (e && e->startFi == frame) out.push_back(e);
    }
  }
  return out;
}

int CharTest::EffectsAt(int frame) const { return static_cast<int>(Effects(frame).size()); }

bool CharTest::Queued(int sfx) const {
  const auto& q = world->sfxToPlayI;
  return std::find(q.begin(), q.end(), sfx) != q.end();
}

void CharTest::Handle(ObjH& h, ObjH::Handler fn) {
  // Current group and type are preset, so a handler that sets only nextAi still gives a complete
  // Asked result.
  h.nextAgi = h.agi;
  h.nextAti = h.ati;
  h.nextAi = -1;
  (h.*fn)();
}

std::array<int, 3> CharTest::Asked(const ObjH& h) { return {h.nextAgi, h.nextAti, h.nextAi}; }

void CharTest::ClearSounds() const {
  world->sfxToPlayI.clear();
  world->sfxToPlayV.clear();
  world->sfxToPlayP.clear();
  world->sfxToPlayHash.clear();
}
