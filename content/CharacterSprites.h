#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/Looks.h"
#include "sprite/Spt.h"

// Character and mount sprites: every action that the game names for their
// kind, built from the pose generator.
namespace content {

// One special move of a hero: the target action's name, its keys and costs.
struct SpecialMove {
  std::string action;
  std::string keys;
  int mp = 0;
  int hp = 0;
};
std::vector<SpecialMove> SpecialMovesOf(const std::string& hero_id);

std::shared_ptr<Spt> BuildCharacterSprite(const CharacterDef& def);

}  // namespace content
