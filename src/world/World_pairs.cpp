#include "objects/Obj.h"
#include "world/World.h"

// The pair tests of a step fill the hit lists; they come with the contact rules.
void World::Interact(Obj& /*o1*/, Obj& /*o2*/) {}
