#include "objects/ObjH.h"

// The squad orders that the player's command keys give. They reach the squad
// once the squad orders and region pathing are built; until then an order
// changes nothing but the command state of the one who gave it.
void ObjH::CommandCome(int /*x*/, int /*z*/) {}
void ObjH::CommandGo(int /*x*/, int /*z*/) {}
void ObjH::CommandMove() {}
