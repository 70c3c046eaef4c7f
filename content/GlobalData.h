#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "sprite/Attack.h"
#include "sprite/Pt.h"

// The attacks and named points of "global.dat".
namespace content {

std::vector<std::shared_ptr<Attack>> PackAttacks();
std::vector<std::shared_ptr<PtWithName>> PackPoints();

}  // namespace content
