#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ObjectsFixture.h"
#include "objects/ObjE.h"
#include "objects/ObjH.h"

// Characters made in the fixture's world as a match makes them (in both
// lists, standing), with the world's clock and the class statics of a match.
class CharTest : public ObjectsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Distinct effect frames of the sprite "global" for the shared effects.
  static constexpr int kDustF = 1, kBurnSmokeF = 2, kIcePieceF = 3, kMagicF = 6;

  std::shared_ptr<ObjH> Make(const std::string& sptId, int team = 1, int con = -1, int x = 800, int z = 600,
                             int facing = 0);
  // Letters arriving in the current step as the key feed brings them to a
  // player-controlled character: histories, arrival steps, changed flag.
  void Feed(ObjH& h, const std::string& letters) const;
  // Effects of the sprite "global" at `frame` in objZ and objT.
  int EffectsAt(int frame) const;
  // The effects at `frame`, oldest first.
  std::vector<ObjE*> Effects(int frame) const;
  // The world's sound queue holds `sfx` (sound on for the test).
  bool Queued(int sfx) const;
  void ClearSounds() const;
  // One handler call as the step makes it: no action asked yet, then `fn`.
  static void Handle(ObjH& h, ObjH::Handler fn);
  // The action (group, type, index) that `h` asked for; index -1 when none.
  static std::array<int, 3> Asked(const ObjH& h);
};
