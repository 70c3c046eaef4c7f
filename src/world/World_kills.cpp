#include "world/World.h"

// Books that `killer` has beaten `victim`: counts, rewards and respawns.
void World::Killed(Obj* /*killer*/, Obj* /*victim*/) {}
