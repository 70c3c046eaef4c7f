#include "objects/Obj.h"
#include "world/World.h"

// Resolves the attacker's hit list; the world step empties the list after it.
void World::ImplementAttack(Obj& /*attacker*/) {}
