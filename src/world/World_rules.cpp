#include "world/World.h"

// Team census, win check and end-of-stage wait of vs and battle matches.
void World::RunWinCheck() {}

// Damage help for the player's side in the duels of the first five acts.
void World::RunDuelCatchUp() {}
