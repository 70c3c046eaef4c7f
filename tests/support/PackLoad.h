#pragma once
#include <string>
#include <vector>

// The pack read with the game's own readers in the order a match reads it:
// global data, every sprite after the sprites it borrows from, the
// after-sprite step, every limb-picture file, then the after-limb step that
// matches limbs and queues their pictures.
struct PackLoad {
  std::vector<std::string> spriteOrder;  // sprite ids as read
  std::vector<std::string> errors;       // "path: what" for every read that threw
  std::vector<std::string> traced;       // every trace line written while reading
};

// The pack's sprite ids in reading order: "global" first, and every sprite
// after the sprites it borrows from. Needs the global tables of Global.
std::vector<std::string> PackSpriteOrder();

// Starts from reset registries; leaves the pack in Global's registries.
PackLoad LoadWholePack();

// Reads the queued pictures through the game's decode step.
void DecodeQueuedPictures();
