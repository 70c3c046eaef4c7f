#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "sprite/Limb.h"
#include "sprite/RecordContainer.h"
#include "sprite/Spt.h"

// Writers of sprite and limb-picture files, for the sample data pack and tests.
// The game itself reads these files and never writes one.

// Magic "Spt" (AMF0 form) or "SptO" (AMF3 form), then the one sprite record.
std::vector<uint8_t> WriteSptFile(const Spt& spt, RecordForm form);

// Magic "limbInfo" or "limbInfoO", the pictures, their bytes (`ba`) as
// payloads, then the limbs.
std::vector<uint8_t> WriteLimbInfoFile(const std::vector<std::shared_ptr<LimbPic>>& limbPics,
                                       const std::vector<std::shared_ptr<Limb>>& limbs, RecordForm form);
