#include "objects/ObjI.h"
#include "world/World.h"

// The struck object's reactions: sparks, sounds, hurts, falls and guard
// breaks. Until they are built a hit changes only the numbers.
void World::AttackItemVictim() {}
void World::AttackHumanVictim() {}
void World::AttackHorseVictim() {}
void World::ReboundBlast(ObjI& /*projectile*/, Obj& /*deflector*/) {}
