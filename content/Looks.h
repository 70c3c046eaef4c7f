#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The colours and build of every character sprite of the pack, chosen so that
// heroes are told apart at a glance.
namespace content {

struct Look {
  uint32_t top = 0x808080;
  uint32_t bottom = 0x404040;
  uint32_t hair = 0x302010;
  uint32_t skin = 0xF0C8A0;
  uint32_t accent = 0xFFFFFF;
  uint32_t metal = 0xC8CCD8;
};

enum class Kind { Hero, Soldier, Mount, Model };

struct CharacterDef {
  std::string id;
  std::string name;
  Kind kind = Kind::Hero;
  Look look;
  double scale = 1;
  bool helmet = false, braid = false, cape = false;
  int weapon = 0;       // weapon length in pixels, 0 bare hands
  std::string lmi;      // limb-picture file that holds its limbs
};

// Every character sprite: model0, the 22 heroes, lucas2, lincoln, trevor, kids,
// the 14 soldiers and the three mounts.
const std::vector<CharacterDef>& Characters();
const CharacterDef* FindCharacter(const std::string& id);

// Alternative looks by appearance letter: heroes "d" and "e" (a second look of
// a hero both sides field), soldiers "a" to "f" (their team colours).
std::vector<std::string> AppearanceLetters(const CharacterDef& def);
Look LookFor(const CharacterDef& def, const std::string& app);

uint32_t Shade(uint32_t rgb, double factor);

}  // namespace content
