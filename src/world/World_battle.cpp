#include "world/World.h"

// The battle clock: time limit, director, green alliance and minute events.
void World::RunBattleTimeLimit() {}
void World::RunBattleDirector() {}
void World::RunGreenAlliance() {}
void World::RunMinuteEvents() {}
