#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sprite/Action.h"
#include "sprite/Spt.h"
#include "support/TempDir.h"

namespace loader_test {

std::vector<uint8_t> Png(int w, int h);

// A creation point of a frame: item group number and kind (4 makes a character).
struct Creation {
  int group = 0;
  int kind = 0;
};

// A sprite of one limb slot named "<id>_0" whose limb-picture file is
// "lmi_data/<lmi>.lmi" (none when lmi is empty).
std::shared_ptr<Spt> NewSprite(const std::string& id, const std::string& lmi);
// Appends an action of `frames` frames to group `g` (basic slot 0). Frame k
// draws picture `picture` + k of limb slot 0; the first frame creates `creates`.
void AddAction(Spt& spt, ActionGroup& g, int frames, int picture, const std::vector<Creation>& creates = {});
std::shared_ptr<ActionGroup> NewGroup(Spt& spt, const std::string& name);
// Fills the action lists of the groups from their action indexes, as a read would.
void LinkGroups(Spt& spt);

// The item sprite of the fixtures: groups 0 "fire_explode", 1 "flag0",
// 2 "arrow" (creates 3), 3 "spark", one frame each drawing item picture n.
std::shared_ptr<Spt> ItemSprite();
// The item pictures, by group number.
std::string ItemPicture(int group);

// The pictures a character's limb-picture file carries for sprite `id`.
std::vector<std::string> CharacterPictures(const std::string& id);

// A package folder holding a small match pack: global data, a stage file with
// the stages "duel0" and "battle2_a", and sprite and limb-picture files for the
// mounts, "lucas", "drew" and the soldiers.
class MatchPack {
 public:
  MatchPack();
  std::string Root() const { return dir_.path().string(); }
  void Put(const std::string& path, const std::vector<uint8_t>& bytes) const;
  // Bytes of a pack file, for serving it from the application folder instead.
  std::vector<uint8_t> Read(const std::string& path) const;

 private:
  TempDir dir_;
};

}  // namespace loader_test
