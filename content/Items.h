#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sprite/Spt.h"

// The item sprite "item" (potions, weapons, projectiles and blasts, battle
// structures, flags) and the effect sprite "global" (the shared effects).
namespace content {

struct ItemDef {
  std::string name;
  int type = 0;         // item type of C
  uint32_t colour = 0;  // main colour of its picture
  int w = 40, h = 40;   // picture size
};

// Item kinds in group order; creation points name them by position.
const std::vector<ItemDef>& ItemKinds();
int ItemIndex(const std::string& name);

// The names of the actions of "global", in action order.
const std::vector<std::string>& GlobalActionNames();

std::shared_ptr<Spt> BuildItemSprite();
std::shared_ptr<Spt> BuildGlobalSprite();

// Their limb-picture files: the pictures and the one limb of each sprite.
void AddItemLimbs(std::vector<std::shared_ptr<LimbPic>>& pics, std::vector<std::shared_ptr<Limb>>& limbs);
void AddGlobalLimbs(std::vector<std::shared_ptr<LimbPic>>& pics, std::vector<std::shared_ptr<Limb>>& limbs);

}  // namespace content
