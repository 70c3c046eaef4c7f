#include "world/World.h"

// The battle clock: time limit, director, green alliance and minute events.
void World::RunBattleTimeLimit() {}
void World::RunBattleDirector() {}
void World::RunGreenAlliance() {}
void World::RunMinuteEvents() {}

// Ambushes and reinforcements come with the battle director.
void World::AmbushOut(int /*army*/, bool /*reinforcement*/, int /*x*/, int /*z*/) {}
