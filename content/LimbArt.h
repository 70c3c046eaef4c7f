#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/Looks.h"
#include "content/Skeleton.h"
#include "sprite/Limb.h"

// Procedural limb pictures and the limb-picture files that carry them.
namespace content {

// One limb picture, shaded, with the face and toes towards +x so that facing shows.
std::vector<uint8_t> DrawLimbPng(const LimbShape& shape, int limb_type, int kind, const Look& look);

// The same limb drawn to fill `bm`, whatever its size (portraits draw the head
// large and crisp).
void DrawLimbArt(Bitmap& bm, int limb_type, int kind, const Look& look);

// The body build of a character (its limb shapes by type).
Build BuildOf(const CharacterDef& def);

// Name of the limb of `limb_type` of a character's look ("" the default look).
std::string LimbName(const CharacterDef& def, int limb_type, const std::string& app);

// The pictures and limbs of the given characters, appended to the lists of one
// limb-picture file. Picture positions follow the order of appending.
void AddCharacterLimbs(const CharacterDef& def, std::vector<std::shared_ptr<LimbPic>>& pics,
                       std::vector<std::shared_ptr<Limb>>& limbs);

}  // namespace content
